// talpatch at the DOS prompt: the command-line rules, every error box, the summary box and exit status.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "pc/core/cp437.h"
#include "tests/case_name.h"
#include "tests/tools/tools_fixture.h"

namespace {

using gdtest::PrintTo;

using tools_test::class_bit;
using tools_test::Line;
using tools_test::text_record;

const std::string kTop = "┌─────────────────────────────────────────────────────┐\r\n";
const std::string kBottom = "└─────────────────────────────────────────────────────┘\r\n";
const std::string kBanner = kTop +
                            "│ Talpatch Driver setup for zantTALIX Series.         │\r\n"
                            "│  (Version 4.00)                                     │\r\n"
                            "│                                                     │\r\n"
                            "│ Monitor timings for the register-level driver.      │\r\n" +
                            kBottom;
const std::string kHelp = "│        execute TALPATCH -H                          │\r\n";

std::string error_box(const std::vector<std::string>& lines) {
    std::string s = "\a" + kTop;
    for (const auto& l : lines) s += l + "\r\n";
    return s + kHelp + kBottom;
}

const std::vector<std::string> kErrors[10] = {
    {},
    {"│ error: no zantTALIX Board installed!                │", "│        can't detect board type.                     │"},
    {"│ error: unknown option                               │", "│        or spezified target file not found!          │"},
    {"│ error: spezified monitor file not found!            │"},
    {"│ error: spezified target file not found!             │"},
    {"│ error: TALIX.CFG containing monitor name not found! │"},
    {"│ error: can't extract monitor name from TALIX.CFG!   │"},
    {"│ error: file read / write!                           │"},
    {"│ error: target file is not a zantTALIX file!         │"},
    {"│ unknown error occured!                              │"},
};

std::string monitor_text() {
    Line a;
    a.name = "Demo_Monitor";
    a.gen_cntl = 0x7F00, a.input_clk = 0x0808, a.output_clk = 26, a.mux_cntl = 30;
    Line b = a;
    b.x = 1280, b.y = 1024, b.mhz = 110;
    return text_record(a) + text_record(b);
}

// A machine with DRV.EXE and MON.TXT on C: and, when `board` is not 0, a board of that class.
struct Prompt {
    explicit Prompt(int board = 0) {
        s.put_file("DRV.EXE", tools_test::patch_file());
        s.put_file("MON.TXT", monitor_text());
        if (board) {
            ports = tools_test::DetectPorts::of_class(board);
            tools_test::attach(s.pc().machine(), ports.get());
        }
    }
    pc::ProgramRun run(const std::string& line) {
        pc::ProgramRun r = s.pc().run(line);
        EXPECT_TRUE(r.started) << r.message;
        return r;
    }
    host::ToolSession s;
    std::unique_ptr<tools_test::DetectPorts> ports;
};

struct ErrorCase {
    const char* what;
    const char* command;
    int board;
    int error;  // the box; -1 the usage box
};

class CommandLineTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CommandLineTest, ShowsItsBoxAndEndsWith255) {
    const ErrorCase& c = GetParam();
    Prompt p(c.board);
    pc::ProgramRun r = p.run(c.command);
    EXPECT_EQ(r.exit_code, 255);
    const std::string out = tools_test::shown(r.output);
    ASSERT_EQ(out.substr(0, kBanner.size()), kBanner);
    const std::string rest = out.substr(kBanner.size());
    if (c.error < 0) {
        EXPECT_EQ(rest.substr(0, 1 + kTop.size()), "\a" + kTop);
        EXPECT_NE(rest.find("│ usage: talpatch target [monfile]                    │\r\n"), std::string::npos);
        EXPECT_EQ(std::count(rest.begin(), rest.end(), '\n'), 27) << "top, 25 body lines, bottom";
    } else {
        EXPECT_EQ(rest, error_box(kErrors[c.error]));
    }
    EXPECT_EQ(p.s.file("DRV.EXE"), tools_test::patch_file()) << "the target is as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Errors, CommandLineTest,
    ::testing::Values(ErrorCase{"no_argument", "TALPATCH", 2, -1},
                      ErrorCase{"five_arguments", "TALPATCH -hr DRV.EXE MON.TXT -hr3 x", 2, -1},
                      ErrorCase{"help_h", "TALPATCH -H", 2, -1}, ErrorCase{"help_slash_h", "TALPATCH /h", 2, -1},
                      ErrorCase{"help_question", "TALPATCH ?", 2, -1}, ErrorCase{"help_slash_q", "TALPATCH /?", 2, -1},
                      ErrorCase{"option_without_target", "TALPATCH -HR", 2, 4},
                      ErrorCase{"option_missing_target", "TALPATCH -mr NONE.EXE", 2, 4},
                      ErrorCase{"option_missing_monitor", "TALPATCH -mr DRV.EXE NONE.TXT", 2, 3},
                      ErrorCase{"four_without_hr3", "TALPATCH -hr DRV.EXE MON.TXT x", 2, 2},
                      ErrorCase{"four_missing_monitor", "TALPATCH -hr DRV.EXE NONE.TXT -hr3", 2, 3},
                      // The target is tested before the board: error 2 even with no board.
                      ErrorCase{"missing_target_no_board", "TALPATCH NONE.EXE MON.TXT", 0, 2},
                      ErrorCase{"no_board", "TALPATCH DRV.EXE MON.TXT", 0, 1},
                      ErrorCase{"missing_monitor", "TALPATCH DRV.EXE NONE.TXT", 2, 3},
                      ErrorCase{"no_talix_cfg", "TALPATCH DRV.EXE", 2, 5},
                      ErrorCase{"hr3_switch_then_talix_cfg", "TALPATCH -hr DRV.EXE -HR3", 2, 5},
                      ErrorCase{"three_arguments_ignore_the_rest", "TALPATCH DRV.EXE MON.TXT x", 2, 5},
                      ErrorCase{"not_a_driver_file", "TALPATCH -hr MON.TXT MON.TXT", 2, 8}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(Talpatch, BoardOptionWritesAndShowsTheSummary) {
    Prompt p;  // no board: an option needs none
    pc::ProgramRun r = p.run("TALPATCH -hr drv.exe mon.txt -hr3");
    EXPECT_EQ(r.exit_code, 0);
    const std::string out = tools_test::shown(r.output);
    EXPECT_EQ(out, kBanner + kTop +
                       "│ Graphic card   : ZANTTALIX HR, 2 MB                 │\r\n"
                       "│ Target  file   : DRV.EXE                            │\r\n"
                       "│ Monitor file   : MON.TXT                            │\r\n"
                       "│ Patched timings: 2                                  │\r\n" +
                       kBottom);
    const std::vector<uint8_t> f = p.s.file("DRV.EXE");
    const size_t at = tools_test::marker_at(f);
    auto a = tools_test::area_of(f, at);
    EXPECT_EQ(a.header.count, 2);
    EXPECT_STREQ(reinterpret_cast<const char*>(a.header.monitor_name), "Demo Monitor");
    EXPECT_EQ(a.slots[1].width, 1280);
    EXPECT_EQ(a.slots[0].input_clk, 8);
    EXPECT_EQ(a.trailer.chosen_timing, 7) << "the -HR3 switch in the trailer";
}

TEST(Talpatch, DetectedBoardIsTheClass) {
    Prompt p(1);  // MR: the records' input clock comes from the high byte
    pc::ProgramRun r = p.run("TALPATCH DRV.EXE MON.TXT");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(tools_test::shown(r.output).find("│ Graphic card   : ZANTTALIX MR, 1 MB                 │"), std::string::npos);
    auto a = tools_test::area_of(p.s.file("DRV.EXE"), 100);
    EXPECT_EQ(a.header.count, 2);
}

TEST(Talpatch, HrSwitchIsAnArgumentNotAMonitorFile) {
    Prompt p;
    p.s.put_file("-HR3", monitor_text());
    pc::ProgramRun r = p.run("TALPATCH -hr DRV.EXE -hr3");
    EXPECT_EQ(r.exit_code, 255);
    EXPECT_NE(tools_test::shown(r.output).find(kErrors[5][0]), std::string::npos) << "TALIX.CFG is looked for";
}

TEST(Talpatch, ResolutionModeSummaryShowsWhatWasFound) {
    struct Case {
        const char* option;
        const char* line;
        uint16_t count;
    };
    for (const Case& c : {Case{"-sHR1", "│ Graphic card   : 1280 x 1024 x    8                 │", 1},
                          Case{"-sLR1", "│ Graphic card   :      x      x                      │", 0}}) {
        Prompt p(6);
        pc::ProgramRun r = p.run(std::string("TALPATCH ") + c.option + " DRV.EXE MON.TXT");
        EXPECT_EQ(r.exit_code, 0);
        const std::string out = tools_test::shown(r.output);
        EXPECT_NE(out.find(std::string(c.line) + "\r\n"), std::string::npos) << out;
        EXPECT_NE(out.find("│ Patched timings: " + std::to_string(c.count)), std::string::npos);
    }
}

TEST(Talpatch, ReadOnlyTargetIsError7) {
    Prompt p(2);
    std::filesystem::permissions(p.s.pc().drive_c() / "DRV.EXE", std::filesystem::perms::owner_read);
    pc::ProgramRun r = p.run("TALPATCH DRV.EXE MON.TXT");
    EXPECT_EQ(r.exit_code, 255);
    EXPECT_EQ(tools_test::shown(r.output), kBanner + error_box(kErrors[7]));
}

TEST(Talpatch, NoUsableRecordIsASummaryOfZero) {
    Prompt p(5);
    Line l;
    l.gen_cntl = class_bit(2), l.input_clk = 8;
    p.s.put_file("MON.TXT", text_record(l));
    pc::ProgramRun r = p.run("TALPATCH DRV.EXE MON.TXT");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_NE(tools_test::shown(r.output).find("│ Patched timings: 0                                  │"), std::string::npos);
}

}  // namespace

namespace {

// The monitor files of examples/ through talpatch, for a board of each family.
TEST(ExampleMonitors, RecordsForEachFamily) {
    struct Case {
        const char* file;
        int board;
        int count;
    };
    for (const Case& c : {Case{"DEMO17.MON", 2, 4}, Case{"DEMO17.MON", 1, 2}, Case{"DEMO14.MON", 6, 2}, Case{"DEMO14.MON", 5, 2}}) {
        Prompt p(c.board);
        std::ifstream in(std::filesystem::path(GD_SOURCE_DIR) / "examples" / "monitors" / c.file, std::ios::binary);
        p.s.put_file("MON.TXT", std::string((std::istreambuf_iterator<char>(in)), {}));
        pc::ProgramRun r = p.run("TALPATCH DRV.EXE MON.TXT");
        EXPECT_EQ(r.exit_code, 0) << c.file;
        EXPECT_EQ(tools_test::area_of(p.s.file("DRV.EXE"), 100).header.count, c.count) << c.file << " class " << c.board;
    }
}

}  // namespace
