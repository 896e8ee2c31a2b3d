#pragma once
#include <cstdint>
#include <optional>

#include "driver/core/gd.h"
#include "driver/core/variant.h"

namespace gd {

constexpr uint16_t kExtParamId = 301;

// Entries of the shared part of the variable table; a back-end adds the ids of its own block.
constexpr uint16_t kSharedParamCount = 266;

// Entries of the variant's table before its end entry, and where its count word lies in the data segment.
uint16_t param_entry_count(const DriverVariant& v);
uint16_t param_count_word_offset(const DriverVariant& v);

// Fills the variable table (ids and the offsets of the words they name) and the extended table.
void build_param_table(DriverData& d, const DriverVariant& v);

// Offset of the word that an id names, searched in the table in the data segment; none for ids that
// are not in it (0xFFFF, the end entry's id, never is).
std::optional<uint16_t> find_param(Gd& g, uint16_t id);

// API codes 27 and 30 as plain functions: the read and write rules of the variable table.
// get_param gives 0 for an unknown id; set_param says whether the id was known.
uint16_t get_param(Gd& g, uint16_t id);
bool set_param(Gd& g, uint16_t id, uint16_t value);
// set_param's value rules without what writing some ids starts (the deferred action of 230, the
// checkpoint of 305, the cursor hidden for 1160): for a driver that is not active.
bool store_param(Gd& g, uint16_t id, uint16_t value);

}  // namespace gd
