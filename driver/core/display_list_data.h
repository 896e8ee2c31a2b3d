#pragma once
#include <cstddef>
#include <cstdint>

#include "driver/core/display_list_records.h"

namespace gd {

constexpr uint16_t kSwapDirLength = 9;  // "C:\DAD$$$": the drive letter is the one DISPDRIVE names

#pragma pack(push, 1)
// The view that the list is seen through: the current shift (0 closest .. zoom range = whole plane), the
// pan in screen pixels at that shift and the view's corner in host units.
struct ViewState {
    uint16_t current_shift;
    int16_t pan_x, pan_y;
    int16_t ref_x, ref_y;
};

// The display list's own words: recording, the store's pages, directory and slots, the XMS block and the
// swap file. The pages themselves are the large buffers of DriverBuffers.
struct DisplayListState {
    // Recording
    uint16_t record_flag;        // non-zero: the last primitive belongs to the list
    uint16_t probe_outstanding;  // 1 while the erase probe waits to be handled
    DlRecord probe;              // the erase probe
    DlCounters counters;
    uint16_t cell_width, cell_height;  // list units per grid cell; 0 until the list is set up
    GridMask view_mask;
    uint16_t visible_classes;
    uint16_t search;  // SEARCH toggle: bit 0 lets erase matching delete an element

    // Open page
    uint16_t open_write;  // byte offset in the open page where the next record goes
    GridMask open_grid_or;
    uint8_t open_kind_or;
    uint8_t open_pad;
    uint16_t open_class_or;
    // Stamps of the two page buffers, moved on whenever a buffer's records may have moved (compacted,
    // emptied, read): a find's hit is valid only while its buffer's stamp stays.
    uint16_t open_stamp;
    uint16_t loaded_stamp;

    // Loaded page and directory buffer
    uint16_t loaded_page;  // kDlNoPage: none
    uint16_t loaded_modified;
    uint16_t directory_page;  // the directory page the buffer holds; kDlNoPage after a failed read
    uint16_t directory_dirty;

    uint16_t stored_pages;      // 0..8192
    uint16_t checkpoint_pages;  // the stored-page count when the checkpoint was set
    uint16_t active;            // the swap file exists
    uint16_t accepting;         // the recorders may append

    // Swap file: the directory path, and behind it a backslash and the name DOS made
    uint16_t swap_handle;
    char swap_path[kSwapDirLength + 1 + 13 + 1];

    // The store's XMS block
    uint16_t xms_in_use;
    uint16_t xms_handle;
    uint16_t xms_last_slot;  // L: slots 0..L lie in the block; 0 without one
};
#pragma pack(pop)

static_assert(sizeof(ViewState) == 10);
static_assert(offsetof(DisplayListState, probe) % 2 == 0 && offsetof(DisplayListState, counters) % 2 == 0);
static_assert(offsetof(DisplayListState, open_class_or) % 2 == 0);
static_assert(offsetof(DisplayListState, swap_handle) % 2 == 0 && offsetof(DisplayListState, xms_in_use) % 2 == 0);
static_assert(sizeof(DisplayListState) % 2 == 0);

// The list's words as the driver file holds them at load: no page loaded, an empty open page, the swap
// directory on C:.
DisplayListState initial_display_list();

}  // namespace gd
