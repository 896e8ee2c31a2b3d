// Markers (API code 18), host text (API code 19) and block text (API codes 34-36, escape 34) end to end on
// the simulated ARTIST-10: Quarn's calls through the far entry after API codes 0, 2 and 3, the glyphs
// checked pixel for pixel against the built-in font and the marker symbols, and the MARKER records checked
// by drawing them again through the replay's marker entry.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "driver/core/routine_calls.h"
#include "driver/display_list/display_list_later.h"
#include "driver/files/builtin_font.h"
#include "driver/files/text_font.h"
#include "pc/picture/image.h"
#include "tests/driver/acrtc/text_screen.h"

namespace {

using gdtest::TextScreen;

constexpr int kList = 32;  // list units per window pixel at zoom-all (zoom range 5 on 1024 x 768)
constexpr uint16_t kColour = 7, kBack = 0;

// What the built-in font draws for character c as an opaque cell: each pixel's colour, row by row.
std::vector<uint16_t> builtin_cell(uint8_t c, uint16_t fg, uint16_t bg) {
    std::vector<uint16_t> out;
    for (int r = 0; r < 14; ++r)
        for (int x = 0; x < 8; ++x) out.push_back((gd::kBuiltInFont[c * 14 + r] >> (7 - x)) & 1 ? fg : bg);
    return out;
}
// What marker symbol s of size z draws (8 z x 8 z pixels).
std::vector<uint16_t> marker_cell(int s, int z, uint16_t fg, uint16_t bg) {
    std::vector<uint16_t> out;
    for (int y = 0; y < 8 * z; ++y)
        for (int x = 0; x < 8 * z; ++x) out.push_back((gd::kMarkerFont[s * 8 + y / z] >> (7 - x / z)) & 1 ? fg : bg);
    return out;
}

TEST(Markers, EverySymbolOfEverySizeLandsCentredOnItsPointAsTheMarkerFontDrawsIt) {
    TextScreen s;
    for (int size = 1; size <= 3; ++size)
        for (int sym = 0; sym <= 9; ++sym) {
            const int cx = 40 + sym * 60, cy = 60 + size * 80;  // window pixels of the point
            s.marker(cx * kList, cy * kList, sym, size);
            const int x = cx - 4 * size, y = cy - 4 * size;  // the cell's top-left corner
            EXPECT_EQ(s.grab(x, y, x + 8 * size - 1, y + 8 * size - 1), marker_cell(sym, size, kColour, kBack))
                << "symbol " << sym << " size " << size;
        }
}

TEST(Markers, SizesWhoseLowTwoBitsAreZeroDrawAsSizeOne) {
    std::vector<uint16_t> first;
    for (int size : {1, 0, 4, 0x8000, 0xFFFC}) {
        TextScreen s;
        s.marker(300 * kList, 300 * kList, 7, size);
        const std::vector<uint16_t> region = s.grab(280, 280, 320, 320);
        if (first.empty()) first = region;
        EXPECT_EQ(region, first) << "size " << size;
        ASSERT_EQ(s.markers().size(), 1u);
        EXPECT_EQ(s.markers()[0], (std::vector<int16_t>{300 * kList, 300 * kList, 7, 1})) << "recorded as size 1";
    }
}

TEST(Markers, SymbolSevenOfSizeThreeIsThreeTimesSizeOne) {
    TextScreen s;
    s.marker(100 * kList, 100 * kList, 7, 1);
    s.marker(300 * kList, 100 * kList, 7, 3);
    const std::vector<uint16_t> small = s.grab(96, 96, 103, 103), large = s.grab(288, 88, 311, 111);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) ASSERT_EQ(large[y * 24 + x], small[(y / 3) * 8 + x / 3]) << x << "," << y;
}

// The plane's edges: a marker within one cell (at zoom-all, times its size) of the left edge moves right
// by that much, one within a cell of the bottom (parameter 201) moves up to it.
struct EdgeCase {
    const char* what;
    int x, y, size;
    int16_t want_x, want_y;
};
TEST(Markers, NearThePlaneEdgesTheyMoveInsideByTheirCellAndAreRecordedThere) {
    TextScreen probe;
    const int16_t bottom = int16_t(probe.d.get(201));
    const int16_t cell = 8 * kList;
    const EdgeCase cases[] = {
        {"left edge, size 1", 0, 5000, 1, cell, 5000},
        {"on the cell, size 2", 2 * cell, 5000, 2, int16_t(4 * cell), 5000},
        {"beyond the cell", cell + 1, 5000, 1, int16_t(cell + 1), 5000},
        {"bottom edge", 5000, bottom, 1, 5000, int16_t(bottom - cell)},
        {"bottom edge, size 0x8000", 5000, bottom, 0x8000, 5000, int16_t(bottom - cell)},
        {"bottom-left corner, size 3", 0, bottom, 3, int16_t(3 * cell), int16_t(bottom - 3 * cell)},
    };
    for (const EdgeCase& c : cases) {
        TextScreen s;
        s.marker(c.x, c.y, 0, c.size);
        ASSERT_EQ(s.markers().size(), 1u) << c.what;
        EXPECT_EQ(s.markers()[0][0], c.want_x) << c.what;
        EXPECT_EQ(s.markers()[0][1], c.want_y) << c.what;
        const int z = c.size & 3 ? c.size & 3 : 1;
        const int cx = c.want_x / kList, cy = c.want_y / kList;
        EXPECT_EQ(s.grab(cx - 4 * z, cy - 4 * z, cx + 4 * z - 1, cy + 4 * z - 1), marker_cell(0, z, kColour, kBack))
            << c.what << ": drawn wholly inside the window";
    }
}

TEST(Markers, ACellNotWhollyInsideTheWindowIsRecordedButNotDrawn) {
    TextScreen s;
    const std::vector<uint16_t> before = s.screen();
    s.marker(s.x2 * kList, 100 * kList, 7, 1);  // the right half would lie beyond the clip edge
    s.marker(100 * kList, -2 * kList, 7, 1);
    EXPECT_EQ(s.screen(), before);
    EXPECT_EQ(s.markers().size(), 2u);
}

TEST(Markers, InAnUnscaledWindowThePointIsAWindowPixel) {
    TextScreen s;
    s.d.set(234, 1);
    s.marker(50, 60, 8, 2);
    EXPECT_EQ(s.grab(42, 52, 57, 67), marker_cell(8, 2, kColour, kBack));
    EXPECT_TRUE(s.markers().empty()) << "an unscaled window records nothing";
}

// Host text: each character is one MARKER record at its centre, an 8 x 14 cell of the text font drawn
// opaque in the window's colour on background colour 1034.
TEST(HostText, EachCharacterIsItsFontCellAtItsPlaceAndOneRecord) {
    TextScreen s;
    s.d.set(222, 12);
    s.d.set(1034, 3);
    const std::string text = "Quarn 10 {FR}";
    const int x = 200, y = 300;  // window pixels of the start point
    s.text(x * kList, y * kList, text);
    const std::vector<std::vector<int16_t>> recs = s.markers();
    ASSERT_EQ(recs.size(), text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const int16_t cx = int16_t((x + 4 + 8 * int(i)) * kList), cy = int16_t((y - 4) * kList);
        EXPECT_EQ(recs[i], (std::vector<int16_t>{cx, cy, int16_t(uint8_t(text[i])), 1})) << i;
        // Centre (x + 4 + 8i, y - 4), so the cell's corner is (x + 8i, y - 11).
        const int left = x + 8 * int(i), top = y - 11;
        EXPECT_EQ(s.grab(left, top, left + 7, top + 13), builtin_cell(uint8_t(text[i]), 12, 3)) << "'" << text[i] << "'";
    }
}

TEST(HostText, AHundredCharactersDrawSeventyNine) {
    TextScreen s;
    s.text(0, 400 * kList, std::string(100, 'W'));
    EXPECT_EQ(s.markers().size(), 79u);
    EXPECT_EQ(s.at(79 * 8 + 3, 400 - 4), kBack) << "nothing after the 79th";
}

TEST(HostText, DrawingStopsAtTheWindowsRightClipEdgeRecordingWhereXWouldOverflow) {
    TextScreen s;
    const int start = s.x2 - 30;  // room for three characters and a half
    s.text(start * kList, 300 * kList, "ABCDEFGH");
    EXPECT_EQ(s.markers().size(), 8u) << "every character recorded";
    // Three drawn; the fourth's centre is still inside, its cell is not; the rest lie beyond the edge.
    std::vector<uint16_t> three;
    const std::vector<uint16_t> a = builtin_cell('A', kColour, kBack), b = builtin_cell('B', kColour, kBack),
                                c = builtin_cell('C', kColour, kBack);
    for (size_t row = 0; row < 14; ++row)
        for (const std::vector<uint16_t>* cell : {&a, &b, &c})
            three.insert(three.end(), cell->begin() + long(8 * row), cell->begin() + long(8 * row + 8));
    EXPECT_EQ(s.grab(start, 289, start + 23, 302), three);
    EXPECT_EQ(s.grab(start + 24, 289, s.x2, 302), std::vector<uint16_t>(size_t(s.x2 - start - 23) * 14, kBack));
    // Panned far right, list x near the end of the word lies inside the window: the text stops where its
    // next centre would leave the word.
    TextScreen t;
    t.d.enter().d.view.pan_x = 1000;
    t.text(32700 - 4 * kList, 300 * kList, "ABCDEF");
    ASSERT_EQ(t.markers().size(), 1u);
    EXPECT_EQ(t.markers()[0][0], 32700);
}

TEST(HostText, InAnUnscaledWindowAdvancesByOneCell) {
    TextScreen s;
    s.d.set(234, 1);
    s.text(100, 100, "AB");
    EXPECT_EQ(s.grab(100, 89, 107, 102), builtin_cell('A', kColour, kBack));
    EXPECT_EQ(s.grab(108, 89, 115, 102), builtin_cell('B', kColour, kBack));
}

TEST(HostText, WithRecordingInhibitedItStillAdvancesInListUnits) {
    TextScreen s;
    s.d.set(235, 1);
    s.text(200 * kList, 300 * kList, "AB");
    EXPECT_TRUE(s.markers().empty());
    EXPECT_EQ(s.grab(200, 289, 207, 302), builtin_cell('A', kColour, kBack));
    EXPECT_EQ(s.grab(208, 289, 215, 302), builtin_cell('B', kColour, kBack)) << "not piled up at one pixel";
}

TEST(HostText, ControlCodesOneToNineAreMarkerSymbolsInTheirEightByEightCell) {
    TextScreen s;
    s.text(200 * kList, 300 * kList, "\x07");
    // The point is the centre (204, 296); the 8 x 8 symbol's corner is 4 up and left of it.
    EXPECT_EQ(s.grab(200, 292, 207, 299), marker_cell(7, 1, kColour, kBack));
}

// The screen with the bird's-eye box blanked: API code 5 clears the box with the list, and the replay's
// entry draws into the drawing area only.
std::vector<uint16_t> without_bird_box(TextScreen& s, std::vector<uint16_t> screen) {
    const gd::BirdWindow& b = s.d.data().bird;
    for (int y = b.y; y <= b.y + b.height; ++y)
        for (int x = b.x; x <= b.x + b.width; ++x) screen[size_t(y) * 1024 + size_t(x)] = 0;
    return screen;
}

// The records of markers and text, drawn again through the replay's marker entry onto a cleared window,
// give the same pixels as the first drawing.
TEST(Replay, MarkerRecordsDrawnAgainGiveTheFirstDrawingPixelForPixel) {
    TextScreen s;
    s.text(150 * kList, 200 * kList, "Sheet A-1");
    for (int sym = 0; sym <= 9; ++sym) s.marker((100 + 40 * sym) * kList, 400 * kList, sym, 1 + sym % 3);
    s.marker(0, s.d.get(201), 5, 0x8000);  // at the plane's bottom-left corner
    const std::vector<uint16_t> first = s.screen();
    const std::vector<std::vector<int16_t>> recs = s.markers();
    ASSERT_EQ(recs.size(), 9u + 10u + 1u);
    s.d.call(5);
    ASSERT_NE(s.screen(), first);
    gd::Gd g = s.d.enter();
    for (const auto& r : recs) gd::gd_marker_draw(g, r[0], r[1], r[2], r[3]);
    EXPECT_EQ(without_bird_box(s, s.screen()), without_bird_box(s, first));
}

// Strings, markers of every symbol and of sizes 0, 4 and 0x8000 (drawn as size 1), markers at the plane's
// edges, and block text over them: the window erased (escape 28) and drawn again from the list (escape 4)
// shows the recorded elements pixel for pixel as first drawn, and no block text (it is never recorded).
// With enough text the pages go to the swap file and are read back from there.
TEST(Regeneration, TextAndMarkersComeBackPixelForPixelBlockTextDoesNot) {
    for (bool many : {false, true}) {
        TextScreen s;
        const int16_t bottom = int16_t(s.d.get(201));
        s.d.set(222, 11);
        s.text(150 * kList, 200 * kList, "Sheet A-1: 10 x 20 {m}");
        s.d.set(222, 7);
        for (int sym = 0; sym <= 9; ++sym) s.marker((100 + 40 * sym) * kList, 400 * kList, sym, 1 + sym % 3);
        const int sizes[] = {0, 4, 0x8000, 1, 2, 3};
        for (int i = 0; i < 6; ++i) s.marker((100 + 40 * i) * kList, 500 * kList, 7, sizes[i]);
        s.marker(0, 300 * kList, 1, 2);       // the plane's left edge
        s.marker(400 * kList, bottom, 3, 1);  // its bottom edge
        s.marker(0, bottom, 5, 0x8000);       // the bottom-left corner
        s.d.set(221, 3);
        s.text(300 * kList, 250 * kList, "XOR text");
        s.d.set(221, 4);
        if (many)
            for (int line = 0; line < 8; ++line)
                s.text(10 * kList, (30 + 12 * line) * kList, std::string(79, char('A' + line)));
        const std::vector<uint16_t> first = s.screen();
        if (many) {
            EXPECT_GT(s.d.data().dl.stored_pages, 0) << "pages stored in the swap file";
        }
        s.block(34, "block text is screen text", 150, 210, 15, 1);
        ASSERT_NE(s.screen(), first);
        s.d.escape({28});
        EXPECT_EQ(s.d.escape({4}).ax, 0xFFFF);
        EXPECT_EQ(s.screen(), first) << (many ? "with stored pages" : "from the open page");
    }
}

TEST(BlockText, ApiCode34IsRelativeToTheWindow35AbsoluteAnd36InListCoordinates) {
    struct Case {
        uint16_t code;
        int x, y;       // the block's position
        int sx, sy;     // where the first cell lands on the screen
    };
    TextScreen probe;
    const Case cases[] = {
        {34, 100, 50, probe.ox + 100, probe.oy + 50},
        {35, 100, 50, 100, 50},
        {36, 100 * kList, 50 * kList, probe.ox + 100, probe.oy + 50},
    };
    for (const Case& c : cases) {
        TextScreen s;
        s.block(c.code, "Fx", c.x, c.y, 9, 2);
        std::vector<uint16_t> got;
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 8; ++x) got.push_back(s.screen_at(c.sx + x, c.sy + y));
        EXPECT_EQ(got, builtin_cell('F', 9, 2)) << "API code " << c.code;
        EXPECT_EQ(s.screen_at(c.sx + 8, c.sy + 13), 2) << "the second cell is opaque too";
        EXPECT_TRUE(s.markers().empty()) << "block text is never recorded";
    }
}

TEST(BlockText, EscapeSubCode34TakesTheBlockAtTheSubCodeWord) {
    TextScreen s;
    s.call(80, {}, s.text_block("Fx", 100, 50, 9, 2, 34));
    EXPECT_EQ(s.grab(100, 50, 107, 63), builtin_cell('F', 9, 2));
}

TEST(BlockText, StopsWithTheLastCellWhoseLeftEdgeLiesInsideTheClipRightEdge) {
    TextScreen s;
    const std::vector<uint16_t> before = s.screen();
    const int start = s.x2 - 20;  // cells at x2 - 20, x2 - 12, x2 - 4; the next one's edge is x2 + 4
    s.block(34, "MMMMMM", start, 100, 7, 1);
    EXPECT_EQ(s.at(s.x2 - 4, 100), 1) << "the third cell, reaching beyond the edge, is drawn";
    const std::vector<uint16_t> after = s.screen();
    for (int y = s.oy + 100; y < s.oy + 114; ++y)
        for (int x = s.ox + s.x2 + 4; x < 1024; ++x) ASSERT_EQ(after[y * 1024 + x], before[y * 1024 + x]) << "no fourth cell";
    TextScreen t;
    t.block(34, "MM", t.x2 + 50, 100, 7, 1);
    EXPECT_EQ(t.at(t.x2 + 50, 100), 1) << "the first cell is always drawn";
    EXPECT_NE(t.at(t.x2 + 58, 100), 1);
}

TEST(BlockText, ACellWhoseCornerIsOffTheScreenIsLeftOut) {
    TextScreen s;
    const std::vector<uint16_t> before = s.screen();
    s.block(35, "MM", -8, 100, 7, 1);
    EXPECT_EQ(s.screen_at(0, 100), 1) << "the second cell, on the screen";
    s.block(35, "MM", 100, -3, 7, 1);
    s.block(35, "MM", 1020, 760, 7, 1);
    s.block(35, "MM", 32765, 100, 7, 1);
    std::vector<uint16_t> after = s.screen();
    for (int y = 100; y < 114; ++y)
        for (int x = 0; x < 8; ++x) after[y * 1024 + x] = before[y * 1024 + x];
    for (int y = 760; y < 768; ++y)
        for (int x = 1020; x < 1024; ++x) after[y * 1024 + x] = before[y * 1024 + x];
    EXPECT_EQ(after, before);
}

TEST(TextPicture, TextAndMarkersInTheDrawingArea) {
    TextScreen s;
    s.d.set(222, 14);
    s.text(40 * kList, 40 * kList, "Quarn resident display list - text and markers");
    s.d.set(222, 7);
    for (int size = 1; size <= 3; ++size)
        for (int sym = 0; sym <= 9; ++sym) s.marker((60 + sym * 60) * kList, (60 + size * 60) * kList, sym, size);
    s.d.set(222, 10);
    std::string all;
    for (int c = 32; c < 256; ++c) all += char(c);
    for (int row = 0; row < 4; ++row) s.text(40 * kList, (330 + 20 * row) * kList, all.substr(row * 56, 56));
    s.block(34, "Block text, API code 34: opaque cells", 40, 430, 15, 1);
    s.block(34, "\xC9\xCD\xCD\xCD\xCD\xBB", 40, 460, 11, 0);
    s.block(34, "\xBA Ok \xBA", 40, 474, 11, 0);
    s.block(34, "\xC8\xCD\xCD\xCD\xCD\xBC", 40, 488, 11, 0);
    {
        // The board's arrow cursor over the text, as the graphics cursor shows it through its hook.
        gd::Gd g = s.d.enter();
        g.d.cursor_x = int16_t(s.ox + 70);
        g.d.cursor_y = int16_t(s.oy + 335);
        pc::Regs r = g.call_regs(0);
        gd::call_hook(g, g.d.hooks.cursor_on, r);
    }
    const std::string path = ::testing::TempDir() + "text_and_markers.png";
    pc::write_png(path, s.board.frame());
    EXPECT_EQ(s.at(57, 116), 7) << "symbol 0's square, top edge";
}

}  // namespace
