#pragma once
#include <cstddef>
#include <cstdint>

namespace gd {

constexpr int kMenuLines = 27;        // records of each menu array
constexpr int kPromptSlots = 22;
constexpr int kPromptSlotSize = 25;   // at most 24 characters and a NUL
constexpr char kMenuEndLetter = 'Z';  // action letter of the line that ends a menu walk

#pragma pack(push, 1)
// One menu line.
struct MenuRecord {
    char kind;       // '#' heading, '>' selectable item, '@' end line or filler
    char label[10];
    char mark;       // '*' while the line's toggle is on, blank while off; else an 11th label character
    char action;     // action letter; blank for lines without action
    char nul;        // 0; the menu file's reader leaves it alone
};

// Prompt names of the hotkey and button dialogs: slot 0 the hotkey header, 1-19 the names of hotkey slots
// 0-18, 20 the digitizer-button prompt, 21 the refusal text.
struct PromptTable {
    char slot[kPromptSlots][kPromptSlotSize];
    char spare[kPromptSlotSize];  // blank and NUL-ended; nothing reads it, nothing writes it
};

// The two menus and the prompt names, built in and replaced from DRVMENU.BIN.
struct MenuTexts {
    MenuRecord displaylist[kMenuLines];
    MenuRecord config[kMenuLines];
    PromptTable prompts;
    uint8_t file_byte;  // the menu file's reader reads through this byte; keeps the size even
};
#pragma pack(pop)
static_assert(sizeof(MenuRecord) == 14);
static_assert(offsetof(MenuRecord, mark) == 11 && offsetof(MenuRecord, action) == 12);
static_assert(sizeof(PromptTable) == 23 * 25);
static_assert(offsetof(MenuTexts, config) == 27 * 14);
static_assert(offsetof(MenuTexts, prompts) == 2 * 27 * 14);
static_assert(sizeof(MenuTexts) % 2 == 0);

// The menus and prompt names the driver starts with.
MenuTexts builtin_menu_texts();

}  // namespace gd
