#include "tests/pc/dos/dos_fixture.h"

namespace {

namespace fs = std::filesystem;
using dostest::write_host_file;

// Drive C: is folder "drive" inside a test folder; beside it lie a secret file and a folder that no DOS
// path may reach, and links inside the drive that lead out to them.
struct Confined : ::testing::Test {
    dostest::TempFolder outer;
    pc::Machine m;
    pc::Dos& dos = pc::Dos::install(m);
    fs::path drive = outer.path() / "drive";
    std::unique_ptr<dostest::HostCaller> host;

    void SetUp() override {
        fs::create_directories(drive / "SUB");
        fs::create_directories(outer.path() / "OUTSIDE");
        write_host_file(outer.path() / "SECRET.TXT", "secret");
        write_host_file(drive / "SUB" / "INSIDE.TXT", "inside");
        fs::create_directory_symlink(outer.path() / "OUTSIDE", drive / "OUTLINK");
        fs::create_symlink(outer.path() / "SECRET.TXT", drive / "SECRET.TXT");
        fs::create_symlink(drive / "SUB" / "INSIDE.TXT", drive / "INLINK.TXT");
        fs::create_symlink(drive / "NOWHERE", drive / "DANGLING.TXT");
        dos.drives().map('C', drive);
        dos.current_directories().drive = 'C';
        dos.current_directories().dirs['C' - 'A'] = {"SUB"};
        host = std::make_unique<dostest::HostCaller>(dos, m);
    }

    // Names of every host file below the test folder, outside the drive.
    std::vector<std::string> outside_entries() {
        std::vector<std::string> out;
        for (auto& e : fs::recursive_directory_iterator(outer.path())) {
            auto rel = e.path().lexically_relative(drive);
            if (!rel.empty() && *rel.begin() == "..") out.push_back(e.path().filename().string());
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(Confined, EscapingPathsAreAllRefused) {
    const auto before = outside_entries();
    const char* paths[] = {
        "..\\..\\SECRET.TXT", "C:\\..\\SECRET.TXT", "\\..\\SECRET.TXT", "C:/../SECRET.TXT",
        "..\\..\\..\\..\\..\\..\\..\\..\\etc\\passwd", "SUB\\..\\..\\..\\SECRET.TXT", "C:\\SECRET.TXT",
        "\\OUTLINK\\NEW.TXT", "\\OUTLINK\\..\\SECRET.TXT", "C:\\DANGLING.TXT", "C:..\\OUTLINK",
        "..\\OUTLINK\\X.TXT", "C:\\SUB\\..\\..\\SECRET.TXT", "Q:\\SECRET.TXT", "C:\\SUB\\\\..\\INSIDE.TXT",
        "C:\\\x01" "BAD.TXT", "C:\\A B.TXT", "C:\\A\"B.TXT", "C:\\A*B.TXT",
    };
    for (const char* p : paths) {
        EXPECT_LT(host->open(p, 0), 0) << p;
        EXPECT_LT(host->open(p, 2), 0) << p;
        EXPECT_LT(host->create(p), 0) << p;
        EXPECT_TRUE(host->path_call(0x39, p).carry()) << p;
        EXPECT_TRUE(host->path_call(0x41, p).carry()) << p;
        EXPECT_TRUE(host->path_call(0x43, p, 1, 0x01).carry()) << p;
        EXPECT_NE(dos.copy_file(p, "C:\\COPY.TXT"), 0) << p;
    }
    EXPECT_EQ(outside_entries(), before);
    EXPECT_EQ(dostest::read_host_file(outer.path() / "SECRET.TXT"), "secret");
}

TEST_F(Confined, AnOverlongPathIsRefused) {
    std::string deep = "C:";
    while (deep.size() <= pc::kMaxDosPath) deep += "\\SUB";
    EXPECT_EQ(host->open(deep, 0), -pc::dos_error::kPathNotFound);
}

TEST_F(Confined, PathsInsideTheDriveResolveAsDos) {
    std::string got;
    for (const char* p : {"INSIDE.TXT", "inside.txt", ".\\INSIDE.TXT", "C:\\SUB\\INSIDE.TXT", "\\SUB\\..\\SUB\\INSIDE.TXT",
                          "C:/sub/inside.txt", "..\\INLINK.TXT", "C:INSIDE.TXT"}) {
        int h = host->open(p, 0);
        ASSERT_GE(h, 0) << p;
        EXPECT_EQ(host->read(h, 10, &got), 6) << p;
        EXPECT_EQ(got, "inside") << p;
        host->close(h);
    }
    // Long names are cut to 8.3, as DOS cuts them.
    EXPECT_GE(host->create("C:\\SUB\\LONGFILENAME.TEXT"), 0);
    EXPECT_TRUE(fs::exists(drive / "SUB" / "LONGFILE.TEX"));
}

TEST_F(Confined, FindShowsNoEntryThatLeadsOut) {
    pc::Regs d = host->regs();
    d.dx = 0x3000;
    host->ah(0x1A, d);
    std::vector<std::string> names;
    pc::Regs r = host->path_call(0x4E, "C:\\*.*", 0, 0x16);
    while (!r.carry()) {
        names.push_back(m.mem().read_string(pc::FarPtr{host->seg(), 0x301E}));
        r = host->ah(0x4F, host->regs());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"INLINK.TXT", "SUB"}));
}

}  // namespace
