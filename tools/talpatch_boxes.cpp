// talpatch's boxes: banner, usage, errors and the summary, 53 columns inside the frame.
#include <cstdint>
#include <string>

#include "tools/boxes.h"
#include "tools/talpatch.h"
#include "tools/text_search.h"
#include "tools/tool_dos.h"

namespace tools {

namespace {
constexpr size_t kInner = 53;

const char* const kErrorLines[10][2] = {
    {nullptr, nullptr},
    {" error: no zantTALIX Board installed!", "        can't detect board type."},
    {" error: unknown option", "        or spezified target file not found!"},
    {" error: spezified monitor file not found!", nullptr},
    {" error: spezified target file not found!", nullptr},
    {" error: TALIX.CFG containing monitor name not found!", nullptr},
    {" error: can't extract monitor name from TALIX.CFG!", nullptr},
    {" error: file read / write!", nullptr},
    {" error: target file is not a zantTALIX file!", nullptr},
    {" unknown error occured!", nullptr},
};

const char* const kBanner[] = {
    " Talpatch Driver setup for zantTALIX Series.",
    "  (Version 4.00)",
    "",
    " Monitor timings for the register-level driver.",
};

// Board options of the usage box, with the class whose model text follows.
struct BoardLine {
    const char* head;
    int board_class;
};
constexpr BoardLine kBoardLines[] = {
    {" board: [-MR]   : ", 1}, {"        [-HR]   : ", 2}, {"        [-MR2]  : ", 5},
    {"        [-HR2]  : ", 6}, {"        [-HR3]  : ", 7},
};

const char* const kResolutionLines[] = {
    " res:   [-sHR1] : 1280 x 1024 x 8",        "        [-sHR2] : 1280 x  960 x 8",
    "        [-sHR3] : 1152 x  864 x 8 - 2MB",  "        [-sHR3] : 1152 x  864 x 4 - 1MB",
    "        [-sRC1] : 1024 x  768 x 16",       "        [-sMR1] : 1024 x  768 x 8",
    "        [-sTC2] :  768 x  512 x 32",       "        [-sTC4] :  768 x  512 x 24",
    "        [-sRC2] :  768 x  512 x 16",       "        [-sMR2] :  768 x  512 x 8",
    "        [-sTC1] :  640 x  480 x 32 - 2MB", "        [-sTC3] :  640 x  480 x 24 - 2MB",
    "        [-sRC3] :  640 x  480 x 16",       "        [-sLR1] :  640 x  480 x 8",
    "        [-sTC1] :  512 x  384 x 32 - 1MB", "        [-sTC3] :  512 x  384 x 24 - 1MB",
};

std::string usage_body() {
    std::string s;
    s += box_line(" usage: talpatch target [monfile]", kInner);
    s += box_line("    or: talpatch board target [monfile]", kInner);
    s += box_line("    or: talpatch res target [monfile] [-HR3]", kInner);
    s += box_separator(kInner);
    for (const BoardLine& b : kBoardLines) s += box_line(std::string(b.head) + board_text(b.board_class), kInner);
    for (const char* line : kResolutionLines) s += box_line(line, kInner);
    return s;
}

std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) c = upper_ascii(c);
    return u;
}
}  // namespace

const char* board_text(int value) {
    switch (value) {
    case 1: return "zantTALIX MR, 1 MB";
    case 2: return "zantTALIX HR, 2 MB";
    case 5: return "zantTALIX MR2, 1 MB";
    case 6: return "zantTALIX HR2, 2 MB";
    case 7: return "zantTALIX HR3, 2 MB";
    default: return "unknown board";
    }
}

void show_message(Tool& t, int code) {
    std::string s;
    if (code != 0) s += kBel;
    s += box_top(kInner);
    if (code == 0) {
        for (const char* line : kBanner) s += box_line(line, kInner);
    } else if (code >= 1 && code <= 9) {
        for (const char* line : kErrorLines[code])
            if (line) s += box_line(line, kInner);
        s += box_line("        execute TALPATCH -H", kInner);
    } else {
        s += usage_body();
    }
    s += box_bottom(kInner);
    dos::write_stdout(t, s);
}

void show_summary(Tool& t, int value, std::string_view target, std::string_view monitor, int count) {
    std::string s = box_top(kInner);
    if (value <= 7) {
        s += box_line(format(" Graphic card   : %-35s", upper(board_text(value)).c_str()), kInner);
    } else {
        const uint16_t* r = t.d.chosen_resolution;
        s += box_line(format(" Graphic card   : %4.d x %4.d x %4.d                 ", r[0], r[1], r[2]), kInner);
    }
    s += box_line(format(" Target  file   : %-35s", upper(target).c_str()), kInner);
    s += box_line(format(" Monitor file   : %-35s", upper(monitor).c_str()), kInner);
    s += box_line(format(" Patched timings: %-35d", count), kInner);
    s += box_bottom(kInner);
    dos::write_stdout(t, s);
}

}  // namespace tools
