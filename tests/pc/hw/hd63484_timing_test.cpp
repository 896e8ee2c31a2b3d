// The chip's virtual time: drawing takes about 500 ns per pixel, register and pattern words a few cycles,
// and the status bits and FIFOs follow that time.
#include <gtest/gtest.h>

#include <vector>

#include "acrtc_host.h"
#include "pc/core/errors.h"

namespace {

using hwtest::AcrtcHost;
using hwtest::Artist10Bench;
using hwtest::replicated;
using hwtest::u16;
using pc::MachineError;

constexpr uint64_t kPixelNs = 500;

TEST(Hd63484Timing, ABigFillKeepsTheChipBusyAndAWordSentIntoTheFullFifoFailsLoudly) {
    Artist10Bench b;
    AcrtcHost& h = b.host;
    h.colours(0, replicated(3, 4));
    h.move(0, 0);
    h.wait(0x20);
    h.command({0xC000, 99, u16(-99)});  // AFRCT over 100 x 100 pixels: 5 ms of drawing
    const uint64_t sent = b.machine.now_ns();
    EXPECT_EQ(h.status(), 0x03) << "the chip took the words and draws: FIFO empty and ready, no command end";
    for (int i = 0; i < 8; ++i) h.send_word(0xCC00);  // DOTs behind the fill, without waiting
    EXPECT_EQ(h.status(), 0x00) << "eight words wait: the FIFO is full";
    EXPECT_THROW(h.send_word(0xCC00), MachineError) << "a ninth word would be lost";
    h.wait(0x20);
    const uint64_t took = b.machine.now_ns() - sent;
    EXPECT_GE(took, 10'000 * kPixelNs);
    EXPECT_LT(took, 10'000 * kPixelNs + 40'000);
    EXPECT_EQ(h.status(), 0x23);
}

struct BusyCase {
    const char* what;
    std::vector<uint16_t> words;
    uint64_t work;  // pixels walked or words moved
};

TEST(Hd63484Timing, ADrawingCommandKeepsTheChipBusyForThePixelsItWalks) {
    const BusyCase cases[] = {
        {"ALINE of 300 pixels", {0x8800, 300, 0}, 300},
        {"AFRCT of 40 x 25", {0xC000, 39, u16(-24)}, 40 * 25},
        {"ARCT outline of 20 x 10", {0x9000, 19, u16(-9)}, 2 * 19 + 2 * 9},
        {"CRCL of radius 100 (clipped: walked all the same)", {0xA840, 100}, 0},
        {"AGCPY of 30 x 20", {0xE000, 200, u16(-200), 29, 19}, 30 * 20},
        {"CLR of 64 x 10 words", {0x5800, 0x1111, 63, u16(-9)}, 64 * 10},
    };
    for (const BusyCase& c : cases) {
        Artist10Bench b;
        b.host.area(0, 0, 0, 0);
        b.host.move(0, 0);
        b.host.home_rwp();
        b.host.wait(0x20);
        b.host.command(c.words);
        const uint64_t sent = b.machine.now_ns();
        b.host.wait(0x20);
        const uint64_t took = b.machine.now_ns() - sent;
        if (c.work) {
            EXPECT_GE(took + 1000, c.work * kPixelNs) << c.what;
            EXPECT_LE(took, c.work * kPixelNs + 2000) << c.what;
        } else {
            // A circle of radius r walks about 5.66 r pixels.
            EXPECT_NEAR(double(took), 566.0 * kPixelNs, 20.0 * kPixelNs) << c.what;
        }
    }
}

TEST(Hd63484Timing, RegisterAndPatternListsSentWithoutWaitingKeepUpWithTheBus) {
    // Byte pairs on the ARTIST-10, words on a GALLERY-S/E.
    for (const char* kind : {"artist10", "galse"}) {
        pc::Machine m;
        pc::AcrtcBoard& board = pc::attach_acrtc_board(m, *pc::find_acrtc_board_row(kind));
        AcrtcHost h(m, hwtest::AcrtcHostPorts::of(board, board.row().bus != pc::AcrtcBus::BytePairs));
        h.select_fifo();
        h.wait(0x21);
        std::vector<uint16_t> list = {0x1800, 16};
        list.insert(list.end(), 16, 0xAAAA);
        for (uint16_t reg : {5, 6, 7, 0, 1}) list.insert(list.end(), {uint16_t(0x0800 | reg), 0});
        // Each word takes the chip a few cycles, less than the bus needs to send the next.
        for (uint16_t w : list) {
            h.send_word(w);
            EXPECT_NE(h.status() & 0x01, 0) << kind << ": the chip keeps the FIFO empty";
        }
        EXPECT_EQ(board.chip().drawing().pattern().ram(15), 0xAAAA) << kind;
    }
}

TEST(Hd63484Timing, AnAnswerIsInTheReadFifoOnlyOnceItsCommandHasRun) {
    Artist10Bench b;
    b.host.move(0, 0);
    b.host.wait(0x21);
    b.host.command({0xC000, 49, u16(-49)});  // 2,500 pixels: 1.25 ms
    b.host.send_word(0x0C12);                // RPR x of the current point, behind it
    EXPECT_EQ(b.host.status() & 0x04, 0);
    EXPECT_THROW(b.machine.ports().in8(0x3E1), MachineError) << "reading before read ready";
    EXPECT_EQ(b.host.read_word(), 0);
    EXPECT_GE(b.machine.now_ns(), 2'500 * kPixelNs);
}

TEST(Hd63484Timing, WithoutTimeEveryCommandIsDoneAtOnce) {
    pc::Machine m;
    pc::AcrtcBoardOptions o;
    o.register_presets = pc::artist10_preset_1024x768(4);
    o.chip_keeps_time = false;
    pc::AcrtcBoard& board = hwtest::attach_artist10(m, o);
    AcrtcHost h(m);
    h.select_fifo();
    h.origin();
    for (int i = 0; i < 20; ++i) {
        h.send_word(0xC000);  // AFRCT over the whole screen, back to back without a wait
        h.send_word(1023);
        h.send_word(u16(-767));
        EXPECT_EQ(h.status(), 0x23);
    }
    EXPECT_EQ(board.chip().command_end_ns(), m.now_ns() - m.costs().port_access_ns);
}

struct SnapshotCase {
    const char* what;
    void (*start)(Artist10Bench&);  // leaves words waiting in the write FIFO
};

// What the host sees from the saved moment on: the status now, when the FIFO has room again, when the last
// command ends, and a pixel the waiting words draw.
std::vector<uint64_t> finish(Artist10Bench& b) {
    std::vector<uint64_t> seen = {b.host.status()};
    b.host.write_register(0x02, 0x0200);  // no pause (4 bits per pixel, as before)
    b.host.select_fifo();
    seen.push_back(b.host.status());
    b.host.wait(0x02);
    seen.push_back(b.machine.now_ns());
    b.host.wait(0x20);
    seen.push_back(b.machine.now_ns());
    seen.push_back(b.px(3, 4));
    return seen;
}

TEST(Hd63484Timing, WordsWaitingInTheFifoComeBackFromASnapshotWithTheirTimes) {
    const SnapshotCase cases[] = {
        {"eight words behind a fill",
         [](Artist10Bench& b) {
             b.host.colours(0, replicated(9, 4));
             b.host.move(0, 0);
             b.host.command({0xC000, 99, u16(-99)});
             b.host.move(3, 4);
             for (int i = 0; i < 5; ++i) b.host.send_word(0xCC00);  // with AMOVE's three: a full FIFO
         }},
        {"words held by a pause",
         [](Artist10Bench& b) {
             b.host.colours(0, replicated(9, 4));
             b.host.write_register(0x02, 0x4200);
             b.host.select_fifo();
             for (uint16_t w : {uint16_t(0x8000), uint16_t(3), u16(-4), uint16_t(0xCC00)}) b.host.send_word(w);
         }},
    };
    for (const SnapshotCase& c : cases) {
        Artist10Bench b;
        c.start(b);
        const auto snapshot = b.machine.save();
        const std::vector<uint64_t> first = finish(b);
        EXPECT_EQ(first[4], 9u) << c.what;
        b.machine.restore(*snapshot);
        EXPECT_EQ(finish(b), first) << c.what;
    }
}

TEST(Hd63484, ResetBringsTheChipBackAsAtPowerUp) {
    Artist10Bench b;
    b.paint(5, 5, 7);
    b.host.command({0x0C00});  // an answer left unread
    b.host.send_word(0x8000);  // a command missing its parameters
    b.board.chip().reset();
    EXPECT_EQ(b.host.status(), 0x23);
    EXPECT_EQ(b.board.chip().control().read(0x02), 0);
    EXPECT_EQ(b.board.chip().control().read(0xCA), 0);
    EXPECT_EQ(b.board.chip().drawing().read_parameter(1), 0);
    EXPECT_EQ(b.board.chip().memory().allocated_words(), 0u);
    EXPECT_EQ(b.board.chip().memory().read(0), 0);
    b.host.command({0x8000, 3, 4});  // taken as a new command
    EXPECT_EQ(b.board.chip().drawing().current_point(), (pc::ChipPoint{3, 4}));
}

}  // namespace
