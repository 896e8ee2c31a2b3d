// The TIGA board model on its own: its memory and allocation, the call layouts the communication driver
// reads, the option of the TIGA variable, fonts and module files, the raster's shapes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pc/core/machine.h"
#include "pc/hw/tiga/tiga_board.h"
#include "pc/hw/tiga/tiga_call.h"
#include "pc/hw/tiga/tiga_comm_driver.h"
#include "pc/hw/tiga/tiga_fonts.h"
#include "pc/hw/tiga/tiga_memory.h"
#include "pc/hw/tiga/tiga_module_files.h"
#include "pc/hw/tiga/tiga_raster.h"

namespace {

TEST(TigaMemory, BlocksByAddressAndByHandleFromTheFreeMemory) {
    pc::TigaMemory m(64 * 1024, 1024);
    EXPECT_EQ(m.free_bytes(), 64u * 1024);
    const uint32_t a = m.allocate(1000);
    ASSERT_NE(a, 0u);
    EXPECT_EQ(a % 8, 0u);
    EXPECT_EQ(m.free_bytes(), 64u * 1024 - 1008) << "blocks take whole 16-byte units";
    const uint16_t h = m.allocate_handle(2048);
    ASSERT_NE(h, 0);
    const auto ha = m.handle_address(h);
    ASSERT_TRUE(ha);
    EXPECT_EQ(*ha - a, 1008u * 8) << "bit addresses: first fit behind the first block";
    EXPECT_TRUE(m.set_handle_flags(h, 0x22));
    EXPECT_EQ(m.handle_flags(h), 0x22);
    EXPECT_EQ(m.bytes(a, 1000).size(), 1000u);
    EXPECT_TRUE(m.bytes(a, 1001).empty()) << "a transfer stays inside its block";
    EXPECT_TRUE(m.bytes(a + 4, 8).empty()) << "byte-aligned addresses only";
    EXPECT_TRUE(m.shrink(a, 100));
    EXPECT_FALSE(m.shrink(a, 200)) << "a shrink never grows";
    EXPECT_TRUE(m.bytes(a, 101).empty());
    EXPECT_FALSE(m.release(*ha)) << "a handle's block is freed by its handle";
    EXPECT_TRUE(m.release_handle(h));
    EXPECT_TRUE(m.release(a));
    EXPECT_FALSE(m.release(a));
    EXPECT_EQ(m.free_bytes(), 64u * 1024);
    EXPECT_EQ(m.allocate(0), 0u);
    EXPECT_EQ(m.allocate(65 * 1024), 0u);
    EXPECT_EQ(m.bytes(pc::kTigaFrameBase + 8 * 1020, 4).size(), 4u);
    EXPECT_TRUE(m.bytes(pc::kTigaFrameBase + 8 * 1021, 4).empty());
}

struct OptionCase {
    const char* value;
    std::optional<uint8_t> interrupt;
};

TEST(TigaCommunicationDriver, TheInterruptOfTheTigaVariable) {
    const OptionCase cases[] = {{"-I0X60", 0x60}, {"-i 96", 0x60}, {"-i0", 0x7F},      {"", 0x7F},
                                {"-m2", 0x7F},    {"-i", 0x7F},    {"-i0x61 -m2", 0x61}, {"-i0x100", std::nullopt},
                                {"-i256", std::nullopt}, {"-i6z", std::nullopt}};
    for (const OptionCase& c : cases) EXPECT_EQ(pc::tiga_interrupt_option(c.value), c.interrupt) << c.value;
}

TEST(TigaCalls, WordBlockAndTypedCallsAsTheCallerLaysThemOut) {
    pc::Memory mem;
    const pc::FarPtr at{0x2000, 0};
    auto lay = [&](std::vector<uint16_t> words) {
        for (size_t i = 0; i < words.size(); ++i) mem.write16(at + uint16_t(2 * i), words[i]);
    };
    lay({0x3C0C, 4, 1, 2, 3, 0xFFFF});
    pc::TigaCall w = pc::read_tiga_call(mem, at, pc::TigaCallKind::word, 1);
    EXPECT_EQ(w.words, (std::vector<uint16_t>{1, 2, 3, 0xFFFF}));
    EXPECT_EQ(w.word(3), -1);

    lay({0x0A05, 2, 0, 0x0403, 1, 10, 0x0100, 0x3000});
    pc::TigaCall b = pc::read_tiga_call(mem, at, pc::TigaCallKind::block, 5);
    EXPECT_TRUE(b.has_block);
    EXPECT_EQ(b.block_size, 10);
    EXPECT_EQ(b.block, (pc::FarPtr{0x3000, 0x0100}));

    lay({0x7C02, 3, 2, 2, 0xFFF6, 0, 4, 0x5678, 0x1234, 0x41, 0, 0x10, 0x4000});
    pc::TigaCall t = pc::read_tiga_call(mem, at, pc::TigaCallKind::typed, 12);
    ASSERT_FALSE(t.malformed);
    ASSERT_EQ(t.typed.size(), 3u);
    EXPECT_EQ(t.short_value(0), -10);
    EXPECT_EQ(t.value(1), 0x12345678u);
    EXPECT_EQ(t.typed[2].ptr, (pc::FarPtr{0x4000, 0x10}));

    lay({0x7C02, 1, 0, 3});
    EXPECT_TRUE(pc::read_tiga_call(mem, at, pc::TigaCallKind::typed, 12).malformed) << "a value of 3 bytes";
    lay({0x3C0C, 200});
    EXPECT_TRUE(pc::read_tiga_call(mem, at, pc::TigaCallKind::word, 1).malformed) << "more arguments than any command";
}

TEST(TigaFonts, AnImageAndItsFontBothWays) {
    pc::TigaFont f;
    f.first = 'A';
    f.last = 'C';
    f.widest = 10;
    f.fixed_width = 0;
    f.height = 3;
    f.row_bytes = 2;
    f.widths = {10, 6, 8};
    f.glyphs.assign(3 * 3 * 2, 0);
    f.glyphs[0] = 0x80;  // A's top left pixel
    const std::vector<uint8_t> image = pc::tiga_font_image(f);
    EXPECT_EQ(image[0] | image[1] << 8, 0x8040);
    EXPECT_EQ(size_t(image[2] | image[3] << 8), image.size());
    const auto back = pc::parse_tiga_font(image);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->widths, f.widths);
    EXPECT_TRUE(back->bit('A', 0, 0));
    EXPECT_FALSE(back->bit('A', 1, 0));
    EXPECT_EQ(back->width_of('Z'), 0);
    const auto info = pc::tiga_font_info(*back);
    EXPECT_EQ(info[0x24], 10);
    EXPECT_EQ(info[0x2A], 0);
    EXPECT_EQ(info[0x2C], 3);

    std::vector<uint8_t> bad = image;
    bad[0] = 0x80, bad[1] = 0x40;  // 0x4080
    EXPECT_FALSE(pc::parse_tiga_font(bad));
    EXPECT_FALSE(pc::parse_tiga_font(std::vector<uint8_t>(image.begin(), image.end() - 1))) << "glyphs cut off";
    bad = image;
    bad[14] = 0;  // height 0
    EXPECT_FALSE(pc::parse_tiga_font(bad));
    EXPECT_EQ(pc::tiga_rom_font().height, 14);
}

TEST(TigaModuleFiles, TheInstallationsFilesAreModuleFilesOfTheirKinds) {
    const auto files = pc::tiga_installation_files();
    ASSERT_EQ(files.size(), 3u);
    const auto module = pc::parse_tiga_module_file(files[2].bytes);
    ASSERT_TRUE(module);
    EXPECT_EQ(files[2].name, "ZU_VUD20.RLM");
    EXPECT_EQ(module->version, 6);
    const auto data = pc::tiga_board_module_data(*module);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->line_styles[3], 0xFDFD);
    EXPECT_FALSE(pc::tiga_board_module_data(*pc::parse_tiga_module_file(files[0].bytes))) << "the graphics manager";
    EXPECT_FALSE(pc::parse_tiga_module_file(std::vector<uint8_t>{'T', 'G', 'R', 'M', 3, 0, 6, 0, 9, 0}))
        << "a payload beyond the file";
}

TEST(TigaRaster, ShapesAndTheirClip) {
    std::vector<uint8_t> frame(64 * 32 / 2);
    pc::TigaRaster r(frame, 64, 32, 4);
    const pc::TigaPen pen{4, 9, 0};
    r.line(pen, 0, 0, 10, 5);
    EXPECT_EQ(r.get(0, 0), 9u);
    EXPECT_EQ(r.get(10, 5), 9u);
    EXPECT_EQ(frame[0], 0x09) << "the left pixel in the low nibble";
    r.set_clip(5, 5, 20, 20);
    r.fill_rect(pen, 0, 0, 63, 31);
    EXPECT_EQ(r.get(20, 20), 9u);
    EXPECT_EQ(r.get(24, 24), 9u);
    EXPECT_EQ(r.get(25, 24), 0u);
    EXPECT_EQ(r.get(19, 20), 0u);
    r.clip_to_screen();
    r.oval(pen, 9, 40, 10);  // radius 4 about (44, 14)
    EXPECT_EQ(r.get(48, 14), 9u);
    EXPECT_EQ(r.get(44, 10), 9u);
    EXPECT_EQ(r.get(44, 14), 0u);
    const pc::TigaPen x{3, 9, 0};
    r.plot(x, 48, 14);
    EXPECT_EQ(r.get(48, 14), 0u) << "XOR";
    r.pattern_line(pen, 0, 30, 31, 30, 0xAAAAAAAA);
    EXPECT_EQ(r.get(0, 30), 0u);
    EXPECT_EQ(r.get(1, 30), 9u);
}

TEST(TigaBoard, TheMonitorShowsTheFrameBufferOnlyInGraphicsMode) {
    pc::Machine m;
    pc::TigaBoard& b = pc::attach_tiga_board(m, {});
    ASSERT_EQ(b.open(), 0);
    EXPECT_EQ(b.frame().pixel(0, 0), 0u);
    EXPECT_EQ(b.set_video_mode(0xFFFF, 0, std::nullopt), -5) << "no graphics manager yet";
    const auto gm = pc::tiga_installation_files()[0].bytes;
    EXPECT_EQ(b.set_video_mode(0xFFFF, 0x8003, gm), 0);
    EXPECT_EQ(b.video_mode(), 0xFFFF);
    EXPECT_THROW(pc::attach_tiga_board(m, {}), std::exception) << "one TIGA board in a machine";
}

}  // namespace
