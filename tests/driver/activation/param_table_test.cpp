// The variable table: its ids, aliases and defaults, and the read and write rules of API codes 26-30.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "driver/activation/param_table.h"
#include "tests/case_name.h"
#include "tests/driver/driver_fixture.h"

namespace {

using gdtest::PrintTo;

struct IdRun {
    uint16_t first, last;
};

// Every id the table holds, as runs of consecutive ids.
const IdRun kIdRuns[] = {
    {4, 6},       {10, 18},     {20, 30},     {40, 49},     {101, 103},   {105, 107},   {116, 119},
    {200, 201},   {203, 206},   {209, 218},   {221, 245},   {247, 250},   {252, 252},   {254, 256},
    {260, 262},   {297, 301},   {305, 306},   {401, 440},   {1000, 1003}, {1006, 1012}, {1020, 1027},
    {1034, 1043}, {1045, 1051}, {1055, 1063}, {1066, 1068}, {1072, 1080}, {1083, 1083}, {1085, 1095},
    {1100, 1123}, {1141, 1144}, {1147, 1151}, {1155, 1165}, {1168, 1173}, {1180, 1182}, {1201, 1202},
    {1500, 1571}, {1580, 1583},
};

TEST(ParamTable, HoldsExactlyTheIdsInAscendingOrderThenTheEndEntryAndItsCount) {
    gdtest::DriverUnderTest d;
    d.activate();  // codes 26, 27 and 30 answer only an active driver
    std::vector<uint16_t> want;
    for (const auto& run : kIdRuns)
        for (uint32_t id = run.first; id <= run.last; ++id) want.push_back(uint16_t(id));
    ASSERT_EQ(want.size(), 342u);

    const auto& table = d.data().param_table;
    ASSERT_EQ(table.count_room, 343) << "the count word lies right behind the end entry";
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(table.entries[i].id, want[i]) << "entry " << i;
    EXPECT_EQ(table.entries[342].id, 0xFFFF);
    EXPECT_EQ(table.entries[342].address, 0xFFFF);

    // Every address is a word inside the data segment.
    const size_t data_size = gd::data_segment_size(programs::kGddart10);
    for (size_t i = 0; i < want.size(); ++i) EXPECT_LT(table.entries[i].address, data_size - 1);
}

TEST(ParamTable, AliasesNameOneWordAndOtherIdsNameTheirOwn) {
    gdtest::DriverUnderTest d;
    d.activate();  // codes 26, 27 and 30 answer only an active driver
    const std::vector<std::vector<uint16_t>> aliases = {
        {44, 256}, {48, 1090}, {106, 107}, {116, 118}, {1002, 1006, 1008, 1010}, {1003, 1007, 1009, 1011}, {1161, 1162}};
    std::set<uint16_t> aliased;
    for (const auto& group : aliases) {
        d.set(group[0], 0x4321);
        for (uint16_t id : group) {
            EXPECT_EQ(d.get(id), 0x4321) << id;
            aliased.insert(id);
        }
    }
    const auto& table = d.data().param_table;
    std::map<uint16_t, uint16_t> owner;  // address -> id
    for (int i = 0; i < 342; ++i) {
        const auto& e = table.entries[i];
        if (aliased.count(e.id)) continue;
        auto [it, fresh] = owner.emplace(e.address, e.id);
        EXPECT_TRUE(fresh) << "ids " << it->second << " and " << e.id << " share a word";
    }
}

TEST(ParamTable, DefaultsAreTheDriversInitialValues) {
    const std::pair<uint16_t, uint16_t> kDefaults[] = {
        {4, 0},        {5, 0},        {6, 0x8000},   {11, 0x3FFF},  {105, 0xFFFF}, {106, 0xFFFF}, {107, 0xFFFF},
        {205, 44},     {215, 0x000F}, {236, 8},      {216, 1},      {237, 7},      {221, 1},      {222, 2},
        {223, 0},      {229, 0},      {230, 1},      {233, 1},      {242, 1},      {244, 0xFFFF}, {247, 4},
        {249, 32},     {250, 20},     {254, 0},      {260, 0xDB},   {261, 0xDC},   {262, 7},      {305, 0},
        {306, 0},      {1000, 0x3FF}, {1001, 0x2FF}, {1012, 4},     {1027, 2},     {1034, 0},     {1039, 1},
        {1040, 0x0C},  {1041, 4},     {1042, 7},     {1043, 0},     {1045, 1},     {1048, 1},     {1058, 0x0458},
        {1059, 0x0459}, {1061, 6},    {1062, 1},     {1063, 1},     {1066, 1},     {1072, 0},     {1073, 0},
        {1074, 0},     {1076, 0},     {1077, 0},     {1078, 0xFFFF}, {1079, 0x10}, {1080, 0x10},  {1085, 0},
        {1089, 0},     {1100, 4},     {1101, 1},     {1102, 0},     {1103, 1},     {1104, 1},     {1105, 1},
        {1106, 1},     {1109, 1},     {1111, 0x0F},  {1112, 0x0F},  {1113, 0},     {1114, 0x0F},  {1121, 0x0F},
        {1122, 3},     {1123, 0x0F},  {1141, 0},     {1142, 0},     {1143, 0},     {1144, 0x0F},  {1148, 0},
        {1160, 0},     {1161, 100},   {1162, 100},   {1180, 0},     {1181, 0},     {1182, 2},
        // menu colour pairs: selector 0, any other selector, selector 1
        {401, 15},     {402, 0},      {403, 7},      {404, 0},      {405, 4},      {406, 7},      {437, 15},
        {438, 0},      {439, 7},      {440, 0},
        // graphics cursor
        {1020, 7},     {1021, 100},   {1022, 100},   {1023, 0},     {1150, 7},     {1151, 0},     {1155, 7},
        {1156, 100},   {1157, 100},   {1158, 0},     {1159, 7},
        {1092, 2002},  {1094, 2003},
        // the ARTIST-10 board: ports, a few display registers, CCR, OMR, DCR, origin and home addresses
        {1500, 0x3E0}, {1501, 0x3E1}, {1502, 0x3E1}, {1503, 0x3E0}, {1504, 0x3C6}, {1505, 0x51},  {1506, 0x06},
        {1509, 0x031A}, {1513, 0x02FF}, {1527, 0x0200}, {1530, 0xFFFF}, {1542, 0xFE00}, {1547, 0xF}, {1550, 0x1},
        {1563, 0x0300}, {1564, 0xC030}, {1565, 0xC000}, {1569, 0},     {1570, 0},     {1571, 0},     {1580, 0},
        {1581, 0x4000}, {1582, 0},    {1583, 0x4000},
    };
    // API code 0 resets the icon-bar words (no icon highlighted, icons of 32 x 32): their load values are
    // read from the driver's data before it, the other defaults through API code 27 after it.
    const std::pair<uint16_t, uint16_t> kSetByActivation[] = {
        {1072, 0}, {1073, 0}, {1074, 0}, {1078, 0}, {1079, 32}, {1080, 32},
    };
    auto set_by_activation = [&](uint16_t id) {
        for (const auto& e : kSetByActivation)
            if (e.first == id) return true;
        return false;
    };
    gdtest::DriverUnderTest d;
    gd::Gd g = d.enter();
    for (const auto& [id, value] : kDefaults) {
        if (!set_by_activation(id)) continue;
        auto at = gd::find_param(g, id);
        ASSERT_TRUE(at) << id;
        EXPECT_EQ(g.data_word(*at), value) << "parameter " << id << " at load";
    }
    d.activate();  // codes 26, 27 and 30 answer only an active driver
    for (const auto& [id, value] : kDefaults) {
        if (set_by_activation(id)) continue;
        EXPECT_EQ(d.get(id), value) << "parameter " << id;
    }
    for (const auto& [id, value] : kSetByActivation) EXPECT_EQ(d.get(id), value) << "parameter " << id << " once active";
}

struct WriteCase {
    const char* what;
    void (*setup)(gdtest::DriverUnderTest&);
    uint16_t id, cx;
    uint16_t read_id;
    uint16_t want;
};

void nothing(gdtest::DriverUnderTest&) {}
void checkpoint_set(gdtest::DriverUnderTest& d) { d.set(305, 0); }
void or_to_replace_on(gdtest::DriverUnderTest& d) { d.set(224, 1); }
void forced_xor(gdtest::DriverUnderTest& d) { d.set(225, 3); }
void substitute_zero(gdtest::DriverUnderTest& d) { d.set(1027, 0); }
// The A-CURSOR toggle has no parameter (a menu letter flips it): written directly.
void a_cursor_on(gdtest::DriverUnderTest& d) { d.data().cfg.a_cursor = 0xFFFF; }

const WriteCase kWrites[] = {
    {"colour 0 stores the substitute", nothing, 222, 0x0000, 222, 2},
    {"colour 0x0100 stores 0", nothing, 222, 0x0100, 222, 0},
    {"colour masked to the colour mask", nothing, 222, 0x0013, 222, 3},
    {"colour high byte kept", nothing, 222, 0x0205, 222, 0x0205},
    {"colour 0x10 masks to 0: substitute", nothing, 222, 0x0010, 222, 2},
    {"colour 0 with substitute 0", substitute_zero, 222, 0x0000, 222, 0},
    {"write mode plain", nothing, 221, 2, 221, 2},
    {"write mode OR after a checkpoint is replace", checkpoint_set, 221, 2, 221, 4},
    {"write mode XOR after a checkpoint stays", checkpoint_set, 221, 3, 221, 3},
    {"write mode OR with OR-to-replace", or_to_replace_on, 221, 2, 221, 4},
    {"write mode OR keeps its high byte", or_to_replace_on, 221, 0x0102, 221, 0x0104},
    {"forced write mode wins", forced_xor, 221, 4, 221, 3},
    {"checkpoint: 0 sets the flag", nothing, 305, 0, 306, 1},
    {"checkpoint word reads 0", nothing, 305, 0, 305, 0},
    {"checkpoint: non-zero does nothing", nothing, 305, 7, 306, 0},
    {"class 0 is 0x8000", nothing, 6, 0, 6, 0x8000},
    {"class other", nothing, 6, 0x0042, 6, 0x0042},
    {"bevel width masked", nothing, 1045, 7, 1045, 3},
    {"cursor type plain without A-CURSOR", nothing, 223, 3, 223, 3},
    {"cursor type 4 stays", a_cursor_on, 223, 4, 223, 4},
    {"cursor type 0 is 8", a_cursor_on, 223, 0, 223, 8},
    {"cursor type with low bits 0 stays", a_cursor_on, 223, 0x20, 223, 0x20},
    {"cursor type shifted by 4", a_cursor_on, 223, 3, 223, 0x30},
    {"233 always reads 1", nothing, 233, 5, 233, 1},
    {"230 plain store", nothing, 230, 0, 230, 0},
    {"no range check", nothing, 221, 0x00FF, 221, 0x00FF},
};

class ParamWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ParamWrite, FollowsItsRule) {
    const WriteCase& c = GetParam();
    gdtest::DriverUnderTest d;
    d.activate();  // codes 26, 27 and 30 answer only an active driver
    c.setup(d);
    pc::Regs r = d.set(c.id, c.cx);
    EXPECT_EQ(r.ax, 60) << "a known id leaves AX as the far entry passed it";
    EXPECT_EQ(d.get(c.read_id), c.want) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, ParamWrite, ::testing::ValuesIn(kWrites),
                         gdtest::CaseName());

TEST(DriverDescription, NamesTheBoardAndTheKindBlankPaddedBeforeTheirNul) {
    gdtest::DriverUnderTest d;
    const gd::DriverDescription& desc = d.data().desc;
    EXPECT_EQ(std::string(desc.board_name, 30), std::string("ARTIST-10  (16 & 256 Colors) ") + '\0');
    EXPECT_EQ(std::string(desc.kind_text, 25), std::string("Displaylist             ") + '\0');
    EXPECT_EQ(desc.kind, 2);
}

TEST(ParamTable, UnknownIdsReadZeroAndRefuseWrites) {
    gdtest::DriverUnderTest d;
    d.activate();  // codes 26, 27 and 30 answer only an active driver
    for (uint16_t id : {uint16_t(0), uint16_t(19), uint16_t(0xFFFF), uint16_t(1600)}) {
        EXPECT_EQ(d.get(id), 0) << id;
        EXPECT_EQ(d.set(id, 5).ax, 0) << id;
    }
}

TEST(ParamTable, ScreenClearAtCloseReadsZeroInOverlayModeUnderOneIdOnly) {
    gdtest::DriverUnderTest d;
    d.activate();  // codes 26, 27 and 30 answer only an active driver
    d.set(1089, 1);
    EXPECT_EQ(d.get(106), 0);
    EXPECT_EQ(d.get(107), 0xFFFF);
}

TEST(ParamTable, PendingActionRunsOnceWhenActionsMayRunAgain) {
    gdtest::DriverUnderTest d;
    d.activate();  // codes 26, 27 and 30 answer only an active driver
    d.set(230, 0);
    d.set(229, 1);
    d.set(221, 3);
    // The pending action is the menu at load: two Esc keys leave it (the first its opening step reads).
    d.quarn.callback().queue_key(0x1B);
    d.quarn.callback().queue_key(0x1B);
    d.set(230, 1);
    EXPECT_EQ(d.get(229), 0) << "the pending action ran";
    EXPECT_EQ(d.get(230), 0) << "actions keep waiting";
    EXPECT_EQ(d.get(221), 3) << "write mode kept around the action";
    d.set(230, 1);
    EXPECT_EQ(d.get(230), 1) << "nothing pending: a plain store";
}

TEST(ParamTable, WindowVariablesFollowTheCurrentWindow) {
    gdtest::DriverUnderTest d;
    d.activate();  // codes 26, 27 and 30 answer only an active driver
    d.set(222, 5);
    pc::Regs r = d.quarn.fresh_regs();
    r.ax = 104;
    r.bx = 222;
    EXPECT_EQ(d.quarn.call(r).ax, 2) << "window 1 keeps its own colour";
    r.ax = 105;
    r.bx = 222;
    r.cx = 6;
    d.quarn.call(r);
    EXPECT_EQ(d.get(222), 5) << "window 0's colour is back after the overlay call";
    r.ax = 104;
    EXPECT_EQ(d.quarn.call(r).ax, 6);
}

TEST(ExtParam, AddressIsAFarPointerIntoTheDataSegment) {
    gdtest::DriverUnderTest d;
    d.activate();  // codes 26, 27 and 30 answer only an active driver
    pc::Regs r = d.quarn.fresh_regs();
    r.bx = 301;
    r.dx = 0x7777;
    pc::Regs out = d.call(26, r);
    EXPECT_EQ(out.dx, d.ds);
    EXPECT_EQ(out.ax, offsetof(gd::DriverData, ext_param));

    r.bx = 300;
    out = d.call(26, r);
    EXPECT_EQ(out.ax, 0);
    EXPECT_EQ(out.dx, 0x7777);
}

TEST(ExtParam, RealParameterIsCopiedFromTheCallersBuffer) {
    gdtest::DriverUnderTest d;
    d.activate();  // codes 26, 27 and 30 answer only an active driver
    d.set(105, 0);  // code 29 is an output code
    const double value = 2.5;
    std::vector<uint8_t> bytes(8);
    std::memcpy(bytes.data(), &value, 8);
    pc::FarPtr p = d.quarn.place_bytes(bytes);
    pc::Regs r = d.quarn.fresh_regs();
    r.es = p.seg;
    r.si = p.off;
    r.bx = 300;
    d.call(29, r);
    EXPECT_EQ(d.m.mem().read8(pc::FarPtr{d.ds, uint16_t(offsetof(gd::DriverData, ext_param) + 7)}), 0);
    r.bx = 301;
    d.call(29, r);
    double stored;
    std::memcpy(&stored, d.data().ext_param, 8);
    EXPECT_EQ(stored, 2.5);
}

}  // namespace
