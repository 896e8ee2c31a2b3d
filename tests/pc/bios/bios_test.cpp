#include <gtest/gtest.h>

#include <string>

#include "pc/bios/bios.h"
#include "pc/core/errors.h"

namespace {

using pc::Bios;
using pc::FarPtr;
using pc::Machine;
using pc::Regs;

Regs stack_regs() {
    Regs r;
    r.ss = 0x0700;
    r.sp = 0x0400;
    return r;
}

TEST(Bios, TickCounterFollowsVirtualTime) {
    Machine m;
    Bios::install(m);
    EXPECT_EQ(m.mem().read32(FarPtr{0x40, 0x6C}), 0u);
    m.spend(pc::timer_clocks_to_ns(65536 * 3));
    EXPECT_EQ(m.mem().read32(FarPtr{0x40, 0x6C}), 3u);
}

TEST(Bios, TheMidnightFlagIsSetOncePerMidnight) {
    Machine m;
    Bios& bios = Bios::install(m);
    bios.set_start_ticks(0x1800B0 - 2);  // two ticks before midnight
    m.spend(pc::timer_clocks_to_ns(65536 * 3));
    EXPECT_EQ(m.mem().read32(FarPtr{0x40, 0x6C}), 1u);
    EXPECT_EQ(m.mem().read8(FarPtr{0x40, 0x70}), 1);
    m.mem().write8(pc::linear(0x40, 0x70), 0);  // DOS takes the flag
    m.spend(pc::timer_clocks_to_ns(65536));
    EXPECT_EQ(m.mem().read32(FarPtr{0x40, 0x6C}), 2u);
    EXPECT_EQ(m.mem().read8(FarPtr{0x40, 0x70}), 0) << "no new midnight";
}

TEST(Bios, ReadingTheTickCounterCostsTimeSoAWaitForTheNextTickEnds) {
    Machine m;
    Bios::install(m);
    uint8_t first = m.mem().read8(FarPtr{0x40, 0x6C});
    int reads = 0;
    while (m.mem().read8(FarPtr{0x40, 0x6C}) == first) ++reads;
    EXPECT_NEAR(double(m.now_ns()), 54'925'000.0, 10'000.0);
    EXPECT_GT(reads, 50'000);
}

TEST(Bios, CharacterAndAttributeAtTheCursor) {
    Machine m;
    auto& bios = Bios::install(m);
    Regs r = stack_regs();
    r.ax = 0x0200;
    r.bx = 0;
    r.dx = 0x0305;  // row 3, column 5
    m.interrupt(0x10, r);
    r.ax = 0x0900 | 'Q';
    r.bx = 0x001E;
    r.cx = 3;
    m.interrupt(0x10, r);
    auto rows = bios.text_rows();
    EXPECT_EQ(rows[3].substr(4, 5), " QQQ ");
    EXPECT_EQ(bios.attribute_at(3, 6), 0x1E);
    EXPECT_EQ(bios.cursor_row(), 3);  // AH = 09h does not move the cursor
    EXPECT_EQ(bios.cursor_col(), 5);
    r.ax = 0x0300;
    m.interrupt(0x10, r);
    EXPECT_EQ(r.dx, 0x0305);
}

// Teletype output (int 10h AH = 0Eh, and what DOS prints): CR, LF and backspace move the cursor, a full row
// goes on in the next one, and below the last row the screen scrolls up.
TEST(Bios, TeletypeWritesAtTheCursorWrapsAndScrolls) {
    Machine m;
    auto& bios = Bios::install(m);
    Regs r = stack_regs();
    for (char c : std::string("AB\bC\r\nDE")) {
        r.ax = uint16_t(0x0E00 | uint8_t(c));
        m.interrupt(0x10, r);
    }
    EXPECT_EQ(bios.text_rows()[0].substr(0, 3), "AC ");
    EXPECT_EQ(bios.text_rows()[1].substr(0, 3), "DE ");
    EXPECT_EQ(bios.cursor_row(), 1);
    EXPECT_EQ(bios.cursor_col(), 2);
    for (int i = 0; i < 80; ++i) bios.teletype('x');
    EXPECT_EQ(bios.text_rows()[1].substr(2), std::string(78, 'x'));
    EXPECT_EQ(bios.text_rows()[2].substr(0, 3), "xx ");
    for (int row = 0; row < 24; ++row) bios.teletype('\n');
    EXPECT_EQ(bios.cursor_row(), 24);
    const auto rows = bios.text_rows();
    EXPECT_EQ(rows[0].substr(0, 3), "xx ") << "two rows scrolled off the top";
    EXPECT_EQ(rows[24], std::string(80, ' '));
    EXPECT_EQ(bios.attribute_at(24, 0), 0x07);
}

TEST(Bios, KeyQueueAndTheWaitThatWouldNeverEnd) {
    Machine m;
    auto& bios = Bios::install(m);
    Regs r = stack_regs();
    r.ax = 0x0100;
    m.interrupt(0x16, r);
    EXPECT_TRUE(r.zero());
    bios.push_key(0x011B);  // Esc
    r.ax = 0x0100;
    m.interrupt(0x16, r);
    EXPECT_FALSE(r.zero());
    EXPECT_EQ(r.ax, 0x011B);
    r.ax = 0x0000;
    m.interrupt(0x16, r);
    EXPECT_EQ(r.ax, 0x011B);
    EXPECT_EQ(bios.keys_waiting(), 0u);
    r.ax = 0x0000;
    EXPECT_THROW(m.interrupt(0x16, r), pc::MachineError);
}

TEST(Bios, UnusedVectorsPointAtABareReturn) {
    Machine m;
    Bios::install(m);
    Regs r = stack_regs();
    r.ax = 0x4321;
    m.interrupt(0x7C, r);
    EXPECT_EQ(r.ax, 0x4321);
    EXPECT_EQ(m.vector(0x7C).seg, Bios::kSegment);
}

}  // namespace
