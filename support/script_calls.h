#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/core/regs.h"

namespace support {

// One of Quarn's far calls as a machine script writes it, "call CODE bx=.. cx=.. dx=.. si=.. di=.. es=..":
// the examples' drawings and the shared workloads are such lines, and tests and benchmarks replay them.
struct ScriptCall {
    uint16_t code = 0;
    std::array<uint16_t, 6> words{};  // bx, cx, dx, si, di, es; 0 where the line names no value
    uint8_t named = 0;                // bit i set: the line names words[i]

    // Quarn's registers `r` with the registers the line names put in, the others as they were.
    pc::Regs onto(pc::Regs r) const;
    // The six words as the arguments of a session's call(code, args).
    std::vector<int> args() const { return {words.begin(), words.end()}; }
};

// The `call` lines of a machine script file in order, every other line (comments, other commands) passed
// over. A file that cannot be read, or a call line with a word other than REG=VALUE of the six registers,
// throws std::runtime_error naming the file and line: a replay must not lose a call or a register.
std::vector<ScriptCall> script_calls(const std::string& path);

}  // namespace support
