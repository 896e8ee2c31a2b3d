// The monitor-file reader: entry types, text records over lines, raw records, numbers, names.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/case_name.h"
#include "tests/tools/tools_fixture.h"

namespace {

using gdtest::PrintTo;

using tools_test::read_all;

std::string name_of(const tools::MonitorTiming& r) { return tools::buffer_text(r.name); }

const std::string kRecord = "T First 1024 768 8 65 1 2 3 4 5 6 7 8 9 10 11 12 13 14\n";

struct ListCase {
    const char* what;
    std::string text;
    std::vector<std::string> names;
};

class ListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListTest, DeliversTheRecordsOfTheList) {
    host::ToolSession s;
    std::vector<std::string> names;
    for (const auto& r : read_all(s, GetParam().text)) names.push_back(name_of(r));
    EXPECT_EQ(names, GetParam().names);
}

std::string raw(const std::string& name) {
    std::string r = "B" + name;
    r.resize(1 + 39, '\0');
    for (int i = 0; i < 18; ++i) r += std::string{char(i + 1), 0};
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListTest,
    ::testing::Values(
        ListCase{"empty", "", {}},
        ListCase{"blank_first_line", "\r\n" + kRecord, {}},
        ListCase{"eof_mark_first", "\x1A" + kRecord, {}},
        ListCase{"eof_mark_between", kRecord + "\x1A" + kRecord, {"First"}},
        ListCase{"comments_around", "; head\r\n* star\r\n" + kRecord + ";between\n" + kRecord + "; last, no LF",
                 {"First", "First"}},
        ListCase{"lower_case_types", "t low 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18\n" + raw("raw").replace(0, 1, "b"),
                 {"low", "raw"}},
        ListCase{"raw_records_back_to_back", raw("one") + raw("two"), {"one", "two"}},
        ListCase{"raw_then_cr_lf_ends", raw("one") + "\r\n" + kRecord, {"one"}},
        ListCase{"raw_cut_short", raw("one").substr(0, 50), {}},
        ListCase{"digit_ends", "1" + kRecord, {}},
        ListCase{"no_final_line_feed", "T Last 640 480 8 25 1 2 3 4 5 6 7 8 9 10 0 0 0 0", {"Last"}},
        ListCase{"multi_line_record", "T Multi 640 480\r\n 8 25 1 2 3 4\r\n5 6 7 8 9 10 0 0 0 0 tail\r\n" + kRecord,
                 {"Multi", "First"}},
        // A record short of numbers is never delivered, and lends nothing to the next one.
        ListCase{"seventeen_numbers_then_record", "T Short 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17\r\n" + kRecord,
                 {"First"}},
        ListCase{"seventeen_numbers_at_end", kRecord + "T Short 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17", {"First"}},
        ListCase{"bad_number_mid_line", "T Bad 1 2 x 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18\r\n" + kRecord, {"First"}},
        ListCase{"name_only", "T\r\n", {}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(MonitorFile, TextRecordFillsEveryFieldInOrder) {
    host::ToolSession s;
    auto r = read_all(s, "T Name_1 1024 768 8 65 0xA3 0x7F 0x84 0x2D 0x658 0x5FB 0x602 0x22 0x23 0x300 0x7F00 "
                         "0x0108 0x1A 0x1E\n");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(name_of(r[0]), "Name_1");  // blanks are put in when a record is chosen, not here
    const uint16_t want[18] = {1024,  768,   8,     65,    0xA3,  0x7F,   0x84, 0x2D, 0x658,
                               0x5FB, 0x602, 0x22,  0x23,  0x300, 0x7F00, 0x108, 0x1A, 0x1E};
    const uint16_t got[18] = {r[0].x,       r[0].y,       r[0].bits_per_pixel, r[0].mhz,         r[0].h_total,
                              r[0].h_disp,  r[0].h_sync_start, r[0].h_syn_width, r[0].v_total,   r[0].v_disp,
                              r[0].v_sync_start, r[0].v_syn_width, r[0].disp_cntl, r[0].ec3,      r[0].gen_cntl,
                              r[0].input_clk, r[0].output_clk, r[0].mux_cntl};
    for (int i = 0; i < 18; ++i) EXPECT_EQ(got[i], want[i]) << "field " << i;
}

struct NumberCase {
    const char* text;
    uint16_t value;
};

TEST(MonitorFile, NumbersAreCIntegerConstantsStoredIn16Bits) {
    const NumberCase cases[] = {{"1024", 1024}, {"0x400", 1024}, {"0X400", 1024}, {"02000", 1024}, {"-1", 0xFFFF},
                                {"+7", 7},      {"70000", 4464}, {"0", 0},       {"-0x10", 0xFFF0}};
    for (const NumberCase& c : cases) {
        host::ToolSession s;
        auto r = read_all(s, std::string("T n ") + c.text + " 768 8 65 1 2 3 4 5 6 7 8 9 10 11 12 13 14\n");
        ASSERT_EQ(r.size(), 1u) << c.text;
        EXPECT_EQ(r[0].x, c.value) << c.text;
    }
}

TEST(MonitorFile, NameKeepsAtMost38CharactersAndEndsInZeros) {
    host::ToolSession s;
    const std::string token(46, 'N');
    tools::MonitorTiming before{};
    std::memset(&before, 0xEE, sizeof before);
    s.put_file("MON.TXT", "T " + token + "X 640 480 8 25 1 2 3 4 5 6 7 8 9 10 0 0 0 0\n" + kRecord);
    tools::Tool& t = s.tool();
    const auto st = tools::io::open(t, "C:\\MON.TXT", "rb");
    tools::MonitorTiming r = before;
    ASSERT_EQ(tools::read_monitor_timing(t, st, r), 1);
    EXPECT_EQ(r.unused, 0xEE) << "byte 0 is not the reader's";
    EXPECT_EQ(std::string(r.name, 38), std::string(38, 'N'));
    EXPECT_EQ(r.name[38], 0);
    EXPECT_EQ(r.x, 640) << "the rest of the token is skipped, not read as a number";
    ASSERT_EQ(tools::read_monitor_timing(t, st, r), 1);
    EXPECT_EQ(name_of(r), "First");
    EXPECT_EQ(tools::read_monitor_timing(t, st, r), 0);
    tools::io::close(t, st);
}

}  // namespace
