#pragma once
#include <optional>
#include <string_view>

namespace tools {

char upper_ascii(char c);
char lower_ascii(char c);
bool equal_nocase(std::string_view a, std::string_view b);
// The position of `pattern` in `text` without regard to case (ASCII letters): the occurrences whose first
// letter is in lower case are tried first, then those in upper case.
std::optional<size_t> str_find_nocase(std::string_view text, std::string_view pattern);

}  // namespace tools
