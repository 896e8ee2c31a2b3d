// DRVCFG.BIN: the configuration image read over the built-in configuration and written back by SAVE CFG.
// Images are laid out here from the file format, byte offset by byte offset.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "driver/clients/tones.h"
#include "driver/files/data_files.h"
#include "tests/case_name.h"
#include "tests/driver/driver_fixture.h"

namespace {

using gdtest::PrintTo;

constexpr size_t kSize = 203;
using Image = std::vector<uint8_t>;

void put_word(Image& b, size_t at, uint16_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
uint16_t word(const Image& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

// The configuration a driver starts with.
Image default_image() {
    Image b(kSize, 0);
    b[0] = 'E';
    const uint16_t toggles[9] = {0, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0xFFFF, 0, 0};  // offsets 1 to 17
    for (int i = 0; i < 9; ++i) put_word(b, 1 + 2 * i, toggles[i]);
    put_word(b, 19, 0x0458);
    put_word(b, 21, 0x0459);
    put_word(b, 27, 4);
    put_word(b, 29, 25);
    for (int i = 0; i < 20; ++i) put_word(b, 31 + 2 * i, uint16_t(i < 9 ? 0x0460 + i : 0x0469));
    for (int i = 0; i < 10; ++i) put_word(b, 75 + 10 * i, 1);
    const uint8_t reserved175[8] = {0, 0, 0, 0xFF, 0, 0xFF, 0xFF, 0xFF};
    std::memcpy(&b[175], reserved175, 8);
    put_word(b, 183, 0x00FF);
    b[185] = 0xFF;
    return b;
}

// A saved configuration in which every byte differs from the built-in one; longer than a record.
Image saved_image(size_t size) {
    const Image def = default_image();
    Image b(size);
    for (size_t i = 0; i < size; ++i) b[i] = uint8_t(i * 37 + 11);
    for (size_t i = 0; i < kSize && i < size; ++i)
        if (b[i] == def[i]) b[i] ^= 0x5A;
    if (size) b[0] = 'E';
    return b;
}

Image record_of(gdtest::DriverUnderTest& d) {
    const auto* p = reinterpret_cast<const uint8_t*>(&d.data().cfg);
    return Image(p, p + kSize);
}

Image file_bytes(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return Image(std::istreambuf_iterator<char>(f), {});
}
void put_file(const std::filesystem::path& p, const Image& b) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// The words that API code 27 reads by id, each from the image of the record.
void expect_params(gdtest::DriverUnderTest& d, const Image& want) {
    const struct {
        uint16_t id;
        size_t at;
    } kIds[] = {{244, 3}, {254, 15}, {1041, 27}, {1058, 19}, {1059, 21}};
    for (const auto& p : kIds) EXPECT_EQ(d.get(p.id), word(want, p.at)) << "parameter " << p.id;
    EXPECT_EQ(d.get(10), word(want, 7) & word(want, 183) & word(want, 3)) << "PICKING through the list-valid word";
}

struct CfgFileCase {
    const char* name;
    size_t size;        // bytes of the file, from the start of the saved configuration
    uint8_t first;      // its first byte
    size_t replaced;    // bytes of the record that the file replaces
};
void PrintTo(const CfgFileCase& c, std::ostream* os) { *os << c.name; }

const CfgFileCase kCases[] = {
    {"Empty", 0, 'E', 0},
    {"OnlyTheFormatLetter", 1, 'E', 0},
    {"HundredBytes", 100, 'E', 100},
    {"WholeRecord", 203, 'E', 203},
    {"LongerThanTheRecord", 300, 'E', 203},
    {"NotHeadedE", 203, 'X', 0},
};

class CfgFile : public ::testing::TestWithParam<CfgFileCase> {};

TEST_P(CfgFile, ReplacesTheStartOfTheRecordThatItHolds) {
    const CfgFileCase& c = GetParam();
    gdtest::DriverUnderTest d;
    d.activate();  // API code 27 answers only an active driver
    Image file = saved_image(c.size);
    if (c.size) file[0] = c.first;
    put_file(d.pc().drive_c() / "DRVCFG.BIN", file);
    gd::Gd g = d.enter();
    gd::drvcfg_read(g);

    Image want = default_image();
    std::copy_n(saved_image(kSize).begin(), c.replaced, want.begin());
    want[0] = 'E';
    EXPECT_EQ(record_of(d), want);
    expect_params(d, want);
}

INSTANTIATE_TEST_SUITE_P(Cases, CfgFile, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CfgFile, AMissingOrUnreadableFileLeavesTheBuiltInConfiguration) {
    gdtest::DriverUnderTest d;
    d.activate();
    gd::Gd g = d.enter();
    gd::drvcfg_read(g);
    EXPECT_EQ(record_of(d), default_image());

    put_file(d.pc().drive_c() / "DRVCFG.BIN", saved_image(kSize));
    d.pc().dos().drives().find('C')->failing_reads = pc::kAlways;
    gd::drvcfg_read(g);
    EXPECT_EQ(record_of(d), default_image());
    expect_params(d, default_image());
}

// SAVE CFG and a new start of the driver with the file it wrote.
TEST(CfgSave, WritesTheRecordThatTheNextDriverReadsBack) {
    gdtest::DriverUnderTest d;
    d.activate();
    d.set(244, 0);        // AUTOCLEAN off
    d.set(254, 0xFFFF);   // AUTOPAN on
    d.set(1041, 2);       // digitizer menu button
    d.set(1058, 0x0501);  // hard-copy keys
    d.set(1059, 0x0502);
    gd::DrvCfgRecord& cfg = d.data().cfg;  // no call reaches these words before the menus come
    cfg.grid = 0xFFFF;
    cfg.pick_box_size = 9;
    for (int i = 0; i < 20; ++i) cfg.hotkey_codes[i] = uint16_t(0x0470 + i);
    for (int i = 0; i < 10; ++i) cfg.views[i] = gd::ViewRecord{uint16_t(i + 2), uint16_t(i), 7, 8, 9};
    const Image saved = record_of(d);

    gd::Gd g = d.enter();
    gd::drvcfg_write(g);
    EXPECT_TRUE(d.timer.tones().empty()) << "no error sound";
    const std::filesystem::path file = d.pc().drive_c() / "DRVCFG.BIN";
    EXPECT_EQ(file_bytes(file), saved);
    EXPECT_EQ(record_of(d), saved);
    for (const char* name : {"DRVCFG.$$$", "DRVCFG.BAK"})
        EXPECT_FALSE(std::filesystem::exists(d.pc().drive_c() / name)) << name << " left behind";

    gdtest::DriverUnderTest next;
    next.activate();
    put_file(next.pc().drive_c() / "DRVCFG.BIN", file_bytes(file));
    gd::Gd g2 = next.enter();
    gd::drvcfg_read(g2);
    EXPECT_EQ(record_of(next), saved);
    expect_params(next, saved);
}

struct SaveFault {
    const char* name;
    void (*inject)(pc::Dos&);
};
void PrintTo(const SaveFault& c, std::ostream* os) { *os << c.name; }

pc::Drive& drive_c(pc::Dos& dos) { return *dos.drives().find('C'); }

const SaveFault kFaults[] = {
    {"DiskFull", [](pc::Dos& dos) { drive_c(dos).free_bytes = 0; }},
    {"DiskFullPartWay", [](pc::Dos& dos) { drive_c(dos).free_bytes = 100; }},
    {"WriteFault", [](pc::Dos& dos) { drive_c(dos).failing_writes = pc::kAlways; }},
    {"ReadOnlyDrive", [](pc::Dos& dos) { drive_c(dos).read_only = true; }},
    {"NoFreeHandle", [](pc::Dos& dos) { dos.faults().handle_table_full = true; }},
};

class CfgSaveFault : public ::testing::TestWithParam<SaveFault> {};

TEST_P(CfgSaveFault, SoundsTheErrorSoundAndKeepsTheRecord) {
    gdtest::DriverUnderTest d;
    d.activate();
    // An older file, shorter than a record: the space it frees when it is truncated does not take one.
    const std::filesystem::path file = d.pc().drive_c() / "DRVCFG.BIN";
    Image old = default_image();
    old.resize(50);
    put_file(file, old);
    d.set(1041, 2);
    const Image record = record_of(d);
    GetParam().inject(d.pc().dos());

    gd::Gd g = d.enter();
    gd::drvcfg_write(g);
    const auto tones = d.audible_tones();
    ASSERT_EQ(tones.size(), 20u) << "the error sound";
    for (const auto& t : tones) EXPECT_EQ(t.divisor, gd::kTimerInputHz / 40);
    EXPECT_EQ(file_bytes(file), old) << "the old file as it was";
    EXPECT_EQ(record_of(d), record);
    for (const char* name : {"DRVCFG.$$$", "DRVCFG.BAK"})
        EXPECT_FALSE(std::filesystem::exists(d.pc().drive_c() / name)) << name << " left behind";
}

INSTANTIATE_TEST_SUITE_P(Faults, CfgSaveFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
