#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "pc/hw/acrtc_drawing.h"

namespace pc {

enum class AcrtcOp : uint8_t { Org, Wpr, Rpr, Wptn, Rd, Wt, Clr, Amove, Aline, Arct, Crcl, Afrct, Dot, Ptn, Agcpy };

// A command the model carries out. `operands` are the bits of the command word that may vary: register
// numbers, pattern addresses, the operation byte, the circle's direction, the copy's scan direction.
struct AcrtcCommandInfo {
    AcrtcOp op;
    const char* name;
    uint16_t code;
    uint16_t operands;
    uint8_t params;  // WPTN: one, plus as many as the first one says
};

// The commands the model carries out.
inline constexpr AcrtcCommandInfo kAcrtcCommands[] = {
    {AcrtcOp::Org, "ORG", 0x0400, 0x0000, 2},      // origin: two pointer words
    {AcrtcOp::Wpr, "WPR", 0x0800, 0x001F, 1},      // write drawing-parameter register
    {AcrtcOp::Rpr, "RPR", 0x0C00, 0x001F, 0},      // read drawing-parameter register
    {AcrtcOp::Wptn, "WPTN", 0x1800, 0x000F, 1},    // write pattern RAM: count, then that many words
    {AcrtcOp::Rd, "RD", 0x4400, 0x0000, 0},        // read the word at the read/write pointer
    {AcrtcOp::Wt, "WT", 0x4800, 0x0000, 1},        // write the word at the read/write pointer
    {AcrtcOp::Clr, "CLR", 0x5800, 0x0000, 3},      // clear: data word, width and height, each less one
    {AcrtcOp::Amove, "AMOVE", 0x8000, 0x0000, 2},
    {AcrtcOp::Aline, "ALINE", 0x8800, 0x00FF, 2},
    {AcrtcOp::Arct, "ARCT", 0x9000, 0x00FF, 2},
    {AcrtcOp::Crcl, "CRCL", 0xA800, 0x01FF, 1},    // bit 8: clockwise
    {AcrtcOp::Afrct, "AFRCT", 0xC000, 0x00FF, 2},
    {AcrtcOp::Dot, "DOT", 0xCC00, 0x00FF, 0},
    {AcrtcOp::Ptn, "PTN", 0xD000, 0x00FF, 1},      // scanning along x, rows upward
    {AcrtcOp::Agcpy, "AGCPY", 0xE000, 0x03FF, 4},  // bits 9-8: destination scan direction
};

// The commands by the top six bits of their word: each command's code differs from every other's there,
// and its operand bits all lie below them.
inline constexpr std::array<uint8_t, 64> kAcrtcCommandsByTopBits = [] {
    std::array<uint8_t, 64> t{};
    for (size_t i = 0; i < std::size(kAcrtcCommands); ++i) t[kAcrtcCommands[i].code >> 10] = uint8_t(i + 1);
    return t;
}();
static_assert([] {
    for (size_t i = 0; i < std::size(kAcrtcCommands); ++i)
        if (kAcrtcCommands[i].operands >= 0x400 || kAcrtcCommandsByTopBits[kAcrtcCommands[i].code >> 10] != i + 1)
            return false;
    return true;
}());

// The command a word starts, or null when the model does not carry it out. Inline, with the tables: every
// command word a program sends is looked up.
inline const AcrtcCommandInfo* find_acrtc_command(uint16_t word) {
    const uint8_t i = kAcrtcCommandsByTopBits[word >> 10];
    if (!i) return nullptr;
    const AcrtcCommandInfo& c = kAcrtcCommands[i - 1];
    return (word & ~c.operands) == c.code ? &c : nullptr;
}

// One command as it came through the write FIFO: the command word and its parameter words.
struct AcrtcCommand {
    static constexpr size_t kMaxParams = 17;  // WPTN: the count and 16 pattern rows
    const AcrtcCommandInfo* info = nullptr;
    uint16_t word = 0;
    std::array<uint16_t, kMaxParams> param{};
    uint8_t count = 0;
    std::span<const uint16_t> params() const { return std::span<const uint16_t>(param.data(), count); }
};

// Gathers a command word and its parameters from the write FIFO. A command word the model does not know
// fails as it arrives, before any parameter is taken.
class AcrtcCommandDecoder {
public:
    // Takes one word; returns the command once its last parameter is in (valid until the next word).
    // Inline: every word a program sends comes here; a command word goes on to start, WPTN's count to
    // take_row_count.
    const AcrtcCommand* take(uint16_t word) {
        if (!pending_) return start(word);
        command_.param[command_.count++] = word;
        if (command_.count < needed_) return nullptr;
        if (command_.count == 1 && command_.info->op == AcrtcOp::Wptn) [[unlikely]]
            return take_row_count(word);
        pending_ = false;
        return &command_;
    }
    bool idle() const { return !pending_; }
    void reset() { pending_ = false; }
    // The command being gathered (while not idle).
    const AcrtcCommand& gathering() const { return command_; }

private:
    const AcrtcCommand* start(uint16_t word) {
        const AcrtcCommandInfo* info = find_acrtc_command(word);
        if (!info) [[unlikely]]
            refuse(word);
        command_.info = info;
        command_.word = word;
        command_.count = 0;
        needed_ = info->params;
        if (needed_ == 0) return &command_;
        pending_ = true;
        return nullptr;
    }
    [[noreturn]] static void refuse(uint16_t word);
    const AcrtcCommand* take_row_count(uint16_t count);
    bool pending_ = false;
    AcrtcCommand command_;
    uint8_t needed_ = 0;
};

// What a command did: RD and RPR answer with a word for the read FIFO; `work` is what it gave the chip to
// do (pixels walked, words moved; see AcrtcDrawing).
struct AcrtcResult {
    std::optional<uint16_t> answer;
    uint64_t work = 0;
};
// Inline: the chip carries out every command through it.
inline AcrtcResult run_command(const AcrtcCommand& c, AcrtcDrawing& d) {
    const uint16_t* p = c.param.data();
    uint8_t op = uint8_t(c.word);
    switch (c.info->op) {
        case AcrtcOp::Org: d.set_origin(p[0], p[1]); return {};
        case AcrtcOp::Wpr: d.write_parameter(c.word & 0x1F, p[0]); return {};
        case AcrtcOp::Rpr: return {d.read_parameter(c.word & 0x1F), 0};
        case AcrtcOp::Wptn: d.write_pattern(c.word & 0x0F, c.params().subspan(1)); return {};
        case AcrtcOp::Rd: return {d.read_word(), 1};
        case AcrtcOp::Wt: d.write_word(p[0]); return {std::nullopt, 1};
        case AcrtcOp::Clr: return {std::nullopt, d.clear(p[0], int16_t(p[1]), int16_t(p[2]))};
        case AcrtcOp::Amove: d.move(int16_t(p[0]), int16_t(p[1])); return {};
        case AcrtcOp::Aline: return {std::nullopt, d.line(op, int16_t(p[0]), int16_t(p[1]))};
        case AcrtcOp::Arct: return {std::nullopt, d.rectangle(op, int16_t(p[0]), int16_t(p[1]))};
        case AcrtcOp::Crcl: return {std::nullopt, d.circle(op, c.word & 0x0100, p[0])};
        case AcrtcOp::Afrct: return {std::nullopt, d.filled_rectangle(op, int16_t(p[0]), int16_t(p[1]))};
        case AcrtcOp::Dot: return {std::nullopt, d.dot(op)};
        case AcrtcOp::Ptn: return {std::nullopt, d.pattern_block(op, p[0])};
        case AcrtcOp::Agcpy:
            return {std::nullopt, d.copy(op, uint8_t((c.word >> 8) & 3), int16_t(p[0]), int16_t(p[1]), int16_t(p[2]), int16_t(p[3]))};
    }
    return {};
}

// The command as a program's developer reads it: name, word and parameters, e.g.
// "ALINE 8800 op=00 x=100 y=-20".
std::string describe_command(const AcrtcCommand& command);

}  // namespace pc
