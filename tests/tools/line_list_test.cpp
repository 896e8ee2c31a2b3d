// The line-list class: construction through the prototype, growth, the file reader's line rules, search,
// insertion and removal by name lists, the directory lister and the sort.
#include <gtest/gtest.h>

#include "tests/case_name.h"
#include "tests/tools/tools_fixture.h"
#include "tools/line_list.h"
#include "tools/tool_dos.h"
#include "tools/tool_heap.h"

namespace {

using gdtest::PrintTo;

namespace ll = tools::linelist;

struct ListBench {
    host::ToolSession s;
    tools::Tool& t = s.tool();
    pc::FarPtr handle = ll::prototype(t);

    explicit ListBench(int capacity = 0) { EXPECT_EQ(ll::construct(t, handle, capacity), 0); }
    ~ListBench() {
        if (handle != ll::prototype(t)) ll::destroy(t, handle);
    }
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (int i = 0; i < ll::count(t, handle); ++i) out.push_back(ll::line(t, handle, i));
        return out;
    }
};

TEST(LineList, ConstructDestroyAndTheHandle) {
    host::ToolSession s;
    tools::Tool& t = s.tool();
    pc::FarPtr h = ll::prototype(t);
    ASSERT_EQ(ll::construct(t, h, 3), 0);
    EXPECT_NE(h, ll::prototype(t));
    EXPECT_EQ(ll::capacity(t, h), 3);
    EXPECT_EQ(ll::count(t, h), 0);
    // A second construct through a handle that already names a list: the handle goes back to the prototype.
    pc::FarPtr again = h;
    EXPECT_EQ(ll::construct(t, again, 3), -1);
    EXPECT_EQ(again, ll::prototype(t));
    ll::destroy(t, h);
    EXPECT_EQ(h, ll::prototype(t));
    EXPECT_EQ(tools::heap::check(t), tools::heap::State::empty);
    EXPECT_EQ(ll::construct(t, h, -1), -1) << "a count of -1 makes no list";
    EXPECT_EQ(h, ll::prototype(t));
}

TEST(LineList, GrowsFromCapacityZeroByATenthPlusOne) {
    ListBench b(0);
    std::vector<int> capacities;
    for (int i = 0; i < 14; ++i) {
        ASSERT_EQ(ll::insert(b.t, b.handle, -1, "line " + std::to_string(i)), 0);
        capacities.push_back(ll::capacity(b.t, b.handle));
    }
    EXPECT_EQ(capacities, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 12, 14, 14}));
    EXPECT_EQ(ll::line(b.t, b.handle, 13), "line 13");
}

TEST(LineList, InsertRemoveReplaceCopyOut) {
    ListBench b(2);
    ll::insert(b.t, b.handle, -1, "b");
    ll::insert(b.t, b.handle, 0, "a");
    ll::insert(b.t, b.handle, 2, "d");
    ll::insert(b.t, b.handle, 2, "c");
    EXPECT_EQ(b.lines(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(ll::remove(b.t, b.handle, 1), 0);
    EXPECT_EQ(ll::replace(b.t, b.handle, 0, "A longer line"), 0);
    EXPECT_EQ(b.lines(), (std::vector<std::string>{"A longer line", "c", "d"}));
    char buffer[6];
    EXPECT_EQ(ll::copy_out(b.t, b.handle, 0, buffer), 0);
    EXPECT_EQ(std::string(buffer, 6), "A long");
    // Every operation that takes an index checks it.
    for (int bad : {-1, 3, 100}) {
        EXPECT_EQ(ll::remove(b.t, b.handle, bad), -1);
        EXPECT_EQ(ll::replace(b.t, b.handle, bad, "x"), -1);
        EXPECT_EQ(ll::copy_out(b.t, b.handle, bad, buffer), -1);
        EXPECT_EQ(ll::line_length(b.t, b.handle, bad), -1);
    }
    EXPECT_EQ(ll::insert(b.t, b.handle, 5, "x"), -1);
    EXPECT_EQ(ll::line_length(b.t, b.handle, 1), 2);
    EXPECT_EQ(ll::last_index(b.t, b.handle), 2);
    EXPECT_EQ(ll::stub(b.t, b.handle), -1);
}

struct ReadCase {
    const char* what;
    std::string file;
    std::vector<std::string> lines;
};

class ReadFileTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadFileTest, OneLinePerLineEnd) {
    ListBench b(0);
    b.s.put_file("IN.TXT", GetParam().file);
    EXPECT_EQ(ll::read_file(b.t, b.handle, "C:\\IN.TXT"), 0);
    EXPECT_EQ(b.lines(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadFileTest,
    ::testing::Values(ReadCase{"final_line_feed", "one\r\ntwo\r\n", {"one", "two"}},
                      ReadCase{"no_final_line_feed", "one\ntwo", {"one", "two"}},
                      ReadCase{"empty_lines_kept", "\n\nx\n", {"", "", "x"}},
                      ReadCase{"eof_mark", "one\r\n\x1Atwo\r\n", {"one"}},
                      ReadCase{"empty_file", "", {}},
                      ReadCase{"line_of_1023_is_cut", std::string(1023, 'x') + "\nnext\n", {std::string(1022, 'x'), "next"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(LineList, ReadAndWriteFileFailures) {
    ListBench b(0);
    EXPECT_EQ(ll::read_file(b.t, b.handle, "C:\\NONE.TXT"), -1);
    b.s.put_file("OLD.TXT", std::string("x"));
    EXPECT_EQ(ll::write_file(b.t, b.handle, "C:\\OLD.TXT"), 0) << "an empty list deletes the file";
    EXPECT_FALSE(b.s.has_file("OLD.TXT"));
    ll::insert(b.t, b.handle, -1, "first");
    ll::insert(b.t, b.handle, -1, "second");
    EXPECT_EQ(ll::write_file(b.t, b.handle, "C:\\OUT.TXT"), 0);
    const auto out = b.s.file("OUT.TXT");
    EXPECT_EQ(std::string(out.begin(), out.end()), "first\r\nsecond\r\n");
    EXPECT_EQ(ll::write_file(b.t, b.handle, "Q:\\OUT.TXT"), -1);
}

TEST(LineList, ReadFileRunsShortOfMemory) {
    ListBench b(0);
    std::string big;
    for (int i = 0; i < 400; ++i) big += std::string(1000, char('a' + i % 26)) + "\n";
    b.s.put_file("BIG.TXT", big);
    EXPECT_EQ(ll::read_file(b.t, b.handle, "C:\\BIG.TXT"), -4) << "the 128 KiB heap holds fewer lines";
    EXPECT_GT(ll::count(b.t, b.handle), 50);
}

TEST(LineList, FindFromAStart) {
    ListBench b(0);
    for (const char* l : {"echo off", "C:\\TALIX\\TALIXINI.EXE /Q", "path c:\\dos", "c:\\talix\\talixini.exe"})
        ll::insert(b.t, b.handle, -1, l);
    EXPECT_EQ(ll::find(b.t, b.handle, "TalixIni.exe", 0), 1);
    EXPECT_EQ(ll::find(b.t, b.handle, "talixini.exe", 2), 3);
    EXPECT_EQ(ll::find(b.t, b.handle, "talixini", -1), -1);
    EXPECT_EQ(ll::find(b.t, b.handle, "talixini", 4), -1);
    EXPECT_EQ(ll::find(b.t, b.handle, "none", 0), -1);
}

TEST(LineList, NameListOperations) {
    ListBench b(0);
    for (const char* l : {"one", "two", "three"}) ll::insert(b.t, b.handle, -1, l);
    const std::vector<std::string> names = {"x", "y"};
    EXPECT_EQ(ll::insert_many(b.t, b.handle, 1, names), 0);
    EXPECT_EQ(b.lines(), (std::vector<std::string>{"one", "x", "y", "two", "three"}));
    EXPECT_EQ(ll::insert_after(b.t, b.handle, "THREE", names), 0);
    EXPECT_EQ(b.lines(), (std::vector<std::string>{"one", "x", "y", "two", "three", "x", "y"}));
    EXPECT_EQ(ll::insert_after(b.t, b.handle, "none", names), -1);
    // Matching lines next to each other all go.
    EXPECT_EQ(ll::remove_matching(b.t, b.handle, names), 0);
    EXPECT_EQ(b.lines(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(ll::insert_many(b.t, b.handle, -1, names), 0);
    EXPECT_EQ(b.lines(), (std::vector<std::string>{"one", "two", "three", "x", "y"}));
}

TEST(LineList, AddDirAndSort) {
    ListBench b(0);
    tools::dos::make_directory(b.t, "C:\\D");
    for (const char* n : {"D/B.TXT", "D/A.TXT", "D/C.DAT"}) b.s.put_file(n, std::string("x"));
    tools::dos::make_directory(b.t, "C:\\D\\SUB.TXT");
    ll::insert(b.t, b.handle, -1, "end");
    EXPECT_EQ(ll::add_dir(b.t, b.handle, 0, "C:\\D", "*.TXT"), 2);
    EXPECT_EQ(ll::add_dir(b.t, b.handle, -1, "C:\\D\\", "*.DAT"), 1);
    EXPECT_EQ(b.lines(), (std::vector<std::string>{"C:\\D\\A.TXT", "C:\\D\\B.TXT", "end", "C:\\D\\C.DAT"}));
    auto descending = [](std::string_view a, std::string_view b) { return a < b ? 1 : 0; };
    EXPECT_EQ(ll::sort(b.t, b.handle, descending), 3);
    EXPECT_EQ(b.lines(), (std::vector<std::string>{"end", "C:\\D\\C.DAT", "C:\\D\\B.TXT", "C:\\D\\A.TXT"}));
}

}  // namespace
