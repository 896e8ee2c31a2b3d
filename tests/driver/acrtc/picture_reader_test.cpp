// The picture readers of escape 51 on the simulated ARTIST-10: pictures made by netpbm and ImageMagick
// (PCX, BMP, ICO at 4 and 8 bits) drawn with exactly their pixels, the picture centred in or cut to its
// rectangle, files the driver wrote read back, escape 50, and hostile headers refused with nothing drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "pc/picture/image.h"
#include "tests/case_name.h"
#include "tests/driver/acrtc/picture_files.h"

namespace {

using gdtest::PrintTo;

using gdtest::PictureScreen;
using Rgb = std::array<uint8_t, 3>;

constexpr uint8_t kColourMap[16] = {0, 9, 10, 11, 12, 13, 14, 8, 15, 1, 2, 3, 4, 5, 6, 7};

uint32_t le32(const std::vector<uint8_t>& f, size_t at) {
    return uint32_t(f[at] | f[at + 1] << 8 | f[at + 2] << 16) | uint32_t(f[at + 3]) << 24;
}
uint16_t le16(const std::vector<uint8_t>& f, size_t at) { return uint16_t(f[at] | f[at + 1] << 8); }

// A PPM source picture of w x h with `colours` distinct colours in blocks and stripes.
void write_ppm(const std::filesystem::path& path, int w, int h, int colours) {
    std::vector<Rgb> table;
    for (int i = 0; i < colours; ++i) table.push_back({uint8_t(i * 37 % 256), uint8_t(i * 91 % 256), uint8_t(255 - i * 13 % 256)});
    std::ofstream f(path, std::ios::binary);
    f << "P6\n" << w << " " << h << "\n255\n";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb& c = table[size_t((x / 3 + y * 7 + (x * y) % 5) % colours)];
            f.write(reinterpret_cast<const char*>(c.data()), 3);
        }
}

// The palette a picture file carries, as the index of each of its colours.
std::vector<Rgb> pcx_palette(const std::vector<uint8_t>& f) {
    std::vector<Rgb> p;
    if (f[3] == 8) {
        const size_t t = f.size() - 768;
        for (int i = 0; i < 256; ++i) p.push_back({f[t + 3 * i], f[t + 3 * i + 1], f[t + 3 * i + 2]});
    } else {
        for (int i = 0; i < 16; ++i) p.push_back({f[16 + 3 * i], f[17 + 3 * i], f[18 + 3 * i]});
    }
    return p;
}
std::vector<Rgb> dib_palette(const std::vector<uint8_t>& f, size_t info_at, uint32_t count) {
    std::vector<Rgb> p;
    const size_t at = info_at + le32(f, info_at);
    for (uint32_t i = 0; i < count; ++i) p.push_back({f[at + 4 * i + 2], f[at + 4 * i + 1], f[at + 4 * i]});
    return p;
}
std::vector<Rgb> bmp_palette(const std::vector<uint8_t>& f) {
    const uint16_t bits = le16(f, 14 + 14);
    const uint32_t used = le32(f, 14 + 32);
    return dib_palette(f, 14, used ? used : 1u << bits);
}
std::vector<Rgb> ico_palette(const std::vector<uint8_t>& f) {
    const size_t info = le32(f, 6 + 12);
    const uint16_t bits = le16(f, info + 14);
    return dib_palette(f, info, f[6 + 2] ? f[6 + 2] : 1u << bits);
}

struct FixtureCase {
    const char* name;
    const char* file;     // on drive C:
    const char* make;     // the command that makes it from SRC.PPM (%s: the source, %d: the target)
    const char* decode;   // the command that decodes it to a PPM
    int colours;          // in the source picture
    int board_bits;
    bool mapped;          // 4-bit BMP and ICO pixels go through the driver's colour map
    std::vector<Rgb> (*palette)(const std::vector<uint8_t>&);
    int w, h;
};

class StandardPicture : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(StandardPicture, IsDrawnWithExactlyItsPixelsInTheMiddleOfItsRectangle) {
    const FixtureCase& c = GetParam();
    PictureScreen s(c.board_bits);
    const auto src = s.host("SRC.PPM"), dst = s.host(c.file);
    write_ppm(src, c.w, c.h, c.colours);
    char command[512];
    std::snprintf(command, sizeof command, c.make, src.c_str(), dst.c_str());
    gdtest::run_command(command);
    const gdtest::Rgb24 want = gdtest::decode_with(c.decode, dst);
    ASSERT_EQ(want.width, c.w);
    ASSERT_EQ(want.height, c.h);
    const std::vector<Rgb> palette = c.palette(s.file(c.file));
    std::map<uint16_t, uint8_t> file_index;  // driver colour -> file index
    for (int i = 0; i < 16; ++i) file_index[kColourMap[i]] = uint8_t(i);

    // A rectangle 40 wider and 20 higher than the picture at (30, 40) of window 0.
    ASSERT_EQ(s.load(c.file, 30, 40, c.w + 40, c.h + 20), 0);
    const std::string png = std::string(GD_PICTURE_DIR) + "/picture_" + c.name + ".png";
    pc::write_png(png, s.board.frame());
    std::printf("screen written to %s\n", png.c_str());
    const int x0 = s.ox + 30 + 20, y0 = s.oy + 40 + 10;
    int wrong = 0;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const uint16_t shown = s.at(x0 + x, y0 + y);
            const uint16_t index = c.mapped ? file_index.at(shown) : shown;
            if ((index >= palette.size() || palette[index] != want.at(x, y)) && ++wrong < 5)
                ADD_FAILURE() << "pixel " << x << ", " << y << " shows " << shown;
        }
    EXPECT_EQ(wrong, 0);
    // Nothing around it.
    for (int x = x0 - 20; x < x0 + c.w + 20; ++x) {
        EXPECT_EQ(s.at(x, y0 - 1), 0);
        EXPECT_EQ(s.at(x, y0 + c.h), 0);
    }
    for (int y = y0; y < y0 + c.h; ++y) {
        EXPECT_EQ(s.at(x0 - 1, y), 0);
        EXPECT_EQ(s.at(x0 + c.w, y), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tools, StandardPicture,
    ::testing::Values(
        FixtureCase{"pcx_8bit", "P8.PCX", "ppmtopcx -8bit '%s' > '%s' 2>/dev/null", "pcxtoppm", 200, 8, false, pcx_palette, 37, 23},
        FixtureCase{"pcx_4bit_packed", "P4.PCX", "ppmtopcx -packed '%s' > '%s' 2>/dev/null", "pcxtoppm", 16, 4, false, pcx_palette, 37, 23},
        FixtureCase{"pcx_4bit_packed_even", "P4E.PCX", "ppmtopcx -packed '%s' > '%s' 2>/dev/null", "pcxtoppm", 11, 4, false, pcx_palette, 64, 9},
        FixtureCase{"pcx_8bit_by_imagemagick", "IM8.PCX", "convert '%s' -type Palette pcx:'%s'", "convert pcx:- ppm:- <", 100, 8, false, pcx_palette, 41, 17},
        FixtureCase{"bmp_4bit", "B4.BMP", "ppmtobmp -bpp=4 '%s' > '%s' 2>/dev/null", "bmptoppm", 16, 4, true, bmp_palette, 37, 23},
        FixtureCase{"bmp_8bit", "B8.BMP", "ppmtobmp -bpp=8 '%s' > '%s' 2>/dev/null", "bmptoppm", 200, 8, false, bmp_palette, 37, 23},
        FixtureCase{"bmp3_8bit_by_imagemagick", "IM8.BMP", "convert '%s' -compress None -type Palette BMP3:'%s'", "bmptoppm", 150, 8, false, bmp_palette, 33, 21},
        FixtureCase{"bmp3_4bit_by_imagemagick", "IM4.BMP", "convert '%s' -compress None -colors 16 -depth 4 -type Palette BMP3:'%s'", "bmptoppm", 12, 4, true, bmp_palette, 30, 20},
        FixtureCase{"ico_4bit", "I4.ICO", "ppmtowinicon '%s' > '%s' 2>/dev/null", "convert ico:- -depth 8 ppm:- <", 16, 4, true, ico_palette, 32, 32},
        FixtureCase{"ico_8bit", "I8.ICO", "ppmtowinicon '%s' > '%s' 2>/dev/null", "winicontoppm - - <", 200, 8, false, ico_palette, 32, 32}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A picture of w x h whose pixel (x, y) is (x + 3y) mod 15 + 1, painted on the screen at (sx, sy) and written
// by escape 52 as NAME.
void make_pattern_pcx(PictureScreen& s, const std::string& name, int sx, int sy, int w, int h) {
    for (int y = 0; y < h; ++y) {
        std::vector<uint8_t> row;
        for (int x = 0; x < w; ++x) row.push_back(uint8_t((x + 3 * y) % 15 + 1));
        s.put_row(sx, sy + y, row);
    }
    ASSERT_EQ(s.save(name, sx, sy, sx + w - 1, sy + h - 1), 0);
    s.d.call(5);  // the drawing window cleared again
}
uint16_t pattern(int x, int y) { return uint16_t((x + 3 * y) % 15 + 1); }

TEST(PictureReader, AFileTheDriverWroteIsReadBackAsTheRectangleWas) {
    PictureScreen s;
    s.paint_runs(s.ox + 10, s.oy + 10, s.ox + 210, s.oy + 110, 11, 15);
    std::vector<std::vector<uint16_t>> before;
    for (int y = 10; y <= 110; ++y) {
        before.emplace_back();
        for (int x = 10; x <= 210; ++x) before.back().push_back(s.at(s.ox + x, s.oy + y));
    }
    ASSERT_EQ(s.save("BACK.PCX", s.ox + 10, s.oy + 10, s.ox + 210, s.oy + 110), 0);
    s.d.call(5);
    ASSERT_EQ(s.load("BACK.PCX", 10, 10, 201, 101), 0);
    for (int y = 10; y <= 110; ++y)
        for (int x = 10; x <= 210; ++x) ASSERT_EQ(s.at(s.ox + x, s.oy + y), before[size_t(y - 10)][size_t(x - 10)]) << x << ", " << y;
}

struct FitCase {
    const char* name;
    int x, y, w, h;          // the rectangle of window 0
    int left, top;           // where the picture's first drawn pixel lands (window 0)
    int crop, skip;          // the picture's first drawn column and row
    int columns, rows;       // how many are drawn
};
class PictureFit : public ::testing::TestWithParam<FitCase> {};

// A 100 x 50 picture.
TEST_P(PictureFit, CentresASmallerPictureAndShowsTheMiddleOfALargerOne) {
    const FitCase& c = GetParam();
    PictureScreen s;
    make_pattern_pcx(s, "FIT.PCX", 0, 0, 100, 50);
    ASSERT_EQ(s.load("FIT.PCX", c.x, c.y, c.w, c.h), 0);
    for (int y = c.y - 1; y <= c.y + c.h; ++y)
        for (int x = c.x - 1; x <= c.x + c.w; ++x) {
            const bool inside = x >= c.left && x < c.left + c.columns && y >= c.top && y < c.top + c.rows;
            const uint16_t want = inside ? pattern(x - c.left + c.crop, y - c.top + c.skip) : 0;
            ASSERT_EQ(s.at(s.ox + x, s.oy + y), want) << "window pixel " << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, PictureFit,
    ::testing::Values(FitCase{"its_own_size", 10, 10, 100, 50, 10, 10, 0, 0, 100, 50},
                      FitCase{"twice_its_size", 10, 10, 200, 100, 60, 35, 0, 0, 100, 50},
                      FitCase{"narrower_and_lower", 10, 10, 50, 20, 10, 10, 25, 15, 50, 20},
                      FitCase{"wider_and_lower", 5, 7, 131, 11, 20, 7, 0, 19, 100, 11},
                      FitCase{"narrower_and_higher", 5, 7, 9, 81, 5, 22, 45, 0, 9, 50}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureReader, RowsOffTheScreenAreCutAndPixelsTakeTheColourMask) {
    PictureScreen s;
    s.put_file("SRC.PPM", {});
    write_ppm(s.host("SRC.PPM"), 64, 40, 200);
    gdtest::run_command("ppmtopcx -8bit '" + s.host("SRC.PPM").string() + "' > '" + s.host("M.PCX").string() + "' 2>/dev/null");
    const std::vector<uint8_t> f = s.file("M.PCX");
    // Half of it hangs over the screen's right edge and its top edge: the rest is drawn, ANDed with 15.
    const int x = 1023 - s.ox - 31, y = -s.oy - 20;
    ASSERT_EQ(s.load("M.PCX", x, y, 64, 40), 0);
    const gdtest::Rgb24 want = gdtest::decode_with("pcxtoppm", s.host("M.PCX"));
    const std::vector<Rgb> palette = pcx_palette(f);
    for (int py = 20; py < 40; ++py)
        for (int px = 0; px < 32; ++px) {
            const uint16_t shown = s.at(1023 - 31 + px, py - 20);
            bool found = false;
            for (size_t i = 0; i < palette.size(); ++i) found = found || ((i & 15) == shown && palette[i] == want.at(px, py));
            ASSERT_TRUE(found) << px << ", " << py;
        }
}

TEST(PictureReader, AThirtyTwoSquareSixteenColourIconIsDrawnBottomRowFirstThroughTheColourMap) {
    // The image right behind the directory, and 10 bytes further on: its header is read at its offset.
    for (const uint8_t gap : {0, 10}) {
        SCOPED_TRACE(int(gap));
        PictureScreen s;
        // One image, 32 x 32, 16 colours: its first row in the file (the lowest) all index 9, the rest index 0
        // but for a pixel of index 2 at the left end of the top row.
        std::vector<uint8_t> f = {0, 0, 1, 0, 1, 0, 32, 32, 16, 0, 1, 0, 4, 0, 0, 0, 0, 0, uint8_t(22 + gap), 0, 0, 0};
        f.insert(f.end(), gap, 0xEE);
        const uint32_t rows_at = 22 + gap + 40 + 64;
        std::vector<uint8_t> info(40, 0);
        info[0] = 40;
        info[4] = 32;
        info[8] = 64;  // XOR and AND masks
        info[12] = 1;
        info[14] = 4;
        f.insert(f.end(), info.begin(), info.end());
        f.insert(f.end(), 64, 0x40);  // a colour table the driver does not use
        for (int row = 0; row < 32; ++row)
            for (int b = 0; b < 16; ++b) f.push_back(row == 0 ? 0x99 : row == 31 && b == 0 ? 0x20 : 0x00);
        f.insert(f.end(), 128, 0);  // the AND mask
        ASSERT_EQ(f.size(), rows_at + 512 + 128);
        s.put_file("ONE.ICO", f);
        ASSERT_EQ(s.load("ONE.ICO", 100, 100, 32, 32), 0);
        for (int x = 0; x < 32; ++x) {
            EXPECT_EQ(s.at(s.ox + 100 + x, s.oy + 131), 1) << "index 9 is driver colour 1";
            EXPECT_EQ(s.at(s.ox + 100 + x, s.oy + 130), 0);
        }
        EXPECT_EQ(s.at(s.ox + 100, s.oy + 100), 10) << "index 2 is driver colour 10";
    }
}

struct InfoCase {
    const char* name;
    std::vector<uint8_t> header;  // the file (nothing for none)
    bool exists;
    uint16_t status;
    std::vector<uint16_t> words;  // the three result words after the call (filled with 0x5555 before)
};
std::vector<uint8_t> pcx_header(uint8_t maker, uint8_t bits, int x1, int y1, int x2, int y2) {
    std::vector<uint8_t> h(128, 0);
    h[0] = maker;
    h[1] = 5;
    h[2] = 1;
    h[3] = bits;
    const int v[4] = {x1, y1, x2, y2};
    for (int i = 0; i < 4; ++i) {
        h[size_t(4 + 2 * i)] = uint8_t(v[i]);
        h[size_t(5 + 2 * i)] = uint8_t(v[i] >> 8);
    }
    h[65] = 1;
    h[66] = uint8_t(x2 - x1 + 1);
    h[67] = uint8_t((x2 - x1 + 1) >> 8);
    return h;
}
class ImageInfo : public ::testing::TestWithParam<InfoCase> {};

TEST_P(ImageInfo, ReportsThePcxSizeOrWhyNot) {
    const InfoCase& c = GetParam();
    PictureScreen s;
    if (c.exists) s.put_file("INFO.PCX", c.header);
    s.d.quarn.reset_buffers();
    const pc::FarPtr name = s.d.quarn.place_string("INFO.PCX");
    const pc::FarPtr out = s.d.quarn.place_words({0x5555, 0x5555, 0x5555});
    const pc::FarPtr block = s.d.quarn.place_words({50, name.off, name.seg, out.off, out.seg});
    pc::Regs r = s.d.quarn.fresh_regs();
    r.es = block.seg;
    r.si = block.off;
    r = s.d.call(80, r);
    EXPECT_EQ(r.ax, c.status);
    EXPECT_EQ(r.dx, 0);
    EXPECT_EQ((std::vector<uint16_t>{s.d.m.mem().read16(out), s.d.m.mem().read16(out + 2), s.d.m.mem().read16(out + 4)}), c.words);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ImageInfo,
    ::testing::Values(InfoCase{"an_8bit_pcx", pcx_header(10, 8, 10, 20, 109, 69), true, 0, {100, 50, 256}},
                      InfoCase{"no_file", {}, false, 1, {0x5555, 0x5555, 0x5555}},
                      InfoCase{"a_short_header", std::vector<uint8_t>(100, 10), true, 2, {0, 0, 0}},
                      InfoCase{"another_first_byte", pcx_header(11, 8, 0, 0, 9, 9), true, 3, {0, 0, 0}},
                      InfoCase{"a_4bit_pcx", pcx_header(10, 4, 0, 0, 9, 9), true, 3, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Hostile and unsupported files, made here byte by byte: each answers its status and draws nothing.
std::vector<uint8_t> with(std::vector<uint8_t> f, size_t at, std::vector<uint8_t> bytes) {
    if (f.size() < at + bytes.size()) f.resize(at + bytes.size(), 0);
    std::copy(bytes.begin(), bytes.end(), f.begin() + long(at));
    return f;
}
std::vector<uint8_t> pcx_file(uint8_t bits, int w, int h, uint8_t planes = 1) {
    std::vector<uint8_t> f = pcx_header(10, bits, 0, 0, w - 1, h - 1);
    f[65] = planes;
    for (int i = 0; i < w * h; ++i) f.insert(f.end(), {0xC1, 0x03});
    return f;
}
std::vector<uint8_t> le32_bytes(int32_t v) {
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(uint32_t(v) >> 24)};
}
// An uncompressed BMP of w x h at `bits` per pixel, every pixel index 1.
std::vector<uint8_t> bmp_file(uint16_t bits, int32_t w, int32_t h) {
    const uint32_t colours = bits <= 8 ? 1u << bits : 0, row = (uint32_t(std::abs(w)) * bits + 31) / 32 * 4;
    std::vector<uint8_t> f = {'B', 'M'};
    f.resize(54 + 4 * colours, 0);
    f = with(f, 10, le32_bytes(int32_t(54 + 4 * colours)));
    f = with(f, 14, le32_bytes(40));
    f = with(f, 18, le32_bytes(w));
    f = with(f, 22, le32_bytes(h));
    f = with(f, 26, {1, 0, uint8_t(bits), 0});
    f.insert(f.end(), row * uint32_t(std::abs(h)), bits == 8 ? 0x01 : 0x11);
    return f;
}
std::vector<uint8_t> ico_file(uint16_t bits, uint8_t w, uint8_t h, uint16_t count = 1) {
    std::vector<uint8_t> f = {0, 0, 1, 0, uint8_t(count), 0, w, h, 0, 0, 1, 0, uint8_t(bits), 0, 0, 0, 0, 0, 22, 0, 0, 0};
    std::vector<uint8_t> dib = bmp_file(bits, w, h * 2);
    f.insert(f.end(), dib.begin() + 14, dib.end());
    return f;
}
std::vector<uint8_t> cut(std::vector<uint8_t> f, size_t n) {
    f.resize(n);
    return f;
}

struct HostileCase {
    const char* name;
    const char* file;
    std::vector<uint8_t> bytes;
    uint16_t status;
    int w = 40, h = 30;  // the target's size
};
class HostilePicture : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostilePicture, AnswersItsStatusAndDrawsNothing) {
    const HostileCase& c = GetParam();
    PictureScreen s;
    if (!c.bytes.empty()) s.put_file(c.file, c.bytes);
    const auto before = s.screen();
    EXPECT_EQ(s.load(c.file, 20, 20, c.w, c.h), c.status);
    EXPECT_EQ(s.screen(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostilePicture,
    ::testing::Values(
        HostileCase{"no_such_file", "NONE.PCX", {}, 1},
        HostileCase{"lower_case_pcx", "LOW.pcx", pcx_file(8, 10, 10), 1},
        HostileCase{"another_kind", "PIC.TXT", pcx_file(8, 10, 10), 1},
        HostileCase{"zero_width_target", "OK.PCX", pcx_file(8, 10, 10), 1, 0, 30},
        HostileCase{"negative_height_target", "OK.PCX", pcx_file(8, 10, 10), 1, 40, -5},
        HostileCase{"pcx_short_header", "S.PCX", cut(pcx_file(8, 10, 10), 127), 1},
        HostileCase{"pcx_another_maker", "M.PCX", with(pcx_file(8, 10, 10), 0, {11}), 0xFFFF},
        HostileCase{"pcx_2_bits", "B.PCX", with(pcx_file(8, 10, 10), 3, {2}), 0xFFFF},
        HostileCase{"pcx_three_planes", "P.PCX", pcx_file(8, 10, 10, 3), 1},
        HostileCase{"pcx_4bit_four_planes", "P4.PCX", pcx_file(4, 10, 10, 4), 1},
        HostileCase{"pcx_x2_left_of_x1", "X.PCX", pcx_header(10, 8, 50, 0, 10, 9), 0xFFFF},
        HostileCase{"pcx_wider_than_the_row_buffer", "W.PCX", pcx_header(10, 8, 0, 0, 2048, 0), 0xFFFF},
        HostileCase{"pcx_rows_missing", "R.PCX", cut(pcx_file(8, 10, 10), 128), 1},
        HostileCase{"bmp_short_file_header", "S.BMP", cut(bmp_file(8, 10, 10), 13), 1},
        HostileCase{"bmp_os2_core_header", "C.BMP", with(bmp_file(8, 10, 10), 14, {12, 0, 0, 0}), 1},
        HostileCase{"bmp_rle8", "R.BMP", with(bmp_file(8, 10, 10), 30, {1}), 1},
        HostileCase{"bmp_24_bits", "T.BMP", bmp_file(24, 10, 10), 1},
        HostileCase{"bmp_1_bit", "O.BMP", bmp_file(1, 10, 10), 1},
        HostileCase{"bmp_top_down", "D.BMP", bmp_file(8, 10, -10), 1},
        HostileCase{"bmp_wider_than_the_row_buffer", "W.BMP", cut(bmp_file(8, 3000, 1), 200), 1},
        HostileCase{"bmp_rows_missing", "M.BMP", cut(bmp_file(8, 10, 10), 54 + 1024), 1},
        HostileCase{"ico_two_images", "T.ICO", ico_file(4, 16, 16, 2), 1},
        HostileCase{"ico_24_bits", "B.ICO", ico_file(24, 16, 16), 1},
        HostileCase{"ico_size_byte_0", "Z.ICO", ico_file(8, 0, 16), 1},
        HostileCase{"ico_entry_offset_past_the_end", "E.ICO", with(ico_file(4, 16, 16), 18, {0xFF, 0xFF, 0, 0}), 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The read buffer lies in the display list's loaded page: after a picture no stale page is drawn.
TEST(PictureReader, ARegenerationAfterAPictureReloadsTheListsPages) {
    PictureScreen s;
    make_pattern_pcx(s, "OVER.PCX", 0, 0, 300, 200);
    uint32_t seed = 5;
    auto next = [&](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % uint32_t(range));
    };
    // One stored page, which each regeneration leaves loaded, and lines in the open page.
    auto line = [&] {
        s.d.set(222, 1 + next(15));
        s.d.call_args(15, {next(29000), next(21000), next(29000), next(21000), 0});
    };
    while (s.d.data().dl.stored_pages == 0) line();
    for (int i = 0; i < 20; ++i) line();
    ASSERT_EQ(s.d.data().dl.stored_pages, 1);
    s.d.call(60);
    const auto drawn = s.screen();
    ASSERT_EQ(s.load("OVER.PCX", 0, 0, 300, 200), 0);
    s.d.call(60);
    EXPECT_EQ(s.screen(), drawn);
}

}  // namespace
