#pragma once
#include "driver/driver_data.h"

namespace gd {

// Fills the function table and the escape table with their handlers and count words.
void build_dispatch_tables(DriverData& d);

}  // namespace gd
