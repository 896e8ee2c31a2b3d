#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "boards/reg8514/patch_area.h"
#include "host/tool_session.h"
#include "pc/core/cp437.h"
#include "pc/core/port_bus.h"
#include "tools/monitor_file.h"
#include "tools/monitor_timing.h"
#include "tools/tool_stdio.h"

namespace tools_test {

// The ports of a zantTALIX board that the board detection reads: the chip value at 0x42E9 (read twice
// when the first read is not 2), the answer of 0xC2EA after the command 3, the option bit 2 of 0x56E8
// and the memory bits 8 and 9 of 0x5AE8.
class DetectPorts : public pc::PortDevice {
public:
    DetectPorts(std::vector<uint8_t> chip_reads, uint8_t answer, uint16_t option, uint16_t memory)
        : chip_reads_(std::move(chip_reads)), answer_(answer), option_(option), memory_(memory) {}
    uint8_t in8(uint16_t port) override {
        if (port == 0x42E9) {
            const uint8_t v = chip_reads_.empty() ? 0xFF : chip_reads_.front();
            if (chip_reads_.size() > 1) chip_reads_.erase(chip_reads_.begin());
            return v;
        }
        if (port == 0xC2EA) return command_ == 3 ? answer_ : 0;
        return 0xFF;
    }
    void out8(uint16_t port, uint8_t value) override {
        if (port == 0xC2EA) command_ = value;
    }
    bool takes_words(uint16_t port) const override { return port == 0x56E8 || port == 0x5AE8; }
    uint16_t in16(uint16_t port) override { return port == 0x56E8 ? option_ : port == 0x5AE8 ? memory_ : 0xFFFF; }
    void out16(uint16_t port, uint16_t value) override {
        if (port == 0x5AE8) memory_ = value;
    }
    uint16_t memory() const { return memory_; }

    // A board of the class: 1 (chip A, 0x75, 1 MB), 2 (chip A, 0x75, 2 MB), 5 and 6 (chip B, 0x76).
    static std::unique_ptr<DetectPorts> of_class(int c) {
        const bool b = c == 5 || c == 6;
        const uint16_t memory = (c == 2 || c == 6) ? 0x0100 : 0;
        return std::make_unique<DetectPorts>(std::vector<uint8_t>{uint8_t(b ? 0 : 2), 3}, uint8_t(b ? 0x76 : 0x75), 0,
                                             memory);
    }

private:
    std::vector<uint8_t> chip_reads_;
    uint8_t answer_;
    uint16_t option_;
    uint16_t memory_;
    uint8_t command_ = 0;
};

inline void attach(pc::Machine& m, pc::PortDevice* d) {
    m.ports().claim(0x42E9, 0x42E9, d);
    m.ports().claim(0xC2EA, 0xC2EA, d);
    m.ports().claim(0x56E8, 0x56E9, d);
    m.ports().claim(0x5AE8, 0x5AE9, d);
}

// A driver-like file: `before` bytes, the patch area as the driver's file holds it, `after` bytes.
inline std::vector<uint8_t> patch_file(size_t before = 100, size_t after = 40) {
    std::vector<uint8_t> f;
    for (size_t i = 0; i < before; ++i) f.push_back(uint8_t('a' + i % 26));
    std::array<uint8_t, reg8514::kPatchAreaBytes> area{};
    reg8514::patch_area_to_bytes(reg8514::initial_patch_area(), area);
    f.insert(f.end(), area.begin(), area.end());
    for (size_t i = 0; i < after; ++i) f.push_back(uint8_t(0x80 + i % 64));
    return f;
}

// Offset of the first marker in a file.
inline size_t marker_at(const std::vector<uint8_t>& f) {
    const auto& m = reg8514::kPatchMarkerBytesValue;
    auto it = std::search(f.begin(), f.end(), m.begin(), m.end());
    EXPECT_NE(it, f.end());
    return size_t(it - f.begin());
}

inline void put16(std::vector<uint8_t>& f, size_t at, uint16_t v) {
    f[at] = uint8_t(v);
    f[at + 1] = uint8_t(v >> 8);
}
inline uint16_t get16(const std::vector<uint8_t>& f, size_t at) { return uint16_t(f[at] | (f[at + 1] << 8)); }

// The area of a file as the file holds it now (marker at `at`).
inline reg8514::PatchArea area_of(const std::vector<uint8_t>& f, size_t at) {
    return reg8514::patch_area_from_bytes(std::span<const uint8_t, reg8514::kPatchAreaBytes>(f.data() + at, reg8514::kPatchAreaBytes));
}

// Every byte of `after` equals `before` outside [from, to), and the lengths are the same.
inline void expect_same_outside(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after, size_t from,
                                size_t to) {
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i)
        if (i < from || i >= to) {
            ASSERT_EQ(before[i], after[i]) << "byte " << i << " outside the area changed";
        }
}

// What a tool printed, its code page 437 characters as UTF-8 and its control characters (BEL, CR, LF) kept.
inline std::string shown(const std::string& cp437) {
    std::string out;
    for (unsigned char c : cp437) out += c < 0x20 ? std::string(1, char(c)) : pc::cp437_char_to_utf8(c);
    return out;
}

// A text record of a monitor file.
struct Line {
    std::string name = "Timing";
    int x = 1024, y = 768, bpp = 8, mhz = 65;
    int gen_cntl = 0, input_clk = 0, output_clk = 0, mux_cntl = 0;
    int first = 0xA3;  // h_total; the other register values count on from it
};
inline std::string text_record(const Line& l) {
    std::string s = "T " + l.name;
    for (int v : {l.x, l.y, l.bpp, l.mhz}) s += " " + std::to_string(v);
    for (int i = 0; i < 10; ++i) s += " " + std::to_string(l.first + i);
    for (int v : {l.gen_cntl, l.input_clk, l.output_clk, l.mux_cntl}) s += " " + std::to_string(v);
    return s + "\r\n";
}
// The class-mask bit of a board class in gen_cntl.
constexpr int class_bit(int c) { return 1 << (7 + c); }

// Every record the reader delivers from a monitor file's text.
inline std::vector<tools::MonitorTiming> read_all(host::ToolSession& s, const std::string& text) {
    s.put_file("MON.TXT", text);
    tools::Tool& t = s.tool();
    const tools::io::Stream st = tools::io::open(t, "C:\\MON.TXT", "rb");
    EXPECT_GE(st, 0);
    std::vector<tools::MonitorTiming> out;
    tools::MonitorTiming r{};
    while (tools::read_monitor_timing(t, st, r)) out.push_back(r);
    tools::io::close(t, st);
    return out;
}

}  // namespace tools_test
