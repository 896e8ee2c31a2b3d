#pragma once
#include <cstddef>
#include <cstdint>

#include "driver/board_parameter_block.h"
#include "driver/driver_description.h"
#include "driver/drv_cfg_record.h"
#include "driver/param_words.h"
#include "driver/window_state.h"

namespace gd {

constexpr uint16_t kFunctionCount = 108;
constexpr uint16_t kEscapeCount = 65;
constexpr uint16_t kParamCount = 342;  // entries before the end entry
constexpr uint8_t kInterfaceNumber = 12;

#pragma pack(push, 1)
// Routine tables hold small numbers that index the driver's table of routines (see handler_id.h).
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
struct ParamTableImage {
    ParamEntry entries[kParamCount + 1];  // ascending ids, then the end entry (0xFFFF, 0xFFFF)
    uint16_t count;                       // entries including the end entry: 343
};
struct ExtParamTableImage {
    ParamEntry entry;  // id 301 and the address of the double
    uint16_t count;    // 1
};
// The five run-time hook words of the back-end; each holds a routine number (0 = none for area_save).
struct BackEndHookWords {
    uint16_t cursor_on;
    uint16_t cursor_off;
    uint16_t board_sync;
    uint16_t board_escape;
    uint16_t area_save;
};

// The driver's one data segment. Everything the driver keeps lives here, in simulated memory, at the
// segment the loader gave it; the variable table and far pointers handed to Quarn address it.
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

    DriverDescription desc;
    BoardParameterBlock board;   // follows the description directly
    uint16_t take_over;          // TakeOverFlag, parameter 1571
    uint16_t drawing_start[4];   // parameters 1580-1583: origin (1581, 1580) and read/write home (1583, 1582)
    DrvCfgRecord cfg;
    uint16_t menu_colours[40];   // MenuColourTable, parameters 401-440
    ParamWords p;
    BackEndHookWords hooks;

    // Tones and delays
    uint16_t delay_count;  // milliseconds still to wait

    uint16_t spare_flag;       // set and cleared by API codes 49 and 50; read by nothing
    uint16_t deferred_action;  // routine number of the action waiting for parameter 230 (0 = none)
    uint16_t pick_box_shown;   // the pick-box state that showing the graphics cursor restores
};
#pragma pack(pop)

static_assert(sizeof(FunctionTableImage) == 218);
static_assert(sizeof(EscapeTableImage) == 132);
static_assert(sizeof(ParamTableImage) == 343 * 4 + 2);
static_assert(offsetof(DriverData, installed_msg) == 2);
static_assert(offsetof(DriverData, function_table) == 318);
static_assert(offsetof(DriverData, param_table) == 318 + 218 + 132);
static_assert(offsetof(DriverData, board) == offsetof(DriverData, desc) + sizeof(DriverDescription));
static_assert(sizeof(DriverData) <= 0x10000, "the data segment is at most 64 KiB");

#define GD_FIELD(member) uint16_t(offsetof(::gd::DriverData, member))

}  // namespace gd
