#include "tools/text_search.h"

namespace tools {

char upper_ascii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
char lower_ascii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool equal_nocase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper_ascii(a[i]) != upper_ascii(b[i])) return false;
    return true;
}

std::optional<size_t> str_find_nocase(std::string_view text, std::string_view pattern) {
    if (pattern.size() > text.size()) return std::nullopt;
    if (pattern.empty()) return size_t(0);
    auto try_first = [&](char first) -> std::optional<size_t> {
        for (size_t i = 0; i + pattern.size() <= text.size(); ++i)
            if (text[i] == first && equal_nocase(text.substr(i, pattern.size()), pattern)) return i;
        return std::nullopt;
    };
    if (auto at = try_first(lower_ascii(pattern[0]))) return at;
    return try_first(upper_ascii(pattern[0]));
}

}  // namespace tools
