#pragma once
#include <cstddef>
#include <cstdint>

namespace gd {

constexpr uint16_t kIconCount = 128;

#pragma pack(push, 1)
// What Quarn hands over for one icon.
struct IconDescription {
    uint16_t enabled;
    uint16_t kind;          // 1 command, 2 parameter, 3 menu letter, 4 text
    uint16_t command;
    uint16_t second_param;
    char picture[13];
    char text[13];
};
// One of the 128 icon records of the icon bars.
struct IconRecord {
    IconDescription desc;
    uint16_t shown;         // non-zero: painted and pickable
    uint16_t position;      // column in the low byte, row in the high byte; 0 = free record
    int16_t x1, y1, x2, y2;
};

constexpr uint16_t kIconBarLines = 2, kIconBarColumns = 50;
constexpr uint8_t kIconCellNone = 0xFF, kIconCellFree = 0;
// The cells of the two icon bars, a grid of two lines of 50 cells each: 0xFF no such cell, 0 a free cell,
// n the cell of IconRecord n.
struct IconGrid {
    uint8_t cell[2][kIconBarLines * kIconBarColumns];  // bar A (rows 10, 11), bar B (rows 1, 2)
};
// Where the layout put the bars, the picture directory and the text of the last text icon clicked.
struct IconBars {
    IconGrid grid;
    int16_t bar_x1[2], bar_y1[2];  // each bar's top-left corner, absolute screen pixels
    char directory[60];            // put in front of every picture file name
    char last_text[13];            // escape 64's text: up to its NUL, or all 13 bytes
    uint8_t menu_letter;           // the letter of the kind-3 icon whose menu action waits
};
#pragma pack(pop)
static_assert(sizeof(IconGrid) == 200);
static_assert(sizeof(IconBars) == 200 + 8 + 60 + 13 + 1);
static_assert(sizeof(IconDescription) == 34);
static_assert(sizeof(IconRecord) == 46);
static_assert(offsetof(IconRecord, shown) == 34);

}  // namespace gd
