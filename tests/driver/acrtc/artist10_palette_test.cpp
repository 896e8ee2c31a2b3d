// The ARTIST-10's palette through Quarn's API codes 32 and 33 after graphics start, at 16 and 256 colours:
// what reaches the 6-bit RAMDAC, what the shadow gives back, the index limits, and the colour the monitor
// shows for a pixel.
#include <gtest/gtest.h>

#include <vector>

#include "tests/driver/acrtc/artist10_screen.h"

namespace {

using gdtest::Artist10Screen;

struct Rgb {
    uint8_t red, green, blue;
    bool operator==(const Rgb&) const = default;
};

void set_entry(Artist10Screen& s, uint16_t index, Rgb c) {
    pc::Regs r = s.d.quarn.fresh_regs();
    r.bx = index;
    r.cx = uint16_t(c.green << 8 | c.red);
    r.dx = c.blue;
    s.d.call(32, r);
}

Rgb get_entry(Artist10Screen& s, uint16_t index) {
    const pc::FarPtr buffer = s.d.quarn.place_bytes({0xEE, 0xEE, 0xEE});
    pc::Regs r = s.d.quarn.fresh_regs();
    r.bx = index;
    r.es = buffer.seg;
    r.si = buffer.off;
    s.d.call(33, r);
    pc::Memory& m = s.d.m.mem();
    return {m.read8(buffer), m.read8(buffer + 1), m.read8(buffer + 2)};
}

Rgb dac_entry(const Artist10Screen& s, uint8_t index) {
    const pc::PaletteDac::Entry& e = s.board.dac().entry(index);
    return {e.red, e.green, e.blue};
}

struct EntryCase {
    int bits_per_pixel;
    uint16_t set_index;
    Rgb set;
    Rgb in_dac;  // 6-bit components as the RAMDAC holds them
    uint16_t get_index;
    Rgb got;
};
const EntryCase kEntries[] = {
    {4, 3, {255, 128, 3}, {63, 32, 0}, 3, {252, 128, 0}},
    {8, 3, {255, 128, 3}, {63, 32, 0}, 3, {252, 128, 0}},
    // API code 32 writes any index; API code 33 masks it with the colour mask.
    {4, 20, {40, 80, 120}, {10, 20, 30}, 20, {0, 0, 252}},  // entry 4 of the default palette
    {4, 4, {40, 80, 120}, {10, 20, 30}, 20, {40, 80, 120}},
    {8, 20, {40, 80, 120}, {10, 20, 30}, 20, {40, 80, 120}},
    {8, 255, {7, 1, 254}, {1, 0, 63}, 0x1FF, {4, 0, 252}},
};

TEST(Artist10Palette, ApiCodeThirtyTwoWritesTheRamdacAndThirtyThreeReadsTheShadow) {
    for (const EntryCase& c : kEntries) {
        Artist10Screen s(c.bits_per_pixel);
        set_entry(s, c.set_index, c.set);
        EXPECT_EQ(dac_entry(s, uint8_t(c.set_index)), c.in_dac) << c.bits_per_pixel << " bits, entry " << c.set_index;
        EXPECT_EQ(get_entry(s, c.get_index), c.got) << c.bits_per_pixel << " bits, read " << c.get_index;
    }
}

TEST(Artist10Palette, EveryEntryRoundTripsInMultiplesOfFour) {
    for (int bits : {4, 8}) {
        Artist10Screen s(bits);
        const uint16_t entries = bits == 8 ? 256 : 16;
        auto colour = [](uint16_t i) { return Rgb{uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)}; };
        for (uint16_t i = 0; i < entries; ++i) set_entry(s, i, colour(i));
        for (uint16_t i = 0; i < entries; ++i) {
            const Rgb c = colour(i);
            EXPECT_EQ(get_entry(s, i), (Rgb{uint8_t(c.red & 0xFC), uint8_t(c.green & 0xFC), uint8_t(c.blue & 0xFC)}))
                << bits << " bits, entry " << i;
        }
    }
}

TEST(Artist10Palette, TheMonitorShowsAPixelInItsEntrysColour) {
    for (int bits : {4, 8}) {
        Artist10Screen s(bits);
        set_entry(s, 15, {255, 128, 0});  // the background after graphics start
        EXPECT_EQ(s.board.frame().pixel(500, 300), 0xFF8200u) << bits << ": 63, 32, 0 widened to 8 bits";
    }
}

TEST(Artist10Palette, TheCodesAreOutputCodesRefusedWhileTheDrawingLockIsOn) {
    Artist10Screen s(4);
    s.d.set(105, 0xFFFF);
    set_entry(s, 3, {255, 255, 255});
    EXPECT_EQ(dac_entry(s, 3), (Rgb{63, 63, 0})) << "the default palette's yellow stays";
}

}  // namespace
