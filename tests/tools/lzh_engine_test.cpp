// The compressed-file engine against the fixtures: every member that lhasa extracts comes out of the
// engine byte for byte; refused methods, truncated, corrupt and hostile archives fail as they should.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>

#include "host/scratch_folder.h"
#include "tests/tools/tools_fixture.h"
#include "tools/lzh_engine.h"
#include "tools/tool_dos.h"
#include "tools/tool_heap.h"

namespace {

namespace fs = std::filesystem;
using tools::lzh::MemberInfo;

const fs::path kFixtures = fs::path(GD_FIXTURES_DIR) / "lzh";

std::vector<uint8_t> host_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// What lhasa, the judge, extracts from an archive: member name (upper case) to its bytes. Empty when
// lhasa is not installed.
std::map<std::string, std::vector<uint8_t>> lhasa_members(const fs::path& archive) {
    std::map<std::string, std::vector<uint8_t>> out;
    if (std::system("command -v lhasa > /dev/null 2>&1") != 0) return out;
    host::ScratchFolder dir("gd_lhasa_");
    const std::string cmd = "cd '" + dir.path().string() + "' && lhasa xq '" + archive.string() + "' > /dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return out;
    for (const auto& e : fs::directory_iterator(dir.path())) out[upper(e.path().filename().string())] = host_file(e.path());
    return out;
}

// The member names of an archive through the engine's own header walk.
std::vector<std::string> member_names(host::ToolSession& s, const std::string& archive) {
    std::vector<std::string> names;
    MemberInfo info;
    for (int r = tools::lzh::lzh_read_header(s.tool(), archive, info); r == 0; r = tools::lzh::lzh_next_header(s.tool(), archive, info))
        names.push_back(info.name);
    return names;
}

void copy_fixture(host::ToolSession& s, const fs::path& from, const std::string& name) { s.put_file(name, host_file(from)); }

class LhasaJudged : public ::testing::TestWithParam<const char*> {};

TEST_P(LhasaJudged, EveryMemberAsLhasaExtractsIt) {
    const fs::path archive = kFixtures / GetParam();
    auto judged = lhasa_members(archive);
    if (judged.empty()) GTEST_SKIP() << "lhasa is not installed";
    host::ToolSession s;
    copy_fixture(s, archive, "ARC.LZH");
    const auto names = member_names(s, "C:\\ARC.LZH");
    ASSERT_EQ(names.size(), judged.size());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ASSERT_EQ(tools::lzh::lzh_expand_file(s.tool(), "C:\\ARC.LZH", name, "C:\\OUT.BIN"), 0);
        EXPECT_EQ(s.file("OUT.BIN"), judged.at(upper(name)));
        EXPECT_EQ(tools::lzh::lzh_unpacked_size(s.tool(), "C:\\ARC.LZH", name), int32_t(judged.at(upper(name)).size()));
    }
    EXPECT_EQ(tools::heap::check(s.tool()), tools::heap::State::empty) << "every decoder freed";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LhasaJudged, ::testing::Values("STORED.LZH", "LH1.LZH"),
                         [](const auto& info) { return std::string(info.param).substr(0, std::string(info.param).find('.')); });

TEST(LzhEngine, Lh5MembersAreRefusedAndLeaveNoOutput) {
    host::ToolSession s;
    copy_fixture(s, kFixtures / "LH5.LZH", "ARC.LZH");
    EXPECT_EQ(tools::lzh::lzh_expand_file(s.tool(), "C:\\ARC.LZH", "REPEAT.TXT", "C:\\OUT.TXT"), -3);
    EXPECT_FALSE(s.has_file("OUT.TXT"));
    // The stored members of the same archive expand.
    EXPECT_EQ(tools::lzh::lzh_expand_file(s.tool(), "C:\\ARC.LZH", "SHORT.TXT", "C:\\OUT.TXT"), 0);
    EXPECT_EQ(s.file("OUT.TXT").size(), 27u);
}

TEST(LzhEngine, EmptyMemberAndStamp) {
    host::ToolSession s;
    copy_fixture(s, kFixtures / "LH1.LZH", "ARC.LZH");
    s.put_file("OUT.DAT", std::string("old contents"));
    ASSERT_EQ(tools::lzh::lzh_expand_file(s.tool(), "C:\\ARC.LZH", "c:\\any\\empty.dat", "C:\\OUT.DAT"), 0);
    EXPECT_TRUE(s.file("OUT.DAT").empty());
    MemberInfo info;
    ASSERT_EQ(tools::lzh::lzh_read_header(s.tool(), "C:\\ARC.LZH", info), 0);
    EXPECT_EQ(tools::file_time(s.tool(), "C:\\OUT.DAT"), int64_t(uint32_t(info.date) << 16 | info.time));
}

struct HostileCase {
    const char* file;
    const char* member;
    int expand;    // lzh_expand_file
    int is_archive;
};
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.member << " of " << c.file; }

class HostileTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileTest, FailsCleanly) {
    const HostileCase& c = GetParam();
    host::ToolSession s;
    copy_fixture(s, kFixtures / "hostile" / c.file, "ARC.LZH");
    EXPECT_EQ(tools::lzh::lzh_is_archive(s.tool(), "C:\\ARC.LZH", c.member), c.is_archive);
    EXPECT_EQ(tools::lzh::lzh_expand_file(s.tool(), "C:\\ARC.LZH", c.member, "C:\\OUT.BIN"), c.expand);
    if (c.expand != 0) {
        EXPECT_FALSE(s.has_file("OUT.BIN"));
    }
    for (const auto& st : s.tool().d.streams) EXPECT_EQ(st.flags, 0) << "a stream left open";
    EXPECT_EQ(tools::heap::check(s.tool()), tools::heap::State::empty);
}

INSTANTIATE_TEST_SUITE_P(
    Archives, HostileTest,
    ::testing::Values(HostileCase{"cut_in_data.lzh", "REPEAT.TXT", -3, 1},
                      HostileCase{"cut_in_header.lzh", "REPEAT.TXT", -1, 0},
                      HostileCase{"bad_checksum.lzh", "NOISE.BIN", -1, 0},  // the walk stops at the bad header
                      HostileCase{"bad_checksum.lzh", "REPEAT.TXT", 0, 1},
                      HostileCase{"header_smaller_than_name.lzh", "X.TXT", -1, 0},
                      HostileCase{"stored_sizes_differ.lzh", "S.TXT", -3, 1},
                      HostileCase{"unknown_method.lzh", "U.TXT", -3, 1},
                      HostileCase{"lh1_garbage.lzh", "G.TXT", -3, 1},
                      HostileCase{"lh1_huge_unpacked.lzh", "H.TXT", -1, 1},  // no drive has the room
                      HostileCase{"packed_past_end.lzh", "P.TXT", -3, 1},
                      HostileCase{"lh1_one_byte_more.lzh", "REPEAT.TXT", -3, 1},
                      HostileCase{"lh1_one_byte_more.lzh", "NOISE.BIN", 0, 1},
                      HostileCase{"empty_archive.lzh", "A.DAT", -1, 0},
                      HostileCase{"end_mark_only.lzh", "A.DAT", -1, 0}),
    [](const auto& info) {
        std::string n = std::string(info.param.file) + "_" + info.param.member;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Decoding stops at the first code that runs past the packed data, whatever the unpacked size says.
TEST(LzhEngine, HugeUnpackedSizeStopsAtTheEndOfThePackedData) {
    host::ToolSession s;
    copy_fixture(s, kFixtures / "hostile" / "lh1_huge_unpacked.lzh", "ARC.LZH");
    tools::Tool& t = s.tool();
    auto state = tools::lzh::lzh_open(t, "C:\\ARC.LZH", "H.TXT");
    ASSERT_TRUE(state.has_value());
    const tools::io::Stream out = tools::io::open(t, "C:\\OUT.BIN", "wb");
    EXPECT_EQ(tools::lzh::lzh_expand(t, *state, out), -1);
    tools::io::close(t, out);
    tools::lzh::lzh_close(t, *state);
    EXPECT_LE(s.file("OUT.BIN").size(), 16u * 8 * 60) << "at most a match per bit of the packed data";
}

TEST(LzhEngine, HeaderReadersDoNotTestTheChecksum) {
    host::ToolSession s;
    copy_fixture(s, kFixtures / "hostile" / "bad_checksum.lzh", "ARC.LZH");
    EXPECT_EQ(member_names(s, "C:\\ARC.LZH").size(), 8u);
}

TEST(LzhEngine, FreeSpaceCountsTheOldOutput) {
    host::ToolSession s;
    copy_fixture(s, kFixtures / "STORED.LZH", "ARC.LZH");
    s.put_file("OUT.BIN", std::vector<uint8_t>(60000, 1));
    // REPEAT.TXT unpacks to 120,017 bytes; DOS counts free space in clusters of 2 KiB here.
    s.pc().dos().drives().find('C')->free_bytes = 50000;
    EXPECT_EQ(tools::lzh::lzh_expand_file(s.tool(), "C:\\ARC.LZH", "REPEAT.TXT", "C:\\OUT.BIN"), -1);
    EXPECT_EQ(s.file("OUT.BIN").size(), 60000u) << "refused before the old output was cut";
    s.pc().dos().drives().find('C')->free_bytes = 70000;
    EXPECT_EQ(tools::lzh::lzh_expand_file(s.tool(), "C:\\ARC.LZH", "REPEAT.TXT", "C:\\OUT.BIN"), 0);
    EXPECT_EQ(s.file("OUT.BIN").size(), 120017u);
}

TEST(LzhEngine, ExpandFilesByNameListEntries) {
    host::ToolSession s;
    copy_fixture(s, kFixtures / "LH1.LZH", "ARC.LZH");
    const auto judged = lhasa_members(kFixtures / "LH1.LZH");
    tools::dos::make_directory(s.tool(), "C:\\T");
    // A.DAT,B.DAT expands the member A.DAT as the file B.DAT; SHORT.TXT twice gets a copy for the second.
    const std::vector<std::string> names = {"a.dat,B.DAT", "SHORT.TXT", "SHORT.TXT,AGAIN.TXT"};
    EXPECT_EQ(tools::lzh::lzh_expand_files(s.tool(), "C:\\", "ARC.LZH", "C:\\T", names, nullptr), 3);
    EXPECT_TRUE(s.has_file("T/B.DAT"));
    EXPECT_FALSE(s.has_file("T/A.DAT"));
    EXPECT_EQ(s.file("T/AGAIN.TXT"), s.file("T/SHORT.TXT"));
    if (!judged.empty()) {
        EXPECT_EQ(s.file("T/B.DAT"), judged.at("A.DAT"));
    }
}

TEST(LzhEngine, PrefixMatchingOvershoots) {
    host::ToolSession s;
    copy_fixture(s, kFixtures / "STORED.LZH", "ARC.LZH");
    tools::dos::make_directory(s.tool(), "C:\\T");
    // "A.DAT" is the beginning of A.DATA too: the member behind it overwrites X.DAT, and B.DAT is never reached.
    const std::vector<std::string> names = {"A.DAT,X.DAT", "B.DAT"};
    EXPECT_EQ(tools::lzh::lzh_expand_files(s.tool(), "C:\\", "ARC.LZH", "C:\\T", names, nullptr), 2);
    EXPECT_EQ(s.file("T/X.DAT").size(), 720u) << "A.DATA's bytes";
    EXPECT_FALSE(s.has_file("T/B.DAT"));
}

TEST(LzhEngine, ExpandFilesFailures) {
    host::ToolSession s;
    const std::vector<std::string> names = {"REPEAT.TXT"};
    EXPECT_EQ(tools::lzh::lzh_expand_files(s.tool(), "C:\\", "NONE.LZH", "C:\\", names, nullptr), -1);
    copy_fixture(s, kFixtures / "LH5.LZH", "ARC.LZH");
    EXPECT_EQ(tools::lzh::lzh_expand_files(s.tool(), "C:\\", "ARC.LZH", "C:\\", names, nullptr), -3);
    EXPECT_FALSE(s.has_file("REPEAT.TXT"));
    s.pc().dos().drives().find('C')->free_bytes = 100;
    copy_fixture(s, kFixtures / "STORED.LZH", "ARC.LZH");
    EXPECT_EQ(tools::lzh::lzh_expand_files(s.tool(), "C:\\", "ARC.LZH", "C:\\", names, nullptr), -2);
}

TEST(LzhEngine, ListFilesSumsMatchedMembers) {
    host::ToolSession s;
    copy_fixture(s, kFixtures / "STORED.LZH", "ARC.LZH");
    EXPECT_EQ(tools::lzh::lzh_list_files(s.tool(), "ARC.LZH", "C:\\", std::vector<std::string>{"SHORT.TXT", "B.DAT,Z"}), 27 + 2048);
    // A.DAT is the start of A.DATA as well: both count.
    EXPECT_EQ(tools::lzh::lzh_list_files(s.tool(), "ARC.LZH", "C:\\", std::vector<std::string>{"A.DAT"}), 800 + 720);
    EXPECT_EQ(tools::lzh::lzh_list_files(s.tool(), "ARC.LZH", "C:\\", std::vector<std::string>{"SHORT.TXT", "NONE"}), -2);
    EXPECT_EQ(tools::lzh::lzh_list_files(s.tool(), "NONE.LZH", "C:\\", std::vector<std::string>{"A"}), -1);
}

TEST(LzhEngine, PositionTables) {
    struct Case {
        uint8_t v, code, bits;
    };
    for (const Case& c : {Case{0, 0, 3}, Case{31, 0, 3}, Case{32, 1, 4}, Case{79, 3, 4}, Case{80, 4, 5}, Case{143, 11, 5},
                          Case{144, 12, 6}, Case{191, 23, 6}, Case{192, 24, 7}, Case{239, 47, 7}, Case{240, 48, 8},
                          Case{255, 63, 8}}) {
        EXPECT_EQ(tools::lzh::lzh_position_code(c.v), c.code) << int(c.v);
        EXPECT_EQ(tools::lzh::lzh_position_bits(c.v), c.bits) << int(c.v);
    }
}

}  // namespace
