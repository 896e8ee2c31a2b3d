#include "pc/hw/acrtc_commands.h"

#include <cstdio>
#include <span>

#include "pc/core/errors.h"

namespace pc {

namespace {

enum class Op { Org, Wpr, Rpr, Wptn, Rd, Wt, Clr, Amove, Aline, Arct, Crcl, Afrct, Dot, Ptn, Agcpy };

// The commands the model carries out. `operands` are the bits of the command word that may vary: register
// numbers, pattern addresses, the operation byte, the circle's direction, the copy's scan direction.
struct CommandInfo {
    Op op;
    uint16_t code;
    uint16_t operands;
    uint8_t params;
};

constexpr CommandInfo kCommands[] = {
    {Op::Org, 0x0400, 0x0000, 2},   // origin: two pointer words
    {Op::Wpr, 0x0800, 0x001F, 1},   // write drawing-parameter register
    {Op::Rpr, 0x0C00, 0x001F, 0},   // read drawing-parameter register
    {Op::Wptn, 0x1800, 0x000F, 1},  // write pattern RAM: count, then that many words
    {Op::Rd, 0x4400, 0x0000, 0},    // read the word at the read/write pointer
    {Op::Wt, 0x4800, 0x0000, 1},    // write the word at the read/write pointer
    {Op::Clr, 0x5800, 0x0000, 3},   // clear: data word, width and height, each less one
    {Op::Amove, 0x8000, 0x0000, 2},
    {Op::Aline, 0x8800, 0x00FF, 2},
    {Op::Arct, 0x9000, 0x00FF, 2},
    {Op::Crcl, 0xA800, 0x01FF, 1},  // bit 8: clockwise
    {Op::Afrct, 0xC000, 0x00FF, 2},
    {Op::Dot, 0xCC00, 0x00FF, 0},
    {Op::Ptn, 0xD000, 0x00FF, 1},   // scanning along x, rows upward
    {Op::Agcpy, 0xE000, 0x03FF, 4}, // bits 9-8: destination scan direction
};

const CommandInfo& find_command(uint16_t word) {
    for (const CommandInfo& c : kCommands)
        if ((word & ~c.operands) == c.code) return c;
    char msg[96];
    std::snprintf(msg, sizeof msg, "HD63484: command word 0x%04X is not one the model carries out", unsigned(word));
    throw MachineError(msg);
}

int16_t s16(uint16_t v) { return int16_t(v); }

}  // namespace

std::optional<AcrtcCommand> AcrtcCommandDecoder::take(uint16_t word) {
    if (!pending_) {
        const CommandInfo& info = find_command(word);
        command_.word = word;
        command_.params.clear();
        needed_ = info.params;
        counted_ = info.op == Op::Wptn;
        pending_ = true;
    } else {
        command_.params.push_back(word);
        if (counted_ && command_.params.size() == 1) {
            // The pattern RAM has 16 rows; a load that runs past the last one would overwrite the first.
            unsigned first_row = command_.word & 0x0F;
            if (first_row + word > 16) {
                pending_ = false;
                char msg[112];
                std::snprintf(msg, sizeof msg, "HD63484: WPTN of %u words from pattern row %u runs past the 16 rows",
                              unsigned(word), first_row);
                throw MachineError(msg);
            }
            needed_ += word;
            counted_ = false;
        }
    }
    if (command_.params.size() < needed_) return std::nullopt;
    pending_ = false;
    return command_;
}

std::optional<uint16_t> run_command(const AcrtcCommand& c, AcrtcDrawing& d) {
    const CommandInfo& info = find_command(c.word);
    const std::vector<uint16_t>& p = c.params;
    uint8_t op = uint8_t(c.word);
    switch (info.op) {
        case Op::Org: d.set_origin(p[0], p[1]); break;
        case Op::Wpr: d.write_parameter(c.word & 0x1F, p[0]); break;
        case Op::Rpr: return d.read_parameter(c.word & 0x1F);
        case Op::Wptn: d.write_pattern(c.word & 0x0F, std::span<const uint16_t>(p).subspan(1)); break;
        case Op::Rd: return d.read_word();
        case Op::Wt: d.write_word(p[0]); break;
        case Op::Clr: d.clear(p[0], s16(p[1]), s16(p[2])); break;
        case Op::Amove: d.move(s16(p[0]), s16(p[1])); break;
        case Op::Aline: d.line(op, s16(p[0]), s16(p[1])); break;
        case Op::Arct: d.rectangle(op, s16(p[0]), s16(p[1])); break;
        case Op::Crcl: d.circle(op, c.word & 0x0100, p[0]); break;
        case Op::Afrct: d.filled_rectangle(op, s16(p[0]), s16(p[1])); break;
        case Op::Dot: d.dot(op); break;
        case Op::Ptn: d.pattern_block(op, p[0]); break;
        case Op::Agcpy: d.copy(op, uint8_t((c.word >> 8) & 3), s16(p[0]), s16(p[1]), s16(p[2]), s16(p[3])); break;
    }
    return std::nullopt;
}

}  // namespace pc
