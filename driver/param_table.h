#pragma once
#include <cstdint>
#include <optional>

#include "driver/gd.h"

namespace gd {

constexpr uint16_t kExtParamId = 301;

// Fills the variable table (ids and the offsets of the words they name) and the extended table.
void build_param_table(DriverData& d);

// Offset of the word that an id names, searched in the table in the data segment; none for ids that
// are not in it (0xFFFF, the end entry's id, never is).
std::optional<uint16_t> find_param(Gd& g, uint16_t id);

// API codes 27 and 30 as plain functions: the read and write rules of the variable table.
// get_param gives 0 for an unknown id; set_param says whether the id was known.
uint16_t get_param(Gd& g, uint16_t id);
bool set_param(Gd& g, uint16_t id, uint16_t value);

}  // namespace gd
