#pragma once
#include <cstdint>

namespace gd::acrtc {

// Command words of the HD63484 as the driver sends them; drawing commands carry the operation byte in
// their low byte, WPR and RPR the drawing-parameter register number.
constexpr uint16_t kOrg = 0x0400;
constexpr uint16_t kWpr = 0x0800;
constexpr uint16_t kRpr = 0x0C00;
constexpr uint16_t kWptn = 0x1800;
constexpr uint16_t kRd = 0x4400;
constexpr uint16_t kWt = 0x4800;
constexpr uint16_t kClr = 0x5800;
constexpr uint16_t kAmove = 0x8000;
constexpr uint16_t kAline = 0x8800;
constexpr uint16_t kArct = 0x9000;
constexpr uint16_t kCrcl = 0xA900;
constexpr uint16_t kAfrct = 0xC000;
constexpr uint16_t kDot = 0xCC00;
constexpr uint16_t kPtn = 0xD000;
constexpr uint16_t kAgcpy = 0xE000;

// Drawing-parameter registers.
constexpr uint8_t kColour0 = 0, kColour1 = 1;
constexpr uint8_t kPatternPointer = 5, kPatternStart = 6, kPatternEnd = 7;
constexpr uint8_t kAreaXMin = 8, kAreaYMin = 9, kAreaXMax = 10, kAreaYMax = 11;
constexpr uint8_t kRwpHigh = 12, kRwpLow = 13;
constexpr uint8_t kDrawingPointerHigh = 0x10, kDrawingPointerLow = 0x11;

// Control registers.
constexpr uint8_t kFifoEntry = 0;  // the address that reaches the FIFOs
constexpr uint8_t kCcr = 0x02, kOmr = 0x04, kDcr = 0x06;
constexpr uint16_t kAbort = 0x8000;  // CCR bit 15

// Status bits.
constexpr uint8_t kWriteFifoEmpty = 0x01;
constexpr uint8_t kWriteFifoReady = 0x02;
constexpr uint8_t kReadFifoReady = 0x04;
constexpr uint8_t kCommandEnd = 0x20;

// The operation byte: bits 2-0 the logic, bits 4-3 the colour mode, bits 7-5 the area check.
constexpr uint8_t kOpReplace = 0, kOpOr = 1, kOpXor = 3;
constexpr uint8_t kColourModeMask = 0x18;
constexpr uint8_t kColourModeOpaque = 0x00;       // pattern bit 0 draws colour 0
constexpr uint8_t kColourModeTransparent = 0x08;  // pattern bit 0 leaves the pixel
constexpr uint8_t kAreaCheckClip = 0x40;          // nothing is drawn outside the area registers

constexpr uint16_t kPatternEndNarrow = 0x70F0;  // one pattern row, 16 pixels
constexpr uint16_t kPatternEndWide = 0xF0F0;

}  // namespace gd::acrtc
