// The driver's DOS and XMS clients, called from inside an installed driver as its routines call them.
#include <gtest/gtest.h>

#include <fstream>

#include "driver/clients/dos_client.h"
#include "driver/clients/xms_client.h"
#include "pc/xms/xms.h"
#include "tests/driver/driver_fixture.h"

namespace {

// A NUL-terminated text in the driver's row buffer, where a routine would keep a path.
pc::FarPtr put_text(gd::Gd& g, uint16_t at, const std::string& text) {
    pc::FarPtr p{g.ds, uint16_t(GD_FIELD(buffers.row_buffer) + at)};
    g.mem().write_string(p, text);
    return p;
}

TEST(DosClient, FilesRoundTripThroughInt21) {
    gdtest::DriverUnderTest d;
    gd::Gd g = d.enter();
    ASSERT_TRUE(gd::dos::make_directory(g, put_text(g, 0, "C:\\DAD$$$")).ok);
    EXPECT_FALSE(gd::dos::make_directory(g, put_text(g, 0, "C:\\DAD$$$")).ok) << "it exists";

    pc::FarPtr folder = put_text(g, 0, "C:\\DAD$$$\\");
    gd::dos::Result made = gd::dos::create_unique(g, folder, 0);
    ASSERT_TRUE(made.ok);
    const std::string name = g.mem().read_string(folder);
    EXPECT_GT(name.size(), std::string("C:\\DAD$$$\\").size()) << "DOS wrote the name it made";

    pc::FarPtr bytes = put_text(g, 200, "0123456789");
    EXPECT_EQ(gd::dos::write(g, made.value, bytes, 10).value, 10);
    gd::dos::SeekResult at = gd::dos::seek(g, made.value, 0, 4);
    ASSERT_TRUE(at.ok);
    EXPECT_EQ(at.position, 4u);
    pc::FarPtr back{g.ds, uint16_t(GD_FIELD(buffers.row_buffer) + 400)};
    EXPECT_EQ(gd::dos::read(g, made.value, back, 100).value, 6);
    std::string got;
    for (uint16_t i = 0; i < 6; ++i) got += char(g.mem().read8(back + i));
    EXPECT_EQ(got, "456789");
    EXPECT_TRUE(gd::dos::close(g, made.value).ok);
    EXPECT_FALSE(gd::dos::close(g, made.value).ok) << "a closed handle";

    EXPECT_TRUE(gd::dos::remove(g, folder).ok);
    EXPECT_FALSE(gd::dos::open(g, folder, 0).ok);
    EXPECT_FALSE(gd::dos::remove(g, put_text(g, 0, "Z:\\GDDART10.EXE")).ok) << "Z: is read-only";
}

TEST(DosClient, VectorsPspAndVersion) {
    gdtest::DriverUnderTest d;
    gd::Gd g = d.enter();
    EXPECT_EQ(gd::dos::get_vector(g, 0x79), (pc::FarPtr{d.cs, gd::code::kInt79Handler}));
    EXPECT_EQ(gd::dos::version(g), 0x0005);
    const uint16_t psp = gd::dos::current_psp(g);
    EXPECT_NE(gd::dos::environment_segment(g, psp), 0);
}

TEST(XmsClient, FindsTheDriverAndMovesSlotsBothWays) {
    gdtest::DriverUnderTest d;
    pc::XmsConfig config;
    config.total_kb = 1024;
    pc::Xms& xms = pc::Xms::install(d.m, config);
    gd::Gd g = d.enter();
    ASSERT_TRUE(gd::xms::detect(g));
    EXPECT_EQ(gd::xms::version(g), 0x0300);
    gd::xms::Result block = gd::xms::allocate(g, 512);
    ASSERT_TRUE(block.ok);

    pc::FarPtr page{g.ds, GD_FIELD(buffers.open_page)};
    for (uint16_t i = 0; i < 2048; ++i) g.mem().write8(page + i, uint8_t(i * 7));
    ASSERT_TRUE(gd::xms::move_to(g, block.value, 3 * 2048, 2048, page).ok);
    EXPECT_EQ(xms.read_block(block.value, 3 * 2048 + 5, 1)[0], uint8_t(35));
    pc::FarPtr loaded{g.ds, GD_FIELD(buffers.loaded_page)};
    ASSERT_TRUE(gd::xms::move_from(g, block.value, 3 * 2048, 2048, loaded).ok);
    for (uint16_t i = 0; i < 2048; ++i) ASSERT_EQ(g.mem().read8(loaded + i), uint8_t(i * 7)) << i;

    gd::xms::Result past = gd::xms::move_to(g, block.value, 512 * 1024 - 1024, 2048, page);
    EXPECT_FALSE(past.ok) << "a move past the block's end";
    EXPECT_NE(past.value, 0);
    EXPECT_TRUE(gd::xms::release(g, block.value).ok);
    EXPECT_TRUE(xms.allocated().empty());
}

TEST(XmsClient, NoDriverIsNoEntryAndEveryCallFails) {
    gdtest::DriverUnderTest d;
    gd::Gd g = d.enter();
    EXPECT_FALSE(gd::xms::detect(g));
    EXPECT_FALSE(gd::xms::allocate(g, 16).ok);
    EXPECT_EQ(gd::xms::version(g), 0);
}

}  // namespace
