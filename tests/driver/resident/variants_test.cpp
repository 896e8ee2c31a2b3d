// Driver rows as data: a second driver made here from a changed row runs in the same machine after
// gddart10, answers with its own data and shares no state with it; a row's own dispatch entries and
// board routines take their places.
#include <gtest/gtest.h>

#include <cstring>

#include "driver/acrtc/artist10.h"
#include "driver/activation/param_table.h"
#include "driver/core/routine_calls.h"
#include "driver/core/routine_id.h"
#include "pc/core/errors.h"
#include "tests/driver/driver_fixture.h"
#include "tests/programs/dos_driver_machine.h"

namespace {

// A board layer like the ARTIST-10's at another port base, with a palette read of its own for API 33.
void palette_read_stub(gd::Gd&, pc::Regs& r) { r.ax = 0x1233; }
const gd::Routine<gd::HandlerKind> kStubHandlers[] = {
    {"none", nullptr},
    {"palette_read_stub", palette_read_stub},
};
const gd::AcrtcBoardLayer kMovedBoard = [] {
    gd::AcrtcBoardLayer b = gd::kArtist10Board;
    b.name = "moved";
    b.routines.handlers = kStubHandlers;
    b.ports = {0x2A0, 0x2A1, 0x2A1, 0x2A0, 0x2A6};
    return b;
}();
const gd::DispatchOverride kOwnPaletteRead[] = {{33, gd::board_routine(1)}};
const gd::DriverVariant kMoved = [] {
    gd::DriverVariant v = programs::kGddart10;
    v.identity = "GDDMOVED";
    v.file_name = "GDDMOVED.EXE";
    v.description = {"MOVED BOARD", 1279, 1023, 0x00FF, 2, "Displaylist"};
    v.board = &kMovedBoard;
    v.function_overrides = kOwnPaletteRead;
    return v;
}();

struct Seen {
    uint16_t xmax, ymax, mask, port0, port4, colour;
    std::string board_name;
    uint16_t code33;
};

// What Quarn sees of the installed driver, and a colour it sets.
Seen look(progtest::DosDriverMachine& pc, uint16_t set_colour) {
    auto quarn = pc.start_quarn();
    EXPECT_TRUE(quarn->has_driver());
    auto get = [&](uint16_t id) {
        pc::Regs r = quarn->fresh_regs();
        r.ax = 27;
        r.bx = id;
        return quarn->call(r).ax;
    };
    pc::Regs r = quarn->fresh_regs();
    r.ax = 0;  // activation
    EXPECT_EQ(quarn->call(r).ax, 0);
    Seen s{get(1000), get(1001), get(215), get(1500), get(1504), get(222), "", 0};
    // The description through the far pointer API code 54 hands out.
    r = quarn->fresh_regs();
    r.ax = 54;
    const pc::Regs desc = quarn->call(r);
    char name[31] = {};
    for (uint16_t i = 0; i < 30; ++i) name[i] = char(pc.m.mem().read8(pc::FarPtr{desc.dx, uint16_t(desc.ax + i)}));
    s.board_name = name;
    r = quarn->fresh_regs();
    r.ax = 30;
    r.bx = 105;  // drawing lock off, so that output codes run
    r.cx = 0;
    quarn->call(r);
    r = quarn->fresh_regs();
    r.ax = 33;
    s.code33 = quarn->call(r).ax;
    r = quarn->fresh_regs();
    r.ax = 30;
    r.bx = 222;
    r.cx = set_colour;
    quarn->call(r);
    return s;
}

TEST(DriverRows, TwoDriversInOneMachineAnswerWithTheirOwnDataInTurn) {
    progtest::DosDriverMachine pc;
    pc.add_program(gd::driver_program_definition(kMoved));

    ASSERT_EQ(pc.run("GDDART10").exit_code, 2);
    Seen art10 = look(pc, 5);
    EXPECT_EQ(art10.xmax, 1023);
    EXPECT_EQ(art10.ymax, 767);
    EXPECT_EQ(art10.mask, 0x0F);
    EXPECT_EQ(art10.port0, 0x3E0);
    EXPECT_EQ(art10.port4, 0x3C6);
    EXPECT_EQ(art10.colour, 2);
    EXPECT_EQ(art10.board_name.substr(0, 28), "ARTIST-10  (16 & 256 Colors)");
    EXPECT_EQ(art10.code33, 66) << "API 33 answers as the shared entry does (AX = 2 x code)";

    EXPECT_EQ(pc.run("GDDMOVED").exit_code, 1) << "a driver of the family removes the resident one";
    ASSERT_EQ(pc.run("GDDMOVED").exit_code, 2);
    Seen moved = look(pc, 7);
    EXPECT_EQ(moved.xmax, 1279);
    EXPECT_EQ(moved.ymax, 1023);
    EXPECT_EQ(moved.mask, 0xFF);
    EXPECT_EQ(moved.port0, 0x2A0);
    EXPECT_EQ(moved.port4, 0x2A6);
    EXPECT_EQ(moved.colour, 2) << "the colour gddart10 was given is not seen here";
    EXPECT_EQ(moved.board_name, std::string("MOVED BOARD") + std::string(18, ' '));
    EXPECT_EQ(moved.code33, 0x1233) << "the row's own API 33 entry";

    EXPECT_EQ(pc.run("GDDART10").exit_code, 1);
    ASSERT_EQ(pc.run("GDDART10").exit_code, 2);
    EXPECT_EQ(look(pc, 1).colour, 2) << "a new start has its defaults again";
}

TEST(DriverRows, EveryDriversDataFitsItsSegmentAndItsTableEndsWithItsCount) {
    for (const gd::DriverVariant* v : programs::driver_variants()) {
        EXPECT_LE(gd::data_segment_size(*v), 0x10000u) << v->identity;
        std::vector<uint8_t> data = gd::build_initial_data(*v);
        const uint16_t n = gd::param_entry_count(*v);
        const uint16_t at = gd::param_count_word_offset(*v);
        EXPECT_EQ(data[at] | data[at + 1] << 8, n + 1) << v->identity;
        EXPECT_EQ(data[at - 4] | data[at - 3] << 8, 0xFFFF) << "the end entry right before the count";
    }
}

TEST(DriverRows, AShorterTableKeepsItsCountRightBehindItsEndEntry) {
    gd::BackEnd no_params = gd::kAcrtcBackEnd;
    no_params.params = {};
    gd::DriverVariant v = kMoved;
    v.backend = &no_params;
    EXPECT_EQ(gd::param_entry_count(v), gd::kSharedParamCount);
    gdtest::DriverUnderTest d(v);
    d.activate();
    EXPECT_EQ(d.get(1500), 0) << "no board parameters in this table";
    EXPECT_EQ(d.get(1202), 0);
    EXPECT_TRUE(d.set(1201, 77).ax != 0);
    EXPECT_EQ(d.get(1201), 77) << "the last shared id is still found";
}

TEST(RoutineWords, NumbersThatLeadBackIntoThemselvesEndWithAMachineError) {
    gdtest::DriverUnderTest d;
    d.activate();
    d.set(105, 0);  // drawing lock off
    // Routine words have no entry: the tables are written directly.
    // An escape entry made to name the escape dispatcher itself: each call runs the same entry again.
    d.data().escape_table.handler[5] = gd::shared_routine(gd::HandlerId::gd_escape);
    EXPECT_THROW(d.escape({5}), pc::MachineError);
    // The machine is whole afterwards: the next call runs.
    d.data().escape_table.handler[5] = gd::shared_routine(gd::HandlerId::gd_esc_unused);
    EXPECT_EQ(d.escape({5, 0x1111, 0x2222}).ax, 0x2222);
}

TEST(RoutineWords, ANumberOfAnotherKindOrBlockNamesNothing) {
    gdtest::DriverUnderTest d;
    d.activate();
    // A hook word holding a handler's number finds no hook of that number: escape 31 runs its hooks and
    // returns.
    d.data().hooks.board_sync = gd::shared_routine(gd::HandlerId::gd_escape);
    d.data().hooks.board_escape = gd::routine_number(gd::RoutineBlock::board, 7);
    pc::Regs r = d.escape({31, 0x1111, 0x2222});
    EXPECT_EQ(r.dx, 0) << "no hook ran that would set the escape's results";
    EXPECT_EQ(gd::find_routine<gd::HookKind>(programs::kGddart10, gd::shared_routine(gd::HandlerId::gd_escape)),
              nullptr);
    EXPECT_EQ(gd::find_routine<gd::HandlerKind>(programs::kGddart10, 0xF001), nullptr);
}

}  // namespace
