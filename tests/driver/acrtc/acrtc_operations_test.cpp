// The HD63484 back-end's table of operations: every operation of the back-end contract is there, runs on
// a simulated ARTIST-10 and answers with its success result; the hook words name routines of the board.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "driver/acrtc/acrtc_backend.h"
#include "driver/acrtc/acrtc_operations.h"
#include "driver/acrtc/acrtc_register_image.h"
#include "driver/core/routine_calls.h"
#include "tests/driver/acrtc/acrtc_fixture.h"

namespace {

// Plain arguments of an operation: zeros, and for a far pointer the driver's row buffer.
template <class T>
T argument(gd::Gd& g) {
    if constexpr (std::is_same_v<T, pc::FarPtr>)
        return g.data_ptr(GD_FIELD(buffers.row_buffer));
    else
        return T{};
}
template <class R, class... A>
std::optional<uint32_t> call(gd::Gd& g, R (*fn)(gd::Gd&, A...)) {
    if constexpr (std::is_void_v<R>) {
        fn(g, argument<A>(g)...);
        return std::nullopt;
    } else {
        return uint32_t(fn(g, argument<A>(g)...));
    }
}

struct Success {
    const char* operation;
    std::optional<uint32_t> result;  // none: no result, or a value that is not a success code (the FONT
                                     // reader gets a path that names no file)
};
const Success kSuccess[] = {
    {"board_install_hook", {}},   {"board_deinstall_hook", {}}, {"board_open_hook", 0},
    {"board_close_hook", 0},      {"board_init", 0},            {"font_load", {}},
    {"acrtc_set_colours", {}},    {"acrtc_polyline", {}},       {"gd_set_palette_entry", {}},
    {"gd_get_palette_entry", {}}, {"draw_clear_screen", {}},    {"draw_clear_window", {}},
    {"drawing_lock_on", {}},      {"drawing_lock_off", {}},     {"draw_dot", {}},
    {"read_pixel", {}},           {"read_pixel_row", {}},       {"write_pixel_row", {}},
    {"draw_styled_line", {}},     {"draw_rectangle", {}},       {"draw_circle", {}},
    {"fill_triangle", {}},        {"draw_glyph_scaled", {}},    {"draw_glyph_cell", {}},
    {"copy_block", 0xFFFF},       {"copy_block_to", {}},
};

TEST(AcrtcOperations, EveryOperationIsBoundRunsAndAnswersWithItsSuccessResult) {
    EXPECT_EQ(gd::kAcrtcBackEnd.ops, &gd::kAcrtcOps);
    gdtest::Artist10UnderTest a;
    gd::acrtc_program_registers(a.g);
    size_t i = 0;
    gd::for_each_operation(*gd::kAcrtcBackEnd.ops, [&](const char* name, auto fn) {
        ASSERT_LT(i, std::size(kSuccess)) << name;
        EXPECT_EQ(std::string(name), kSuccess[i].operation);
        ASSERT_NE(fn, nullptr) << name;
        const std::optional<uint32_t> result = call(a.g, fn);
        if (kSuccess[i].result) {
            EXPECT_EQ(result, kSuccess[i].result) << name;
        }
        ++i;
    });
    EXPECT_EQ(i, std::size(kSuccess));
}

TEST(AcrtcOperations, TheDrawingLockOperationsSetTheLockWord) {
    gdtest::Artist10UnderTest a;
    EXPECT_EQ(a.d.get(105), 0xFFFF) << "on at load";
    gd::backend_ops(a.g).drawing_lock_off(a.g);
    EXPECT_EQ(a.d.get(105), 0);
    gd::backend_ops(a.g).drawing_lock_on(a.g);
    EXPECT_EQ(a.d.get(105), 0xFFFF);
}

TEST(AcrtcOperations, TheHookWordsAlwaysNameCallableRoutines) {
    gdtest::Artist10UnderTest a;
    auto name = [&](uint16_t number) {
        const gd::Routine<gd::HookKind>* r = gd::find_routine<gd::HookKind>(a.g.v, number);
        return std::string(r ? r->name : "nothing");
    };
    gd::acrtc_program_registers(a.g);
    a.take_trace();
    const gd::BackEndHookWords& h = a.d.data().hooks;
    EXPECT_EQ(name(h.cursor_on), "cursor_draw");
    EXPECT_EQ(name(h.cursor_off), "cursor_restore");
    EXPECT_EQ(name(h.board_sync), "gd_nop");
    EXPECT_EQ(name(h.board_escape), "gd_nop");
    EXPECT_EQ(h.area_save, 0) << "no save-area hook on the HD63484 boards";
    for (uint16_t number : {h.cursor_on, h.cursor_off, h.board_sync, h.board_escape}) {
        pc::Regs r = a.g.call_regs(0);
        gd::call_hook(a.g, number, r);
    }
    EXPECT_NE(a.take_trace(), "") << "the arrow cursor is drawn and put back by the chip";
}

}  // namespace
