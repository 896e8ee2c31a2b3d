// The views of the US states map on the simulated ARTIST-10, redrawn from the display list: zooming in to a
// window and back out to the whole drawing gives back exactly the picture that Quarn's calls drew.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/quarn_callback.h"
#include "pc/picture/image.h"
#include "support/slot_read_counter.h"
#include "tests/driver/view_fixture.h"

namespace {

using gdtest::ViewUnderTest;
using host::QuarnCallback;

// Quarn's calls of a machine script ("call CODE bx=.. cx=.. dx=.. si=.. di=.."), comment lines skipped.
void run_calls(ViewUnderTest& v, const std::string& path) {
    std::ifstream f(path);
    ASSERT_TRUE(f) << path;
    std::string line;
    while (std::getline(f, line)) {
        std::istringstream in(line);
        std::string word;
        if (!(in >> word) || word != "call") continue;
        uint16_t code = 0;
        in >> code;
        pc::Regs r = v.d.quarn.fresh_regs();
        while (in >> word) {
            const size_t eq = word.find('=');
            const uint16_t value = uint16_t(std::stoi(word.substr(eq + 1), nullptr, 0));
            const std::string reg = word.substr(0, eq);
            if (reg == "bx") r.bx = value;
            if (reg == "cx") r.cx = value;
            if (reg == "dx") r.dx = value;
            if (reg == "si") r.si = value;
            if (reg == "di") r.di = value;
        }
        v.d.call(code, r);
    }
}

// The map drawn into the drawing area of the default layout.
struct MapUnderTest : ViewUnderTest {
    MapUnderTest() {
        run_calls(*this, std::string(GD_EXAMPLES_DIR) + "/us-states.pcs");
        drawn = screen();
        drawing_mode();
    }
    std::vector<uint16_t> drawn;
    // Pixels of the drawing area that differ from the picture as drawn.
    size_t changed() {
        const std::vector<uint16_t> now = screen();
        size_t n = 0;
        for (size_t i = 0; i < now.size(); ++i) n += now[i] != drawn[i];
        return n;
    }
    void picture(const std::string& name) { pc::write_png(std::string(GD_PICTURE_DIR) + "/" + name, board.frame()); }
};

TEST(MapViews, AZoomToAWindowThenZoomAllGivesBackExactlyThePictureAsDrawn) {
    MapUnderTest v;
    EXPECT_EQ(v.zoom_to(24000, 2800, 27500, 7200).ax, 0xFFFF);
    v.picture("map_zoom_window.png");
    EXPECT_GT(v.changed(), 10000u) << "New England four times closer";
    v.hotkey(0);
    EXPECT_EQ(v.changed(), 0u) << "zoom all: the map as Quarn drew it";
}

TEST(MapViews, EveryWayBackToTheWholeDrawingGivesTheSamePicture) {
    struct Case {
        const char* name;
        std::vector<int> slots;
    };
    const Case cases[] = {
        {"zoom in, zoom out", {2, 3}},
        {"zoom in twice, zoom all", {2, 2, 0}},
        {"zoom in, refresh, zoom out", {2, 6, 3}},
    };
    for (const Case& c : cases) {
        MapUnderTest v;
        for (size_t i = 0; i + 1 < c.slots.size(); ++i) v.hotkey(c.slots[i]);
        EXPECT_GT(v.changed(), 0u) << c.name;
        v.hotkey(c.slots.back());
        EXPECT_EQ(v.changed(), 0u) << c.name;
    }
}

TEST(MapViews, AZoomedViewRegeneratedEqualsTheSameViewReachedAnotherWay) {
    MapUnderTest a;
    a.hotkey(2);  // zoom in about the centre: pan (458, 342) at shift 4
    const std::vector<uint16_t> zoomed = a.screen();
    MapUnderTest b;
    // Dynamic mode centred on overview pixel (458, 342), left with a select: the same view, drawn in
    // slices.
    b.queue_area(QuarnCallback::kMove, 458, 342);
    b.queue_area(QuarnCallback::kSelect, 458, 342);
    b.hotkey(8);
    EXPECT_EQ(b.view(), a.view());
    EXPECT_EQ(b.screen(), zoomed);
}

}  // namespace

namespace {

TEST(MapViews, DynamicModeReadsEachPageOfItsViewOnceAndItsZoomStepDrawsNothing) {
    MapUnderTest v;
    ASSERT_GT(v.d.data().dl.stored_pages, 30) << "more pages than one slice";
    support::SlotReadCounter reads(v.d.m);
    // From zoom all: the zoom in is suppressed, then the view about (458, 342) is drawn in slices while the
    // pointer rests, and the rest when it is selected.
    v.queue_area(QuarnCallback::kMove, 458, 342);
    v.queue_area(QuarnCallback::kMove, 458, 342);
    v.queue_area(QuarnCallback::kSelect, 458, 342);
    v.hotkey(8);
    const int dynamic = reads.reads();
    reads.reset();
    v.d.call(60);  // the same view regenerated whole
    EXPECT_GT(reads.reads(), 0);
    EXPECT_EQ(dynamic, reads.reads()) << "no page read twice, none by the suppressed zoom step";
}

}  // namespace
