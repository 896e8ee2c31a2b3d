#pragma once
#include "driver/core/driver_data.h"

namespace gd {

struct DriverVariant;

// Fills the function table and the escape table with their handlers and count words: the shared entries,
// then the variant's own in their place.
void build_dispatch_tables(DriverData& d, const DriverVariant& v);

}  // namespace gd
