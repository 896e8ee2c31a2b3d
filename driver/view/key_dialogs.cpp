// The two definition dialogs of the CONFIG MENU, in the fields of status-line box 10: the hotkey codes
// (letter T) and the digitizer menu button (letter U). Their codes reach DRVCFG.BIN only through SAVE CFG.
#include "driver/view/key_dialogs.h"

#include "driver/view/deferred_actions.h"
#include "driver/clients/host_link.h"
#include "driver/screen/menu_fields.h"
#include "driver/view/pointer_readers.h"
#include "driver/clients/tones.h"

namespace gd {

namespace {
constexpr int16_t kPromptHead = -21, kPromptName = -22, kPromptDenied = -23, kPromptLast = -24;
constexpr uint16_t kKeyEsc = 0x1B, kKeyEnter = 0x0D, kKeySpace = 0x20;
constexpr uint16_t kDeniedButton = 0x1234;  // a code that no event has
constexpr uint16_t kButtonPrompt = 20, kDeniedPrompt = 21;

pc::FarPtr prompt(Gd& g, uint16_t slot) {
    return g.data_ptr(uint16_t(GD_FIELD(menus.prompts.slot) + slot * kPromptSlotSize));
}

void blank_fields(Gd& g, int16_t from, int16_t to) {
    for (int16_t n = from; n >= to; --n) menu_field_blank(g, n);
}
}  // namespace

pc::FarPtr prompt_show_piece(Gd& g, pc::FarPtr text, int16_t& field, uint16_t selector) {
    MenuState& m = g.d.screen_menu;
    uint16_t n = 0;
    for (; n < kFieldChars; ++n) {
        const char c = char(g.mem().read8(pc::FarPtr{text.seg, uint16_t(text.off + n)}));
        if (c == 0) break;
        m.text[n] = c;
    }
    m.text[n] = 0;
    menu_field_text(g, field, selector, g.data_ptr(GD_FIELD(screen_menu.text)));
    field = int16_t(field - 1);
    return pc::FarPtr{text.seg, uint16_t(text.off + n)};
}

void prompt_show(Gd& g, pc::FarPtr text, int16_t field, uint16_t selector) {
    // Pieces of 11 characters on fields field, field - 1, ... until the NUL (a prompt slot holds 24).
    for (int piece = 0; piece < kPromptSlotSize; ++piece) {
        if (g.mem().read8(text) == 0) return;
        text = prompt_show_piece(g, text, field, selector);
    }
}

void hotkeys_define(Gd& g) {
    if (g.d.p.list_on == 0 || g.d.host.registered == 0) return;
    wait_release(g);
    host_call(g, {kHostNotify, 0, 0, 0});
    prompt_show(g, prompt(g, 0), kPromptHead, kSelectorNormal);
    for (uint16_t slot = 0; slot < kHotkeySlots; ++slot) {
        prompt_show(g, prompt(g, uint16_t(slot + 1)), kPromptName, kSelectorNormal);
        const uint16_t key = host_call(g, {kHostReadKey, 0, 0, 0}).ax;
        blank_fields(g, kPromptName, kPromptLast);
        if (key == kKeyEsc) break;
        if (key != kKeyEnter && key != kKeySpace) g.d.cfg.hotkey_codes[slot] = key;
    }
    blank_fields(g, kPromptHead, kPromptLast);
}

void button_define(Gd& g) {
    if (g.d.host.registered == 0) return;
    const HostLink& h = g.d.host;
    wait_release(g);
    prompt_show(g, prompt(g, kButtonPrompt), kPromptHead, kSelectorNormal);
    for (;;) {
        const PointerSample s = pointer_read(g);
        // No pointer ends the dialog as an abort does: a missing event never becomes the button.
        if (pointer_aborts(g, s)) break;
        if (s.event == h.event_move) continue;
        if (s.event == h.event_select) {
            error_sound(g);
            g.d.cfg.digitizer_button = kDeniedButton;
            prompt_show(g, prompt(g, kDeniedPrompt), kPromptDenied, kSelectorTitle);
            continue;
        }
        g.d.cfg.digitizer_button = s.event;
        break;
    }
    blank_fields(g, kPromptHead, kPromptLast);
    wait_release(g);
}

}  // namespace gd
