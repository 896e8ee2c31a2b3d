#include "tests/pc/dos/dos_fixture.h"

#include <set>

#include "pc/core/errors.h"
#include "pc/dos/host_file.h"

namespace {

using dostest::read_host_file;
using dostest::write_host_file;
using pc::FarPtr;
using pc::Regs;
namespace e = pc::dos_error;
namespace fs = std::filesystem;

struct Files : ::testing::Test, dostest::DosMachine {
    dostest::HostCaller host{dos, m};

    Regs seek(int handle, uint8_t origin, int32_t offset) {
        Regs r = host.regs();
        r.bx = uint16_t(handle);
        r.set_al(origin);
        r.cx = uint16_t(uint32_t(offset) >> 16);
        r.dx = uint16_t(offset);
        return host.ah(0x42, r);
    }
    uint32_t position(const Regs& r) { return (uint32_t(r.dx) << 16) | r.ax; }
};

TEST_F(Files, CreateWriteSeekAndReadBack) {
    int h = host.create("data.bin");
    ASSERT_EQ(h, 5);  // after the five standard handles
    EXPECT_EQ(host.write(h, "hello"), 5);
    EXPECT_EQ(position(seek(h, 0, 1)), 1u);
    std::string got;
    EXPECT_EQ(host.read(h, 3, &got), 3);
    EXPECT_EQ(got, "ell");
    EXPECT_EQ(position(seek(h, 1, -2)), 2u);
    EXPECT_EQ(host.read(h, 100, &got), 3);
    EXPECT_EQ(got, "llo");
    EXPECT_EQ(host.read(h, 100, &got), 0);  // end of file
    // Past the end: the next write extends the file, the gap reads as zeros.
    EXPECT_EQ(position(seek(h, 2, 3)), 8u);
    EXPECT_EQ(host.write(h, "X"), 1);
    EXPECT_EQ(host.close(h), 0);
    EXPECT_EQ(read_host_file(c.path() / "DATA.BIN"), std::string("hello\0\0\0X", 9));
}

TEST_F(Files, SeekOriginsAndTruncation) {
    int h = host.create("T.BIN");
    host.write(h, "0123456789");
    EXPECT_TRUE(seek(h, 3, 0).carry());
    EXPECT_EQ(position(seek(h, 2, -4)), 6u);
    // A pointer before the start is kept as DOS keeps it; reading there finds nothing.
    EXPECT_EQ(position(seek(h, 0, -1)), 0xFFFFFFFFu);
    EXPECT_EQ(host.read(h, 4), 0);
    seek(h, 0, 4);
    EXPECT_EQ(host.write(h, ""), 0);  // a write of no bytes ends the file here
    host.close(h);
    EXPECT_EQ(read_host_file(c.path() / "T.BIN"), "0123");
}

TEST_F(Files, OpenModesAreEnforced) {
    write_host_file(c.path() / "R.TXT", "abc");
    int r = host.open("r.txt", 0);
    ASSERT_GE(r, 0);
    EXPECT_EQ(host.write(r, "x"), -e::kAccessDenied);
    int w = host.open("R.TXT", 1);
    ASSERT_GE(w, 0);
    EXPECT_EQ(host.read(w, 1), -e::kAccessDenied);
    EXPECT_EQ(host.write(w, "X"), 1);
    int rw = host.open("R.TXT", 2);
    std::string got;
    EXPECT_EQ(host.read(rw, 3, &got), 3);
    EXPECT_EQ(got, "Xbc");
    EXPECT_EQ(host.open("R.TXT", 3), -e::kInvalidAccess);
    EXPECT_EQ(host.open("NONE.TXT", 0), -e::kFileNotFound);
    EXPECT_EQ(host.open("NODIR\\R.TXT", 0), -e::kPathNotFound);
    EXPECT_EQ(host.close(77), -e::kInvalidHandle);
    EXPECT_EQ(host.close(rw), 0);
    EXPECT_EQ(host.close(rw), -e::kInvalidHandle);
    EXPECT_EQ(host.read(rw, 1), -e::kInvalidHandle);
}

TEST_F(Files, DirectoriesAndDelete) {
    EXPECT_FALSE(host.path_call(0x39, "C:\\SWAP").carry());
    EXPECT_TRUE(fs::is_directory(c.path() / "SWAP"));
    Regs again = host.path_call(0x39, "c:/swap");
    EXPECT_TRUE(again.carry());
    EXPECT_EQ(again.ax, e::kAccessDenied);
    EXPECT_EQ(host.path_call(0x39, "C:\\NO\\SUB").ax, e::kPathNotFound);
    int h = host.create("C:\\SWAP\\FILE.$$$");
    ASSERT_GE(h, 0);
    host.close(h);
    EXPECT_EQ(host.path_call(0x41, "\\SWAP").ax, e::kAccessDenied);
    EXPECT_FALSE(host.path_call(0x41, "swap\\file.$$$").carry());
    EXPECT_FALSE(fs::exists(c.path() / "SWAP" / "FILE.$$$"));
    EXPECT_EQ(host.path_call(0x41, "swap\\file.$$$").ax, e::kFileNotFound);
}

TEST_F(Files, AttributesGuardReadOnlyFiles) {
    int h = host.create("RO.TXT", 0x01);  // read-only from the next open on
    EXPECT_EQ(host.write(h, "still writable"), 14);
    host.close(h);
    Regs a = host.path_call(0x43, "RO.TXT", 0);
    EXPECT_EQ(a.cx, 0x21);
    EXPECT_EQ(host.open("RO.TXT", 2), -e::kAccessDenied);
    EXPECT_EQ(host.create("RO.TXT"), -e::kAccessDenied);
    EXPECT_EQ(host.path_call(0x41, "RO.TXT").ax, e::kAccessDenied);
    EXPECT_FALSE(host.path_call(0x43, "RO.TXT", 1, 0x00).carry());
    EXPECT_EQ(host.path_call(0x43, "RO.TXT", 0).cx, 0x00);
    EXPECT_GE(host.open("RO.TXT", 2), 0);
    EXPECT_EQ(host.path_call(0x43, "RO.TXT", 1, 0x10).ax, e::kAccessDenied);
    host.path_call(0x39, "DIR");
    EXPECT_EQ(host.path_call(0x43, "DIR", 0).cx, 0x10);
    EXPECT_EQ(host.path_call(0x43, "NONE", 0).ax, e::kFileNotFound);
}

TEST_F(Files, FreeSpaceFollowsTheDrive) {
    pc::Drive& d = *dos.drives().find('C');
    d.total_bytes = 20u << 20;
    d.free_bytes = 5u << 20;
    Regs r = host.regs();
    r.dx = 3;  // C:
    r = host.ah(0x36, r);
    EXPECT_EQ(uint64_t(r.ax) * r.cx * r.bx, 5u << 20);
    EXPECT_EQ(uint64_t(r.ax) * r.cx * r.dx, 20u << 20);
    r = host.regs();
    r.dx = 0;  // the current drive
    EXPECT_EQ(host.ah(0x36, r).bx * uint64_t(host.ah(0x36, r).ax) * 512, 5u << 20);
    int h = host.create("GROW.BIN");
    host.write(h, std::string(1000, 'x'));
    EXPECT_EQ(d.free_bytes, (5u << 20) - 1000);
    host.close(h);
    host.path_call(0x41, "GROW.BIN");
    EXPECT_EQ(d.free_bytes, 5u << 20);
    for (uint8_t drive : {uint8_t(17), uint8_t(200)}) {
        r = host.regs();
        r.set_dl(drive);
        EXPECT_EQ(host.ah(0x36, r).ax, 0xFFFF);
    }
}

TEST_F(Files, TimeStampSetByAHandleStaysOnTheFile) {
    int h = host.create("STAMP.TXT");
    host.write(h, "x");
    Regs r = host.regs();
    r.ax = 0x5701;
    r.bx = uint16_t(h);
    r.cx = (13 << 11) | (45 << 5) | 10;   // 13:45:20
    r.dx = (14 << 9) | (6 << 5) | 15;     // 1994-06-15
    EXPECT_FALSE(host.int21(r).carry());
    host.close(h);
    EXPECT_EQ(pc::host_stamp(c.path() / "STAMP.TXT"), (uint32_t(r.dx) << 16) | r.cx);
    h = host.open("STAMP.TXT", 0);
    Regs g = host.regs();
    g.ax = 0x5700;
    g.bx = uint16_t(h);
    g = host.int21(g);
    EXPECT_EQ(g.cx, r.cx);
    EXPECT_EQ(g.dx, r.dx);
}

TEST_F(Files, FindFirstAndNextWalkMatchesInTheDta) {
    for (const char* n : {"B.TXT", "A.TXT", "C.DAT", "HIDDEN.TXT", "long_name.txt"}) write_host_file(c.path() / n, "12345");
    fs::create_directory(c.path() / "SUBDIR.TXT");
    dos.drives().set_extra_attributes(fs::canonical(c.path() / "HIDDEN.TXT"), 0x22);
    Regs d = host.regs();
    d.dx = 0x3000;
    host.ah(0x1A, d);
    Regs g = host.ah(0x2F, host.regs());
    EXPECT_EQ(g.es, host.seg());
    EXPECT_EQ(g.bx, 0x3000);

    auto names = [&](const std::string& pattern, uint16_t attributes) {
        std::vector<std::string> out;
        Regs r = host.path_call(0x4E, pattern, 0, attributes);
        while (!r.carry()) {
            out.push_back(m.mem().read_string(FarPtr{host.seg(), 0x301E}));
            r = host.ah(0x4F, host.regs());
        }
        EXPECT_EQ(r.ax, e::kNoMoreFiles);
        return out;
    };
    EXPECT_EQ(names("*.TXT", 0), (std::vector<std::string>{"A.TXT", "B.TXT"}));
    EXPECT_EQ(names("*.*", 0x12), (std::vector<std::string>{"A.TXT", "B.TXT", "C.DAT", "HIDDEN.TXT", "SUBDIR.TXT"}));
    EXPECT_EQ(names("?.*", 0), (std::vector<std::string>{"A.TXT", "B.TXT", "C.DAT"}));
    EXPECT_EQ(names("NOTHING.*", 0), std::vector<std::string>{});
    Regs one = host.path_call(0x4E, "C.DAT", 0, 0);
    ASSERT_FALSE(one.carry());
    EXPECT_EQ(m.mem().read32(FarPtr{host.seg(), 0x301A}), 5u);
    EXPECT_EQ(m.mem().read8(FarPtr{host.seg(), 0x3015}), 0x20);
    EXPECT_EQ(host.path_call(0x4E, "NODIR\\*.*", 0, 0).ax, e::kPathNotFound);
}

TEST_F(Files, CreateUniqueCompletesThePathAndNeverCollides) {
    host.path_call(0x39, "C:\\DAD$$$");
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        Regs r = host.regs();
        r.dx = host.put(0x100, i % 2 ? "C:\\DAD$$$\\" : "C:\\DAD$$$");
        r.cx = 0;
        r = host.ah(0x5A, r);
        ASSERT_FALSE(r.carry()) << r.ax;
        std::string full = m.mem().read_string(FarPtr{host.seg(), 0x100});
        ASSERT_EQ(full.rfind("C:\\DAD$$$\\", 0), 0u) << full;
        std::string name = full.substr(10);
        EXPECT_EQ(name.size(), 8u);
        EXPECT_TRUE(seen.insert(name).second) << name;
        EXPECT_TRUE(fs::exists(c.path() / "DAD$$$" / name));
        host.close(r.ax);
    }
    // Created at the same virtual time and with names already taken, it still finds a new one.
    for (const auto& n : seen) write_host_file(c.path() / "DAD$$$" / n, "taken");
    Regs r = host.regs();
    r.dx = host.put(0x100, "\\DAD$$$\\");
    r = host.ah(0x5A, r);
    ASSERT_FALSE(r.carry());
    EXPECT_EQ(seen.count(m.mem().read_string(FarPtr{host.seg(), 0x100}).substr(8)), 0u);
    Regs missing = host.regs();
    missing.dx = host.put(0x100, "C:\\NODIR\\");
    EXPECT_EQ(host.ah(0x5A, missing).ax, e::kPathNotFound);
}

// The names of create unique differ from run to run of the same folder (the virtual time is the same in
// every run), and however many of them an earlier run left, it finds a free one.
TEST(CreateUnique, NamesDifferFromRunToRunAndAFullRunOfTakenNamesIsSteppedOver) {
    dostest::TempFolder folder;
    std::vector<std::string> firsts;
    for (int run = 0; run < 3; ++run) {
        dostest::DosMachine f;
        f.dos.drives().map('C', folder.path());
        dostest::HostCaller host(f.dos, f.m);
        Regs r = host.regs();
        r.dx = host.put(0x100, "C:\\");
        r = host.ah(0x5A, r);
        ASSERT_FALSE(r.carry()) << r.ax;
        firsts.push_back(f.m.mem().read_string(FarPtr{host.seg(), 0x100}).substr(3));
        host.close(r.ax);
    }
    EXPECT_NE(firsts[0], firsts[1]);
    EXPECT_NE(firsts[1], firsts[2]);
    // 300 names in a row taken, from one past each of the names above: whatever name a run starts from,
    // the next few hundred are taken too often for a search that gives up after a fixed number of tries.
    for (const std::string& first : firsts) {
        const uint32_t n = uint32_t(std::stoul(first, nullptr, 16));
        for (uint32_t i = 1; i <= 100; ++i) {
            char name[9];
            std::snprintf(name, sizeof name, "%08X", unsigned(n + i));
            write_host_file(folder.path() / name, "taken");
        }
    }
    dostest::DosMachine f;
    f.dos.drives().map('C', folder.path());
    dostest::HostCaller host(f.dos, f.m);
    for (int i = 0; i < 5; ++i) {
        Regs r = host.regs();
        r.dx = host.put(0x100, "C:\\");
        r = host.ah(0x5A, r);
        ASSERT_FALSE(r.carry()) << r.ax;
        host.close(r.ax);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 3 + 300 + 5);
}

// Every injected fault reaches the program the way DOS reports it.
struct FaultMachine;
struct Fault {
    const char* what;
    std::function<void(FaultMachine&)> inject;
    std::function<int(dostest::HostCaller&)> act;
    int want;  // the result of the call: a count, a handle, or -error
};

// A fresh machine for each fault: C: with IN.TXT, D: read-only with RO.TXT, E: mapped but missing.
struct FaultMachine : dostest::DosMachine {
    dostest::TempFolder ro_folder, gone_folder;
    dostest::HostCaller host{dos, m};
    FaultMachine() {
        write_host_file(c.path() / "IN.TXT", "0123456789");
        write_host_file(ro_folder.path() / "RO.TXT", "read only");
        dos.drives().map('D', ro_folder.path(), true);
        dos.drives().map('E', gone_folder.path());
        dos.drives().mapped('E')->missing = true;
    }
    pc::Drive& drive_c() { return *dos.drives().find('C'); }
};

int create_unique(dostest::HostCaller& h, const char* dir) {
    Regs r = h.regs();
    r.dx = h.put(0x100, dir);
    r = h.ah(0x5A, r);
    return r.carry() ? -int(r.ax) : 0;
}

TEST(FileFaults, InjectedFaultsReachTheCaller) {
    auto write_new = [](dostest::HostCaller& h) { return h.write(h.create("OUT.TXT"), "hello"); };
    auto read_in = [](dostest::HostCaller& h) { return h.read(h.open("IN.TXT", 0), 10); };
    const std::vector<Fault> cases = {
        {"disk full: short write, carry clear", [](auto& f) { f.drive_c().free_bytes = 3; }, write_new, 3},
        {"disk full to the byte", [](auto& f) { f.drive_c().free_bytes = 0; }, write_new, 0},
        {"write error", [](auto& f) { f.drive_c().failing_writes = 1; }, write_new, -e::kWriteFault},
        {"read error", [](auto& f) { f.drive_c().failing_reads = pc::kAlways; }, read_in, -e::kReadFault},
        {"read-only drive: create", [](auto&) {}, [](auto& h) { return h.create("D:\\NEW.TXT"); }, -e::kAccessDenied},
        {"read-only drive: open to write", [](auto&) {}, [](auto& h) { return h.open("D:\\RO.TXT", 1); }, -e::kAccessDenied},
        {"read-only drive: read still works", [](auto&) {}, [](auto& h) { return h.read(h.open("D:\\RO.TXT", 0), 4); }, 4},
        {"read-only drive: delete", [](auto&) {}, [](auto& h) { return -int(h.path_call(0x41, "D:\\RO.TXT").ax); }, -e::kAccessDenied},
        {"read-only drive: make directory", [](auto&) {}, [](auto& h) { return -int(h.path_call(0x39, "D:\\X").ax); }, -e::kAccessDenied},
        {"read-only drive: attributes", [](auto&) {}, [](auto& h) { return -int(h.path_call(0x43, "D:\\RO.TXT", 1, 1).ax); }, -e::kAccessDenied},
        {"read-only drive: create unique", [](auto&) {}, [](auto& h) { return create_unique(h, "D:\\"); }, -e::kAccessDenied},
        {"missing drive", [](auto&) {}, [](auto& h) { return h.open("E:\\ANY.TXT", 0); }, -e::kPathNotFound},
        {"unmapped drive", [](auto&) {}, [](auto& h) { return h.create("Q:\\ANY.TXT"); }, -e::kPathNotFound},
        {"handle table full", [](auto& f) { f.dos.faults().handle_table_full = true; }, [](auto& h) { return h.open("IN.TXT", 0); }, -e::kTooManyOpenFiles},
        {"create unique failing", [](auto& f) { f.dos.faults().failing_create_unique = 1; }, [](auto& h) { return create_unique(h, "C:\\"); }, -e::kAccessDenied},
    };
    for (const Fault& c : cases) {
        FaultMachine f;
        c.inject(f);
        EXPECT_EQ(c.act(f.host), c.want) << c.what;
    }
}

TEST(FileFaults, ACreateThatGetsNoHandleLeavesTheFilesAsTheyWere) {
    // Injected, and real: fifteen files open fill the twenty handles.
    for (bool injected : {true, false}) {
        FaultMachine f;
        write_host_file(f.c.path() / "KEEP.DAT", "precious");
        if (injected) {
            f.dos.faults().handle_table_full = true;
        } else {
            for (int i = 0; i < 15; ++i) ASSERT_GE(f.host.open("IN.TXT", 0), 0);
        }
        EXPECT_EQ(f.host.create("KEEP.DAT"), -e::kTooManyOpenFiles) << injected;
        EXPECT_EQ(dostest::read_host_file(f.c.path() / "KEEP.DAT"), "precious") << injected;
        EXPECT_EQ(f.host.create("NEW.DAT"), -e::kTooManyOpenFiles) << injected;
        EXPECT_FALSE(std::filesystem::exists(f.c.path() / "NEW.DAT")) << injected;
        EXPECT_EQ(create_unique(f.host, "C:\\"), -e::kTooManyOpenFiles) << injected;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(f.c.path()), {}), 2) << "IN.TXT and KEEP.DAT only";
    }
}

TEST(FileFaults, CountedFaultsRunOut) {
    FaultMachine f;
    f.drive_c().failing_writes = 1;
    int h = f.host.create("AGAIN.TXT");
    EXPECT_EQ(f.host.write(h, "x"), -e::kWriteFault);
    EXPECT_EQ(f.host.write(h, "x"), 1);
    f.dos.faults().failing_create_unique = 1;
    EXPECT_EQ(create_unique(f.host, "C:\\"), -e::kAccessDenied);
    EXPECT_EQ(create_unique(f.host, "C:\\"), 0);
}

TEST_F(Files, TheHandleTableHoldsTwentyHandles) {
    write_host_file(c.path() / "IN.TXT", "x");
    std::vector<int> handles;
    for (int i = 0; i < 15; ++i) handles.push_back(host.open("IN.TXT", 0));
    EXPECT_EQ(handles.back(), 19);
    EXPECT_EQ(host.open("IN.TXT", 0), -e::kTooManyOpenFiles);
    host.close(7);
    EXPECT_EQ(host.open("IN.TXT", 0), 7);
}

TEST_F(Files, CopyKeepsTheDriveRules) {
    dostest::TempFolder ro;
    write_host_file(ro.path() / "PROG.EXE", std::string(70000, 'p'));
    dos.drives().map('Z', ro.path(), true);
    EXPECT_EQ(dos.copy_file("Z:\\PROG.EXE", "C:\\PROG.EXE"), 0);
    EXPECT_EQ(read_host_file(c.path() / "PROG.EXE"), std::string(70000, 'p'));
    EXPECT_EQ(dos.copy_file("C:\\PROG.EXE", "Z:\\BACK.EXE"), e::kAccessDenied);
    EXPECT_EQ(dos.copy_file("C:\\NONE.EXE", "C:\\X.EXE"), e::kFileNotFound);
    EXPECT_EQ(dos.copy_file("C:\\PROG.EXE", "C:\\PROG.EXE"), e::kAccessDenied);
    dos.drives().find('C')->free_bytes = 100;
    EXPECT_EQ(dos.copy_file("Z:\\PROG.EXE", "C:\\SHORT.EXE"), e::kWriteFault);
}

// A copy that fails on the way leaves the destination as it was, and no part of the copy behind.
TEST(CopyFaults, AFailedCopyKeepsTheDestination) {
    struct Case {
        const char* what;
        std::function<void(pc::Drive& c, pc::Drive& z)> inject;
        uint16_t error;
    };
    const Case cases[] = {
        {"read fault", [](auto&, auto& z) { z.failing_reads = pc::kAlways; }, e::kReadFault},
        {"write fault", [](auto& c, auto&) { c.failing_writes = 1; }, e::kWriteFault},
        {"disk full", [](auto& c, auto&) { c.free_bytes = 100; }, e::kWriteFault},
        {"no fault", [](auto&, auto&) {}, 0},
    };
    for (const Case& k : cases) {
        dostest::DosMachine f;
        dostest::TempFolder z;
        write_host_file(z.path() / "SRC.BIN", std::string(70000, 's'));
        write_host_file(f.c.path() / "DEST.BIN", "precious");
        f.dos.drives().map('Z', z.path(), true);
        pc::Drive& c = *f.dos.drives().find('C');
        k.inject(c, *f.dos.drives().find('Z'));
        const uint64_t free_before = c.free_bytes;
        EXPECT_EQ(f.dos.copy_file("Z:\\SRC.BIN", "C:\\DEST.BIN"), k.error) << k.what;
        EXPECT_EQ(read_host_file(f.c.path() / "DEST.BIN"), k.error ? "precious" : std::string(70000, 's')) << k.what;
        EXPECT_EQ(std::distance(fs::directory_iterator(f.c.path()), {}), 1) << k.what << ": DEST.BIN alone";
        // What the copy took comes back when it fails; the old destination's bytes when it succeeds.
        EXPECT_EQ(c.free_bytes, k.error ? free_before : free_before - 70000 + 8) << k.what;
    }
}

// A copy that ends in a machine fault (the console has no key for it to read) leaves no part of it behind.
TEST(CopyFaults, ACopyEndedByAMachineFaultLeavesNoPartOfItBehind) {
    dostest::DosMachine f;
    pc::Drive& c = *f.dos.drives().find('C');
    const uint64_t free_before = c.free_bytes;
    EXPECT_THROW(f.dos.copy_file("CON", "C:\\DEST.TXT"), pc::MachineError);
    EXPECT_EQ(std::distance(fs::directory_iterator(f.c.path()), {}), 0) << "no hidden copy in the folder";
    EXPECT_EQ(c.free_bytes, free_before);
}

// NUL and CON are devices in every folder and with any extension, as in DOS; no host file is made or read
// for them, even where one of that name exists.
TEST_F(Files, NulAndConAreDevices) {
    fs::create_directory(c.path() / "SUB");
    write_host_file(c.path() / "NUL", "host file");
    for (const char* name : {"NUL", "nul.txt", "NUL:", "C:\\SUB\\NUL", "\\SUB\\nul:", "\\SUB\\NUL.DAT"}) {
        int h = host.create(name);
        ASSERT_GE(h, 0) << name;
        EXPECT_EQ(host.write(h, "swallowed"), 9) << name;
        host.close(h);
        h = host.open(name, 0);
        ASSERT_GE(h, 0) << name;
        EXPECT_EQ(host.read(h, 100), 0) << name << ": reads as the end of the file";
        host.close(h);
        EXPECT_EQ(dos.copy_file("C:\\NUL", std::string("C:\\FROMNUL.TXT")), 0);
        EXPECT_EQ(read_host_file(c.path() / "FROMNUL.TXT"), "");
        EXPECT_TRUE(host.path_call(0x41, name).carry()) << name;
    }
    EXPECT_EQ(read_host_file(c.path() / "NUL"), "host file");
    EXPECT_EQ(host.open("NOSUCH\\NUL", 0), -e::kPathNotFound);
    int con = host.open("CON", 1);
    ASSERT_GE(con, 0);
    EXPECT_EQ(host.write(con, "to the "), 7);
    host.close(con);
    con = host.open("CON:", 1);
    ASSERT_GE(con, 0);
    EXPECT_EQ(host.write(con, "screen"), 6);
    host.close(con);
    write_host_file(c.path() / "SHOWN.TXT", " and a copy");
    EXPECT_EQ(dos.copy_file("SHOWN.TXT", "con.txt"), 0);
    EXPECT_EQ(dos.console_text(), "to the screen and a copy");
    EXPECT_FALSE(fs::exists(c.path() / "CON"));
    EXPECT_FALSE(fs::exists(c.path() / "CON.TXT"));
    EXPECT_FALSE(fs::exists(c.path() / "NUL.TXT"));
    EXPECT_FALSE(fs::exists(c.path() / "SUB" / "NUL"));
    EXPECT_FALSE(fs::exists(c.path() / "CON:"));
    EXPECT_EQ(host.open("C:\\FILE:", 0), -e::kPathNotFound) << "a colon after a name that is no device";
}

// DOS keeps the read-only attribute of a directory itself; the host folder stays writable, and DOS goes on
// making files in it, as DOS does.
TEST_F(Files, ReadOnlyDirectoryLeavesTheHostFolderAlone) {
    ASSERT_FALSE(host.path_call(0x39, "DIR").carry());
    const auto perms = fs::status(c.path() / "DIR").permissions();
    EXPECT_FALSE(host.path_call(0x43, "DIR", 1, 0x01).carry());
    EXPECT_EQ(fs::status(c.path() / "DIR").permissions(), perms);
    EXPECT_EQ(host.path_call(0x43, "DIR", 0).cx, 0x11);
    EXPECT_GE(host.create("DIR\\NEW.TXT"), 0);
    EXPECT_FALSE(host.path_call(0x43, "DIR", 1, 0x00).carry());
    EXPECT_EQ(host.path_call(0x43, "DIR", 0).cx, 0x10);
}

// A file deleted while it is open lives on until its last handle closes, and what was written to it in
// the meantime comes back as free space with the rest.
TEST_F(Files, SpaceOfAFileWrittenAfterItsDeleteComesBack) {
    pc::Drive& d = *dos.drives().find('C');
    const uint64_t free_before = d.free_bytes;
    int h = host.create("TEMP.BIN");
    int second = host.open("TEMP.BIN", 2);
    EXPECT_EQ(host.write(h, std::string(1000, 'x')), 1000);
    EXPECT_FALSE(host.path_call(0x41, "TEMP.BIN").carry());
    EXPECT_FALSE(fs::exists(c.path() / "TEMP.BIN"));
    EXPECT_EQ(host.write(h, std::string(500, 'y')), 500);
    host.close(h);
    EXPECT_EQ(host.write(second, std::string(2000, 'z')), 2000);
    host.close(second);
    EXPECT_EQ(d.free_bytes, free_before);
}

// A link inside the drive is a name of its own: deleting it removes the link, not the file it leads to.
TEST_F(Files, DeletingALinkRemovesTheLink) {
    write_host_file(c.path() / "REAL.TXT", "still here");
    fs::create_symlink(c.path() / "REAL.TXT", c.path() / "LINK.TXT");
    fs::create_symlink("REAL.TXT", c.path() / "RELATIVE.TXT");
    pc::Drive& d = *dos.drives().find('C');
    const uint64_t free_before = d.free_bytes;
    for (const char* link : {"LINK.TXT", "relative.txt"}) EXPECT_FALSE(host.path_call(0x41, link).carry()) << link;
    EXPECT_FALSE(fs::exists(fs::symlink_status(c.path() / "LINK.TXT")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(c.path() / "RELATIVE.TXT")));
    EXPECT_EQ(read_host_file(c.path() / "REAL.TXT"), "still here");
    EXPECT_EQ(d.free_bytes, free_before);
}

}  // namespace
