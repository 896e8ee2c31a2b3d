// gddart10 started from the DOS prompt: install, discovery through int 79h, and removal by a later start.
#include <gtest/gtest.h>

#include <fstream>

#include "driver/core/gd.h"
#include "driver/resident/code_segment.h"
#include "driver/resident/driver_image.h"
#include "host/quarn_host.h"
#include "pc/dos/program_file.h"
#include "programs/drivers.h"
#include "tests/programs/dos_driver_machine.h"

namespace {

const std::string kInstalled = "\r\nInstalled    \r\n\r\n";
const std::string kDeinstalled = "\r\nDeinstalled  \r\n\r\n";

// The banner as the console shows it: CR LF, then a double-line box of 42 columns, each line ended by LF CR.
std::string banner() {
    const std::string top = "\xC9" + std::string(40, '\xCD') + "\xBB\n\r";
    const std::string bottom = "\xC8" + std::string(40, '\xCD') + "\xBC\n\r";
    auto line = [](const char* text) { return "\xBA" + std::string(text) + "\xBA\n\r"; };
    return "\r\n" + top + line(" GRAFIC DRIVER V 12       Quarn V 10.0  ") +
           line(" ARTIST-10               1024*768*4 (8) ") + line(" resident display list on int 79h       ") +
           bottom;
}

TEST(TsrStartup, FirstStartPrintsTheBannerAndStaysResident) {
    progtest::DosDriverMachine pc;
    const pc::FarPtr before = pc.int79();
    pc::ProgramRun run = pc.dos.run("GDDART10");
    ASSERT_TRUE(run.started) << run.message;
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_TRUE(run.resident);
    EXPECT_EQ(run.output, banner() + kInstalled);

    // Int 79h now leads into the resident copy, whose signature names what was there before.
    pc::Regs r{};
    r.ax = 0x1234;
    pc.m.interrupt(0x79, r);
    EXPECT_EQ(r.ax, 0xA502);
    EXPECT_EQ(r.dl(), 12);
    EXPECT_EQ(r.dh(), 0);
    const uint16_t cs = uint16_t(run.psp + 0x10);
    EXPECT_EQ(r.cx, cs);
    EXPECT_EQ(r.bx, gd::code::kFarEntry);
    pc::FarPtr h = pc.int79();
    EXPECT_EQ(h, (pc::FarPtr{cs, gd::code::kInt79Handler}));
    pc::Memory& mem = pc.m.mem();
    EXPECT_EQ(mem.read16(h + uint16_t(-19)), run.psp);
    EXPECT_EQ(mem.read16(h + uint16_t(-17)), before.off);
    EXPECT_EQ(mem.read16(h + uint16_t(-15)), before.seg);

    // Everything from the PSP to the top of the initial stack stays: the block the PSP keeps.
    pc::ProgramImage img = gd::build_program_image(programs::kGddart10);
    const uint16_t ss = uint16_t(cs + img.code_paragraphs() + img.data_paragraphs());
    const uint16_t resident = uint16_t((ss - run.psp) + (img.stack_bytes >> 4) + 1);
    auto block = pc.dos.arena().block(run.psp);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->size, resident);
    EXPECT_EQ(gd::driver_data_at(pc.m, mem.read16(h + uint16_t(-21))).resident_paragraphs, resident);
    EXPECT_EQ(pc.blocks_owned_by(run.psp), 2) << "the program and its environment";
}

TEST(TsrStartup, SecondStartRemovesTheResidentCopyAndFreesBothBlocks) {
    progtest::DosDriverMachine pc;
    const pc::FarPtr before = pc.int79();
    pc::ProgramRun first = pc.dos.run("GDDART10");
    ASSERT_TRUE(first.resident);
    const pc::FarPtr entry{uint16_t(first.psp + 0x10), gd::code::kFarEntry};
    ASSERT_TRUE(pc.m.has_routine(entry));

    pc::ProgramRun second = pc.dos.run("GDDART10");
    ASSERT_TRUE(second.started) << second.message;
    EXPECT_EQ(second.exit_code, 1);
    EXPECT_FALSE(second.resident);
    EXPECT_EQ(second.output, banner() + kDeinstalled);
    EXPECT_EQ(pc.int79(), before);
    EXPECT_EQ(pc.blocks_owned_by(first.psp), 0);
    EXPECT_EQ(pc.blocks_owned_by(second.psp), 0);
    EXPECT_FALSE(pc.m.has_routine(entry)) << "the resident copy's code went with its memory";

    // A third start installs again.
    pc::ProgramRun third = pc.dos.run("GDDART10");
    EXPECT_EQ(third.exit_code, 2);
    EXPECT_TRUE(third.resident);
}

// Quarn activated the driver and never deactivated it: the de-install request closes the copy first, so no
// vector points into the freed memory. (Int 7Ch is taken over by the GD_SCAN service and the XMS block
// and swap file come with the display list; this build checks the vectors it has.)
TEST(TsrStartup, ASecondStartWhileQuarnHasTheDriverActiveLeavesNoVectorIntoFreedMemory) {
    progtest::DosDriverMachine pc;
    const pc::FarPtr int79_before = pc.int79();
    const pc::FarPtr int7c_before = pc.m.vector(0x7C);
    pc::ProgramRun first = pc.dos.run("GDDART10");
    ASSERT_TRUE(first.resident);
    auto quarn = pc.start_quarn();
    pc::Regs r = quarn->fresh_regs();
    r.ax = 0;
    ASSERT_EQ(quarn->call(r).ax, 0);
    ASSERT_TRUE(quarn->callback_registered());
    const uint16_t ds = pc.m.mem().read16(pc.int79() + uint16_t(-21));
    ASSERT_EQ(gd::driver_data_at(pc.m, ds).active, 1);

    pc::ProgramRun second = pc.dos.run("GDDART10");
    EXPECT_EQ(second.exit_code, 1);
    EXPECT_EQ(pc.int79(), int79_before);
    EXPECT_EQ(pc.m.vector(0x7C), int7c_before);
    EXPECT_EQ(pc.blocks_owned_by(first.psp), 0);
    EXPECT_EQ(gd::driver_data_at(pc.m, ds).active, 0) << "API code 1 ran in the resident copy before it went";
    EXPECT_FALSE(quarn->find_driver()) << "nothing answers on int 79h any more";
}

TEST(TsrStartup, QuarnFindsTheInstalledDriverAndCallsItsEntry) {
    progtest::DosDriverMachine pc;
    pc::ProgramRun run = pc.dos.run("GDDART10");
    ASSERT_TRUE(run.resident);
    auto started = pc.start_quarn();
    host::QuarnHost& quarn = *started;
    ASSERT_TRUE(quarn.has_driver());
    EXPECT_EQ(quarn.interface_number(), 12);

    pc::Regs r = quarn.fresh_regs();
    r.ax = 27;  // refused while inactive: nothing changes but DS
    r.bx = 1000;
    pc::Regs out = quarn.call(r);
    EXPECT_EQ(out.ax, 27);
    EXPECT_EQ(out.ds, pc.m.mem().read16(pc.int79() + uint16_t(-21)));

    r.ax = 105;  // overlay mode on, also while inactive
    r.bx = 1089;
    quarn.call(r);
    gd::DriverData& d = gd::driver_data_at(pc.m, out.ds);
    EXPECT_NE(d.p.overlay_mode, 0);
}

// Another driver of the family: the same code under its own name and file.
const gd::DriverVariant kOtherDriver = [] {
    gd::DriverVariant v = programs::kGddart10;
    v.identity = "GDDOTHER";
    v.file_name = "GDDOTHER.EXE";
    return v;
}();

TEST(TsrStartup, AStartOfAnotherDriverOfTheFamilyRemovesTheResidentOneAndDoesNotInstall) {
    progtest::DosDriverMachine pc;
    pc.add_program(gd::driver_program_definition(kOtherDriver));
    const pc::FarPtr before = pc.int79();
    pc::ProgramRun art10 = pc.dos.run("GDDART10");
    ASSERT_TRUE(art10.resident);
    pc::ProgramRun other = pc.dos.run("GDDOTHER");
    EXPECT_EQ(other.exit_code, 1);
    EXPECT_EQ(pc.int79(), before);
    EXPECT_EQ(pc.blocks_owned_by(art10.psp), 0);
    pc::ProgramRun again = pc.dos.run("GDDOTHER");
    EXPECT_EQ(again.exit_code, 2) << "the next start installs";
}

// A handler of some other program with "SR" behind its jump but no marker of the family.
struct ForeignHandler {
    static constexpr pc::FarPtr kAt{0x9F00, 0x0100};
    explicit ForeignHandler(progtest::DosDriverMachine& pc) {
        pc::Memory& mem = pc.m.mem();
        const uint8_t bytes[] = {0xEB, 0x02, 'S', 'R'};
        for (uint16_t i = 0; i < 4; ++i) mem.write8(kAt + i, bytes[i]);
        pc.m.set_vector(0x79, kAt);
    }
};

TEST(TsrStartup, AForeignHandlerWithSrAloneIsNoResidentCopy) {
    progtest::DosDriverMachine pc;
    ForeignHandler foreign(pc);
    pc::ProgramRun run = pc.dos.run("GDDART10");
    EXPECT_EQ(run.exit_code, 2) << "installs over it";
    EXPECT_TRUE(run.resident);
    pc::ProgramRun second = pc.dos.run("GDDART10");
    EXPECT_EQ(second.exit_code, 1);
    EXPECT_EQ(pc.int79(), ForeignHandler::kAt) << "the vector it found is restored";
}

TEST(TsrStartup, AResidentCopyOfKindCIsFreedThroughItsHandlerSegment) {
    progtest::DosDriverMachine pc;
    pc::Memory& mem = pc.m.mem();
    // A resident program whose handler lies at offset 0x40 of its own PSP segment.
    auto env = pc.dos.arena().allocate(4, 0x0001);
    ASSERT_TRUE(env.ok());
    auto block = pc.dos.arena().allocate(0x20, 0x0001);
    ASSERT_TRUE(block.ok());
    const uint16_t seg = block.value;
    pc.dos.arena().set_owner(env.value, seg);
    pc.dos.arena().set_owner(seg, seg);
    mem.write16(pc::FarPtr{seg, 0x2C}, env.value);
    const pc::FarPtr h{seg, 0x40};
    const pc::FarPtr old{0xF000, 0xFF53};
    mem.write16(h + uint16_t(-17), old.off);
    mem.write16(h + uint16_t(-15), old.seg);
    const char marker[] = "GD_C_LIB";
    for (uint16_t i = 0; i < 8; ++i) mem.write8(h + uint16_t(-10 + i), uint8_t(marker[i]));
    const uint8_t jump[] = {0xEB, 0x02, 'S', 'R'};
    for (uint16_t i = 0; i < 4; ++i) mem.write8(h + i, jump[i]);
    pc.m.set_vector(0x79, h);

    pc::ProgramRun run = pc.dos.run("GDDART10");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(pc.int79(), old);
    EXPECT_EQ(pc.blocks_owned_by(seg), 0) << "both blocks freed, with no de-install request into it";
}

}  // namespace
