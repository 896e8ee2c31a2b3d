#include "driver/display_list/display_list_slots.h"


#include "driver/clients/dos_client.h"
#include "driver/clients/xms_client.h"
#include "driver/core/display_list_page.h"
#include "driver/core/variant.h"

namespace gd {

namespace {
constexpr uint16_t kUnitKb = 16;                                   // parameter 249 counts blocks of 16 KB
constexpr uint16_t kSlotsPerUnit = kUnitKb * 1024 / kDlPageBytes;  // 8
constexpr uint16_t kMaxUnits = 0xFFFF / kUnitKb;                   // the largest size whose kilobytes fit 16 bits

constexpr SlotTransfer kFailed{0, true};

pc::FarPtr swap_path(Gd& g) { return g.data_ptr(GD_FIELD(dl.swap_path)); }

// A move of one slot is done when the XMS driver says so; anything else moved nothing.
SlotTransfer xms_result(const xms::Result& r) { return r.ok ? SlotTransfer{kDlPageBytes, false} : kFailed; }

// The swap file positioned at `offset`, or false.
bool seek_swap(Gd& g, uint32_t offset) {
    if (!g.d.dl.active) return false;
    dos::SeekResult at = dos::seek(g, g.d.dl.swap_handle, 0, offset);
    return at.ok && at.position == offset;
}

SlotTransfer file_result(const dos::Result& r) { return SlotTransfer{r.ok ? r.value : uint16_t(0), !r.ok}; }

// The block's kilobytes for a size in 16-KB units; none for 0 and for sizes whose kilobytes overflow.
std::optional<uint16_t> block_kilobytes(uint16_t units) {
    if (units == 0 || units > kMaxUnits) return std::nullopt;
    return uint16_t(units * kUnitKb);
}

}  // namespace

bool SlotTransfer::done() const { return !failed && bytes == kDlPageBytes; }

SlotPlace slot_locate(const Gd& g, uint16_t slot) {
    const DisplayListState& dl = g.d.dl;
    if (dl.xms_in_use && slot <= dl.xms_last_slot) return SlotPlace{true, uint32_t(slot) * kDlPageBytes};
    // Behind the XMS block, the board's slots: with a block, slot L + t is board slot t (t = 1 .. N - 1, the
    // board block's first slot holds nothing); without one, slot t.
    const int32_t t = int32_t(slot) - int32_t(dl.xms_in_use ? dl.xms_last_slot : 0);
    const BackEndSlots* board = g.v.backend->slots;
    const int32_t n = board ? board->count(g) : 0;
    if (t < n) return SlotPlace{false, board->address(g, uint16_t(t)), true};
    return SlotPlace{false, uint32_t(t - n) * kDlPageBytes};
}

SlotTransfer slot_write_xms(Gd& g, uint32_t offset, pc::FarPtr buffer) {
    return xms_result(xms::move_to(g, g.d.dl.xms_handle, offset, kDlPageBytes, buffer));
}

SlotTransfer slot_read_xms(Gd& g, uint32_t offset, pc::FarPtr buffer) {
    return xms_result(xms::move_from(g, g.d.dl.xms_handle, offset, kDlPageBytes, buffer));
}

SlotTransfer slot_write(Gd& g, uint16_t slot, pc::FarPtr buffer) {
    const SlotPlace at = slot_locate(g, slot);
    if (at.in_xms) return slot_write_xms(g, at.offset, buffer);
    if (at.on_board) return g.v.backend->slots->write(g, at.offset, buffer) ? SlotTransfer{kDlPageBytes, false} : kFailed;
    if (!seek_swap(g, at.offset)) return kFailed;
    return file_result(dos::write(g, g.d.dl.swap_handle, buffer, kDlPageBytes));
}

SlotTransfer slot_read(Gd& g, uint16_t slot, pc::FarPtr buffer) {
    const SlotPlace at = slot_locate(g, slot);
    if (at.in_xms) return slot_read_xms(g, at.offset, buffer);
    if (at.on_board) return g.v.backend->slots->read(g, at.offset, buffer) ? SlotTransfer{kDlPageBytes, false} : kFailed;
    if (!seek_swap(g, at.offset)) return kFailed;
    return file_result(dos::read(g, g.d.dl.swap_handle, buffer, kDlPageBytes));
}

SlotTransfer slot_write_page(Gd& g, uint16_t p, pc::FarPtr buffer) {
    return slot_write(g, uint16_t(p + kDlDirectorySlots), buffer);
}

SlotTransfer slot_read_page(Gd& g, uint16_t p, pc::FarPtr buffer) {
    return slot_read(g, uint16_t(p + kDlDirectorySlots), buffer);
}

std::optional<uint16_t> xms_alloc(Gd& g, uint16_t kilobytes) {
    if (!xms::detect(g)) return std::nullopt;
    if ((xms::version(g) >> 8) < 2) return std::nullopt;
    xms::Result block = xms::allocate(g, kilobytes);
    if (!block.ok) return std::nullopt;
    return block.value;
}

void xms_free(Gd& g, uint16_t handle) { xms::release(g, handle); }

void dl_xms_setup(Gd& g) {
    DisplayListState& dl = g.d.dl;
    if (dl.xms_in_use) return;
    dl.xms_last_slot = 0;
    // A size of 0, or one whose kilobytes do not fit a word, asks for no block.
    std::optional<uint16_t> kb = block_kilobytes(g.d.p.xms_block_units);
    if (!kb) return;
    std::optional<uint16_t> handle = xms_alloc(g, *kb);
    if (!handle && xms::present(g)) {
        // What the driver still has, less one unit; parameter 249 keeps it also when it is no size at all.
        xms::Result largest = xms::largest_free(g);
        g.d.p.xms_block_units = uint16_t((largest.ok ? largest.value : 0) / kUnitKb - 1);
        kb = block_kilobytes(g.d.p.xms_block_units);
        if (kb) handle = xms_alloc(g, *kb);
    }
    if (!handle) return;
    dl.xms_handle = *handle;
    dl.xms_last_slot = uint16_t(kSlotsPerUnit * g.d.p.xms_block_units - 1);
    dl.xms_in_use = 1;
}

void dl_xms_release(Gd& g) {
    DisplayListState& dl = g.d.dl;
    if (!dl.xms_in_use) return;
    dl.xms_last_slot = 0;
    dl.xms_in_use = 0;
    xms_free(g, dl.xms_handle);
}

void dl_open_swap_file(Gd& g) {
    DisplayListState& dl = g.d.dl;
    if (g.d.p.list_on == 0 || dl.active) return;
    // The path holds the directory alone; a name DOS made for an earlier file is cut off.
    dl.swap_path[kSwapDirLength] = 0;
    dos::make_directory(g, swap_path(g));  // an existing directory is no error here
    dl.swap_path[kSwapDirLength] = '\\';
    dl.swap_path[kSwapDirLength + 1] = 0;
    dos::Result file = dos::create_unique(g, swap_path(g), 0);
    if (file.ok) {
        dl.swap_handle = file.value;
        dl.active = 1;
        dl.accepting = 1;
    }
}

void dl_close_swap_file(Gd& g) {
    DisplayListState& dl = g.d.dl;
    if (dl.swap_handle != 0 && dos::close(g, dl.swap_handle).ok) dos::remove(g, swap_path(g));
    dl.swap_handle = 0;
}

}  // namespace gd
