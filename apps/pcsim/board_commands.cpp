// Graphics boards of the machine: `board artist10 [port=N] [control=N] [preset=4|8]`.
#include <string>

#include "apps/pcsim/command_registry.h"
#include "pc/core/errors.h"
#include "pc/hw/artist10_board.h"

namespace pcsim {

namespace {

constexpr const char* kArtist10Usage = "board artist10 [port=N] [control=N] [preset=4|8]";

void artist10_command(Session& s, const ScriptLine& line) {
    pc::Artist10Options options;
    for (size_t i = 2; i < line.size(); ++i) {
        if (line.words[i].quoted) throw ScriptError(std::string("usage: ") + kArtist10Usage);
        auto [key, value] = split_assignment(line.words[i], kArtist10Usage);
        if (key == "port") {
            // The board's last port is base + 13.
            options.port_base = uint16_t(parse_int(value, 0, 0xFFFF - 13, "port"));
        } else if (key == "control") {
            options.control_read = uint8_t(parse_int(value, 0, 0xFF, "control"));
        } else if (key == "preset") {
            int bpp = int(parse_int(value, 4, 8, "preset"));
            if (bpp != 4 && bpp != 8) throw ScriptError("preset is 4 or 8 (bits per pixel)");
            options.register_presets = pc::artist10_preset_1024x768(bpp);
        } else {
            throw ScriptError("unknown artist10 setting '" + key + "' (usage: " + kArtist10Usage + ")");
        }
    }
    try {
        pc::attach_artist10(s.machine(), options);
    } catch (const pc::MachineError& e) {
        throw ScriptError(std::string("cannot attach the ARTIST-10: ") + e.what());
    }
}

}  // namespace

void register_board_commands(CommandRegistry& r) {
    r.add_board("artist10",
                "board artist10 [port=N] [control=N] [preset=4|8]   ARTIST-10 at port N (0x3E0); base + 4 reads "
                "CONTROL (0); preset: already set up for 1024x768",
                artist10_command);
}

}  // namespace pcsim
