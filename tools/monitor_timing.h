#pragma once
#include <cstddef>
#include <cstdint>

namespace tools {

#pragma pack(push, 1)
// One entry of a monitor file as the reader fills it: a timing's name and size, its pixel clock and the
// values of the display and board registers that make it. 76 bytes, words little-endian.
struct MonitorTiming {
    uint8_t unused;     // not set by the reader, not read by anyone
    char name[39];      // zero bytes after its end; '_' stands for a blank
    uint16_t x;         // visible width in pixels
    uint16_t y;         // visible height in lines
    uint16_t bits_per_pixel;
    uint16_t mhz;
    uint16_t h_total;
    uint16_t h_disp;
    uint16_t h_sync_start;
    uint16_t h_syn_width;
    uint16_t v_total;
    uint16_t v_disp;
    uint16_t v_sync_start;
    uint16_t v_syn_width;
    uint16_t disp_cntl;
    uint16_t ec3;
    uint16_t gen_cntl;    // low byte: board register; bits 8-14: board classes 1-7 the record suits
    uint16_t input_clk;
    uint16_t output_clk;
    uint16_t mux_cntl;
};
#pragma pack(pop)

static_assert(sizeof(MonitorTiming) == 76);
static_assert(offsetof(MonitorTiming, name) == 1 && offsetof(MonitorTiming, x) == 40);
static_assert(offsetof(MonitorTiming, mhz) == 46 && offsetof(MonitorTiming, h_total) == 48);
static_assert(offsetof(MonitorTiming, disp_cntl) == 64 && offsetof(MonitorTiming, gen_cntl) == 68);
static_assert(offsetof(MonitorTiming, mux_cntl) == 74);

// The display size of a record in bytes: width x height as a 32-bit product, times bits per pixel / 8.
inline uint32_t display_bytes(const MonitorTiming& t) {
    return uint32_t(uint32_t(t.x) * t.y) * t.bits_per_pixel / 8;
}

}  // namespace tools
