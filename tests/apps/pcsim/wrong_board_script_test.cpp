// A driver whose board does not answer at its ports: the first call that reads or writes ports no device
// claims gets a warning naming them and the likely cause (the board the driver is for, the boards the
// machine has), once a run, and the run goes on. A machine fault that a driver on another board reaches
// names the board the machine has and the one the driver is made for.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "apps/pcsim/board_families.h"
#include "apps/pcsim/runner.h"
#include "driver/core/variant.h"
#include "host/scratch_folder.h"
#include "pc/hw/acrtc_board_row.h"
#include "programs/drivers.h"
#include "tests/apps/pcsim/script_run.h"

namespace {

using pcsimtest::ScriptRun;

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The driver started, graphics start, a window clear and two lines: every call of them goes to the driver's
// ports.
std::string drawing(const char* driver = "GDDART10") {
    return std::string("dos ") + driver + "\nquarn\ncall 0\ncall 2\ncall 3\ncall 5\n"
                                          "call 15 bx=0 cx=0 dx=100 si=100\ncall 15 bx=100 cx=0 dx=0 si=100\n";
}

struct NoBoardCase {
    const char* what;
    const char* board;  // the board line, or none
    const char* driver;
    const char* at;     // the line of graphics start
    const char* ports;
    const char* cause;
};

constexpr const char* kArtist10Ports = " times (0x03E0-0x03E1, 0x03E3-0x03E4, ";

const NoBoardCase kNoBoard[] = {
    {"no board", "", "GDDART10", "t.pcs:4: ", kArtist10Ports,
     "likely cause: no board answers at the ports the driver uses: GDDART10 is the driver for the ARTIST-10 "
     "(board artist10), and the machine has no graphics board: attach the driver's board"},
    {"a TIGA board", "board tiga\n", "GDDART10", "t.pcs:5: ", kArtist10Ports,
     "likely cause: no board answers at the ports the driver uses: GDDART10 is the driver for the ARTIST-10 "
     "(board artist10), and the machine has the TIGA 2.01 board (board tiga): attach the driver's board"},
    {"an 8514/A board", "board ztalix\n", "GDDART10", "t.pcs:5: ", kArtist10Ports,
     "likely cause: no board answers at the ports the driver uses: GDDART10 is the driver for the ARTIST-10 "
     "(board artist10), and the machine has the zantTALIX (8514/A) beside the VGA (board ztalix)"},
    {"its board at other ports", "board artist10 port=0x300\n", "GDDART10", "t.pcs:5: ", kArtist10Ports,
     "likely cause: the driver's board sits at other ports than the driver uses: attach it at the driver's ports "
     "(board KIND port=N), or set the driver's port words through API code 30 (the machine has the ARTIST-10 at "
     "port 0x0300 (board artist10); programs started: GDDART10 (the driver for the ARTIST-10, board artist10))"},
    {"another HD63484 board at the same ports", "board zl510\n", "GDDART12", "t.pcs:5: ",
     "claims once (0x03E4)",
     "likely cause: no board answers at the ports the driver uses: GDDART12 is the driver for the ARTIST-12 "
     "(board artist12 or artist12-b), and the machine has the zantLINEA 510 at port 0x03E0 (board zl510)"},
};

TEST(WrongBoard, ADriverWhoseBoardDoesNotAnswerIsWarnedOfOnceAtTheCallAndTheRunGoesOn) {
    for (const NoBoardCase& c : kNoBoard) {
        SCOPED_TRACE(c.what);
        const ScriptRun r = pcsimtest::run_script(c.board + drawing(c.driver));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(count(r.out, "call 15 gd_line:"), 2u) << "the run goes on:\n" << r.out;
        EXPECT_EQ(count(r.err, "warning:"), 1u) << "once a run, not once an access:\n" << r.err;
        EXPECT_EQ(count(r.err, "\n"), 2u) << "the warning and its likely cause:\n" << r.err;
        EXPECT_NE(r.err.find(std::string(c.at) + "warning: "), std::string::npos) << "at graphics start:\n" << r.err;
        EXPECT_NE(r.err.find("warning: the driver read or wrote ports no device claims "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.ports), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("reads give 0xFF and writes go nowhere"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(std::string(c.at) + c.cause), std::string::npos) << r.err;
    }
}

// Inside an included script the warning names the include line and the line of the call in it.
TEST(WrongBoard, TheWarningNamesTheLineOfAnIncludedScript) {
    const host::ScratchFolder folder("pcsim_wrong_board_");
    std::ofstream(folder.path() / "start.pcs") << "call 0\ncall 2\ncall 3\n";
    std::ostringstream out, err;
    const int status = pcsim::run_script("dos GDDART10\nquarn\ninclude start.pcs quiet\ncall 5\n", "t.pcs",
                                         folder.path(), out, err);
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_NE(err.str().find("t.pcs:3: start.pcs:2: warning: "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("t.pcs:3: start.pcs:2: likely cause: "), std::string::npos) << err.str();
    EXPECT_EQ(count(err.str(), "warning:"), 1u) << err.str();
}

// Reading ports where no board answers is what a program that looks for a board does: talpatch probing
// for its board, before the driver starts or after it, is no warning, nor is a driver on its own board.
TEST(WrongBoard, ProbingAndADriverOnItsBoardAreNoWarning) {
    const char* talpatch = "copy Z:\\GDDTALIX.EXE C:\\GDDTALIX.EXE\ndos TALPATCH C:\\GDDTALIX.EXE\n";
    const std::string on_its_board = "board artist10\n" + drawing();
    for (const std::string& script : {talpatch + on_its_board, on_its_board + talpatch}) {
        const ScriptRun r = pcsimtest::run_script(script);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("no zantTALIX Board installed"), std::string::npos) << "talpatch probed:\n" << r.out;
        EXPECT_EQ(r.err, "") << script;
    }
}

// A board of the driver's family but of another kind that answers at every port the driver uses: the
// driver draws (in the other board's size or colours), with no fault and nothing unclaimed, so the first
// call past activation warns of the board, once a run, and the run goes on.
TEST(WrongBoard, ADriverOnAKinBoardThatAnswersEverywhereIsWarnedOfAtGraphicsStart) {
    const struct {
        const char* board;
        const char* driver;
        const char* warning;
    } cases[] = {
        {"zl511", "GDDZL530",
         "t.pcs:5: warning: a driver runs on a board it is not made for: GDDZL530 is the driver for the zantLINEA "
         "530 (board zl530), and the machine has the zantLINEA 511 at port 0x03E0 (board zl511)"},
        {"artist10-8bit", "GDDART10",
         "t.pcs:5: warning: a driver runs on a board it is not made for: GDDART10 is the driver for the ARTIST-10 "
         "(board artist10), and the machine has the ARTIST-10 (8-bit RAMDAC) at port 0x03E0 (board artist10-8bit)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        const ScriptRun r = pcsimtest::run_script(std::string("board ") + c.board + "\n" + drawing(c.driver));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(count(r.out, "call 15 gd_line:"), 2u) << "the run goes on:\n" << r.out;
        EXPECT_EQ(count(r.err, "\n"), 1u) << "one line, once a run:\n" << r.err;
        EXPECT_EQ(r.err.find(c.warning), 0u) << r.err;
    }
}

struct FaultCase {
    const char* board;
    const char* driver;
    const char* fault;
    const char* cause;
};

// The faults of the chip that a driver on another HD63484 board reaches, and a wait that cannot end there.
const FaultCase kFaults[] = {
    {"artist10", "GDDZL530", "t.pcs:5: machine fault: HD63484: read from an empty read FIFO",
     "t.pcs:5: likely cause: GDDZL530 is the driver for the zantLINEA 530 (board zl530), and the machine has the "
     "ARTIST-10 at port 0x03E0 (board artist10): attach the driver's board, or start the driver for the board the "
     "machine has"},
    {"atlas007i port=0x3E0", "GDDZL511", "t.pcs:7: machine fault: HD63484 on a 16-bit bus: 8-bit write of data port 0x03E2",
     "t.pcs:7: likely cause: GDDZL511 is the driver for the zantLINEA 511 (board zl511), and the machine has the "
     "ATLAS 007i at port 0x03E0 (board atlas007i)"},
    {"artist10 port=0x280", "GDDGALSE", "t.pcs:5: machine fault: HD63484: address 0x82 selected between the high and low byte",
     "t.pcs:5: likely cause: GDDGALSE is the driver for the GALLERY-S/E (board galse), and the machine has the "
     "ARTIST-10 at port 0x0280 (board artist10)"},
    {"artist12", "GDDA10DL", "t.pcs:7: machine fault: HD63484 acrtc_read_word: status port 0x03E0 never showed read FIFO ready",
     "t.pcs:7: likely cause: GDDA10DL is the driver for the ARTIST-10 8-bit (board artist10-8bit), and the machine "
     "has the ARTIST-12 at port 0x03E0 (board artist12)"},
};

TEST(WrongBoard, AChipFaultOnAnotherBoardNamesTheBoardAndTheDriversBoard) {
    for (const FaultCase& c : kFaults) {
        SCOPED_TRACE(c.driver);
        const ScriptRun r = pcsimtest::run_script(std::string("board ") + c.board + "\n" + drawing(c.driver));
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.fault), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.cause), std::string::npos) << r.err;
        EXPECT_LT(r.err.find(c.fault), r.err.find(c.cause)) << "the cause after the fault:\n" << r.err;
    }
}

// Every driver knows the boards it is made for, and the machine has boards of those kinds.
TEST(WrongBoard, EveryDriverNamesBoardKindsThatExist) {
    const std::string tiga = "tiga", ztalix = "ztalix";
    for (const gd::DriverVariant* v : programs::driver_variants()) {
        SCOPED_TRACE(v->identity);
        const std::vector<std::string> kinds = pcsim::board_kinds_for(*v);
        ASSERT_FALSE(kinds.empty());
        for (const std::string& k : kinds)
            EXPECT_TRUE(pc::find_acrtc_board_row(k) || k == tiga || k == ztalix) << k;
    }
}

}  // namespace
