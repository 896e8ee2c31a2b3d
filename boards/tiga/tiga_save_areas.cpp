#include "boards/tiga/tiga_save_areas.h"

#include "boards/tiga/tiga_data.h"
#include "boards/tiga/tiga_drawing.h"
#include "boards/tiga/tiga_link.h"
#include "boards/tiga/tiga_routine_id.h"
#include "boards/tiga/tiga_start.h"
#include "driver/core/routines.h"
#include "driver/core/save_area_data.h"

namespace gd {

namespace {
namespace command {
constexpr uint16_t kAlloc = 0x7E0F, kFree = 0x7E0E, kSaveRect = 0x7C3A, kShrink = 0x7E11, kRestoreRect = 0x7C39;
}

SaveAreaDescriptor& descriptor_at(Gd& g, uint16_t di) {
    const uint16_t first = GD_FIELD(save_areas.area);
    const uint16_t i = di >= first ? uint16_t((di - first) / sizeof(SaveAreaDescriptor)) : 0;
    return g.d.save_areas.area[i < kSaveAreaCount ? i : kSaveAreaCount - 1];
}

void free_block(Gd& g, uint32_t address) {
    tiga_typed_call(g, tiga_entry::kTypedResult, command::kFree, {tiga_value32(address)});
}
}  // namespace

void tiga_area_save(Gd& g, pc::Regs& r) {
    r.set_carry(true);
    if (!tiga_started(g)) return;
    SaveAreaDescriptor& a = descriptor_at(g, r.di);
    const uint32_t address = tiga_typed_call(g, tiga_entry::kTypedResult, command::kAlloc, {tiga_value32(a.bytes)});
    if (address == 0) return;
    a.board_address = address;
    const uint32_t used = tiga_typed_call(
        g, tiga_entry::kTypedResult, command::kSaveRect,
        {tiga_short(a.width), tiga_short(a.height), tiga_short(a.x1), tiga_short(a.y1), tiga_value32(address),
         tiga_value32(a.bytes), tiga_short(0)});
    // A copy that used nothing, or more than the block holds, is no save; nor is a block that cannot shrink.
    const bool copied = used != 0 && used <= a.bytes &&
                        tiga_typed_call(g, tiga_entry::kTypedResult, command::kShrink,
                                        {tiga_value32(address), tiga_value32(used)}) != 0;
    if (!copied) {
        free_block(g, address);
        a.board_address = 0;
        return;
    }
    a.restore = backend_routine(TigaSaveAreaId::tiga_area_restore);
    a.release = backend_routine(TigaSaveAreaId::tiga_area_free);
    r.set_carry(false);
}

void tiga_area_restore(Gd& g, pc::Regs& r) {
    r.set_carry(true);
    if (!tiga_started(g)) return;
    const SaveAreaDescriptor& a = descriptor_at(g, r.di);
    tiga_set_colours(g, 4, g.d.win.colour, 0);
    tiga_typed_call(g, tiga_entry::kTypedResult, command::kRestoreRect,
                    {tiga_short(a.x1), tiga_short(a.y1), tiga_value32(a.board_address)});
    tiga_wait_board(g);
    r.set_carry(false);
}

void tiga_area_free(Gd& g, pc::Regs& r) {
    SaveAreaDescriptor& a = descriptor_at(g, r.di);
    if (tiga_started(g)) free_block(g, a.board_address);
    a.restore = a.release = 0;
    a.storage = 0;
    a.board_address = 0;
    r.set_carry(false);
}

}  // namespace gd
