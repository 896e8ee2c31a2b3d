#include "boards/tiga/tiga_start.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "boards/tiga/tiga_board_memory.h"
#include "boards/tiga/tiga_data.h"
#include "boards/tiga/tiga_drawing.h"
#include "boards/tiga/tiga_font.h"
#include "boards/tiga/tiga_link.h"
#include "boards/tiga/tiga_routine_id.h"
#include "driver/clients/dos_client.h"
#include "driver/screen/panels.h"
#include "driver/core/handlers.h"
#include "driver/core/routine_calls.h"
#include "driver/core/routines.h"
#include "driver/screen/screen_layout.h"
#include "driver/clients/tones.h"

namespace gd {

namespace {
constexpr uint16_t kGraphicsMode = 0xFFFF;
constexpr uint16_t kLoadGraphicsManager = 0x8003;
constexpr uint16_t kRestoreStyle = 3;
constexpr uint16_t kColourClassError = 500;
constexpr uint16_t kNoDriverError = 4;
constexpr uint16_t kConfigCommand = 0x7E04;
constexpr uint16_t kNeededModuleVersion = 6;
namespace module_fn {
constexpr uint16_t kSetup = 3, kEnd = 4;
}

// Texts go to DOS standard output through the back-end's message buffer.
void print(Gd& g, const std::string& text) {
    TigaData& t = tiga_data(g);
    const size_t n = std::min(text.size(), sizeof t.message - 1);
    std::memcpy(t.message, text.data(), n);
    t.message[n] = '$';
    dos::print(g, GD_TIGA_FIELD(message));
}

// The start's status texts appear only for a driver installed from the command line.
void status(Gd& g, const std::string& text) {
    if (tiga_data(g).install_bits & 1) print(g, text);
}

const char* error_text(uint16_t code) {
    switch (code) {
    case 3: return "Not enough TMS-Memory to load Module.";
    case 4: return "TIGA communication driver (tigacd.exe) not running.";
    case 5: return "TIGA GM (tigagm.out) load error or TM Board failure.";
    case 6: return "RLM file not found.";
    case 10: return "Symbol reference.";
    case 12: return "Symbol file error.";
    case 13: return "Handshake (GM-load error) (wrong tigagm.out) or (TMS board).";
    case 15: return "Not enough TMS memory to store symbols.";
    case 25: return "TMS340 board failure";
    case kColourClassError: return "Color Class not supported. Run Tigamode ";
    default: return "Unknown.";
    }
}

void report_error(Gd& g, uint16_t code) {
    print(g, "\n\rTIGA ERROR:  -" + std::to_string(code) + " " + error_text(code));
}

uint16_t config_word(Gd& g, uint16_t offset) {
    const TigaData& t = tiga_data(g);
    return uint16_t(t.config[offset] | t.config[offset + 1] << 8);
}

// A failed step: the error reported, the link closed (when it was opened), TIGA not started.
uint16_t start_failed(Gd& g, uint16_t code, bool link_open) {
    report_error(g, code);
    if (link_open) tiga_call(g, tiga_entry::kClose, {});
    tiga_data(g).started = 0;
    return code;
}

uint16_t negated(uint16_t result) { return uint16_t(-int16_t(result)); }
}  // namespace

bool tiga_started(Gd& g) { return tiga_data(g).started != 0; }

void tiga_read_config(Gd& g) {
    tiga_typed_call(g, tiga_entry::kTypedOut, kConfigCommand,
                    {tiga_output(g.data_ptr(GD_TIGA_FIELD(config)), sizeof(TigaData::config))});
}

uint16_t tiga_start(Gd& g) {
    TigaData& t = tiga_data(g);
    if (t.started) return 0;
    status(g, "\n\n\rOpen TIGA CD........");
    if (!tiga_link_call(g)) return start_failed(g, kNoDriverError, false);
    if (int16_t r = int16_t(tiga_call(g, tiga_entry::kOpen, {})); r < 0) return start_failed(g, negated(uint16_t(r)), true);
    status(g, "O.K.");
    t.saved_video_mode = uint16_t(tiga_call(g, tiga_entry::kGetVideoMode, {}));
    status(g, "\n\rLoad TIGA GM........");
    const uint16_t saved = t.saved_video_mode;
    if (int16_t r = int16_t(tiga_call(g, tiga_entry::kSetVideoMode, {kGraphicsMode, kLoadGraphicsManager})); r < 0)
        return start_failed(g, negated(uint16_t(r)), true);
    if (int16_t r = int16_t(tiga_call(g, tiga_entry::kSetVideoMode, {saved, 0})); r < 0)
        return start_failed(g, negated(uint16_t(r)), true);
    status(g, "O.K.");
    status(g, "\n\rTest TIGA CONFIG....");
    tiga_read_config(g);
    if (config_word(g, tiga_config::kBitsPerPixel) > 8) return start_failed(g, kColourClassError, true);
    status(g, "O.K.");
    status(g, "\n\rLoad EXTPRIMS.RLM...");
    if (int16_t r = int16_t(tiga_call(g, tiga_entry::kLoadExtprims, {})); r < 0)
        return start_failed(g, negated(uint16_t(r)), true);
    status(g, "O.K.");
    status(g, "\n\rLoad ZU_VUD20.RLM...");
    std::strcpy(t.module_name, "ZU_VUD20.RLM");
    const pc::FarPtr name = g.data_ptr(GD_TIGA_FIELD(module_name));
    const int16_t base = int16_t(tiga_call(g, tiga_entry::kLoadModule, {name.off, name.seg}));
    if (base < 0) return start_failed(g, negated(uint16_t(base)), true);
    t.module_base = uint16_t(base);
    t.started = 1;
    status(g, "O.K.");
    return 0;
}

void tiga_stop(Gd& g) {
    TigaData& t = tiga_data(g);
    if (!t.started) return;
    tiga_slots_free(g);
    tiga_font_remove(g);
    tiga_call(g, tiga_entry::kSetVideoMode, {t.saved_video_mode, kRestoreStyle});
    tiga_call(g, tiga_entry::kClose, {});
    t.started = 0;
}

void board_install_hook_tiga(Gd& g) {
    tiga_data(g).install_bits |= 1;
    if (tiga_start(g) != 0) dos::exit(g, 1);
}

void board_deinstall_hook_tiga(Gd& g) { tiga_stop(g); }

// API code 0, after the shared code has read the configuration and the data files. A driver that was not
// installed from the command line is not made resident here: the driver never goes resident inside a call.
uint16_t board_open_hook_tiga(Gd& g) {
    DriverData& d = g.d;
    d.hooks.cursor_on = backend_routine(TigaHookId::cursor_draw_tiga);
    d.hooks.cursor_off = backend_routine(TigaHookId::cursor_restore_tiga);
    d.hooks.board_sync = backend_routine(TigaHookId::tiga_sync);
    d.hooks.area_save = backend_routine(TigaHookId::tiga_area_save);
    d.p.clear_at_close = 1;  // dual_screen
    if (!tiga_started(g) && tiga_start(g) != 0) return 0xFFFF;
    tiga_font_load(g);
    tiga_read_config(g);
    d.desc.ymax = uint16_t(config_word(g, tiga_config::kHeight) - 1);
    d.desc.xmax = uint16_t(config_word(g, tiga_config::kWidth) - 1);
    d.desc.colour_mask = config_word(g, tiga_config::kHighestPixel);
    tiga_call(g, tiga_entry::kParamWord, {d.p.board_link_word});
    return 0;
}

uint16_t board_close_hook_tiga(Gd& g) {
    if (!tiga_started(g)) return 0;
    tiga_typed_call(g, tiga_entry::kTyped, tiga_module_function(g, module_fn::kEnd), {});
    drawing_lock_on_tiga(g);
    if (tiga_data(g).close_always != 0 || !(tiga_data(g).install_bits & 1)) tiga_stop(g);
    return 0;
}

uint16_t tiga_module_setup(Gd& g) {
    const DriverData& d = g.d;
    return uint16_t(tiga_typed_call(g, tiga_entry::kTypedResult, tiga_module_function(g, module_fn::kSetup),
                                    {tiga_short(d.p.screen_background), tiga_short(d.desc.colour_mask),
                                     tiga_short(d.win.origin_x), tiga_short(d.win.origin_y),
                                     tiga_short(d.win.clip_x2), tiga_short(d.win.clip_y2), tiga_short(d.desc.xmax),
                                     tiga_short(d.desc.ymax)}));
}

uint16_t board_init_tiga(Gd& g) {
    if (!tiga_started(g) && tiga_start(g) != 0) return 0xFFFF;
    drawing_lock_off_tiga(g);
    layout_reset(g);
    tiga_clip_screen(g);
    if (tiga_module_setup(g) == kNeededModuleVersion) {
        tiga_clip_screen(g);
        drawing_lock_on_tiga(g);
        return 0;
    }
    drawing_lock_on_tiga(g);
    print(g, "\n\r ERROR: Wrong Version ZU_VUD20.RLM\n\r\n\r Enter...\n\r");
    tiga_stop(g);
    error_sound(g);
    pc::Regs key = g.call_regs(0x0100);  // DOS character input with echo
    g.m.interrupt(0x21, key);
    return 0xFFFF;
}

void gd_open_tiga(Gd& g, pc::Regs& r) {
    tiga_data(g).font_name[0] = 0;
    gd_open(g, r);
}

void gd_reset_screen_tiga(Gd& g, pc::Regs& r) {
    layout_reset(g);
    draw_clear_screen_tiga(g);
    if (tiga_started(g)) tiga_module_setup(g);
    panels_draw(g);
    pc::Regs clear = r;
    call_function(g, 5, clear);
}

}  // namespace gd
