// The default replay handler: one stored record drawn again through its primitive's draw stage.
#include <algorithm>
#include <cstring>

#include "driver/core/variant.h"
#include "driver/core/write_modes.h"
#include "driver/display_list/display_list_later.h"
#include "driver/display_list/replay.h"
#include "driver/drawing/draw_stages.h"

namespace gd {

namespace {
constexpr uint16_t kFilledDisc = 7;

bool bird_mode(const Gd& g) { return g.d.bird_mode != 0; }

bool known_kind(uint8_t kind) {
    for (const DlKindInfo& k : kDlKinds)
        if (k.kind == kind) return true;
    return false;
}
}  // namespace

DlRecord dl_read_record(Gd& g, pc::FarPtr at) {
    DlRecord r;
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&r);
    g.mem().read_block(at.linear(), std::span<uint8_t>(bytes, kDlRecordMaxBytes));
    const size_t length = std::clamp<size_t>(2 * record_words(r.size), kDlRecordHeaderBytes, kDlRecordMaxBytes);
    std::memset(bytes + length, 0, kDlRecordMaxBytes - length);
    return r;
}

uint16_t dl_circle_style(const DlRecord& r) {
    const uint16_t style = uint16_t(r.attribute >> 4);
    if ((r.attribute & 0x0F) == kWriteErase && style != kFilledDisc) return 0;
    return uint16_t(style & 7);
}

bool dl_known_kind(uint8_t kind) { return known_kind(kind); }

void dl_replay_record(Gd& g, uint8_t kind, pc::FarPtr at) {
    if (const BackEndReplay* own = g.v.backend->replay) return own->record(g, kind, at);
    if (!known_kind(kind)) return;  // no kind of its own (a page read as it came): nothing to draw
    const DlRecord r = dl_read_record(g, at);
    if (kind == kDlLine) return line_batch_line(g, r);
    line_batch_restart(g);
    // The other kinds draw in the record's own write mode and colour, which stay current after it.
    g.d.win.write_mode = uint16_t(r.attribute & 0x0F);
    g.d.win.colour = r.colour;
    const int16_t* c = r.coords;
    switch (kind) {
    case kDlBox: return gd_box_draw(g, c[0], c[1], c[2], c[3], uint16_t(r.attribute >> 4));
    case kDlTriangle: return gd_triangle_draw(g, c[0], c[1], c[2], c[3], c[4], c[5]);
    case kDlDot:
        if (!bird_mode(g)) gd_dot_draw(g, c[0], c[1]);
        return;
    case kDlCircle: return gd_circle_draw(g, c[0], c[1], c[2], dl_circle_style(r));
    case kDlMarker:
        if (bird_mode(g)) return gd_dot_draw(g, c[0], c[1]);
        return gd_marker_draw(g, c[0], c[1], c[2], c[3]);
    default: return;
    }
}

void dl_replay_record_in_place(Gd& g, const DlRecord& in_place, pc::FarPtr record) {
    // A LINE record that holds a line's words is copied as far as those, a copy of a fixed size that reads
    // no byte behind the record and leaves the rest 0, as dl_read_record does. (A copy, so that the board
    // hook a batch flush calls cannot change the line under way.)
    constexpr uint8_t kLineWords = record_words(dl_kind_info(kDlLine).size);
    if (in_place.kind == kDlLine && !g.v.backend->replay && record_words(in_place.size) >= kLineWords) {
        DlRecord line{};
        std::memcpy(&line, &in_place, 2 * kLineWords);
        return line_batch_line(g, line);
    }
    dl_replay_record(g, in_place.kind, record);
}

}  // namespace gd
