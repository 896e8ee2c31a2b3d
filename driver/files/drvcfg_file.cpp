// DRVCFG.BIN: the 203 bytes of the configuration image, first byte 'E', read over the built-in
// configuration and written back by SAVE CFG.
#include "driver/clients/dos_client.h"
#include "driver/clients/tones.h"
#include "driver/files/data_files.h"
#include "driver/screen/toggles.h"

namespace gd {

namespace {
constexpr uint8_t kFormat = 'E';
constexpr uint16_t kRecordBytes = sizeof(DrvCfgRecord);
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

void drvcfg_write(Gd& g) {
    dos::Result created = dos::create(g, g.data_ptr(GD_FIELD(drvcfg_name)), 0);
    bool written = false;
    if (created.ok) {
        dos::Result w = dos::write(g, created.value, g.data_ptr(GD_FIELD(cfg)), kRecordBytes);
        written = w.ok && w.value == kRecordBytes;  // a short write is a full disk
        written = dos::close(g, created.value).ok && written;
    }
    if (!written) error_sound(g);
}

}  // namespace gd
