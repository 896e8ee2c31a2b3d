// gddtiga's texts: Quarn's host text (API code 19) laid out in the 8 x 8 marker cell at the size of DX and
// recorded, and the screen-menu fields written as one TIGA text command each.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "pc/hw/tiga/tiga_fonts.h"
#include "tests/boards/tiga/tiga_session.h"

namespace {

using gdtest::TigaSession;

// A fixed-width font of 12 x 20 (two bytes a row): wider than the 8 x 8 cell of host text.
std::vector<uint8_t> wide_font() {
    pc::TigaFont f;
    f.first = 32, f.last = 127, f.widest = 12, f.fixed_width = 12, f.height = 20, f.row_bytes = 2;
    f.widths.assign(96, 12);
    f.glyphs.assign(size_t(96) * 20 * 2, 0);
    for (size_t c = 0; c < 96; ++c)
        for (size_t row = 2; row < 18; ++row) f.glyphs[(c * 20 + row) * 2] = 0x7E;  // a bar on every glyph
    return pc::tiga_font_image(f);
}

std::vector<uint8_t> file_bytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), {});
}

struct Texts : TigaSession {
    // The font file as C:\TIGA.FNT named by TIGAFONT (none: the built-in font), then Quarn starts drawing.
    explicit Texts(const std::vector<uint8_t>& font = {}) {
        if (!font.empty()) {
            std::ofstream(pc.drive_c() / "TIGA.FNT", std::ios::binary)
                .write(reinterpret_cast<const char*>(font.data()), std::streamsize(font.size()));
            std::ofstream(pc.drive_c() / "QUARN.CNF") << "TIGAFONT C:\\TIGA.FNT\r\n";
        }
        start_drawing();
        quarn->register_callback();
        board.clear_log();
    }
    pc::Regs text(int x, int y, uint16_t dx, const std::string& s) {
        pc::Regs r = fresh();
        const pc::FarPtr p = quarn->place_string(s);
        r.bx = uint16_t(x), r.cx = uint16_t(y), r.dx = dx, r.es = p.seg, r.si = p.off;
        return call(19, r);
    }
    pc::Regs field(int n, uint8_t selector, const std::string& s) {
        pc::Regs r = fresh();
        const pc::FarPtr p = quarn->place_string(s);
        r.bx = uint16_t(n), r.cx = selector, r.es = p.seg, r.si = p.off;
        return call(20, r);
    }
    std::vector<pc::TigaLogEntry> markers() const { return calls_of(module(2, true)); }
};

struct HostTextCase {
    uint16_t dx;
    int64_t scale;
};

TEST(TigaHostText, TheSizeIsDxAndTheCharactersAdvanceByTheMarkerCell) {
    // The text font is 12 x 20 here; host text still advances 8 pixels a character at zoom all.
    Texts s(wide_font());
    ASSERT_EQ(s.data().font.width, 12);
    const HostTextCase cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 1}, {7, 3}};
    for (const HostTextCase& c : cases) {
        s.board.clear_log();
        s.text(8000, 6000, c.dx, "ABC");
        const auto m = s.markers();
        ASSERT_EQ(m.size(), 3u) << "DX " << c.dx;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(m[i].args[0], 'A' + int64_t(i)) << "DX " << c.dx;
            EXPECT_EQ(m[i].args[3], c.scale) << "DX " << c.dx;
        }
        EXPECT_EQ(m[1].args[1] - m[0].args[1], 8) << "DX " << c.dx;
        EXPECT_EQ(m[2].args[1] - m[1].args[1], 8) << "DX " << c.dx;
        EXPECT_EQ(m[0].args[2], m[2].args[2]) << "DX " << c.dx;
    }
}

TEST(TigaHostText, TextIsRecordedAndRegeneratedAtItsSize) {
    Texts s;
    s.text(8000, 6000, 2, "QUARN");
    s.text(3000, 9000, 0, "text");
    const std::vector<uint16_t> drawn = s.board.pixels();
    size_t lit = 0;
    for (uint16_t p : drawn) lit += p != 0 ? 1 : 0;
    s.escape({28});
    s.board.clear_log();
    EXPECT_EQ(s.escape({4}).ax, 0xFFFF);
    EXPECT_EQ(s.board.pixels(), drawn) << "regenerated from the MARKER records";
    const auto m = s.markers();
    ASSERT_EQ(m.size(), 9u) << "each character one record, replayed singly";
    EXPECT_EQ(m[0].args[3], 2);
    EXPECT_EQ(m[5].args[3], 1);
    pc::write_png(std::string(GD_PICTURE_DIR) + "/tiga_host_text.png", s.board.frame());
    EXPECT_GT(lit, 0u);
}

TEST(TigaFieldText, AFieldIsOneTextCommandOfItsWholeTextInTheFieldsColours) {
    Texts s;
    const std::vector<uint16_t> before = s.board.pixels();
    EXPECT_NE(s.field(1, 0, "ZOOM ALL").ax, 0);
    const auto texts = s.calls_of(0x7E40);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "ZOOM ALL");
    const int x = s.data().screen_menu.field_x, y = s.data().screen_menu.field_y;
    EXPECT_EQ(texts[0].args[0], x);
    EXPECT_EQ(texts[0].args[1], y);
    EXPECT_TRUE(s.calls_of(0x3C17).empty()) << "a fixed-width font covers its cells itself";
    // Selector 0 of the menu column: foreground 0 on background 15.
    size_t ink = 0, paper = 0;
    for (int dy = 0; dy < 14; ++dy)
        for (int dx = 0; dx < 8 * 8; ++dx) {
            ink += s.board.pixel(x + dx, y + dy) == 0 ? 1 : 0;
            paper += s.board.pixel(x + dx, y + dy) == 15 ? 1 : 0;
        }
    EXPECT_GT(ink, 40u);
    EXPECT_GT(paper, 400u);
    for (int dx = 8 * 8; dx < 11 * 8; ++dx)
        EXPECT_EQ(s.board.pixel(x + dx, y + 7), before[size_t((y + 7) * 1024 + x + dx)]) << "the cells after the text are kept";
    pc::write_png(std::string(GD_PICTURE_DIR) + "/tiga_field_text.png", s.board.frame());

    s.board.clear_log();
    EXPECT_NE(s.field(2, 0, "").ax, 0);
    EXPECT_TRUE(s.calls_of(0x7E40).empty()) << "an empty text sends nothing";
}

TEST(TigaFieldText, AProportionalFontGetsABackgroundBoxOfTheFieldsWidthFirst) {
    Texts s(file_bytes(std::string(GD_EXAMPLES_DIR) + "/TIGAPROP.FNT"));
    s.field(3, 1, "ii");
    const int x = s.data().screen_menu.field_x, y = s.data().screen_menu.field_y;
    const auto boxes = s.calls_of(0x3C17);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].args, (std::vector<int64_t>{11 * s.data().font.width, s.data().font.height, x, y}));
    ASSERT_EQ(s.calls_of(0x7E40).size(), 1u);
    // Selector 1: foreground 7 on background 4, over the whole field.
    EXPECT_EQ(s.board.pixel(x + 11 * s.data().font.width - 1, y + s.data().font.height - 1), 4u);
    pc::write_png(std::string(GD_PICTURE_DIR) + "/tiga_field_texts.png", s.board.frame());
}

}  // namespace
