// Text on gddztalix: the big font gd_tlx11.fnt in off-screen memory at 1280 x 1024, its header checked,
// the text cell back to the text font's own at any other start, the erase copy, and the FONT loader's limits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ztalix_session.h"

namespace {

using gdtest::ZtalixSession;
using gdtest::ZtalixSetup;

std::vector<uint8_t> examples_big_font() {
    std::ifstream in(std::string(GD_EXAMPLES_DIR) + "/GD_TLX11.FNT", std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A big font file: its header and `records` glyphs of `record` bytes, glyph n's rows all n + 1.
std::vector<uint8_t> big_font(uint16_t width, uint16_t height, uint16_t record, size_t records) {
    std::vector<uint8_t> f = {0xAA, 0x55, uint8_t(width), 0, uint8_t(height), 0, uint8_t(record), 0};
    for (size_t n = 0; n < records; ++n)
        for (size_t i = 0; i < record; ++i) f.push_back(uint8_t(i % 2 ? (n + 1) >> 8 : (n + 1)));
    return f;
}

void put(ZtalixSession& s, const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(s.pc.drive_c() / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// gddztalix started at a size (two monitors: the board's picture stays on), the big font file given first.
struct Text {
    ZtalixSession s{ZtalixSetup{.screens = 3}};
    int ox = 0, oy = 0;
    explicit Text(const std::vector<uint8_t>& font, bool at_1280 = true) {
        if (!font.empty()) put(s, "GD_TLX11.FNT", font);
        s.call(0);
        start(at_1280);
    }
    void start(bool at_1280) {
        s.set(1000, at_1280 ? 1280 : 1024);
        s.set(1001, at_1280 ? 1024 : 768);
        EXPECT_EQ(s.call(2).ax, 0);
        s.call(3);
        s.call(5);
        ox = s.data().win.origin_x;
        oy = s.data().win.origin_y;
    }
    // Block text (API code 34) at window (x, y) in colour 7 on 1.
    void block_text(const std::string& text, int x, int y) {
        const pc::FarPtr t = s.quarn->place_string(text);
        const pc::FarPtr b = s.quarn->place_words({0, t.off, t.seg, uint16_t(x), uint16_t(y), 7, 1});
        pc::Regs r = s.fresh();
        r.es = b.seg;
        r.si = b.off;
        s.call(34, r);
    }
    uint8_t at(int x, int y) const { return s.board->shown_index(ox + x, oy + y); }
    // The width of the cell just drawn at (x, y): where the background colour 1 ends.
    int cell_width(int x, int y) const {
        int w = 0;
        while (w < 40 && at(x + w, y) != 0) ++w;
        return w;
    }
};

TEST(ZtalixBigFont, TheHeaderIsCheckedBeforeAnythingLoads) {
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        int cell;  // the width of a block-text cell
    };
    const Case cases[] = {
        {"the examples' 12 x 20 font", examples_big_font(), 12},
        {"no file", {}, 8},
        {"height 0", big_font(12, 0, 40, 256), 8},
        {"height 21", big_font(12, 21, 42, 256), 8},
        {"record 41", big_font(12, 20, 41, 256), 8},
        {"record shorter than the rows", big_font(12, 20, 39, 256), 8},
        {"width 14", big_font(14, 20, 40, 256), 8},
        {"width 0", big_font(0, 20, 40, 256), 8},
        {"a bad signature", [] { auto f = big_font(12, 20, 40, 256); f[0] = 0; return f; }(), 8},
        {"a header only", big_font(12, 20, 40, 0), 12},
        {"13 x 10", big_font(13, 10, 20, 256), 13},
    };
    for (const Case& c : cases) {
        Text t(c.file);
        t.block_text("A", 100, 100);
        EXPECT_EQ(t.cell_width(100, 100), c.cell) << c.what;
    }
}

TEST(ZtalixBigFont, GlyphsAreCopiedFromOffScreenMemoryAtTheirOwnSize) {
    const std::vector<uint8_t> font = examples_big_font();
    Text t(font);
    for (uint8_t code : {uint8_t('A'), uint8_t(200)}) {
        t.block_text(std::string(1, char(code)), 200, 100);
        const uint8_t* rec = font.data() + 8 + 40 * code;
        for (int row = 0; row < 20; ++row) {
            const uint16_t bits = uint16_t(rec[2 * row] | rec[2 * row + 1] << 8);
            for (int col = 0; col < 12; ++col)
                ASSERT_EQ(t.at(200 + col, 100 + row), (bits & (0x8000 >> col)) ? 7 : 1) << int(code) << " " << row << "," << col;
        }
    }
    // Host text ignores the scale with the big font.
    pc::Regs r = t.s.fresh();
    const pc::FarPtr a = t.s.quarn->place_string("A");
    r.bx = 300 * 16;
    r.cx = 300 * 16;
    r.es = a.seg;
    r.si = a.off;
    t.s.call(19, r);
    gdtest::write_picture(t.s.board_picture(), "big-font-1280.png");
}

TEST(ZtalixBigFont, ThreeHundredRecordsLoadAndTheUploadStopsAtTheMemorysEdge) {
    Text t(big_font(12, 20, 40, 300));
    // Glyph 299: column 299 / 51 = 5, row 299 % 51 = 44: at x = 1281 + 5 x 12, y = 44 x 20.
    const int x = 1281 + 60, y = 880;
    const uint16_t bits = 300;  // its rows all hold 300: 0x012C, bit 15 leftmost
    for (int col = 0; col < 12; ++col)
        EXPECT_EQ(t.s.board->shown_index(x + col, y) != 0, (bits & (0x8000 >> col)) != 0) << col;
    // Many more than fit: the upload stops at the right edge of the board's 1600 columns. Column 25
    // (x 1581-1592) is the last that fits; column 26 would run past x 1599.
    Text many(big_font(12, 20, 40, 2000));
    many.block_text("A", 100, 100);
    EXPECT_EQ(many.cell_width(100, 100), 12);
    int last_column = 0, beyond = 0;
    for (int yy = 0; yy < 1020; ++yy)
        for (int xx = 0; xx < 12; ++xx) {
            last_column += many.s.board->shown_index(1581 + xx, yy) != 0;
            beyond += many.s.board->shown_index(1593 + xx % 7, yy) != 0;
        }
    EXPECT_GT(last_column, 0);
    EXPECT_EQ(beyond, 0);
}

TEST(ZtalixBigFont, AStartAt1024AfterOneAt1280DrawsTheTextFont) {
    Text t(examples_big_font());
    t.block_text("A", 100, 100);
    EXPECT_EQ(t.cell_width(100, 100), 12);
    t.start(false);
    t.block_text("A", 100, 100);
    EXPECT_EQ(t.cell_width(100, 100), 8);
    // And 1280 with the file gone: the text font again.
    std::filesystem::remove(t.s.pc.drive_c() / "GD_TLX11.FNT");
    t.start(true);
    t.block_text("A", 100, 100);
    EXPECT_EQ(t.cell_width(100, 100), 8);
}

TEST(ZtalixBigFont, EraseCopiesTheBlankAndErasesTheWholeCell) {
    Text t(examples_big_font());
    t.s.set(222, 5);
    t.s.call_args(17, {50 * 16, 50 * 16, 120 * 16, 120 * 16, 1});  // a filled box
    t.s.set(221, 1);  // erase
    const pc::FarPtr a = t.s.quarn->place_string("W");
    pc::Regs r = t.s.fresh();
    r.bx = 80 * 16;
    r.cx = 80 * 16;
    r.es = a.seg;
    r.si = a.off;
    t.s.call(19, r);
    int erased = 0;
    for (int y = 50; y <= 120; ++y)
        for (int x = 50; x <= 120; ++x) erased += t.at(x, y) == 0;
    EXPECT_EQ(erased, 12 * 20);
}

TEST(ZtalixFontFile, TheFontKeyTakesUpTo8By14) {
    struct Case {
        const char* what;
        uint16_t width, height;
        bool taken;
    };
    const Case cases[] = {{"8 x 14", 8, 14, true}, {"0 x 14", 0, 14, false}, {"8 x 16", 8, 16, false},
                          {"8 x 0", 8, 0, false}, {"9 x 14", 9, 14, false}, {"5 x 7", 5, 7, true}};
    for (const Case& c : cases) {
        ZtalixSession s(ZtalixSetup{.screens = 3});
        std::vector<uint8_t> f = {0xAA, 0x55, uint8_t(c.width), 0, uint8_t(c.height), 0, 0, 0};
        f.resize(8 + 256 * 16, 0xFF);  // every glyph solid
        put(s, "SOLID.FNT", f);
        const std::string cnf = "FONT C:\\SOLID.FNT\r\n";
        put(s, "QUARN.CNF", std::vector<uint8_t>(cnf.begin(), cnf.end()));
        s.call(0);
        EXPECT_EQ(s.data().font.width, c.taken ? c.width : 8) << c.what;
        EXPECT_EQ(s.data().font.height, c.taken ? c.height : 14) << c.what;
    }
}

}  // namespace
