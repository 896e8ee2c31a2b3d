#include "driver/acrtc/acrtc_register_image.h"

#include "driver/acrtc/acrtc_board.h"
#include "driver/acrtc/acrtc_bus.h"
#include "driver/acrtc/acrtc_commands.h"
#include "driver/acrtc/acrtc_routine_id.h"
#include "driver/core/routine_calls.h"

namespace gd {

namespace {
using S = ImageSource;
constexpr AcrtcImageRow kRows[] = {
    {0x82, S::byte_pair, 1505}, {0x84, S::byte_pair, 1507}, {0x86, S::word, 1509},      {0x88, S::byte_pair, 1510},
    {0x8A, S::word, 1513},      {0x8C, S::word, 1512},      {0x8E, S::word, 1514},      {0x90, S::nibbles, 1547},
    {0x92, S::byte_pair, 1515}, {0x94, S::word, 1517},      {0x96, S::word, 1518},      {0xC0, S::byte_pair, 1519},
    {0xC2, S::word, 1521},      {0xC4, S::byte_pair, 1522}, {0xC6, S::word, 1524},      {0xC8, S::byte_pair, 1525},
    {0xCA, S::word, 1527},      {0xCC, S::byte_pair, 1528}, {0xCE, S::word, 1530},      {0xD0, S::byte_pair, 1531},
    {0xD2, S::word, 1533},      {0xD4, S::byte_pair, 1534}, {0xD6, S::word, 1536},      {0xD8, S::byte_pair, 1537},
    {0xDA, S::word, 1539},      {0xDC, S::byte_pair, 1540}, {0xDE, S::word, 1542},      {0x98, S::byte_pair, 1543},
    {0x9A, S::word, 1545},      {0x9C, S::word, 1546},      {0xE8, S::word, 1559},      {0xE0, S::word, 1566},
    {0xE2, S::word, 1567},      {0xE4, S::word, 1568},      {0xE6, S::word, 1569},      {0xEA, S::zero, 0},
    {0x02, S::word, 1563},      {0x06, S::word, 1565},      {0x04, S::word, 1564},
};

constexpr int param_count(ImageSource s) {
    switch (s) {
    case S::word: return 1;
    case S::byte_pair: return 2;
    case S::nibbles: return 4;
    case S::zero: return 0;
    }
    return 0;
}
constexpr bool rows_stay_in_the_image() {
    for (const AcrtcImageRow& r : kRows)
        if (r.source != S::zero && (r.param < kRegisterImageFirstParam ||
                                    r.param + param_count(r.source) > kRegisterImageFirstParam + 65))
            return false;
    return true;
}
static_assert(rows_stay_in_the_image(), "every row names parameters of AcrtcRegisterImage");

constexpr size_t image_index(uint16_t param) { return size_t(param - kRegisterImageFirstParam); }
uint8_t low(uint16_t v) { return uint8_t(v); }
uint16_t sign_extended(uint8_t b) { return uint16_t(int16_t(int8_t(b))); }

// Depth codes of CCR bits 10-8 that the driver draws at.
uint16_t bits_per_pixel_of(uint16_t ccr, uint16_t otherwise) {
    switch ((ccr >> 8) & 7) {
    case 2: return 4;
    case 3: return 8;
    default: return otherwise;
    }
}
}  // namespace

std::span<const AcrtcImageRow> acrtc_register_image_rows() { return kRows; }

uint16_t acrtc_image_value(const BoardParameterBlock& b, const AcrtcImageRow& row) {
    if (row.source == S::zero) return 0;
    const size_t i = image_index(row.param);
    auto v = [&](size_t k) -> uint16_t { return b.register_image[i + k]; };
    switch (row.source) {
    case S::word: return v(0);
    case S::byte_pair: return uint16_t(low(v(0)) << 8 | low(v(1)));
    case S::nibbles: return uint16_t(uint8_t(v(0) * 16 + v(1)) << 8 | uint8_t(v(2) * 16 + v(3)));
    case S::zero: break;
    }
    return 0;
}

uint16_t acrtc_program_registers(Gd& g) {
    g.d.hooks.cursor_on = backend_routine(AcrtcHookId::cursor_draw);
    g.d.hooks.cursor_off = backend_routine(AcrtcHookId::cursor_restore);
    pc::Regs r = g.call_regs(0);
    call_hook(g, acrtc_board(g.v).preinit_hook, r);
    if (r.ax != 0) return r.ax;

    AcrtcData& a = acrtc_data(g);
    if (a.take_over & 1) {
        acrtc_read_registers(g);
        acrtc_select_fifo(g);
        a.take_over = 0;
        return 0;
    }
    acrtc_write_register(g, acrtc::kCcr, acrtc::kAbort);
    for (const AcrtcImageRow& row : kRows) acrtc_write_register(g, row.reg, acrtc_image_value(a.board, row));
    return 0;
}

void acrtc_read_registers(Gd& g) {
    BoardParameterBlock& b = acrtc_data(g).board;
    for (const AcrtcImageRow& row : kRows) {
        if (row.source == S::nibbles || row.source == S::zero) continue;
        const uint16_t value = acrtc_read_register(g, row.reg);
        const size_t i = image_index(row.param);
        if (row.source == S::word) {
            b.register_image[i] = value;
        } else {
            b.register_image[i] = sign_extended(uint8_t(value >> 8));
            b.register_image[i + 1] = sign_extended(uint8_t(value));
        }
    }
    // Colours are replicated for the depth the board really runs at.
    set_acrtc_bits_per_pixel(g, bits_per_pixel_of(b.register_image[image_index(1563)], acrtc_bits_per_pixel(g)));
}

}  // namespace gd
