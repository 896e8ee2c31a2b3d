// The HD63484 boards, one row each. Offsets are from the board's port base.
#include "pc/hw/acrtc_board_row.h"

namespace pc {

namespace {

using P = DacPort;

// The ARTIST family: byte pairs, board control latches, RAMDAC ports two apart.
constexpr AcrtcLatch kArtist10Latches[] = {{3}, {4, true, 0x00}, {6}};
constexpr AcrtcDacPort kArtist10Dac6[] = {{9, P::Index}, {11, P::Data}, {13, P::PixelMask}};
// The 8-bit RAMDAC's control registers 4-7 (read mask, blink mask, command, test) are written through the
// index port and the control port; the drivers write 4 := colour mask, 5 := 0, 6 := 0x40, 7 := 0 and never
// read them back. The model keeps them as written, applies the read mask to every pixel shown (as a pixel
// mask) and gives them back through the control port at the index last written; the others do nothing.
constexpr AcrtcDacPort kRamdac8At9[] = {{9, P::Index}, {11, P::Data}, {13, P::ControlRegister}};
constexpr AcrtcLatch kArtist12ALatches[] = {{4, true, 0x08}, {6}};  // base + 4 bit 3 set: layout A
constexpr AcrtcDacPort kRamdac8At8[] = {{8, P::Index}, {10, P::Data}, {12, P::ControlRegister}};
constexpr AcrtcLatch kArtist12BLatches[] = {{3}, {4, true, 0x00}};

// zantLINEA: words or byte pairs, the palette behind status + 8 and + 10.
constexpr AcrtcDacPort kPaletteLatch[] = {{8, P::LatchStrobe}, {10, P::LatchData}};
constexpr AcrtcDacPort kZl510Dac[] = {{8, P::Index}, {10, P::Data}};

// ATLAS: the 003 with separate ports and no palette; the 007i with its DAC switched into the chip's ports.
// base + 5: low four bits 7, the id the driver's probe looks for. base + 6 is a write-only control latch:
// the driver writes 0x48 to it at every graphics start, what that value sets on the board is not known, so
// the latch only logs it. The probe's second base 0x3C0 lies on a VGA's attribute controller: on a PC with a
// VGA there, reading 0x3C5 (sequencer data), writing 2 to 0x3C0 (attribute index, or a palette register
// while the flip-flop is on data), 0x80 to 0x3C1 and reading 0x3C2 (input status 0) would reprogram the
// VGA's attributes, and the control value would land in its DAC pixel mask at 0x3C6; no scenario here puts
// a VGA on those ports beside this board.
constexpr AcrtcLatch kAtlas003Latches[] = {{5, true, 0x07}, {6}};
// base - 8: the control port; 2 switches the DAC into base .. base + 5. The driver also writes 3 there before
// it sets the DAC's command register up; what 3 selects on the board is not known: the model treats it as
// any value but 2, the DAC switched out.
constexpr AcrtcLatch kAtlas007iLatches[] = {{-8}};
constexpr AcrtcDacPort kAtlas007iDac[] = {
    {0, P::Index}, {1, P::Data}, {3, P::Command}, {4, P::ReadIndex}, {5, P::Data}};

// SPEA: 16-bit words, an 8-bit RAMDAC from base + 8, a mode latch at base + 0x18 (or at the base itself).
constexpr AcrtcLatch kSpeaModeLatch[] = {{0x18}};
// PAINTER-3: the mode byte (0 for 4 bits per pixel, 9 for 8) is the one 8-bit write to the base port, which
// is also the chip's address port; the board decodes that write as its mode latch, so an address the
// driver selects with a 16-bit write never changes the mode.
constexpr AcrtcLatch kPainter3ModeLatch[] = {{0, false, 0xFF, true}};

// Each monitor is set up for the display starts its driver programs (HDS, VDS). The ARTIST-10 and the ATLAS
// 007i shift out 16 pixels each display cycle (64 cycles of 1024 pixels), the ATLAS 003 8 (100 cycles of 800
// pixels); the other boards, whose drivers set HDW to 1, time their lines themselves. On every board the
// base screen is SSW1 + 1 rasters high, so a driver that programs too few loses its bottom lines.
constexpr AcrtcPortOffsets kBytePairsAt1{0, 0, 1, 1};
constexpr AcrtcPortOffsets kAt2{0, 0, 2, 2};

const AcrtcBoardRow kRows[] = {
    {"artist10", "ARTIST-10", 0x3E0, 1024, 768, 1, {16, 6, 0x16}, 1u << 20, AcrtcBus::BytePairs, kBytePairsAt1, kNoPort,
     kArtist10Latches, {6, 256, kArtist10Dac6}, artist10_preset_1024x768},
    {"artist10-8bit", "ARTIST-10 (8-bit RAMDAC)", 0x3E0, 1024, 768, 1, {16, 6, 0x16}, 1u << 20, AcrtcBus::BytePairs, kBytePairsAt1,
     kNoPort, kArtist10Latches, {8, 256, kRamdac8At9}, artist10_preset_1024x768},
    {"artist12", "ARTIST-12", 0x3E0, 1280, 1024, 0, {0, 0, 0x1D}, 1u << 20, AcrtcBus::BytePairs, {0, 0, 14, 14}, kNoPort,
     kArtist12ALatches, {8, 256, kRamdac8At8}},
    {"artist12-b", "ARTIST-12 (layout B)", 0x3E0, 1280, 1024, 0, {0, 0, 0x1D}, 1u << 20, AcrtcBus::BytePairs, kBytePairsAt1,
     kNoPort, kArtist12BLatches, {8, 256, kRamdac8At9}},
    {"artist12mc", "ARTIST 12-MC", 0x3E0, 1280, 1024, 0, {0, 0, 0x1D}, 1u << 20, AcrtcBus::BytePairs, kBytePairsAt1, kNoPort,
     kArtist12BLatches, {8, 256, kRamdac8At9}},
    {"zl530", "zantLINEA 530", 0x3E0, 1280, 1024, 0, {0, 0, 0x1F}, 1u << 20, AcrtcBus::WordsOrBytePairs, kAt2, 1, {},
     {4, 16, kPaletteLatch}},
    {"zl511", "zantLINEA 511", 0x3E0, 1024, 768, 0, {0, 0, 0x20}, 1u << 20, AcrtcBus::WordsOrBytePairs, kAt2, 1, {},
     {4, 16, kPaletteLatch}},
    {"zl510", "zantLINEA 510", 0x3E0, 1024, 768, 0, {0, 0, 0x1C}, 1u << 20, AcrtcBus::WordsOrBytePairs, kAt2, 1, {},
     {6, 256, kZl510Dac}},
    {"atlas003", "ATLAS 003", 0x2A0, 800, 600, 0, {8, 0x0A, 0x13}, 1u << 20, AcrtcBus::BytePairs, {0, 2, 3, 1}, kNoPort,
     kAtlas003Latches, {}},
    {"atlas007i", "ATLAS 007i", 0x2C8, 1024, 768, 8, {16, 8, 0x28}, 1u << 19, AcrtcBus::Words, {0, 4, 6, 2}, kNoPort,
     kAtlas007iLatches, {4, 16, kAtlas007iDac, -8, 2}},
    {"galse", "GALLERY-S/E", 0x280, 1280, 1024, 0, {0, 0, 0x1F}, 1u << 20, AcrtcBus::Words, kAt2, kNoPort, kSpeaModeLatch,
     {8, 256, kRamdac8At8}},
    {"pnt3", "PAINTER-3", 0x280, 1024, 768, 0, {0, 0, 0x21}, 1u << 20, AcrtcBus::Words, kAt2, kNoPort, kPainter3ModeLatch,
     {8, 256, kRamdac8At8}},
    {"gal2e", "GALLERY-2E", 0x280, 1280, 1024, 0, {0, 0, 0x1F}, 1u << 20, AcrtcBus::Words, kAt2, kNoPort, kSpeaModeLatch,
     {8, 256, kRamdac8At8}},
    {"gals", "GALLERY-S", 0x280, 1280, 1024, 0, {0, 0, 0x21}, 1u << 20, AcrtcBus::Words, kAt2, kNoPort, kSpeaModeLatch,
     {8, 256, kRamdac8At8}},
    {"gal2", "GALLERY-2", 0x280, 1280, 1024, 0, {0, 0, 0x21}, 1u << 20, AcrtcBus::Words, kAt2, kNoPort, kSpeaModeLatch,
     {8, 256, kRamdac8At8}},
    {"pnt1p", "Painter 1+", 0x280, 1024, 780, 0, {0, 0, 0x21}, 1u << 20, AcrtcBus::Words, kAt2, kNoPort, {},
     {8, 256, kRamdac8At8}},
};

}  // namespace

std::span<const AcrtcBoardRow> acrtc_board_rows() { return kRows; }

const AcrtcBoardRow* find_acrtc_board_row(std::string_view kind) {
    for (const AcrtcBoardRow& row : kRows)
        if (kind == row.kind) return &row;
    return nullptr;
}

std::vector<std::pair<uint8_t, uint16_t>> artist10_preset_1024x768(int bits_per_pixel) {
    bool eight = bits_per_pixel == 8;
    return {
        {0x82, 0x5106}, {0x84, 0x063F}, {0x86, 0x031A}, {0x88, 0x1604}, {0x8A, 0x02FF}, {0x8C, 0x0000},
        {0x8E, 0x0000}, {0x90, 0xF1F1}, {0x92, 0x010E}, {0x94, 0x01F4}, {0x96, 0x00B6}, {0x98, 0x0000},
        {0x9A, 0x0000}, {0x9C, 0x0000}, {0xC0, 0x0000}, {0xC2, 0x0200}, {0xC4, 0x0007}, {0xC6, 0x0000},
        {0xC8, 0x0000}, {0xCA, uint16_t(eight ? 0x0200 : 0x0100)}, {0xCC, 0x000F}, {0xCE, 0xFFFF},
        {0xD0, 0x0000}, {0xD2, 0x0200}, {0xD4, 0x0000}, {0xD6, 0x0000}, {0xD8, 0x0000}, {0xDA, 0x0200},
        {0xDC, 0x000D}, {0xDE, 0xFE00}, {0xE0, 0x0000}, {0xE2, 0x0000}, {0xE4, 0x0000}, {0xE6, 0x0000},
        {0xE8, 0x0000}, {0xEA, 0x0000}, {0x02, uint16_t(eight ? 0x0300 : 0x0200)}, {0x06, 0xC000},
        {0x04, uint16_t(eight ? 0xC030 : 0xC038)},
    };
}

}  // namespace pc
