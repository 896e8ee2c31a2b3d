#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "apps/pcsim/runner.h"
#include "tests/apps/pcsim/script_run.h"
#include "pc/picture/image.h"

namespace {

using pcsimtest::ScriptRun;

ScriptRun run(const std::string& script) { return pcsimtest::run_script(script, "t.pcs"); }

TEST(BoardArtist10Command, AttachesTheBoardAsTheMonitorThatScreenWrites) {
    std::string png = std::string(GD_BINARY_DIR) + "/artist10_script_screen.png";
    ScriptRun r = run("board artist10 preset=8 control=0x12\nexpect pixel 1023 767 0x000000\nscreen " + png + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    pc::Image image = pc::read_png(png);
    EXPECT_EQ(image.width, 1024);
    EXPECT_EQ(image.height, 768);
}

TEST(BoardArtist10Command, TwoBoardsNeedTwoPortBases) {
    EXPECT_EQ(run("board artist10 port=0x300\nboard artist10\n").status, 0);
    ScriptRun r = run("board artist10\nboard artist10\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("t.pcs:2: cannot attach the ARTIST-10: port 0x03E0 is already claimed"), std::string::npos)
        << r.err;
}

TEST(BoardArtist10Command, BadSettingsAreRefusedWithTheLine) {
    for (const char* line : {"board artist10 preset=6", "board artist10 port=0xFFF8", "board artist10 control=256",
                             "board artist10 speed=3", "board artist10 preset"}) {
        ScriptRun r = run(std::string(line) + "\n");
        EXPECT_EQ(r.status, 1) << line;
        EXPECT_NE(r.err.find("t.pcs:1:"), std::string::npos) << line << ": " << r.err;
    }
}

}  // namespace
