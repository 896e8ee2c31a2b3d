// The far calls of a machine script as tests and benchmarks replay them: the call lines in order with the
// registers they name, every other line passed over, and a line the replay cannot read refused by file and
// line rather than dropped.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/scratch_folder.h"
#include "support/script_calls.h"

namespace {

using support::ScriptCall;

std::vector<ScriptCall> read(const std::string& text) {
    host::ScratchFolder dir("script_calls_");
    const std::string path = (dir.path() / "t.pcs").string();
    std::ofstream(path) << text;
    return support::script_calls(path);
}

TEST(ScriptCalls, CallLinesInOrderWithTheRegistersTheyName) {
    const std::vector<ScriptCall> calls = read(
        "# the map\n"
        "board artist10\n"
        "call 30 bx=222 cx=8\n"
        "\n"
        "  call 15 bx=1550 cx=2922 dx=1540 si=2902 di=0   # a line\n"
        "expect ax=0\n"
        "call 61 BX=0x10 es=-1\n"
        "call 5\n");
    ASSERT_EQ(calls.size(), 4u);
    struct Want {
        uint16_t code;
        std::array<uint16_t, 6> words;
        uint8_t named;
    };
    const Want want[] = {
        {30, {222, 8, 0, 0, 0, 0}, 0x03},
        {15, {1550, 2922, 1540, 2902, 0, 0}, 0x1F},
        {61, {0x10, 0, 0, 0, 0, 0xFFFF}, 0x21},
        {5, {0, 0, 0, 0, 0, 0}, 0x00},
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].code, want[i].code) << i;
        EXPECT_EQ(calls[i].words, want[i].words) << i;
        EXPECT_EQ(calls[i].named, want[i].named) << i;
    }
}

TEST(ScriptCalls, OnlyTheNamedRegistersReplaceQuarnsAndArgumentsAreAllSix) {
    const ScriptCall c = read("call 30 bx=222 es=7\n").front();
    pc::Regs quarn;
    quarn.bx = 1, quarn.cx = 2, quarn.dx = 3, quarn.si = 4, quarn.di = 5, quarn.es = 6, quarn.ds = 9;
    const pc::Regs r = c.onto(quarn);
    EXPECT_EQ(r.bx, 222);
    EXPECT_EQ(r.es, 7);
    EXPECT_EQ(r.cx, 2);
    EXPECT_EQ(r.di, 5);
    EXPECT_EQ(r.ds, 9);
    EXPECT_EQ(c.args(), (std::vector<int>{222, 0, 0, 0, 0, 7}));
}

TEST(ScriptCalls, ALineTheReplayCannotReadIsRefusedByFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"call\n", ":1: a call without its API code"},
        {"# one\ncall 15 bx=1 cx\n", ":2: 'cx' is not REG=VALUE"},
        {"call 15 ax=1\n", ":1: 'ax=1' is not one of bx, cx, dx, si, di, es"},
        {"call 15 es:si=\"TEXT\"\n", ":1: 'es:si=TEXT' is not one of bx, cx, dx, si, di, es"},
        {"call 15 bx=12x\n", ":1: a 16-bit value must be a number"},
        {"call 15 bx=65536\n", ":1: a 16-bit value must be a number"},
        {"call 0x10000\n", ":1: a 16-bit value must be a number"},
        {"text\ncall 15 bx=\"open\n", ":2: string without its closing quote"},
    };
    for (const Case& c : cases) {
        try {
            read(c.text);
            ADD_FAILURE() << "read: " << c.text;
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(std::string("t.pcs") + c.message), std::string::npos) << c.text << " -> " << what;
        }
    }
    EXPECT_THROW(support::script_calls("/nonexistent/none.pcs"), std::runtime_error);
}

TEST(ScriptCalls, TheUsStatesMapIsItsColourAndLines) {
    const std::vector<ScriptCall> calls = support::script_calls(std::string(GD_EXAMPLES_DIR) + "/us-states.pcs");
    ASSERT_EQ(calls.size(), 5651u);
    size_t lines = 0;
    for (const ScriptCall& c : calls) lines += c.code == 15 && c.named == 0x1F;
    EXPECT_EQ(lines, 5650u);
    EXPECT_EQ(calls.front().code, 30);
    EXPECT_EQ(calls.front().words[0], 222);
}

}  // namespace
