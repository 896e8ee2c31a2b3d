#include "apps/pcsim/console_text.h"

#include "pc/core/cp437.h"

namespace pcsim {

std::string printable(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '\r') out.push_back(c);
    return pc::cp437_to_utf8(out);
}

void print_console_text(std::ostream& out, const std::string& text) {
    std::string lines = printable(text);
    if (lines.empty()) return;
    out << lines;
    if (lines.back() != '\n') out << "\n";
}

}  // namespace pcsim
