#pragma once
#include <cstdint>
#include <vector>

#include "driver/core/code_layout.h"

namespace gd {

struct DriverVariant;

// The entry points of the shared code, then those of the variant's back-end.
std::vector<CodeEntry> code_entries(const DriverVariant& v);
// Bytes of the variant's code segment: every entry fits, in whole paragraphs.
uint16_t code_segment_size(const DriverVariant& v);
std::vector<uint8_t> build_code_segment(const DriverVariant& v);

}  // namespace gd
