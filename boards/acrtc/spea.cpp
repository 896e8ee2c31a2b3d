// The SPEA boards (GALLERY-S/E, PAINTER-3, GALLERY-2E, GALLERY-S, GALLERY-2, Painter 1+): the chip through
// the word-I/O command layer at port base 0x280, an 8-bit RAMDAC from base + 8, and, but on the Painter 1+,
// a mode port that switches the board between 4 and 8 bits per pixel as the colour mask asks at each
// graphics start.
#include "boards/acrtc/acrtc_boards.h"
#include "boards/acrtc/board_steps.h"
#include "boards/acrtc/ramdac_8bit.h"
#include "driver/acrtc/acrtc_board_start.h"
#include "driver/acrtc/acrtc_register_image.h"
#include "driver/files/text_font.h"

namespace gd {

namespace {
constexpr uint16_t kData = 2;        // data ports from the base
constexpr uint16_t kModePort = 0x18;  // GALLERY mode port from the base

// The depth a set-up chooses by the colour mask: BitsPerPixel, CCR bits 10-8, the memory widths of
// registers 0xC2, 0xCA and 0xD2 (variables 1521, 1527, 1533) and the mode byte.
struct SpeaDepth {
    uint16_t bits, ccr_depth, memory_width;
    uint8_t mode;
};
struct SpeaDepths {
    SpeaDepth four, eight;
};
constexpr SpeaDepths kGallery{{4, 2, 0x200, 0}, {8, 3, 0x400, 1}};
constexpr SpeaDepths kPainter3{{4, 2, 0x100, 0}, {8, 3, 0x200, 9}};

void ports_at_base(Gd& g) {
    const uint16_t base = port_base(g);
    set_port(g, AcrtcPort::status, base);
    set_port(g, AcrtcPort::data_read, uint16_t(base + kData));
    set_port(g, AcrtcPort::data_write, uint16_t(base + kData));
}

// The image rewritten for the depth the colour mask asks; the mode byte for the board's mode port.
uint8_t choose_depth(Gd& g, const SpeaDepths& depths) {
    const SpeaDepth& d = g.d.desc.colour_mask == 0xFF ? depths.eight : depths.four;
    BoardParameterBlock& b = acrtc_data(g).board;
    set_acrtc_bits_per_pixel(g, d.bits);
    acrtc_set_image_word(b, kImageCcr, uint16_t((acrtc_image_word(b, kImageCcr) & 0xF8FF) | d.ccr_depth << 8));
    for (uint16_t id : {uint16_t(1521), kImageMemoryWidth, uint16_t(1533)}) acrtc_set_image_word(b, id, d.memory_width);
    return d.mode;
}

// RamdacPorts from the status port, its control registers, and the index port left at 0.
void ramdac_setup_spea(Gd& g) {
    const uint16_t s = acrtc_port(g, AcrtcPort::status);
    RamdacPorts& p = ramdac_ports(g);
    p = RamdacPorts{uint16_t(s + 8), uint16_t(s + 10), uint16_t(s + 12), uint16_t(s + 14)};
    ramdac_control_setup(g);
    g.out(p.index, 0);
}

uint16_t board_setup_galse(Gd& g) {
    ports_at_base(g);
    const uint16_t bits = bits_per_pixel(g);
    g.out(uint16_t(port_base(g) + kModePort), choose_depth(g, kGallery));
    (void)acrtc_program_registers(g);
    acrtc_start_drawing(g, bits, {true, true, ramdac_setup_spea});
    return 0;
}

uint16_t board_setup_gals(Gd& g) {
    const uint16_t ax = board_setup_galse(g);
    font_reverse_rows(g);  // a second call: the rows are turned already, so it changes nothing
    return ax;
}

uint16_t board_setup_pnt3(Gd& g) {
    ports_at_base(g);
    const uint16_t bits = bits_per_pixel(g);
    // The mode byte is the one 8-bit write to the base port, the board's mode latch.
    g.out(port_base(g), choose_depth(g, kPainter3));
    ramdac_setup_spea(g);
    (void)acrtc_program_registers(g);
    acrtc_start_drawing(g, bits, {false, false, nullptr, font_reverse_rows});
    return 0;
}

uint16_t board_setup_pnt1p(Gd& g) {
    ports_at_base(g);
    const uint16_t bits = bits_per_pixel(g);
    ramdac_setup_spea(g);
    (void)acrtc_program_registers(g);
    acrtc_start_drawing(g, bits, {false, false});
    return 0;
}

const AcrtcBoardOps kGalleryOps{board_setup_galse, gd_set_palette_entry_8bit, gd_get_palette_entry_8bit};
const AcrtcBoardOps kGallerySOps{board_setup_gals, gd_set_palette_entry_8bit, gd_get_palette_entry_8bit};
const AcrtcBoardOps kPainter3Ops{board_setup_pnt3, gd_set_palette_entry_8bit, gd_get_palette_entry_8bit};
const AcrtcBoardOps kPainter1pOps{board_setup_pnt1p, gd_set_palette_entry_8bit, gd_get_palette_entry_8bit};

// The registers in which the SPEA boards differ from the ARTIST-10, then those of one board: 0x82 high and
// low, 0x84 high and low, 0x86, 0x88 high and low, 0x8A, 0x98 high and low, 0x9A, 0x9C.
struct Timing {
    uint16_t v[12];
};
constexpr AcrtcImage spea_image(const Timing& t, uint16_t memory_width, uint16_t ccr) {
    AcrtcImage image = acrtc_image_differing({{1515, 0}, {1516, 0}, {1517, 0}, {1518, 0}, {1523, 0}, {1529, 0},
                                              {1530, 0}, {1539, 1}, {1541, 1}, {1542, 1}, {1547, 0}, {1548, 0},
                                              {1549, 0}, {1550, 0}, {1559, 0xB838}, {1564, 0xC078},
                                              {1566, 0x0226}, {1567, 0x0801}, {1568, 0x6606}, {1569, 0x8000}});
    const uint16_t ids[12] = {1505, 1506, 1507, 1508, 1509, 1510, 1511, 1513, 1543, 1544, 1545, 1546};
    for (int i = 0; i < 12; ++i) image.at(size_t(ids[i] - 1505)) = t.v[i];
    for (uint16_t id : {1521, 1527, 1533}) image.at(size_t(id - 1505)) = memory_width;
    image.at(size_t(1563 - 1505)) = ccr;
    return image;
}

// One SPEA board: its name, set-up, BitsPerPixel at load and display registers; all but the Painter 1+ share
// the memory width and CCR at load.
struct SpeaRow {
    const char* name;
    const AcrtcBoardOps* ops;
    uint16_t bits;
    Timing timing;
    uint16_t memory_width = 0x200, ccr = 0x0B00;
};
constexpr SpeaRow kSpeaRows[] = {
    {"GALLERY-S/E", &kGalleryOps, 4, {{0x33, 0x04, 0x06, 0x01, 0x0425, 0x1F, 0x03, 0x0400, 0x32, 0x0B, 0x1F, 0x041E}}},
    {"PAINTER-3", &kPainter3Ops, 8, {{0x4E, 0x05, 0x05, 0x01, 0x0323, 0x21, 0x03, 0x02FF, 0x4A, 0x0B, 0x21, 0x031F}}},
    {"GALLERY-2E", &kGalleryOps, 8, {{0x33, 0x04, 0x06, 0x01, 0x0425, 0x1F, 0x03, 0x0400, 0x31, 0x0A, 0x1F, 0x041E}}},
    {"GALLERY-S", &kGallerySOps, 4, {{0x35, 0x05, 0x06, 0x01, 0x0427, 0x21, 0x03, 0x0400, 0x33, 0x0C, 0x21, 0x041F}}},
    {"GALLERY-2", &kGallerySOps, 8, {{0x35, 0x05, 0x06, 0x01, 0x0427, 0x21, 0x03, 0x0400, 0x33, 0x0C, 0x21, 0x041F}}},
    {"Painter 1+", &kPainter1pOps, 4, {{0x51, 0x05, 0x08, 0x01, 0x032D, 0x21, 0x03, 0x030C, 0x4E, 0x0F, 0x22, 0x032A}},
     0x100, 0x0A00},
};

constexpr AcrtcBoardLayer spea_board(const SpeaRow& row) {
    return AcrtcBoardLayer{
        {row.name, RoutineSet{}, &kAcrtcBackEnd},
        AcrtcBusWidth::words,
        AcrtcIdleWait::fifo_empty,
        row.bits,
        0xFFFF,  // BoardOptionWord: not read
        {0x280, 0x282, 0x282, 0x280, 0},
        spea_image(row.timing, row.memory_width, row.ccr),
        kAcrtcLineStyles,
        kAcrtcDrawingStart,
        0,
        row.ops,
        nullptr,
    };
}
}  // namespace

// In the order of kSpeaRows.
const AcrtcBoardLayer kGalleryS_EBoard = spea_board(kSpeaRows[0]);
const AcrtcBoardLayer kPainter3Board = spea_board(kSpeaRows[1]);
const AcrtcBoardLayer kGallery2EBoard = spea_board(kSpeaRows[2]);
const AcrtcBoardLayer kGallerySBoard = spea_board(kSpeaRows[3]);
const AcrtcBoardLayer kGallery2Board = spea_board(kSpeaRows[4]);
const AcrtcBoardLayer kPainter1pBoard = spea_board(kSpeaRows[5]);

}  // namespace gd
