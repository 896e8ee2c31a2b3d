// The logo box of the screen layout shows Q11.BIN, Q12.BIN or Q13.BIN (by the text cell's width) through
// the PCX reader: a 4-bit picture in the driver's own form (bytes per line at least the width, half of
// them read), drawn from the box's inner top-left corner.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>
#include <ostream>

#include "pc/hw/acrtc_board.h"
#include "pc/picture/image.h"
#include "tests/driver/layout_fixture.h"

namespace {

// A frame of colour 15 around diagonal stripes of colours 1..14.
uint8_t logo_pixel(int x, int y, int w, int h) {
    if (x == 0 || y == 0 || x == w - 1 || y == h - 1) return 15;
    return uint8_t((x + y) / 4 % 14 + 1);
}

std::vector<uint8_t> logo_file(int w, int h, int bytes_per_line) {
    std::vector<uint8_t> f(128, 0);
    f[0] = 10;
    f[1] = 5;
    f[2] = 1;
    f[3] = 4;
    f[8] = uint8_t(w - 1);
    f[10] = uint8_t(h - 1);
    f[65] = 1;
    f[66] = uint8_t(bytes_per_line);
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < bytes_per_line / 2; ++i) {
            const int x = 2 * i;
            const uint8_t hi = x < w ? logo_pixel(x, y, w, h) : 0, lo = x + 1 < w ? logo_pixel(x + 1, y, w, h) : 0;
            f.insert(f.end(), {0xC1, uint8_t(hi << 4 | lo)});
        }
    return f;
}

struct LogoCase {
    const char* file;
    uint16_t cw, ch;
    int w, h, bytes_per_line;
};
void PrintTo(const LogoCase& c, std::ostream* os) { *os << c.file; }
class LogoBox : public ::testing::TestWithParam<LogoCase> {};

TEST_P(LogoBox, ShowsTheLogoFileOfTheCellWidth) {
    const LogoCase& c = GetParam();
    gdtest::DriverUnderTest d;
    pc::AcrtcBoard& board = pc::attach_acrtc_board(d.m, *pc::find_acrtc_board_row("artist10"), {});
    const std::vector<uint8_t> f = logo_file(c.w, c.h, c.bytes_per_line);
    std::ofstream(d.pc().drive_c() / c.file, std::ios::binary).write(reinterpret_cast<const char*>(f.data()), std::streamsize(f.size()));
    gdtest::ScreenSetup s;
    s.cw = c.cw;
    s.ch = c.ch;
    ASSERT_EQ(gdtest::start_graphics(d, s), 0);
    d.call(3);
    d.call(14);  // the panels and the logo, as Quarn has them drawn
    const gd::PanelRecord& box = d.data().panels[gd::kLogoPanel - 1];
    const std::string png = std::string(GD_PICTURE_DIR) + "/logo_" + c.file + ".png";
    pc::write_png(png, board.frame());
    std::printf("screen written to %s\n", png.c_str());
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
            ASSERT_EQ(board.shown_index(box.ix1 + x, box.iy1 + y), logo_pixel(x, y, c.w, c.h)) << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Files, LogoBox,
                         ::testing::Values(LogoCase{"Q11.BIN", 8, 14, 90, 26, 90}, LogoCase{"Q12.BIN", 10, 16, 110, 32, 110},
                                           LogoCase{"Q13.BIN", 12, 20, 135, 42, 136}),
                         [](const auto& info) { return std::string(info.param.file).substr(0, 3); });

}  // namespace
