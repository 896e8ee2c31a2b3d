// The hard-copy keys of the input notifications: the file name edited on the status line, the whole screen
// or a dragged rectangle written as a PCX file that netpbm's pcxtoppm opens with the screen's pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pc/picture/image.h"
#include "tests/case_name.h"
#include "tests/driver/acrtc/picture_files.h"
#include "tests/driver/view_fixture.h"

namespace {

using gdtest::PrintTo;

using gdtest::ViewUnderTest;
using host::QuarnCallback;

constexpr uint16_t kWholeScreen = 0x0458, kRectangle = 0x0459;
constexpr uint16_t kEnter = 0x0D, kEsc = 0x1B, kBackspace = 0x08;

std::vector<uint16_t> typed(const std::string& text) { return {text.begin(), text.end()}; }
std::vector<uint16_t> operator+(std::vector<uint16_t> a, const std::vector<uint16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A hard-copy key and the keys the prompt reads, through API code 70 as Quarn passes a key on.
pc::Regs hard_copy(ViewUnderTest& v, uint16_t key, const std::vector<uint16_t>& prompt_keys) {
    v.cb().queue_key(key);
    for (uint16_t k : prompt_keys) v.cb().queue_key(k);
    return v.input(7, 1);
}

std::vector<std::string> pcx_files(ViewUnderTest& v) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(v.d.pc().drive_c()))
        if (e.path().extension() == ".PCX") out.push_back(e.path().filename().string());
    return out;
}

// The corners x1, y1, x2, y2 in a PCX file's header.
std::vector<int> corners(ViewUnderTest& v, const std::string& name) {
    std::ifstream f(v.d.pc().drive_c() / name, std::ios::binary);
    std::vector<uint8_t> h(12);
    f.read(reinterpret_cast<char*>(h.data()), 12);
    std::vector<int> out;
    for (int at = 4; at < 12; at += 2) out.push_back(h[size_t(at)] | h[size_t(at) + 1] << 8);
    return out;
}

struct NameCase {
    const char* name;
    std::vector<uint16_t> keys;
    const char* file;
};
class HardCopyName : public ::testing::TestWithParam<NameCase> {};

TEST_P(HardCopyName, IsTheEditedNameWithPcxBehindIt) {
    const NameCase& c = GetParam();
    ViewUnderTest v;
    v.drawing_mode();
    const size_t tones = v.d.audible_tones().size();
    EXPECT_EQ(hard_copy(v, kWholeScreen, c.keys).ax, 0);
    EXPECT_EQ(v.cb().keys_queued(), 0u);
    EXPECT_EQ(pcx_files(v), std::vector<std::string>{c.file});
    EXPECT_EQ(v.d.audible_tones().size(), tones + 2);
}

const std::vector<uint16_t> kErase(5, kBackspace);
INSTANTIATE_TEST_SUITE_P(
    Keys, HardCopyName,
    ::testing::Values(NameCase{"enter_keeps_the_name", {kEnter}, "PRTSC.PCX"},
                      NameCase{"esc_writes_the_file_as_enter_does", {kEsc}, "PRTSC.PCX"},
                      NameCase{"edited_colon_and_backslash_ignored", kErase + typed("PL:OT\\1") + std::vector<uint16_t>{kEnter}, "PLOT1.PCX"},
                      NameCase{"appended", typed("_2") + std::vector<uint16_t>{kEsc}, "PRTSC_2.PCX"},
                      NameCase{"backspace_on_an_empty_name", kErase + kErase + typed("A") + std::vector<uint16_t>{kEnter}, "A.PCX"},
                      NameCase{"other_keys_ignored", std::vector<uint16_t>{0x4B00, 0x0458, 0x20, kBackspace, 0x0D}, "PRTS.PCX"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HardCopy, TheWholeScreenOpensInPcxtoppmAsTheMonitorShowsIt) {
    ViewUnderTest v;
    v.drawing_mode();
    v.paint(10, 10, 300, 200, 12);
    v.paint(100, 50, 600, 400, 3);
    for (int x = 0; x < 800; x += 7) v.paint(x, 450, x + 2, 600, uint16_t(x % 15 + 1));
    // Quarn's status line, blank behind its text: the prompt blanks the line in the console's colours and
    // writes it again from the text the console keeps.
    const std::string status = "READY";
    for (int c = 1; c <= v.d.get(205); ++c) v.d.call_args(42, {-1, c, 7, c <= int(status.size()) ? status[size_t(c - 1)] : ' '});
    const std::vector<uint16_t> before = v.screen();
    // The prompt as it waits for the last key.
    v.cb().queue_key(kWholeScreen);
    for (uint16_t k : kErase + typed("SCREEN")) v.cb().queue_key(k);
    v.cb().queue_key(kEnter, [&] { pc::write_png(std::string(GD_PICTURE_DIR) + "/hard_copy_prompt.png", v.board.frame()); });
    EXPECT_EQ(v.input(7, 1).ax, 0);
    std::printf("prompt written to %s/hard_copy_prompt.png\n", GD_PICTURE_DIR);
    EXPECT_EQ(v.screen(), before) << "the status line and the text cursor as they were";

    const gdtest::Rgb24 p = gdtest::decode_with("pcxtoppm", v.d.pc().drive_c() / "SCREEN.PCX");
    ASSERT_EQ(p.width, 1024);
    ASSERT_EQ(p.height, 768);
    std::vector<std::array<uint8_t, 3>> palette;
    for (uint16_t i = 0; i < 16; ++i) {
        v.d.quarn.reset_buffers();
        const pc::FarPtr rgb = v.d.quarn.place_bytes({0, 0, 0});
        v.d.call_args(33, {i, 0, 0, rgb.off, 0, rgb.seg});
        palette.push_back({v.d.m.mem().read8(rgb), v.d.m.mem().read8(rgb + 1), v.d.m.mem().read8(rgb + 2)});
    }
    int wrong = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            if (p.at(x, y) != palette[before[size_t(y) * 1024 + size_t(x)]] && ++wrong < 5) ADD_FAILURE() << x << ", " << y;
    EXPECT_EQ(wrong, 0);
}

TEST(HardCopy, ADraggedRectangleIsWrittenWithItsCornersInOrder) {
    ViewUnderTest v;
    v.drawing_mode();
    v.paint(0, 0, 500, 400, 5);
    v.queue_screen(QuarnCallback::kMove, 400, 300);
    v.queue_screen(QuarnCallback::kSelect, 400, 300);
    v.queue_screen(QuarnCallback::kMove, 300, 200);
    v.queue_screen(QuarnCallback::kSelect, 300, 200);
    EXPECT_EQ(hard_copy(v, kRectangle, kErase + typed("PART") + std::vector<uint16_t>{kEnter}).ax, 0);
    std::vector<int> c = corners(v, "PART.PCX");
    EXPECT_LT(c[0], c[2]);
    EXPECT_LT(c[1], c[3]);
    EXPECT_NEAR(c[0], 300, 2);
    EXPECT_NEAR(c[1], 200, 2);
    EXPECT_NEAR(c[2], 400, 2);
    EXPECT_NEAR(c[3], 300, 2);
    // A second hard copy keeps the edited name.
    EXPECT_EQ(hard_copy(v, kWholeScreen, {kEnter}).ax, 0);
    EXPECT_EQ(pcx_files(v), std::vector<std::string>{"PART.PCX"});
    EXPECT_EQ(corners(v, "PART.PCX"), (std::vector<int>{0, 0, 1023, 767})) << "now the whole screen";
}

}  // namespace
