// DRVCFG.BIN: the 203 bytes of the configuration image, first byte 'E', read over the built-in
// configuration and written back by SAVE CFG.
#include <cstring>

#include "driver/clients/dos_client.h"
#include "driver/clients/tones.h"
#include "driver/files/data_files.h"
#include "driver/screen/toggles.h"

namespace gd {

namespace {
constexpr uint8_t kFormat = 'E';
constexpr uint16_t kRecordBytes = sizeof(DrvCfgRecord);
constexpr uint8_t kOpenForWriting = 1;
constexpr uint16_t kFileNotFound = 2;
}  // namespace

void drvcfg_read(Gd& g) {
    dos::Result opened = dos::open(g, g.data_ptr(GD_FIELD(drvcfg_name)), 0);
    if (opened.ok) {
        const uint16_t at = GD_FIELD(cfg);
        dos::Result first = dos::read(g, opened.value, g.data_ptr(at), 1);
        // A shorter file replaces only the start of the record; a longer one only the record.
        if (first.ok && first.value == 1 && g.d.cfg.format == kFormat)
            dos::read(g, opened.value, g.data_ptr(uint16_t(at + 1)), kRecordBytes - 1);
        g.d.cfg.format = kFormat;
        dos::close(g, opened.value);
    }
    toggle_marks_refresh(g);
}

namespace {
// A name beside DRVCFG.BIN with another extension, in a buffer of the driver's data; false when the
// name does not end in ".BIN" as activation made it.
template <size_t N>
bool beside(const char* name, char (&out)[N], const char* extension) {
    const size_t n = std::strlen(name);
    if (n < 4 || n >= N || std::strcmp(name + n - 4, ".BIN") != 0) return false;
    std::memcpy(out, name, n + 1);
    std::memcpy(out + n - 3, extension, 3);
    return true;
}

// The image goes to DRVCFG.$$$ first and takes DRVCFG.BIN's place only when it was written whole; the old
// file is kept as DRVCFG.BAK until then, so that no failure leaves less than the old file.
bool save_whole(Gd& g) {
    DriverData& d = g.d;
    if (!beside(d.drvcfg_name, d.drvcfg_new_name, "$$$") || !beside(d.drvcfg_name, d.string_scratch, "BAK"))
        return false;
    const pc::FarPtr name = g.data_ptr(GD_FIELD(drvcfg_name));
    const pc::FarPtr fresh = g.data_ptr(GD_FIELD(drvcfg_new_name));
    const pc::FarPtr kept = g.data_ptr(GD_FIELD(string_scratch));
    // A read-only DRVCFG.BIN stays as it is.
    const dos::Result old = dos::open(g, name, kOpenForWriting);
    if (old.ok)
        dos::close(g, old.value);
    else if (old.value != kFileNotFound)
        return false;
    const dos::Result created = dos::create(g, fresh, 0);
    if (!created.ok) return false;
    const dos::Result w = dos::write(g, created.value, g.data_ptr(GD_FIELD(cfg)), kRecordBytes);
    const bool written = w.ok && w.value == kRecordBytes;  // a short write is a full disk
    if (!dos::close(g, created.value).ok || !written) {
        dos::remove(g, fresh);
        return false;
    }
    const bool had_old = old.ok;
    if (had_old) {
        dos::remove(g, kept);
        if (!dos::rename(g, name, kept).ok) {
            dos::remove(g, fresh);
            return false;
        }
    }
    if (!dos::rename(g, fresh, name).ok) {
        if (had_old) dos::rename(g, kept, name);
        dos::remove(g, fresh);
        return false;
    }
    if (had_old) dos::remove(g, kept);
    return true;
}
}  // namespace

void drvcfg_write(Gd& g) {
    if (!save_whole(g)) error_sound(g);
}

}  // namespace gd
