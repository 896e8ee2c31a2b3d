// The DOS prompt commands of machine scripts, on a session with a test program in its catalog.
#include <gtest/gtest.h>

#include <sstream>

#include "apps/pcsim/command_registry.h"
#include "apps/pcsim/script.h"
#include "pc/dos/dos.h"
#include "tests/pc/dos/dos_fixture.h"

namespace {

struct Prompt : ::testing::Test {
    dostest::TempFolder dir;
    std::ostringstream out;
    pcsim::Session session{dir.path(), out};
    pcsim::CommandRegistry registry;
    int alive = 0;

    Prompt() {
        pcsim::register_all_commands(registry);
        std::filesystem::create_directories(dir.path() / "progs");
        pc::ProgramImage img;
        img.identity = "ECHOTAIL";
        img.file_name = "ECHOTAIL.EXE";
        pc::ProgramDefinition def;
        def.image = [img] { return img; };
        // Prints its command tail and the version DOS reports, then exits with the tail's length.
        def.make = [this] {
            return std::make_unique<dostest::ScriptedProgram>(
                [](pc::Machine& m, pc::Regs& r, auto&) {
                    pc::Regs v = r;
                    v.ax = 0x3000;
                    m.interrupt(0x21, v);
                    uint8_t len = m.mem().read8(pc::FarPtr{r.es, 0x80});
                    m.mem().write_string(pc::FarPtr{r.es, uint16_t(0x81 + len)},
                                         " v" + std::to_string(v.al()) + "." + std::to_string(v.ah()) + "\r\n$", false);
                    pc::Regs p = r;
                    p.ax = 0x0900;
                    p.ds = r.es;
                    p.dx = 0x81;
                    m.interrupt(0x21, p);
                    p.ax = uint16_t(0x4C00 | len);
                    m.interrupt(0x21, p);
                },
                alive);
        };
        session.catalog().add(img.identity, def);
        auto bytes = pc::make_program_file(img);
        dostest::write_host_file(dir.path() / "progs" / img.file_name, std::string(bytes.begin(), bytes.end()));
    }

    // Runs script lines; the message of the first failure, or "" when all ran.
    std::string run(const std::string& text) {
        for (const auto& line : pcsim::parse_script(text)) {
            try {
                registry.run(session, line);
            } catch (const std::exception& e) {
                return std::to_string(line.number) + ": " + e.what();
            }
        }
        return "";
    }
};

TEST_F(Prompt, StartsProgramsFromMappedDrivesAndChecksWhatTheyDid) {
    EXPECT_EQ(run("drive P: progs readonly\n"
                  "set PATH=P:\\\n"
                  "dosver 3.30\n"
                  "dos ECHOTAIL hello world\n"
                  "expect exit 12\n"
                  "expect output \" hello world v3.30\"\n"),
              "");
    EXPECT_NE(out.str().find(" hello world v3.30\n"), std::string::npos) << out.str();
    EXPECT_EQ(run("expect exit 3\n").rfind("1: exit code 12, expected 3", 0), 0u);
    EXPECT_NE(run("expect output \"goodbye\"\n"), "");
}

TEST_F(Prompt, CopyFollowsTheDriveRules) {
    EXPECT_EQ(run("drive P: progs readonly\ncopy P:\\ECHOTAIL.EXE C:\\E.EXE\ndos C:\\E x\nexpect exit 2\n"), "");
    EXPECT_NE(run("copy C:\\E.EXE P:\\E.EXE\n"), "");  // P: is read-only
    EXPECT_NE(run("copy C:\\NONE.EXE C:\\X.EXE\n"), "");
}

TEST_F(Prompt, AFailedCopyReportsItsDosErrorAndKeepsTheDestination) {
    ASSERT_EQ(run("drive P: progs readonly\ncopy P:\\ECHOTAIL.EXE C:\\E.EXE\n"), "");
    pc::Drive& p = *session.machine().get<pc::Dos>()->drives().find('P');
    p.failing_reads = pc::kAlways;
    std::string error = run("copy P:\\ECHOTAIL.EXE C:\\E.EXE\n");
    EXPECT_NE(error.find("failed with DOS error 30"), std::string::npos) << error;
    p.failing_reads = 0;
    EXPECT_EQ(run("dos C:\\E x\nexpect exit 2\n"), "") << "the program copied before is whole";
}

TEST_F(Prompt, AProgramThatDoesNotStartIsReported) {
    EXPECT_EQ(run("dos NOSUCH\n"), "");
    EXPECT_NE(out.str().find("dos: NOSUCH: Bad command or file name"), std::string::npos) << out.str();
    EXPECT_NE(run("expect exit 0\n").find("did not start"), std::string::npos);
}

TEST_F(Prompt, MisuseIsAScriptError) {
    for (const char* bad : {"dos\n", "expect exit\n", "expect exit 256\n", "drive C progs\n", "drive 1: progs\n",
                            "drive P: nosuchfolder\n", "drive P: progs rw\n", "dosver 3\n", "dosver x.1\n",
                            "copy A:\\X\n"})
        EXPECT_NE(run(bad), "") << bad;
    pcsim::Session fresh{dir.path(), out};
    EXPECT_THROW(registry.run(fresh, pcsim::parse_script("expect exit 0\n").front()), pcsim::ScriptError);
}

}  // namespace
