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

// Walks the entries from the start to the one of `section` and `key`; the stream stands behind its header.
// The header's offset, or -1 (the stream then stands where the walk ended).
int32_t locate_entry(Tool& t, io::Stream s, std::string_view section, std::string_view key, CfgEntryHeader& h) {
    io::rewind(t, s);
    for (;;) {
        const int32_t at = io::tell(t, s);
        if (io::read(t, s, std::span<uint8_t>(reinterpret_cast<uint8_t*>(&h), sizeof h)) != sizeof h) return -1;
        if (same_name(h.section, section) && (key.empty() || same_name(h.key, key))) return at;
        if (io::seek(t, s, h.payload_length, 1) != 0) return -1;
    }
}

void put_name(char (&field)[kNameBytes], std::string_view name) {
    const size_t n = std::min(name.size(), kNameChars);
    std::memset(field, ' ', kNameBytes);
    std::memcpy(field, name.data(), n);
    field[n] = 0;
    field[kNameChars] = 0;
}
}  // namespace

int cfg_find_entry(Tool& t, io::Stream s, std::string_view section, std::string_view key, uint16_t& value,
                   std::span<uint8_t> payload, CfgPayload& got) {
    got = CfgPayload{};
    CfgEntryHeader h;
    if (locate_entry(t, s, section, key, h) < 0) return kCfgNotFound;
    value = h.value;
    got.wanted = std::min<size_t>(h.payload_length, payload.size());
    got.read = io::read(t, s, payload.first(got.wanted));
    return 0;
}

int cfg_append_entry(Tool& t, io::Stream s, std::string_view section, std::string_view key, uint16_t value,
                     std::span<const uint8_t> payload) {
    CfgEntryHeader h;
    put_name(h.section, section);
    put_name(h.key, key);
    h.payload_length = uint16_t(std::min<size_t>(payload.size(), 0xFFFF));
    h.value = value;
    io::seek(t, s, int32_t(t.d.cfg_writer_pos), 0);
    io::write(t, s, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(&h), sizeof h));
    io::write(t, s, payload.first(h.payload_length));
    t.d.cfg_writer_pos = uint32_t(io::tell(t, s));
    return 0;
}

int cfg_delete_entry(Tool& t, io::Stream s, std::string_view section, std::string_view key) {
    CfgEntryHeader h;
    const int32_t at = locate_entry(t, s, section, key, h);
    io::seek(t, s, 0, 2);
    const uint32_t length = uint32_t(io::tell(t, s));
    if (at < 0) {
        t.d.cfg_writer_pos = length;
        return kCfgNotFound;
    }
    // The entry ends at the end of the file at the latest, whatever its payload length says.
    const uint32_t from = std::min<uint32_t>(length, uint32_t(at) + sizeof h + h.payload_length);
    uint32_t to = uint32_t(at);
    uint8_t piece[1024];
    for (uint32_t read_at = from; read_at < length;) {
        io::seek(t, s, int32_t(read_at), 0);
        const size_t n = io::read(t, s, std::span<uint8_t>(piece, std::min<size_t>(sizeof piece, length - read_at)));
        if (n == 0) break;
        io::seek(t, s, int32_t(to), 0);
        io::write(t, s, std::span<const uint8_t>(piece, n));
        read_at += uint32_t(n);
        to += uint32_t(n);
    }
    if (io::set_length(t, s, to) != 0) return -3;
    t.d.cfg_writer_pos = to;
    return 0;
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
