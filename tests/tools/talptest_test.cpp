// talptest at the DOS prompt: the listing head, the records with and without their register values, and
// the usage and error boxes.
#include <gtest/gtest.h>

#include "tests/case_name.h"
#include "tests/tools/tools_fixture.h"

namespace {

using gdtest::PrintTo;

const std::string kBanner =
    "┌──────────────────────────────────────────────────┐\r\n"
    "│TalPTest Driver utility for zantTALIX Series.     │\r\n"
    "│(Version 3.1)                                     │\r\n"
    "│                                                  │\r\n"
    "│Shows the timings patched into a driver file.     │\r\n"
    "└──────────────────────────────────────────────────┘\r\n";
const std::string kUsage =
    "┌──────────────────────────────────────────────────┐\r\n"
    "│usage: talptest [driver.???]                      │\r\n"
    "└──────────────────────────────────────────────────┘\r\n";
const std::string kTop = "┌──────────────────────────────────────────────────────────────────────┐\r\n";
const std::string kBottom = "└──────────────────────────────────────────────────────────────────────┘\r\n";
const std::string kBlank = "│                                                                      │\r\n";

std::string error_box(const char* line) {
    return std::string("\a") + "┌────────────────────────────────────────────────┐\r\n" + line + "\r\n" +
           "└────────────────────────────────────────────────┘\r\n";
}

// A driver file with two timings patched in, the second with every register value set.
std::vector<uint8_t> patched_file() {
    std::vector<uint8_t> f = tools_test::patch_file();
    const size_t at = 100;
    tools_test::put16(f, at + 14, 2);
    const char name[] = "Demo Monitor";
    std::copy(name, name + sizeof name, f.begin() + long(at + 16));
    const uint16_t slot1[20] = {1280, 1024, 0, 0, 8, 110, 0xd3, 0x9f, 0xa5, 0x1b, 0x854, 0x7ff, 0x800, 0x1d, 0x23, 0x0300, 0x12, 0x8, 0x1a, 0x1e};
    for (int i = 0; i < 20; ++i) tools_test::put16(f, at + 56 + 40 + 2 * size_t(i), slot1[i]);
    return f;
}

struct Prompt {
    host::ToolSession s;
    pc::ProgramRun run(const std::string& line) {
        pc::ProgramRun r = s.pc().run(line);
        EXPECT_TRUE(r.started) << r.message;
        return r;
    }
};

TEST(Talptest, ListingWithoutAndWithRegisterValues) {
    Prompt p;
    p.s.put_file("DRV.EXE", patched_file());
    const std::string head = kTop +
                             "│Source  file     : drv.exe                                            │\r\n"
                             "│Timings available: 8                                                  │\r\n"
                             "│Patched timings  : 2                                                  │\r\n"
                             "│Monitor          : Demo Monitor                                       │\r\n"
                             "│Timings          :                                                    │\r\n";
    const std::string rec0 = "│      1024 x  768   8 bits/pixel   84 MHz                             │\r\n";
    const std::string rec1 = "│      1280 x 1024   8 bits/pixel  110 MHz                             │\r\n";
    pc::ProgramRun r = p.run("TALPTEST drv.exe");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(tools_test::shown(r.output), kBanner + head + rec0 + rec1 + kBottom);

    r = p.run("TALPTEST drv.exe test");
    EXPECT_EQ(r.exit_code, 0);
    const std::string regs1 = kBlank +
                              "│h_total 0x00d3, h_disp 0x009f, h_sync_start 0x00a5, h_syn_width 0x001b│\r\n"
                              "│v_total 0x0854, v_disp 0x07ff, v_sync_start 0x0800, v_syn_width 0x001d│\r\n"
                              "│disp_cntl 0x0023, ec3 0x0300                                          │\r\n"
                              "│gen_cntl 0x0012, input_clk 0x0008, output_clk 0x001a, mux_cntl 0x001e │\r\n" +
                              kBlank;
    const std::string out = tools_test::shown(r.output);
    EXPECT_NE(out.find(rec1 + regs1 + kBottom), std::string::npos) << out;

    // "TEST" in capitals is some other second argument: no register lines.
    r = p.run("TALPTEST drv.exe TEST");
    EXPECT_EQ(tools_test::shown(r.output), kBanner + head + rec0 + rec1 + kBottom);
}

TEST(Talptest, CountZeroListsTheHeadOnly) {
    Prompt p;
    p.s.put_file("DRV.EXE", tools_test::patch_file());
    pc::ProgramRun r = p.run("TALPTEST C:\\DRV.EXE");
    EXPECT_EQ(r.exit_code, 0);
    const std::string out = tools_test::shown(r.output);
    EXPECT_NE(out.find("│Patched timings  : 0 "), std::string::npos);
    EXPECT_NE(out.find("│Timings          :                                                    │\r\n" + kBottom), std::string::npos);
}

TEST(Talptest, CountAboveCapacityReadsOnUntilTheFileEnds) {
    Prompt p;
    std::vector<uint8_t> f = tools_test::patch_file(100, 80);  // two more records' worth behind the area
    tools_test::put16(f, 100 + 14, 11);
    p.s.put_file("DRV.EXE", f);
    pc::ProgramRun r = p.run("TALPTEST DRV.EXE");
    EXPECT_EQ(r.exit_code, 255);
    const std::string out = tools_test::shown(r.output);
    // Eight slots, then the trailer and the bytes behind make a ninth and tenth; the eleventh is cut short.
    size_t records = 0;
    for (size_t at = out.find(" MHz"); at != std::string::npos; at = out.find(" MHz", at + 1)) ++records;
    EXPECT_EQ(records, 10u) << out;
    EXPECT_EQ(out.find(kBottom), std::string::npos) << "no bottom border after a short record";
    EXPECT_NE(out.find(error_box("│no patch area found or file read error ...      │")), std::string::npos);
}

TEST(Talptest, NameWithoutZeroShowsFortyBytes) {
    Prompt p;
    std::vector<uint8_t> f = tools_test::patch_file();
    std::fill(f.begin() + 116, f.begin() + 156, uint8_t('N'));
    p.s.put_file("DRV.EXE", f);
    pc::ProgramRun r = p.run("TALPTEST DRV.EXE");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(tools_test::shown(r.output).find("│Monitor          : " + std::string(40, 'N') + "                    │\r\n"),
              std::string::npos);
}

struct BoxCase {
    const char* what;
    const char* command;
    std::string box;  // after the banner
};

class TalptestBoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(TalptestBoxTest, EndsWith255) {
    Prompt p;
    p.s.put_file("DRV.EXE", tools_test::patch_file());
    p.s.put_file("RO.EXE", tools_test::patch_file());
    std::filesystem::permissions(p.s.pc().drive_c() / "RO.EXE", std::filesystem::perms::owner_read);
    p.s.put_file("PLAIN.EXE", std::string(500, 'z'));
    std::vector<uint8_t> cut = tools_test::patch_file(100, 0);
    cut.resize(100 + 8 + 20);
    p.s.put_file("CUT.EXE", cut);
    pc::ProgramRun r = p.run(GetParam().command);
    EXPECT_EQ(r.exit_code, 255);
    EXPECT_EQ(tools_test::shown(r.output), kBanner + GetParam().box);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, TalptestBoxTest,
    ::testing::Values(BoxCase{"no_argument", "TALPTEST", kUsage}, BoxCase{"three_arguments", "TALPTEST DRV.EXE a b", kUsage},
                      BoxCase{"question_mark", "TALPTEST ?", kUsage},
                      BoxCase{"missing", "TALPTEST NONE.EXE", error_box("│file not found or file read error ...           │")},
                      BoxCase{"read_only", "TALPTEST RO.EXE", error_box("│file not found or file read error ...           │")},
                      BoxCase{"no_marker", "TALPTEST PLAIN.EXE", error_box("│zanTALIX Marker not found ...                   │")},
                      BoxCase{"header_cut", "TALPTEST CUT.EXE", error_box("│no patch area found or file read error ...      │")}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
