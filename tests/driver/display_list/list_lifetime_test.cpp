// The display list lives from graphics start to deactivation: API code 2 takes the XMS block and makes the
// swap file, API code 1 and a de-install while active give both back.
#include <gtest/gtest.h>

#include <filesystem>

#include "pc/xms/xms.h"
#include "tests/driver/driver_fixture.h"
#include "tests/programs/dos_driver_machine.h"

namespace {

namespace fs = std::filesystem;

size_t swap_files(const fs::path& c) {
    std::error_code ec;
    size_t n = 0;
    for (auto& e : fs::directory_iterator(c / "DAD$$$", ec)) n += e.is_regular_file() ? 1 : 0;
    return n;
}

TEST(ListLifetime, GraphicsStartTakesTheStoreAndApiOneGivesItBack) {
    gdtest::DriverUnderTest d;
    pc::Xms& xms = pc::Xms::install(d.m, pc::XmsConfig{});
    d.activate();
    EXPECT_EQ(d.call(2).ax, 0);
    EXPECT_EQ(xms.allocated().size(), 1u) << xms.allocation_report();
    EXPECT_EQ(swap_files(d.pc().drive_c()), 1u);
    d.call(2);
    EXPECT_EQ(xms.allocated().size(), 1u) << "a second graphics start sets the store up anew";
    EXPECT_EQ(swap_files(d.pc().drive_c()), 1u);
    EXPECT_EQ(d.call(1).ax, 0);
    EXPECT_TRUE(xms.allocated().empty()) << xms.allocation_report();
    EXPECT_EQ(swap_files(d.pc().drive_c()), 0u);
}

TEST(ListLifetime, ADeinstallWhileActiveLeavesNoXmsBlockNoSwapFileAndNoVector) {
    progtest::DosDriverMachine pc;
    pc::Xms& xms = pc::Xms::install(pc.m, pc::XmsConfig{});
    const pc::FarPtr int79_before = pc.int79();
    const pc::FarPtr int7c_before = pc.m.vector(0x7C);
    ASSERT_EQ(pc.run("GDDART10").exit_code, 2);
    auto quarn = pc.start_quarn();
    pc::Regs r = quarn->fresh_regs();
    r.ax = 0;
    ASSERT_EQ(quarn->call(r).ax, 0);
    r = quarn->fresh_regs();
    r.ax = 2;
    ASSERT_EQ(quarn->call(r).ax, 0);
    ASSERT_EQ(xms.allocated().size(), 1u);
    ASSERT_EQ(swap_files(pc.drive_c()), 1u);

    EXPECT_EQ(pc.run("GDDART10").exit_code, 1) << "the second start removes the active copy";
    EXPECT_TRUE(xms.allocated().empty()) << xms.allocation_report();
    EXPECT_EQ(swap_files(pc.drive_c()), 0u);
    EXPECT_EQ(pc.int79(), int79_before);
    EXPECT_EQ(pc.m.vector(0x7C), int7c_before);
}

}  // namespace
