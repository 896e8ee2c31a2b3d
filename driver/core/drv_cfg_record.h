#pragma once
#include <cstddef>
#include <cstdint>

namespace gd {

#pragma pack(push, 1)
// A saved view of the view ring: the current shift, the pan in screen pixels at that shift and the
// view's corner in host units at the overview scale, as the view held them when it was stored.
struct ViewRecord {
    uint16_t level;
    uint16_t origin_x, origin_y;
    int16_t ref_x, ref_y;
};

// The driver's configuration image: identical in memory and in DRVCFG.BIN (203 bytes, words at odd
// offsets). Toggle words hold 0 or 0xFFFF.
struct DrvCfgRecord {
    uint8_t format;              // 'E'
    uint16_t grid;               // 1
    uint16_t autoclean;          // 3, parameter 244
    uint16_t fill;               // 5
    uint16_t picking;            // 7, parameter 10
    uint16_t signal;             // 9
    uint16_t toggle_s;           // 11
    uint16_t hotkeys;            // 13
    uint16_t autopan;            // 15, parameter 254
    uint16_t a_cursor;           // 17
    uint16_t hardcopy_key1;      // 19, parameter 1058
    uint16_t hardcopy_key2;      // 21, parameter 1059
    uint8_t reserved23[4];
    uint16_t digitizer_button;   // 27, parameter 1041
    uint16_t pick_box_size;      // 29
    uint16_t hotkey_codes[20];   // 31
    uint8_t reserved71[4];
    ViewRecord views[10];        // 75
    uint8_t reserved175[8];
    uint16_t erase_state;        // 183, the display list's list-valid word; graphics start sets it
    uint8_t reserved185[18];
};
#pragma pack(pop)
static_assert(sizeof(ViewRecord) == 10);
static_assert(sizeof(DrvCfgRecord) == 203);
static_assert(offsetof(DrvCfgRecord, grid) == 1 && offsetof(DrvCfgRecord, autoclean) == 3);
static_assert(offsetof(DrvCfgRecord, fill) == 5 && offsetof(DrvCfgRecord, picking) == 7);
static_assert(offsetof(DrvCfgRecord, signal) == 9 && offsetof(DrvCfgRecord, toggle_s) == 11);
static_assert(offsetof(DrvCfgRecord, hotkeys) == 13 && offsetof(DrvCfgRecord, autopan) == 15);
static_assert(offsetof(DrvCfgRecord, a_cursor) == 17);
static_assert(offsetof(DrvCfgRecord, hardcopy_key1) == 19 && offsetof(DrvCfgRecord, hardcopy_key2) == 21);
static_assert(offsetof(DrvCfgRecord, reserved23) == 23);
static_assert(offsetof(DrvCfgRecord, digitizer_button) == 27 && offsetof(DrvCfgRecord, pick_box_size) == 29);
static_assert(offsetof(DrvCfgRecord, hotkey_codes) == 31 && offsetof(DrvCfgRecord, reserved71) == 71);
static_assert(offsetof(DrvCfgRecord, views) == 75 && offsetof(DrvCfgRecord, reserved175) == 175);
static_assert(offsetof(DrvCfgRecord, erase_state) == 183 && offsetof(DrvCfgRecord, reserved185) == 185);

DrvCfgRecord default_drv_cfg();

}  // namespace gd
