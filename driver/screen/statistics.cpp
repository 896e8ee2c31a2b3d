#include "driver/screen/statistics.h"

#include <cstring>

#include "driver/screen/menu_fields.h"
#include "driver/core/number_text.h"

namespace gd {

namespace {
struct Row {
    const char* label;  // 11 characters
    DlCounterIndex counter;
};
constexpr Row kRows[] = {
    {"LINES:     ", kLinesCounter},     {"CIRCLES:   ", kCirclesCounter}, {"TRIANGLES: ", kTrianglesCounter},
    {"BOXES:     ", kBoxesCounter},     {"MARKERS:   ", kMarkersCounter}, {"DOTS:      ", kDotsCounter},
};

// A text of the driver's code placed in the menu state's text buffer, for the field routines.
pc::FarPtr field_text(Gd& g, const char* text) {
    std::memcpy(g.d.screen_menu.text, text, kFieldChars);
    g.d.screen_menu.text[kFieldChars] = 0;
    return g.data_ptr(GD_FIELD(screen_menu.text));
}

uint32_t counter(const Gd& g, DlCounterIndex i) {
    const DlCounter& c = g.d.dl.counters.c[i];
    return uint32_t(c.high) << 16 | c.low;
}
}  // namespace

void statistics_value(Gd& g, int16_t field, uint32_t value) {
    menu_field_blank(g, field);
    number_to_text(g, value, 10, GD_FIELD(screen_menu.value_text));
    menu_field_text(g, field, kSelectorNormal, g.data_ptr(GD_FIELD(screen_menu.value_text)));
}

void statistics_label(Gd& g, int16_t field, pc::FarPtr text, uint32_t value) {
    menu_field_text(g, field, kSelectorTitle, text);
    statistics_value(g, int16_t(field + 1), value);
}

void statistics_show(Gd& g) {
    menu_field_text(g, 1, kSelectorTitle, field_text(g, " STATISTIC "));
    menu_field_text(g, 2, kSelectorNormal, field_text(g, "           "));
    int16_t field = 3;
    for (const Row& r : kRows) {
        statistics_label(g, field, field_text(g, r.label), counter(g, r.counter));
        field = int16_t(field + 2);
    }
    statistics_label(g, field, field_text(g, "SIZE:  (kB)"), uint32_t(g.d.dl.stored_pages) * 2);
    menu_field_text(g, 17, kSelectorNormal, field_text(g, "           "));
}

}  // namespace gd
