// The status waits of the HD63484 layer against boards that stall: a slow chip makes each wait poll until
// the chip catches up (and no word is lost), a chip that never answers ends the wait through the
// machine's poll budget with an error that names the wait.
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

size_t status_reads(const std::string& trace) { return size_t(std::count(trace.begin(), trace.end(), 's')); }

struct StallCase {
    const char* wait;
    size_t waits;  // status reads when every bit is there at the first look
    std::function<void(Artist10UnderTest&)> run;
    std::function<void(Artist10UnderTest&)> check;  // the chip got everything
};

const StallCase kStalls[] = {
    {"acrtc_wait_idle: a command behind one still running", 3,
     [](Artist10UnderTest& a) {
         gd::acrtc_write_parameter(a.g, 8, 11);
         gd::acrtc_write_parameter(a.g, 9, 22);
         gd::acrtc_write_parameter(a.g, 10, 33);
     },
     [](Artist10UnderTest& a) {
         EXPECT_EQ(a.parameter(8), 11);
         EXPECT_EQ(a.parameter(9), 22);
         EXPECT_EQ(a.parameter(10), 33);
     }},
    {"acrtc_wait_ready: a paced pattern list behind a running command", 1 + 1 + 18,
     [](Artist10UnderTest& a) {
         gd::acrtc_write_parameter(a.g, 8, 1);
         gd::acrtc_send_list_paced(a.g, GD_ACRTC_LIST(solid_pattern));
     },
     [](Artist10UnderTest& a) {
         for (uint8_t row = 0; row < 16; ++row) EXPECT_EQ(a.board.chip().drawing().pattern().ram(row), 0xFFFF);
     }},
    {"acrtc_read_word: the drawing pointer read behind a move", 6,
     [](Artist10UnderTest& a) {
         gd::acrtc_program_registers(a.g);
         gd::acrtc_send_list(a.g, GD_ACRTC_LIST(origin));
         a.take_trace();
         a.g.d.work.x1 = 5;
         a.g.d.work.y1 = 2;
         gd::acrtc_point_rwp(a.g);
     },
     [](Artist10UnderTest& a) {
         EXPECT_EQ(a.parameter(12), 0x4000);
         EXPECT_EQ(a.parameter(13), 0x4020);
         const uint16_t remembered = a.acrtc().drawing_pointer_low;
         EXPECT_EQ(remembered, 0x4028) << "with the pixel's bit offset, for read_pixel";
     }},
};

TEST(AcrtcWaits, EachWaitPollsASlowChipUntilItCatchesUp) {
    for (const StallCase& c : kStalls) {
        for (uint64_t command_ns : {uint64_t(0), uint64_t(50'000)}) {
            Artist10UnderTest a(gdtest::slow_chip(command_ns));
            c.run(a);
            const size_t reads = status_reads(a.take_trace());
            if (command_ns == 0)
                EXPECT_EQ(reads, c.waits) << c.wait << ": a chip that is always ready is looked at once per wait";
            else
                EXPECT_GT(reads, c.waits) << c.wait << ": the wait polled while the chip was busy";
            gd::acrtc_wait_idle(a.g);  // the chip has taken the last command
            c.check(a);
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
         gd::acrtc_write_parameter(a.g, 8, 1);
         gd::acrtc_write_parameter(a.g, 9, 2);
     }},
    {"acrtc_wait_ready", [](Artist10UnderTest& a) { gd::acrtc_send_list_paced(a.g, GD_ACRTC_LIST(solid_pattern)); }},
    {"acrtc_read_word", [](Artist10UnderTest& a) { gd::acrtc_read_word(a.g); }},
};

TEST(AcrtcWaits, AWaitTheBoardNeverSatisfiesEndsThroughThePollBudget) {
    for (const NeverCase& c : kNevers) {
        Artist10UnderTest a;
        a.board.chip().write_register(gd::acrtc::kCcr, 0x4000);  // paused: the chip takes no more words
        a.d.m.reset_poll_budget();
        a.d.m.set_poll_budget(20'000);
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
