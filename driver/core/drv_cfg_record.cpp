#include "driver/core/drv_cfg_record.h"

namespace gd {

DrvCfgRecord default_drv_cfg() {
    DrvCfgRecord c{};
    c.format = 'E';
    c.grid = 0;
    c.autoclean = 0xFFFF;
    c.fill = 0xFFFF;
    c.picking = 0xFFFF;
    c.signal = 0;
    c.toggle_s = 0;
    c.hotkeys = 0xFFFF;
    c.autopan = 0;
    c.a_cursor = 0;
    c.hardcopy_key1 = 0x0458;
    c.hardcopy_key2 = 0x0459;
    c.digitizer_button = 4;
    c.pick_box_size = 25;
    for (int i = 0; i < 20; ++i) c.hotkey_codes[i] = uint16_t(i <= 8 ? 0x0460 + i : 0x0469);
    for (auto& v : c.views) v = ViewRecord{1, 0, 0, 0, 0};
    const uint8_t r175[8] = {0, 0, 0, 0xFF, 0, 0xFF, 0xFF, 0xFF};
    for (int i = 0; i < 8; ++i) c.reserved175[i] = r175[i];
    c.erase_state = 0x00FF;
    c.reserved185[0] = 0xFF;
    return c;
}

}  // namespace gd
