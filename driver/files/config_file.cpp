#include "driver/files/config_file.h"

#include <algorithm>

#include "driver/clients/dos_client.h"
#include "driver/core/strings.h"

namespace gd {

namespace {
constexpr uint8_t kLf = 0x0A, kCtrlZ = 0x1A;
constexpr uint16_t kEnvironmentLimit = 0x7FFF;
constexpr uint16_t kPathMax = 65;

// The configuration file, read one byte at a time as the driver reads it.
class ConfigReader {
public:
    explicit ConfigReader(Gd& g) : g_(g) {}
    bool open() {
        dos::Result r = dos::open(g_, g_.data_ptr(GD_FIELD(config_path)), 0);
        handle_ = r.value;
        return r.ok;
    }
    void close() { dos::close(g_, handle_); }
    // The next byte; none at the end of the file or on a read error.
    bool next(uint8_t& b) {
        dos::Result r = dos::read(g_, handle_, g_.data_ptr(GD_FIELD(config_byte)), 1);
        if (!r.ok || r.value != 1) return false;
        b = g_.d.config_byte;
        return true;
    }

private:
    Gd& g_;
    uint16_t handle_ = 0;
};

// Whether a byte may stand in a value: no blank, no control character, no 8-bit character.
bool value_byte(uint8_t b) { return b > 0x20 && b < 0x80; }

// Copies the value behind "KEY " into the value buffer up to the byte that ends it, or the end of the file.
void read_value(Gd& g, ConfigReader& file) {
    constexpr uint16_t kRoom = sizeof(DriverData::config_value);
    uint16_t n = 0;
    uint8_t b;
    while (n < kRoom - 1 && file.next(b) && value_byte(b)) g.d.config_value[n++] = char(b);
    g.d.config_value[n] = 0;
}

enum class LineEnd { next_line, end_of_search };

// Reads past the rest of a line that does not hold the key. A Ctrl-Z before a key has matched ends the file.
LineEnd skip_line(ConfigReader& file) {
    uint8_t b;
    while (file.next(b)) {
        if (b == kLf) return LineEnd::next_line;
        if (b == kCtrlZ) return LineEnd::end_of_search;
    }
    return LineEnd::end_of_search;
}

bool search(Gd& g, ConfigReader& file, std::string_view key) {
    size_t matched = 0;
    uint8_t b;
    while (file.next(b)) {
        if (matched == key.size()) {
            // The key stands alone only when a blank follows; a longer word (FONTDIR for FONT) is another key.
            if (b == ' ') {
                read_value(g, file);
                return true;
            }
            matched = 0;
            if (b == kLf) continue;
            if (b == kCtrlZ || skip_line(file) == LineEnd::end_of_search) return false;
            continue;
        }
        if (b == kCtrlZ) return false;
        if (b == uint8_t(key[matched])) {
            ++matched;
            continue;
        }
        // A differing byte: a comment mark or any other byte passes the line over; a bare LF already ends it.
        matched = 0;
        if (b == kLf) continue;
        if (skip_line(file) == LineEnd::end_of_search) return false;
    }
    return false;
}
}  // namespace

bool config_find_key(Gd& g, std::string_view key) {
    ConfigReader file(g);
    if (!file.open()) return false;
    const bool found = !key.empty() && search(g, file, key);
    file.close();
    return found;
}

bool find_config_path(Gd& g) {
    if ((dos::version(g) & 0xFF) < 3) return false;
    const uint16_t env = dos::environment_segment(g, dos::current_psp(g));
    pc::Memory& mem = g.mem();
    auto byte = [&](uint16_t at) { return mem.read8(pc::FarPtr{env, at}); };
    // The block ends with its first empty string.
    uint16_t end = 0;
    while (end < kEnvironmentLimit && byte(end) != 0) {
        while (end < kEnvironmentLimit && byte(end) != 0) ++end;
        if (end < kEnvironmentLimit) ++end;
    }
    constexpr std::string_view kCnf = "CNF=";
    auto is_cnf = [&](uint16_t at, uint16_t len) {
        if (len < kCnf.size()) return false;
        for (uint16_t i = 0; i < kCnf.size(); ++i)
            if (byte(uint16_t(at + i)) != uint8_t(kCnf[i])) return false;
        return true;
    };
    for (uint16_t at = 0; at < end;) {
        const uint16_t len = str_length(g, pc::FarPtr{env, at}, uint16_t(end - at));
        if (is_cnf(at, len)) {
            const uint16_t n = std::min<uint16_t>(uint16_t(len - kCnf.size()), kPathMax);
            str_copy_count(g, g.data_ptr(GD_FIELD(config_path)), pc::FarPtr{env, uint16_t(at + kCnf.size())}, n);
            g.d.config_path[n] = 0;
            uint16_t dir = 0;  // up to and including the last backslash
            for (uint16_t i = 0; i < n; ++i)
                if (g.d.config_path[i] == '\\') dir = uint16_t(i + 1);
            str_copy_count(g, g.data_ptr(GD_FIELD(config_dir)), g.data_ptr(GD_FIELD(config_path)), dir);
            g.d.config_dir[dir] = 0;
            path_prefix_config(g, GD_FIELD(drvcfg_name), sizeof(DriverData::drvcfg_name));
            path_prefix_config(g, GD_FIELD(drvmenu_name), sizeof(DriverData::drvmenu_name));
            return true;
        }
        at = uint16_t(at + len + 1);
    }
    return false;
}

}  // namespace gd
