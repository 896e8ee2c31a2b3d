#include "driver/acrtc/acrtc_board_start.h"

#include "driver/acrtc/acrtc_colours.h"
#include "driver/acrtc/acrtc_data.h"
#include "driver/acrtc/acrtc_lists.h"
#include "driver/acrtc/acrtc_parameters.h"

namespace gd {

void acrtc_start_drawing(Gd& g, uint16_t bits_before, const AcrtcStartSteps& steps) {
    AcrtcData& a = acrtc_data(g);
    // Cached colours were spread over a word for the depth before: at a new depth the next colours are
    // built afresh, even with the same arguments.
    if (acrtc_bits_per_pixel(g) != bits_before) a.colours_cached = 0;
    acrtc_send_list(g, GD_ACRTC_LIST(origin));
    if (steps.reload_colours) acrtc_reload_colours(g);
    acrtc_set_clip_window(g);
    if (steps.pattern_pointers) acrtc_set_pattern_pointers(g);
    if (steps.before_solid) steps.before_solid(g);
    acrtc_send_list(g, GD_ACRTC_LIST(solid_pattern));
    if (steps.after_solid) steps.after_solid(g);
    a.area_check = 0;
}

}  // namespace gd
