#pragma once
#include <cstdint>
#include <span>

#include "driver/acrtc/acrtc_data.h"
#include "driver/gd.h"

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
