#pragma once
#include <cstdint>
#include <span>

#include "driver/acrtc/acrtc_data.h"
#include "driver/core/gd.h"

namespace gd {

// Where a display register's value comes from in AcrtcRegisterImage (parameters 1505-1569).
enum class ImageSource : uint8_t {
    word,       // the parameter as it is
    byte_pair,  // the low bytes of the parameter and the next one, as high and low byte
    nibbles,    // the low nibbles of four parameters: (a x 16 + b) high byte, (c x 16 + d) low byte
    zero,       // no parameter: 0
};
struct AcrtcImageRow {
    uint8_t reg;
    ImageSource source;
    uint16_t param;  // the first parameter id it takes (0 for zero)
};
constexpr uint16_t kRegisterImageFirstParam = 1505;
// Variables of the image that the board layers and drawing routines change or read.
constexpr uint16_t kImageMemoryWidth = 1527;  // register 0xCA: memory width of the displayed screen, in words
constexpr uint16_t kImageCcr = 1563;          // CCR: bits 10-8 the pixel depth code (2: 4 bits, 3: 8 bits)
constexpr uint16_t kImageOmr = 1564;
// The word of AcrtcRegisterImage that variable `param` (1505-1569) names. (The block may lie at an odd
// address: its words are read and written in place, never through a pointer.)
inline uint16_t acrtc_image_word(const BoardParameterBlock& b, uint16_t param) {
    return b.register_image[param - kRegisterImageFirstParam];
}
inline void acrtc_set_image_word(BoardParameterBlock& b, uint16_t param, uint16_t value) {
    b.register_image[param - kRegisterImageFirstParam] = value;
}

// The display registers in the order the register loader writes them, ending with 0xEA, CCR, DCR, OMR.
std::span<const AcrtcImageRow> acrtc_register_image_rows();
// The value the loader writes for a row of the table.
uint16_t acrtc_image_value(const BoardParameterBlock& b, const AcrtcImageRow& row);

// The register loader (API code 2): the cursor hooks become the board's own, then board_preinit_hook
// runs (its non-zero AX is returned at once). With TakeOverFlag bit 0 the registers are read back instead
// and the flag cleared; otherwise the chip is aborted and every register of the table written once, in
// order. AX = 0.
uint16_t acrtc_program_registers(Gd& g);
// Reads the registers back into the image (all but 0x90 and 0xEA); each byte of a paired register is
// stored sign-extended. BitsPerPixel then follows the depth the read-back CCR holds.
void acrtc_read_registers(Gd& g);

}  // namespace gd
