#include "tests/pc/dos/dos_fixture.h"

#include "pc/core/errors.h"

namespace {

using dostest::DosMachine;
using dostest::HostCaller;
using pc::FarPtr;
using pc::Machine;
using pc::Regs;

std::vector<uint8_t> bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

void print(Machine& m, Regs r, uint16_t seg, uint16_t off) {
    r.ax = 0x0900;
    r.ds = seg;
    r.dx = off;
    m.interrupt(0x21, r);
}

void dos_exit(Machine& m, Regs r, uint8_t code) {
    r.ax = uint16_t(0x4C00 | code);
    m.interrupt(0x21, r);
}

// Terminate and stay resident with the size a driver computes from its initial stack.
void stay_resident(Machine& m, Regs r, uint8_t code) {
    uint16_t psp = r.es;
    r.dx = uint16_t((r.ss - psp) + (r.sp >> 4) + 1);
    r.ax = uint16_t(0x3100 | code);
    m.interrupt(0x21, r);
}

struct Loader : ::testing::Test, DosMachine {
    uint16_t initial_free = *dos.arena().largest_free();
};

TEST_F(Loader, ProgramRunsPrintsAndExitsWithItsCode) {
    bool after_exit = false;
    auto img = add_program("HELLO", [&](Machine& m, Regs& r, auto&) {
        print(m, r, uint16_t(r.cs + 1), 0);
        dos_exit(m, r, 7);
        after_exit = true;
    }, bytes("CODE"), bytes("Hello, DOS$"));
    pc::ProgramRun run = dos.run("HELLO");
    EXPECT_TRUE(run.started) << run.message;
    EXPECT_EQ(run.exit_code, 7);
    EXPECT_FALSE(run.resident);
    EXPECT_EQ(run.output, "Hello, DOS");
    EXPECT_FALSE(after_exit);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(*dos.arena().largest_free(), initial_free);
    EXPECT_EQ(dos.current_psp(), dos.shell_psp());

    HostCaller host(dos, m);
    Regs r = host.ah(0x4D, host.regs());
    EXPECT_EQ(r.ax, 0x0007);
    EXPECT_EQ(host.ah(0x4D, host.regs()).ax, 0);  // handed out once
}

TEST_F(Loader, ReturningFromTheProgramIsExitCodeZero) {
    add_program("QUIET", [](Machine&, Regs&, auto&) {});
    pc::ProgramRun run = dos.run("quiet.exe");
    EXPECT_TRUE(run.started);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(alive, 0);
}

TEST_F(Loader, TheShellHasItsEnvironmentInABlockOfItsOwn) {
    const uint16_t shell = dos.shell_psp();
    const uint16_t env = m.mem().read16(FarPtr{shell, 0x2C});
    EXPECT_NE(env, shell);
    auto env_block = dos.arena().block(env);
    auto psp_block = dos.arena().block(shell);
    ASSERT_TRUE(env_block);
    ASSERT_TRUE(psp_block);
    EXPECT_EQ(env_block->owner, shell);
    EXPECT_EQ(psp_block->owner, shell);
    EXPECT_EQ(pc::read_environment(m.mem(), env).front().first, "PATH");
}

TEST_F(Loader, PspEnvironmentAndSegmentsAreLaidAsDosLaysThem) {
    Regs seen;
    std::vector<uint8_t> code(40, 0xC3), data(100, 0xD7);
    code[0] = 0xEB;
    pc::McbInfo psp_block, env_block;
    uint16_t current = 0;
    std::vector<uint8_t> psp_bytes(256), code_bytes(40), data_bytes(100);
    pc::Environment vars;
    std::string program_path;
    auto img = add_program("LAYOUT", [&](Machine& m, Regs& r, auto&) {
        seen = r;
        Regs q = r;
        q.ax = 0x6200;
        m.interrupt(0x21, q);
        current = q.bx;
        pc::Memory& mem = m.mem();
        mem.read_block(pc::linear(r.es, 0), psp_bytes);
        mem.read_block(pc::linear(r.cs, 0), code_bytes);
        mem.read_block(pc::linear(uint16_t(r.cs + 3), 0), data_bytes);
        uint16_t env = mem.read16(FarPtr{r.es, 0x2C});
        psp_block = *dos.arena().block(r.es);
        env_block = *dos.arena().block(env);
        vars = pc::read_environment(mem, env);
        program_path = pc::environment_program_path(mem, env);
    }, code, data, 0x300);
    pc::ProgramRun run = dos.run("LAYOUT /X  file");
    ASSERT_TRUE(run.started) << run.message;
    const uint16_t psp = run.psp;
    EXPECT_EQ(seen.ds, psp);
    EXPECT_EQ(seen.es, psp);
    EXPECT_EQ(current, psp);
    EXPECT_EQ(seen.cs, psp + 0x10);
    EXPECT_EQ(seen.ip, 0);
    ASSERT_EQ(img.code_paragraphs(), 3);
    EXPECT_EQ(seen.ss, psp + 0x10 + img.code_paragraphs() + img.data_paragraphs());
    EXPECT_EQ(seen.sp, 0x300);
    EXPECT_EQ(psp_block.owner, psp);
    EXPECT_EQ(env_block.owner, psp);
    // The environment comes first, exactly as large as it needs; the program gets all the rest.
    EXPECT_EQ(env_block.segment() + env_block.size + 1, psp);
    EXPECT_EQ(psp_block.size, initial_free - env_block.size - 1);
    EXPECT_GE(psp_block.size, 0x10 + img.code_paragraphs() + img.data_paragraphs() + 0x30);

    EXPECT_EQ(code_bytes, code);
    EXPECT_EQ(data_bytes, data);

    auto word = [&](size_t at) { return uint16_t(psp_bytes[at] | (psp_bytes[at + 1] << 8)); };
    EXPECT_EQ(word(0), 0x20CD);
    EXPECT_EQ(word(2), psp + psp_block.size);
    EXPECT_EQ(word(0x16), dos.shell_psp());
    EXPECT_EQ(word(0x2C), env_block.segment());
    EXPECT_EQ(psp_bytes[0x80], 9);
    EXPECT_EQ(std::string(psp_bytes.begin() + 0x81, psp_bytes.begin() + 0x8B), " /X  file\r");
    EXPECT_EQ(word(0x32), 20);
    EXPECT_EQ(word(0x34), 0x18);
    EXPECT_EQ(word(0x36), psp);
    const uint8_t handles[6] = {1, 1, 1, 0, 2, 0xFF};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(psp_bytes[0x18 + i], handles[i]) << i;

    ASSERT_EQ(vars.size(), 1u);
    EXPECT_EQ(vars[0].first, "PATH");
    EXPECT_EQ(vars[0].second, "Z:\\");
    EXPECT_EQ(program_path, "C:\\LAYOUT.EXE");
}

TEST_F(Loader, ResidentProgramStaysUntilALaterProgramFreesItsMemory) {
    std::vector<uint8_t> code(32, 0);
    add_program("RESIDENT", [](Machine& m, Regs& r, dostest::ScriptedProgram& self) {
        m.mem().write16(FarPtr{r.cs, 0}, r.es);  // where a later program finds the PSP
        m.bind(FarPtr{r.cs, 0x10}, self.owner(), [](Regs& q) { q.ax = 0x1234; });
        Regs v = r;
        v.ax = 0x2579;
        v.ds = r.cs;
        v.dx = 0x10;
        m.interrupt(0x21, v);
        stay_resident(m, r, 2);
    }, code);
    add_program("REMOVER", [](Machine& m, Regs& r, auto&) {
        Regs v = r;
        v.ax = 0x3579;
        m.interrupt(0x21, v);
        uint16_t psp = m.mem().read16(FarPtr{v.es, 0});
        Regs f = r;
        f.ax = 0x4900;
        f.es = m.mem().read16(FarPtr{psp, 0x2C});
        m.interrupt(0x21, f);
        ASSERT_FALSE(f.carry());
        f = r;
        f.ax = 0x4900;
        f.es = psp;
        m.interrupt(0x21, f);
        ASSERT_FALSE(f.carry());
        dos_exit(m, r, 1);
    });

    pc::ProgramRun tsr = dos.run("RESIDENT");
    ASSERT_TRUE(tsr.started) << tsr.message;
    EXPECT_TRUE(tsr.resident);
    EXPECT_EQ(tsr.exit_code, 2);
    EXPECT_EQ(alive, 1);
    EXPECT_TRUE(dos.is_resident(tsr.psp));
    FarPtr handler = m.vector(0x79);
    ASSERT_TRUE(m.has_routine(handler));
    // It keeps exactly the paragraphs it asked for, and its environment.
    EXPECT_EQ(dos.arena().block(tsr.psp)->size, 0x10 + 2 + 0 + 0x40 + 1);
    uint16_t env = m.mem().read16(FarPtr{tsr.psp, 0x2C});
    EXPECT_EQ(dos.arena().block(env)->owner, tsr.psp);
    Regs call;
    call.ss = 0x9000;
    call.sp = 0x100;
    m.far_call(handler, call);
    EXPECT_EQ(call.ax, 0x1234);
    HostCaller probe(dos, m, 0x100);
    EXPECT_EQ(probe.ah(0x4D, probe.regs()).ax, 0x0302);

    pc::ProgramRun rm = dos.run("REMOVER");
    ASSERT_TRUE(rm.started) << rm.message;
    EXPECT_EQ(rm.exit_code, 1);
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(m.has_routine(handler));
    EXPECT_FALSE(dos.is_resident(tsr.psp));
    EXPECT_EQ(dos.owner_of(tsr.psp), pc::kNoOwner);
}

TEST_F(Loader, FreeingTheResidentBlockEndsItsNativeObjectAtOnce) {
    add_program("RESIDENT", [](Machine& m, Regs& r, auto&) { stay_resident(m, r, 0); });
    pc::ProgramRun tsr = dos.run("RESIDENT");
    ASSERT_TRUE(tsr.resident);
    ASSERT_EQ(alive, 1);
    HostCaller host(dos, m);
    Regs f = host.regs();
    f.ax = 0x4900;
    f.es = tsr.psp;
    f = host.int21(f);
    EXPECT_FALSE(f.carry());
    EXPECT_EQ(alive, 0);
}

TEST_F(Loader, MissingProgramIsBadCommand) {
    pc::ProgramRun run = dos.run("NOSUCH arg");
    EXPECT_FALSE(run.started);
    EXPECT_EQ(run.error, pc::dos_error::kFileNotFound);
    EXPECT_EQ(run.message, "Bad command or file name");
    EXPECT_FALSE(dos.run("   ").started);
    dostest::write_host_file(c.path() / "README.TXT", "text");
    EXPECT_FALSE(dos.run("README.TXT").started);  // only programs start
}

TEST_F(Loader, DamagedOrUnknownProgramFilesAreBadFormatAndNothingRuns) {
    bool ran = false;
    auto img = add_program("REAL", [&](Machine&, Regs&, auto&) { ran = true; });
    auto good = pc::make_program_file(img);
    std::string damaged(good.begin(), good.end());
    damaged[0x10] = char(0xFF);  // SP far outside the program
    dostest::write_host_file(c.path() / "DAMAGED.EXE", damaged);
    dostest::write_host_file(c.path() / "TEXT.EXE", "just some text, no program");
    pc::ProgramImage stranger = img;
    stranger.identity = "STRANGER";
    auto s = pc::make_program_file(stranger);
    dostest::write_host_file(c.path() / "STRANGER.EXE", std::string(s.begin(), s.end()));

    for (const char* name : {"DAMAGED", "TEXT", "STRANGER"}) {
        pc::ProgramRun run = dos.run(name);
        EXPECT_FALSE(run.started) << name;
        EXPECT_EQ(run.error, pc::dos_error::kBadFormat) << name;
        EXPECT_NE(run.message.find("bad program file"), std::string::npos) << run.message;
    }
    EXPECT_FALSE(ran);
    EXPECT_EQ(*dos.arena().largest_free(), initial_free);
}

TEST_F(Loader, ProgramsAreFoundInTheCurrentDirectoryThenOnThePath) {
    std::string where;
    dostest::TempFolder z;
    dos.drives().map('Z', z.path(), true);
    std::filesystem::create_directories(z.path() / "BIN");
    add_program("TOOL", [&](Machine&, Regs&, auto&) { where = "current"; });
    add_program("ZTOOL", [&](Machine&, Regs&, auto&) { where = "path"; });
    add_program("ONZ", [&](Machine&, Regs&, auto&) { where = "root of Z"; });
    std::filesystem::rename(c.path() / "ZTOOL.EXE", z.path() / "BIN" / "TOOL.EXE");
    std::filesystem::rename(c.path() / "ONZ.EXE", z.path() / "ONZ.EXE");

    dos.environment() = {{"PATH", "Q:\\NODRIVE;;Z:\\BIN;Z:\\"}};
    EXPECT_TRUE(dos.run("tool").started);
    EXPECT_EQ(where, "current");
    EXPECT_TRUE(dos.run("ONZ.EXE").started);
    EXPECT_EQ(where, "root of Z");
    std::filesystem::remove(c.path() / "TOOL.EXE");
    EXPECT_TRUE(dos.run("TOOL").started);
    EXPECT_EQ(where, "path");
    where.clear();
    EXPECT_TRUE(dos.run("Z:\\BIN\\TOOL").started);
    EXPECT_EQ(where, "path");
    dos.environment() = {};
    EXPECT_FALSE(dos.run("TOOL").started);
    EXPECT_FALSE(dos.run("ONZ").started);
}

TEST_F(Loader, ResidentCodeCalledByTheHostPrintsAndOpensFilesAsTheHost) {
    std::vector<uint8_t> code(32, 0);
    code[0] = 'F';
    code[1] = 'I';
    code[2] = 'L';
    code[3] = 'E';
    code[4] = 0;
    code[5] = 'H';
    code[6] = 'i';
    code[7] = '$';
    add_program("DRIVER", [](Machine& m, Regs& r, dostest::ScriptedProgram& self) {
        uint16_t cs = r.cs;
        m.bind(FarPtr{cs, 0x10}, self.owner(), [&m, cs](Regs& q) {
            Regs p = q;
            p.ax = 0x0900;
            p.ds = cs;
            p.dx = 5;
            m.interrupt(0x21, p);
            Regs c = q;
            c.ax = 0x3C00;
            c.cx = 0;
            c.ds = cs;
            c.dx = 0;
            m.interrupt(0x21, c);
            q.ax = c.ax;
        });
        stay_resident(m, r, 2);
    }, code);
    pc::ProgramRun drv = dos.run("DRIVER");
    ASSERT_TRUE(drv.resident);
    EXPECT_EQ(drv.output, "");
    HostCaller host(dos, m);
    Regs r = host.regs();
    m.far_call(FarPtr{uint16_t(drv.psp + 0x10), 0x10}, r);
    EXPECT_EQ(dos.output_of(host.psp), "Hi");
    EXPECT_EQ(dos.output_of(drv.psp), "");
    // The handle lives in the host's table, after the five standard handles.
    EXPECT_EQ(r.ax, 5);
    EXPECT_NE(m.mem().read8(FarPtr{host.psp, uint16_t(0x18 + 5)}), 0xFF);
    EXPECT_EQ(m.mem().read8(FarPtr{drv.psp, uint16_t(0x18 + 5)}), 0xFF);
    EXPECT_TRUE(std::filesystem::exists(c.path() / "FILE"));
    EXPECT_EQ(host.close(5), 0);
}

TEST_F(Loader, ProgramsStartProgramsThroughExecWhenTheyLeaveRoom) {
    add_program("CHILD", [](Machine& m, Regs& r, auto&) {
        print(m, r, r.es, 0x81);  // its own tail, " child tail$"
        dos_exit(m, r, 5);
    });
    uint16_t exec_error = 0, child_code = 0;
    auto parent_body = [&](bool shrink) {
        return [&, shrink](Machine& m, Regs& r, auto&) {
            if (shrink) {
                Regs s = r;
                s.ax = 0x4A00;
                s.bx = 0x100;
                m.interrupt(0x21, s);
            }
            // Path, tail and parameter block in the parent's PSP, in the unused FCB area and beyond.
            m.mem().write_string(FarPtr{r.es, 0xC0}, "C:\\CHILD.EXE");
            m.mem().write8(FarPtr{r.es, 0xD0}, 12);
            m.mem().write_string(FarPtr{r.es, 0xD1}, " child tail$\r", false);
            m.mem().write16(FarPtr{r.es, 0xE0}, 0);
            m.mem().write_far(FarPtr{r.es, 0xE2}, FarPtr{r.es, 0xD0});
            Regs e = r;
            e.ax = 0x4B00;
            e.ds = r.es;
            e.dx = 0xC0;
            e.bx = 0xE0;
            m.interrupt(0x21, e);
            exec_error = e.carry() ? e.ax : 0;
            Regs c = r;
            c.ax = 0x4D00;
            m.interrupt(0x21, c);
            child_code = c.ax;
        };
    };
    add_program("GREEDY", parent_body(false));
    pc::ProgramRun greedy = dos.run("GREEDY");
    ASSERT_TRUE(greedy.started);
    EXPECT_EQ(exec_error, pc::dos_error::kNotEnoughMemory);  // it holds all memory, as under DOS

    add_program("PARENT", parent_body(true));
    pc::ProgramRun parent = dos.run("PARENT");
    ASSERT_TRUE(parent.started);
    EXPECT_EQ(exec_error, 0);
    EXPECT_EQ(child_code, 5);
    EXPECT_EQ(parent.output, " child tail");  // what its child printed is part of what it printed
    EXPECT_EQ(dos.console_text().find(" child tail"), 0u);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(*dos.arena().largest_free(), initial_free);
}

TEST_F(Loader, AFailingProgramIsCleanedUpAndItsErrorPassesOn) {
    add_program("CRASH", [](Machine& m, Regs& r, auto&) {
        Regs o = r;
        o.ax = 0x3C00;
        o.ds = r.es;
        o.dx = 0x5D;  // blank FCB name: an invalid path
        m.interrupt(0x21, o);
        throw pc::MachineError("ran into garbage");
    });
    EXPECT_THROW(dos.run("CRASH"), pc::MachineError);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(dos.current_psp(), dos.shell_psp());
    EXPECT_EQ(*dos.arena().largest_free(), initial_free);
}

TEST_F(Loader, ExitClosesTheProgramsFiles) {
    add_program("LEAKER", [](Machine& m, Regs& r, auto&) {
        m.mem().write_string(FarPtr{r.es, 0xC0}, "LEAK.TXT");
        for (int i = 0; i < 3; ++i) {
            Regs o = r;
            o.ax = 0x3C00;
            o.cx = 0;
            o.ds = r.es;
            o.dx = 0xC0;
            m.interrupt(0x21, o);
        }
    });
    ASSERT_TRUE(dos.run("LEAKER").started);
    EXPECT_EQ(dos.file_table().open_disk_files(), 0);
}

TEST_F(Loader, EndingAProgramTheLoaderDidNotStartIsAMachineError) {
    HostCaller host(dos, m);
    Regs r = host.regs();
    r.ax = 0x4C00;
    EXPECT_THROW(host.int21(r), pc::MachineError);
    r.ax = 0x3100;
    EXPECT_THROW(host.int21(r), pc::MachineError);
}

TEST_F(Loader, HostProcessIsACurrentProgramWithItsOwnPsp) {
    HostCaller host(dos, m, 0x2000);
    EXPECT_EQ(dos.current_psp(), host.psp);
    EXPECT_EQ(dos.arena().block(host.psp)->size, 0x2010);
    EXPECT_EQ(m.mem().read16(FarPtr{host.psp, 0}), 0x20CD);
    EXPECT_EQ(m.mem().read16(FarPtr{host.psp, 0x16}), dos.shell_psp());
    uint16_t env = m.mem().read16(FarPtr{host.psp, 0x2C});
    EXPECT_EQ(pc::read_environment(m.mem(), env), dos.environment());
    Regs r = host.ah(0x62, host.regs());
    EXPECT_EQ(r.bx, host.psp);
    r = host.regs();
    r.bx = 0x1234;
    host.ah(0x50, r);
    EXPECT_EQ(dos.current_psp(), 0x1234);
    EXPECT_EQ(host.ah(0x51, host.regs()).bx, 0x1234);
}

}  // namespace
