#include <gtest/gtest.h>
#include <sys/resource.h>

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
    std::string png = std::string(GD_PICTURE_DIR) + "/artist10_script_screen.png";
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

namespace {

// Every board of the board table is a `board` kind; its settings are those its row has.
TEST(BoardCommand, EveryBoardKindAttachesWithTheSettingsItsRowOffers) {
    struct Case {
        const char* line;
        bool accepted;
    };
    const Case cases[] = {
        {"board artist10 preset=8 control=3", true},  {"board artist10-8bit preset=4", true},
        {"board artist12 control=0x08", true},       {"board artist12-b port=0x300", true},
        {"board artist12mc", true},                   {"board zl530 bus=8", true},
        {"board zl511 bus=16", true},                 {"board zl510", true},
        {"board atlas003 port=0x3C0 control=7", true}, {"board atlas007i", true},
        {"board galse", true},                        {"board pnt3", true},
        {"board gal2e", true},                        {"board gals", true},
        {"board gal2", true},                         {"board pnt1p port=0x2A0", true},
        {"board galse bus=8", false},                 {"board galse control=1", false},
        {"board zl530 preset=4", false},              {"board zl530 bus=12", false},
        {"board atlas007i port=0x0004", false},       {"board nosuch", false},
    };
    for (const Case& c : cases) {
        ScriptRun r = run(std::string(c.line) + "\nscreen " + GD_PICTURE_DIR + "/board_kind.png\n");
        EXPECT_EQ(r.status == 0, c.accepted) << c.line << ": " << r.err;
    }
    ScriptRun r = run("board nosuch\n");
    EXPECT_NE(r.err.find("zl530"), std::string::npos) << "the refusal lists the kinds: " << r.err;
}

// Board lines without end in one script (each board on ports of its own) must not each cost a frame
// memory: a board's memory comes into being only where it is drawn.
TEST(BoardCommand, ThousandsOfBoardLinesStayWithinBoundedMemory) {
    std::string script;
    for (int i = 0; i < 3800; ++i) script += "board artist10 port=" + std::to_string(0x1000 + i * 16) + "\n";
    struct rusage before {};
    getrusage(RUSAGE_SELF, &before);
    ScriptRun r = run(script);
    ASSERT_EQ(r.status, 0) << r.err.substr(0, 200);
    struct rusage after {};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 600 * 1024) << "KiB of peak memory more";
}

}  // namespace

namespace {

TEST(BoardZtalixCommand, AttachesTheBoardBesideTheVgaAndScreenWritesEitherMonitor) {
    const std::string dir = std::string(GD_PICTURE_DIR) + "/";
    ScriptRun r = run("board ztalix screens=3\nscreen " + dir + "ztalix_board.png\nscreen " + dir +
                      "ztalix_vga.png vga\nscreen " + dir + "ztalix_2.png 2\nclock\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The board passes the VGA's text screen through until a program sets a mode.
    EXPECT_EQ(pc::read_png(dir + "ztalix_board.png").width, 640);
    EXPECT_EQ(pc::read_png(dir + "ztalix_vga.png").height, 400);
    EXPECT_NE(r.out.find("  zantTALIX: engine idle"), std::string::npos) << r.out;
    ScriptRun bad = run("board ztalix\nscreen x.png 3\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("no monitor '3' (monitors: 1 zantTALIX, 2 VGA)"), std::string::npos) << bad.err;
    for (const char* line : {"board ztalix screens=4", "board ztalix speed=1", "board ztalix\nboard ztalix"}) {
        ScriptRun b = run(std::string(line) + "\n");
        EXPECT_EQ(b.status, 1) << line;
    }
}

}  // namespace
