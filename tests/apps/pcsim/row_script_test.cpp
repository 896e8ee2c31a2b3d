// Another program reading rows through GD_SCAN in a machine script, checked against the monitor with
// `expect indices`.
#include <gtest/gtest.h>

#include <string>

#include "tests/apps/pcsim/script_run.h"

namespace {

using pcsimtest::ScriptRun;

const std::string kStart = "board artist10\ndos GDDART10\nquarn\ncall 0\ncall 2\ncall 3\ncall 5\n";

TEST(ExpectIndices, RowsThatScanRowsReadAreWhatTheMonitorShows) {
    const std::string script = kStart +
                               "call 15 bx=100 cx=100 dx=9000 si=8000\n"
                               "dos SCANROWS READ 0 686 C:\\ROWS.BIN\n"
                               "expect exit 0\n"
                               "expect indices C:\\ROWS.BIN 6 39 917\n";
    ScriptRun r = pcsimtest::run_script(script);
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_NE(r.out.find("C:\\ROWS.BIN: 687 rows of 917 pixels as the monitor shows them"), std::string::npos) << r.out;
}

TEST(ExpectIndices, APixelThatDiffersFailsWithItsPlace) {
    const std::string script = kStart +
                               "call 15 bx=100 cx=100 dx=9000 si=8000\n"
                               "dos SCANROWS READ 0 686 C:\\ROW.BIN\n"
                               "expect indices C:\\ROW.BIN 7 39 917\n";
    ScriptRun r = pcsimtest::run_script(script);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("the monitor shows"), std::string::npos) << r.err;
    EXPECT_EQ(pcsimtest::run_script(kStart + "expect indices C:\\NONE.BIN 0 0 10\n").status, 1);
}

}  // namespace
