// Where the driver's data lies: the shared part at fixed offsets in every driver, the menu texts and the
// large buffers together behind the small data, the back-end's block directly behind the description.
#include <gtest/gtest.h>

#include <cstddef>

#include "driver/acrtc/acrtc_data.h"
#include "driver/core/driver_data.h"
#include "driver/resident/driver_image.h"
#include "programs/drivers.h"

namespace {

TEST(DataLayout, TheLargeBuffersLieTogetherBehindTheSmallData) {
    struct Place {
        const char* name;
        size_t offset, size;
    };
    const size_t base = offsetof(gd::DriverData, buffers);
    const Place kPlaces[] = {
        {"open page", base + offsetof(gd::DriverBuffers, open_page), 2048},
        {"loaded page", base + offsetof(gd::DriverBuffers, loaded_page), 2048},
        {"directory page", base + offsetof(gd::DriverBuffers, directory_page), 2048},
        {"text font", base + offsetof(gd::DriverBuffers, text_font), 12288},
        {"row buffer", base + offsetof(gd::DriverBuffers, row_buffer), 2048},
        {"icon records", base + offsetof(gd::DriverBuffers, icon_records), 128 * 46},
    };
    size_t at = base;
    for (const Place& p : kPlaces) {
        EXPECT_EQ(p.offset, at) << p.name;
        EXPECT_EQ(p.offset % 2, 0u) << p.name;
        at += p.size;
    }
    EXPECT_EQ(at, base + sizeof(gd::DriverBuffers));
    EXPECT_LT(offsetof(gd::DriverData, menus), 0x2000u) << "the small data stays in the first 8 KB";
    EXPECT_EQ(offsetof(gd::DriverData, menus) + sizeof(gd::MenuTexts), base) << "the menu texts lie before the buffers";
    EXPECT_EQ(offsetof(gd::DriverData, desc), base + sizeof(gd::DriverBuffers));
}

TEST(DataLayout, TheBoardParametersFollowTheDescriptionDirectly) {
    EXPECT_EQ(gd::kBackEndBlock, offsetof(gd::DriverData, desc) + sizeof(gd::DriverDescription));
    EXPECT_EQ(GD_ACRTC_FIELD(board), gd::kBackEndBlock);
    EXPECT_EQ(gd::data_segment_size(programs::kGddart10), gd::kBackEndBlock + sizeof(gd::AcrtcData));
    std::vector<uint8_t> data = gd::build_initial_data(programs::kGddart10);
    const size_t ports = GD_ACRTC_FIELD(board.ports);
    EXPECT_EQ(data[ports] | data[ports + 1] << 8, 0x3E0);
}

}  // namespace
