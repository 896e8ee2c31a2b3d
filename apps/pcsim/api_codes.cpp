#include "apps/pcsim/api_codes.h"

#include <cstdio>
#include <cstdlib>

#include "driver/core/driver_data.h"
#include "driver/resident/dispatch_tables.h"

namespace pcsim {

namespace {

// What each API code takes and answers, as Quarn calls it; the names come from the driver's own tables.
struct CodeRegisters {
    uint16_t code;
    const char* takes;
    const char* answers;
};

constexpr CodeRegisters kCodes[] = {
    {0, "nothing", "AX=0, BL=interface number, BH=0xA5, DX=code segment; else AX=the board's error"},
    {1, "nothing", "AX=0"},
    {2, "nothing", "AX=0, or the board set-up's error"},
    {3, "nothing", "AX=0 (drawing unlocked, or window 1 hidden in overlay mode)"},
    {4, "nothing", "AX=0 (drawing locked, or window 1 shown in overlay mode)"},
    {5, "nothing", "the window cleared (the list cut back to its checkpoint, or emptied)"},
    {6, "nothing", "the screen cleared, the list emptied"},
    {7, "BX,CX=point", "the current point set"},
    {8, "BX,CX=point", "a dot drawn"},
    {9, "BX,CX=point", "a line from the current point"},
    {12, "nothing", "AX=0 found, 1 nothing found, 0xFFFF no list"},
    {13, "BX,CX=centre DX=radius SI=style (7 filled)", "a circle drawn"},
    {14, "nothing", "panels, logo and drawing-area frame redrawn"},
    {15, "BX,CX=first end DX,SI=second end DI=line style", "a line drawn"},
    {16, "nothing", "AX=0 found, 1 nothing found, 0xFFFF no list"},
    {17, "BX,CX and DX,SI=corners DI=fill (0 outline)", "a box drawn"},
    {18, "BX,CX=point DX=symbol SI=size 1..3", "a marker drawn"},
    {19, "BX,CX=start ES:SI=text", "the text drawn"},
    {20, "BX=field CX=colour selector ES:SI=text", "the field written"},
    {21, "BX,CX=first and last field (0,0 all)", "the fields blanked"},
    {22, "BX,CX=point", "the graphics cursor shown there"},
    {23, "nothing", "the graphics cursor removed"},
    {24, "BX,CX=point", "AX=pixel value"},
    {26, "BX=parameter id", "DX:AX=its far address (id 301), else AX=0"},
    {27, "BX=parameter id", "AX=its value, 0 for an unknown id"},
    {29, "BX=301 ES:SI=8-byte real", "the real parameter set"},
    {30, "BX=parameter id CX=value", "the parameter written; AX=0 for an unknown id"},
    {32, "BX=index CL,CH,DL=red,green,blue 0..255", "the palette entry set"},
    {33, "BX=index ES:SI=3 bytes", "red, green, blue at ES:SI"},
    {34, "ES:SI=text block (+2 text, +6 x, +8 y, ...)", "block text, window-relative"},
    {35, "ES:SI=text block", "block text at a screen position"},
    {36, "ES:SI=text block", "block text at a transformed position"},
    {37, "BX=frequency in Hz", "the tone on (nothing for BX<=18)"},
    {38, "nothing", "the tone off"},
    {39, "BX=milliseconds", "after the delay"},
    {40, "BX,CX and DX,SI=source corners", "the copy source set"},
    {41, "BX,CX=destination top-left", "the block copied"},
    {42, "BX=row (-1,-2 status lines) CX=column SI=character DL=attribute", "the character written"},
    {43, "CX:BX, DI:DX=far addresses", "the text cursor's row at CX:BX, column at DI:DX"},
    {44, "BX=row CX=column", "the text cursor moved"},
    {45, "BX=0 off, 1 lower half, else full block", "the text cursor's shape"},
    {46, "nothing", "AX=0xFFFF"},
    {47, "BX,CX; DX,SI; DI,ES=corners", "a filled triangle drawn"},
    {49, "nothing", "nothing visible"},
    {50, "nothing", "nothing visible"},
    {52, "BX=non-zero: clear the area first", "AX=1 no sub-window open, else 0"},
    {53, "BX,CX and DX,SI=corners DI=non-zero: clear", "AX=0 opened, 1 too small, 2 already open, 0xFFFD outside"},
    {54, "nothing", "DX:AX=far address of the driver's description"},
    {55, "BX=x CX=y DX=count ES:DI=buffer", "count pixel bytes at ES:DI"},
    {56, "BX=x CX=y DX=count ES:SI=row", "the row written"},
    {57, "ES:SI=file name", "AX=0 saved, 1 no sub-window or no list, 2 not written"},
    {58, "ES:SI=file name", "DX:AX=far address of its header, 0:0 on failure"},
    {59, "ES:SI=file name BX,CX=top-left DX=reduction", "AX=0 drawn, 0xFFFF failure"},
    {60, "nothing", "AX=0xFFFF, the view redrawn from the list"},
    {61, "BX,CX=first corner DX,SI=second corner (list units)", "AX=0xFFFF, the window zoomed to"},
    {70, "DI=notification (3 pointer, 4 size, 5 parameter, 6 key, 7 key waiting) BX CX DX SI",
     "by notification: AX=0 taken, else handed back"},
    {71, "ES:SI=callback routine", "nothing"},
    {74, "BX,CX=top-left DX,SI=bottom-right (screen pixels)", "AX=handle 1..14, 0xFFFF none free"},
    {75, "BX=handle", "the area released; AX=0xFFFE unknown handle"},
    {76, "BX=handle", "AX=0, the area put back"},
    {80, "ES:SI=block (block=SUB,W1,W2,...): its first word the sub-code", "by sub-code (pcsim --help 80)"},
    {81, "as code 8", "a dot in window 1"},
    {82, "as code 13", "a circle in window 1"},
    {84, "as code 15", "a line in window 1"},
    {85, "as code 17", "a box in window 1"},
    {88, "as code 22", "the graphics cursor in window 1"},
    {89, "nothing", "the cursor of window 1 removed"},
    {90, "as code 42", "a console character in window 1"},
    {91, "as code 43", "the text cursor of window 1"},
    {92, "as code 44", "the text cursor of window 1 moved"},
    {93, "as code 45", "the text cursor shape of window 1"},
    {94, "as code 47", "a filled triangle in window 1"},
    {97, "as code 74", "an area of window 1 saved"},
    {98, "as code 75", "an area of window 1 put back and released"},
    {99, "as code 76", "an area of window 1 put back"},
    {103, "as code 13", "a bevelled circle in window 1"},
    {104, "as code 27", "AX=the parameter's value"},
    {105, "BX=parameter id CX=value (1089: overlay mode on)", "as code 30"},
    {106, "as code 40", "the copy source in window 1"},
    {107, "as code 41", "the block copied in window 1"},
};

const CodeRegisters* registers_of(uint16_t code) {
    for (const CodeRegisters& c : kCodes)
        if (c.code == code) return &c;
    return nullptr;
}

std::string later(const gd::DispatchEntryName& e) { return e.built ? "" : " (not built yet: answers as gd_nop)"; }

std::string code_line(uint16_t code) {
    const gd::DispatchEntryName e = gd::function_entry_name(code);
    const CodeRegisters* r = registers_of(code);
    char head[64];
    std::snprintf(head, sizeof head, "  %3u %-26s", unsigned(code), e.name);
    std::string line = head;
    if (r) line += std::string("takes ") + r->takes + "; answers " + r->answers;
    else line += "nothing";
    return line + later(e) + "\n";
}

// What an escape's handler does, by its name (sub-codes that share a handler share the line).
struct EscapeDoes {
    const char* handler;
    const char* does;
};

constexpr EscapeDoes kEscapes[] = {
    {"gd_esc_unused", "DX=block word 1, AX=block word 2"},
    {"gd_esc_nop", "nothing"},
    {"gd_esc_draw", "the view regenerated from the list without clearing"},
    {"gd_esc_show_element", "one element's records regenerated or counted"},
    {"gd_esc_show_classes", "a refresh showing only the classes of a mask"},
    {"gd_esc_delete_element", "an element's first run of records deleted"},
    {"gd_esc_ext7e", "the block handed to the extension on int 7Eh"},
    {"gd_list_clear", "the display list cleared, its settings kept"},
    {"gd_erase_window", "the current window cleared, the list untouched"},
    {"gd_reset_screen", "the screen layout set up again"},
    {"gd_escape_board_hook", "the board's synchronisation hooks"},
    {"gd_esc_nop32", "nothing"},
    {"gd_esc_nop33", "nothing"},
    {"gd_text_block", "block text from the escape block itself (+2 text, +6 x, +8 y, ...)"},
    {"gd_image_info", "a PCX file's information"},
    {"gd_image_load", "an image file loaded into a rectangle"},
    {"gd_image_save", "a rectangle saved as PCX"},
    {"gd_icon_define", "an icon defined"},
    {"gd_icon_delete", "an icon deleted"},
    {"gd_icon_draw_image", "an icon's image drawn"},
    {"gd_icon_clear", "an icon's rectangle cleared"},
    {"gd_icon_show", "an icon shown"},
    {"gd_icon_hide", "an icon hidden"},
    {"gd_icon_set_directory", "the icon image directory"},
    {"gd_icon_pick", "an icon picked with the pointer"},
    {"gd_icon_get_text", "the text of the last clicked text icon"},
};

std::string escape_lines() {
    std::string out;
    for (uint16_t sub = 0; sub < gd::kEscapeCount; ++sub) {
        const gd::DispatchEntryName e = gd::escape_entry_name(sub);
        const char* does = "";
        for (const EscapeDoes& d : kEscapes)
            if (e.name && std::string(e.name) == d.handler) does = d.does;
        char head[64];
        std::snprintf(head, sizeof head, "  80 %2u %-24s", unsigned(sub), e.name);
        std::string line = head + std::string(does) + later(e);
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
    return out;
}

}  // namespace

std::string call_name(uint16_t code, std::optional<uint16_t> sub_code) {
    const gd::DispatchEntryName e = gd::function_entry_name(code);
    std::string name = std::to_string(code);
    if (!e.name) return name;
    name += std::string(" ") + e.name;
    if (code == 80 && sub_code) {
        // A negative sub-code runs the handler of its absolute value.
        const uint16_t sub = *sub_code & 0x8000 ? uint16_t(-*sub_code) : *sub_code;
        const gd::DispatchEntryName esc = gd::escape_entry_name(sub);
        name += " " + std::to_string(sub) + " " + (esc.name ? esc.name : "gd_esc_unused");
    }
    return name;
}

std::optional<std::string> api_help(const std::string& which) {
    if (which == "call") {
        std::string out = "API codes of the driver's far entry (call CODE REG=VALUE ...; AX is the code):\n";
        for (uint16_t code = 0; code < gd::kFunctionCount; ++code) out += code_line(code);
        return out + "Escape sub-codes: pcsim --help 80\n";
    }
    char* end = nullptr;
    const unsigned long code = std::strtoul(which.c_str(), &end, 0);
    if (which.empty() || *end || code >= gd::kFunctionCount) return std::nullopt;
    std::string out = code_line(uint16_t(code));
    if (code == 80) out += "Escape sub-codes (the first word of the block at ES:SI):\n" + escape_lines();
    return out;
}

}  // namespace pcsim
