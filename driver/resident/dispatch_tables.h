#pragma once
#include "driver/core/driver_data.h"

namespace gd {

struct DriverVariant;

// Fills the function table and the escape table with their handlers and count words: the shared entries,
// then the variant's own in their place.
void build_dispatch_tables(DriverData& d, const DriverVariant& v);

// The shared handler of an API code or of an escape sub-code, as the routine table names it, and whether
// its work is built yet (a handler not built answers as gd_nop does). Null name outside the tables.
struct DispatchEntryName {
    const char* name;
    bool built;
};
DispatchEntryName function_entry_name(uint16_t code);
DispatchEntryName escape_entry_name(uint16_t sub_code);

}  // namespace gd
