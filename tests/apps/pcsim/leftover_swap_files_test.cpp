// Swap files left behind by runs that ended without API code 1 do not stop the next driver's display
// list: create unique finds a free name however many are taken, and a name that differs from run to run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "host/scratch_folder.h"
#include "tests/apps/pcsim/script_run.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> names_in(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

TEST(LeftoverSwapFiles, TwoHundredOfThemThenARunThatRecordsAndRegenerates) {
    host::ScratchFolder scratch("pcsim_swap_");
    const fs::path swap_dir = scratch.path() / "C" / "DAD$$$";
    fs::create_directories(swap_dir);
    std::mt19937 random(7);
    while (names_in(swap_dir).size() < 200) {
        char name[9];
        std::snprintf(name, sizeof name, "%08X", unsigned(random()));
        std::ofstream(swap_dir / name) << "left behind";
    }
    const std::set<std::string> before = names_in(swap_dir);
    // Two lines drawn and recorded, then a zoom that draws the view again from the list alone.
    const std::string script =
        "drive C: C\nboard artist10\ndos GDDART10\nquarn\ncall 0\ncall 2\ncall 3\ncall 5\n"
        "call 30 bx=222 cx=14\ncall 15 bx=2000 cx=10000 dx=26000 si=10000\n"
        "call 15 bx=14000 cx=1000 dx=14000 si=19000\n"
        "call 61 bx=10000 cx=6000 dx=18000 si=14000\nexpect ax=0xFFFF\n"
        "expect pixel 465 200 0x00B6B6\nexpect pixel 300 200 0x000000\n";
    std::ostringstream out, err;
    ASSERT_EQ(pcsim::run_script(script, "swap.pcs", scratch.path(), out, err), 0) << err.str();
    // This run's swap file is left too (no API code 1): a new name.
    const std::set<std::string> after = names_in(swap_dir);
    EXPECT_EQ(after.size(), before.size() + 1);
    for (const std::string& n : before) EXPECT_EQ(after.count(n), 1u) << n;
}

}  // namespace
