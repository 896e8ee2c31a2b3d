#pragma once
#include <cstddef>
#include <cstdint>

namespace gd {

#pragma pack(push, 1)
// What the text console keeps between calls: status line -1 as API code 42 wrote it (columns 1-44, blank
// at load, ended by a NUL), and whether the cell being drawn is the text cursor's XOR overlay.
struct ConsoleState {
    char status[45];
    uint8_t cursor_drawing;
};
#pragma pack(pop)
static_assert(sizeof(ConsoleState) == 46);

}  // namespace gd
