#include "driver/core/display_list_data.h"

#include <cstring>

#include "driver/core/display_list_page.h"

namespace gd {

DisplayListState initial_display_list() {
    DisplayListState dl{};
    dl.view_mask = kWholePlane;
    dl.visible_classes = 0xFFFF;
    dl.search = 0xFFFF;
    dl.open_write = kDlFirstRecord;
    dl.loaded_page = kDlNoPage;
    std::memcpy(dl.swap_path, "C:\\DAD$$$", kSwapDirLength);
    return dl;
}

}  // namespace gd
