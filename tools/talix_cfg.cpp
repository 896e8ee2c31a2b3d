// TALIX.CFG, the board maker's configuration file: entries of a 36-byte header (section, key, payload
// length, value) and a payload. talpatch takes the monitor file's path from the entry INSTALL / MONITOR.
#include "tools/talix_cfg.h"

#include <algorithm>
#include <cstring>

#include "tools/text_search.h"
#include "tools/tool_dos.h"

namespace tools {

namespace {
constexpr size_t kNameBytes = 16;
constexpr size_t kNameChars = 15;

// A name field of an entry against a wanted name, without regard to case, within the field's 16 bytes.
bool same_name(const char (&field)[kNameBytes], std::string_view wanted) {
    const std::string have = buffer_text(field);
    wanted = wanted.substr(0, std::min(wanted.size(), kNameChars));
    return equal_nocase(have, wanted);
}
}  // namespace

int cfg_find_entry(Tool& t, io::Stream s, std::string_view section, std::string_view key, uint16_t& value,
                   std::span<uint8_t> payload, CfgPayload& got) {
    got = CfgPayload{};
    io::rewind(t, s);
    for (;;) {
        CfgEntryHeader h;
        if (io::read(t, s, std::span<uint8_t>(reinterpret_cast<uint8_t*>(&h), sizeof h)) != sizeof h) return kCfgNotFound;
        const bool match = same_name(h.section, section) && (key.empty() || same_name(h.key, key));
        if (!match) {
            if (io::seek(t, s, h.payload_length, 1) != 0) return kCfgNotFound;
            continue;
        }
        value = h.value;
        got.wanted = std::min<size_t>(h.payload_length, payload.size());
        got.read = io::read(t, s, payload.first(got.wanted));
        return 0;
    }
}

int monitor_path_from_talix_cfg(Tool& t) {
    io::Stream cfg = -1;
    if (find_install_dir(t, t.d.install_dir)) {
        const std::string path = buffer_text(t.d.install_dir) + "\\TALIX.CFG";
        cfg = io::open(t, path, "rb");
    }
    for (const char* fixed : {"C:\\TALIX\\TALIX.CFG", "TALIX.CFG"})
        if (cfg < 0) cfg = io::open(t, fixed, "rb");
    if (cfg < 0) return 5;
    uint16_t value = 0;
    CfgPayload got;
    // At most 255 bytes of the path, always ended by a zero byte.
    std::span<uint8_t> buffer(reinterpret_cast<uint8_t*>(t.d.monitor_path), kPathBytes - 1);
    const int found = cfg_find_entry(t, cfg, "INSTALL", "MONITOR", value, buffer, got);
    io::close(t, cfg);
    if (found != 0) return 6;
    t.d.monitor_path[got.read] = 0;
    if (got.read < got.wanted || t.d.monitor_path[0] == 0) return 6;
    return 0;
}

}  // namespace tools
