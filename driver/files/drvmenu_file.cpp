// DRVMENU.BIN: a text file of three sections (the DISPLAYLIST menu, the CONFIG MENU, the prompt names),
// read byte by byte over the built-in texts. Only LF ends a line.
#include <optional>
#include <span>

#include "driver/clients/dos_client.h"
#include "driver/files/data_files.h"

namespace gd {

namespace {
constexpr uint8_t kLineEnd = 0x0A;
constexpr uint8_t kTextEnd = 0x1A;  // end of a DOS text file
constexpr char kPromptMark = '%';
constexpr int kSectionLines = 22;  // stored lines of a section, its 'Z' line included
constexpr size_t kMenuLineBytes = 13;  // kind, the 11 shown characters, action letter
constexpr size_t kActionByte = 12;

// The open menu file.
struct MenuFile {
    Gd& g;
    uint16_t handle;
};

// Where a section's lines go: menu lines 14 bytes apart, prompt names 25 bytes apart, whatever the section.
// The last record of a menu array is never written, so a walk through the array always meets a 'Z' line.
std::span<char> menu_area(MenuRecord (&menu)[kMenuLines]) {
    return {&menu[0].kind, (kMenuLines - 1) * sizeof(MenuRecord)};
}
std::span<char> prompt_area(PromptTable& t) { return {&t.slot[0][0], kPromptSlots * kPromptSlotSize}; }

// One byte of the file; none on a read error and at the end of the file.
std::optional<uint8_t> drvmenu_read_byte(MenuFile& f) {
    dos::Result r = dos::read(f.g, f.handle, f.g.data_ptr(GD_FIELD(menus.file_byte)), 1);
    if (!r.ok || r.value != 1) return std::nullopt;
    return f.g.d.menus.file_byte;
}

// Skips the rest of a line, its LF included.
bool skip_line(MenuFile& f) {
    for (;;) {
        std::optional<uint8_t> b = drvmenu_read_byte(f);
        if (!b || *b == kTextEnd) return false;
        if (*b == kLineEnd) return true;
    }
}

enum class PromptEnd { mark, line_end, full, file_end };

// The text of a prompt line behind its '%': up to the closing '%', the line end or 24 characters, whichever
// comes first, then a NUL, also when the file ends inside the text.
PromptEnd read_prompt(MenuFile& f, std::span<char> slot) {
    size_t n = 0;
    PromptEnd end = PromptEnd::full;
    while (n + 1 < slot.size()) {
        std::optional<uint8_t> b = drvmenu_read_byte(f);
        if (!b || *b == kTextEnd) end = PromptEnd::file_end;
        else if (*b == kPromptMark) end = PromptEnd::mark;
        else if (*b == kLineEnd) end = PromptEnd::line_end;
        else {
            slot[n++] = char(*b);
            continue;
        }
        break;
    }
    slot[n] = 0;
    return end;
}

// One section into `area`: true when a menu line with action letter 'Z' ended it; false on the end of the
// file, a read error, a 0x1A where a line is looked for, `count` lines stored without a 'Z' line, or a line
// that does not fit into what is left of the area.
bool drvmenu_read_section(MenuFile& f, int count, std::span<char> area) {
    size_t at = 0;
    int stored = 0;
    bool at_line_start = false;  // the line read last ended at its LF, so the next line starts here
    for (;;) {
        if (!at_line_start && !skip_line(f)) return false;
        at_line_start = false;
        std::optional<uint8_t> first = drvmenu_read_byte(f);
        if (!first || *first == kTextEnd) return false;
        const char kind = char(*first);
        if (kind == '#' || kind == '>' || kind == '@') {
            if (area.size() - at < sizeof(MenuRecord)) return false;
            // The kind and the next 12 bytes as they come, line ends included; byte 13 is left alone.
            area[at] = kind;
            for (size_t i = 1; i < kMenuLineBytes; ++i) {
                std::optional<uint8_t> b = drvmenu_read_byte(f);
                if (!b) return false;
                area[at + i] = char(*b);
            }
            if (area[at + kActionByte] == kMenuEndLetter) return true;
            at += sizeof(MenuRecord);
        } else if (kind == kPromptMark) {
            if (area.size() - at < size_t(kPromptSlotSize)) return false;
            PromptEnd end = read_prompt(f, area.subspan(at, kPromptSlotSize));
            if (end == PromptEnd::file_end) return false;
            at_line_start = end == PromptEnd::line_end;
            at += kPromptSlotSize;
        } else {
            // Comment or other line; an empty line has ended already, and the next one starts behind it.
            at_line_start = *first == kLineEnd;
            continue;
        }
        if (++stored == count) return false;
    }
}
}  // namespace

void drvmenu_read(Gd& g) {
    dos::Result opened = dos::open(g, g.data_ptr(GD_FIELD(drvmenu_name)), 0);
    if (!opened.ok) return;
    MenuFile f{g, opened.value};
    std::optional<uint8_t> format = drvmenu_read_byte(f);
    // A section that fails leaves the sections behind it built in.
    if (format == 'E' && drvmenu_read_section(f, kSectionLines, menu_area(g.d.menus.displaylist)) &&
        drvmenu_read_section(f, kSectionLines, menu_area(g.d.menus.config)))
        drvmenu_read_section(f, kSectionLines, prompt_area(g.d.menus.prompts));
    dos::close(g, f.handle);
}

}  // namespace gd
