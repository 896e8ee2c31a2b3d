#include <gtest/gtest.h>

#include <vector>

#include "acrtc_host.h"
#include "pc/core/errors.h"
#include "pc/hw/acrtc_commands.h"

namespace {

using hwtest::AcrtcHost;
using hwtest::Artist10Bench;
using hwtest::u16;
using pc::MachineError;

std::vector<uint8_t> control_register_addresses() {
    std::vector<uint8_t> a = {0x02, 0x04, 0x06};
    for (int r = 0x80; r <= 0x9C; r += 2) a.push_back(uint8_t(r));
    for (int r = 0xC0; r <= 0xEA; r += 2) a.push_back(uint8_t(r));
    return a;
}

TEST(Hd63484HostInterface, EveryControlRegisterReadsBackWhatWasWrittenAsBytePairs) {
    pc::Machine m;
    hwtest::attach_artist10(m);
    AcrtcHost host(m);
    auto value = [](uint8_t r) { return uint16_t((r << 8) ^ (0x3C00 | uint8_t(~r))); };  // no abort bit
    for (uint8_t r : control_register_addresses()) host.write_register(r, value(r));
    for (uint8_t r : control_register_addresses()) EXPECT_EQ(host.read_register(r), value(r)) << std::hex << int(r);
    EXPECT_EQ(host.status(), 0x23);  // the address port is back on the FIFO and nothing is pending
}

TEST(Hd63484HostInterface, EachByteOfARegisterTakesEffectOnItsOwn) {
    pc::Machine m;
    hwtest::attach_artist10(m);
    AcrtcHost host(m);
    host.write_register(0x84, 0x1234);
    m.ports().out8(0x3E0, 0x84);  // high byte only
    m.ports().out8(0x3E1, 0xAB);
    EXPECT_EQ(host.read_register(0x84), 0xAB34);
    m.ports().out8(0x3E0, 0x85);  // low byte only
    m.ports().out8(0x3E1, 0xCD);
    EXPECT_EQ(host.read_register(0x84), 0xABCD);
}

TEST(Hd63484HostInterface, PresetRegistersStandForABoardAlreadySetUp) {
    pc::Machine m;
    pc::AcrtcBoardOptions o;
    o.register_presets = pc::artist10_preset_1024x768(8);
    hwtest::attach_artist10(m, o);
    AcrtcHost host(m);
    for (const auto& [r, v] : o.register_presets) EXPECT_EQ(host.read_register(r), v) << std::hex << int(r);
}

TEST(Hd63484HostInterface, AddressesWithoutARegisterFailLoudly) {
    for (uint8_t r : {0x08, 0x7E, 0x9E, 0xA0, 0xBE, 0xEC, 0xFE}) {
        pc::Machine m;
        hwtest::attach_artist10(m);
        AcrtcHost host(m);
        EXPECT_THROW(host.write_register(r, 1), MachineError) << std::hex << int(r);
        EXPECT_THROW(host.read_register(r), MachineError) << std::hex << int(r);
    }
}

TEST(Hd63484HostInterface, StatusFollowsCommandsAndTheReadFifo) {
    Artist10Bench b;
    AcrtcHost& h = b.host;
    EXPECT_EQ(h.status(), 0x23);
    h.send_word(0x8000);  // AMOVE without its parameters: a command is in progress
    EXPECT_EQ(h.status(), 0x03);
    h.send_word(5);
    h.send_word(u16(-6));
    EXPECT_EQ(h.status(), 0x23);
    h.command({0x0C12});  // RPR current point x
    EXPECT_EQ(h.status(), 0x27);
    EXPECT_EQ(b.machine.ports().in8(0x3E1), 0x00);  // high byte first
    EXPECT_EQ(h.status(), 0x27);                    // the low byte is still there
    EXPECT_EQ(b.machine.ports().in8(0x3E1), 0x05);
    EXPECT_EQ(h.status(), 0x23);
}

TEST(Hd63484HostInterface, AbortEmptiesBothFifosAndKeepsTheDrawingParameters) {
    Artist10Bench b;
    AcrtcHost& h = b.host;
    h.colours(0x1234, 0x5678);
    h.area(1, 2, 300, 400);
    h.command({0x0C00});               // an answer left in the read FIFO
    h.command({0x8800, 7});            // ALINE missing its y
    h.write_register(0x02, 0x8000);    // CCR abort, written as the register loader does
    EXPECT_EQ(h.status(), 0x23);
    h.command({0x8000, 40, u16(-50)}); // taken as a new command, not as the line's y
    EXPECT_EQ(h.rpr(0x12), 40);
    EXPECT_EQ(h.rpr(0x13), u16(-50));
    EXPECT_EQ(h.rpr(0x00), 0x1234);
    EXPECT_EQ(h.rpr(0x01), 0x5678);
    EXPECT_EQ(h.rpr(0x08), 1);
    EXPECT_EQ(h.rpr(0x09), u16(-400));
    EXPECT_EQ(h.rpr(0x0A), 300);
    EXPECT_EQ(h.rpr(0x0B), u16(-2));
}

TEST(Hd63484HostInterface, TheHighByteOfCcrAloneAborts) {
    Artist10Bench b;
    b.host.send_word(0x8000);  // a command waiting for its parameters
    b.machine.ports().out8(0x3E0, 0x02);
    b.machine.ports().out8(0x3E1, 0x80);
    EXPECT_EQ(b.host.status(), 0x23);
}

TEST(Hd63484HostInterface, PauseHoldsCommandsInTheFifoUntilItIsCleared) {
    Artist10Bench b;
    b.host.colours(0, hwtest::replicated(9, 4));
    b.host.line_pattern(0xFFFF);
    b.host.write_register(0x02, 0x4200);  // pause, 4 bits per pixel
    for (uint16_t w : {uint16_t(0x8000), uint16_t(3), u16(-4), uint16_t(0xCC00)}) b.host.send_word(w);  // a waiting host would wait forever
    EXPECT_EQ(b.host.status(), 0x02);
    EXPECT_EQ(b.px(3, 4), 0);
    b.host.write_register(0x02, 0x0200);
    EXPECT_EQ(b.host.status(), 0x23);
    EXPECT_EQ(b.px(3, 4), 9);
}

TEST(Hd63484HostInterface, SelectingAnAddressInTheMiddleOfAFifoWordFailsLoudly) {
    Artist10Bench b;
    b.machine.ports().out8(0x3E1, 0x80);  // the high byte of AMOVE
    EXPECT_EQ(b.host.status(), 0x23);     // a status read is harmless
    EXPECT_THROW(b.machine.ports().out8(0x3E0, 0), MachineError);
}

TEST(Hd63484HostInterface, ReadingAnEmptyReadFifoFailsLoudly) {
    Artist10Bench b;
    EXPECT_THROW(b.machine.ports().in8(0x3E1), MachineError);
}

struct UnknownCase {
    const char* what;
    std::vector<uint16_t> words;
};

TEST(Hd63484HostInterface, CommandsAndOperationsTheModelDoesNotKnowFailLoudly) {
    const UnknownCase cases[] = {
        {"relative move", {0x8400, 1, 1}},
        {"ellipse", {0xAC00, 1, 1, 1}},
        {"paint", {0xC800}},
        {"AND logic", {0x8802, 1, 1}},
        {"conditional replace", {0x8804, 1, 1}},
        {"colour mode 10", {0x8810, 1, 1}},
        {"area check that stops the command", {0x8820, 1, 1}},
        {"pattern block scanning along y", {0xD100, 0x0101}},
        {"copy with swapped scan axes", {0xE400, 0, 0, 1, 1}},
        {"copy with source scan bit", {0xE800, 0, 0, 1, 1}},
        {"mask register", {0x0804, 0xFFFF}},
        {"write of the drawing pointer", {0x0810, 0}},
        {"pattern load past the last pattern row", {0x1808, 9}},
    };
    for (const UnknownCase& c : cases) {
        Artist10Bench b;
        EXPECT_THROW(
            {
                for (uint16_t w : c.words) b.host.send_word(w);
            },
            MachineError)
            << c.what;
    }
}

// Every one of the 65536 words starts the command whose code it carries, whatever its operand bits, and
// any other word starts none.
TEST(Hd63484HostInterface, EachCommandWordIsKnownByItsCodeWhateverItsOperandBits) {
    struct Known {
        const char* name;
        uint16_t code, operands;
    };
    const Known known[] = {
        {"ORG", 0x0400, 0x0000},   {"WPR", 0x0800, 0x001F},   {"RPR", 0x0C00, 0x001F},   {"WPTN", 0x1800, 0x000F},
        {"RD", 0x4400, 0x0000},    {"WT", 0x4800, 0x0000},    {"CLR", 0x5800, 0x0000},   {"AMOVE", 0x8000, 0x0000},
        {"ALINE", 0x8800, 0x00FF}, {"ARCT", 0x9000, 0x00FF},  {"CRCL", 0xA800, 0x01FF},  {"AFRCT", 0xC000, 0x00FF},
        {"DOT", 0xCC00, 0x00FF},   {"PTN", 0xD000, 0x00FF},   {"AGCPY", 0xE000, 0x03FF},
    };
    size_t commands = 0;
    for (uint32_t w = 0; w < 0x10000; ++w) {
        const Known* want = nullptr;
        for (const Known& k : known)
            if ((w & ~uint32_t(k.operands)) == k.code) want = &k;
        const pc::AcrtcCommandInfo* got = pc::find_acrtc_command(uint16_t(w));
        ASSERT_EQ(got != nullptr, want != nullptr) << std::hex << w;
        if (got) {
            ASSERT_STREQ(got->name, want->name) << std::hex << w;
            ++commands;
        }
    }
    EXPECT_EQ(commands, 1u + 32 + 32 + 16 + 1 + 1 + 1 + 1 + 256 + 256 + 512 + 256 + 256 + 256 + 1024);
}

// A board that puts the chip on a 16-bit bus: address and status at 0x280, data at 0x282.
class WordBoard : public pc::PortDevice {
public:
    explicit WordBoard(pc::Machine& m) : m_(m), ports_(chip_, {0x280, 0x280, 0x282, 0x282, pc::AcrtcBus::Words}) {
        for (uint16_t p : ports_.ports()) m.ports().claim(p, p, this);
    }
    ~WordBoard() override { m_.ports().release(this); }
    bool takes_words(uint16_t port) const override { return ports_.takes_words(port); }
    uint8_t in8(uint16_t port) override { return ports_.in8(port); }
    void out8(uint16_t port, uint8_t v) override { ports_.out8(port, v); }
    uint16_t in16(uint16_t port) override { return ports_.in16(port); }
    void out16(uint16_t port, uint16_t v) override { ports_.out16(port, v); }
    pc::Hd63484& chip() { return chip_; }

private:
    pc::Machine& m_;
    pc::Hd63484 chip_;
    pc::AcrtcPorts ports_;
};

TEST(Hd63484WordInterface, RegistersAndFifoMoveWholeWords) {
    pc::Machine m;
    WordBoard board(m);
    pc::PortBus& bus = m.ports();
    EXPECT_EQ(bus.in16(0x280), 0x0023);
    bus.out16(0x280, 0x0084);
    bus.out16(0x282, 0x1234);
    bus.out8(0x280, 0x02);  // an 8-bit write to the address port
    bus.out16(0x282, 0x0300);
    bus.out16(0x280, 0x0084);
    EXPECT_EQ(bus.in16(0x282), 0x1234);
    EXPECT_EQ(board.chip().control().read(0x02), 0x0300);
    bus.out16(0x280, 0);  // the FIFO
    for (uint16_t w : {0x0400, 0x4000, 0x0000, 0x8000, 0x0007, 0x0000, 0x0C12}) bus.out16(0x282, w);
    EXPECT_EQ(bus.in8(0x280), 0x27);
    EXPECT_EQ(bus.in16(0x282), 0x0007);
    EXPECT_TRUE(m.ports().unclaimed_log().empty());
}

TEST(Hd63484WordInterface, ByteTransfersOnTheDataPortFailLoudly) {
    pc::Machine m;
    WordBoard board(m);
    EXPECT_THROW(m.ports().out8(0x282, 1), MachineError);
    EXPECT_THROW(m.ports().in8(0x282), MachineError);
}

}  // namespace
