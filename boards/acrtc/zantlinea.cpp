// The zantLINEA boards (530: 1280 x 1024; 511 and 510: 1024 x 768; 4 bits per pixel): an 8-bit or a 16-bit
// bus interface, chosen once at graphics start from the status word, byte pairs or 16-bit transfers from
// then on; a 16-entry palette of 4-bit components behind a strobed latch (530, 511) or a 6-bit DAC (510).
#include <cstring>

#include "boards/acrtc/acrtc_boards.h"
#include "boards/acrtc/board_steps.h"
#include "driver/acrtc/acrtc_board_start.h"
#include "driver/acrtc/acrtc_commands.h"
#include "driver/acrtc/acrtc_register_image.h"
#include "driver/clients/tones.h"
#include "driver/files/text_font.h"

namespace gd {

namespace {
#pragma pack(push, 1)
// Palette16 (16 red, 16 green, 16 blue values of 4 bits), PaletteLatchImage (the latch bits that stay set
// between strobes) and the palette port words (latch or DAC index, data, two unused).
struct ZlData {
    uint8_t red[16], green[16], blue[16];
    uint8_t latch_image;
    uint16_t ports[4];
};
#pragma pack(pop)

constexpr uint16_t kData = 2;           // data ports from the base (510)
constexpr uint16_t kAbortWaitMs = 100;  // the chip settles after the abort
constexpr uint8_t kAbortedStatus = 0x23;
constexpr uint16_t kNoBoard = 0xFFFF, kNoAnswer = 1;  // what the hook fails with

// board_preinit_hook_zl: the bus interface by BoardOptionWord (0 byte pairs, 1 words, else the status word:
// two equal bytes are an 8-bit bus, two bytes 0xFF no board, two different bytes a 16-bit bus), then the
// chip aborted and, 100 ms later, its status: 0x23 is a board that answers.
void board_preinit_hook_zl(Gd& g, pc::Regs& r) {
    AcrtcData& a = acrtc_data(g);
    const uint16_t status = acrtc_port(g, AcrtcPort::status);
    if (acrtc_option_word(g) == 1) {
        acrtc_use_word_io(g);
    } else if (acrtc_option_word(g) != 0) {
        const uint16_t w = g.in16(status);
        if (w == 0xFFFF) {
            r.ax = kNoBoard;
            return;
        }
        if ((w >> 8) != (w & 0xFF)) acrtc_use_word_io(g);
    }
    if (a.take_over & 1) {
        r.ax = 0;
        return;
    }
    acrtc_write_register(g, acrtc::kCcr, acrtc::kAbort);
    delay_ms(g, kAbortWaitMs);
    const uint8_t s = g.in(status);
    r.ax = s == kAbortedStatus ? 0 : s == 0xFF ? kNoBoard : kNoAnswer;
}

constexpr Routine<HookKind> kHooks[] = {
    {"none", nullptr},
    {"board_preinit_hook_zl", board_preinit_hook_zl},
};

void palette_ports(Gd& g) {
    const uint16_t s = acrtc_port(g, AcrtcPort::status);
    ZlData& d = acrtc_board_data<ZlData>(g);
    for (uint16_t i = 0; i < 4; ++i) d.ports[i] = uint16_t(s + 8 + 2 * i);
}

// The 530's and 511's palette: for each entry and component, the value and entry to the data port, then a
// strobe of the component's latch bit, with a millisecond before and after.
void ramdac_setup_zl530(Gd& g) {
    palette_ports(g);
    ZlData& d = acrtc_board_data<ZlData>(g);
    for (uint8_t i = 0; i < 16; ++i) {
        const uint8_t rgb[3] = {d.red[i], d.green[i], d.blue[i]};
        for (int c = 0; c < 3; ++c) {
            delay_ms(g, 1);
            g.out(d.ports[1], uint8_t((rgb[c] & 0x0F) << 4 | i));
            g.out(d.ports[0], uint8_t(d.latch_image | (1 << c)));
            delay_ms(g, 1);
            g.out(d.ports[0], d.latch_image);
        }
    }
}

// The 510's DAC: from index 0, each entry's components times 4.
void palette_dac_load(Gd& g) {
    ZlData& d = acrtc_board_data<ZlData>(g);
    g.out(d.ports[0], 0);
    for (uint8_t i = 0; i < 16; ++i)
        for (uint8_t c : {d.red[i], d.green[i], d.blue[i]}) {
            g.out(d.ports[1], uint8_t(c * 4));
            acrtc_board_pause(g, 1);
        }
}
void ramdac_setup_zl510(Gd& g) {
    palette_ports(g);
    palette_dac_load(g);
}

// The register load's failure where no board answers is the result of graphics start.
uint16_t load_registers(Gd& g) {
    const uint16_t ax = acrtc_program_registers(g);
    return ax == kNoBoard ? ax : 0;
}

uint16_t board_setup_zl530(Gd& g) {
    const uint16_t bits = bits_per_pixel(g);
    if (uint16_t absent = load_registers(g)) return absent;
    acrtc_start_drawing(g, bits, {false, false, nullptr, [](Gd& g) {
                                      font_reverse_rows(g);  // a second call, which changes nothing
                                      ramdac_setup_zl530(g);
                                  }});
    return 0;
}

uint16_t board_setup_zl511(Gd& g) {
    const uint16_t bits = bits_per_pixel(g);
    if (uint16_t absent = load_registers(g)) return absent;
    acrtc_start_drawing(g, bits, {false, false, nullptr, ramdac_setup_zl530});
    return 0;
}

uint16_t zl510_setup(Gd& g, void (*after_solid)(Gd&)) {
    const uint16_t base = port_base(g);
    set_port(g, AcrtcPort::status, base);
    set_port(g, AcrtcPort::data_read, uint16_t(base + kData));
    set_port(g, AcrtcPort::data_write, uint16_t(base + kData));
    const uint16_t bits = bits_per_pixel(g);
    if (uint16_t failed = acrtc_program_registers(g)) return failed;
    acrtc_start_drawing(g, bits, {false, false, ramdac_setup_zl510, after_solid});
    return 0;
}
uint16_t board_setup_zl510(Gd& g) { return zl510_setup(g, font_reverse_rows); }
uint16_t board_setup_zl510b(Gd& g) { return zl510_setup(g, nullptr); }

// API code 32: BX compared unsigned with the colour mask (an index above it changes nothing); the high four
// bits of each component into Palette16, then the whole palette loaded again.
template <void (*Load)(Gd&)>
void gd_set_palette_entry_zl(Gd& g, uint16_t index, uint8_t red, uint8_t green, uint8_t blue) {
    if (index > g.d.desc.colour_mask) return;
    ZlData& d = acrtc_board_data<ZlData>(g);
    const uint8_t i = uint8_t(index & 0x0F);
    d.red[i] = uint8_t(red >> 4);
    d.green[i] = uint8_t(green >> 4);
    d.blue[i] = uint8_t(blue >> 4);
    Load(g);
}
// API code 33: entry BX AND colour mask, each value times 16.
void gd_get_palette_entry_zl(Gd& g, uint16_t index, pc::FarPtr rgb) {
    const ZlData& d = acrtc_board_data<ZlData>(g);
    const uint8_t i = uint8_t(index & g.d.desc.colour_mask & 0x0F);
    const uint8_t v[3] = {d.red[i], d.green[i], d.blue[i]};
    for (uint16_t k = 0; k < 3; ++k) g.mem().write8(rgb + k, uint8_t(v[k] << 4));
}

const AcrtcBoardOps kZl530Ops{board_setup_zl530, gd_set_palette_entry_zl<ramdac_setup_zl530>, gd_get_palette_entry_zl};
const AcrtcBoardOps kZl511Ops{board_setup_zl511, gd_set_palette_entry_zl<ramdac_setup_zl530>, gd_get_palette_entry_zl};
const AcrtcBoardOps kZl510Ops{board_setup_zl510, gd_set_palette_entry_zl<palette_dac_load>, gd_get_palette_entry_zl};
const AcrtcBoardOps kZl510bOps{board_setup_zl510b, gd_set_palette_entry_zl<palette_dac_load>, gd_get_palette_entry_zl};

void initial_data(std::span<uint8_t> block) {
    ZlData d{};
    const uint16_t ports[4] = {0x3E8, 0x3EA, 0x3EC, 0x3EE};
    std::memcpy(d.ports, ports, sizeof ports);
    std::memcpy(block.data(), &d, sizeof d);
}

// The registers in which the zantLINEA boards differ from the ARTIST-10, then those of one board: 0x82 high
// and low, 0x84 high and low, 0x86, 0x88 high and low, 0x8C, 0x8A, 0x8E, 0x98 high and low, 0x9A, 0x9C, and
// the memory widths.
struct Timing {
    uint16_t v[14];
    uint16_t memory_width;
};
constexpr AcrtcImage zl_image(const Timing& t) {
    AcrtcImage image = acrtc_image_differing(
        {{1515, 0}, {1516, 0}, {1517, 0}, {1518, 0}, {1523, 0}, {1529, 0}, {1530, 0}, {1541, 0}, {1542, 0},
         {1547, 0}, {1548, 0}, {1549, 0}, {1550, 0}, {1552, 0x0002}, {1553, 0x0026}, {1554, 0x0321}, {1555, 0x0003},
         {1556, 0x0006}, {1557, 0x0066}, {1558, 0x8000}, {1559, 0x8881}, {1563, 0x0200}, {1564, 0xC058},
         {1565, 0x4000}, {1566, 0x2000}, {1568, 0x2000}});
    const uint16_t ids[14] = {1505, 1506, 1507, 1508, 1509, 1510, 1511, 1512, 1513, 1514, 1543, 1544, 1545, 1546};
    for (int i = 0; i < 14; ++i) image.at(size_t(ids[i] - 1505)) = t.v[i];
    for (uint16_t id : {1521, 1527, 1533, 1539}) image.at(size_t(id - 1505)) = t.memory_width;
    return image;
}

// The 530 and 511 keep BoardOptionWord behind BitsPerPixel, the 510 in front of it; parameter 1570 names
// it wherever it stands.
constexpr OptionWordPlace kOptionAfterBits = OptionWordPlace::after_bits_per_pixel;
constexpr ParamMapEntry kOptionWordAfterBits[] = {
    {1570, uint16_t(GD_ACRTC_FIELD(board.option_and_depth) + 2 * option_word_index(kOptionAfterBits))}};

constexpr AcrtcBoardLayer zl_board(const char* name, const AcrtcBoardOps* ops, const AcrtcImage& image,
                                   OptionWordPlace place) {
    const bool after = place == kOptionAfterBits;
    return AcrtcBoardLayer{
        {name, RoutineSet{{}, kHooks, {}, {}, {}}, &kAcrtcBackEnd,
         after ? std::span<const ParamMapEntry>(kOptionWordAfterBits) : std::span<const ParamMapEntry>{}},
        AcrtcBusWidth::byte_pairs,  // until the status word says otherwise
        AcrtcIdleWait::fifo_empty,
        4,
        0xFFFF,  // BoardOptionWord: probe the bus
        {0x3E0, 0x3E2, 0x3E2, 0x3E0, 0},
        image,
        kAcrtcLineStyles,
        kAcrtcDrawingStart,
        board_routine(1),  // board_preinit_hook_zl
        ops,
        initial_data,
        place,
    };
}
}  // namespace

const AcrtcBoardLayer kZl530Board = zl_board(
    "zantLINEA 530", &kZl530Ops,
    zl_image({{0x35, 0x06, 0x05, 0x01, 0x0425, 0x1F, 0x03, 0, 0x0400, 0, 0x33, 0x0C, 0x1F, 0x041E}, 0x0200}),
    kOptionAfterBits);
const AcrtcBoardLayer kZl511Board = zl_board(
    "zantLINEA 511", &kZl511Ops,
    zl_image({{0x2A, 0x04, 0x05, 0x01, 0x034B, 0x20, 0x04, 0, 0x0300, 0, 0x29, 0x0A, 0x20, 0x031F}, 0x0200}),
    kOptionAfterBits);
// gddzl510 and gddzl510b: two builds for the same board.
constexpr AcrtcImage kZl510Image =
    zl_image({{0x53, 0x07, 0x05, 0x01, 0x0323, 0x1C, 0x05, 0x0300, 0x0300, 0x0300, 0x4D, 0x0E, 0x1C, 0x031A}, 0x0100});
const AcrtcBoardLayer kZl510Board =
    zl_board("zantLINEA 510", &kZl510Ops, kZl510Image, OptionWordPlace::before_bits_per_pixel);
const AcrtcBoardLayer kZl510bBoard =
    zl_board("zantLINEA 510", &kZl510bOps, kZl510Image, OptionWordPlace::before_bits_per_pixel);

}  // namespace gd
