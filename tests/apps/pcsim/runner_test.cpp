#include <gtest/gtest.h>

#include <sstream>

#include "apps/pcsim/runner.h"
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

TEST(Runner, BuiltInDemoRuns) {
    std::ostringstream out, err;
    EXPECT_EQ(pcsim::run_script(pcsim::demo_script(), "demo", std::filesystem::temp_directory_path(), out, err), 0)
        << err.str();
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
