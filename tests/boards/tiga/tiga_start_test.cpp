// gddtiga's start behind the TIGA communication driver: the link through the interrupt of the TIGA
// variable, the status texts and TIGA's error messages, exit code 1 at a failed install, the configuration
// and the module version, and a driver whose TIGA start failed inside Quarn's call.
#include <gtest/gtest.h>

#include <string>

#include "pc/picture/image.h"
#include "tests/case_name.h"
#include "tests/boards/tiga/tiga_session.h"

namespace {

using gdtest::PrintTo;

using gdtest::TigaSession;
using gdtest::TigaStart;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(TigaStart, InstallsBehindTheCommunicationDriverWithItsStatusTexts) {
    TigaSession s;
    ASSERT_TRUE(s.cd.resident) << s.cd.output << s.cd.message;
    ASSERT_TRUE(s.install.resident) << s.install.output << s.install.message;
    EXPECT_EQ(s.install.exit_code, 2);
    const std::string& out = s.install.output;
    EXPECT_TRUE(has(out, "TIGA 2.01           Standard Interface")) << out;
    EXPECT_TRUE(has(out, "\n\n\rOpen TIGA CD........O.K.\n\rLoad TIGA GM........O.K.\n\rTest TIGA CONFIG....O.K."
                         "\n\rLoad EXTPRIMS.RLM...O.K.\n\rLoad ZU_VUD20.RLM...O.K."))
        << out;
    EXPECT_TRUE(has(out, "Installed")) << out;
    EXPECT_TRUE(s.board.is_open());
    EXPECT_TRUE(s.board.graphics_manager_loaded());
    EXPECT_TRUE(s.board.module_loaded());
    // The start leaves the mode it found.
    EXPECT_EQ(s.board.video_mode(), pc::TigaBoard::kTextMode);
}

struct InterruptCase {
    const char* what;
    std::optional<std::string> tiga;  // the TIGA variable of both programs; none: not set
    uint8_t interrupt;
};

class TigaInterrupt : public ::testing::TestWithParam<InterruptCase> {};

TEST_P(TigaInterrupt, TheLinkUsesTheInterruptOfTheVariable) {
    const InterruptCase& c = GetParam();
    TigaStart start;
    if (c.tiga) start.env.push_back({"TIGA", *c.tiga});
    TigaSession s(start);
    ASSERT_TRUE(s.cd.resident) << c.what << s.cd.output;
    EXPECT_TRUE(s.install.resident) << c.what << s.install.output;
    EXPECT_TRUE(s.pc.machine().has_routine(s.pc.machine().vector(c.interrupt))) << c.what;
    if (c.interrupt != 0x7F) {
        EXPECT_FALSE(s.pc.machine().has_routine(s.pc.machine().vector(0x7F))) << c.what;
    }
}

const InterruptCase kInterrupts[] = {
    {"hex, upper case", "-I0X60", 0x60},
    {"decimal after a blank", "-i 96", 0x60},
    {"0 is the default", "-i0", 0x7F},
    {"another option only", "-m2", 0x7F},
    {"with a further option behind", "-i0x61 -m2", 0x61},
    {"no variable", std::nullopt, 0x7F},
};
INSTANTIATE_TEST_SUITE_P(Table, TigaInterrupt, ::testing::ValuesIn(kInterrupts),
                         gdtest::CaseName());

TEST(TigaStart, ADriverOnAnotherInterruptThanTheCommunicationDriverEndsWithCode1AndTheMessage) {
    TigaStart start;
    start.env.push_back({"TIGA", "-i0x60"});
    start.driver_tiga = "";  // the driver looks at 0x7F
    TigaSession s(start);
    ASSERT_TRUE(s.cd.resident);
    EXPECT_FALSE(s.install.resident);
    EXPECT_EQ(s.install.exit_code, 1);
    EXPECT_TRUE(has(s.install.output, "Open TIGA CD........\n\rTIGA ERROR:  -4 TIGA communication driver (tigacd.exe) "
                                      "not running."))
        << s.install.output;
    EXPECT_FALSE(has(s.install.output, "Installed"));
    EXPECT_FALSE(s.pc.machine().has_routine(s.pc.machine().vector(0x79))) << "int 79h is not hooked";
}

TEST(TigaStart, AnInterruptAbove0xFFNamesNoInterrupt) {
    TigaStart start;
    start.env.push_back({"TIGA", "-i0x17F"});
    TigaSession s(start);
    EXPECT_FALSE(s.cd.resident);
    EXPECT_EQ(s.cd.exit_code, 1);
    EXPECT_EQ(s.install.exit_code, 1);
    EXPECT_TRUE(has(s.install.output, "TIGA ERROR:  -4 ")) << s.install.output;
}

TEST(TigaStart, AHandlerThatDoesNotAnswer0x1234IsNoCommunicationDriver) {
    host::StandardPc machine;
    pc::attach_tiga_board(machine.machine());
    // A handler on int 7Fh that clears the carry but answers another word.
    const pc::FarPtr at{0xE000, 0x0100};
    machine.machine().bind(at, machine.machine().new_owner("other"), [](pc::Regs& r) {
        r.set_carry(false);
        r.bx = 0x4321;
    });
    machine.machine().set_vector(0x7F, at);
    const pc::ProgramRun run = machine.run("GDDTIGA");
    EXPECT_FALSE(run.resident);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(has(run.output, "TIGA ERROR:  -4 TIGA communication driver (tigacd.exe) not running.")) << run.output;
}

struct FailureCase {
    const char* what;
    pc::TigaBoardSettings board;
    const char* message;
};

class TigaStartFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(TigaStartFailure, EndsTheInstallWithCode1AndTheError) {
    const FailureCase& c = GetParam();
    TigaStart start;
    start.board = c.board;
    TigaSession s(start);
    ASSERT_TRUE(s.cd.resident);
    EXPECT_FALSE(s.install.resident) << c.what;
    EXPECT_EQ(s.install.exit_code, 1) << c.what;
    EXPECT_TRUE(has(s.install.output, c.message)) << c.what << ": " << s.install.output;
    EXPECT_FALSE(s.board.is_open()) << c.what << ": the link is closed";
}

pc::TigaBoardSettings failing(pc::TigaStep step, int16_t code) {
    pc::TigaBoardSettings b;
    b.failure = {step, code};
    return b;
}
pc::TigaBoardSettings sixteen_bits() {
    pc::TigaBoardSettings b;
    b.config_bits = 16;
    return b;
}

const FailureCase kFailures[] = {
    {"board failure at open", failing(pc::TigaStep::open, -25), "TIGA ERROR:  -25 TMS340 board failure"},
    {"graphics manager", failing(pc::TigaStep::graphics_manager, -13),
     "Load TIGA GM........\n\rTIGA ERROR:  -13 Handshake (GM-load error) (wrong tigagm.out) or (TMS board)."},
    {"16 bits per pixel", sixteen_bits(),
     "Test TIGA CONFIG....\n\rTIGA ERROR:  -500 Color Class not supported. Run Tigamode "},
    {"extended primitives", failing(pc::TigaStep::extended_primitives, -10), "TIGA ERROR:  -10 Symbol reference."},
    {"module memory", failing(pc::TigaStep::board_module, -3),
     "Load ZU_VUD20.RLM...\n\rTIGA ERROR:  -3 Not enough TMS-Memory to load Module."},
    {"symbol memory", failing(pc::TigaStep::board_module, -15),
     "TIGA ERROR:  -15 Not enough TMS memory to store symbols."},
    {"a code without a text", failing(pc::TigaStep::board_module, -7), "TIGA ERROR:  -7 Unknown."},
};
INSTANTIATE_TEST_SUITE_P(Table, TigaStartFailure, ::testing::ValuesIn(kFailures),
                         gdtest::CaseName());

TEST(TigaStart, ModuleFilesAreLoadedFromTheCommunicationDriversDirectory) {
    // TIGACD copied to C:\ finds neither the graphics manager nor the modules beside it.
    host::StandardPc machine;
    pc::attach_tiga_board(machine.machine());
    ASSERT_EQ(machine.dos().copy_file("Z:\\TIGACD.EXE", "C:\\TIGACD.EXE"), 0);
    const pc::ProgramRun cd = machine.run("C:\\TIGACD");
    ASSERT_TRUE(cd.resident) << cd.output << cd.message;
    const pc::ProgramRun run = machine.run("GDDTIGA");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(has(run.output, "TIGA ERROR:  -5 TIGA GM (tigagm.out) load error or TM Board failure.")) << run.output;

    // With the graphics manager and EXTPRIMS.RLM beside it, but a ZU_VUD20.RLM that is no module file.
    ASSERT_EQ(machine.dos().copy_file("Z:\\TIGAGM.OUT", "C:\\TIGAGM.OUT"), 0);
    ASSERT_EQ(machine.dos().copy_file("Z:\\EXTPRIMS.RLM", "C:\\EXTPRIMS.RLM"), 0);
    EXPECT_TRUE(has(machine.run("GDDTIGA").output, "TIGA ERROR:  -6 RLM file not found."));
    ASSERT_EQ(machine.dos().copy_file("Z:\\TIGAGM.OUT", "C:\\ZU_VUD20.RLM"), 0);
    EXPECT_TRUE(has(machine.run("GDDTIGA").output, "TIGA ERROR:  -12 Symbol file error."));
}

TEST(TigaStart, ApiCode0TakesTheScreenFromTheBoardAndHandsParameter1035On) {
    for (auto [w, h, bits, mask] : {std::tuple{1024, 768, 8, 255}, std::tuple{800, 600, 4, 15}}) {
        TigaStart start;
        start.board.width = w;
        start.board.height = h;
        start.board.bits_per_pixel = bits;
        TigaSession s(start);
        // The driver's file holds xmax 0 and colour mask 255 until the board is asked.
        EXPECT_EQ(s.data().desc.xmax, 0);
        EXPECT_EQ(s.data().desc.colour_mask, 255);
        ASSERT_EQ(s.call(0).ax, 0);
        s.set(1035, 0x1234);
        ASSERT_EQ(s.call(0).ax, 0);
        EXPECT_EQ(s.get(1000), w - 1);
        EXPECT_EQ(s.get(1001), h - 1);
        EXPECT_EQ(s.get(215), mask);
        EXPECT_EQ(s.get(106), 1) << "dual_screen";
        EXPECT_EQ(s.board.last_param_word(), 0x1234);
        const pc::Regs d = s.call(54);
        EXPECT_EQ(s.pc.machine().mem().read_string(pc::FarPtr{d.dx, d.ax}), "TIGA V.2.01                  ");
    }
}

TEST(TigaStart, ApiCode1StopsTigaOnlyWithParameter1167) {
    TigaSession s;
    s.start_drawing();
    s.call(1);
    s.call(1);
    EXPECT_TRUE(s.board.is_open()) << "1167 = 0: TIGA stays started";
    s.call(0);
    s.set(1167, 1);
    s.call(1);
    EXPECT_FALSE(s.board.is_open()) << "1167 = 1: stopped at API code 1";
    EXPECT_EQ(s.board.video_mode(), pc::TigaBoard::kTextMode);
    s.board.clear_log();
    EXPECT_EQ(s.call(0).ax, 0);
    EXPECT_TRUE(s.board.is_open()) << "started again at the next API code 0";
    EXPECT_FALSE(s.board.calls_of(0).empty() && s.board.call_count() == 0);
}

TEST(TigaStart, AFailedStartInsideApiCode0LeavesQuarnRunningAndTheBackEndQuiet) {
    TigaSession s;
    s.start_drawing();
    s.set(1167, 1);
    s.call(1);
    s.board.set_failure({pc::TigaStep::open, -25});
    EXPECT_EQ(s.call(0).ax, 0xFFFF);
    EXPECT_TRUE(has(s.pc.dos().console_text(), "TIGA ERROR:  -25 TMS340 board failure"));
    EXPECT_NE(s.pc.machine().vector(0x79), pc::FarPtr{}) << "still resident";
    s.board.clear_log();
    const uint16_t mode = s.board.video_mode();
    s.call(3);
    EXPECT_EQ(s.board.video_mode(), mode) << "API code 3 sets no video mode";
    s.call_args(15, {0, 0, 1000, 1000, 0});
    s.call_args(74, {0, 0, 100, 100});
    s.call_args(81, {0, 0});
    s.call_args(24, {10, 10});
    EXPECT_EQ(s.board.call_count(), 0u) << "nothing reaches the closed link";
    EXPECT_EQ(s.call(2).ax, 0xFFFF) << "API code 2 fails to start TIGA as well";
}

TEST(TigaStart, ModuleVersion5FailsApiCode2AfterAKeyAndStopsTiga) {
    TigaStart start;
    start.board.module_version = 5;
    TigaSession s(start);
    ASSERT_EQ(s.call(0).ax, 0);
    s.pc.bios().push_key(0x1C0D);
    EXPECT_EQ(s.call(2).ax, 0xFFFF);
    EXPECT_TRUE(has(s.pc.dos().console_text(), "\n\r ERROR: Wrong Version ZU_VUD20.RLM\n\r\n\r Enter...\n\r"));
    EXPECT_FALSE(s.board.is_open());
    EXPECT_FALSE(s.pc.timer().tones().empty()) << "the error sound";
}

TEST(TigaStart, TheFirstScreen) {
    TigaSession s;
    s.start_drawing();
    pc::write_png(std::string(GD_PICTURE_DIR) + "/tiga_layout.png", s.board.frame());
    EXPECT_EQ(s.board.video_mode(), 0xFFFF) << "graphics mode shown";
}

}  // namespace
