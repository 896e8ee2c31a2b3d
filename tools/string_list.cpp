#include "tools/string_list.h"

#include <string>

namespace tools {

namespace {
// The strings of the area, each with its offset; `end` is the offset of the empty string (or the area's
// size when the strings run to its end).
struct Walk {
    std::vector<std::pair<uint16_t, std::string>> strings;
    uint16_t end = 0;
    bool closed = false;  // an empty string ends the strings inside the area
};

Walk walk(Tool& t, pc::FarPtr area) {
    Walk w;
    uint16_t at = 0;
    while (at < kStringListBytes) {
        std::string s;
        uint16_t i = at;
        while (i < kStringListBytes && t.mem().read8(area + i) != 0) s += char(t.mem().read8(area + i++));
        if (i == kStringListBytes) break;  // a string without its zero byte inside the area
        if (s.empty()) {
            w.closed = true;
            break;
        }
        w.strings.emplace_back(at, s);
        at = uint16_t(i + 1);
    }
    w.end = at;
    return w;
}
}  // namespace

std::optional<pc::FarPtr> strlist_find_free(Tool& t, pc::FarPtr area, std::string_view text) {
    const Walk w = walk(t, area);
    for (const auto& [at, s] : w.strings)
        if (s.find(text) != std::string::npos) return std::nullopt;
    if (!w.closed || uint32_t(w.end) + text.size() + 1 > kStringListBytes) return std::nullopt;
    return area + w.end;
}

int strlist_count(Tool& t, pc::FarPtr area) { return int(walk(t, area).strings.size()); }

}  // namespace tools
