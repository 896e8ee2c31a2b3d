#pragma once
#include <cstddef>
#include <cstdint>

#include "driver/core/clip_window.h"
#include "driver/core/console_data.h"
#include "driver/core/cursor_state.h"
#include "driver/core/display_list_data.h"
#include "driver/core/driver_description.h"
#include "driver/core/drv_cfg_record.h"
#include "driver/core/ext_link_data.h"
#include "driver/core/font_header.h"
#include "driver/core/glyph_data.h"
#include "driver/core/host_link_data.h"
#include "driver/core/icon_record.h"
#include "driver/core/image_data.h"
#include "driver/core/input_state.h"
#include "driver/core/line_batch_data.h"
#include "driver/core/menu_record.h"
#include "driver/core/menu_state.h"
#include "driver/core/message_data.h"
#include "driver/core/panel_record.h"
#include "driver/core/pick_data.h"
#include "driver/core/picture_data.h"
#include "driver/core/param_words.h"
#include "driver/core/primitive_data.h"
#include "driver/core/replay_data.h"
#include "driver/core/save_area_data.h"
#include "driver/core/window_state.h"
#include "driver/core/work_points.h"
#include "driver/core/xms_move_block.h"

namespace gd {

constexpr uint16_t kFunctionCount = 108;
constexpr uint16_t kEscapeCount = 65;
constexpr uint16_t kMaxParamCount = 342;  // the longest variable table (the HD63484 drivers), before its end entry
constexpr uint8_t kInterfaceNumber = 12;

#pragma pack(push, 1)
// Routine tables hold routine numbers (driver/core/routines.h).
struct FunctionTableImage {
    uint16_t handler[kFunctionCount];
    uint16_t count;  // 108
};
struct EscapeTableImage {
    uint16_t handler[kEscapeCount];
    uint16_t count;  // 65
};
struct ParamEntry {
    uint16_t id;
    uint16_t address;  // offset of the word in the data segment
};
// The variable table: the driver's entries in ascending id order, the end entry (0xFFFF, 0xFFFF), and the
// count word (entries including the end entry) right behind it. Drivers differ in how many entries they
// have; the room is that of the longest table.
struct ParamTableImage {
    ParamEntry entries[kMaxParamCount + 1];
    uint16_t count_room;  // the count word of the longest table
};
struct ExtParamTableImage {
    ParamEntry entry;  // id 301 and the address of the double
    uint16_t count;    // 1
};
// The five run-time hook words of the back-end; each holds a hook routine number (0 = none for area_save).
struct BackEndHookWords {
    uint16_t cursor_on;
    uint16_t cursor_off;
    uint16_t board_sync;
    uint16_t board_escape;
    uint16_t area_save;
};
// The XMS driver's far entry as int 2Fh 4310h gives it, and the move block the driver hands it.
struct XmsLink {
    uint16_t entry_off;
    uint16_t entry_seg;  // 0: no XMS driver found
    XmsMoveBlock move;
};
// The large buffers of the driver, kept together at the end of the shared data.
struct DriverBuffers {
    uint8_t open_page[2048];       // the display list's open page
    uint8_t loaded_page[2048];     // the display list's loaded page (also the image readers' buffer)
    uint8_t directory_page[2048];  // one page of the display list's directory
    uint8_t text_font[12288];      // the glyph store of the text font
    uint8_t row_buffer[2048];      // one byte per pixel: PCX rows, image rows, save areas
    IconRecord icon_records[kIconCount];  // the icon bars' records
};

// The part of the driver's data segment that every driver has, at the same offsets in all of them. The
// back-end's block follows it directly (its first bytes right behind the description), so that the
// HD63484 drivers' board parameters follow the description as Quarn expects. Everything the driver keeps
// lives here, in simulated memory, at the segment the loader gave it.
// The GD_SCAN service's hold on int 7Ch: whether it has the vector, and the vector it found there.
struct ScanHookState {
    uint16_t hooked;  // 0 at load
    uint16_t old_off, old_seg;
};

struct DriverData {
    // Start-up
    uint16_t resident_paragraphs;
    char installed_msg[20];
    char deinstalled_msg[20];
    char banner[272];

    // Gate of the far entry
    uint8_t active;
    uint8_t interface_number;
    uint16_t window1_shown;

    // Dispatch tables and the variable table
    FunctionTableImage function_table;
    EscapeTableImage escape_table;
    ParamTableImage param_table;
    ExtParamTableImage ext_param_table;
    uint8_t ext_param[8];  // one IEEE double, 0.0 at load; the driver never reads it

    // Windows: the current copy, the two stored records and which one the copy belongs to
    WindowState win;
    WindowState win0;
    WindowState win1;
    uint16_t current_window;  // 0 or 1
    ClipWindow clip;          // the current window's clip rectangle as the clipping code reads it
    uint16_t overlay_area_beneath;  // save area of the screen beneath window 1 while it is shown (0 = none)
    uint16_t overlay_area_kept;     // save area of window 1's own contents while it is hidden (0 = none)
    uint16_t overlay_saves;         // areas saved through API code 97 and not yet dropped

    // The screen layout
    PanelRecord panels[kPanelCount];  // panel id n at index n - 1
    BirdWindow bird;                  // the bird's-eye window at the foot of the menu column
    uint16_t logo_flag;               // 1: the logo picture file exists
    uint16_t pulldown_area;           // save area of the open pull-down panel (0 = none open)
    char logo_name[66 + 7 + 1];       // the configuration directory and "Q11.BIN", "Q12.BIN" or "Q13.BIN"

    uint16_t menu_colours[40];   // MenuColourTable, parameters 401-440
    ParamWords p;
    BackEndHookWords hooks;
    XmsLink xms;

    // The display list and the view it is seen through
    ViewState view;
    DisplayListState dl;
    uint16_t bird_mode;  // 0 off; 0xFFFF while something draws into the bird's-eye window
    uint16_t view_ring_index;  // the view ring's slot stored last, 0..5; 1 at load, kept while resident
    PenState pen;

    // Activation: the configuration file and the data files beside it
    char config_path[66];        // "C:\QUARN.CNF" at load; CNF= sets it
    char config_dir[66];         // the configuration path up to its last backslash; "C:\" at load
    char drvcfg_name[65 + 11 + 1];   // "DRVCFG.BIN" behind the configuration directory
    char drvmenu_name[65 + 12 + 1];  // "DRVMENU.BIN" behind the configuration directory
    uint8_t names_pad;               // keeps the words behind the names at even offsets
    char drvcfg_new_name[65 + 11 + 1];  // "DRVCFG.$$$" beside it: SAVE CFG's new image until it is whole
    uint8_t new_name_pad;
    char save_area_name[22];  // "C:\DAD$$$\GWIN_A.$$$"
    char config_value[66];    // the value the last configuration lookup found
    char string_scratch[130]; // prefixing a string goes through here
    uint8_t config_byte;      // the byte the configuration reader reads
    uint8_t config_pad;

    // Quarn's callback and the scale factors of its pointer coordinates
    HostLink host;
    ScanHookState scan;
    ExtLinkState ext;  // the int 7Eh extension link
    PictureState picture;  // the sub-window and the picture files

    // Tones and delays
    uint16_t delay_count;  // milliseconds still to wait
    uint16_t tone_divisor; // channel 2's count of the tone the driver last started (0 = none yet)

    uint16_t icon_count;   // icons defined in the icon bars
    char path_buffer[60];  // a picture's or hard copy's file name: 59 characters and the NUL

    uint16_t spare_flag;       // set and cleared by API codes 49 and 50; read by nothing
    uint16_t deferred_action;  // action routine number waiting for parameter 230 (0 = none)
    uint16_t pick_box_shown;   // the pick-box state that showing the graphics cursor restores

    // Quarn's pointer and keys as the input notifications left them, and the view operations' scratch
    InputState input;
    ViewWork view_work;

    DrvCfgRecord cfg;
    uint8_t cfg_pad;  // keeps the words behind the odd-sized configuration image at even offsets

    // What the back-end's drawing operations read besides the windows and the parameter words
    WorkPoints work;  // the geometry handed to them, in absolute screen pixels
    FontHeader font;  // the text font's description; its glyphs are in buffers.text_font
    FontHeader font_scratch;  // the header of a FONT file while it is read
    uint16_t font_reversed;   // non-zero: the text font's rows are turned for the chip (bit 0 leftmost)
    GlyphDescriptor glyph;    // the glyph the back-end's scaled-glyph operation draws next
    uint8_t marker_font[kMarkerFontBytes];  // MarkerFont, its rows turned for the chip at build
    CopyRecord copy;          // the block copy of API codes 40 and 41
    int16_t cursor_x, cursor_y;  // the graphics cursor's position, absolute screen pixels
    LineBatchAttributes line_batch;  // mode, colour and style of the replay's line batch
    ReplayState replay;              // regeneration: replay handler, highlight mode, slices, batch segments

    // The message printer, the text console, the graphics cursor, the driver's menus and the screen-menu
    // fields they are drawn in
    MessageState messages;
    ConsoleState console;
    CursorState graphics_cursor;
    PickState pick;  // find first and find next
    MenuState screen_menu;
    uint16_t areas_alignment;  // unused: puts the save areas' 32-bit fields on 4-byte boundaries
    SaveAreas save_areas;
    ImageState image;  // the PCX writer, the picture readers and the hard-copy name
    IconBars icons;  // the icon bars' cells and corners, the picture directory, the last text clicked

    // The DISPLAYLIST and CONFIG menus and the prompt names (DRVMENU.BIN), behind the small data
    MenuTexts menus;

    DriverBuffers buffers;
    DriverDescription desc;  // last: the back-end's block follows it
};
#pragma pack(pop)

static_assert(sizeof(FunctionTableImage) == 218);
static_assert(sizeof(EscapeTableImage) == 132);
static_assert(sizeof(ParamTableImage) == 343 * 4 + 2);
static_assert(offsetof(DriverData, installed_msg) == 2);
static_assert(offsetof(DriverData, function_table) == 318);
static_assert(offsetof(DriverData, param_table) == 318 + 218 + 132);
static_assert(offsetof(DriverData, menus) % 2 == 0 && offsetof(DriverData, menus) + sizeof(MenuTexts) ==
              offsetof(DriverData, buffers), "the menu texts lie between the small data and the buffers");
static_assert(offsetof(DriverData, buffers) % 2 == 0 && offsetof(DriverData, desc) % 2 == 0,
              "words stay at even offsets (the back-end's block behind the odd-sized description may not)");
static_assert(sizeof(DriverBuffers) == 3 * 2048 + 12288 + 2048 + 128 * 46);

// Offset of the back-end's block in the data segment.
constexpr uint16_t kBackEndBlock = uint16_t(sizeof(DriverData));
static_assert(offsetof(DriverData, save_areas) % 4 == 0, "the descriptors' 32-bit fields on 4-byte boundaries");
static_assert(sizeof(DriverData) < 0x10000, "the shared data leaves room for a back-end in 64 KiB");

#define GD_FIELD(member) uint16_t(offsetof(::gd::DriverData, member))

}  // namespace gd
