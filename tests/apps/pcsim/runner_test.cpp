#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "apps/pcsim/runner.h"
#include "host/scratch_folder.h"
#include "tests/apps/pcsim/script_run.h"

namespace {

using pcsimtest::ScriptRun;

ScriptRun run(const std::string& script) { return pcsimtest::run_script(script, "t.pcs"); }

TEST(Runner, MachineCommandsRun) {
    ScriptRun r = run("set CNF=C:\\QUARN.CNF\nspeaker\ntext\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("speaker: no tones"), std::string::npos);
}

TEST(Runner, UnknownCommandIsRefusedWithItsLine) {
    ScriptRun r = run("speaker\n\nfrobnicate 1 2\nspeaker\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("t.pcs:3:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("unknown command 'frobnicate'"), std::string::npos) << r.err;
}

TEST(Runner, FailedExpectationStopsTheScriptWithItsLine) {
    ScriptRun r = run("# no board\nexpect pixel 0 0 0\nspeaker\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("t.pcs:2:"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("speaker"), std::string::npos);  // nothing after the failure runs
}

TEST(Runner, BadArgumentsAreErrors) {
    EXPECT_EQ(run("set NOEQUALS\n").status, 1);
    EXPECT_EQ(run("expect\n").status, 1);
    EXPECT_EQ(run("board\n").status, 1);
    EXPECT_EQ(run("board nosuchboard\n").status, 1);
    EXPECT_EQ(run("screen\n").status, 1);
}

TEST(Runner, BuiltInDemoRunsFromAnyFolderAndWritesAPictureOfEachStep) {
    const host::ScratchFolder folder("pcsim_demo_");
    const std::filesystem::path& dir = folder.path();
    std::ostringstream out, err;
    EXPECT_EQ(pcsim::run_demo(out, err, dir), 0) << err.str();
    for (const char* name : {"0-layout.png", "1-drawn.png", "2-zoom-window.png", "3-pan-window.png",
                             "4-zoom-out.png", "5-zoom-all.png", "6-menu.png", "7-menu-zoom-in.png",
                             "8-statistics.png", "9-fields-and-crosshair.png", "10-icon-bars.png",
                             "11-icon-zoom-in.png"})
        EXPECT_TRUE(std::filesystem::is_regular_file(dir / "demo-pictures" / name)) << name;
    EXPECT_EQ(out.str().find("call 15 "), std::string::npos) << "the drawing's calls run quietly";
    auto bytes = [&](const char* name) {
        std::ifstream f(dir / "demo-pictures" / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    EXPECT_EQ(bytes("5-zoom-all.png"), bytes("1-drawn.png")) << "zoom all shows the map as it was drawn";
    EXPECT_NE(bytes("2-zoom-window.png"), bytes("1-drawn.png"));
    EXPECT_NE(bytes("7-menu-zoom-in.png"), bytes("6-menu.png")) << "the menu's ZOOM IN line zoomed in";
    EXPECT_NE(bytes("8-statistics.png"), bytes("7-menu-zoom-in.png"));
    EXPECT_NE(bytes("11-icon-zoom-in.png"), bytes("10-icon-bars.png")) << "the icon ZOOM IN zoomed in";
    // The hard copy of the zoomed map: the whole screen, a file that netpbm reads.
    const std::string map = bytes("MAP.PCX");
    ASSERT_GT(map.size(), 128u + 769u);
    EXPECT_EQ(map.substr(0, 12), std::string("\x0A\x05\x01\x08\0\0\0\0\xFF\x03\xFF\x02", 12));
    const std::string ppm = (dir / "demo-pictures" / "MAP.PPM").string();
    EXPECT_EQ(std::system(("pcxtoppm '" + (dir / "demo-pictures" / "MAP.PCX").string() + "' > '" + ppm + "'").c_str()), 0);
    EXPECT_EQ(std::filesystem::file_size(ppm), std::string("P6\n1024 768\n255\n").size() + 1024u * 768u * 3u);
}

TEST(Runner, IncludedScriptsRunInPlaceAndTheirFailuresNameTheirLine) {
    const host::ScratchFolder folder("pcsim_include_");
    const std::filesystem::path& dir = folder.path();
    std::ofstream(dir / "inner.pcs") << "speaker\n\nexpect pixel 0 0 0\n";
    std::ofstream(dir / "self.pcs") << "include self.pcs\n";
    std::ostringstream out, err;
    EXPECT_EQ(pcsim::run_script("text\ninclude inner.pcs\n", "outer.pcs", dir, out, err), 1);
    EXPECT_NE(out.str().find("speaker: no tones"), std::string::npos) << out.str();
    EXPECT_NE(err.str().find("outer.pcs:2: inner.pcs:3:"), std::string::npos) << err.str();
    std::ostringstream out2, err2;
    EXPECT_EQ(pcsim::run_script("include self.pcs\n", "outer.pcs", dir, out2, err2), 1);
    EXPECT_NE(err2.str().find("outer.pcs:1: self.pcs:1: include loop: self.pcs is already running"), std::string::npos)
        << err2.str();
    std::ostringstream out3, err3;
    EXPECT_EQ(pcsim::run_script("include missing.pcs\n", "outer.pcs", dir, out3, err3), 1);
    EXPECT_NE(err3.str().find("outer.pcs:1: cannot read " + (dir / "missing.pcs").string() + ": no such file"), std::string::npos) << err3.str();
}

}  // namespace

namespace {

TEST(Runner, HelpListsEveryCommandOfTheScriptFormat) {
    const std::string help = pcsim::command_help();
    for (const char* name : {"set", "text", "speaker", "screen", "pictures", "expect pixel", "drive", "dosver", "dos",
                             "expect exit", "expect output", "copy", "xms", "board artist10", "quarn", "call",
                             "expect REG=VALUE"})
        EXPECT_NE(help.find(std::string("  ") + name), std::string::npos) << name;
}

TEST(Runner, PicturesGoToTheFolderTheScriptNamesAndTheirFullPathIsPrinted) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pcsim_pictures_test";
    std::filesystem::remove_all(dir);
    ScriptRun r = run("board artist10\npictures pcsim_pictures_test\nscreen one.png\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "one.png"));
    EXPECT_NE(r.out.find("written to " + (dir / "one.png").string()), std::string::npos) << r.out;
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

TEST(Runner, AnUnknownWordIsShownShortAndEscapedWithASuggestionForAMisspeltCommand) {
    const std::string long_word = std::string("\x01\x1b[2J") + std::string(200, 'x');
    ScriptRun r = run(long_word + "\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("unknown command '\\x01\\x1B[2J"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("...'"), std::string::npos) << r.err;
    EXPECT_LT(r.err.size(), 120u) << r.err;
    for (const char* misspelt : {"scren", "screne", "expcet"}) {
        r = run(std::string(misspelt) + " x.png\n");
        EXPECT_NE(r.err.find("did you mean '"), std::string::npos) << misspelt << ": " << r.err;
    }
    EXPECT_NE(run("scren x.png\n").err.find("did you mean 'screen'?"), std::string::npos);
    EXPECT_EQ(run("frobnicate\n").err.find("did you mean"), std::string::npos);
    EXPECT_NE(run("expect pixle 1 2 3\n").err.find("did you mean 'pixel'?"), std::string::npos);
}

}  // namespace
