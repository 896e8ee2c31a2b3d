#pragma once
#include <string>
#include <string_view>

namespace tools {

// Boxes framed with code page 437 line characters, each line ended by CR LF, as the tools print them.
namespace frame {
constexpr char kTopLeft = char(0xDA), kHorizontal = char(0xC4), kTopRight = char(0xBF), kVertical = char(0xB3);
constexpr char kTeeLeft = char(0xC3), kTeeRight = char(0xB4), kBottomLeft = char(0xC0), kBottomRight = char(0xD9);
}  // namespace frame

constexpr char kBel = 0x07;

std::string box_top(size_t inner);
std::string box_bottom(size_t inner);
std::string box_separator(size_t inner);
// A body line: the text filled with blanks to `inner` columns (a longer text widens the line).
std::string box_line(std::string_view text, size_t inner);
// printf into a std::string.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace tools
