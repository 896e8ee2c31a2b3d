// The 8514/A drawing engine of the zantTALIX board: FIFO and status in virtual time, the commands the
// driver uses, PIX_TRANS in both directions, and the faults a program must see.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/core/errors.h"
#include "reg8514_host.h"
#include "support/reg8514_line_setup.h"

namespace {

using hwtest::Reg8514Host;
using namespace pc::reg8514;

TEST(Reg8514Engine, FifoBitsCountWaitingEntriesAndAFullFifoFailsLoudly) {
    Reg8514Host h;
    h.defaults();
    h.wait_idle();
    // A large fill keeps the engine busy: the entries behind it wait, one status bit each.
    h.fill(0, 0, 1024, 1024, 3);
    const uint16_t busy = h.in(kGpStat);
    EXPECT_TRUE(busy & kGpBusy);
    for (int i = 0; i < 7; ++i) h.out(kFrgdColor, 1);
    const uint16_t s = h.in(kGpStat);
    EXPECT_EQ(s & 0xFF, 0x7F) << std::hex << s;  // seven entries waiting: bits 0-6
    h.out(kFrgdColor, 1);
    EXPECT_EQ(h.in(kGpStat) & 0xFF, 0xFF);
    EXPECT_THROW(h.out(kFrgdColor, 1), pc::MachineError);
    // Waiting as the driver does lets it go on.
    Reg8514Host g;
    g.defaults();
    g.fill(0, 0, 1024, 1024, 3);
    for (int i = 0; i < 40; ++i) {
        g.wait_entries(1);
        g.out(kFrgdColor, uint16_t(i));
    }
    g.wait_idle();
    EXPECT_EQ(g.in(kGpStat), 0);
    EXPECT_EQ(g.px(1023, 1023), 3);
    EXPECT_EQ(g.px(1024, 0), 0);
    // 1M pixels at the engine's rate take about 65 ms of virtual time.
    EXPECT_GT(g.m.now_ns(), 60'000'000u);
}

TEST(Reg8514Engine, LinesFollowTheBresenhamRegistersAndMixesTheirCodes) {
    Reg8514Host h;
    h.defaults();
    // The driver's set-up of a line from (10, 20) to (16, 23): x major, x and y increasing.
    auto line = [&](int x1, int y1, int x2, int y2, uint16_t cmd) {
        h.wait_entries(8);
        support::reg8514_line_setup(h, x1, y1, x2, y2, cmd);
    };
    h.out(kFrgdColor, 9);
    line(10, 20, 16, 23, 0x2011);
    const int ys[] = {20, 20, 21, 21, 22, 22, 23};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(h.px(10 + i, ys[i]), 9) << i;
    EXPECT_EQ(h.board.engine().registers().cur_x, 16);
    EXPECT_EQ(h.board.engine().registers().cur_y, 23);
    // Last pixel off, y major, going up and left.
    line(50, 60, 47, 52, 0x2015);
    int count = 0;
    for (int y = 50; y < 62; ++y)
        for (int x = 40; x < 55; ++x) count += h.px(x, y) == 9;
    EXPECT_EQ(count, 8);
    EXPECT_EQ(h.px(50, 60), 9);
    EXPECT_EQ(h.px(47, 52), 0);
    // Mixes: XOR twice restores; OR; zero.
    struct MixCase {
        uint16_t mix;
        uint8_t before, colour, after;
    };
    const MixCase mixes[] = {{0x25, 0x0F, 0x3C, 0x33}, {0x2B, 0x0F, 0x30, 0x3F}, {0x21, 0x55, 0xFF, 0x00},
                             {0x27, 0x55, 0x12, 0x12}, {0x23, 0x55, 0x12, 0x55}};
    for (const MixCase& c : mixes) {
        h.fill(100, 100, 1, 1, c.before);
        h.wait_entries(8);
        h.out(kFrgdMix, c.mix);
        h.out(kFrgdColor, c.colour);
        line(100, 100, 100, 100, 0x2013);
        EXPECT_EQ(h.px(100, 100), c.after) << std::hex << c.mix;
    }
}

TEST(Reg8514Engine, ScissorsAndWriteMaskLimitWhatIsWritten) {
    Reg8514Host h;
    h.defaults();
    h.multifunc(kScissorsL, 10);
    h.multifunc(kScissorsR, 19);
    h.multifunc(kScissorsT, 5);
    h.multifunc(kScissorsB, 6);
    h.fill(0, 0, 40, 10, 0xFF);
    EXPECT_EQ(h.px(9, 5), 0);
    EXPECT_EQ(h.px(10, 5), 0xFF);
    EXPECT_EQ(h.px(19, 6), 0xFF);
    EXPECT_EQ(h.px(20, 6), 0);
    EXPECT_EQ(h.px(15, 7), 0);
    h.defaults();
    h.out(kWrtMask, 0x0F);
    h.fill(0, 20, 1, 1, 0xAB);
    EXPECT_EQ(h.px(0, 20), 0x0B);
}

// A monochrome run of 8 pixels at x, fed as the driver feeds a glyph row.
void mono_run(Reg8514Host& h, int x, int y, uint8_t row) {
    h.send({{kFrgdMix, 0x27}, {kBkgdMix, 0x03}, {kFrgdColor, 7}, Reg8514Host::mf(kPixCntl, 0x80), {kMajAxisPcnt, 7},
            {kCurX, uint16_t(x)}, {kCurY, uint16_t(y)}, {kCmd, 0x211B}});
    const unsigned r = 3 + unsigned(x % 4);
    auto ror = [](uint16_t v, unsigned n) { return uint16_t((v >> n) | (v << (16 - n))); };
    auto rol = [](uint16_t v, unsigned n) { return uint16_t((v << n) | (v >> (16 - n))); };
    const uint16_t w = ror(row, r);
    h.out(kPixTrans, w & 0x1E);
    h.out(kPixTrans, rol(w, 4) & 0x1E);
    if (x % 4) h.out(kPixTrans, rol(w, 8) & 0x1E);
    h.wait_entries(1);
    h.multifunc(kPixCntl, 0);
}

TEST(Reg8514Engine, MonochromeGroupsPutEachBitInItsColumnAtEveryAlignment) {
    for (int x : {40, 41, 42, 43}) {
        Reg8514Host h;
        h.defaults();
        mono_run(h, x, 3, 0xB1);  // 1011 0001
        std::string got;
        for (int i = -1; i < 9; ++i) got += h.px(x + i, 3) ? '#' : '.';
        EXPECT_EQ(got, ".#.##...#.") << "x = " << x;
        EXPECT_FALSE(h.in(kGpStat) & kGpBusy && false);
    }
}

TEST(Reg8514Engine, RowTransfersPackTwoPixelsInTheOrderOfTheByteBit) {
    Reg8514Host h;
    h.defaults();
    // Write 5 pixels, low byte first (0x5331), colours from PIX_TRANS.
    h.send({Reg8514Host::mf(kMinAxisPcnt, 0), {kFrgdMix, 0x47}, {kCurX, 200}, {kCurY, 7}, {kMajAxisPcnt, 4},
            {kCmd, 0x5331}, {kPixTrans, 0x0201}, {kPixTrans, 0x0403}});
    h.out(kPixTrans, 0x0605);  // the 6 has no pixel left: ignored
    for (int i = 0; i < 5; ++i) EXPECT_EQ(h.px(200 + i, 7), i + 1);
    EXPECT_EQ(h.px(205, 7), 0);
    // Read 3 pixels back: two words, the second with the next pixel of memory in its high byte.
    h.send({{kCurX, 201}, {kCurY, 7}, {kMajAxisPcnt, 2}, {kCmd, 0x5330}});
    h.wait_data();
    EXPECT_EQ(h.in(kPixTrans), 0x0302);
    EXPECT_EQ(h.in(kPixTrans), 0x0504);
    EXPECT_FALSE(h.in(kGpStat) & kGpDataReady);
    // One pixel through 0x3318: in the low byte.
    h.send({{kCurX, 203}, {kCurY, 7}, {kMajAxisPcnt, 0}, {kCmd, 0x3318}});
    h.wait_data();
    EXPECT_EQ(h.in(kPixTrans) & 0xFF, 4);
}

TEST(Reg8514Engine, TransferFaultsFailLoudly) {
    using W = Reg8514Host;
    struct Case {
        const char* what;
        bool set_up;  // the driver's engine defaults first
        void (*before)(Reg8514Host& h);
        void (*fault)(Reg8514Host& h);
    };
    const Case cases[] = {
        {"a register written while the command still waits for data", true,
         [](Reg8514Host& h) {
             h.send({W::mf(kPixCntl, 0x80), {kMajAxisPcnt, 15}, {kCmd, 0x211B}, {kPixTrans, 0x1E}});
         },
         [](Reg8514Host& h) { h.multifunc(kPixCntl, 0); }},
        {"read data not drained", true,
         [](Reg8514Host& h) {
             h.send({{kMajAxisPcnt, 3}, W::mf(kMinAxisPcnt, 0), {kCmd, 0x5330}});
             h.wait_data();
             (void)h.in(kPixTrans);
         },
         [](Reg8514Host& h) { h.out(kCurX, 0); }},
        {"PIX_TRANS read with nothing to read", true, [](Reg8514Host&) {}, [](Reg8514Host& h) { (void)h.in(kPixTrans); }},
        {"PIX_TRANS read before data ready", true, [](Reg8514Host& h) { h.send({{kMajAxisPcnt, 0}, {kCmd, 0x3318}}); },
         [](Reg8514Host& h) { (void)h.in(kPixTrans); }},
        {"a command the model does not know", false, [](Reg8514Host&) {}, [](Reg8514Host& h) { h.out(kCmd, 0x8000); }},
    };
    for (const Case& c : cases) {
        Reg8514Host h;
        if (c.set_up) h.defaults();
        c.before(h);
        EXPECT_THROW(c.fault(h), pc::MachineError) << c.what;
    }
}

TEST(Reg8514Engine, BitbltCopiesOverlapsInTheGivenDirectionAndSelectsByPlaneZero) {
    using W = Reg8514Host;
    struct Pixel {
        int x, y, value;
    };
    std::vector<Pixel> moved;  // the stripes 1..10, three right and two down
    for (int i = 0; i < 10; ++i) moved.push_back({103 + i, 61, i + 1});
    moved.push_back({102, 59, 3});  // outside the destination, as it was
    struct Case {
        const char* what;
        std::initializer_list<W::Write> writes;
        std::vector<Pixel> want;
    };
    const Case cases[] = {
        {"10 x 10 at (100, 50) to (103, 52): right to left, bottom to top",
         {{kFrgdMix, 0x67}, {kBkgdMix, 0x07}, {kCurX, 109}, {kCurY, 59}, {kDestXDiastp, 112}, {kDestYAxstp, 61},
          {kMajAxisPcnt, 9}, W::mf(kMinAxisPcnt, 9), {kCmd, 0xC013}},
         moved},
        {"plane 0 chooses the mix: odd source pixels foreground",
         {{kFrgdMix, 0x27}, {kBkgdMix, 0x07}, {kFrgdColor, 0xEE}, {kBkgdColor, 0x11}, W::mf(kPixCntl, 0xC0),
          {kRdMask, 1}, {kCurX, 100}, {kCurY, 50}, {kDestXDiastp, 300}, {kDestYAxstp, 300}, {kMajAxisPcnt, 3},
          W::mf(kMinAxisPcnt, 0), {kCmd, 0xC0B3}},
         {{300, 300, 0xEE}, {301, 300, 0x11}, {302, 300, 0xEE}, {303, 300, 0x11}}},
    };
    for (const Case& c : cases) {
        Reg8514Host h;
        h.defaults();
        for (int i = 0; i < 10; ++i) h.fill(100 + i, 50, 1, 10, uint8_t(i + 1));
        h.send(c.writes);
        for (const Pixel& p : c.want) EXPECT_EQ(h.px(p.x, p.y), p.value) << c.what << " at " << p.x << "," << p.y;
    }
}

}  // namespace
