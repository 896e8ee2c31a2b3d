// The PCX writer of escape 52 on the simulated ARTIST-10: the run-length pairs, the header and the palette
// trailer byte by byte, the rectangle cut to the screen, failed writes, and the files opened by netpbm's
// pcxtoppm and by ImageMagick with the pixels the screen shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/case_name.h"
#include "tests/driver/acrtc/picture_files.h"

namespace {

using gdtest::PrintTo;

using gdtest::PictureScreen;

uint16_t word_at(const std::vector<uint8_t>& f, size_t at) { return uint16_t(f[at] | f[at + 1] << 8); }

// The encoded rows of a file written by the driver: between the header and the 769-byte trailer.
std::vector<uint8_t> encoded_rows(const std::vector<uint8_t>& f) {
    return {f.begin() + 128, f.end() - 769};
}

struct EncodingCase {
    const char* name;
    std::vector<uint8_t> row;
    std::vector<uint8_t> pairs;
};
std::vector<uint8_t> repeated(std::vector<uint8_t> pair, int n) {
    std::vector<uint8_t> out;
    for (int i = 0; i < n; ++i) out.insert(out.end(), pair.begin(), pair.end());
    return out;
}
std::vector<uint8_t> then(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class PcxEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(PcxEncoding, EveryRunIsACountAndAByte) {
    const EncodingCase& c = GetParam();
    PictureScreen s;
    s.put_row(0, 0, c.row);
    ASSERT_EQ(s.save("ROW.PCX", 0, 0, int(c.row.size()) - 1, 0), 0);
    EXPECT_EQ(encoded_rows(s.file("ROW.PCX")), c.pairs);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PcxEncoding,
    ::testing::Values(
        // 1024 pixels of one colour: 16 x 63 + 16.
        EncodingCase{"whole_row_of_one_colour", std::vector<uint8_t>(1024, 3), then(repeated({0xFF, 3}, 16), {0xD0, 3})},
        EncodingCase{"single_pixel", {5}, {0xC1, 5}},
        EncodingCase{"single_bytes_below_0xC0_are_pairs_too", {1, 1, 2, 0}, {0xC2, 1, 0xC1, 2, 0xC1, 0}},
        EncodingCase{"a_run_of_64", std::vector<uint8_t>(64, 9), {0xFF, 9, 0xC1, 9}},
        // 80 single pixels: 160 bytes, more than the encoder's 127-byte buffer holds.
        EncodingCase{"runs_across_the_encoder_buffer", [] {
                         std::vector<uint8_t> r;
                         for (int i = 0; i < 80; ++i) r.push_back(uint8_t(i % 2 ? 7 : 12));
                         return r;
                     }(),
                     [] {
                         std::vector<uint8_t> p;
                         for (int i = 0; i < 80; ++i) p.insert(p.end(), {0xC1, uint8_t(i % 2 ? 7 : 12)});
                         return p;
                     }()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PcxWriter, TheHeaderHoldsTheCornersSizesAndTheFirstSixteenPaletteEntries) {
    PictureScreen s;
    // A header with non-zero unused bytes read first (escape 50): they are not carried into the next file.
    std::vector<uint8_t> junk(128, 0xAA);
    junk[0] = 10;
    junk[3] = 8;
    s.put_file("JUNK.PCX", junk);
    s.escape(50, "JUNK.PCX", {0, 0});
    ASSERT_EQ(s.save("HDR.PCX", 10, 20, 42, 30), 0);
    const std::vector<uint8_t> f = s.file("HDR.PCX");
    ASSERT_GE(f.size(), 128u + 769u);
    EXPECT_EQ(std::vector<uint8_t>(f.begin(), f.begin() + 4), (std::vector<uint8_t>{10, 5, 1, 8}));
    EXPECT_EQ(word_at(f, 4), 10);
    EXPECT_EQ(word_at(f, 6), 20);
    EXPECT_EQ(word_at(f, 8), 42);
    EXPECT_EQ(word_at(f, 10), 30);
    EXPECT_EQ(word_at(f, 12), 33) << "width in the horizontal resolution's field";
    EXPECT_EQ(word_at(f, 14), 11) << "height in the vertical resolution's field";
    for (uint16_t i = 0; i < 16; ++i) {
        const auto rgb = s.palette(i);
        EXPECT_EQ((std::array<uint8_t, 3>{f[16 + 3 * i], f[17 + 3 * i], f[18 + 3 * i]}), rgb) << "entry " << i;
    }
    EXPECT_EQ(f[64], 0);
    EXPECT_EQ(f[65], 1) << "one plane";
    EXPECT_EQ(word_at(f, 66), 33) << "bytes per line = the odd width, not rounded up";
    EXPECT_EQ(std::vector<uint8_t>(f.begin() + 68, f.begin() + 128), std::vector<uint8_t>(60, 0));
}

TEST(PcxWriter, ThePaletteTrailerHoldsTheBoardsEntriesUpToTheColourMask) {
    for (const int bits : {4, 8}) {
        PictureScreen s(bits);
        ASSERT_EQ(s.save("PAL.PCX", 0, 0, 7, 7), 0);
        const std::vector<uint8_t> f = s.file("PAL.PCX");
        const size_t t = f.size() - 769;
        EXPECT_EQ(f[t], 0x0C);
        const int filled = bits == 4 ? 16 : 256;
        for (int i = 0; i < 256; ++i) {
            const std::array<uint8_t, 3> want = i < filled ? s.palette(uint16_t(i)) : std::array<uint8_t, 3>{0, 0, 0};
            ASSERT_EQ((std::array<uint8_t, 3>{f[t + 1 + 3 * i], f[t + 2 + 3 * i], f[t + 3 + 3 * i]}), want)
                << bits << " bits, entry " << i;
        }
    }
}

TEST(PcxWriter, TheProgressLineLeavesTheScreenAsItWas) {
    PictureScreen s;
    s.paint_runs(100, 100, 400, 160, 7, 15);
    const auto before = s.screen();
    ASSERT_EQ(s.save("P.PCX", 100, 100, 400, 160), 0);
    EXPECT_EQ(s.screen(), before);
}

struct RectCase {
    const char* name;
    int x1, y1, x2, y2;   // as Quarn passes them
    bool written;
    int wx1, wy1, wx2, wy2;  // the header's corners
};
class PcxRectangle : public ::testing::TestWithParam<RectCase> {};

TEST_P(PcxRectangle, IsOrderedAndCutToTheScreen) {
    const RectCase& c = GetParam();
    PictureScreen s;
    EXPECT_EQ(s.save("R.PCX", c.x1, c.y1, c.x2, c.y2), c.written ? 0 : 1);
    ASSERT_EQ(std::filesystem::exists(s.host("R.PCX")), c.written);
    if (!c.written) return;
    const std::vector<uint8_t> f = s.file("R.PCX");
    EXPECT_EQ((std::vector<int>{word_at(f, 4), word_at(f, 6), word_at(f, 8), word_at(f, 10)}),
              (std::vector<int>{c.wx1, c.wy1, c.wx2, c.wy2}));
}

INSTANTIATE_TEST_SUITE_P(
    Corners, PcxRectangle,
    ::testing::Values(RectCase{"in_order", 5, 6, 50, 60, true, 5, 6, 50, 60},
                      RectCase{"corners_swapped", 50, 60, 5, 6, true, 5, 6, 50, 60},
                      RectCase{"over_every_edge", -10, -5, 2000, 900, true, 0, 0, 1023, 767},
                      RectCase{"a_single_pixel_at_the_far_corner", 1023, 767, 1023, 767, true, 1023, 767, 1023, 767},
                      RectCase{"wholly_left_of_the_screen", -40, 10, -1, 20, false, 0, 0, 0, 0},
                      RectCase{"wholly_below_the_screen", 10, 768, 20, 800, false, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    const char* file;
    void (*fault)(PictureScreen&);
};
class PcxWriteFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(PcxWriteFailure, AnswersOneAndLeavesNoFile) {
    const FailureCase& c = GetParam();
    PictureScreen s;
    s.paint_runs(0, 0, 600, 300, 3, 15);
    c.fault(s);
    const auto before = s.screen();
    EXPECT_EQ(s.escape(52, c.file, {0, 0, 600, 300}).ax, 1);
    EXPECT_EQ(s.screen(), before);
    for (const auto& e : std::filesystem::directory_iterator(s.d.pc().drive_c()))
        EXPECT_NE(e.path().extension(), ".PCX") << e.path();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PcxWriteFailure,
    ::testing::Values(
        FailureCase{"disk_full_during_the_rows", "FULL.PCX", [](PictureScreen& s) { s.drive_c().free_bytes = 2000; }},
        FailureCase{"disk_full_at_the_trailer", "FULL.PCX",
                    [](PictureScreen& s) {
                        // The rows fit, the trailer does not: measured on a first, whole copy.
                        ASSERT_EQ(s.save("SIZE.PCX", 0, 0, 600, 300), 0);
                        const auto size = std::filesystem::file_size(s.host("SIZE.PCX"));
                        std::filesystem::remove(s.host("SIZE.PCX"));
                        s.drive_c().free_bytes = size - 100;
                    }},
        FailureCase{"header_write_error", "ERR.PCX", [](PictureScreen& s) { s.drive_c().failing_writes = 1; }},
        FailureCase{"no_such_directory", "C:\\NODIR\\X.PCX", [](PictureScreen&) {}},
        FailureCase{"read_only_drive", "RO.PCX", [](PictureScreen& s) { s.drive_c().read_only = true; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The standard tools' pixels against the screen's, through the palette the file carries (the board's).
void expect_tools_see_the_screen(PictureScreen& s, const std::string& dos_name, int x1, int y1, int x2, int y2) {
    std::vector<std::array<uint8_t, 3>> palette;
    for (uint16_t i = 0; i < 256; ++i) palette.push_back(s.palette(i));
    for (const char* command : {"pcxtoppm", "convert pcx:- ppm:- <"}) {
        SCOPED_TRACE(command);
        const gdtest::Rgb24 p = gdtest::decode_with(command, s.host(dos_name));
        ASSERT_EQ(p.width, x2 - x1 + 1);
        ASSERT_EQ(p.height, y2 - y1 + 1);
        int wrong = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (p.at(x - x1, y - y1) != palette[s.at(x, y)] && ++wrong < 5) ADD_FAILURE() << "pixel " << x << ", " << y;
        EXPECT_EQ(wrong, 0);
    }
}

TEST(PcxWriter, StandardToolsOpenTheFileWithTheScreensPixels) {
    for (const int bits : {4, 8}) {
        SCOPED_TRACE(bits);
        PictureScreen s(bits);
        // An odd width, many runs to a row (more than 64, so the encoder's buffer fills several times) and
        // runs longer than 63.
        s.paint_runs(101, 50, 101 + 332, 90, uint32_t(bits), bits == 4 ? 15 : 255);
        ASSERT_EQ(s.save("TOOLS.PCX", 101, 50, 101 + 332, 90), 0);
        expect_tools_see_the_screen(s, "TOOLS.PCX", 101, 50, 101 + 332, 90);
    }
}

}  // namespace
