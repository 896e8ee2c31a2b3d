// The status waits of the HD63484 layer against boards that stall: behind a big fill the chip keeping time
// makes each wait poll until the chip catches up (and no word is lost), and a chip that never answers ends
// the wait through the machine's wait budget with an error that names the wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "driver/acrtc/acrtc_commands.h"
#include "driver/acrtc/acrtc_lists.h"
#include "driver/acrtc/acrtc_parameters.h"
#include "driver/acrtc/acrtc_register_image.h"
#include "driver/acrtc/acrtc_waits.h"
#include "pc/core/errors.h"
#include "tests/driver/acrtc/acrtc_fixture.h"

namespace {

using gdtest::Artist10UnderTest;
using namespace gd::acrtc;

size_t status_reads(const std::string& trace) { return size_t(std::count(trace.begin(), trace.end(), 's')); }

// A filled rectangle of 100 x 100 pixels at the origin: about 5 ms of drawing on a chip that keeps time.
// The chip takes its words at once, so the write FIFO is empty while the chip is still busy.
void big_fill(Artist10UnderTest& a) {
    gd::acrtc_program_registers(a.g);
    gd::acrtc_send_list(a.g, GD_ACRTC_LIST(origin));
    gd::acrtc_send_command(a.g, {kAmove, 0, 0});
    gd::acrtc_send_command(a.g, {kAfrct, 99, uint16_t(-99)});
    a.take_trace();
}

struct StallCase {
    const char* wait;
    size_t waits;  // status reads when every bit is there at the first look
    std::function<uint16_t(Artist10UnderTest&)> run;          // a word it read, if any
    std::function<void(Artist10UnderTest&, uint16_t)> check;  // the chip got everything
};

const StallCase kStalls[] = {
    {"acrtc_wait_idle: the second command behind the fill", 2,
     [](Artist10UnderTest& a) {
         gd::acrtc_write_parameter(a.g, kAreaXMin, 11);  // into the empty FIFO, behind the fill
         gd::acrtc_write_parameter(a.g, kAreaYMin, 22);  // waits until the first is taken
         return uint16_t(0);
     },
     [](Artist10UnderTest& a, uint16_t) {
         EXPECT_EQ(a.parameter(kAreaXMin), 11);
         EXPECT_EQ(a.parameter(kAreaYMin), 22);
     }},
    {"acrtc_wait_ready: a paced pattern list behind the fill", 1 + 18,
     [](Artist10UnderTest& a) {
         gd::acrtc_send_list_paced(a.g, GD_ACRTC_LIST(solid_pattern));
         return uint16_t(0);
     },
     [](Artist10UnderTest& a, uint16_t) {
         for (uint8_t row = 0; row < 16; ++row) EXPECT_EQ(a.board.chip().drawing().pattern().ram(row), 0xFFFF);
     }},
    {"acrtc_read_word: a pointer read behind the fill", 1 + 1,
     [](Artist10UnderTest& a) {
         gd::acrtc_send_list(a.g, GD_ACRTC_LIST(drawing_pointer_high_read));
         return gd::acrtc_read_word(a.g);
     },
     [](Artist10UnderTest& a, uint16_t answered) {
         EXPECT_EQ(answered, a.parameter(kDrawingPointerHigh)) << "the word the chip answered";
     }},
};

TEST(AcrtcWaits, EachWaitPollsAChipBusyWithAFillUntilItCatchesUp) {
    for (const StallCase& c : kStalls) {
        for (bool keeps_time : {false, true}) {
            pc::AcrtcBoardOptions o;
            o.chip_keeps_time = keeps_time;
            Artist10UnderTest a(o);
            big_fill(a);
            const uint16_t answered = c.run(a);
            const size_t reads = status_reads(a.take_trace());
            if (!keeps_time)
                EXPECT_EQ(reads, c.waits) << c.wait << ": a chip that is always ready is looked at once per wait";
            else
                EXPECT_GT(reads, c.waits + 1000) << c.wait << ": the wait polled while the chip drew";
            c.check(a, answered);
        }
    }
}

struct NeverCase {
    const char* wait;
    std::function<void(Artist10UnderTest&)> run;
};
const NeverCase kNevers[] = {
    {"acrtc_wait_idle",
     [](Artist10UnderTest& a) {
         gd::acrtc_write_parameter(a.g, kAreaXMin, 1);
         gd::acrtc_write_parameter(a.g, kAreaYMin, 2);
     }},
    {"acrtc_wait_ready", [](Artist10UnderTest& a) { gd::acrtc_send_list_paced(a.g, GD_ACRTC_LIST(solid_pattern)); }},
    {"acrtc_read_word", [](Artist10UnderTest& a) { gd::acrtc_read_word(a.g); }},
};

TEST(AcrtcWaits, AWaitTheBoardNeverSatisfiesEndsThroughTheWaitBudget) {
    for (const NeverCase& c : kNevers) {
        Artist10UnderTest a;
        a.board.chip().write_register(kCcr, 0x4000);  // paused: the chip takes no more words
        a.d.m.set_wait_budget_ns(20'000'000);
        a.d.m.reset_poll_budget();
        try {
            c.run(a);
            ADD_FAILURE() << c.wait << " returned from a board that never answers";
        } catch (const pc::PollBudgetExceeded& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.wait), std::string::npos) << what;
            EXPECT_NE(what.find("0x03E0"), std::string::npos) << "names the status port: " << what;
        }
    }
}

}  // namespace
