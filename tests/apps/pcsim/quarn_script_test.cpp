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
    EXPECT_NE(r.out.find("call 27 gd_get_param: AX=001B BX=03E8"), std::string::npos) << r.out;
}

TEST(QuarnScript, AWrongRegisterFailsWithItsLine) {
    ScriptRun r = run(std::string(kInstall) + "call 27 bx=1000\nexpect ax=0x3FF\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("q.pcs:5:"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("ax is 0x001B, expected 0x03FF"), std::string::npos) << r.err;
}

TEST(QuarnScript, QuarnRegistersItsCallbackAfterItsFirstApiCodeZero) {
    ScriptRun r = run(std::string(kInstall) +
                      "hostparam 6 20000\n"
                      "call 0\n"
                      "expect ax=0 bx=0xA50C\n"  // the answer of API code 0, not of the registration
                      "call 0\n"
                      "hostlog\n");
    EXPECT_EQ(r.status, 0) << r.err << r.out;
    const size_t at = r.out.find("registered with API code 71");
    EXPECT_NE(at, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("registered with API code 71", at + 1), std::string::npos) << "once: " << r.out;
    EXPECT_NE(r.out.find("hostlog: service 5, host parameter 8 := 0xFFFF"), std::string::npos) << r.out;

    ScriptRun none = run("dos GDDART10\nquarn nocallback\ncall 0\nhostlog\n");
    EXPECT_EQ(none.status, 0) << none.err;
    EXPECT_NE(none.out.find(", no callback"), std::string::npos) << none.out;
    EXPECT_EQ(none.out.find("registered"), std::string::npos) << none.out;
    EXPECT_NE(none.out.find("the driver told Quarn nothing"), std::string::npos) << none.out;
}

TEST(QuarnScript, QueuesPointerEventsAndKeysForTheCallback) {
    ScriptRun r = run(std::string(kInstall) +
                      "pointer move 1 2\npointer select 3 4\npointer 7 5 6\nkey 0x0C\nkey 13\nhostlog\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("hostlog: 3 pointer events and 2 keys still queued"), std::string::npos) << r.out;
}

TEST(QuarnScript, PeeksThroughTheFarPointerOfTheLastCall) {
    ScriptRun r = run(std::string(kInstall) +
                      "call 0\ncall 54\n"
                      "expect peek dx:ax \"ARTIST-10\"\n"
                      "expect peek dx:ax+30 1023,767\n"
                      "peek dx:ax+38 12\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("44 69 73 70 6C 61 79 6C 69 73 74 20"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Displaylist "), std::string::npos) << r.out;

    ScriptRun wrong = run(std::string(kInstall) + "call 0\ncall 54\nexpect peek dx:ax+30 1024\n");
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.err.find("word 0 at"), std::string::npos) << wrong.err;
    EXPECT_NE(wrong.err.find("is 0x03FF, expected 0x0400"), std::string::npos) << wrong.err;
    ScriptRun text = run(std::string(kInstall) + "call 0\ncall 54\nexpect peek dx:ax \"ARTIST-12\"\n");
    EXPECT_EQ(text.status, 1);
    EXPECT_NE(text.err.find("byte 8 at"), std::string::npos) << text.err;
}

TEST(QuarnScript, ABlockPointsAtAStringOfTheSameCallThroughSeg) {
    // The block goes first (offset 0, three words), the string behind it at offset 6; escape 64 writes the
    // (still empty) text of the last text icon clicked into the string: its NUL over the A.
    ScriptRun r = run(std::string(kInstall) +
                      "call 0\n"
                      "call 80 es:si=64,6,seg ds:dx=\"ABCDEFGHIJKL\"\n"
                      "expect ax=0 dx=0\n"
                      "expect peek es:si+6 \"\\x00BCDEFGHIJKL\"\n");
    EXPECT_EQ(r.status, 0) << r.err << r.out;
}

TEST(QuarnScript, MisuseIsRefused) {
    struct Case {
        std::string script, message;
    };
    const Case cases[] = {
        {"call 27\n", "Quarn is not running"},
        {"pointer 1 10 10\n", "Quarn is not running"},
        {"key 13\n", "Quarn is not running"},
        {"hostlog\n", "Quarn is not running"},
        {std::string(kInstall) + "pointer click 1 1\n", "no event code"},
        {std::string(kInstall) + "pointer 1 1\n", "usage: pointer EVENT X Y"},
        {std::string(kInstall) + "pointer 1 70000 1\n", "X"},
        {std::string(kInstall) + "key\n", "usage: key CODE"},
        {std::string(kInstall) + "hostparam 5 1\n", "no host parameter 5"},
        {std::string(kInstall) + "quarn nocallback\n", "already running"},
        {"dos GDDART10\nquarn callback\n", "usage: quarn [nocallback]"},
        {std::string(kInstall) + "peek dx:ax 4\n", "needs a call before it"},
        {std::string(kInstall) + "call 27\npeek dx 4\n", "no far pointer"},
        {std::string(kInstall) + "call 27\nexpect peek zz:ax \"A\"\n", "no far pointer"},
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
