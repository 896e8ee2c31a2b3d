// The Quarn session of a machine script, on the real gddart10 program file.
#include <gtest/gtest.h>

#include <sstream>

#include "apps/pcsim/runner.h"
#include "tests/apps/pcsim/script_run.h"

namespace {

using pcsimtest::ScriptRun;

ScriptRun run(const std::string& script) { return pcsimtest::run_script(script, "q.pcs"); }

const char* kInstall = "dos GDDART10\nexpect exit 2\nquarn\n";

TEST(QuarnScript, CallsTheDriverAndChecksItsRegisters) {
    ScriptRun r = run(std::string(kInstall) +
                      "call 27 bx=1000 si=0x1234\n"
                      "expect ax=27 bx=1000 si=0x1234 cf=0\n"
                      "call 105 bx=1089 cx=1\n"
                      "call 80 block=64,1,2\n"
                      "expect ax=80\n");
    EXPECT_EQ(r.status, 0) << r.err << r.out;
    EXPECT_NE(r.out.find("quarn: driver entry"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("call 27: AX=001B BX=03E8"), std::string::npos) << r.out;
}

TEST(QuarnScript, AWrongRegisterFailsWithItsLine) {
    ScriptRun r = run(std::string(kInstall) + "call 27 bx=1000\nexpect ax=0x3FF\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("q.pcs:5:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("ax is 0x001B, expected 0x03FF"), std::string::npos) << r.err;
}

TEST(QuarnScript, MisuseIsRefused) {
    struct Case {
        std::string script, message;
    };
    const Case cases[] = {
        {"call 27\n", "Quarn is not running"},
        {"pointer 1 10 10\n", "not part of this build"},
        {"key 13\n", "not part of this build"},
        {"quarn\n", "no driver answers on int 79h"},
        {std::string(kInstall) + "quarn\n", "already running"},
        {std::string(kInstall) + "expect ax=0\n", "needs a call before it"},
        {std::string(kInstall) + "call 27 zz=1\n", "unknown register 'zz'"},
        {std::string(kInstall) + "call 5 ax=7\n", "AX is the call's code"},
        {std::string(kInstall) + "call 27 bx=0x10000\n", ""},
        {std::string(kInstall) + "call 19 cx:si=\"TEXT\"\n", "no far pointer"},
        {std::string(kInstall) + "call 27\nexpect qq=1\n", "unknown register 'qq'"},
    };
    for (const auto& c : cases) {
        ScriptRun r = run(c.script);
        EXPECT_EQ(r.status, 1) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << " -> " << r.err;
    }
}

}  // namespace
