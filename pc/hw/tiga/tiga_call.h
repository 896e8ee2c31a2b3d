#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pc/core/far_ptr.h"
#include "pc/core/memory.h"

namespace pc {

// Types of the arguments of a typed call, as the caller lays them out: type word, size word, value.
namespace tiga_type {
constexpr uint16_t kValue = 0x00;   // size 2 or 4: one word or two (low word first)
constexpr uint16_t kInputArray = 0x01;  // size in bytes, far pointer
constexpr uint16_t kShort = 0x02;   // one word
constexpr uint16_t kString = 0x41;  // far pointer to a NUL-terminated string
constexpr uint16_t kOutput = 0x81;  // size in bytes, far pointer to a buffer the board fills
}  // namespace tiga_type

struct TigaTypedArg {
    uint16_t type = 0;
    uint16_t size = 0;
    uint32_t value = 0;  // values and shorts
    FarPtr ptr;          // strings, input arrays and output buffers
};

// How a link entry takes its arguments (all 16-bit words, pushed last first and removed by the caller).
enum class TigaCallKind : uint8_t {
    word,   // command, count n, n words
    block,  // command, count n, n words, block descriptor: 1, size, far pointer; or 0
    typed,  // command (bit 14 set), count n, n typed arguments
};

// One command call as the communication driver took it from the caller's stack.
struct TigaCall {
    uint16_t entry = 0;
    uint16_t command = 0;
    std::vector<uint16_t> words;  // word and block calls
    bool has_block = false;
    uint16_t block_size = 0;
    FarPtr block;
    std::vector<TigaTypedArg> typed;
    bool malformed = false;  // a count or argument type that no caller sends

    // Argument i as a signed word (word calls) or as its value (typed calls); 0 when there is none.
    int32_t word(size_t i) const { return i < words.size() ? int16_t(words[i]) : 0; }
    uint32_t value(size_t i) const { return i < typed.size() ? typed[i].value : 0; }
    int32_t short_value(size_t i) const { return int16_t(uint16_t(value(i))); }
};

// The most arguments a command of the board takes; a larger count is a malformed call.
constexpr uint16_t kTigaMaxArguments = 16;

// Reads a call of `kind` from the arguments at `args` (the first word behind the return address).
TigaCall read_tiga_call(const Memory& mem, FarPtr args, TigaCallKind kind, uint16_t entry);

}  // namespace pc
