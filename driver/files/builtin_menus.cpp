#include <cstring>
#include <stdexcept>
#include <string_view>

#include "driver/core/menu_record.h"

namespace gd {

namespace {
// Each line: kind, the 11 shown characters, action letter. Fillers behind the end line carry 'Z' too, so
// every walk through an array ends at the latest at its last record.
constexpr std::string_view kDisplaylistMenu[kMenuLines] = {
    "#DISPLAYLIST ", ">CONFIG MENUM", "#ZOOM        ", "> ALL       A", "> WINDOW    B",
    "> REFRESH   C", "> DYNAMIC   D", "> IN        E", "> OUT       F", "#            ",
    "#PAN         ", "> WINDOW    G", "> CURSOR    H", "#            ", "#PAGE        ",
    "> NEXT      I", "> PREVIOUS  J", "> BY ELEMENTb", "#            ", "#            ",
    "@--  END  --Z", "@           Z", "@           Z", "@           Z", "@           Z",
    "@           Z", "@           Z",
};

constexpr std::string_view kConfigMenu[kMenuLines] = {
    "#CONFIG MENU ", "#TOGGLES     ", "> GRID     *N", "> SIGNAL   *O", "> AUTOCLEAN*P",
    "> AUTOPAN  *a", "> FILL     *Q", "> HOTKEYS  *R", "> SEARCH   *g", "> PICKING  *h",
    "> A-CURSOR *L", "> IMAGE    *c", "#            ", "#DEFINE      ", "> HOTKEYS   T",
    "> DIGITIZER U", "> PICK BOX  i", "#            ", "> SAVE CFG  V", "#            ",
    "@--  END  --Z", "@           Z", "@           Z", "@           Z", "@           Z",
    "@           Z", "@           Z",
};

// Hotkey slots 12-16 run the pick-box and toggle actions their names say; the two names of actions this
// driver does not have go to slots 17 and 18, which run nothing.
constexpr std::string_view kPrompts[kPromptSlots] = {
    "TYPE KEY",
    "ZOOMALL", "ZOOM WINDOW", "ZOOM IN", "ZOOM OUT", "PREV WINDOW", "NEXT WINDOW", "REFRESH WINDOW",
    "PAGE BY ELEMENT", "PAN DYNAMIC", "PAN WINDOW", "PAN CURSOR", "BIRD POSITION",
    "PICKBOX SIZE", "PICKBOX +", "PICKBOX -", "CURSOR TOGGLE", "IMAGE TOGGLE", "SPY TOGGLE", "SPY SIZE",
    "TYPE DIGITIZER BUTTON",
    " DENIED !",
};

void put_line(MenuRecord& r, std::string_view line) {
    if (line.size() != 13) throw std::logic_error("a menu line is not 13 characters");
    std::memcpy(&r, line.data(), line.size());
    r.nul = 0;
}

// Blank-padded to 24 characters, then the NUL.
void put_prompt(char (&slot)[kPromptSlotSize], std::string_view text) {
    if (text.size() >= kPromptSlotSize) throw std::logic_error("a prompt name is longer than 24 characters");
    std::memset(slot, ' ', kPromptSlotSize - 1);
    std::memcpy(slot, text.data(), text.size());
    slot[kPromptSlotSize - 1] = 0;
}
}  // namespace

MenuTexts builtin_menu_texts() {
    MenuTexts t{};
    for (int i = 0; i < kMenuLines; ++i) {
        put_line(t.displaylist[i], kDisplaylistMenu[i]);
        put_line(t.config[i], kConfigMenu[i]);
    }
    for (int i = 0; i < kPromptSlots; ++i) put_prompt(t.prompts.slot[i], kPrompts[i]);
    put_prompt(t.prompts.spare, "");
    t.file_byte = 0;
    return t;
}

}  // namespace gd
