#include "tests/pc/dos/dos_fixture.h"

namespace {

namespace fs = std::filesystem;
using dostest::read_host_file;
using dostest::write_host_file;

// Drive C: is folder "drive" inside a test folder; beside it lie a secret file and a folder that no DOS
// path may reach, and links inside the drive that lead out to them. The folder OUTSIDE holds files named
// like those in C:\SUB, so that a call that slips out through a swapped folder finds something there.
// The parameter chooses how DOS opens host names: through openat2 where the kernel has it, or by the
// component walk with O_NOFOLLOW that every kernel has.
struct Confined : ::testing::TestWithParam<bool> {
    dostest::TempFolder outer;
    pc::Machine m;
    pc::Dos& dos = pc::Dos::install(m);
    fs::path drive = outer.path() / "drive";
    fs::path outside = outer.path() / "OUTSIDE";
    std::unique_ptr<dostest::HostCaller> host;

    void SetUp() override {
        fs::create_directories(drive / "SUB");
        fs::create_directories(outside);
        write_host_file(outer.path() / "SECRET.TXT", "secret");
        write_host_file(drive / "SUB" / "INSIDE.TXT", "inside");
        write_host_file(drive / "SUB" / "VICTIM.TXT", "inside");
        for (const char* n : {"INSIDE.TXT", "VICTIM.TXT", "ONLYOUT.TXT"}) write_host_file(outside / n, "outside");
        fs::create_directory(outside / "NEWDIR");
        fs::create_directory_symlink(outside, drive / "OUTLINK");
        fs::create_symlink(outer.path() / "SECRET.TXT", drive / "SECRET.TXT");
        fs::create_symlink(drive / "SUB" / "INSIDE.TXT", drive / "INLINK.TXT");
        fs::create_symlink(drive / "NOWHERE", drive / "DANGLING.TXT");
        write_host_file(drive / "ROOT.TXT", "root");
        dos.drives().map('C', drive);
        dos.drives().use_openat2(GetParam());
        dos.current_directories().drive = 'C';
        dos.current_directories().dirs['C' - 'A'] = {"SUB"};
        host = std::make_unique<dostest::HostCaller>(dos, m);
    }

    std::map<std::string, std::string> outside_now() { return dostest::snapshot_outside(outer.path(), drive); }

    // Every path call of DOS on `p`, as a hostile program would make them: how many succeeded. Bytes or
    // names from outside the drive fail the test.
    int try_every_call(const std::string& p) {
        int done = 0;
        auto read_all = [&](int h) {
            std::string got;
            if (h >= 0 && host->read(h, 100, &got) > 0 && (got == "outside" || got == "secret")) ADD_FAILURE() << "read outside through " << p;
            if (h >= 0) host->close(h);
            return h >= 0;
        };
        done += read_all(host->open(p, 0));
        done += read_all(host->open(p, 2));
        int h = host->create(p);
        if (h >= 0) host->write(h, "dos"), host->close(h), ++done;
        done += !host->path_call(0x39, p).carry();
        done += !host->path_call(0x41, p).carry();
        done += !host->path_call(0x43, p, 1, 0x01).carry();
        done += !host->path_call(0x43, p, 1, 0x00).carry();
        done += !host->path_call(0x5A, p).carry();
        if (dos.copy_file(p, "C:\\COPY.TXT") == 0) {
            ++done;
            std::string copied = read_host_file(drive / "COPY.TXT");
            if (copied == "outside" || copied == "secret") ADD_FAILURE() << "copied from outside through " << p;
        }
        done += dos.copy_file("C:\\ROOT.TXT", p) == 0;
        pc::Regs d = host->regs();
        d.dx = 0x3000;
        host->ah(0x1A, d);
        for (pc::Regs r = host->path_call(0x4E, p, 0, 0x16); !r.carry(); r = host->ah(0x4F, host->regs())) {
            ++done;
            if (m.mem().read_string(pc::FarPtr{host->seg(), 0x301E}) == "ONLYOUT.TXT") ADD_FAILURE() << "found outside through " << p;
        }
        return done;
    }
};

const char* const kEscapingPaths[] = {
    "..\\..\\SECRET.TXT", "C:\\..\\SECRET.TXT", "\\..\\SECRET.TXT", "C:/../SECRET.TXT",
    "..\\..\\..\\..\\..\\..\\..\\..\\etc\\passwd", "SUB\\..\\..\\..\\SECRET.TXT", "C:\\SECRET.TXT",
    "\\OUTLINK\\NEW.TXT", "\\OUTLINK\\..\\SECRET.TXT", "C:\\DANGLING.TXT", "C:..\\OUTLINK",
    "..\\OUTLINK\\X.TXT", "C:\\SUB\\..\\..\\SECRET.TXT", "Q:\\SECRET.TXT", "C:\\SUB\\\\..\\INSIDE.TXT",
    "C:\\\001BAD.TXT", "C:\\A B.TXT", "C:\\A\"B.TXT", "C:\\A*B.TXT", "\\OUTLINK\\ONLYOUT.TXT",
    "\\OUTLINK\\*.*",
};

// Names in C:\SUB: inside the drive while SUB is a folder, outside it while SUB is swapped for a link.
// ONLYOUT.TXT is never made inside, so a search that shows it has looked outside.
const char* const kPathsThroughSub[] = {
    "INSIDE.TXT", "VICTIM.TXT", "NEWDIR", "C:\\SUB\\NEW.TXT", "\\SUB\\VICTIM.TXT",
    "C:\\SUB\\", "C:\\SUB\\*.*", "NEWDIR\\X.TXT",
};

TEST_P(Confined, EscapingPathsAreAllRefused) {
    const auto before = outside_now();
    for (const char* p : kEscapingPaths) EXPECT_EQ(try_every_call(p), 0) << p;
    EXPECT_EQ(outside_now(), before);
}

// A host process swaps C:\SUB for a link out of the drive and back while DOS works in it: whatever a call
// finds, it acts inside the drive or not at all.
TEST_P(Confined, NothingOutsideIsReachedWhileFoldersTurnIntoLinks) {
    const auto before = outside_now();
    int done = 0;
    {
        dostest::FolderSwapper swapper(drive / "SUB", outside);
        for (int round = 0; round < 6; ++round) {
            for (const char* p : kEscapingPaths) EXPECT_EQ(try_every_call(p), 0) << p;
            for (const char* p : kPathsThroughSub) done += try_every_call(p);
        }
        EXPECT_GT(swapper.swaps(), 0);
    }
    EXPECT_GT(done, 0) << "calls in C:\\SUB work while it is a folder";
    EXPECT_EQ(outside_now(), before);
}

TEST_P(Confined, AnOverlongPathIsRefused) {
    std::string deep = "C:";
    while (deep.size() <= pc::kMaxDosPath) deep += "\\SUB";
    EXPECT_EQ(host->open(deep, 0), -pc::dos_error::kPathNotFound);
}

TEST_P(Confined, PathsInsideTheDriveResolveAsDos) {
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

TEST_P(Confined, FindShowsNoEntryThatLeadsOut) {
    pc::Regs d = host->regs();
    d.dx = 0x3000;
    host->ah(0x1A, d);
    std::vector<std::string> names;
    pc::Regs r = host->path_call(0x4E, "C:\\*.*", 0, 0x16);
    while (!r.carry()) {
        names.push_back(m.mem().read_string(pc::FarPtr{host->seg(), 0x301E}));
        r = host->ah(0x4F, host->regs());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"INLINK.TXT", "ROOT.TXT", "SUB"}));
}

INSTANTIATE_TEST_SUITE_P(Opening, Confined, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Openat2" : "NoFollowWalk"; });

}  // namespace
