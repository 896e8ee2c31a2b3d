#pragma once
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "driver/display_list/display_list_lifecycle.h"
#include "driver/display_list/display_list_store.h"
#include "driver/screen/windows.h"
#include "tests/driver/driver_fixture.h"
#include "tests/driver/recording_backend.h"

namespace gdtest {

// A stored record as the tests compare it: kind byte, style nibble and coordinates.
struct Rec {
    uint8_t kind;
    uint8_t style;
    std::vector<int16_t> coords;
    bool operator==(const Rec&) const = default;
};

// gddart10's row on the recording back-end, active and unlocked, drawing in replace mode in colour 7.
// Window 0 is set as the screen layout leaves it (origin, clip rectangle from (0, 0)) and the list is set
// up on it as graphics start does.
struct PrimitivesUnderTest : DriverUnderTest {
    // fill_on = false: DRVCFG.BIN switches the FILL toggle off before activation.
    explicit PrimitivesUnderTest(bool fill_on = true) : DriverUnderTest(kRecordingDriver) {
        if (!fill_on) {
            // A short DRVCFG.BIN replaces only the start of the configuration: GRID off, AUTOCLEAN on, FILL off.
            std::ofstream f(pc().drive_c() / "DRVCFG.BIN", std::ios::binary);
            const char start[7] = {'E', 0, 0, char(0xFF), char(0xFF), 0, 0};
            f.write(start, sizeof start);
        }
        activate();
        set(105, 0);  // the drawing lock off, as API code 3 leaves it
        set(221, 4);
        set(222, 7);
        window(kOriginX, kOriginY, 917, 660);
    }

    static constexpr int16_t kOriginX = 10, kOriginY = 20;

    void window(int16_t ox, int16_t oy, int16_t clip_x2, int16_t clip_y2) {
        gd::Gd g = enter(kRecordingDriver);
        gd::WindowState& w = g.d.win;
        w.origin_x = ox;
        w.origin_y = oy;
        w.clip_x1 = w.clip_y1 = 0;
        w.clip_x2 = clip_x2;
        w.clip_y2 = clip_y2;
        gd::set_clip_window(g, 0, 0, clip_x2, clip_y2);
        gd::dl_setup(g);
        clear_log();
    }

    gd::Gd g() { return enter(kRecordingDriver); }
    BackEndCalls& log() { return backend_calls(m); }
    void clear_log() {
        log().calls.clear();
        log().geometry.clear();
    }

    // An API code with BX, CX, DX, SI, DI, ES in that order (signed values as their 16-bit words).
    pc::Regs call_with(uint16_t code, const std::vector<int>& args) { return call_args(code, args); }

    // The records of the open page, in order.
    std::vector<Rec> records() {
        gd::Gd e = g();
        gd::DlPage& page = gd::open_page(e);
        std::vector<Rec> out;
        uint16_t at = gd::kDlFirstRecord;
        for (uint16_t i = 0; i < page.count; ++i) {
            const uint16_t bytes = gd::dl_record_bytes(page, at);
            if (bytes == 0) break;
            const gd::DlRecord& r = gd::dl_record_at(page, at);
            const int n = (bytes - gd::kDlRecordHeaderBytes) / 2;
            out.push_back(Rec{r.kind, uint8_t(r.attribute >> 4), std::vector<int16_t>(r.coords, r.coords + n)});
            at = uint16_t(at + bytes);
        }
        return out;
    }
};

}  // namespace gdtest
