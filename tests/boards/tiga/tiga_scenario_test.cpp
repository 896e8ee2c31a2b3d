// gddtiga end to end at 4 and 8 bits per pixel: installed behind TIGACD, activated and started as Quarn
// does, the US states map drawn, the window erased and drawn again from the display list pixel for pixel,
// a zoom to a window, and zoom all giving back the picture as drawn.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "host/quarn_callback.h"
#include "pc/picture/image.h"
#include "driver/display_list/display_list_slots.h"
#include "pc/xms/xms.h"
#include "support/script_calls.h"
#include "tests/boards/tiga/tiga_session.h"

namespace {

using gdtest::TigaSession;
using gdtest::TigaStart;

const std::vector<support::ScriptCall>& us_states() {
    static const std::vector<support::ScriptCall> calls =
        support::script_calls(std::string(GD_EXAMPLES_DIR) + "/us-states.pcs");
    return calls;
}

struct ScenarioCase {
    int bits;
    uint32_t xms_kb;
    uint32_t board_kb;  // free board memory: 2048 KB hold every page, 1010 KB only four
};
void PrintTo(const ScenarioCase& c, std::ostream* os) {
    *os << c.bits << " bits, " << c.xms_kb << " KB of XMS, " << c.board_kb << " KB of board memory";
}

struct Map : TigaSession {
    explicit Map(const ScenarioCase& c) : TigaSession(start_of(c)) {
        if (c.xms_kb) {
            pc::XmsConfig config;
            config.total_kb = c.xms_kb;
            pc::Xms::install(pc.machine(), config);
        }
        start_drawing();
        quarn->register_callback();
        for (const support::ScriptCall& call : us_states()) TigaSession::call(call.code, call.onto(fresh()));
        drawn = board.pixels();
        const gd::WindowState& w = data().win;
        ox = w.origin_x, oy = w.origin_y, x2 = w.clip_x2, y2 = w.clip_y2;
    }
    static TigaStart start_of(const ScenarioCase& c) {
        TigaStart s;
        s.board.bits_per_pixel = c.bits;
        s.board.memory_kb = c.board_kb;
        return s;
    }
    size_t changed() const {
        const std::vector<uint16_t> now = board.pixels();
        size_t n = 0;
        for (size_t i = 0; i < now.size(); ++i) n += now[i] != drawn[i];
        return n;
    }
    size_t drawn_in_window() const {
        size_t n = 0;
        for (int y = 0; y <= y2; ++y)
            for (int x = 0; x <= x2; ++x) n += board.pixel(ox + x, oy + y) != 0 ? 1 : 0;
        return n;
    }
    pc::Regs input(uint16_t di, uint16_t si, uint16_t bx = 0, uint16_t cx = 0) {
        pc::Regs r = fresh();
        r.di = di, r.si = si, r.bx = bx, r.cx = cx;
        return TigaSession::call(70, r);
    }
    void picture(const std::string& name) { pc::write_png(std::string(GD_PICTURE_DIR) + "/" + name, board.frame()); }

    std::vector<uint16_t> drawn;
    int ox = 0, oy = 0, x2 = 0, y2 = 0;
};

class TigaScenario : public ::testing::TestWithParam<ScenarioCase> {};

TEST_P(TigaScenario, TheMapDrawnErasedRegeneratedZoomedAndZoomedAll) {
    const ScenarioCase& c = GetParam();
    Map m(c);
    const std::string tag = std::to_string(c.bits) + (c.xms_kb ? "_xms" : "") + (c.board_kb < 2048 ? "_full" : "");
    m.picture("tiga_us_states_" + tag + ".png");
    ASSERT_GT(m.data().dl.stored_pages, 40);
    // Where the last page lies: on the board when it has room for the whole map, else in XMS or the file.
    gd::Gd g = m.enter();
    const gd::SlotPlace last = gd::slot_locate(g, uint16_t(m.data().dl.stored_pages + 31));
    EXPECT_EQ(last.on_board, c.board_kb == 2048 && c.xms_kb == 0) << tag;
    EXPECT_EQ(last.in_xms, c.xms_kb != 0) << tag;
    ASSERT_GT(m.drawn_in_window(), 10000u);

    m.escape({28});
    EXPECT_EQ(m.drawn_in_window(), 0u) << "the window erased";
    EXPECT_EQ(m.escape({4}).ax, 0xFFFF);
    EXPECT_EQ(m.changed(), 0u) << "regenerated from the list";

    pc::Regs r = m.fresh();
    r.bx = 24000, r.cx = 2800, r.dx = 27500, r.si = 7200;
    EXPECT_EQ(m.call(61, r).ax, 0xFFFF);
    m.picture("tiga_zoom_window_" + tag + ".png");
    EXPECT_GT(m.changed(), 10000u) << "New England closer";

    m.input(5, 0, 22, 1);  // drawing mode
    m.quarn->callback().queue_key(m.data().cfg.hotkey_codes[0]);
    m.input(7, 1);  // the zoom-all hotkey
    EXPECT_EQ(m.changed(), 0u) << "zoom all: the map as Quarn drew it";
}

const ScenarioCase kCases[] = {{8, 0, 2048}, {4, 0, 2048}, {8, 4096, 1010}, {4, 0, 1010}};
INSTANTIATE_TEST_SUITE_P(Table, TigaScenario, ::testing::ValuesIn(kCases), [](const auto& info) {
    return std::to_string(info.param.bits) + "bits" + (info.param.xms_kb ? "_xms" : "") +
           (info.param.board_kb < 2048 ? "_board_full" : "_board");
});

}  // namespace
