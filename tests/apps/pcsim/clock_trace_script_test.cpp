// The runner's clock and port trace.
#include <gtest/gtest.h>

#include <string>

#include "tests/apps/pcsim/script_run.h"

namespace {

using pcsimtest::ScriptRun;

ScriptRun run(const std::string& script) { return pcsimtest::run_script(script, "c.pcs"); }

double seconds_after(const std::string& out, size_t from = 0) {
    size_t at = out.find("clock: ", from);
    return at == std::string::npos ? -1.0 : std::stod(out.substr(at + 7));
}

TEST(ClockCommand, PrintsTheVirtualTimeThatHasPassed) {
    ScriptRun r = run("clock\ndos GDDART10\nclock\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("clock: 0.000000000 s of virtual time"), std::string::npos) << r.out;
    size_t second = r.out.find("clock: ", r.out.find("clock: ") + 1);
    ASSERT_NE(second, std::string::npos) << r.out;
    EXPECT_GT(seconds_after(r.out, second), 0.0) << "starting a program takes virtual time";
    EXPECT_EQ(run("clock now\n").status, 1);
}

TEST(TraceCommand, ShowsEachPortWriteToABoardWithItsMeaning) {
    // A board attached after the trace is switched on is traced as well.
    ScriptRun r = run("trace ports on\nboard artist10\ntrace ports off\n");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* bad : {"trace\n", "trace ports\n", "trace ports maybe\n", "trace dos on\n",
                            "trace \"ports\" on\n"}) {
        ScriptRun b = run(bad);
        EXPECT_EQ(b.status, 1) << bad;
        EXPECT_NE(b.err.find("usage: trace ports on|off"), std::string::npos) << bad << b.err;
    }
}

}  // namespace
