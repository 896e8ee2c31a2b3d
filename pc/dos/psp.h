#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pc/core/machine.h"

namespace pc {

// Environment variables in the order they were set.
using Environment = std::vector<std::pair<std::string, std::string>>;

// The program segment prefix: the 256 bytes DOS puts in front of every program.
namespace psp {
constexpr uint16_t kParagraphs = 0x10;
constexpr uint16_t kTopOfMemory = 0x02;     // first segment after the program's block
constexpr uint16_t kTerminateVector = 0x0A; // int 22h, 23h and 24h as they were at start
constexpr uint16_t kBreakVector = 0x0E;
constexpr uint16_t kCriticalVector = 0x12;
constexpr uint16_t kParent = 0x16;
constexpr uint16_t kHandles = 0x18;         // the handle table: 20 bytes, 0xFF = unused
constexpr uint16_t kEnvironment = 0x2C;
constexpr uint16_t kHandleCount = 0x32;
constexpr uint16_t kHandlePointer = 0x34;
constexpr uint16_t kDispatcher = 0x50;      // int 21h, retf
constexpr uint16_t kFcb1 = 0x5C;
constexpr uint16_t kFcb2 = 0x6C;
constexpr uint16_t kTail = 0x80;            // length byte, the text, CR
constexpr uint16_t kDefaultHandles = 20;
constexpr size_t kMaxTail = 126;
constexpr uint8_t kUnusedHandle = 0xFF;
}  // namespace psp

struct PspSetup {
    uint16_t parent = 0;
    uint16_t environment = 0;
    uint16_t top = 0;
    std::string tail;  // as typed after the program name, blank included; cut to 126 characters
    std::array<uint8_t, psp::kDefaultHandles> handles{};
};

// Writes a PSP at `seg`; the vectors of int 22h to 24h are taken from the machine.
void write_psp(Machine& m, uint16_t seg, const PspSetup& setup);

// The handle table of a PSP, where its far pointer and count at 0x34 and 0x32 say it is.
class HandleTable {
public:
    HandleTable(Memory& mem, uint16_t psp_seg);
    uint16_t size() const;
    uint8_t get(uint16_t handle) const;
    void set(uint16_t handle, uint8_t entry);
    std::optional<uint16_t> free_slot() const;

private:
    Memory& mem_;
    FarPtr table_;
    uint16_t size_;
};

// The environment block: NAME=VALUE strings, an empty string, the word 1 and the program's full path.
constexpr size_t kMaxEnvironmentBytes = 0x8000;
std::vector<uint8_t> environment_block(const Environment& env, const std::string& program_path);
// Reads a block back, looking at no more than kMaxEnvironmentBytes.
Environment read_environment(const Memory& mem, uint16_t seg);
std::string environment_program_path(const Memory& mem, uint16_t seg);

}  // namespace pc
