#pragma once
#include <span>

#include "driver/core/variant.h"

namespace programs {

// The driver programs, one row each (one file each in programs/).
extern const gd::DriverVariant kGddart10;
extern const gd::DriverVariant kGddart12;
extern const gd::DriverVariant kGddart12mc;
extern const gd::DriverVariant kGddart10dl;
extern const gd::DriverVariant kGddatl003;
extern const gd::DriverVariant kGddatl007i;
extern const gd::DriverVariant kGddzl530;
extern const gd::DriverVariant kGddzl511;
extern const gd::DriverVariant kGddzl510;
extern const gd::DriverVariant kGddzl510b;
extern const gd::DriverVariant kGddgalse;
extern const gd::DriverVariant kGddpnt3;
extern const gd::DriverVariant kGddgal2e;
extern const gd::DriverVariant kGddgals;
extern const gd::DriverVariant kGddgal2;
extern const gd::DriverVariant kGddpnt1p;
extern const gd::DriverVariant kGddtiga;
extern const gd::DriverVariant kGddztalix;

// Every driver row the build writes a program file for.
std::span<const gd::DriverVariant* const> driver_variants();

}  // namespace programs
