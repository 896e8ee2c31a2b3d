#pragma once
#include <cstddef>
#include <cstdint>

#include "driver/core/gd.h"

namespace gd {

#pragma pack(push, 1)
// The TIGA back-end's block of the data segment.
struct TigaData {
    // The link and the start (TIGA link and start-up)
    uint8_t started;            // 1 while TIGA is started
    uint8_t install_bits;       // bit 0: the driver was installed from the command line (never cleared)
    uint16_t module_base;       // the board module's command base
    uint16_t saved_video_mode;  // the mode found at the start
    uint16_t close_always;      // parameter 1167: non-zero = TIGA is stopped at every API code 1
    // Drawing (as last sent to the module)
    uint16_t write_mode;        // 0..7
    uint16_t colour;
    uint16_t colour2;
    uint16_t copy_width, copy_height;  // the block copy's source
    char char_buffer[2];               // one character and its NUL for the text command
    uint32_t row_address;              // board address of the last pixel-row transfer
    uint16_t line_styles[10];          // LineStyleTable
    // The TIGA font
    uint16_t font_id;       // 0: the board's built-in font
    uint32_t font_block;    // board address of the loaded font image
    uint8_t background_box; // 1: the font has no fixed width
    uint8_t font_pad;
    char font_name[66];     // the TIGAFONT file's path (NUL-terminated), emptied at every API code 0
    // Board memory for list pages
    uint16_t slot_handle;   // 0xFFFF: no block
    uint32_t slot_address;
    uint16_t slot_count;    // N, 0 = none
    uint32_t slot_located;  // board address of the slot located last
    // TigaBatch: the replay's batch of ready-transformed entries for one module function
    uint16_t batch_attribute;  // for dots and circles that of every entry, else that of the last one
    uint16_t batch_count;
    uint8_t batch_area[524];
    uint16_t batch_write;      // bytes of the area in use
    uint8_t batch_zero;        // always 0: the first word of the batch call
    uint8_t batch_last_kind;   // the kind replayed last, 0 after a flush
    uint16_t batch_function;   // 5..9
    // Buffers that typed calls hand the board by far pointer
    uint8_t config[110];    // TigaConfig
    uint8_t font_info[58];  // TigaFontInfo
    uint16_t palette_words[4];  // the four output words of a palette read
    char module_name[14];   // "ZU_VUD20.RLM"
    char message[100];      // a '$'-ended text for DOS to print
    uint8_t row_pack[512];  // 16-colour rows packed two pixels a byte, a piece at a time
};
#pragma pack(pop)

static_assert(offsetof(TigaData, config) % 2 == 0 && offsetof(TigaData, row_pack) % 2 == 0);

// TigaConfig: the fields the driver reads.
namespace tiga_config {
constexpr uint16_t kHeight = 0x36, kWidth = 0x38, kBitsPerPixel = 0x3E, kHighestPixel = 0x40;
}
// TigaFontInfo: the fields the driver reads.
namespace tiga_font_info {
constexpr uint16_t kWidest = 0x24, kFixedWidth = 0x2A, kHeight = 0x2C;
}

inline TigaData& tiga_data(Gd& g) { return g.backend_data<TigaData>(); }
#define GD_TIGA_FIELD(member) uint16_t(::gd::kBackEndBlock + offsetof(::gd::TigaData, member))

}  // namespace gd
