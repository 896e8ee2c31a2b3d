#include <gtest/gtest.h>

#include "pc/core/errors.h"
#include "pc/core/machine.h"

namespace {

struct ByteDevice : pc::PortDevice {
    std::vector<std::pair<uint16_t, uint8_t>> writes;
    uint8_t in8(uint16_t port) override { return uint8_t(port); }
    void out8(uint16_t port, uint8_t v) override { writes.push_back({port, v}); }
};

struct WordDevice : pc::PortDevice {
    std::vector<std::pair<uint16_t, uint16_t>> words;
    uint8_t in8(uint16_t) override { return 0x11; }
    void out8(uint16_t port, uint8_t v) override { words.push_back({port, v}); }
    bool takes_words(uint16_t) const override { return true; }
    uint16_t in16(uint16_t) override { return 0xCAFE; }
    void out16(uint16_t port, uint16_t v) override { words.push_back({port, v}); }
};

TEST(PortBus, WordAccessToAByteDeviceSplitsLowThenHigh) {
    pc::Machine m;
    ByteDevice d;
    m.ports().claim(0x3E0, 0x3E1, &d);
    m.ports().out16(0x3E0, 0xABCD);
    ASSERT_EQ(d.writes.size(), 2u);
    EXPECT_EQ(d.writes[0], (std::pair<uint16_t, uint8_t>{0x3E0, 0xCD}));
    EXPECT_EQ(d.writes[1], (std::pair<uint16_t, uint8_t>{0x3E1, 0xAB}));
    EXPECT_EQ(m.ports().in16(0x3E0), 0xE1E0);
    EXPECT_EQ(m.ports().unclaimed_count(), 0u);
}

TEST(PortBus, WordDeviceTakesTheWordWhole) {
    pc::Machine m;
    WordDevice d;
    m.ports().claim(0x280, 0x28F, &d);
    m.ports().out16(0x280, 0x1234);
    ASSERT_EQ(d.words.size(), 1u);
    EXPECT_EQ(d.words[0].second, 0x1234);
    EXPECT_EQ(m.ports().in16(0x282), 0xCAFE);
}

TEST(PortBus, UnclaimedPortsReadAllOnesAndAreLogged) {
    pc::Machine m;
    ByteDevice d;
    m.ports().claim(0x3E0, 0x3E0, &d);
    EXPECT_EQ(m.ports().in8(0x2A0), 0xFF);
    m.ports().out8(0x2A1, 0x5A);
    // Half of this word lands on a device, half nowhere.
    EXPECT_EQ(m.ports().in16(0x3E0), 0xFFE0);
    const auto& log = m.ports().unclaimed_log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].port, 0x2A0);
    EXPECT_FALSE(log[0].write);
    EXPECT_EQ(log[1].port, 0x2A1);
    EXPECT_TRUE(log[1].write);
    EXPECT_EQ(log[1].value, 0x5A);
    EXPECT_EQ(log[2].port, 0x3E1);
}

TEST(PortBus, ClaimingATakenPortIsAnError) {
    pc::Machine m;
    ByteDevice a, b;
    m.ports().claim(0x42, 0x43, &a);
    EXPECT_THROW(m.ports().claim(0x43, 0x44, &b), pc::MachineError);
    m.ports().release(&a);
    EXPECT_NO_THROW(m.ports().claim(0x43, 0x44, &b));
}

}  // namespace
