#pragma once
#include <cstdint>
#include <fstream>

#include "tests/driver/driver_fixture.h"

namespace gdtest {

// A screen and font for graphics start: the highest x and y, the text cell, parameters written before API
// code 2, and whether the logo picture file for the cell's size lies in C:\ (the configuration directory).
struct ParamValue {
    uint16_t id = 0, value = 0;  // id 0: none
};
struct ScreenSetup {
    uint16_t xmax = 1023, ymax = 767;
    uint16_t cw = 8, ch = 14;
    ParamValue params[8] = {};
    const char* logo_file = nullptr;  // "Q11.BIN", "Q12.BIN", "Q13.BIN"
};

// API codes 0 and 2 on that screen. The cell is set in the font description (the FONT reader of the text
// code is what changes it otherwise).
inline uint16_t start_graphics(DriverUnderTest& d, const ScreenSetup& s) {
    if (s.logo_file) std::ofstream(d.pc().drive_c() / s.logo_file, std::ios::binary) << "PCX";
    d.activate();
    d.set(1000, s.xmax);
    d.set(1001, s.ymax);
    // The text cell comes from the FONT file read at API code 0; a size of the case's choosing is written directly.
    d.data().font.width = s.cw;
    d.data().font.height = s.ch;
    for (const ParamValue& p : s.params)
        if (p.id != 0) d.set(p.id, p.value);
    return d.call(2).ax;
}

struct Rect {
    int16_t x1, y1, x2, y2;
    bool operator==(const Rect&) const = default;
};
inline Rect outer(const gd::PanelRecord& p) { return {p.x1, p.y1, p.x2, p.y2}; }
inline Rect inner(const gd::PanelRecord& p) { return {p.ix1, p.iy1, p.ix2, p.iy2}; }
inline std::ostream& operator<<(std::ostream& o, const Rect& r) {
    return o << "(" << r.x1 << ", " << r.y1 << ")-(" << r.x2 << ", " << r.y2 << ")";
}

}  // namespace gdtest
