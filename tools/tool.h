#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "pc/core/machine.h"
#include "tools/tool_data.h"

namespace tools {

// The tools' code segment: a far return at its entry, then an IRET for the handlers that only return.
constexpr uint16_t kIretOffset = 1;

// One run of a tool: the machine, its PSP, code, data segment and stack, and its data seen in place.
// Everything the tool keeps lives in simulated memory; this object holds only the way there.
struct Tool {
    pc::Machine& m;
    uint16_t psp;
    uint16_t cs;
    uint16_t ds;
    uint16_t ss, sp;
    ToolData& d;

    pc::Memory& mem() { return m.mem(); }
    // Far pointer to a field of the tools' data.
    pc::FarPtr data_ptr(const void* field) const {
        return pc::FarPtr{ds, uint16_t(static_cast<const uint8_t*>(field) - reinterpret_cast<const uint8_t*>(&d))};
    }
    // Registers of a call the tool makes itself: AX as given, DS = ES = its data, its own stack.
    pc::Regs call_regs(uint16_t ax) const {
        pc::Regs r{};
        r.cs = cs;
        r.ds = ds;
        r.es = ds;
        r.ss = ss;
        r.sp = sp;
        r.ax = ax;
        return r;
    }
    // int 21h (or another interrupt) with those registers.
    pc::Regs interrupt(uint8_t n, pc::Regs r) {
        m.interrupt(n, r);
        return r;
    }

    // Board ports.
    uint8_t in(uint16_t port) { return m.ports().in8(port); }
    void out(uint16_t port, uint8_t v) { m.ports().out8(port, v); }
    uint16_t in16(uint16_t port) { return m.ports().in16(port); }
    void out16(uint16_t port, uint16_t v) { m.ports().out16(port, v); }
};

// The tools' data of a program whose data segment is `ds`, seen in place.
ToolData& tool_data_at(pc::Machine& m, uint16_t ds);

// A text copied into a fixed buffer of the tools' data: at most size - 1 bytes and a NUL.
void put_text(char* buffer, size_t size, std::string_view text);
template <size_t N>
void put_text(char (&buffer)[N], std::string_view text) {
    put_text(buffer, N, text);
}
// The NUL-terminated text of a fixed buffer (all of it when it holds no NUL).
std::string buffer_text(const char* buffer, size_t size);
template <size_t N>
std::string buffer_text(const char (&buffer)[N]) {
    return buffer_text(buffer, N);
}

}  // namespace tools
