#pragma once
#include <cstdint>

#include "driver/core/display_list_page.h"
#include "driver/core/gd.h"

namespace gd {

// What regeneration and its sliced form share: the drawing state kept around a replay, and the walk over
// the records of one page.

// Quarn's write mode, colour and line style (parameters 221, 222, 226) as they were before the replay:
// the records set their own while they are drawn, and Quarn's next primitive is drawn as Quarn set it.
class DrawingStateKept {
public:
    explicit DrawingStateKept(Gd& g);
    ~DrawingStateKept();
    DrawingStateKept(const DrawingStateKept&) = delete;
    DrawingStateKept& operator=(const DrawingStateKept&) = delete;
    uint16_t write_mode() const { return mode_; }

private:
    Gd& g_;
    uint16_t mode_, colour_, style_;
};

// How the records of a page are handed on: through the replay handler word with the highlight-by-element
// mode, or straight to dl_replay_record (the sliced form).
enum class ReplayRoute { handler_word, default_handler };

// The records of a page buffer of the driver's data (at data offset `buffer`) that pass the record tests
// against `view_mask`, in order.
void replay_page_records(Gd& g, uint16_t buffer, GridMask view_mask, ReplayRoute route, uint16_t host_write_mode);

// Stored page p drawn when its directory entry passes: true when it was (the page was read).
bool replay_stored_page(Gd& g, uint16_t p, GridMask view_mask, ReplayRoute route, uint16_t host_write_mode);

}  // namespace gd
