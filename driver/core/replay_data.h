#pragma once
#include <cstddef>
#include <cstdint>

namespace gd {

constexpr uint16_t kLineBatchSegments = 64;
constexpr uint16_t kLineBatchSegmentWords = 4;  // x1, -y1, x2, -y2

#pragma pack(push, 1)
// The segments of the replay's line batch in absolute screen pixels, y negated as the HD63484 back-end's
// polyline takes them, and where the next one goes. The batch's mode, colour and style are the
// LineBatchAttributes beside the other words the back-end reads.
struct LineBatchSegments {
    uint16_t count;  // segments in the batch, 0..64
    uint16_t fill;   // data-segment offset where the next segment goes
    int16_t words[kLineBatchSegments * kLineBatchSegmentWords];
};

// Sliced regeneration: where the walk over the stored pages stands between two steps.
struct SliceState {
    uint16_t next_page;
    uint16_t pages_left;
    uint16_t budget_left;  // pages that pass the directory test still to be drawn in this step
    uint16_t finished;     // non-zero: the open page is drawn; further steps do nothing until the next start
};

// Regeneration and replay: the routine word that receives each record that passed the tests, the
// highlight-by-element mode of escape 5, the page walk, the slice and the line batch.
struct ReplayState {
    uint16_t handler;              // a ReplayKind routine number; dl_replay_record outside the picture export
    uint16_t highlight_on;         // non-zero: only the records of the current element ID are taken
    uint16_t highlight_draw_mode;  // low byte: 0 count only, 1 as stored, else in the current write mode
    uint16_t match_high, match_low;
    uint16_t page_walk;            // the stored page being walked (shared with erase matching and picking)
    uint8_t regen_suppressed;      // non-zero: the full regeneration does nothing (dynamic zoom)
    uint8_t pad;
    uint16_t gauge_row;            // the screen row the store gauge draws on
    SliceState slice;
    LineBatchSegments batch;
};
#pragma pack(pop)

static_assert(offsetof(ReplayState, gauge_row) % 2 == 0 && offsetof(ReplayState, batch) % 2 == 0);
static_assert(sizeof(LineBatchSegments) == 4 + 64 * 8);

}  // namespace gd
