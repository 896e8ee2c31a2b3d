// gddtiga's TIGA font: the file named by TIGAFONT read into a DOS block, copied to board memory, installed
// and selected; the text cell from its metrics; every failure leaves the board's built-in font.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "boards/tiga/tiga_data.h"
#include "tests/boards/tiga/tiga_session.h"

namespace {

using gdtest::TigaSession;

std::vector<uint8_t> prop_font() {
    std::ifstream f(std::string(GD_EXAMPLES_DIR) + "/TIGAPROP.FNT", std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), {});
}

void put_length(std::vector<uint8_t>& image, uint32_t length) {
    for (int i = 0; i < 4; ++i) image[size_t(2 + i)] = uint8_t(length >> (8 * i));
}

struct WithFont : TigaSession {
    // The font file as C:\TIGA.FNT and the configuration naming it; then API code 0.
    explicit WithFont(const std::vector<uint8_t>& file, bool named = true) {
        std::ofstream(pc.drive_c() / "TIGA.FNT", std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
        if (named) std::ofstream(pc.drive_c() / "QUARN.CNF") << "TIGAFONT C:\\TIGA.FNT\r\n";
        free_before = pc.dos().arena().largest_free();
        open_result = call(0).ax;
    }
    gd::TigaData& tiga() { return *reinterpret_cast<gd::TigaData*>(reinterpret_cast<uint8_t*>(&data()) + gd::kBackEndBlock); }
    bool built_in() {
        return tiga().font_id == 0 && board.selected_font() == 0 && board.memory().block_count() == 0 &&
               data().font.width == 8 && data().font.height == 14;
    }
    std::optional<uint16_t> free_before;
    uint16_t open_result = 0;
};

TEST(TigaFont, AProportionalFontIsInstalledAndGivesTheCellItsWidestCharacter) {
    WithFont s(prop_font());
    ASSERT_EQ(s.open_result, 0);
    EXPECT_NE(uint16_t(s.tiga().font_id), 0);
    EXPECT_EQ(s.board.selected_font(), uint16_t(s.tiga().font_id));
    EXPECT_EQ(s.data().font.width, 8);
    EXPECT_EQ(s.data().font.height, 14);
    EXPECT_EQ(s.tiga().background_box, 1);
    const auto attrs = s.calls_of(0x7C35);
    ASSERT_EQ(attrs.size(), 1u);
    EXPECT_EQ(attrs[0].text, "%1f");
    EXPECT_EQ(s.pc.dos().arena().largest_free(), s.free_before) << "the DOS block is freed";
    EXPECT_EQ(s.pc.dos().file_table().open_disk_files(), 0);

    // The next API code 0 removes the font and loads the file again.
    s.board.clear_log();
    s.call(0);
    EXPECT_EQ(s.calls_of(0x7C34).size(), 1u);
    EXPECT_EQ(s.board.installed_fonts(), 1u);
    EXPECT_EQ(s.board.memory().block_count(), 1u);
    s.start_drawing();
    pc::write_png(std::string(GD_PICTURE_DIR) + "/tiga_font_layout.png", s.board.frame());
}

TEST(TigaFont, WithoutTigafontTheBuiltInFontsCellComesFromItsMetricsAtEveryApiCode0) {
    WithFont s(prop_font(), false);
    EXPECT_TRUE(s.built_in());
    EXPECT_EQ(s.calls_of(0x7E41).size(), 1u);
    EXPECT_TRUE(s.calls_of(0x7C32).empty());
    s.call(0);
    EXPECT_EQ(s.calls_of(0x7E41).size(), 2u);
}

struct RefusedCase {
    const char* what;
    std::vector<uint8_t> file;
};

std::vector<uint8_t> with_length(uint32_t length) {
    std::vector<uint8_t> f = prop_font();
    put_length(f, length);
    return f;
}
std::vector<uint8_t> signature_4080() {
    std::vector<uint8_t> f = prop_font();
    f[0] = 0x80, f[1] = 0x40;
    return f;
}

TEST(TigaFont, RefusedFilesLeaveTheBuiltInFontAndNothingTaken) {
    const RefusedCase cases[] = {
        {"a header longer than the file", with_length(2000)},
        {"length 0", with_length(0)},
        {"length 5, under the header", with_length(5)},
        {"signature 0x4080", signature_4080()},
        {"five bytes", {0x40, 0x80, 5, 0, 0}},
        {"an empty file", {}},
    };
    for (const RefusedCase& c : cases) {
        WithFont s(c.file);
        EXPECT_EQ(s.open_result, 0) << c.what;
        EXPECT_TRUE(s.built_in()) << c.what;
        EXPECT_EQ(s.pc.dos().arena().largest_free(), s.free_before) << c.what << ": the DOS block is freed";
        EXPECT_EQ(s.pc.dos().file_table().open_disk_files(), 0) << c.what << ": the file is closed";
    }
}

TEST(TigaFont, OfA70000ByteFileOnlyTheFirst4464BytesAreLoaded) {
    std::vector<uint8_t> f = prop_font();
    f.resize(70000, 0);
    put_length(f, 70000);
    WithFont s(f);
    bool copied = false;
    for (const auto& e : s.board.log())
        if (e.entry == 17) copied = copied || e.args[2] == 4464;
    EXPECT_TRUE(copied);
    EXPECT_NE(uint16_t(s.tiga().font_id), 0) << "the font's glyphs lie in the first 4464 bytes";
}

TEST(TigaFont, TigaStopRemovesTheFontBeforeTheLinkCloses) {
    WithFont s(prop_font());
    ASSERT_NE(uint16_t(s.tiga().font_id), 0);
    s.set(1167, 1);
    s.call(1);
    EXPECT_EQ(uint16_t(s.tiga().font_id), 0);
    EXPECT_EQ(s.board.installed_fonts(), 0u);
    EXPECT_EQ(s.board.memory().block_count(), 0u);
    s.call(0);
    EXPECT_NE(uint16_t(s.tiga().font_id), 0) << "loaded again through the new start";
}

}  // namespace
