// The toggle actions of the CONFIG MENU's letters, with the effects some of them have beyond their mark.
#include "driver/clients/tones.h"
#include "driver/display_list/display_list_later.h"
#include "driver/screen/toggles.h"
#include "driver/view/menus.h"
#include "driver/view/toggle_actions.h"
#include "driver/view/zoom_ops.h"

namespace gd {

namespace {
constexpr uint16_t kImageClass = 0x4000;
}  // namespace

void toggle_grid(Gd& g) { toggle_flip(g, 'N'); }
void toggle_autopan(Gd& g) { toggle_flip(g, 'a'); }
void toggle_fill(Gd& g) { toggle_flip(g, 'Q'); }
void toggle_hotkeys(Gd& g) { toggle_flip(g, 'R'); }
void toggle_search(Gd& g) { toggle_flip(g, 'g'); }
void toggle_picking(Gd& g) { toggle_flip(g, 'h'); }
void toggle_acursor(Gd& g) { toggle_flip(g, 'L'); }
void toggle_spare(Gd& g) { toggle_flip(g, 'S'); }

void toggle_signal(Gd& g) {
    toggle_flip(g, 'O');
    tone_signal(g);  // sounds only when SIGNAL is now on
}

// PICKING's mark follows AUTOCLEAN too; a running menu is drawn again to show both.
void toggle_autoclean(Gd& g) {
    toggle_flip(g, 'P');
    toggle_mark_of(g, 'h');
    if (g.d.screen_menu.level != 0) menu_draw(g);
}

// Images on: only the images are added to the view, without clearing it; off: the view drawn afresh.
void toggle_image(Gd& g) {
    toggle_flip(g, 'c');
    if ((g.d.dl.visible_classes & kImageClass) == 0) return view_refresh(g);
    const uint16_t classes = g.d.dl.visible_classes;
    g.d.dl.visible_classes = kImageClass;
    dl_regenerate(g);
    g.d.dl.visible_classes = classes;
}

}  // namespace gd
