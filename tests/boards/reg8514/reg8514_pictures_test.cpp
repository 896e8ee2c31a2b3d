// The pictures of both monitors through the start: the layout Quarn's screen gets at 1024 x 768 and
// 1280 x 1024, in one- and two-screen operation, before and after the drawing lock (written for a person
// to look at under pictures/ztalix of the build folder).
#include <gtest/gtest.h>

#include <string>

#include "ztalix_session.h"

namespace {

using gdtest::ZtalixSession;
using gdtest::ZtalixSetup;

void show_on_text_screen(ZtalixSession& s, const std::string& text) {
    int row = 0, col = 0;
    for (char c : text) {
        if (c == '\n' || col == 80) {
            ++row;
            col = 0;
        }
        if (c == '\n' || c == '\r' || c == '$') continue;
        if (row >= 25) return;
        const uint16_t at = uint16_t((row * 80 + col++) * 2);
        s.pc.machine().mem().write8(pc::FarPtr{0xB800, at}, uint8_t(c));
        s.pc.machine().mem().write8(pc::FarPtr{0xB800, uint16_t(at + 1)}, row == 0 ? 0x1E : 0x07);
    }
}

TEST(ZtalixPictures, TheStartAtBothSizesOnBothMonitors) {
    struct Case {
        const char* name;
        uint8_t screens;
        uint16_t xmax, ymax;
        int width, height;
    };
    for (const Case c : {Case{"one-1024", 1, 0, 0, 1024, 768}, Case{"two-1024", 3, 0, 0, 1024, 768},
                         Case{"one-1280", 2, 1280, 1024, 1280, 1024}, Case{"two-1280", 0, 1280, 1024, 1280, 1024}}) {
        SCOPED_TRACE(c.name);
        ZtalixSession s(ZtalixSetup{.screens = c.screens});
        ASSERT_TRUE(s.install.resident);
        // The VGA shows the DOS prompt's text screen: the install's lines, as the console printed them.
        show_on_text_screen(s, "C:\\>GDDTALIX\n" + s.install.output + "C:\\>QUARN");
        s.call(0);
        if (c.xmax) {
            s.set(1000, c.xmax);
            s.set(1001, c.ymax);
        }
        ASSERT_EQ(s.call(2).ax, 0);
        const bool two = c.screens == 0 || c.screens == 3;
        const pc::Image after2 = s.board_picture();
        gdtest::write_picture(after2, std::string(c.name) + "-1-api2-board.png");
        gdtest::write_picture(s.vga_picture(), std::string(c.name) + "-1-api2-vga.png");
        if (two) {
            EXPECT_EQ(after2.width, c.width);
            EXPECT_EQ(after2.height, c.height);
        } else {
            EXPECT_EQ(after2.width, 640);  // the VGA's text screen passed through
        }
        s.call(3);
        const pc::Image drawing = s.board_picture();
        gdtest::write_picture(drawing, std::string(c.name) + "-2-api3-board.png");
        EXPECT_EQ(drawing.width, c.width);
        EXPECT_EQ(drawing.height, c.height);
        s.call(4);
        gdtest::write_picture(s.board_picture(), std::string(c.name) + "-3-api4-board.png");
        EXPECT_EQ(s.board_picture().width, two ? c.width : 640);
        // The layout is the same on every start at this size.
        s.call(3);
        EXPECT_EQ(s.board_picture().rgb, drawing.rgb);
    }
}

}  // namespace
