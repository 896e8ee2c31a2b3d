#pragma once
#include <cstdint>
#include <span>

#include "driver/core/backend_ops.h"
#include "driver/core/code_layout.h"
#include "driver/core/gd.h"
#include "driver/core/routines.h"

namespace gd {

struct DriverVariant;

// A parameter id and the offset of the word it names in the data segment.
struct ParamMapEntry {
    uint16_t id;
    uint16_t offset;
};

// A back-end that replays the display list in batches of its own: its handler of each record in place of
// the default replay handler, and its flush and discard in place of the line batch's. None: the shared
// replay and line batch.
struct BackEndReplay {
    ReplayKind::Fn record;
    void (*flush)(Gd&);
    void (*discard)(Gd&);
};

// A back-end that keeps display-list slots in memory of its own board, between the XMS block and the swap
// file: its block set up right after the store's XMS block and released right after it, how many slots it
// holds now, and the transfer of one slot at a board address (done or failed, as the other slots).
struct BackEndSlots {
    void (*setup)(Gd&);
    void (*release)(Gd&);
    uint16_t (*count)(const Gd&);
    uint32_t (*address)(const Gd&, uint16_t index);  // board slot `index` (0 .. count - 1)
    bool (*write)(Gd&, uint32_t address, pc::FarPtr buffer);
    bool (*read)(Gd&, uint32_t address, pc::FarPtr buffer);
    // The store gauge's scale with the board's slots on it, in place of the shared one (none: the shared).
    void (*gauge_scale)(Gd&) = nullptr;
};

// The board operations a back-end gives the shared code, the routines it adds to the driver, the block of
// the data segment it owns behind the shared data, and the parameter ids that name words of that block.
struct BackEnd {
    const char* name;
    RoutineSet routines;
    const BackEndOps* ops;  // every operation bound
    uint16_t data_size;                 // bytes of its block
    // Fills its block of the data image as the driver's file holds it at load.
    void (*initial_data)(const DriverVariant& v, std::span<uint8_t> block);
    std::span<const ParamMapEntry> params;  // in ascending id order, none of them a shared id
    std::span<const CodeEntry> code_entries;  // entry points of its own in the code segment
    const char* font_key = "FONT";  // the configuration key whose value API code 0 hands to font_load
    const BackEndReplay* replay = nullptr;
    const BackEndSlots* slots = nullptr;
    // Whether the replay's line batch hands its segments over with y negated (the HD63484 takes y so) or
    // as the screen has them.
    bool line_batch_negates_y = true;
    // A back-end that writes a screen-menu field's text in one call of its own, at the field's top left
    // corner in the field's colours, in place of the shared loop of opaque character cells. None: the loop.
    void (*field_text)(Gd&, int16_t x, int16_t y, uint16_t foreground, uint16_t background, pc::FarPtr text) = nullptr;
};

// What a board adds under its back-end: routines of its own (the palette codes, for instance). A back-end
// with boards of several kinds derives its rows of board data from this.
struct BoardLayer {
    const char* name;
    RoutineSet routines;
    const BackEnd* backend;  // the back-end whose boards it is one of
    // Words of the back-end's block that this board keeps elsewhere: each in place of the back-end's
    // parameter of the same id.
    std::span<const ParamMapEntry> params = {};
};

// The description row that API code 54 hands out.
struct DescriptionRow {
    const char* board_name;  // at most 29 characters
    uint16_t xmax, ymax;     // parameters 1000, 1001
    uint16_t colour_mask;    // parameter 215
    uint16_t kind;           // 2; 1 in the 8514/A driver
    const char* kind_text;   // at most 24 characters
};

// A function-table or escape-table entry that a driver puts in place of the shared one.
struct DispatchOverride {
    uint16_t code;
    uint16_t routine;  // a handler routine number
};

// One driver program: identity and file, banner, description, the defaults in which it differs, its
// back-end and board data, and its few dispatch entries of its own. Adding a driver adds such a row.
struct DriverVariant {
    const char* identity;    // names the native code in the program file
    const char* file_name;   // 8.3 name on drive Z:
    const char* board_line;  // the banner's board line, 40 characters
    const char* extra_line;  // a further banner line behind the board line, or nullptr
    uint16_t signature_word; // the word in front of the handler's jump (9 on the HD63484 drivers)
    DescriptionRow description;
    uint16_t clear_at_close;  // parameters 106/107: 0xFFFF, or 0 where API code 1 leaves the screen
    const BackEnd* backend;
    const BoardLayer* board;
    std::span<const DispatchOverride> function_overrides = {};
    std::span<const DispatchOverride> escape_overrides = {};
};

// The operations of the back-end of the driver that g entered.
inline const BackEndOps& backend_ops(const Gd& g) { return *g.v.backend->ops; }

// Bytes of a variant's data segment: the shared data and its back-end's block.
inline uint32_t data_segment_size(const DriverVariant& v) { return uint32_t(kBackEndBlock) + v.backend->data_size; }

}  // namespace gd
