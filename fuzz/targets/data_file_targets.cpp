// The driver's readers of files a user edits by hand or other programs write: the configuration file
// lookup, DRVMENU.BIN and DRVCFG.BIN, each reading any bytes from drive C: through DOS. They may change only
// the fields their file fills.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "driver/core/gd.h"
#include "driver/core/menu_record.h"
#include "driver/files/config_file.h"
#include "driver/files/data_files.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/guarded_driver.h"
#include "programs/drivers.h"

namespace fuzz {

namespace {
// The driver entered as Quarn's far call enters it.
gd::Gd enter(GuardedDriver& d) {
    host::DriverSession& s = d.session();
    pc::Regs r = s.quarn().fresh_regs();
    r.cs = s.machine().vector(0x79).seg;
    return gd::enter_driver(s.machine(), r, programs::kGddart10);
}

constexpr std::pair<uint16_t, uint16_t> field(uint16_t offset, size_t size) { return {offset, uint16_t(size)}; }
}  // namespace

// The first line of the input is the key (at most 16 bytes), the rest the configuration file.
int config_file_input(const uint8_t* data, size_t size) {
    size_t key_end = 0;
    while (key_end < size && key_end < 16 && data[key_end] != '\n') ++key_end;
    const std::string key(reinterpret_cast<const char*>(data), key_end);
    const size_t body = key_end < size ? key_end + 1 : size;
    GuardedDriver& d = GuardedDriver::restored();
    d.put_file("QUARN.CNF", data + body, size - body);
    d.snapshot();
    gd::Gd g = enter(d);
    const bool found = gd::config_find_key(g, key);
    d.check_writes({field(GD_FIELD(config_value), sizeof(gd::DriverData::config_value)),
                    field(GD_FIELD(config_byte), 1)});
    if (found) {
        // The value ends with a NUL inside its buffer.
        bool ended = false;
        for (char c : g.d.config_value) ended = ended || c == 0;
        if (!ended) std::abort();
    }
    return 0;
}

int drvmenu_input(const uint8_t* data, size_t size) {
    GuardedDriver& d = GuardedDriver::restored();
    d.put_file("DRVMENU.BIN", data, size);
    d.snapshot();
    gd::Gd g = enter(d);
    gd::drvmenu_read(g);
    // The two menus and the 22 prompt slots may change, and the byte the reader reads through; the spare
    // slot behind them keeps its blanks and its NUL, so every prompt text ends inside the table.
    d.check_writes({field(GD_FIELD(menus.displaylist), GD_FIELD(menus.prompts.spare) - GD_FIELD(menus.displaylist)),
                    field(GD_FIELD(menus.file_byte), 1)});
    return 0;
}

int drvcfg_input(const uint8_t* data, size_t size) {
    GuardedDriver& d = GuardedDriver::restored();
    d.put_file("DRVCFG.BIN", data, size);
    d.snapshot();
    gd::Gd g = enter(d);
    gd::drvcfg_read(g);
    // The toggles' marks in the menus follow the configuration read.
    d.check_writes({field(GD_FIELD(cfg), sizeof(gd::DrvCfgRecord)),
                    field(GD_FIELD(menus.displaylist), 2 * gd::kMenuLines * sizeof(gd::MenuRecord))});
    return 0;
}

}  // namespace fuzz
