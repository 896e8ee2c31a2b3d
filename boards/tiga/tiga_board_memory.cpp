// Board memory for the display list's slots: one block of N slots of 2048 bytes between the XMS block and
// the swap file.
#include "boards/tiga/tiga_board_memory.h"

#include <algorithm>

#include "boards/tiga/tiga_data.h"
#include "boards/tiga/tiga_drawing.h"
#include "boards/tiga/tiga_link.h"
#include "boards/tiga/tiga_start.h"
#include "driver/display_list/store_gauge.h"

namespace gd {

namespace {
namespace command {
constexpr uint16_t kFreeMemory = 0x7E52, kHandleAlloc = 0x7E4E, kHandleFlags = 0x7E4D, kHandleAddress = 0x7E4C,
                   kHandleFree = 0x7E50;
}
constexpr uint16_t kNoHandle = 0xFFFF;
constexpr uint16_t kFlagsAllocated = 0x22, kFlagsFreeing = 1;
constexpr uint32_t kSlotBytes = 2048;
}  // namespace

uint16_t tiga_board_slot_count(uint32_t free_bytes, uint16_t most_slots, uint16_t reserve_kb) {
    if (most_slots == 0) return 0;
    const uint32_t free_kb = free_bytes >> 10;
    if (free_kb <= reserve_kb) return 0;
    uint32_t k = (free_kb - reserve_kb) / 2;
    if (k > most_slots) k = most_slots;
    return k < 2 ? 0 : uint16_t(k - 1);
}

void tiga_slots_alloc(Gd& g) {
    tiga_slots_free(g);
    TigaData& t = tiga_data(g);
    t.slot_count = 0;
    if (!tiga_started(g) || g.d.p.board_slot_limit == 0) return;
    const uint32_t free_bytes = tiga_typed_call(g, tiga_entry::kTypedResult, command::kFreeMemory, {});
    const uint16_t n = tiga_board_slot_count(free_bytes, g.d.p.board_slot_limit, g.d.p.board_memory_reserve);
    if (n == 0) return;
    const uint16_t handle = uint16_t(
        tiga_typed_call(g, tiga_entry::kTypedResult, command::kHandleAlloc, {tiga_value32(uint32_t(n) * kSlotBytes)}));
    if (handle == 0) {
        t.slot_handle = kNoHandle;
        return;
    }
    t.slot_handle = handle;
    t.slot_count = n;
    tiga_typed_call(g, tiga_entry::kTyped, command::kHandleFlags, {tiga_short(kFlagsAllocated), tiga_short(handle)});
    t.slot_address = tiga_typed_call(g, tiga_entry::kTypedResult, command::kHandleAddress, {tiga_short(handle)});
}

void tiga_slots_free(Gd& g) {
    TigaData& t = tiga_data(g);
    if (t.slot_handle == kNoHandle) return;
    if (tiga_started(g)) {
        tiga_typed_call(g, tiga_entry::kTyped, command::kHandleFlags, {tiga_short(kFlagsFreeing), tiga_short(t.slot_handle)});
        tiga_typed_call(g, tiga_entry::kTyped, command::kHandleFree, {tiga_short(t.slot_handle)});
    }
    t.slot_address = 0;
    t.slot_count = 0;
    t.slot_handle = kNoHandle;
}

uint16_t tiga_slot_count(const Gd& g) {
    const TigaData& t = g.backend_data<TigaData>();
    return t.started ? t.slot_count : 0;
}

uint32_t tiga_slot_address(const Gd& g, uint16_t t) {
    const uint32_t base = g.backend_data<TigaData>().slot_address;
    return base + uint32_t(t) * (kSlotBytes * 8);
}

bool tiga_slot_write(Gd& g, uint32_t address, pc::FarPtr buffer) {
    tiga_data(g).slot_located = address;
    tiga_host_to_board(g, buffer, address, kSlotBytes);
    tiga_wait_board(g);
    return true;
}

bool tiga_slot_read(Gd& g, uint32_t address, pc::FarPtr buffer) {
    tiga_data(g).slot_located = address;
    tiga_board_to_host(g, address, buffer, kSlotBytes);
    tiga_wait_board(g);
    return true;
}

void gauge_draw_scale_tiga(Gd& g) {
    // The board's slots follow the XMS block's: a solid segment to L + N under the XMS block's one.
    constexpr uint16_t kBoardColour = 4, kSolid = 0;
    const DisplayListState& dl = g.d.dl;
    const uint32_t end = uint32_t(dl.xms_in_use ? dl.xms_last_slot : 0) + tiga_slot_count(g);
    const GaugeSegment board{uint16_t(std::min<uint32_t>(end, 0xFFFF)), kBoardColour, kSolid};
    gauge_draw_scale_with(g, &board);
}

const BackEndSlots kTigaSlots{tiga_slots_alloc, tiga_slots_free,  tiga_slot_count,      tiga_slot_address,
                              tiga_slot_write,  tiga_slot_read,   gauge_draw_scale_tiga};

}  // namespace gd
