// Board detection and the choice of records: explicit records by class mask, generic records with their
// default clock words, the MR family's and OS/2's limits, resolution mode, and the patch record.
#include <gtest/gtest.h>

#include "tests/case_name.h"
#include "tests/tools/tools_fixture.h"
#include "pc/hw/reg8514_board.h"
#include "tools/timing_select.h"

namespace {

using gdtest::PrintTo;

using tools_test::class_bit;
using tools_test::DetectPorts;
using tools_test::Line;
using tools_test::text_record;

struct DetectCase {
    const char* what;
    std::vector<uint8_t> chip_reads;
    uint8_t answer;
    uint16_t option;
    uint16_t memory;
    int board_class;
    uint16_t memory_after;
};

class DetectTest : public ::testing::TestWithParam<DetectCase> {};

TEST_P(DetectTest, ClassFromThePorts) {
    const DetectCase& c = GetParam();
    host::ToolSession s;
    DetectPorts ports(c.chip_reads, c.answer, c.option, c.memory);
    tools_test::attach(s.pc().machine(), &ports);
    EXPECT_EQ(tools::detect_board(s.tool()), c.board_class);
    EXPECT_EQ(ports.memory(), c.memory_after);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, DetectTest,
    ::testing::Values(DetectCase{"a_75_1mb", {2}, 0x75, 0, 0x0000, 1, 0x0000},
                      DetectCase{"a_76_1mb", {2}, 0x76, 0, 0x0000, 1, 0x0000},
                      DetectCase{"b_75_1mb", {0, 3}, 0x75, 0, 0x0000, 1, 0x0000},
                      DetectCase{"a_75_2mb", {2}, 0x75, 0, 0x0100, 2, 0x0100},
                      DetectCase{"b_75_2mb", {0, 3}, 0x75, 0, 0x0100, 2, 0x0100},
                      DetectCase{"b_76_1mb", {0, 3}, 0x76, 0, 0x0000, 5, 0x0000},
                      DetectCase{"b_76_2mb", {0, 3}, 0x76, 0, 0x0100, 6, 0x0100},
                      // Chip B with option bit 2: memory bits 8 and 9 are cleared first, so 1 MB.
                      DetectCase{"b_option_clears_memory_bits", {0, 3}, 0x76, 0x0004, 0x0345, 5, 0x0045},
                      DetectCase{"a_option_keeps_bits", {2}, 0x75, 0x0004, 0x0345, 2, 0x0345},
                      DetectCase{"no_chip", {0xFF, 0xFF}, 0x75, 0, 0x0100, 0, 0x0100},
                      DetectCase{"unknown_answer", {2}, 0x74, 0, 0x0100, 0, 0x0100},
                      DetectCase{"chip_b_second_read_only", {3, 0}, 0x75, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Detect, NoBoardAtAllIsClassZero) {
    host::ToolSession s;
    EXPECT_EQ(tools::detect_board(s.tool()), 0);
}

// The records next_monitor_timing delivers for a class from a monitor file.
std::vector<tools::MonitorTiming> deliver(host::ToolSession& s, const std::string& text, int c) {
    s.put_file("MON.TXT", text);
    tools::Tool& t = s.tool();
    const auto st = tools::io::open(t, "C:\\MON.TXT", "rb");
    std::vector<tools::MonitorTiming> out;
    tools::MonitorTiming r{};
    while (tools::next_monitor_timing(t, st, r, c)) out.push_back(r);
    tools::io::close(t, st);
    return out;
}

std::string generic(int x, int y, int bpp, int mhz = 25) {
    Line l;
    l.name = std::to_string(x) + "x" + std::to_string(y) + "x" + std::to_string(bpp);
    l.x = x, l.y = y, l.bpp = bpp, l.mhz = mhz;
    return text_record(l);
}

std::string explicit_record(int x, int y, int bpp, int mask, int mhz = 65) {
    Line l;
    l.name = "Explicit_" + std::to_string(x);
    l.x = x, l.y = y, l.bpp = bpp, l.mhz = mhz;
    l.gen_cntl = mask | 0x12, l.input_clk = 0x0305, l.output_clk = 0x0144, l.mux_cntl = 0x0255;
    return text_record(l);
}

std::vector<std::string> sizes(const std::vector<tools::MonitorTiming>& v) {
    std::vector<std::string> out;
    for (const auto& r : v) out.push_back(std::to_string(r.x) + "x" + std::to_string(r.y) + "x" + std::to_string(r.bits_per_pixel));
    return out;
}

TEST(NextTiming, MrFamilyTakesGenericsThatFitOneMegabyteAt85MHzOrLess) {
    host::ToolSession s;
    const std::string text = generic(1280, 1024, 8) + generic(1024, 768, 8, 85) + generic(1024, 768, 8, 86) +
                             generic(800, 600, 16);
    EXPECT_EQ(sizes(deliver(s, text, 1)), (std::vector<std::string>{"1024x768x8", "800x600x16"}));
}

TEST(NextTiming, HrFamilySkipsRepeatsAndSmall32BitGenericsOnceOneIsTaken) {
    host::ToolSession s;
    const std::string text = generic(640, 480, 8) + generic(640, 480, 8) + generic(512, 384, 32) +
                             generic(640, 480, 32) + generic(800, 600, 8);
    EXPECT_EQ(sizes(deliver(s, text, 2)), (std::vector<std::string>{"640x480x8", "640x480x32", "800x600x8"}));
    // As the first generic record of a pass, 512 x 384 x 32 is taken.
    EXPECT_EQ(sizes(deliver(s, generic(512, 384, 32), 6)), (std::vector<std::string>{"512x384x32"}));
}

TEST(NextTiming, ExplicitRecordsNeedTheClassBitUntilAGenericIsTaken) {
    host::ToolSession s;
    const std::string text = explicit_record(1024, 768, 8, class_bit(1)) + explicit_record(1280, 1024, 8, class_bit(2)) +
                             generic(640, 480, 8) + explicit_record(800, 600, 8, class_bit(1));
    auto r = deliver(s, text, 2);
    ASSERT_EQ(sizes(r), (std::vector<std::string>{"1280x1024x8", "640x480x8", "800x600x8"}));
    // The explicit record keeps its clock words; after the generic one they are the defaults, mask or not.
    EXPECT_EQ(r[0].gen_cntl, class_bit(2) | 0x12);
    EXPECT_EQ(r[0].input_clk, 0x0305);
    EXPECT_EQ(r[2].gen_cntl, 0);
    EXPECT_EQ(r[2].input_clk, 8);
    EXPECT_EQ(r[2].output_clk, 26);
    EXPECT_EQ(r[2].mux_cntl, 30);
}

TEST(NextTiming, DefaultClockWordsByFamilyAndDepth) {
    struct Case {
        int c, bpp;
        uint16_t input, output, mux;
    };
    for (const Case& k : {Case{2, 8, 8, 26, 30}, Case{2, 16, 8, 24, 13}, Case{1, 8, 0x0100, 26, 30}, Case{5, 16, 0x0100, 24, 13}}) {
        host::ToolSession s;
        auto r = deliver(s, generic(640, 480, k.bpp), k.c);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].input_clk, k.input) << k.c << " " << k.bpp;
        EXPECT_EQ(r[0].output_clk, k.output);
        EXPECT_EQ(r[0].mux_cntl, k.mux);
    }
}

TEST(NextTiming, UnderscoresBecomeBlanks) {
    host::ToolSession s;
    Line l;
    l.name = "Big_Monitor_17";
    auto r = deliver(s, text_record(l), 2);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(tools::buffer_text(r[0].name), "Big Monitor 17");
}

TEST(NextTiming, UnderOs2OnlyEightBitCommonSizes) {
    host::ToolSession s;
    s.pc().dos().set_version(20, 0);
    EXPECT_EQ(tools::is_os2(s.tool()), 1);
    const std::string text = explicit_record(800, 600, 8, class_bit(2)) + explicit_record(640, 480, 8, class_bit(2)) +
                             generic(1280, 1024, 8) + generic(1024, 768, 16) + generic(1024, 768, 8);
    EXPECT_EQ(sizes(deliver(s, text, 2)), (std::vector<std::string>{"640x480x8", "1024x768x8"}));
    EXPECT_EQ(sizes(deliver(s, generic(640, 480, 16) + generic(640, 480, 8), 1)), (std::vector<std::string>{"640x480x8"}));
}

TEST(NextTiming, ClassOutsideOneToSevenOnlyClearsTheFlag) {
    host::ToolSession s;
    s.put_file("MON.TXT", generic(640, 480, 8) + generic(640, 480, 8));
    tools::Tool& t = s.tool();
    const auto st = tools::io::open(t, "C:\\MON.TXT", "rb");
    tools::MonitorTiming r{};
    ASSERT_EQ(tools::next_monitor_timing(t, st, r, 2), 1);
    EXPECT_EQ(tools::next_monitor_timing(t, st, r, tools::kClearSelection), 0);
    EXPECT_EQ(tools::next_monitor_timing(t, st, r, 2), 1) << "the repeat is taken once the flag is clear";
    tools::io::close(t, st);
}

struct ResolutionCase {
    const char* what;
    int board_class;
    int position;
    int hr3;
    uint16_t width, height, bpp;
    int used_class;
};

class ResolutionTest : public ::testing::TestWithParam<ResolutionCase> {};

TEST_P(ResolutionTest, FindsTheOptionsSizeForTheDetectedBoard) {
    const ResolutionCase& c = GetParam();
    host::ToolSession s;
    auto ports = DetectPorts::of_class(c.board_class);
    tools_test::attach(s.pc().machine(), ports.get());
    // Explicit records of every size the table names, each for one class.
    std::string text;
    for (int cls = 1; cls <= 7; ++cls)
        for (auto [x, y, bpp] : {std::tuple{640, 480, 32}, std::tuple{512, 384, 32}, std::tuple{1152, 864, 4},
                                 std::tuple{1152, 864, 8}})
            text += explicit_record(x, y, bpp, class_bit(cls)).replace(2, 8, "Class_" + std::to_string(cls) + "_");
    s.put_file("MON.TXT", text);
    tools::Tool& t = s.tool();
    const auto st = tools::io::open(t, "C:\\MON.TXT", "rb");
    tools::MonitorTiming r{};
    int used = -1;
    ASSERT_EQ(tools::find_resolution_timing(t, st, r, c.position, c.hr3, used), 1);
    EXPECT_EQ(r.x, c.width);
    EXPECT_EQ(r.y, c.height);
    EXPECT_EQ(r.bits_per_pixel, c.bpp);
    EXPECT_EQ(used, c.used_class);
    EXPECT_NE(r.gen_cntl & class_bit(c.used_class), 0) << "chosen by the mask of the class used";
    EXPECT_EQ(t.d.chosen_resolution[0], c.width);
    EXPECT_EQ(t.d.chosen_resolution[2], c.bpp);
    tools::io::close(t, st);
}

INSTANTIATE_TEST_SUITE_P(Options, ResolutionTest,
                         ::testing::Values(ResolutionCase{"stc1_on_class_1", 1, 17, 0, 512, 384, 32, 1},
                                           ResolutionCase{"stc1_on_class_2", 2, 17, 0, 640, 480, 32, 2},
                                           ResolutionCase{"shr3_on_class_5", 5, 10, 0, 1152, 864, 4, 5},
                                           ResolutionCase{"shr3_on_class_6", 6, 10, 0, 1152, 864, 8, 6},
                                           ResolutionCase{"hr3_on_class_6", 6, 10, 7, 1152, 864, 8, 7},
                                           ResolutionCase{"hr3_on_class_1_ignored", 1, 17, 7, 512, 384, 32, 1}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(Resolution, NoBoardOrPositionOutsideFindsNothing) {
    host::ToolSession s;
    s.put_file("MON.TXT", generic(640, 480, 8));
    tools::Tool& t = s.tool();
    const auto st = tools::io::open(t, "C:\\MON.TXT", "rb");
    tools::MonitorTiming r{};
    int used = -1;
    EXPECT_EQ(tools::find_resolution_timing(t, st, r, 20, 0, used), 0) << "no board";
    EXPECT_EQ(used, 0);
    auto ports = DetectPorts::of_class(2);
    tools_test::attach(s.pc().machine(), ports.get());
    EXPECT_EQ(tools::find_resolution_timing(t, st, r, 7, 0, used), 0);
    EXPECT_EQ(tools::find_resolution_timing(t, st, r, 21, 0, used), 0);
    EXPECT_EQ(t.d.chosen_resolution[0], 0);
    tools::io::close(t, st);
}

TEST(PatchRecord, ConvertsAndPicksTheInputClockByteByFamily) {
    tools::MonitorTiming m{};
    m.x = 1280, m.y = 1024, m.bits_per_pixel = 8, m.mhz = 110;
    m.h_total = 1, m.h_disp = 2, m.h_sync_start = 3, m.h_syn_width = 4, m.v_total = 5, m.v_disp = 6;
    m.v_sync_start = 7, m.v_syn_width = 8, m.disp_cntl = 9, m.ec3 = 0x0300;
    m.gen_cntl = 0x7F12, m.input_clk = 0x0305, m.output_clk = 0x0144, m.mux_cntl = 0x0255;
    reg8514::PatchTiming p{};
    tools::to_patch_timing(2, m, p);
    EXPECT_EQ(p.width, 1280);
    EXPECT_EQ(p.reserved1, 0);
    EXPECT_EQ(p.reserved2, 0);
    EXPECT_EQ(p.mhz, 110);
    EXPECT_EQ(p.v_syn_width, 8);
    EXPECT_EQ(p.ec3, 0x0300);
    EXPECT_EQ(p.gen_cntl, 0x12) << "the class mask is dropped";
    EXPECT_EQ(p.input_clk, 0x05);
    EXPECT_EQ(p.output_clk, 0x44);
    EXPECT_EQ(p.mux_cntl, 0x55);
    tools::to_patch_timing(1, m, p);
    EXPECT_EQ(p.input_clk, 0x03) << "the MR family takes the high byte";
}

// An MR generic timing gets the input clock 1 in board mode and resolution mode alike.
TEST(PatchRecord, MrGenericInputClockIsOneInBothModes) {
    for (int mode : {1, 12}) {
        host::ToolSession s;
        auto ports = DetectPorts::of_class(1);
        tools_test::attach(s.pc().machine(), ports.get());
        s.put_file("MON.TXT", generic(1024, 768, 8));
        tools::Tool& t = s.tool();
        const auto st = tools::io::open(t, "C:\\MON.TXT", "rb");
        tools::MonitorTiming r{};
        int used = 1;
        ASSERT_EQ(mode == 1 ? tools::next_monitor_timing(t, st, r, 1) : tools::find_resolution_timing(t, st, r, mode, 0, used), 1);
        reg8514::PatchTiming p{};
        tools::to_patch_timing(used, r, p);
        EXPECT_EQ(p.input_clk, 1) << "mode " << mode;
        tools::io::close(t, st);
    }
}

}  // namespace

namespace {

// On the simulated zantTALIX board itself: each model is the class talpatch finds.
TEST(Detect, EveryModelOfTheBoardIsItsClass) {
    const std::pair<const char*, int> models[] = {{"mr", 1}, {"hr", 2}, {"mr2", 5}, {"hr2", 6}};
    for (auto [name, board_class] : models) {
        host::ToolSession s;
        pc::Reg8514BoardOptions o;
        o.model = pc::find_reg8514_model(name);
        pc::attach_reg8514_board(s.pc().machine(), o);
        EXPECT_EQ(tools::detect_board(s.tool()), board_class) << name;
    }
}

}  // namespace
