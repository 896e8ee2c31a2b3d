// The description rows of every deliverable, and the record gddart10's program file holds at load.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "driver/core/description_rows.h"
#include "driver/core/driver_data.h"
#include "driver/resident/driver_image.h"
#include "programs/drivers.h"

namespace {

TEST(DescriptionRows, EveryDeliverableHasOneRowWhoseTextsFitTheRecord) {
    const char* kDeliverables[] = {"gddart10", "gddart12", "gddart12mc", "gddart10dl", "gddzl530", "gddzl511",
                                   "gddzl510", "gddzl510b", "gddatl003", "gddgalse", "gddpnt3", "gddgal2e",
                                   "gddgals", "gddgal2", "gddpnt1p", "gddatl007i", "gddztalix", "gddtiga"};
    EXPECT_EQ(std::size(gd::kDescriptionRows), 17u) << "gddzl510 and gddzl510b share a row";
    std::set<const gd::DescriptionRow*> rows;
    for (const char* name : kDeliverables) {
        const gd::DescriptionRow& row = gd::description_row(name);
        rows.insert(&row);
        EXPECT_LE(std::strlen(row.board_name), 29u) << name;
        EXPECT_LE(std::strlen(row.kind_text), 24u) << name;
        EXPECT_EQ(row.kind, std::string(name) == "gddztalix" ? 1 : 2) << name;
    }
    EXPECT_EQ(rows.size(), 17u);
    EXPECT_EQ(&gd::description_row("gddzl510"), &gd::description_row("gddzl510b"));
    EXPECT_STREQ(gd::description_row("gddztalix").kind_text, "Displaylist / Dualscreen");
    EXPECT_EQ(gd::description_row("gddpnt1p").ymax, 0x30B);
    EXPECT_EQ(gd::description_row("gddatl003").xmax, 0x31F);
    EXPECT_THROW(gd::description_row("gddnone"), std::invalid_argument);
}

TEST(DescriptionRows, Gddart10LoadsItsRowBlankPadded) {
    std::vector<uint8_t> image = gd::build_initial_data(programs::kGddart10);
    gd::DriverDescription desc;
    std::memcpy(&desc, image.data() + offsetof(gd::DriverData, desc), sizeof desc);
    EXPECT_EQ(std::string(desc.board_name, 30), std::string("ARTIST-10  (16 & 256 Colors) ") + '\0');
    EXPECT_EQ(std::string(desc.kind_text, 25), std::string("Displaylist") + std::string(13, ' ') + '\0');
    EXPECT_EQ(+desc.xmax, 0x3FF);
    EXPECT_EQ(+desc.ymax, 0x2FF);
    EXPECT_EQ(+desc.colour_mask, 0x0F);
    EXPECT_EQ(+desc.kind, 2);
}

}  // namespace
