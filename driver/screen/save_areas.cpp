// Screen save areas (API codes 74, 75, 76): a rectangle of the screen copied row by row, one byte a pixel,
// into the back-end's own storage, an XMS block or a GWIN file of the swap directory, put back as often as
// asked and given up. Storage that fails or comes up short is no save: nothing of it stays behind.
#include "driver/screen/save_areas.h"

#include <algorithm>
#include <optional>

#include "driver/clients/dos_client.h"
#include "driver/clients/xms_client.h"
#include "driver/core/routine_calls.h"
#include "driver/core/routine_id.h"
#include "driver/core/routines.h"
#include "driver/core/variant.h"
#include "driver/display_list/display_list_slots.h"
#include "driver/screen/later_steps.h"
#include "driver/screen/pixel_rows.h"

namespace gd {

namespace {
constexpr uint16_t kNoArea = 0xFFFF, kUnknownHandle = 0xFFFE;
constexpr uint16_t kGwinLetter = 15;  // "C:\DAD$$$\GWIN_A.$$$": the letter after "GWIN_"
constexpr uint16_t kRowBufferBytes = sizeof(DriverBuffers::row_buffer);

SaveAreaDescriptor* descriptor_of(Gd& g, uint16_t handle) {
    for (SaveAreaDescriptor& a : g.d.save_areas.area)
        if (handle != 0 && a.handle == handle) return &a;
    return nullptr;
}
uint16_t offset_of(const Gd& g, const SaveAreaDescriptor& a) {
    return uint16_t(GD_FIELD(save_areas.area) + (&a - g.d.save_areas.area) * sizeof(SaveAreaDescriptor));
}
// What one storage made of a save: not taken (the next one is tried), saved, or failed part-way (nothing
// of it stays behind and no other storage is tried).
enum class Stored { declined, saved, failed };

uint16_t padded(const SaveAreaDescriptor& a) { return uint16_t((a.width + 1) & ~1u); }
pc::FarPtr row_buffer(const Gd& g) { return g.data_ptr(GD_FIELD(buffers.row_buffer)); }

void read_row(Gd& g, const SaveAreaDescriptor& a, uint16_t i) {
    backend_ops(g).read_pixel_row(g, a.x1, int16_t(a.y1 + i), a.width, row_buffer(g));
}
// The XMS and file areas hold one byte a pixel: the row format is set so before their first row is drawn
// and stays so.
void write_row(Gd& g, const SaveAreaDescriptor& a, uint16_t i) {
    g.d.p.row_format = kRowBytes;
    backend_ops(g).write_pixel_row(g, a.x1, int16_t(a.y1 + i), a.width, row_buffer(g));
}

SaveAreaDescriptor& at_di(Gd& g, uint16_t di) {
    const uint16_t i = uint16_t((di - GD_FIELD(save_areas.area)) / sizeof(SaveAreaDescriptor));
    return g.d.save_areas.area[std::min<uint16_t>(i, kSaveAreaCount - 1)];
}

// Runs a save-area routine of the descriptor with AX = its handle and DI = the descriptor.
bool run_area_routine(Gd& g, uint16_t routine, SaveAreaDescriptor& a) {
    pc::Regs r = g.call_regs(a.handle);
    r.di = offset_of(g, a);
    r.set_carry(true);
    if (routine == 0) return false;
    run_routine<SaveAreaKind>(g, routine, r);
    return !r.carry();
}

void gwin_name(Gd& g, uint16_t handle) { g.d.save_area_name[kGwinLetter] = char('A' + handle); }

Stored save_xms(Gd& g, SaveAreaDescriptor& a) {
    const std::optional<uint16_t> block = xms_alloc(g, a.kilobytes);
    if (!block) return Stored::declined;
    for (uint16_t i = 0; i < a.height; ++i) {
        read_row(g, a, i);
        if (!xms::move_to(g, *block, uint32_t(i) * padded(a), padded(a), row_buffer(g)).ok) {
            xms_free(g, *block);
            return Stored::failed;
        }
    }
    a.storage = *block;
    a.restore = shared_routine(SaveAreaId::area_restore_xms);
    a.release = shared_routine(SaveAreaId::area_release_xms);
    return Stored::saved;
}

Stored save_file(Gd& g, SaveAreaDescriptor& a) {
    gwin_name(g, a.handle);
    const pc::FarPtr name = g.data_ptr(GD_FIELD(save_area_name));
    const dos::Result file = dos::create(g, name, 0);
    if (!file.ok) return Stored::declined;
    for (uint16_t i = 0; i < a.height; ++i) {
        read_row(g, a, i);
        const dos::Result w = dos::write(g, file.value, row_buffer(g), a.width);
        if (!w.ok || w.value != a.width) {
            dos::close(g, file.value);
            dos::remove(g, name);
            return Stored::failed;
        }
    }
    a.storage = file.value;
    a.restore = shared_routine(SaveAreaId::area_restore_file);
    a.release = shared_routine(SaveAreaId::area_release_file);
    return Stored::saved;
}

bool saved_by_hook(Gd& g, SaveAreaDescriptor& a) {
    if (g.d.hooks.area_save == 0) return false;
    pc::Regs r = g.call_regs(a.handle);
    r.di = offset_of(g, a);
    r.set_carry(true);
    call_hook(g, g.d.hooks.area_save, r);
    return !r.carry();
}

// Each storage in its turn until one takes the area; one that fails part-way ends the save.
bool store(Gd& g, SaveAreaDescriptor& a) {
    if (saved_by_hook(g, a)) return true;
    const Stored xms = save_xms(g, a);
    if (xms != Stored::declined) return xms == Stored::saved;
    return save_file(g, a) == Stored::saved;
}

// A descriptor's rectangle from two corners: clamped to the screen on all four sides, corners made even
// (x1, y1 down, x2, y2 up, then x2, y2 no further than Xmax, Ymax); false when nothing is left.
bool area_rect(const Gd& g, SaveAreaDescriptor& a, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    const int32_t xmax = g.d.desc.xmax, ymax = g.d.desc.ymax;
    int32_t l = std::max<int32_t>(x1, 0), t = std::max<int32_t>(y1, 0);
    int32_t r = x2, b = y2;
    l &= ~1;
    t &= ~1;
    r = std::min<int32_t>(r + (r & 1), xmax);
    b = std::min<int32_t>(b + (b & 1), ymax);
    if (l > r || t > b || r - l + 1 > kRowBufferBytes) return false;
    a.x1 = int16_t(l);
    a.y1 = int16_t(t);
    a.x2 = int16_t(r);
    a.y2 = int16_t(b);
    a.width = uint16_t(r - l + 1);
    a.height = uint16_t(b - t + 1);
    a.bytes = uint32_t(padded(a)) * a.height;
    a.kilobytes = uint16_t(a.bytes / 1024 + 1);
    return true;
}

// The current window's absolute-rows flag set for the length of a save or restore.
struct AbsoluteRows {
    explicit AbsoluteRows(Gd& g) : g(g), kept(g.d.win.absolute_rows) { g.d.win.absolute_rows = 1; }
    ~AbsoluteRows() { g.d.win.absolute_rows = kept; }
    Gd& g;
    uint16_t kept;
};
uint16_t release_area(Gd& g, uint16_t handle) {
    if (handle == 0) return 0;
    SaveAreaDescriptor* a = descriptor_of(g, handle);
    if (g.d.save_areas.count == 0 || !a) return kUnknownHandle;
    run_area_routine(g, a->release, *a);
    *a = SaveAreaDescriptor{};
    --g.d.save_areas.count;
    return 0;
}
}  // namespace

uint16_t area_save(Gd& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    SaveAreaDescriptor* free_one = nullptr;
    for (SaveAreaDescriptor& a : g.d.save_areas.area)
        if (a.handle == 0) {
            free_one = &a;
            break;
        }
    if (!free_one) return kNoArea;
    SaveAreaDescriptor& a = *free_one;
    const uint16_t number = uint16_t(&a - g.d.save_areas.area + 1);
    a = SaveAreaDescriptor{};
    if (!area_rect(g, a, x1, y1, x2, y2)) return kNoArea;
    a.handle = number;
    AbsoluteRows rows(g);
    if (!store(g, a)) {
        a = SaveAreaDescriptor{};
        return kNoArea;
    }
    ++g.d.save_areas.count;
    return a.handle;
}

bool area_put_back(Gd& g, uint16_t handle) {
    SaveAreaDescriptor* a = descriptor_of(g, handle);
    if (!a || a->restore == 0) return true;
    AbsoluteRows rows(g);
    return run_area_routine(g, a->restore, *a);
}

void area_restore(Gd& g, uint16_t handle) { area_put_back(g, handle); }

void area_release(Gd& g, uint16_t handle) { release_area(g, handle); }

bool areas_in_use(Gd& g) { return g.d.save_areas.count != 0; }

// The rows are read back once without drawing, so that a storage that fails draws nothing; then again,
// each drawn as it comes.
void area_restore_xms(Gd& g, pc::Regs& r) {
    SaveAreaDescriptor& a = at_di(g, r.di);
    auto rows = [&](bool draw) {
        for (uint16_t i = 0; i < a.height; ++i) {
            if (!xms::move_from(g, a.storage, uint32_t(i) * padded(a), padded(a), row_buffer(g)).ok) return false;
            if (draw) write_row(g, a, i);
        }
        return true;
    };
    r.set_carry(!(rows(false) && rows(true)));
}

void area_release_xms(Gd& g, pc::Regs& r) {
    SaveAreaDescriptor& a = at_di(g, r.di);
    xms_free(g, a.storage);
    a.storage = 0;
    r.set_carry(false);
}

void area_restore_file(Gd& g, pc::Regs& r) {
    SaveAreaDescriptor& a = at_di(g, r.di);
    auto rows = [&](bool draw) {
        if (!dos::seek(g, a.storage, 0, 0).ok) return false;
        for (uint16_t i = 0; i < a.height; ++i) {
            const dos::Result got = dos::read(g, a.storage, row_buffer(g), a.width);
            if (!got.ok || got.value != a.width) return false;
            if (draw) write_row(g, a, i);
        }
        return true;
    };
    r.set_carry(a.storage == 0 || !(rows(false) && rows(true)));
}

void area_release_file(Gd& g, pc::Regs& r) {
    SaveAreaDescriptor& a = at_di(g, r.di);
    if (a.storage != 0) {
        dos::close(g, a.storage);
        gwin_name(g, a.handle);
        dos::remove(g, g.data_ptr(GD_FIELD(save_area_name)));
        a.storage = 0;
    }
    r.set_carry(false);
}

// API code 74: BX, CX to DX, SI; AX = the handle, 0xFFFF when nothing could be saved.
void gd_area_save(Gd& g, pc::Regs& r) { r.ax = area_save(g, int16_t(r.bx), int16_t(r.cx), int16_t(r.dx), int16_t(r.si)); }
// API code 75: BX = handle; AX = 0xFFFE for a handle no area holds, else as the far entry handed it over.
void gd_area_release(Gd& g, pc::Regs& r) {
    if (r.bx == 0) return;
    if (release_area(g, r.bx) == kUnknownHandle) r.ax = kUnknownHandle;
}
// API code 76: BX = handle; AX = 0 (also for a handle no area holds), 0xFFFF when the storage could not be
// read back (the screen is left as it was and the area stays saved).
void gd_area_restore(Gd& g, pc::Regs& r) {
    if (r.bx == 0) return;
    r.ax = area_put_back(g, r.bx) ? 0 : kNoArea;
}

}  // namespace gd
