// The message printer: byte-coded scripts printing characters, numbers and bit rows to status line -1,
// the console cells, the BIOS text screen and DOS; scripts that end where their bytes or the words they
// name would leave the data segment; the trace of refused calls.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "driver/core/variant.h"
#include "driver/screen/message_printer.h"
#include "pc/bios/bios.h"
#include "tests/driver/layout_fixture.h"
#include "tests/driver/recording_backend.h"

namespace {

using Bytes = std::vector<uint8_t>;

// gddart10's shared code on the recording back-end after graphics start on the default 1024 x 768 layout:
// status line -1 is the lower status box's inside, from (5, 746), 8 pixels a column.
struct Printer {
    Printer() : d(gdtest::kRecordingDriver) { EXPECT_EQ(gdtest::start_graphics(d, {}), 0); }

    // The offset of a scratch area of the driver's data where a test puts its scripts and words (the row
    // buffer, which nothing else uses here): there is no call that runs a script of Quarn's.
    uint16_t scratch(uint16_t at = 0) const { return uint16_t(GD_FIELD(buffers.row_buffer) + at); }
    void put(uint16_t offset, const Bytes& bytes) {
        for (size_t i = 0; i < bytes.size(); ++i) d.m.mem().write8(pc::FarPtr{d.ds, uint16_t(offset + i)}, bytes[i]);
    }
    void put_word(uint16_t offset, uint16_t w) { put(offset, {uint8_t(w), uint8_t(w >> 8)}); }
    // Runs a script placed at `offset` (the scratch area unless told), the cells drawn noted afresh.
    void run(const Bytes& script, std::optional<uint16_t> offset = std::nullopt) {
        const uint16_t at = offset.value_or(scratch());
        put(at, script);
        gdtest::backend_calls(d.m).cells.clear();
        gd::Gd g = d.enter(gdtest::kRecordingDriver);
        gd::script_run(g, at);
    }
    // Status line -1 as the cells drawn since the script started: column -> character.
    std::string status_line() {
        std::map<int, char> cols;
        for (const gdtest::DrawnCell& c : gdtest::backend_calls(d.m).cells)
            if (c.y == 746) cols[(c.x - 5) / 8 + 1] = c.c;
        std::string out;
        for (const auto& [col, ch] : cols) {
            while (int(out.size()) < col - 1) out += '_';
            out += ch;
        }
        return out;
    }
    // An address operand: the low and high byte.
    static Bytes addr(uint16_t a) { return {uint8_t(a), uint8_t(a >> 8)}; }

    gdtest::DriverUnderTest d;
};

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
const Bytes kStatusStart = {0x88, 3, 0x8A, 1, 1};  // mode 3, row 1, column 1
const Bytes kEnd = {0x81};

TEST(MessagePrinter, CharactersGoToStatusLineColumnsOneAfterTheOther) {
    Printer p;
    p.run(kStatusStart + Bytes{'A', 'B'} + kEnd);
    EXPECT_EQ(p.status_line(), "AB");
    const std::vector<gdtest::DrawnCell>& cells = gdtest::backend_calls(p.d.m).cells;
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0], (gdtest::DrawnCell{'A', 5, 746, 4, 0, 7})) << "in the status line's colours, replace mode";
    EXPECT_EQ(cells[1].x, 13);
}

struct NumberCase {
    const char* what;
    Bytes script;  // run behind kStatusStart, with the words of the scratch area set as below
    std::string shown;
};

TEST(MessagePrinter, NumbersShowAtMostFiveCharactersFilledWithBlanksWhenTheFlagIsOn) {
    Printer p;
    const uint16_t w = p.scratch(1000), zero = p.scratch(1010), value32 = p.scratch(1020), bits = p.scratch(1030);
    const uint16_t fill = GD_FIELD(messages.out.fill);
    p.put_word(w, 7);
    p.put_word(zero, 0);
    p.put_word(value32, 0x0001);  // 123456 = 0x0001E240, high word first
    p.put_word(uint16_t(value32 + 2), 0xE240);
    p.put_word(bits, 0x8001);
    const NumberCase cases[] = {
        {"0x94, fill on", Bytes{0x94} + Printer::addr(w) + Bytes{'|'}, "7    |"},
        {"0x95 of 0xE240", Bytes{0x95} + Printer::addr(uint16_t(value32 + 2)) + Bytes{'|'}, "E240 |"},
        {"0x91 of a byte", Bytes{0x91} + Printer::addr(w) + Bytes{'|'}, "7    |"},
        {"0x97 of six digits", Bytes{0x97} + Printer::addr(value32) + Bytes{'|'}, "12345|"},
        {"0x98 of the same value", Bytes{0x98} + Printer::addr(value32) + Bytes{'|'}, "1E240|"},
        {"0x96 of 0x8001", Bytes{0x96} + Printer::addr(bits), "1..............1"},
        {"0x93 of 0x01", Bytes{0x93} + Printer::addr(bits), ".......1"},
        {"0x8C repeats", Bytes{0x8C, '-', 3, '|'}, "---|"},
        {"0x9D blanks and comes back", Bytes{'X', 0x9D, 3, 'Y'}, "XY  "},
        {"0x8B and 0x9A move the column", Bytes{0x8B, 3, 'R', 0x9A, 2, 'L'}, "__LR"},
        {"0x86 and 0x87 keep the place", Bytes{0x86, 0x8A, 1, 9, 'N', 0x87, 'O'}, "O_______N"},
        {"0x8A with 0xFF and 5 in mode 4: row -1, column 5", Bytes{0x88, 4, 0x8A, 0xFF, 5, 'F'}, "____F"},
        {"mode 0 leaves the column", Bytes{0x88, 0, 'D', 0x88, 3, 'S'}, "S"},
        // The fill flag is a byte of the output state; a script clears it with a word copy (it and the last key).
        {"0x94, fill off", Bytes{0x85} + Printer::addr(zero) + Printer::addr(fill) + Bytes{0x94} + Printer::addr(w) + Bytes{'|'}, "7|"},
    };
    for (const NumberCase& c : cases) {
        // The printer's output state has no entry: each case starts from the state written here.
        p.d.data().messages.out.fill = 1;
        p.run(kStatusStart + c.script + kEnd);
        EXPECT_EQ(p.status_line(), c.shown) << c.what;
    }
}

TEST(MessagePrinter, WordOpcodesChangeWordsOfTheDriversData) {
    Printer p;
    const uint16_t a = p.scratch(1000), b = p.scratch(1002);
    struct Case {
        Bytes op;
        uint16_t a, b, b_after;
    } cases[] = {
        {Bytes{0x85} + Printer::addr(a) + Printer::addr(b), 9, 4, 9},
        {Bytes{0x8D} + Printer::addr(b), 9, 4, 5},
        {Bytes{0x8E} + Printer::addr(b), 9, 0, 0xFFFF},
        {Bytes{0x8F} + Printer::addr(a) + Printer::addr(b), 9, 4, 13},
        {Bytes{0x90} + Printer::addr(a) + Printer::addr(b), 9, 4, 0xFFFB},
    };
    for (const Case& c : cases) {
        p.put_word(a, c.a);
        p.put_word(b, c.b);
        p.run(c.op + kEnd);
        EXPECT_EQ(p.d.m.mem().read16(pc::FarPtr{p.d.ds, b}), c.b_after) << int(c.op[0]);
        EXPECT_EQ(p.d.m.mem().read16(pc::FarPtr{p.d.ds, a}), c.a);
    }
}

TEST(MessagePrinter, BitRowsTakeTheirAttributesAndCharactersOnTheBiosScreen) {
    Printer p;
    const uint16_t bits = p.scratch(1000);
    p.put_word(bits, 0x8001);
    Bytes ones = {0x9F};
    for (int i = 0; i < 16; ++i) ones.push_back(uint8_t('a' + i));
    p.run(Bytes{0x88, 1, 0x8A, 3, 2} + ones + Bytes{0x96} + Printer::addr(bits) + Bytes{'Z'} + kEnd);
    const pc::Bios& bios = p.d.pc().bios();
    EXPECT_EQ(bios.text_rows()[2].substr(1, 17), "a..............pZ");
    EXPECT_EQ(bios.attribute_at(2, 1), 0x4F) << "a 1 bit";
    EXPECT_EQ(bios.attribute_at(2, 2), 0x07) << "a 0 bit";
    EXPECT_EQ(bios.attribute_at(2, 17), 0x1F) << "the output attribute comes back";
    p.run(Bytes{0x89, 0x0E, 0x01, 0x88, 2, 0x8A, 1, 1, 'Q'} + kEnd);
    EXPECT_EQ(bios.attribute_at(0, 0), 0x1E) << "foreground 14 on background 1";
    EXPECT_EQ(p.d.data().messages.out.attribute, 0x0E1E) << "the attribute word's high byte is the foreground";
}

TEST(MessagePrinter, SubScriptsRunInPlaceAndAScriptThatCallsItselfEnds) {
    Printer p;
    const uint16_t sub = p.scratch(500);
    p.put(sub, Bytes{'S', 'U', 'B'} + kEnd);
    p.run(kStatusStart + Bytes{'<', 0x82} + Printer::addr(sub) + Bytes{'>'} + kEnd);
    EXPECT_EQ(p.status_line(), "<SUB>");
    const uint16_t self = p.scratch(0);
    p.run(kStatusStart + Bytes{0x8B, 1, 'x', 0x82} + Printer::addr(self) + kEnd);
    EXPECT_EQ(p.d.data().messages.out.depth, 0) << "every level ended";
    EXPECT_EQ(gdtest::backend_calls(p.d.m).cells.size(), 8u) << "eight levels deep, then it stops";
}

TEST(MessagePrinter, AScriptNeverReadsPastTheDataSegment) {
    Printer p;
    const uint32_t size = gd::data_segment_size(p.d.enter(gdtest::kRecordingDriver).v);
    ASSERT_LT(size, 0x10000u);
    const uint16_t last = uint16_t(size - 2);
    p.run(kStatusStart + kEnd);
    struct Case {
        const char* what;
        Bytes tail;  // the last bytes of the data segment
        std::string shown;
    } cases[] = {
        {"no end code", {'A', 'B'}, "AB"},
        {"an opcode whose operand is cut off", {'C', 0x94}, "C"},
        {"a word operand cut off", {0x8B, 2}, ""},
    };
    for (const Case& c : cases) {
        p.d.data().messages.out.column = 1;
        p.run(c.tail, last);
        EXPECT_EQ(p.status_line(), c.shown) << c.what;
    }
    // A number whose word lies outside the data segment ends the script before it.
    p.d.data().messages.out.column = 1;
    p.run(kStatusStart + Bytes{'N', 0x94} + Printer::addr(uint16_t(size - 1)) + Bytes{'M'} + kEnd);
    EXPECT_EQ(p.status_line(), "N");
}

// A refused call with the trace on: "Function:" and the code, or "gd_vari:" and the escape sub-code, on
// status line -1 in its colours, and the sweep.
TEST(RefusalTrace, PrintsTheLabelAndTheRefusedCodeOnTheStatusLine) {
    Printer p;
    p.d.call(2);  // the drawing lock is on again
    gdtest::backend_calls(p.d.m).cells.clear();
    const size_t tones = p.d.timer.tones().size();
    p.d.call_args(15, {1, 2, 3, 4});
    EXPECT_EQ(p.status_line(), "Function: 15   ");
    EXPECT_GT(p.d.timer.tones().size(), tones) << "the sweep";
    for (const gdtest::DrawnCell& c : gdtest::backend_calls(p.d.m).cells) {
        EXPECT_EQ(c.colour, 0);
        EXPECT_EQ(c.background, 7);
    }
    gdtest::backend_calls(p.d.m).cells.clear();
    p.d.escape({63, 0, 0});
    EXPECT_EQ(p.status_line(), "gd_vari:  63   ");
    gdtest::backend_calls(p.d.m).cells.clear();
    p.d.set(1039, 0);
    p.d.call_args(15, {1, 2, 3, 4});
    EXPECT_EQ(p.status_line(), "") << "the trace switched off";
}

TEST(RefusalTrace, KeepsEveryRegister) {
    Printer p;
    p.d.call(2);
    pc::Regs r = p.d.regs_of({11, 22, 33, 44, 55});
    const pc::Regs out = p.d.call(15, r);
    EXPECT_EQ(out.ax, 15);
    EXPECT_EQ(out.bx, 11);
    EXPECT_EQ(out.cx, 22);
    EXPECT_EQ(out.dx, 33);
    EXPECT_EQ(out.si, 44);
    EXPECT_EQ(out.di, 55);
}

}  // namespace
