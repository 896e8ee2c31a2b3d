#pragma once
#include <cstddef>
#include <cstdint>

#include "driver/core/display_list_records.h"

namespace gd {

constexpr uint16_t kPictureVersion = 3;
constexpr char kPictureText[] = "Quarn DAD 3.00";
constexpr uint16_t kPictureTextBytes = sizeof(kPictureText) - 1;

#pragma pack(push, 1)
// PictureFileHeader: the first 32 bytes of a picture file, words little-endian as the PC keeps them.
struct PictureFileHeader {
    char text[kPictureTextBytes];  // "Quarn DAD 3.00", no terminator of its own
    uint8_t tail[4];               // 00 0A 0D 1A
    uint16_t width, height;        // of the sub-window, in pixels
    uint16_t clip_right, clip_bottom;  // the drawing window's clip rectangle (its width and height - 1)
    uint16_t zoom_range;           // parameter 247 at the save
    uint16_t colour_mask;          // of the driver's description
    uint16_t version;              // 3; any other value: the records are of the older, shorter form
};

// A record of a picture file of an older version: 2 bytes shorter than a DlRecord (a 16-bit element ID,
// the class before the attribute and colour).
struct OldPictureRecord {
    GridMask grid;
    uint8_t kind;
    uint8_t size;
    uint16_t element;
    uint16_t class_word;
    uint8_t attribute;
    uint8_t colour;
    int16_t coords[6];
};

// The sub-window and the picture files: the console's size kept while the sub-window is open, the file
// of codes 57, 58 and 59, the header copy that code 58 hands out (a save writes its own, so the copy stays
// valid until the next code 58 or 59), the drawing position and reduction of code 59 and the record
// widened from an older file.
struct PictureState {
    uint16_t saved_columns;  // parameter 203 when the sub-window opened
    uint16_t saved_rows;     // parameter 204
    uint16_t handle;
    PictureFileHeader header;         // the header copy of codes 58 and 59
    PictureFileHeader export_header;  // the header code 57 writes
    int16_t x, y;            // code 59's position, window-relative pixels
    uint16_t shift;          // the reduction shift
    uint16_t end_of_file;
    DlRecord scratch;        // an older record widened
    uint8_t write_error;     // a page of the save could not be written whole
    uint8_t pad;
};
#pragma pack(pop)

static_assert(sizeof(PictureFileHeader) == 32);
static_assert(offsetof(PictureFileHeader, width) == 18);
static_assert(offsetof(PictureFileHeader, zoom_range) == 26);
static_assert(offsetof(PictureFileHeader, version) == 30);
static_assert(sizeof(OldPictureRecord) == sizeof(DlRecord) - 2);
static_assert(offsetof(OldPictureRecord, class_word) == 6 && offsetof(OldPictureRecord, coords) == 10);
static_assert(offsetof(PictureState, header) % 2 == 0 && offsetof(PictureState, scratch) % 2 == 0);
static_assert(sizeof(PictureState) % 2 == 0);

}  // namespace gd
