// The board class from the zantTALIX board's ports: the chip value at 0x42E9, the answer of 0xC2EA to the
// command 3, and the memory bit of 0x5AE8 (bit 8: 2 MB).
#include "tools/timing_select.h"
#include "tools/tool_dos.h"

namespace tools {

namespace {
constexpr uint16_t kChipPort = 0x42E9;
constexpr uint16_t kQueryPort = 0xC2EA;
constexpr uint16_t kOptionPort = 0x56E8;
constexpr uint16_t kMemoryPort = 0x5AE8;
constexpr uint8_t kChipA = 2, kChipB = 3;

struct ClassRow {
    uint8_t chip;
    uint8_t answer;
    int memory;
    int board_class;
};
// The pairs of chip value and answer that make a board, by memory.
constexpr ClassRow kClasses[] = {
    {kChipA, 0x75, 1, 1}, {kChipA, 0x76, 1, 1}, {kChipB, 0x75, 1, 1},
    {kChipA, 0x75, 2, 2}, {kChipA, 0x76, 2, 2}, {kChipB, 0x75, 2, 2},
    {kChipB, 0x76, 1, 5}, {kChipB, 0x76, 2, 6},
};
}  // namespace

bool is_mr_family(int c) { return c == 1 || c == 3 || c == 5; }

int detect_board(Tool& t) {
    uint8_t chip = 0;
    if (t.in(kChipPort) == kChipA) chip = kChipA;
    else if (t.in(kChipPort) == kChipB) chip = kChipB;
    t.out(kQueryPort, 3);
    const uint8_t answer = t.in(kQueryPort);
    if (chip == kChipB && (t.in16(kOptionPort) & 0x0004)) t.out16(kMemoryPort, uint16_t(t.in16(kMemoryPort) & ~0x0300));
    const int memory = (t.in16(kMemoryPort) & 0x0100) ? 2 : 1;
    for (const ClassRow& row : kClasses)
        if (row.chip == chip && chip != 0 && row.answer == answer && row.memory == memory) return row.board_class;
    return kNoBoard;
}

int is_os2(Tool& t) { return (dos::version(t) & 0xFF) >= 10 ? 1 : 0; }

}  // namespace tools
