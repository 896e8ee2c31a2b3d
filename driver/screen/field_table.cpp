#include "driver/screen/field_table.h"

#include <algorithm>

#include "driver/screen/later_steps.h"

namespace gd {

// Field i of width w (11 text cells) with spacing s = w + parameter 1062 spans inner left + 1 + i * s to
// inner left + 2 + w + i * s. Fields are stored until the end word or until the next one would pass the
// inner right edge; parameter 1061 := the count, which is the last stored field's index except for a full
// table, where the end word stops it at 10.
void field_table_build(Gd& g) {
    const PanelRecord& bar = g.d.panels[kFieldBarPanel - 1];
    FieldTable& t = g.d.input.fields;
    t.end = kFieldTableEnd;
    t.y1 = bar.iy1;
    t.y2 = bar.iy2;
    // Word arithmetic, as the layout's words are added.
    const uint16_t w = uint16_t(11 * g.d.p.cell_width), s = uint16_t(w + g.d.p.field_gap);
    auto x1_of = [&](uint16_t i) { return int16_t(uint16_t(bar.ix1 + 1 + i * s)); };
    auto x2_of = [&](uint16_t i) { return int16_t(uint16_t(bar.ix1 + 2 + w + i * s)); };
    uint16_t count = 0;
    for (uint16_t i = 0; i < kFieldSlots; ++i) {
        t.field[i] = FieldTable::Field{x1_of(i), x2_of(i)};
        if (x2_of(uint16_t(i + 1)) > bar.ix2) break;
        ++count;
    }
    g.d.p.bar_field_last = count;
}

void field_at_pointer(Gd& g, int16_t x, int16_t y) {
    const FieldTable& t = g.d.input.fields;
    if (y < t.y1 || y > t.y2) return;
    // Only stored fields are looked at: a full table's count of 10 names the end word's slot, not a field.
    const uint16_t last = std::min<uint16_t>(g.d.p.bar_field_last, kFieldSlots - 1);
    for (uint16_t i = 0; i <= last; ++i) {
        if (x >= t.field[i].x1 && x <= t.field[i].x2) {
            g.d.p.pointer_bar_field = i;
            return;
        }
    }
}

}  // namespace gd
