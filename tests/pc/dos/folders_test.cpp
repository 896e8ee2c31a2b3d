// Folders as DOS sees them while the host changes them: searches, lookups in large folders, and host
// names that differ only in case.
#include "tests/pc/dos/dos_fixture.h"

namespace {

using dostest::write_host_file;
using pc::FarPtr;
using pc::Regs;
namespace e = pc::dos_error;
namespace fs = std::filesystem;

struct FolderMachine : dostest::DosMachine {
    dostest::HostCaller host{dos, m};

    FolderMachine() {
        Regs d = host.regs();
        d.dx = 0x3000;
        host.ah(0x1A, d);
    }
    // One find first or find next: the name found, or "" at the end.
    std::string found(const Regs& r) { return r.carry() ? "" : m.mem().read_string(FarPtr{host.seg(), 0x301E}); }
    std::string first(const std::string& pattern) { return found(host.path_call(0x4E, pattern, 0, 0x16)); }
    std::string next() { return found(host.ah(0x4F, host.regs())); }
    uint32_t found_size() { return m.mem().read32(FarPtr{host.seg(), 0x301A}); }
};

struct Folders : ::testing::Test, FolderMachine {};

// Find next goes on with the names find first saw, in their order: a host change in between neither
// repeats nor skips a name.
TEST_F(Folders, FindNextNeitherRepeatsNorSkipsWhenTheHostChangesTheFolder) {
    struct Case {
        const char* what;
        int after;  // names found before the host changes the folder
        std::function<void(const fs::path&)> change;
        std::vector<std::string> want;
    };
    const std::vector<Case> cases = {
        {"the name just found is deleted", 1, [](auto& c) { fs::remove(c / "A.TXT"); },
         {"A.TXT", "B.TXT", "C.TXT", "D.TXT", "E.TXT"}},
        {"a name before the next one is added", 2, [](auto& c) { write_host_file(c / "AA.TXT", ""); },
         {"A.TXT", "B.TXT", "C.TXT", "D.TXT", "E.TXT"}},
        {"a name still to come is deleted", 1, [](auto& c) { fs::remove(c / "C.TXT"); },
         {"A.TXT", "B.TXT", "D.TXT", "E.TXT"}},
    };
    for (const Case& k : cases) {
        FolderMachine f;
        for (const char* n : {"A.TXT", "B.TXT", "C.TXT", "D.TXT", "E.TXT"}) write_host_file(f.c.path() / n, "x");
        std::vector<std::string> got{f.first("*.TXT")};
        for (int i = 1; i < k.after; ++i) got.push_back(f.next());
        k.change(f.c.path());
        for (std::string n = f.next(); !n.empty(); n = f.next()) got.push_back(n);
        EXPECT_EQ(got, k.want) << k.what;
    }
}

// Where host names differ only in case, find and open agree on which file a DOS name is.
TEST_F(Folders, FindAndOpenPickTheSameOfTwoHostNames) {
    // Every spelling of AB.C, each file as long as its place in the list.
    const char* spellings[] = {"ab.c", "Ab.c", "aB.c", "AB.c", "ab.C", "Ab.C", "aB.C", "AB.C"};
    for (size_t i = 0; i < std::size(spellings); ++i)
        write_host_file(c.path() / spellings[i], std::string(i + 1, char('0' + i)));
    EXPECT_EQ(first("*.*"), "AB.C");
    EXPECT_EQ(next(), "") << "one DOS name, shown once";
    ASSERT_EQ(first("AB.C"), "AB.C");
    const uint32_t size = found_size();
    int h = host.open("ab.c", 0);
    ASSERT_GE(h, 0);
    std::string got;
    EXPECT_EQ(host.read(h, 100, &got), int(size));
    EXPECT_EQ(got, std::string(size, char('0' + size - 1)));
    // The same rule for everything that names it: the first host name in byte order.
    EXPECT_EQ(got, dostest::read_host_file(c.path() / "AB.C"));
}

// A large folder is kept in memory; whatever the host does to it is still seen at the next lookup.
TEST_F(Folders, LookupsInALargeFolderSeeEveryHostChange) {
    ASSERT_FALSE(host.path_call(0x39, "BIG").carry());
    for (int i = 0; i < 100; ++i) {
        int h = host.create("BIG\\F" + std::to_string(1000 + i) + ".TXT");
        ASSERT_GE(h, 0);
        host.close(h);
    }
    EXPECT_GE(host.open("BIG\\F1050.TXT", 0), 0);
    EXPECT_EQ(dos.drives().index().kept(), 1u) << "BIG is kept in memory, with the host's changes as notices";
    const fs::path big = c.path() / "BIG";
    write_host_file(big / "late.txt", "late");
    fs::remove(big / "F1050.TXT");
    fs::rename(big / "F1051.TXT", big / "f1051.new");
    fs::create_directory(big / "SUBDIR");
    EXPECT_GE(host.open("BIG\\LATE.TXT", 0), 0);
    EXPECT_EQ(host.open("BIG\\F1050.TXT", 0), -e::kFileNotFound);
    EXPECT_EQ(host.open("BIG\\F1051.TXT", 0), -e::kFileNotFound);
    EXPECT_GE(host.open("BIG\\F1051.NEW", 0), 0);
    EXPECT_GE(host.create("BIG\\SUBDIR\\IN.TXT"), 0);
    // Of two spellings the first in byte order stands for the name, and the other once it is gone.
    write_host_file(big / "twin.txt", "lower");
    write_host_file(big / "TWIN.TXT", "upper");
    std::string got;
    EXPECT_EQ(host.read(host.open("BIG\\TWIN.TXT", 0), 10, &got), 5);
    EXPECT_EQ(got, "upper");
    fs::remove(big / "TWIN.TXT");
    EXPECT_EQ(host.read(host.open("BIG\\TWIN.TXT", 0), 10, &got), 5);
    EXPECT_EQ(got, "lower");
    // DOS's own changes too: a delete and a create that the host did not make.
    EXPECT_FALSE(host.path_call(0x41, "BIG\\F1052.TXT").carry());
    EXPECT_EQ(host.open("BIG\\F1052.TXT", 0), -e::kFileNotFound);
    int count = 0;
    for (std::string n = first("BIG\\*.*"); !n.empty(); n = next()) ++count;
    EXPECT_EQ(count, 100 - 3 + 4);
}

}  // namespace

namespace {

struct Rmdirs : ::testing::Test, FolderMachine {};

// Remove directory takes an empty directory away; the root, the current directory, a directory with
// names in it, a file and a missing name are refused.
TEST_F(Rmdirs, RemovesOnlyAnEmptyDirectoryThatIsNotCurrent) {
    ASSERT_FALSE(host.path_call(0x39, "EMPTY").carry());
    ASSERT_FALSE(host.path_call(0x39, "FULL").carry());
    ASSERT_FALSE(host.path_call(0x39, "HERE").carry());
    write_host_file(c.path() / "FULL" / "A.TXT", "x");
    write_host_file(c.path() / "FILE.TXT", "x");
    dos.current_directories().dirs['C' - 'A'] = {"HERE"};
    struct Case {
        const char* path;
        uint16_t error;  // 0: removed
    };
    for (const Case& k : {Case{"C:\\EMPTY", 0}, Case{"C:\\EMPTY", e::kPathNotFound}, Case{"C:\\FULL", e::kAccessDenied},
                          Case{"C:\\HERE", e::kCurrentDirectory}, Case{"C:\\FILE.TXT", e::kPathNotFound},
                          Case{"C:\\", e::kAccessDenied}, Case{"C:\\NUL", e::kAccessDenied}}) {
        Regs r = host.path_call(0x3A, k.path);
        EXPECT_EQ(r.carry(), k.error != 0) << k.path;
        if (k.error) {
            EXPECT_EQ(r.ax, k.error) << k.path;
        }
    }
    EXPECT_FALSE(fs::exists(c.path() / "EMPTY"));
    EXPECT_TRUE(fs::exists(c.path() / "FULL" / "A.TXT"));
}

}  // namespace
