#pragma once
#include <cstddef>
#include <cstdint>

namespace gd {

constexpr uint16_t kPlaceStackDepth = 8;   // places (attribute, row, column) a script may push
constexpr uint16_t kBitRowChars = 16;      // characters of a bit row, one per bit position
constexpr uint16_t kNumberTextRoom = 34;   // 32 binary digits, a NUL, and one spare byte
constexpr uint16_t kTraceScriptBytes = 32;
constexpr uint16_t kNumberScriptBytes = 24;

#pragma pack(push, 1)
// The caller's registers as they were when a script was started with its register dump.
struct RegisterDump {
    uint16_t ax, bx, cx, dx, si, di, bp, sp, cs, ds, es, ss, flags;
};

// Where and how the message printer writes; it persists from one script to the next.
struct ScriptOutput {
    uint16_t attribute;  // low byte: the text attribute (low nibble foreground, high nibble background)
    int16_t row;         // 1-based; negative rows are status lines
    uint16_t column;     // 1-based
    uint8_t mode;        // 0, 5-7 DOS; 1, 2 BIOS video; 3 status line -1; 4 console cells
    uint8_t fill;        // non-zero: numbers are filled up with blanks to 5 characters
    uint8_t last_key;    // the character code of the key the last key wait read
    uint8_t depth;       // sub-scripts running (bounded, so a script that calls itself ends)
    uint16_t zero_attribute, one_attribute;  // the attributes of 0 and 1 bits in bit rows
    char zero_chars[kBitRowChars];           // the characters of 0 bits, most significant bit first
    char one_chars[kBitRowChars];
    struct Place {
        uint16_t attribute;
        int16_t row;
        uint16_t column;
    } places[kPlaceStackDepth];
    uint16_t places_used;
};

// The message printer's state, its text buffer for numbers and the driver's own scripts.
struct MessageState {
    RegisterDump dump;
    ScriptOutput out;
    char number_text[kNumberTextRoom];
    uint8_t trace_function[kTraceScriptBytes];  // "Function:" and the code, on status line -1
    uint8_t trace_escape[kTraceScriptBytes];    // "gd_vari:" and the escape sub-code
    uint8_t number_entry[kNumberScriptBytes];   // six blanks, then the caller's CX (the int 7Eh extension)
};
#pragma pack(pop)
static_assert(sizeof(RegisterDump) == 26);
static_assert(sizeof(MessageState) % 2 == 0);
static_assert(offsetof(MessageState, out) % 2 == 0 && offsetof(MessageState, number_text) % 2 == 0);

}  // namespace gd
