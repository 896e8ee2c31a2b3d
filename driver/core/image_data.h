#pragma once
#include <cstddef>
#include <cstdint>

namespace gd {

constexpr uint16_t kPcxHeaderBytes = 128;
constexpr uint16_t kPcxEncoderBytes = 127;
constexpr uint16_t kHardcopyNameChars = 45;
constexpr uint16_t kImageReadBlock = 1024;  // bytes the readers ask DOS for at a time
constexpr uint16_t kIcoDirectoryBytes = 22;
constexpr uint16_t kBmpFileHeaderBytes = 14;
constexpr uint16_t kBmpInfoHeaderBytes = 40;

#pragma pack(push, 1)
// The picture files: the PCX header that the writer, the PCX reader and escape 50 share, the encoder's
// output, the hard-copy name, and what a picture being read keeps from one row to the next.
struct ImageState {
    uint8_t pcx_header[kPcxHeaderBytes];  // the last header written or read
    uint8_t encoder_out[kPcxEncoderBytes];
    uint8_t encoder_pad;
    uint16_t encoder_count;                   // bytes waiting in encoder_out
    char hardcopy_name[kHardcopyNameChars + 1];  // "PRTSC" at load; the name the last hard copy was edited to

    // The picture being read
    uint16_t status;  // 0 read, 1 not read, 0xFFFF PCX header refused
    uint16_t kind;    // 1 PCX, 2 BMP, 3 ICO, 0 other
    uint16_t handle;
    int16_t x, y;        // where the next row goes
    uint16_t count;      // pixels of a row drawn
    uint16_t rows_left;  // rows still to draw
    uint16_t crop;       // pixels left out at the start of every row
    uint16_t skip;       // image rows left out before the first drawn
    uint16_t row_index;  // the image row being decoded
    uint8_t ico_directory[kIcoDirectoryBytes];
    uint8_t bmp_file_header[kBmpFileHeaderBytes];
    uint8_t info_header[kBmpInfoHeaderBytes];
    uint8_t colour_map[16];  // 4-bit BMP and ICO pixels onto the default palette's colours

    // The read buffer (in the display list's loaded-page buffer) and the PCX run being decoded
    uint16_t read_count;  // bytes still unread in the buffer
    uint16_t read_pos;    // offset of the next one
    uint16_t read_end;    // non-zero: the file has no more
    uint16_t run_left;    // pixels of a PCX run that reach into the next row
    uint8_t run_value;
    uint8_t run_pad;
};
#pragma pack(pop)
static_assert(offsetof(ImageState, hardcopy_name) % 2 == 0 && offsetof(ImageState, status) % 2 == 0);
static_assert(offsetof(ImageState, read_count) % 2 == 0 && sizeof(ImageState) % 2 == 0);

}  // namespace gd
