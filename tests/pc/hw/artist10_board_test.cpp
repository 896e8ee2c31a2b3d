#include <gtest/gtest.h>

#include <vector>

#include "acrtc_host.h"
#include "pc/core/errors.h"
#include "pc/picture/monitor.h"

namespace {

using hwtest::AcrtcHost;
using hwtest::Artist10Bench;
using pc::ControlPortAccess;

TEST(Artist10Board, ControlPortAccessesAreLoggedInOrderAndBasePlusFourReadsTheConfiguredByte) {
    pc::Machine m;
    pc::AcrtcBoardOptions o;
    o.latch_reads = 0xA7;
    pc::AcrtcBoard& board = hwtest::attach_artist10(m, o);
    pc::PortBus& bus = m.ports();
    // The driver's reset and switch to 4 bits per pixel.
    bus.out8(0x3E6, 7);
    for (uint8_t v : {7, 6, 0}) bus.out8(0x3E3, v);
    uint8_t read = bus.in8(0x3E4);
    bus.out8(0x3E4, uint8_t((read & 0xF4) | 1));
    bus.out8(0x3E3, 0);
    EXPECT_EQ(bus.in8(0x3E6), 0xFF);  // a write-only latch
    std::vector<ControlPortAccess> log = board.control_log();
    ASSERT_EQ(log.size(), 8u);
    const ControlPortAccess want[] = {{0x3E6, 7, true, 0}, {0x3E3, 7, true, 0}, {0x3E3, 6, true, 0},
                                      {0x3E3, 0, true, 0}, {0x3E4, 0xA7, false, 0}, {0x3E4, 0xA5, true, 0},
                                      {0x3E3, 0, true, 0}, {0x3E6, 0xFF, false, 0}};
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].port, want[i].port) << i;
        EXPECT_EQ(log[i].value, want[i].value) << i;
        EXPECT_EQ(log[i].write, want[i].write) << i;
        if (i > 0) {
            EXPECT_GT(log[i].time_ns, log[i - 1].time_ns) << "virtual time stamps " << i;
        }
    }
    EXPECT_EQ(bus.in8(0x3E4), 0xA7);  // a write does not change what the port reads
    EXPECT_TRUE(bus.unclaimed_log().empty());
    // A long poll of the readable port keeps the log bounded but counts every access.
    board.clear_control_log();
    for (size_t i = 0; i < pc::AcrtcBoard::kControlLogLimit + 10; ++i) bus.in8(0x3E4);
    EXPECT_EQ(board.control_log().size(), pc::AcrtcBoard::kControlLogLimit);
    EXPECT_EQ(board.control_access_count(), pc::AcrtcBoard::kControlLogLimit + 10);
}

TEST(Artist10Board, APortBaseThatLeavesNoRoomForTheBoardsPortsIsRefused) {
    pc::Machine m;
    pc::AcrtcBoardOptions o;
    o.port_base = 0xFFF3;
    EXPECT_THROW(hwtest::attach_artist10(m, o), pc::MachineError);
    o.port_base = 0xFFF2;
    EXPECT_NO_THROW(hwtest::attach_artist10(m, o));
}

TEST(Artist10Board, ThePortBaseMovesEveryPortAndLeavesTheOthersUnclaimed) {
    pc::Machine m;
    pc::AcrtcBoardOptions o;
    o.port_base = 0x300;
    hwtest::attach_artist10(m, o);
    AcrtcHost host(m, 0x300);
    host.write_register(0x84, 0x1357);
    EXPECT_EQ(host.read_register(0x84), 0x1357);
    for (uint16_t p : {0x300, 0x301, 0x303, 0x304, 0x306, 0x309, 0x30B, 0x30D})
        EXPECT_NE(m.ports().device_at(p), nullptr) << std::hex << p;
    for (uint16_t p : {0x302, 0x305, 0x307, 0x308, 0x30A, 0x30C, 0x30E, 0x3E0, 0x3E1})
        EXPECT_EQ(m.ports().device_at(p), nullptr) << std::hex << p;
}

TEST(Artist10Ramdac, TriplesStepTheIndexAfterBlueAndKeepSixBits) {
    Artist10Bench b;
    pc::PortBus& bus = b.machine.ports();
    bus.out8(0x3E9, 5);
    for (uint8_t v : {63, 32, 0, 0x41, 0xFF, 3}) bus.out8(0x3EB, v);
    EXPECT_EQ(b.board.dac().entry(5), (pc::PaletteDac::Entry{63, 32, 0}));
    EXPECT_EQ(b.board.dac().entry(6), (pc::PaletteDac::Entry{1, 63, 3}));
    EXPECT_EQ(bus.in8(0x3E9), 7);
    bus.out8(0x3EB, 9);      // red of entry 7
    bus.out8(0x3E9, 6);      // a new index starts a new triple
    bus.out8(0x3EB, 10);
    EXPECT_EQ(b.board.dac().entry(6), (pc::PaletteDac::Entry{10, 63, 3}));
    EXPECT_EQ(b.board.dac().entry(7).red, 9);
    bus.out8(0x3E9, 5);
    std::vector<uint8_t> back;
    for (int i = 0; i < 4; ++i) back.push_back(bus.in8(0x3EB));
    EXPECT_EQ(back, (std::vector<uint8_t>{63, 32, 0, 10}));
}

TEST(Artist10Ramdac, TheMonitorShowsTheEntryOfThePixelAndTheMaskWidenedToEightBits) {
    for (int bpp : {4, 8}) {
        Artist10Bench b(bpp);
        pc::PortBus& bus = b.machine.ports();
        unsigned pixel = bpp == 8 ? 0x9A : 0x0A;
        b.paint(100, 50, pixel);
        bus.out8(0x3E9, 0x0A);
        for (uint8_t v : {63, 32, 1}) bus.out8(0x3EB, v);
        bus.out8(0x3E9, 0x9A);
        for (uint8_t v : {0, 16, 63}) bus.out8(0x3EB, v);
        pc::Image frame = b.board.frame();
        uint32_t entry_0a = 0xFF8204, entry_9a = 0x0041FF;  // c6 -> c6 << 2 | c6 >> 4
        EXPECT_EQ(frame.pixel(100, 50), bpp == 8 ? entry_9a : entry_0a) << bpp;
        EXPECT_EQ(frame.pixel(101, 50), 0u);
        bus.out8(0x3ED, 0x0F);
        EXPECT_EQ(bus.in8(0x3ED), 0x0F);
        EXPECT_EQ(b.board.frame().pixel(100, 50), entry_0a) << bpp;
    }
}

TEST(Artist10Monitor, ThePictureFollowsTheStartAddressMemoryWidthAndDepth) {
    Artist10Bench b;
    b.paint(0, 0, 3);
    b.paint(7, 1, 4);
    b.paint(1023, 767, 5);
    EXPECT_EQ(b.board.shown_index(0, 0), 3);
    EXPECT_EQ(b.board.shown_index(7, 1), 4);
    EXPECT_EQ(b.board.shown_index(1023, 767), 5);
    // One row (256 words at 4 bits per pixel) further on: the picture moves up one row.
    b.host.write_register(0xCE, uint16_t(0xFFFF + 0x100));
    b.host.write_register(0xCC, 0x0000);
    EXPECT_EQ(b.board.shown_index(7, 0), 4);
    EXPECT_EQ(b.board.shown_index(1023, 766), 5);
    // The same memory shown at 8 bits per pixel: a byte per pixel, the low byte first.
    b.host.write_register(0xCC, 0x000F);
    b.host.write_register(0xCE, 0xFFFF);
    b.host.write_register(0x02, 0x0300);
    EXPECT_EQ(b.board.shown_index(0, 0), 0x03);
    EXPECT_EQ(b.board.shown_index(1, 0), 0x00);
}

// The register loader's sequence on a board fresh from power-up: abort, the display registers in load
// order, then CCR, DCR and OMR, each write as two byte writes followed by the FIFO selection.
void load_registers(AcrtcHost& host, int bpp) {
    const std::pair<uint8_t, uint16_t> image[] = {
        {0x82, 0x5106}, {0x84, 0x063F}, {0x86, 0x031A}, {0x88, 0x1604}, {0x8A, 0x02FF}, {0x8C, 0}, {0x8E, 0},
        {0x90, 0xF1F1}, {0x92, 0x010E}, {0x94, 0x01F4}, {0x96, 0x00B6}, {0xC0, 0}, {0xC2, 0x0200}, {0xC4, 0x0007},
        {0xC6, 0}, {0xC8, 0}, {0xCA, uint16_t(bpp == 8 ? 0x200 : 0x100)}, {0xCC, 0x000F}, {0xCE, 0xFFFF},
        {0xD0, 0}, {0xD2, 0x0200}, {0xD4, 0}, {0xD6, 0}, {0xD8, 0}, {0xDA, 0x0200}, {0xDC, 0x000D},
        {0xDE, 0xFE00}, {0x98, 0}, {0x9A, 0}, {0x9C, 0}, {0xE8, 0}, {0xE0, 0}, {0xE2, 0}, {0xE4, 0}, {0xE6, 0},
        {0xEA, 0}, {0x02, uint16_t(bpp == 8 ? 0x0300 : 0x0200)}, {0x06, 0xC000},
        {0x04, uint16_t(bpp == 8 ? 0xC030 : 0xC038)}};
    host.write_register(0x02, 0x8000);
    for (auto [r, v] : image) host.write_register(r, v);
}

TEST(Artist10Monitor, TheDriversRegisterLoadBringsUpThePictureItDraws) {
    for (int bpp : {4, 8}) {
        pc::Machine m;
        pc::AcrtcBoard& board = hwtest::attach_artist10(m);
        AcrtcHost host(m);
        host.select_fifo();
        EXPECT_EQ(board.frame().pixel(0, 0), 0u);
        load_registers(host, bpp);
        EXPECT_EQ(host.status(), 0x23);
        host.origin();
        host.load_pattern(std::vector<uint16_t>(16, 0xFFFF));
        host.wpr(5, 0);
        host.wpr(6, 0);
        host.wpr(7, 0x70F0);
        m.ports().out8(0x3E9, 9);
        for (uint8_t v : {10, 20, 30}) m.ports().out8(0x3EB, v);
        host.colours(0, hwtest::replicated(9, bpp));
        const std::pair<int, int> corners[] = {{0, 0}, {1023, 0}, {0, 767}, {1023, 767}, {333, 444}};
        for (auto [x, y] : corners) host.dot_at(x, y);
        pc::Image frame = board.frame();
        for (auto [x, y] : corners) {
            EXPECT_EQ(board.shown_index(x, y), 9) << bpp << " bpp at " << x << "," << y;
            EXPECT_EQ(frame.pixel(x, y), 0x285179u) << bpp << " bpp at " << x << "," << y;
        }
        EXPECT_EQ(board.shown_index(1, 0), 0);
        EXPECT_EQ(board.shown_index(0, 1), 0);
    }
}

TEST(Artist10Monitor, WithTheDisplayOffTheMonitorIsBlack) {
    for (auto [reg, value] : {std::pair<uint8_t, uint16_t>{0x06, 0x8000}, {0x04, 0x8030}}) {
        Artist10Bench b;
        b.machine.ports().out8(0x3E9, 3);
        for (uint8_t v : {63, 63, 63}) b.machine.ports().out8(0x3EB, v);
        b.paint(10, 10, 3);
        EXPECT_EQ(b.board.frame().pixel(10, 10), 0xFFFFFFu);
        b.host.write_register(reg, value);
        EXPECT_EQ(b.board.frame().pixel(10, 10), 0u) << std::hex << int(reg);
        EXPECT_THROW(b.board.shown_index(10, 10), pc::MachineError);
    }
}

TEST(Artist10Monitor, TheBoardIsTheMachinesPrimaryMonitor) {
    pc::Machine m;
    pc::AcrtcBoard& board = hwtest::attach_artist10(m);
    auto* monitors = m.get<pc::Monitors>();
    ASSERT_NE(monitors, nullptr);
    EXPECT_EQ(monitors->primary(), &board);
    pc::Image frame = monitors->primary()->frame();
    EXPECT_EQ(frame.width, 1024);
    EXPECT_EQ(frame.height, 768);
    EXPECT_THROW(board.shown_index(1024, 0), pc::MachineError);
}

}  // namespace
