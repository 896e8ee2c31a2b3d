#pragma once
#include <string>

namespace pc {

// Code page 437 text (the PC's own characters, box lines included) as UTF-8 for the host's terminal.
std::string cp437_to_utf8(const std::string& text);
std::string cp437_char_to_utf8(unsigned char c);

}  // namespace pc
