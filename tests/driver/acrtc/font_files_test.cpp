// FONT files named by the configuration key FONT, read at API code 0 and turned for the chip at API code
// 2: the glyphs that block text (opaque cells) and host text (scaled glyphs) then draw on the simulated
// ARTIST-10, for every accepted shape of file, and the built-in font kept for every rejected one.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "driver/files/builtin_font.h"
#include "tests/driver/acrtc/text_screen.h"

namespace {

using gdtest::FontFixture;
using gdtest::TextScreen;

constexpr int kList = 32;
constexpr uint16_t kFg = 7, kBg = 1;
const uint8_t kCodes[] = {'A', 'q', 0x01, 0x7F, 0x80, 0xB3, 0xFF};

FontFixture mixed_font(uint16_t width, uint16_t height, int salt = 0) {
    FontFixture f;
    f.width = width;
    f.height = height;
    f.row = [width, salt](int c, int r) { return gdtest::mixed_row(c + salt, r, width); };
    return f;
}

// The opaque cell of code c drawn with its corner at window pixel (x, y), as the font should give it.
std::vector<uint16_t> expected_cell(const FontFixture& f, int c, uint16_t fg, uint16_t bg) {
    std::vector<uint16_t> out;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) out.push_back(f.pixel(c, x, y) ? fg : bg);
    return out;
}
std::vector<uint16_t> builtin_cell(int c, uint16_t fg, uint16_t bg) {
    std::vector<uint16_t> out;
    for (int r = 0; r < 14; ++r)
        for (int x = 0; x < 8; ++x) out.push_back((gd::kBuiltInFont[c * 14 + r] >> (7 - x)) & 1 ? fg : bg);
    return out;
}

// Block text of every code of kCodes, each at its own place, compared with the font's cells.
void expect_block_cells(TextScreen& s, const FontFixture& f, const std::string& what) {
    for (size_t i = 0; i < std::size(kCodes); ++i) {
        const int x = 20 + int(i) * 40, y = 100;
        s.block(34, std::string(1, char(kCodes[i])), x, y, kFg, kBg);
        EXPECT_EQ(s.grab(x, y, x + f.width - 1, y + f.height - 1), expected_cell(f, kCodes[i], kFg, kBg))
            << what << ", code " << int(kCodes[i]);
    }
}

class AcceptedFont : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(AcceptedFont, ReplacesTheTextFontForBlockTextAndHostTextAlike) {
    const auto [w, h] = GetParam();
    const FontFixture f = mixed_font(uint16_t(w), uint16_t(h));
    TextScreen s(f.bytes());
    EXPECT_EQ(s.d.data().font.width, w);
    EXPECT_EQ(s.d.data().font.height, h);
    EXPECT_EQ(s.d.data().font.fourth, 0x1234) << "the fourth word is kept";
    expect_block_cells(s, f, "first graphics start");

    // Host text: the character's centre is half a cell right of and above the point (x advancing and y
    // falling by half the width), the cell drawn opaque in the window's colour on background 1034.
    s.d.set(222, kFg);
    s.d.set(1034, kBg);
    const int x = 100, y = 400;
    s.text(x * kList, y * kList, "AqZ");
    for (int i = 0; i < 3; ++i) {
        const int left = x + i * w, top = y - w / 2 - h / 2;
        EXPECT_EQ(s.grab(left, top, left + w - 1, top + h - 1), expected_cell(f, "AqZ"[i], kFg, kBg))
            << "host text, character " << i;
    }

    // Graphics started again: the rows are turned once per font, not once per start.
    s.d.call(2);
    s.d.call(3);
    s.d.call(5);
    expect_block_cells(s, f, "second graphics start");
}

INSTANTIATE_TEST_SUITE_P(Shapes, AcceptedFont,
                         ::testing::Values(std::pair{8, 14}, std::pair{8, 16}, std::pair{12, 24}, std::pair{16, 16},
                                           std::pair{5, 7}, std::pair{1, 1}, std::pair{9, 10}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

struct Rejected {
    const char* what;
    std::vector<uint8_t> bytes;
};
std::vector<Rejected> rejected_files() {
    auto with = [](auto change) {
        FontFixture f = mixed_font(8, 16);
        change(f);
        return f.bytes();
    };
    std::vector<uint8_t> two_bytes = {0xAA, 0x55};
    std::vector<uint8_t> seven_bytes = mixed_font(8, 16).bytes();
    seven_bytes.resize(7);
    return {
        {"bad signature", with([](FontFixture& f) { f.signature = 0xAA55; })},
        {"width 0", with([](FontFixture& f) { f.width = 0; })},
        {"width 17", with([](FontFixture& f) { f.width = 17; })},
        {"height 0", with([](FontFixture& f) { f.height = 0; })},
        {"height 25", with([](FontFixture& f) { f.height = 25; })},
        {"a 2-byte file", two_bytes},
        {"a header one byte short", seven_bytes},
        {"an empty file", {}},
    };
}

TEST(RejectedFont, LeavesTheBuiltInFontAndTheLayout) {
    TextScreen plain;
    const gd::WindowState layout = plain.d.data().win0;
    for (const Rejected& c : rejected_files()) {
        TextScreen s(c.bytes);
        EXPECT_EQ(s.d.data().font.width, 8) << c.what;
        EXPECT_EQ(s.d.data().font.height, 14) << c.what;
        const gd::WindowState& w = s.d.data().win0;
        EXPECT_EQ(w.clip_x2, layout.clip_x2) << c.what << ": the menus keep their layout";
        EXPECT_EQ(w.origin_y, layout.origin_y) << c.what;
        s.block(34, "A", 20, 100, kFg, kBg);
        EXPECT_EQ(s.grab(20, 100, 27, 113), builtin_cell('A', kFg, kBg)) << c.what;
    }
}

TEST(RejectedFont, AMissingFileLeavesTheBuiltInFont) {
    TextScreen s;
    std::ofstream(s.d.pc().drive_c() / "QUARN.CNF") << "FONT C:\\NONE.FNT\r\n";
    s.start();
    EXPECT_EQ(s.d.data().font.height, 14);
    s.block(34, "A", 20, 100, kFg, kBg);
    EXPECT_EQ(s.grab(20, 100, 27, 113), builtin_cell('A', kFg, kBg));
}

// A file shorter than its glyph block replaces only the glyphs it holds; the ones it leaves from the font
// before are drawn as that font drew them, turned for the chip once, not twice.
TEST(ShortFont, ATruncatedGlyphBlockAfterAGoodLoadKeepsTheOldGlyphsBehindIt) {
    const FontFixture first = mixed_font(8, 16);
    TextScreen s(first.bytes());
    expect_block_cells(s, first, "the first font");

    FontFixture second = mixed_font(8, 16, 77);
    second.glyphs = 128;
    std::vector<uint8_t> bytes = second.bytes();
    bytes.resize(bytes.size() - 5);  // the last glyph cut short as well
    s.use_font(bytes);
    s.start();
    EXPECT_EQ(s.d.data().font.height, 16);
    for (uint8_t c : kCodes) {
        if (c == 0x7F) continue;  // below
        const int x = 20 + (c % 20) * 40, y = 300 + (c / 20 % 2) * 30;
        s.block(34, std::string(1, char(c)), x, y, kFg, kBg);
        const FontFixture& from = c < 0x7F ? second : first;
        EXPECT_EQ(s.grab(x, y, x + 7, y + 15), expected_cell(from, c, kFg, kBg)) << "code " << int(c);
    }
    // Glyph 127 has 11 rows from the second file, the rest from the first.
    s.block(34, "\x7F", 600, 300, kFg, kBg);
    std::vector<uint16_t> mixed;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) mixed.push_back((y < 11 ? second : first).pixel(127, x, y) ? kFg : kBg);
    EXPECT_EQ(s.grab(600, 300, 607, 315), mixed);
}

TEST(ShortFont, AFontOfAnotherSizeAfterAGoodLoadTakesItsOwnSize) {
    TextScreen s(mixed_font(12, 24).bytes());
    const FontFixture narrow = mixed_font(5, 7, 3);
    s.use_font(narrow.bytes());
    s.start();
    EXPECT_EQ(s.d.data().font.width, 5);
    expect_block_cells(s, narrow, "5 x 7 after 12 x 24");
}

}  // namespace
