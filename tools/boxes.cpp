#include "tools/boxes.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace tools {

namespace {
const std::string kLineEnd = "\r\n";
}

std::string box_top(size_t inner) { return frame::kTopLeft + std::string(inner, frame::kHorizontal) + frame::kTopRight + kLineEnd; }
std::string box_bottom(size_t inner) {
    return frame::kBottomLeft + std::string(inner, frame::kHorizontal) + frame::kBottomRight + kLineEnd;
}
std::string box_separator(size_t inner) {
    return frame::kTeeLeft + std::string(inner, frame::kHorizontal) + frame::kTeeRight + kLineEnd;
}

std::string box_line(std::string_view text, size_t inner) {
    std::string s(text);
    if (s.size() < inner) s.append(inner - s.size(), ' ');
    return frame::kVertical + s + frame::kVertical + kLineEnd;
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::vector<char> buffer(size_t(n < 0 ? 0 : n) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), fmt, args);
    va_end(args);
    return std::string(buffer.data(), size_t(n < 0 ? 0 : n));
}

}  // namespace tools
