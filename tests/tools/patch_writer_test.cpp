// The patch writer: slots, count, name and trailer written in place; the area's own description checked
// against the file; every byte outside the area kept.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/case_name.h"
#include "tests/tools/tools_fixture.h"
#include "tools/patch_writer.h"

namespace {

using gdtest::PrintTo;

using tools_test::class_bit;
using tools_test::expect_same_outside;
using tools_test::Line;
using tools_test::text_record;

constexpr size_t kAreaEnd = reg8514::kPatchAreaBytes;

std::string records(int n, int mask = class_bit(2)) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        Line l;
        l.name = "Rec" + std::to_string(i);
        l.x = 1024, l.y = 768, l.mhz = 60 + i;
        l.gen_cntl = mask, l.input_clk = 8, l.output_clk = 26, l.mux_cntl = 30;
        s += text_record(l);
    }
    return s;
}

struct PatchRun {
    int result;
    std::vector<uint8_t> before, after;
    size_t at;
};

PatchRun patch(host::ToolSession& s, std::vector<uint8_t> file, const std::string& monitor, int value, int hr3 = 0) {
    s.put_file("DRV.EXE", file);
    s.put_file("MON.TXT", monitor);
    PatchRun r;
    r.before = file;
    r.at = tools_test::marker_at(file);
    r.result = tools::patch_driver(s.tool(), "C:\\MON.TXT", "C:\\DRV.EXE", value, hr3);
    r.after = s.file("DRV.EXE");
    return r;
}

TEST(PatchWriter, MoreRecordsThanSlotsWritesTheFirstEight) {
    host::ToolSession s;
    PatchRun r = patch(s, tools_test::patch_file(), records(11), 2);
    EXPECT_EQ(r.result, 8);
    auto a = tools_test::area_of(r.after, r.at);
    EXPECT_EQ(a.header.count, 8);
    EXPECT_EQ(a.header.capacity, 8);
    EXPECT_EQ(a.header.first, 0x1000);
    EXPECT_STREQ(reinterpret_cast<const char*>(a.header.monitor_name), "Rec0");
    for (int i = 0; i < 8; ++i) EXPECT_EQ(a.slots[i].mhz, 60 + i);
    EXPECT_EQ(a.trailer.first, 0);
    expect_same_outside(r.before, r.after, r.at, r.at + kAreaEnd);
}

TEST(PatchWriter, NoUsableRecordKeepsTheNameAndWritesCountZero) {
    host::ToolSession s;
    std::vector<uint8_t> file = tools_test::patch_file();
    const size_t at = tools_test::marker_at(file);
    tools_test::put16(file, at + 14, 3);  // a count from an earlier patch
    PatchRun r = patch(s, file, records(3, class_bit(1)), 2);
    EXPECT_EQ(r.result, 0);
    auto a = tools_test::area_of(r.after, at);
    EXPECT_EQ(a.header.count, 0);
    EXPECT_EQ(a.header.monitor_name[0], ' ') << "the name keeps its old text";
    EXPECT_EQ(a.slots[0].width, 1024) << "slot 0 as the driver's file has it";
    expect_same_outside(r.before, r.after, at + 14, at + 16);
}

TEST(PatchWriter, TrailerCarriesTheHr3SwitchOnlyInBoardMode) {
    struct Case {
        int value, hr3;
        uint16_t second;
    };
    for (const Case& c : {Case{2, 7, 7}, Case{2, 0, 0x5555}, Case{12, 7, 0x5555}}) {
        host::ToolSession s;
        std::vector<uint8_t> file = tools_test::patch_file();
        const size_t at = tools_test::marker_at(file);
        tools_test::put16(file, at + 376, 0x1111);
        tools_test::put16(file, at + 378, 0x5555);  // 2 bytes or 4: the second word stays unless written
        auto ports = tools_test::DetectPorts::of_class(2);
        tools_test::attach(s.pc().machine(), ports.get());
        PatchRun r = patch(s, file, records(2, class_bit(2) | class_bit(7)), c.value, c.hr3);
        EXPECT_GE(r.result, 1);
        EXPECT_EQ(tools_test::get16(r.after, at + 376), 0);
        EXPECT_EQ(tools_test::get16(r.after, at + 378), c.second) << c.value << " " << c.hr3;
    }
}

TEST(PatchWriter, ResolutionModeWritesOneRecord) {
    host::ToolSession s;
    auto ports = tools_test::DetectPorts::of_class(2);
    tools_test::attach(s.pc().machine(), ports.get());
    PatchRun r = patch(s, tools_test::patch_file(), records(5), 12);  // -sMR1: 1024 x 768 x 8
    EXPECT_EQ(r.result, 1);
    auto a = tools_test::area_of(r.after, r.at);
    EXPECT_EQ(a.header.count, 1);
    EXPECT_EQ(a.slots[0].mhz, 60);
    EXPECT_EQ(a.slots[1].width, 0) << "slot 1 untouched";
    expect_same_outside(r.before, r.after, r.at, r.at + kAreaEnd);
}

TEST(PatchWriter, PartialMarkerBeforeTheRealOneAndTwoAreas) {
    host::ToolSession s;
    std::vector<uint8_t> one = tools_test::patch_file(10, 10);
    std::vector<uint8_t> file(one.begin(), one.begin() + 10);
    const auto& m = reg8514::kPatchMarkerBytesValue;
    file.insert(file.end(), m.begin(), m.begin() + 5);  // "ZTLXT" and then the real marker
    file.insert(file.end(), one.begin() + 10, one.end());
    file.insert(file.end(), one.begin(), one.end());  // a second area behind the first
    PatchRun r = patch(s, file, records(1), 2);
    EXPECT_EQ(r.result, 1);
    const size_t first = 15;
    EXPECT_EQ(tools_test::area_of(r.after, first).header.count, 1);
    expect_same_outside(r.before, r.after, first, first + kAreaEnd);
}

TEST(PatchWriter, RawNameOf39CharactersGetsAZeroByte) {
    host::ToolSession s;
    std::string rec = "B" + std::string(39, 'M');
    const uint16_t words[18] = {1024, 768, 8, 65, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, uint16_t(class_bit(2)), 8, 26, 30};
    for (uint16_t w : words) rec += std::string{char(w & 0xFF), char(w >> 8)};
    PatchRun r = patch(s, tools_test::patch_file(), rec, 2);
    ASSERT_EQ(r.result, 1);
    auto a = tools_test::area_of(r.after, r.at);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(a.header.monitor_name), 39), std::string(39, 'M'));
    EXPECT_EQ(a.header.monitor_name[39], 0);
}

struct BadAreaCase {
    const char* what;
    uint16_t capacity;
    size_t after;  // bytes behind the area
};

class BadAreaTest : public ::testing::TestWithParam<BadAreaCase> {};

// An area that the file cannot hold as it describes it is no area: -3 and the file unchanged.
TEST_P(BadAreaTest, IsRefusedAndNothingIsWritten) {
    const BadAreaCase& c = GetParam();
    host::ToolSession s;
    std::vector<uint8_t> file = tools_test::patch_file(64, c.after);
    file.resize(file.size() - (c.after == 0 ? 1 : 0));  // with no bytes behind, the trailer is cut by one
    tools_test::put16(file, 64 + 12, c.capacity);
    PatchRun r = patch(s, file, records(3), 2);
    EXPECT_EQ(r.result, tools::kPatchNoArea);
    EXPECT_EQ(r.after, r.before);
}

INSTANTIATE_TEST_SUITE_P(Areas, BadAreaTest,
                         ::testing::Values(BadAreaCase{"capacity_9", 9, 400}, BadAreaCase{"capacity_65535", 65535, 400},
                                           BadAreaCase{"area_crossing_the_end", 8, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(PatchWriter, SmallerCapacityWritesWithinIt) {
    for (uint16_t capacity : {uint16_t(0), uint16_t(2)}) {
        host::ToolSession s;
        std::vector<uint8_t> file = tools_test::patch_file(64, 0);
        const size_t area_end = 64 + 8 + 48 + capacity * 40 + 4;
        file.resize(area_end);  // the file ends right behind the smaller area's trailer
        tools_test::put16(file, 64 + 12, capacity);
        PatchRun r = patch(s, file, records(5), 2, 7);
        EXPECT_EQ(r.result, capacity);
        EXPECT_EQ(tools_test::get16(r.after, 64 + 14), capacity);
        EXPECT_EQ(tools_test::get16(r.after, area_end - 2), 7) << "the trailer behind the last slot";
        expect_same_outside(r.before, r.after, 64 + 8, area_end);
    }
}

TEST(PatchWriter, FailuresToOpen) {
    host::ToolSession s;
    EXPECT_EQ(tools::patch_driver(s.tool(), "C:\\MON.TXT", "C:\\DRV.EXE", 2, 0), tools::kPatchOpenOrIo) << "no target";
    s.put_file("DRV.EXE", tools_test::patch_file());
    EXPECT_EQ(tools::patch_driver(s.tool(), "C:\\MON.TXT", "C:\\DRV.EXE", 2, 0), tools::kPatchOpenOrIo) << "no monitor";
    s.put_file("MON.TXT", records(1));
    EXPECT_EQ(tools::patch_driver(s.tool(), "C:\\MON.TXT", "C:\\DRV.EXE", 0, 0), tools::kPatchBadValue);
    EXPECT_EQ(tools::patch_driver(s.tool(), "C:\\MON.TXT", "C:\\DRV.EXE", 21, 0), tools::kPatchBadValue);
    s.put_file("PLAIN.EXE", std::string(1000, 'x'));
    EXPECT_EQ(tools::patch_driver(s.tool(), "C:\\MON.TXT", "C:\\PLAIN.EXE", 2, 0), tools::kPatchNoArea);
    // Every stream was closed again on the way out.
    for (const auto& st : s.tool().d.streams) EXPECT_EQ(st.flags, 0);
}

TEST(PatchWriter, ReadOnlyTargetIsNotOpened) {
    host::ToolSession s;
    s.put_file("DRV.EXE", tools_test::patch_file());
    s.put_file("MON.TXT", records(1));
    std::filesystem::permissions(s.pc().drive_c() / "DRV.EXE", std::filesystem::perms::owner_read);
    EXPECT_EQ(tools::patch_driver(s.tool(), "C:\\MON.TXT", "C:\\DRV.EXE", 2, 0), tools::kPatchOpenOrIo);
    EXPECT_EQ(s.file("DRV.EXE"), tools_test::patch_file());
}

}  // namespace
