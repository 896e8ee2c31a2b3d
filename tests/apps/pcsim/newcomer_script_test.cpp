// What pcsim tells someone who runs it for the first time: calls by name, the API codes in --help, aligned
// help with an example for every command, what DOS programs printed on the text screen, the demo's steps,
// one rule for the paths a script names, and errors that name their cause and their line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "apps/pcsim/api_codes.h"
#include "apps/pcsim/runner.h"
#include "apps/pcsim/script.h"
#include "driver/resident/dispatch_tables.h"
#include "host/scratch_folder.h"
#include "tests/apps/pcsim/script_run.h"

namespace {

using pcsimtest::ScriptRun;

constexpr const char* kActive = "board artist10\ndos GDDART10\nquarn\ncall 0\ncall 2\ncall 3\n";

TEST(Newcomer, EveryCallLineNamesItsApiCodeAndAnEscapeItsSubCode) {
    const ScriptRun r = pcsimtest::run_script(std::string(kActive) +
                                              "call 61 bx=24000 cx=2800 dx=27500 si=7200\n"
                                              "call 80 block=4\n"
                                              "call 80 block=-31\n"
                                              "call 80 block=1000,7,9\n"
                                              "call 200\n");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* shown : {"call 0 gd_open: AX=0000", "call 2 gd_open_graphics: AX=0000",
                              "call 61 gd_zoom_to_window: AX=FFFF", "call 80 gd_escape 4 gd_esc_draw: AX=",
                              "call 80 gd_escape 31 gd_escape_board_hook: AX=",
                              "call 80 gd_escape 1000 gd_esc_unused: AX=0009 BX=0000 CX=0000 DX=0007",
                              "call 200: AX=00C8"})
        EXPECT_NE(r.out.find(shown), std::string::npos) << shown << "\n" << r.out;
}

TEST(Newcomer, HelpOfTheApiCodesNamesTheRegistersEachTakesAndWhatItAnswers) {
    const std::optional<std::string> all = pcsim::api_help("call");
    ASSERT_TRUE(all);
    for (const char* line : {"    0 gd_open ", "   15 gd_line                   takes BX,CX=first end DX,SI=second end",
                             "   61 gd_zoom_to_window         takes BX,CX=first corner", "   80 gd_escape ",
                             "  107 gd_ovl_copy_block "})
        EXPECT_NE(all->find(line), std::string::npos) << line << "\n" << *all;
    EXPECT_EQ(all->find("  108 "), std::string::npos);
    const std::optional<std::string> one = pcsim::api_help("0x3D");  // 61
    ASSERT_TRUE(one);
    EXPECT_NE(one->find("gd_zoom_to_window"), std::string::npos) << *one;
    EXPECT_NE(one->find("answers AX=0xFFFF"), std::string::npos) << *one;
    const std::optional<std::string> escape = pcsim::api_help("80");
    ASSERT_TRUE(escape);
    for (const char* line : {"  80  4 gd_esc_draw             the view regenerated", "  80 27 gd_list_clear", "  80 64 gd_icon_get_text",
                             "  80  0 gd_esc_unused           DX=block word 1, AX=block word 2"})
        EXPECT_NE(escape->find(line), std::string::npos) << line << "\n" << *escape;
    for (const char* not_a_code : {"108", "-1", "line", ""}) EXPECT_FALSE(pcsim::api_help(not_a_code)) << not_a_code;
    // A code whose handler is not built yet says so, as the driver's routine table has it.
    for (uint16_t code = 0; code < 108; ++code) {
        std::string line = *pcsim::api_help(std::to_string(code));
        line = line.substr(0, line.find('\n'));
        EXPECT_EQ(line.find("(not built yet") == std::string::npos, gd::function_entry_name(code).built) << line;
    }
}

// Each command: its form, what it does in one column, and a line "e.g. ..." under it in that same column.
TEST(Newcomer, HelpLinesAreAlignedWithOneExampleEach) {
    std::istringstream help(pcsim::command_help());
    std::vector<std::string> lines;
    for (std::string line; std::getline(help, line);) lines.push_back(line);
    ASSERT_GT(lines.size(), 40u);
    size_t column = std::string::npos;
    size_t commands = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t eg = lines[i].find("e.g. ");
        if (eg == std::string::npos) continue;
        ++commands;
        if (column == std::string::npos) column = eg;
        EXPECT_EQ(eg, column) << lines[i];
        EXPECT_EQ(lines[i].find_first_not_of(' '), eg) << lines[i];
        ASSERT_GT(i, 0u);
        // The line above says what the command does, from the same column.
        EXPECT_NE(lines[i - 1][column], ' ') << lines[i - 1];
        EXPECT_EQ(lines[i - 1][column - 1], ' ') << lines[i - 1];
    }
    EXPECT_GT(commands, 30u);
    // Every form has its example within the next two lines (a long form puts what it does on its own line).
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].size() < 3 || lines[i][2] == ' ') continue;
        const bool example = (i + 1 < lines.size() && lines[i + 1].find("e.g. ") != std::string::npos) ||
                             (i + 2 < lines.size() && lines[i + 2].find("e.g. ") != std::string::npos);
        EXPECT_TRUE(example) << lines[i];
    }
    for (const char* form : {"  say \"TEXT\"", "  call CODE REG=VALUE ...", "  board artist10", "  board tiga",
                             "  include FILE [quiet]"})
        EXPECT_NE(pcsim::command_help().find(form), std::string::npos) << form;
}

TEST(Newcomer, TextShowsWhatDosProgramsPrinted) {
    const ScriptRun r = pcsimtest::run_script("board artist10\ndos GDDART10\ntext\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The banner and "Installed" once from the program's output, once more from the text screen.
    const size_t first = r.out.find("Installed");
    ASSERT_NE(first, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Installed", first + 1), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("GRAFIC DRIVER V 12", r.out.find("GRAFIC DRIVER V 12") + 1), std::string::npos) << r.out;
}

TEST(Newcomer, TheDemoSaysWhatEachStepDoesAsItRuns) {
    const host::ScratchFolder folder("pcsim_demo_say_");
    std::ostringstream out, err;
    ASSERT_EQ(pcsim::run_demo(out, err, folder.path()), 0) << err.str();
    const std::string o = out.str();
    const size_t zoom = o.find("Zoom to a window (API code 61)");
    ASSERT_NE(zoom, std::string::npos) << o;
    EXPECT_LT(zoom, o.find("call 61 gd_zoom_to_window: AX=FFFF")) << "said before the step runs";
    EXPECT_LT(o.find("Drawing the US states map"), o.find("1-drawn.png written")) << o;
    EXPECT_NE(o.find("Deactivated (API code 1)"), std::string::npos) << o;
}

// Drives, includes and pictures are relative to the folder of the script that names them, also in an
// included script in another folder.
TEST(Newcomer, EverythingAScriptNamesIsRelativeToItsFolder) {
    const host::ScratchFolder folder("pcsim_paths_");
    const std::filesystem::path& dir = folder.path();
    std::filesystem::create_directories(dir / "sub" / "data");
    std::ofstream(dir / "sub" / "data" / "NOTE.TXT") << "hello";
    std::ofstream(dir / "sub" / "inner.pcs") << "drive D: data readonly\ncopy D:\\NOTE.TXT C:\\NOTE.TXT\n"
                                                "screen inner.png\ninclude more.pcs\n";
    std::ofstream(dir / "sub" / "more.pcs") << "screen more.png\n";
    std::ostringstream out, err;
    ASSERT_EQ(pcsim::run_script("board artist10\nscreen top.png\ninclude sub/inner.pcs\nscreen after.png\n", "top.pcs",
                                dir, out, err),
              0)
        << err.str();
    for (const std::filesystem::path& p : {dir / "top.png", dir / "sub" / "inner.png", dir / "sub" / "more.png", dir / "after.png"})
        EXPECT_TRUE(std::filesystem::is_regular_file(p)) << p << "\n" << out.str();
}

struct ErrorCase {
    const char* what;
    const char* script;
    const char* shown;  // in what the run printed, errors and output together
};

const ErrorCase kErrors[] = {
    {"a copy names its DOS error", "copy C:\\NOFILE.TXT C:\\B.TXT\n", "t.pcs:1: copy C:\\NOFILE.TXT C:\\B.TXT failed with DOS error 2 (file not found)"},
    {"a program that does not start", "dos NOSUCH\n", "dos: NOSUCH: Bad command or file name (DOS error 2, file not found)"},
    {"a picture folder behind a file", "pictures blocker/pictures\n", "blocker is a file"},
    {"a misspelt command", "speaker\nspeker\n", "t.pcs:2: unknown command 'speker' (did you mean 'speaker'?)"},
    {"a misspelt board", "board artist01\n", "t.pcs:1: unknown board 'artist01' (did you mean 'artist10'?)"},
    {"a command in capitals", "SCREEN x.png\n", "t.pcs:1: unknown command 'SCREEN' (did you mean 'screen'?)"},
    {"a board in capitals", "board ARTIST10\n", "t.pcs:1: unknown board 'ARTIST10' (did you mean 'artist10'?)"},
    {"a string left open", "speaker\nsay \"open\n", "t.pcs:2: string without its closing quote"},
    {"a bad escape", "say \"\\q\"\n", "t.pcs:1: unknown escape \\q"},
    {"a string left open in an included script", "include open.pcs\n", "t.pcs:1: open.pcs:2: string without its closing quote"},
    {"an include loop", "include loop-a.pcs\n", "t.pcs:1: loop-a.pcs:1: loop-b.pcs:1: include loop: loop-a.pcs is already running"},
    {"an included folder", "include folder\n", "folder: it is a folder"},
    {"a drive's folder missing", "drive P: nosuch\n", "nosuch: no such folder"},
    {"a drive's folder a file", "drive P: blocker\n", "blocker: it is a file, not a folder"},
    {"a picture into no folder", "board artist10\nscreen nosuch/x.png\n", "x.png: there is no folder "},
    {"drive Z: remapped", "drive Z: .\ndos GDDART10\n", "dos: drive Z: is mapped to "},
};

TEST(Newcomer, ErrorsNameTheirCauseAndTheirLine) {
    const host::ScratchFolder folder("pcsim_errors_");
    const std::filesystem::path& dir = folder.path();
    std::ofstream(dir / "blocker") << "a file";
    std::ofstream(dir / "open.pcs") << "speaker\nsay \"open\n";
    std::ofstream(dir / "loop-a.pcs") << "include loop-b.pcs\n";
    std::ofstream(dir / "loop-b.pcs") << "include loop-a.pcs\n";
    std::filesystem::create_directory(dir / "folder");
    for (const ErrorCase& c : kErrors) {
        std::ostringstream out, err;
        pcsim::run_script(c.script, "t.pcs", dir, out, err);
        const std::string printed = err.str() + out.str();
        EXPECT_NE(printed.find(c.shown), std::string::npos) << c.what << ":\n" << printed;
    }
    std::ostringstream out, err;
    pcsim::run_script("include loop-a.pcs\n", "t.pcs", dir, out, err);
    const std::string e = err.str();
    EXPECT_EQ(e.find("include loop"), e.rfind("include loop")) << "reported once:\n" << e;
    EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
}

TEST(Newcomer, AScriptThatCannotBeReadSaysWhy) {
    const host::ScratchFolder folder("pcsim_unreadable_");
    const std::filesystem::path& dir = folder.path();
    auto why = [](const std::filesystem::path& p) {
        try {
            pcsim::read_script_file(p);
        } catch (const pcsim::ScriptError& e) {
            return std::string(e.what());
        }
        return std::string("read");
    };
    EXPECT_EQ(why(dir / "missing.pcs"), "cannot read " + (dir / "missing.pcs").string() + ": no such file");
    EXPECT_EQ(why(dir), "cannot read " + dir.string() + ": it is a folder");
    std::ofstream(dir / "fine.pcs") << "speaker\n";
    EXPECT_EQ(pcsim::read_script_file(dir / "fine.pcs"), "speaker\n");
}

// A driver started on the wrong board ends at its first wait with the wait, the port and the likely cause.
TEST(Newcomer, ADriverOnTheWrongBoardEndsWithTheLikelyCause) {
    const ScriptRun r = pcsimtest::run_script("board artist12\ndos GDDART10\nquarn\ncall 0\ncall 2\ncall 3\ncall 5\n"
                                              "call 15 bx=0 cx=0 dx=100 si=100\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("t.pcs:7: machine fault: HD63484 acrtc_read_word: status port 0x03E0"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("t.pcs:7: likely cause: GDDART10 is the driver for the ARTIST-10 (board artist10), and the "
                         "machine has the ARTIST-12 at port 0x03E0 (board artist12): attach the driver's board"),
              std::string::npos)
        << r.err;
}

}  // namespace
