// The file and directory routines, the string lists and the console input of the tools' library.
#include <gtest/gtest.h>

#include <cstring>

#include "pc/bios/bios.h"
#include "pc/core/errors.h"
#include "tests/tools/tools_fixture.h"
#include "tools/console_input.h"
#include "tools/file_utils.h"
#include "tools/string_list.h"
#include "tools/text_search.h"
#include "tools/tool_dos.h"
#include "tools/tool_heap.h"

namespace {

namespace fs = std::filesystem;

TEST(TextSearch, LowerCaseFirstLetterIsTriedFirst) {
    EXPECT_EQ(tools::str_find_nocase("A TALIXINI.EXE b talixini.exe", "TalixIni.Exe"), 17u);
    EXPECT_EQ(tools::str_find_nocase("C:\\TALIX\\TALIXINI.EXE /Q", "talixini.exe"), 9u);
    EXPECT_FALSE(tools::str_find_nocase("short", "longer text").has_value());
}

TEST(FileUtils, ExistsWritableCountSizeTime) {
    host::ToolSession s;
    tools::Tool& t = s.tool();
    s.put_file("A.TXT", std::string("Ab ab AB aba abab\n"));
    EXPECT_EQ(tools::file_exists(t, "C:\\A.TXT"), 1);
    EXPECT_EQ(tools::file_exists(t, ""), 0);
    EXPECT_EQ(tools::file_exists(t, "C:\\NONE"), 0);
    tools::dos::make_directory(t, "C:\\DIR");
    EXPECT_EQ(tools::file_exists(t, "C:\\DIR"), 0) << "a directory is no file";
    EXPECT_EQ(tools::file_writable(t, "C:\\A.TXT"), 0);
    EXPECT_EQ(tools::file_writable(t, "C:\\NONE"), 1);
    fs::permissions(s.pc().drive_c() / "A.TXT", fs::perms::owner_read);
    EXPECT_EQ(tools::file_writable(t, "C:\\A.TXT"), 1);
    EXPECT_EQ(tools::file_count_text(t, "C:\\A.TXT", "ab"), 6) << "non-overlapping, without regard to case";
    EXPECT_EQ(tools::file_count_text(t, "C:\\A.TXT", "aba"), 2);
    EXPECT_EQ(tools::file_count_text(t, "C:\\NONE", "ab"), -1);
    EXPECT_EQ(tools::file_size(t, "C:\\A.TXT"), 18);
    EXPECT_EQ(tools::file_size(t, "C:\\NONE"), -1);
    EXPECT_GT(tools::file_time(t, "C:\\A.TXT"), 0);
    EXPECT_EQ(tools::file_time(t, "C:\\NONE"), -1);
}

TEST(FileUtils, CopyKeepsStampAndReadOnlyAndChecksSpaceFirst) {
    host::ToolSession s;
    tools::Tool& t = s.tool();
    s.put_file("SRC.BIN", std::vector<uint8_t>(70000, 7));
    fs::permissions(s.pc().drive_c() / "SRC.BIN", fs::perms::owner_read);
    EXPECT_EQ(tools::file_copy(t, "C:\\SRC.BIN", "C:\\DST.BIN"), 0);
    EXPECT_EQ(s.file("DST.BIN"), s.file("SRC.BIN"));
    EXPECT_EQ(tools::file_time(t, "C:\\DST.BIN"), tools::file_time(t, "C:\\SRC.BIN"));
    EXPECT_EQ(tools::file_writable(t, "C:\\DST.BIN"), 1) << "read-only like its source";
    // Copied again over the read-only copy: it is made writable first.
    EXPECT_EQ(tools::file_copy(t, "C:\\SRC.BIN", "C:\\DST.BIN"), 0);
    // Not enough room: refused before the target is cut.
    s.put_file("OLD.BIN", std::vector<uint8_t>(100, 1));
    s.pc().dos().drives().find('C')->free_bytes = 4096;
    EXPECT_EQ(tools::file_copy(t, "C:\\SRC.BIN", "C:\\OLD.BIN"), -1);
    EXPECT_EQ(s.file("OLD.BIN").size(), 100u);
    EXPECT_EQ(tools::file_copy(t, "C:\\NONE", "C:\\X"), -1);
    // An empty file copies to an empty file.
    s.pc().dos().drives().find('C')->free_bytes = 1 << 20;
    s.put_file("EMPTY", std::string());
    EXPECT_EQ(tools::file_copy(t, "C:\\EMPTY", "C:\\EMPTY2"), 0);
    EXPECT_TRUE(s.has_file("EMPTY2"));
    EXPECT_EQ(tools::heap::check(t), tools::heap::State::empty);
}

TEST(FileUtils, DirectoryPaths) {
    host::ToolSession s;
    tools::Tool& t = s.tool();
    EXPECT_EQ(tools::make_dir_path(t, "C:\\A\\B/C\\"), 0);
    EXPECT_TRUE(fs::is_directory(s.pc().drive_c() / "A" / "B" / "C"));
    EXPECT_EQ(tools::make_dir_path(t, "C:\\A\\B"), 0) << "existing directories are passed over";
    EXPECT_EQ(tools::remove_dir_path(t, "C:\\A\\B\\C"), 0);
    EXPECT_FALSE(fs::exists(s.pc().drive_c() / "A"));
    s.put_file("F", std::string("x"));
    EXPECT_EQ(tools::make_dir_path(t, "C:\\F\\G"), -1) << "a file in the way";
    EXPECT_EQ(tools::dir_writable(t, "C:\\"), 0);
    EXPECT_EQ(tools::dir_writable(t, "Z:\\"), 1);
    EXPECT_EQ(tools::path_add_slash("C:\\X"), "C:\\X\\");
    EXPECT_EQ(tools::path_add_slash("C:/X/"), "C:/X/");
    EXPECT_EQ(tools::path_strip_slash("C:\\X\\"), "C:\\X");
}

std::vector<int32_t> progress_calls;
void record_progress(tools::Tool&, int32_t v) { progress_calls.push_back(v); }

TEST(FileUtils, NameLists) {
    host::ToolSession s;
    tools::Tool& t = s.tool();
    tools::dos::make_directory(t, "C:\\S");
    tools::dos::make_directory(t, "C:\\T");
    s.put_file("S/ONE.DAT", std::vector<uint8_t>(2500, 1));
    s.put_file("S/TWO.DAT", std::vector<uint8_t>(10, 2));
    const std::vector<std::string> names = {"X,ONE.DAT", "TWO.DAT", "NONE.DAT"};
    EXPECT_EQ(tools::count_existing_in_dir(t, "C:\\S", names), 2);
    EXPECT_EQ(tools::size_of_files_in_dir(t, "C:\\S", std::span(names).first(2)), 2510);
    EXPECT_EQ(tools::size_of_files_in_dir(t, "C:\\S", names), -1);
    progress_calls.clear();
    EXPECT_EQ(tools::copy_files_between_dirs(t, "C:\\S", "C:\\T", names, record_progress), 2);
    EXPECT_EQ(progress_calls, (std::vector<int32_t>{0, -2, 1, -1, 2}));
    const std::vector<std::string> paths = {"C:\\T\\ONE.DAT", "C:\\T\\TWO.DAT"};
    EXPECT_EQ(tools::count_existing(t, paths), 2);
    EXPECT_EQ(tools::size_of_files(t, paths), 2510);
    EXPECT_EQ(tools::copy_files_to_dir(t, paths, "C:\\", nullptr), 2);
    EXPECT_TRUE(s.has_file("TWO.DAT"));
    EXPECT_EQ(tools::delete_files(t, names, nullptr), -2) << "TWO.DAT of the current directory goes";
    EXPECT_FALSE(s.has_file("TWO.DAT"));
    EXPECT_EQ(tools::delete_files_in_dir(t, "C:\\T", names, nullptr), -1);
    EXPECT_FALSE(s.has_file("T/ONE.DAT"));
    EXPECT_EQ(tools::skip_past_comma("A.DAT,B.DAT"), "B.DAT");
    EXPECT_EQ(tools::skip_past_comma("A.DAT"), "A.DAT");
}

TEST(FileUtils, FreeBytes) {
    host::ToolSession s;
    tools::Tool& t = s.tool();
    s.pc().dos().drives().find('C')->free_bytes = 2048 * 10;
    EXPECT_EQ(tools::free_disk_bytes(t, 3), 2048u * 10);
    EXPECT_EQ(tools::path_free_bytes(t, "c:\\x"), 2048u * 10);
    EXPECT_EQ(tools::path_free_bytes(t, "x"), 2048u * 10) << "the current drive";
    EXPECT_EQ(tools::free_disk_bytes(t, 17), 0u);
}

TEST(FileUtils, ChecksumFixUp) {
    host::ToolSession s;
    std::vector<uint8_t> f(143);
    for (size_t i = 0; i < f.size(); ++i) f[i] = uint8_t(i * 7 + 1);
    s.put_file("F.BIN", f);
    EXPECT_EQ(tools::fix_file_checksum(s.tool(), "C:\\F.BIN"), 0);
    uint32_t sum = 0;
    for (size_t at = 0; at < f.size(); at += 4) {
        if (at == 136) continue;
        uint32_t w = 0;
        for (size_t i = 0; i < 4 && at + i < f.size(); ++i) w |= uint32_t(f[at + i]) << (8 * i);
        sum += w;
    }
    const auto out = s.file("F.BIN");
    ASSERT_EQ(out.size(), f.size());
    EXPECT_EQ(uint32_t(out[136] | out[137] << 8 | out[138] << 16 | uint32_t(out[139]) << 24), sum);
    EXPECT_EQ(tools::fix_file_checksum(s.tool(), "C:\\NONE"), -1);
}

TEST(StringList, FindFreeAndCount) {
    host::ToolSession s;
    tools::Tool& t = s.tool();
    auto area = tools::heap::alloc(t, tools::kStringListBytes);
    ASSERT_TRUE(area);
    t.mem().fill(area->linear(), tools::kStringListBytes, 0);
    EXPECT_EQ(tools::strlist_find_free(t, *area, "abc"), *area) << "an empty area: its start";
    t.mem().write_string(*area, "first");
    t.mem().write_string(*area + 6, "second");
    EXPECT_EQ(tools::strlist_count(t, *area), 2);
    EXPECT_EQ(tools::strlist_find_free(t, *area, "new"), *area + 13);
    EXPECT_FALSE(tools::strlist_find_free(t, *area, "cond").has_value()) << "already in the area";
    // Strings up to the end of the 4096 bytes: no room.
    t.mem().fill(area->linear(), tools::kStringListBytes, 'x');
    t.mem().write8(*area + 4095, 0);
    EXPECT_FALSE(tools::strlist_find_free(t, *area, "y").has_value());
}

TEST(ConsoleInput, PushedEventKeysAndTheHeapReport) {
    host::ToolSession s;
    tools::Tool& t = s.tool();
    uint16_t col = 0, row = 0, code = 0;
    tools::push_input_event(t, 3, 4, 65);
    tools::read_input_event(t, col, row, code);
    EXPECT_EQ((std::vector<uint16_t>{col, row, code}), (std::vector<uint16_t>{3, 4, 65}));
    s.pc().bios().push_key(0x1E61);  // 'a'
    tools::read_input_event(t, col, row, code);
    EXPECT_EQ(code, 'a');
    s.pc().bios().push_key(0x4800);  // up arrow: 0, then its scan code
    tools::read_input_event(t, col, row, code);
    EXPECT_EQ(code, 256 + 0x48);
    // No input and an empty heap: the report, then a wait for a key (which never comes here).
    const std::string before = s.pc().dos().console_text();
    EXPECT_THROW(tools::read_input_event(t, col, row, code), pc::MachineError);
    EXPECT_EQ(s.pc().dos().console_text().substr(before.size()), "OK ... Heap is empty\r\nplease press a key\r\n\r\n");
    // A sound heap with a block in use prints nothing and waits for nothing.
    auto block = tools::heap::alloc(t, 10);
    const size_t printed = s.pc().dos().console_text().size();
    tools::read_input_event(t, col, row, code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(s.pc().dos().console_text().size(), printed);
    // A broken node behind the block is reported.
    t.mem().write16(pc::FarPtr{uint16_t(block->seg + 1), 0}, 0);
    EXPECT_THROW(tools::read_input_event(t, col, row, code), pc::MachineError);
    EXPECT_NE(s.pc().dos().console_text().find("Error ... bad node of Heap\r\n"), std::string::npos);
}

TEST(ConsoleInput, BiosKeysDelayAndFlush) {
    host::ToolSession s;
    tools::Tool& t = s.tool();
    struct Case {
        uint16_t key, code;
    };
    for (const Case& c : {Case{0x011B, 27}, Case{0x4800, 328}, Case{0x4B00, 331}, Case{0x4D00, 333}, Case{0x5000, 336},
                          Case{0x7300, 371}, Case{0x7400, 372}, Case{0x8D00, 656}, Case{0x9100, 672}, Case{0x1E61, 13}}) {
        s.pc().bios().push_key(c.key);
        EXPECT_EQ(tools::read_bios_key(t), c.code) << std::hex << c.key;
    }
    s.pc().bios().push_key(0x1E61);
    tools::flush_keyboard(t);
    uint16_t col, row, code = 99;
    tools::push_input_event(t, 0, 0, 0);
    tools::read_input_event(t, col, row, code);
    const uint64_t start = s.pc().machine().now_ns();
    tools::delay_ms(t, 200);
    EXPECT_GE(s.pc().machine().now_ns() - start, 200'000'000u);
    EXPECT_LT(s.pc().machine().now_ns() - start, 300'000'000u);
    EXPECT_EQ(tools::drive_ready(t, 'A'), 0) << "no diskette answers";
    EXPECT_EQ(tools::boot_drive(t, 'C'), 'C');
}

}  // namespace
