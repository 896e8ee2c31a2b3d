#pragma once
#include <cstddef>
#include <cstdint>

namespace gd {

// A GridMask: the list plane cut into 8 columns and 8 rows of cells; column bits in the low byte, row bits
// in the high byte. 0xFFFF stands for the whole plane.
using GridMask = uint16_t;
constexpr GridMask kWholePlane = 0xFFFF;

// Two masks meet when they share a column and a row.
constexpr bool masks_meet(GridMask a, GridMask b) {
    const uint16_t both = uint16_t(a & b);
    return (both & 0x00FF) != 0 && (both & 0xFF00) != 0;
}

// Kind bits of a record (0 = deleted).
enum DlKind : uint8_t {
    kDlLine = 0x01,
    kDlBox = 0x02,
    kDlTriangle = 0x04,
    kDlDot = 0x08,
    kDlCircle = 0x10,
    kDlMarker = 0x20,
};

// The size byte: length of the whole record in words (low nibble) and the number of leading coordinate
// words that erase matching compares (high nibble).
constexpr uint8_t record_words(uint8_t size) { return uint8_t(size & 0x0F); }
constexpr uint8_t key_words(uint8_t size) { return uint8_t(size >> 4); }

#pragma pack(push, 1)
// One primitive of the display list in list coordinates. Records lie back to back in a page, each as long
// as its size byte says (8 to 12 words), so only the coordinates of its kind follow the header.
struct DlRecord {
    GridMask grid;        // 0 once erase matching deleted the record
    uint8_t kind;         // one DlKind bit; 0 = deleted
    uint8_t size;         // words and key words
    uint32_t element;     // parameter 5 in the low word, parameter 4 in the high word
    uint8_t attribute;    // style in the high nibble, write mode in the low nibble
    uint8_t colour;       // low byte of parameter 222
    uint16_t class_word;  // parameter 6
    int16_t coords[6];
};

// Element counters of the statistics screen, each a high word followed by a low word.
struct DlCounter {
    uint16_t high;
    uint16_t low;
};
enum DlCounterIndex : uint8_t {
    kLinesCounter,
    kCirclesCounter,
    kTrianglesCounter,
    kBoxesCounter,
    kMarkersCounter,
    kDotsCounter,
    kCounterCount
};
struct DlCounters {
    DlCounter c[kCounterCount];
};
#pragma pack(pop)

constexpr uint16_t kDlRecordHeaderBytes = offsetof(DlRecord, coords);
constexpr uint16_t kDlRecordMaxBytes = sizeof(DlRecord);
static_assert(offsetof(DlRecord, kind) == 2);
static_assert(offsetof(DlRecord, size) == 3);
static_assert(offsetof(DlRecord, element) == 4);
static_assert(offsetof(DlRecord, attribute) == 8);
static_assert(offsetof(DlRecord, colour) == 9);
static_assert(offsetof(DlRecord, class_word) == 10);
static_assert(kDlRecordHeaderBytes == 12);
static_assert(kDlRecordMaxBytes == 24, "no record is longer than a triangle's 12 words");
static_assert(sizeof(DlCounters) == 24);

// The kinds and how their records are made: kind and size word, counter, coordinates in order.
struct DlKindInfo {
    uint8_t kind;
    uint8_t size;
    DlCounterIndex counter;
};
constexpr DlKindInfo kDlKinds[] = {
    {kDlLine, 0x4A, kLinesCounter},          // x1, y1, x2, y2
    {kDlBox, 0x4A, kBoxesCounter},           // x1, y1, x2, y2
    {kDlTriangle, 0x6C, kTrianglesCounter},  // x1, y1, x2, y2, x3, y3
    {kDlDot, 0x28, kDotsCounter},            // x, y
    {kDlCircle, 0x39, kCirclesCounter},      // x, y, radius
    {kDlMarker, 0x3A, kMarkersCounter},      // x, y, symbol, size (three key words)
};
constexpr const DlKindInfo& dl_kind_info(DlKind k) {
    for (const DlKindInfo& i : kDlKinds)
        if (i.kind == k) return i;
    return kDlKinds[0];
}
static_assert(record_words(dl_kind_info(kDlTriangle).size) * 2 == kDlRecordMaxBytes);
static_assert(record_words(dl_kind_info(kDlDot).size) * 2 == kDlRecordHeaderBytes + 4);

}  // namespace gd
