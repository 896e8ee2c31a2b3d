#pragma once
#include <cstdint>

#include "driver/core/gd.h"
#include "pc/core/far_ptr.h"

namespace gd {

// The driver's string routines, on NUL-terminated strings anywhere in memory. Every routine that writes is
// told the room of its destination and never writes past it: a string cut at that room still ends with a
// NUL inside it.

// The most characters one plain copy takes.
constexpr uint16_t kStringCopyMax = 128;

// Characters before the NUL, looking at no more than `limit` bytes.
uint16_t str_length(Gd& g, pc::FarPtr s, uint16_t limit = 0xFFFF);
// Copies src (at most kStringCopyMax characters and room - 1) and a NUL.
void str_copy(Gd& g, pc::FarPtr dst, uint16_t room, pc::FarPtr src);
// Copies exactly `count` bytes.
void str_copy_count(Gd& g, pc::FarPtr dst, pc::FarPtr src, uint16_t count);
// Whether two runs of `count` bytes differ (the carry of the compare).
bool str_differ(Gd& g, pc::FarPtr a, pc::FarPtr b, uint16_t count);
// Appends src behind the string in dst, as far as the room of dst allows.
void str_append(Gd& g, pc::FarPtr dst, uint16_t room, pc::FarPtr src);
// Puts `prefix` in front of the string in dst, through the driver's scratch buffer.
void str_prefix(Gd& g, pc::FarPtr dst, uint16_t room, pc::FarPtr prefix);
// Puts the configuration directory in front of a name in the driver's data.
void path_prefix_config(Gd& g, uint16_t data_offset, uint16_t room);

}  // namespace gd
