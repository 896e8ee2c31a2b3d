// A wait that can never end ends the script at once with an error naming the wait, the port, the mask, the
// last status and why the status cannot change: a guest's parameter words that point the driver at nothing
// or pause the chip, and a driver started on the wrong board.
#include <gtest/gtest.h>

#include <string>

#include "tests/apps/pcsim/script_run.h"

namespace {

struct StuckCase {
    const char* what;
    const char* board;
    const char* before;  // the calls that make every later wait hang
    const char* line;    // where the script stops: the first call that waits for the chip's answer
    const char* wait;    // what the error names
    const char* cause;
    const char* likely;  // the likely cause the runner names
};

const StuckCase kCases[] = {
    {"the data-write port word pointed at no port", "artist10", "call 30 bx=1502 cx=0x0300\n", "t.pcs:8:",
     "acrtc_read_word: status port 0x03E0 never showed read FIFO ready (mask 0x04, last 0x23)",
     "no command running, its write FIFO empty", "likely cause: a parameter word set through API code 30"},
    {"the CCR image word pausing the chip", "artist10", "call 30 bx=1563 cx=0xFFFF\ncall 2\n", "t.pcs:8:",
     "acrtc_wait_idle: status port 0x03E0 never showed write FIFO empty or command end (mask 0x21, last 0x02)",
     "paused (CCR bit 14) with words waiting in its write FIFO", "likely cause: a parameter word set through API code 30"},
    {"gddart10 on an ARTIST-12", "artist12", "", "t.pcs:7:",
     "acrtc_read_word: status port 0x03E0 never showed read FIFO ready (mask 0x04, last 0x23)",
     "no command running", "likely cause: GDDART10 is the driver for the ARTIST-10 (board artist10)"},
};

TEST(StuckWaits, AWaitThatCanNeverEndFailsAtOnceNamingTheWaitPortMaskAndCause) {
    for (const StuckCase& c : kCases) {
        const std::string script = std::string("board ") + c.board + "\ndos GDDART10\nquarn\ncall 0\ncall 2\ncall 3\n" +
                                   c.before + "call 5\ncall 15 bx=0 cx=0 dx=100 si=100\n";
        const pcsimtest::ScriptRun r = pcsimtest::run_script(script);
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_NE(r.err.find(c.line), std::string::npos) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(c.wait), std::string::npos) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(c.cause), std::string::npos) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(std::string(c.line) + " " + c.likely), std::string::npos) << c.what << ": " << r.err;
        // Not after the four hours of the wait budget: after the polls a counted wait could still make.
        EXPECT_NE(r.err.find("65536 times in a row"), std::string::npos) << c.what << ": " << r.err;
    }
}

}  // namespace
