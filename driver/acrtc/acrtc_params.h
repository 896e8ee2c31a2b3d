#pragma once
#include <array>

#include "driver/acrtc/acrtc_data.h"
#include "driver/core/variant.h"

namespace gd {

// Parameters 1500-1571 and 1580-1583: the HD63484 drivers' BoardParameterBlock, take-over flag, the
// origin words (inside the origin list, which sends them) and the read/write-pointer home, in the
// back-end's block.
constexpr uint16_t kAcrtcParamCount = 5 + 65 + 2 + 4;

constexpr std::array<ParamMapEntry, kAcrtcParamCount> acrtc_param_map() {
    std::array<ParamMapEntry, kAcrtcParamCount> t{};
    size_t n = 0;
    for (uint16_t i = 0; i < 5; ++i) t[n++] = {uint16_t(1500 + i), uint16_t(GD_ACRTC_FIELD(board.ports) + 2 * i)};
    for (uint16_t i = 0; i < 65; ++i)
        t[n++] = {uint16_t(1505 + i), uint16_t(GD_ACRTC_FIELD(board.register_image) + 2 * i)};
    t[n++] = {1570, uint16_t(GD_ACRTC_FIELD(board.option_and_depth) +
                          2 * option_word_index(OptionWordPlace::before_bits_per_pixel))};
    t[n++] = {1571, GD_ACRTC_FIELD(take_over)};
    t[n++] = {1580, GD_ACRTC_FIELD(lists.origin.words[2])};
    t[n++] = {1581, GD_ACRTC_FIELD(lists.origin.words[1])};
    t[n++] = {1582, GD_ACRTC_FIELD(rwp_home_low)};
    t[n++] = {1583, GD_ACRTC_FIELD(rwp_home_high)};
    return t;
}

}  // namespace gd
