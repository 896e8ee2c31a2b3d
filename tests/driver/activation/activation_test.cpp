// API codes 0, 1, 2 and 54: activation with the configuration path from CNF=, deactivation, graphics
// start and the description Quarn reads through its far pointer.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "driver/core/driver_description.h"
#include "tests/case_name.h"
#include "tests/driver/driver_fixture.h"

namespace {

using gdtest::PrintTo;

void write_host_file(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary);
    f << bytes;
}

struct CnfCase {
    const char* what;
    pc::Environment env;
    std::string path, dir, drvcfg, drvmenu;
};

const std::string k70 = "D:\\" + std::string(63, 'P') + "\\X.CNF";  // 70 characters

const CnfCase kCnfCases[] = {
    {"no CNF=", {}, "C:\\QUARN.CNF", "C:\\", "DRVCFG.BIN", "DRVMENU.BIN"},
    {"CNF= first", {{"CNF", "D:\\CAD\\Q.CNF"}, {"OTHER", "1"}}, "D:\\CAD\\Q.CNF", "D:\\CAD\\", "D:\\CAD\\DRVCFG.BIN",
     "D:\\CAD\\DRVMENU.BIN"},
    {"CNF= later", {{"OTHER", "1"}, {"XCNF", "E:\\NOT\\THIS"}, {"CNF", "D:\\CAD\\Q.CNF"}}, "D:\\CAD\\Q.CNF",
     "D:\\CAD\\", "D:\\CAD\\DRVCFG.BIN", "D:\\CAD\\DRVMENU.BIN"},
    {"no backslash", {{"CNF", "Q.CNF"}}, "Q.CNF", "", "DRVCFG.BIN", "DRVMENU.BIN"},
    {"70 characters", {{"CNF", k70}}, k70.substr(0, 65), "D:\\", "D:\\DRVCFG.BIN", "D:\\DRVMENU.BIN"},
    {"empty value", {{"CNF", ""}}, "", "", "DRVCFG.BIN", "DRVMENU.BIN"},
};

class CnfPath : public ::testing::TestWithParam<CnfCase> {};

TEST_P(CnfPath, GivesTheConfigurationPathAndTheDataFileNames) {
    const CnfCase& c = GetParam();
    gdtest::DriverUnderTest d(c.env);
    // Twice: the second activation puts the directory in front of the bare names again, not twice.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(d.activate().ax, 0);
        EXPECT_EQ(std::string(d.data().config_path), c.path) << c.what;
        EXPECT_EQ(std::string(d.data().config_dir), c.dir) << c.what;
        EXPECT_EQ(std::string(d.data().drvcfg_name), c.drvcfg) << c.what;
        EXPECT_EQ(std::string(d.data().drvmenu_name), c.drvmenu) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CnfPath, ::testing::ValuesIn(kCnfCases),
                         gdtest::CaseName());

TEST(Activation, DosBeforeThreeLooksForNoCnf) {
    gdtest::DriverUnderTest d(pc::Environment{{"CNF", "D:\\CAD\\Q.CNF"}});
    d.pc().dos().set_version(2, 11);
    d.activate();
    EXPECT_STREQ(d.data().config_path, "C:\\QUARN.CNF");
    EXPECT_STREQ(d.data().drvcfg_name, "DRVCFG.BIN");
}

struct DriveCase {
    const char* what;
    std::string file;  // the configuration file's bytes; empty: no file
    char drive;        // the swap directory's drive afterwards
};

const DriveCase kDriveCases[] = {
    {"no configuration file", "", 'C'},
    {"lower-case letter", "DISPDRIVE d\r\n", 'D'},
    {"upper-case letter", "FONT X\nDISPDRIVE E\n", 'E'},
    {"a digit", "DISPDRIVE 1\n", 'C'},
    {"empty value", "DISPDRIVE  E\n", 'C'},
    {"the first entry wins", "DISPDRIVE f\nDISPDRIVE G\n", 'F'},
    {"a longer key is another key", "DISPDRIVES H\nDISPDRIVE j\n", 'J'},
};

class DispDrive : public ::testing::TestWithParam<DriveCase> {};

TEST_P(DispDrive, NamesTheDriveOfTheSwapDirectoryAndTheSaveAreaFiles) {
    const DriveCase& c = GetParam();
    host::ScratchFolder folder("gd_cnf_");
    gdtest::DriverUnderTest d(pc::Environment{{"CNF", "D:\\CAD\\Q.CNF"}});
    d.pc().dos().drives().map('D', folder.path());
    if (!c.file.empty()) write_host_file(folder.path() / "CAD" / "Q.CNF", c.file);
    d.activate();
    EXPECT_EQ(std::string(d.data().dl.swap_path), std::string(1, c.drive) + ":\\DAD$$$") << c.what;
    EXPECT_EQ(std::string(d.data().save_area_name), std::string(1, c.drive) + ":\\DAD$$$\\GWIN_A.$$$") << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, DispDrive, ::testing::ValuesIn(kDriveCases),
                         gdtest::CaseName());

TEST(Activation, AnswersWithTheInterfaceNumberAndTheCodeSegmentTwice) {
    gdtest::DriverUnderTest d;
    for (int i = 0; i < 2; ++i) {
        pc::Regs r = d.activate();
        EXPECT_EQ(r.ax, 0);
        EXPECT_EQ(r.bl(), 12);
        EXPECT_EQ(r.bh(), 0xA5);
        EXPECT_EQ(r.dx, d.cs);
        EXPECT_EQ(r.ds, d.ds);
        // Overlay mode on and the int 7Eh link word set: a second API code 0 closes first, which clears both.
        d.set(1089, 1);
        d.set(1173, 1);
        EXPECT_EQ(d.get(1089), 1);
    }
    d.activate();
    EXPECT_EQ(d.get(1089), 0);
    EXPECT_EQ(d.get(1173), 0);
}

TEST(Activation, ResetsTheFullScreenWindowWindowOneAndTheIconBars) {
    gdtest::DriverUnderTest d;
    d.activate();
    for (auto [id, value] : {std::pair<uint16_t, uint16_t>{1180, 1}, {1072, 2}, {1073, 2}, {1074, 1}, {1078, 5},
                             {1079, 48}, {1080, 40}})
        d.set(id, value);
    // Icons defined and shown, window 1 shown: state that the icon and overlay codes leave.
    d.data().buffers.icon_records[0].shown = 1;
    d.data().buffers.icon_records[127].shown = 1;
    d.data().buffers.icon_records[127].position = 0x0A01;
    d.data().icon_count = 2;
    d.data().window1_shown = 1;
    d.activate();
    for (auto [id, value] : {std::pair<uint16_t, uint16_t>{1180, 0}, {1072, 0}, {1073, 0}, {1074, 0}, {1078, 0},
                             {1079, 32}, {1080, 32}})
        EXPECT_EQ(d.get(id), value) << id;
    EXPECT_EQ(d.data().buffers.icon_records[0].shown, 0);
    EXPECT_EQ(d.data().buffers.icon_records[127].shown, 0);
    EXPECT_EQ(d.data().buffers.icon_records[127].position, 0x0A01) << "only the shown flags are cleared";
    EXPECT_EQ(d.data().icon_count, 0);
    EXPECT_EQ(d.data().window1_shown, 0);
}

TEST(Deactivation, MakesTheDriverRefuseAllButTheOpeningCodes) {
    gdtest::DriverUnderTest d;
    d.activate();
    d.set(1089, 1);
    pc::Regs r = d.call(1);
    EXPECT_EQ(r.ax, 0);
    EXPECT_EQ(d.call_bx_cx(27, 1000).ax, 27) << "inactive: refused";
    EXPECT_EQ(d.call(54).ax, 54);
    EXPECT_EQ(d.data().p.overlay_mode, 0);
    EXPECT_EQ(d.call(1).ax, 0) << "API code 1 runs also while inactive";
}

TEST(Deactivation, ClearingTheScreenLeavesBackgroundAndColourMaskAsTheyWere) {
    gdtest::DriverUnderTest d;
    d.activate();
    d.set(1143, 1);
    d.set(1144, 5);
    d.call(1);
    d.activate();
    EXPECT_EQ(d.get(1144), 5);
    EXPECT_EQ(d.get(215), 0x0F);
}

TEST(GraphicsStart, LeavesOutputCodesRefusedUntilApiCodeThree) {
    gdtest::DriverUnderTest d;
    d.activate();
    d.set(1039, 0);  // no trace
    d.set(6, 5);
    d.set(1083, 9);
    pc::Regs r = d.call(2);
    EXPECT_EQ(r.ax, 0);
    EXPECT_EQ(d.get(1083), 39) << "25 menu rows asked for, then as many as fit above the bird's-eye window";
    EXPECT_EQ(d.get(6), 0x8000);
    EXPECT_GT(d.get(1142), 0) << "the delay is measured";
    EXPECT_EQ(d.call(46).ax, 46) << "an output code is still refused";
    EXPECT_EQ(d.data().current_window, 0);
}

TEST(GraphicsStart, InOverlayModeShowsWindowOne) {
    gdtest::DriverUnderTest d;
    d.activate();
    d.set(1039, 0);
    d.set(1089, 1);
    d.set(105, 0);  // the lock is not what refuses here
    d.data().overlay_area_beneath = 3;
    d.data().overlay_area_kept = 4;
    EXPECT_EQ(d.call(2).ax, 0);
    EXPECT_EQ(d.data().current_window, 1);
    EXPECT_EQ(d.data().window1_shown, 1);
    EXPECT_EQ(d.data().overlay_area_beneath, 0);
    EXPECT_EQ(d.data().overlay_area_kept, 0);
    EXPECT_EQ(d.call(46).ax, 46) << "window 1 shown: output codes refused";
}

TEST(Description, IsRefusedBeforeActivationAndThenPointsAtTheRecord) {
    gdtest::DriverUnderTest d;
    pc::Regs before = d.quarn.fresh_regs();
    before.dx = 0x1234;
    pc::Regs r = d.call(54, before);
    EXPECT_EQ(r.ax, 54);
    EXPECT_EQ(r.dx, 0x1234);

    d.activate();
    r = d.call(54);
    EXPECT_EQ(r.dx, d.ds);
    pc::Memory& mem = d.m.mem();
    const pc::FarPtr p{r.dx, r.ax};
    std::string name, kind;
    for (uint16_t i = 0; i < 30; ++i) name += char(mem.read8(p + i));
    for (uint16_t i = 0; i < 25; ++i) kind += char(mem.read8(p + uint16_t(38 + i)));
    EXPECT_EQ(name, std::string("ARTIST-10  (16 & 256 Colors) ") + '\0');
    EXPECT_EQ(kind, std::string("Displaylist") + std::string(13, ' ') + '\0');
    EXPECT_EQ(mem.read16(p + 30), 0x3FF);
    EXPECT_EQ(mem.read16(p + 32), 0x2FF);
    EXPECT_EQ(mem.read16(p + 34), 0x0F);
    EXPECT_EQ(mem.read16(p + 36), 2);
    // Parameters 1000, 1001 and 215 are fields of the record.
    d.set(1000, 799);
    d.set(215, 0xFF);
    EXPECT_EQ(mem.read16(p + 30), 799);
    EXPECT_EQ(mem.read16(p + 34), 0xFF);
}

TEST(ResetScreen, EscapeTwentyNineRunsWhileUnlocked) {
    gdtest::DriverUnderTest d;
    d.activate();
    d.call(2);
    d.set(105, 0);
    pc::Regs r = d.escape({29, 0x1111, 0x2222});
    EXPECT_EQ(r.ax, 2 * 80) << "the escape's own answer is not the unused default";
}

}  // namespace
