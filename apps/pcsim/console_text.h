#pragma once
#include <ostream>
#include <string>

namespace pcsim {

// Program text for the terminal: code page 437 as UTF-8, without carriage returns.
std::string printable(const std::string& text);
// What a program printed on the DOS console, printable and ended by a line feed; nothing for no text.
void print_console_text(std::ostream& out, const std::string& text);

}  // namespace pcsim
