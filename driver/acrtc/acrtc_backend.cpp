#include "driver/acrtc/acrtc_backend.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <stdexcept>

#include "driver/acrtc/acrtc_arrow_cursor.h"
#include "driver/acrtc/acrtc_data.h"
#include "driver/acrtc/acrtc_lists.h"
#include "driver/acrtc/acrtc_operations.h"
#include "driver/acrtc/acrtc_params.h"
#include "driver/acrtc/acrtc_routine_id.h"

namespace gd {

namespace {
// The block at load: the board parameters of the variant's board row, the fixed command lists, colours
// all 0 (and taken as set), the area check on.
void acrtc_initial_data(const DriverVariant& v, std::span<uint8_t> block) {
    const AcrtcBoardLayer& row = acrtc_board(v);
    AcrtcData a{};
    a.board.option_and_depth[option_word_index(row.option_place)] = row.option_word;
    a.board.option_and_depth[bits_per_pixel_index(row.option_place)] = row.bits_per_pixel;
    std::copy(std::begin(row.line_styles), std::end(row.line_styles), a.board.line_styles);
    std::copy(std::begin(row.ports), std::end(row.ports), a.board.ports);
    std::copy(std::begin(row.register_image), std::end(row.register_image), a.board.register_image);
    a.take_over = 0;
    a.rwp_home_low = row.drawing_start[2];
    a.rwp_home_high = row.drawing_start[3];
    a.word_io = row.bus == AcrtcBusWidth::words ? 1 : 0;
    a.colours_cached = 1;
    a.area_check = 0x40;
    a.lists = initial_acrtc_lists(row.drawing_start[1], row.drawing_start[0]);
    if (row.initial_board_data) row.initial_board_data(std::span<uint8_t>(a.board_block));
    if (block.size() < sizeof a) throw std::logic_error("the HD63484 block is smaller than its record");
    std::memcpy(block.data(), &a, sizeof a);
}

// The bitmap arrow cursor of the board, drawn with the chip and saved under through pixel rows.
constexpr std::array<Routine<HookKind>, size_t(AcrtcHookId::count)> kHooks{{
    {"none", nullptr},
    {"cursor_draw", cursor_draw_hook},
    {"cursor_restore", cursor_restore_hook},
}};

constexpr auto kAcrtcParams = acrtc_param_map();
}  // namespace

const BackEnd kAcrtcBackEnd{
    "HD63484",
    RoutineSet{{}, kHooks, {}, {}, {}},
    &kAcrtcOps,
    uint16_t(sizeof(AcrtcData)),
    acrtc_initial_data,
    kAcrtcParams,
    {},
};

}  // namespace gd
