// The installation directory and TALIX.CFG: the TALIX variable, the TALIXINI.EXE line of AUTOEXEC.BAT, the
// order of the TALIX.CFG paths, the entry search, the writer and the eraser; talpatch end to end with an
// installation and no monitor file.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/case_name.h"
#include "tests/tools/tools_fixture.h"
#include "tools/talix_cfg.h"
#include "tools/tool_dos.h"
#include "tools/tool_heap.h"

namespace {

using gdtest::PrintTo;

std::vector<uint8_t> entry(const std::string& section, const std::string& key, uint16_t value, const std::string& payload,
                           int length = -1) {
    std::vector<uint8_t> e(36, 0);
    std::memcpy(e.data(), section.data(), std::min<size_t>(section.size(), 16));
    std::memcpy(e.data() + 16, key.data(), std::min<size_t>(key.size(), 16));
    const uint16_t n = uint16_t(length < 0 ? payload.size() : size_t(length));
    e[32] = uint8_t(n), e[33] = uint8_t(n >> 8), e[34] = uint8_t(value), e[35] = uint8_t(value >> 8);
    e.insert(e.end(), payload.begin(), payload.end());
    return e;
}

std::vector<uint8_t> cat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// find_install_dir in a machine whose environment and C:\AUTOEXEC.BAT are given.
struct InstallCase {
    const char* what;
    const char* talix;  // nullptr: not set
    std::string autoexec;  // "" : no file
    int found;
    std::string dir;
};

class InstallDirTest : public ::testing::TestWithParam<InstallCase> {};

TEST_P(InstallDirTest, FindsTheDirectory) {
    const InstallCase& c = GetParam();
    host::ToolSession s;
    if (!c.autoexec.empty()) s.put_file("AUTOEXEC.BAT", c.autoexec);
    tools::Tool& t = s.tool();
    if (c.talix) {
        // The environment of the running tool: a new block for its PSP.
        pc::Environment env{{"TALIX", c.talix}};
        const auto bytes = pc::environment_block(env, "C:\\TOOLS.EXE");
        auto seg = tools::dos::alloc(t, uint16_t((bytes.size() + 15) / 16));
        ASSERT_TRUE(seg.ok);
        t.mem().write_block(pc::linear(seg.value, 0), bytes);
        t.mem().write16(pc::FarPtr{t.psp, 0x2C}, seg.value);
    }
    std::memset(t.d.install_dir, 'Z', sizeof t.d.install_dir);
    EXPECT_EQ(tools::find_install_dir(t, t.d.install_dir), c.found);
    if (c.found) {
        EXPECT_EQ(tools::buffer_text(t.d.install_dir), c.dir);
    }
    EXPECT_EQ(tools::heap::check(t), tools::heap::State::empty) << "the line list is gone again";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InstallDirTest,
    ::testing::Values(
        InstallCase{"talix_set", "D:\\BOARD", "C:\\TALIX\\TALIXINI.EXE\r\n", 1, "D:\\BOARD"},
        InstallCase{"talix_trailing_backslash", "D:\\BOARD\\", "", 1, "D:\\BOARD\\"},
        InstallCase{"autoexec_line", nullptr, "@echo off\r\nC:\\TALIX\\TALIXINI.EXE /Q\r\npath c:\\dos\r\n", 1, "C:\\TALIX"},
        InstallCase{"lower_case", nullptr, "c:\\talix\\talixini.exe\r\n", 1, "c:\\talix"},
        InstallCase{"name_at_column_0", nullptr, "TALIXINI.EXE\r\n", 1, ""},
        InstallCase{"no_line", nullptr, "echo hello\r\n", 0, ""},
        InstallCase{"no_autoexec", nullptr, "", 0, ""},
        InstallCase{"line_too_long", nullptr, "C:\\" + std::string(260, 'd') + "\\TALIXINI.EXE\r\n", 0, ""},
        InstallCase{"directory_too_long_for_the_cfg_path", nullptr, "C:\\" + std::string(240, 'd') + "\\TALIXINI.EXE\r\n", 0, ""}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(InstallDir, TalixValueTooLongForTheBuffer) {
    host::ToolSession s;
    tools::Tool& t = s.tool();
    pc::Environment env{{"TALIX", "D:\\" + std::string(297, 'x')}};
    const auto bytes = pc::environment_block(env, "C:\\TOOLS.EXE");
    auto seg = tools::dos::alloc(t, uint16_t((bytes.size() + 15) / 16));
    t.mem().write_block(pc::linear(seg.value, 0), bytes);
    t.mem().write16(pc::FarPtr{t.psp, 0x2C}, seg.value);
    s.put_file("AUTOEXEC.BAT", std::string("C:\\TALIX\\TALIXINI.EXE\r\n"));
    EXPECT_EQ(tools::find_install_dir(t, t.d.install_dir), 0) << "and AUTOEXEC.BAT is not read";
}

TEST(CfgFindEntry, SectionsKeysAndPayloads) {
    host::ToolSession s;
    s.put_file("TALIX.CFG", cat({entry("INSTALL", "PATH", 1, "C:\\TALIX"), entry("install", "monitor", 7, std::string("C:\\M.MON\0", 9)),
                                 entry("OTHER", "MONITOR", 2, "X")}));
    tools::Tool& t = s.tool();
    const auto st = tools::io::open(t, "C:\\TALIX.CFG", "rb");
    uint16_t value = 0;
    uint8_t payload[300] = {};
    tools::CfgPayload got;
    EXPECT_EQ(tools::cfg_find_entry(t, st, "INSTALL", "MONITOR", value, payload, got), 0);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(got.read, 9u);
    EXPECT_STREQ(reinterpret_cast<char*>(payload), "C:\\M.MON");
    EXPECT_EQ(tools::cfg_find_entry(t, st, "Install", "", value, payload, got), 0) << "an empty key matches the first";
    EXPECT_EQ(value, 1);
    EXPECT_EQ(tools::cfg_find_entry(t, st, "NONE", "", value, payload, got), tools::kCfgNotFound);
    EXPECT_EQ(tools::cfg_find_entry(t, st, "INSTALL_AND_MORE_THAN_15", "", value, payload, got), tools::kCfgNotFound);
    tools::io::close(t, st);
}

// talpatch's TALIX.CFG search, through the monitor path it leaves.
struct CfgCase {
    const char* what;
    std::vector<uint8_t> cfg;
    int result;
    std::string path;
};

class MonitorFromCfgTest : public ::testing::TestWithParam<CfgCase> {};

TEST_P(MonitorFromCfgTest, ReadsThePathOrFails) {
    host::ToolSession s;
    s.put_file("TALIX.CFG", GetParam().cfg);
    tools::Tool& t = s.tool();
    EXPECT_EQ(tools::monitor_path_from_talix_cfg(t), GetParam().result);
    if (GetParam().result == 0) {
        EXPECT_EQ(tools::buffer_text(t.d.monitor_path), GetParam().path);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MonitorFromCfgTest,
    ::testing::Values(
        CfgCase{"found", cat({entry("A", "B", 0, "xx"), entry("INSTALL", "MONITOR", 0, std::string("C:\\MON.TXT\0", 11))}), 0, "C:\\MON.TXT"},
        CfgCase{"payload_length_0", entry("INSTALL", "MONITOR", 0, ""), 6, ""},
        CfgCase{"payload_256_without_zero", entry("INSTALL", "MONITOR", 0, std::string(256, 'p')), 0, std::string(255, 'p')},
        CfgCase{"payload_length_0x8000_is_unsigned", cat({entry("SKIP", "ME", 0, std::string(0x8000, 's')),
                                                          entry("INSTALL", "MONITOR", 0, std::string("M.TXT\0", 6))}), 0, "M.TXT"},
        CfgCase{"payload_cut_short", entry("INSTALL", "MONITOR", 0, "C:\\M", 40), 6, ""},
        CfgCase{"header_cut_short", std::vector<uint8_t>(20, 'I'), 6, ""},
        CfgCase{"no_entry", entry("INSTALL", "PATH", 0, "C:\\"), 6, ""}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(MonitorFromCfg, NoFileAnywhereIsError5AndTheFixedPathsInOrder) {
    host::ToolSession s;
    tools::Tool& t = s.tool();
    EXPECT_EQ(tools::monitor_path_from_talix_cfg(t), 5);
    tools::dos::make_directory(t, "C:\\TALIX");
    s.put_file("TALIX.CFG", entry("INSTALL", "MONITOR", 0, std::string("CURRENT\0", 8)));
    EXPECT_EQ(tools::monitor_path_from_talix_cfg(t), 0);
    EXPECT_EQ(tools::buffer_text(t.d.monitor_path), "CURRENT");
    s.put_file("TALIX/TALIX.CFG", entry("INSTALL", "MONITOR", 0, std::string("FIXED\0", 6)));
    EXPECT_EQ(tools::monitor_path_from_talix_cfg(t), 0);
    EXPECT_EQ(tools::buffer_text(t.d.monitor_path), "FIXED") << "C:\\TALIX\\TALIX.CFG before the current directory";
}

TEST(CfgWriter, AppendAndDelete) {
    host::ToolSession s;
    tools::Tool& t = s.tool();
    s.put_file("TALIX.CFG", std::string());
    const auto st = tools::io::open(t, "C:\\TALIX.CFG", "rb+");
    const std::string p1 = "first", p2 = std::string("C:\\MON.TXT\0", 11), p3 = "third";
    auto bytes = [](const std::string& p) { return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(p.data()), p.size()); };
    EXPECT_EQ(tools::cfg_append_entry(t, st, "INSTALL", "PATH", 1, bytes(p1)), 0);
    EXPECT_EQ(tools::cfg_append_entry(t, st, "INSTALL", "MONITOR", 2, bytes(p2)), 0);
    EXPECT_EQ(tools::cfg_append_entry(t, st, "A_VERY_LONG_SECTION_NAME", "K", 3, bytes(p3)), 0);
    tools::io::flush(t, st);
    auto f = s.file("TALIX.CFG");
    ASSERT_EQ(f.size(), 3 * 36 + p1.size() + p2.size() + p3.size());
    EXPECT_EQ(std::string(f.begin(), f.begin() + 16), std::string("INSTALL\0       \0", 16)) << "name, zero, blanks, zero at 15";
    const size_t third = 2 * 36 + p1.size() + p2.size();
    EXPECT_EQ(std::string(f.begin() + long(third), f.begin() + long(third) + 16), std::string("A_VERY_LONG_SEC\0", 16));
    EXPECT_EQ(tools::cfg_delete_entry(t, st, "install", "monitor"), 0);
    tools::io::flush(t, st);
    f = s.file("TALIX.CFG");
    EXPECT_EQ(f.size(), 2 * 36 + p1.size() + p3.size());
    EXPECT_EQ(t.d.cfg_writer_pos, f.size());
    EXPECT_EQ(tools::cfg_delete_entry(t, st, "NONE", ""), tools::kCfgNotFound);
    EXPECT_EQ(t.d.cfg_writer_pos, f.size());
    tools::io::close(t, st);
}

TEST(CfgWriter, DeleteCapsThePayloadAtTheFile) {
    host::ToolSession s;
    tools::Tool& t = s.tool();
    s.put_file("TALIX.CFG", cat({entry("KEEP", "K", 0, "kept"), entry("GONE", "G", 0, "abc", 60000)}));
    const auto st = tools::io::open(t, "C:\\TALIX.CFG", "rb+");
    EXPECT_EQ(tools::cfg_delete_entry(t, st, "GONE", ""), 0);
    tools::io::close(t, st);
    EXPECT_EQ(s.file("TALIX.CFG"), entry("KEEP", "K", 0, "kept"));
}

TEST(CfgWriter, AppendRightAfterOpeningWritesAtZero) {
    host::ToolSession s;
    tools::Tool& t = s.tool();
    s.put_file("TALIX.CFG", entry("OLD", "OLD", 0, "old payload"));
    const auto st = tools::io::open(t, "C:\\TALIX.CFG", "rb+");
    const std::string p = "n";
    tools::cfg_append_entry(t, st, "NEW", "NEW", 0, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(p.data()), 1));
    tools::io::close(t, st);
    const auto f = s.file("TALIX.CFG");
    EXPECT_EQ(std::string(f.begin(), f.begin() + 3), "NEW");
}

// talpatch with the board maker's installation and no monitor file: the monitor file TALIX.CFG names.
TEST(TalpatchInstallation, WritesTheTimingsOfTheMonitorFileTalixCfgNames) {
    host::ToolSession s;
    auto ports = tools_test::DetectPorts::of_class(2);
    tools_test::attach(s.pc().machine(), ports.get());
    tools::dos::make_directory(s.tool(), "C:\\ZT");
    s.put_file("AUTOEXEC.BAT", std::string("@echo off\r\nc:\\zt\\talixini.exe /q\r\n"));
    s.put_file("ZT/TALIX.CFG", cat({entry("INSTALL", "PATH", 0, std::string("C:\\ZT\0", 6)),
                                    entry("INSTALL", "MONITOR", 0, std::string("C:\\ZT\\MON17.TXT\0", 16))}));
    tools_test::Line l;
    l.name = "Installed_Monitor";
    l.gen_cntl = tools_test::class_bit(2), l.input_clk = 8, l.output_clk = 26, l.mux_cntl = 30;
    s.put_file("ZT/MON17.TXT", tools_test::text_record(l));
    s.put_file("DRV.EXE", tools_test::patch_file());
    pc::ProgramRun r = s.pc().run("TALPATCH DRV.EXE");
    EXPECT_EQ(r.exit_code, 0) << tools_test::shown(r.output);
    EXPECT_NE(tools_test::shown(r.output).find("│ Monitor file   : C:\\ZT\\MON17.TXT                    │"), std::string::npos);
    auto a = tools_test::area_of(s.file("DRV.EXE"), 100);
    EXPECT_EQ(a.header.count, 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(a.header.monitor_name), "Installed Monitor");
}

}  // namespace
