// The configuration file's key lookup, on real files of a mapped drive read through DOS, and the string
// routines it stands on.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "driver/core/strings.h"
#include "driver/files/config_file.h"
#include "tests/case_name.h"
#include "tests/driver/driver_fixture.h"

namespace {

using gdtest::PrintTo;

struct LookupCase {
    const char* what;
    std::string file;
    const char* key;
    bool found;
    std::string value;
};

const std::string kValue = "C:\\F\\BIG.FNT";

const LookupCase kLookups[] = {
    {"CR LF", "FONT C:\\F\\BIG.FNT\r\n", "FONT", true, kValue},
    {"last line without LF", "X 1\nFONT C:\\F\\BIG.FNT", "FONT", true, kValue},
    {"blank and more text", "FONT C:\\F\\BIG.FNT more text\n", "FONT", true, kValue},
    {"tab ends the value", "FONT C:\\F\\BIG.FNT\tx\n", "FONT", true, kValue},
    {"8-bit byte ends the value", "FONT C:\\F\\BIG.FNT\x82x\n", "FONT", true, kValue},
    {"later line", "DISPDRIVE D\r\n; comment FONT X\r\n# FONT Y\r\nFONT C:\\F\\BIG.FNT\r\n", "FONT", true, kValue},
    {"bare LF between entries", "DISPDRIVE D\n\nFONT C:\\F\\BIG.FNT\n", "FONT", true, kValue},
    {"blank lines of CR LF", "\r\n\r\nFONT C:\\F\\BIG.FNT\r\n", "FONT", true, kValue},
    {"first entry wins", "FONT C:\\F\\BIG.FNT\nFONT OTHER\n", "FONT", true, kValue},
    {"a longer key is passed over", "FONTDIR C:\\F\nFONT C:\\F\\BIG.FNT\n", "FONT", true, kValue},
    {"the key glued to its value", "FONTC:\\X\nFONT C:\\F\\BIG.FNT\n", "FONT", true, kValue},
    {"a prefix of the key", "FON C:\\X\nFONT C:\\F\\BIG.FNT\n", "FONT", true, kValue},
    {"two blanks: empty value", "FONT  C:\\X\n", "FONT", true, ""},
    {"key alone at the end", "FONT", "FONT", false, ""},
    {"key and blank at the end", "FONT ", "FONT", true, ""},
    {"case matters", "font C:\\X\n", "FONT", false, ""},
    {"not in column 1", " FONT C:\\X\n", "FONT", false, ""},
    {"comment line", ";FONT C:\\X\n", "FONT", false, ""},
    {"Ctrl-Z line first", "DISPDRIVE D\n\x1A\nFONT C:\\F\\BIG.FNT\n", "FONT", false, ""},
    {"Ctrl-Z inside a passed-over line", "X \x1A\nFONT C:\\F\\BIG.FNT\n", "FONT", false, ""},
    {"Ctrl-Z after the key matched is a value end", "FONT \x1A\n", "FONT", true, ""},
    {"empty file", "", "FONT", false, ""},
    {"value cut at the buffer", "FONT " + std::string(100, 'V') + "\n", "FONT", true, std::string(65, 'V')},
    {"another key", "TIGAFONT T.FNT\nFONT C:\\F\\BIG.FNT\n", "TIGAFONT", true, "T.FNT"},
};

class ConfigLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(ConfigLookup, FindsTheValueOfTheFirstEntry) {
    const LookupCase& c = GetParam();
    gdtest::DriverUnderTest d;
    {
        std::ofstream f(d.pc().drive_c() / "QUARN.CNF", std::ios::binary);
        f << c.file;
    }
    gd::Gd g = d.enter();
    std::strcpy(g.d.config_value, "untouched");
    EXPECT_EQ(gd::config_find_key(g, c.key), c.found) << c.what;
    if (c.found) {
        EXPECT_EQ(std::string(g.d.config_value), c.value) << c.what;
    }
    EXPECT_EQ(d.pc().dos().file_table().open_disk_files(), 0) << "the file is closed again: " << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, ConfigLookup, ::testing::ValuesIn(kLookups),
                         gdtest::CaseName());

TEST(ConfigLookup, AMissingFileOrDriveFindsNothing) {
    gdtest::DriverUnderTest d;
    gd::Gd g = d.enter();
    EXPECT_FALSE(gd::config_find_key(g, "FONT"));
    std::strcpy(g.d.config_path, "Q:\\QUARN.CNF");
    EXPECT_FALSE(gd::config_find_key(g, "FONT"));
}

TEST(Strings, CopiesNeverWritePastTheirRoomAndEndWithANul) {
    gdtest::DriverUnderTest d;
    gd::Gd g = d.enter();
    pc::Memory& mem = d.m.mem();
    const pc::FarPtr src = d.quarn.place_string(std::string(200, 'a'));
    const pc::FarPtr dst = d.quarn.place_bytes(std::vector<uint8_t>(300, 0xEE));
    struct Case {
        uint16_t room;
        uint16_t copied;
    };
    for (Case c : {Case{10, 9}, Case{1, 0}, Case{129, 128}, Case{250, 128}}) {
        for (uint16_t i = 0; i < 300; ++i) mem.write8(dst + i, 0xEE);
        gd::str_copy(g, dst, c.room, src);
        EXPECT_EQ(gd::str_length(g, dst), c.copied) << c.room;
        EXPECT_EQ(mem.read8(dst + c.copied), 0) << c.room;
        EXPECT_EQ(mem.read8(dst + uint16_t(c.copied + 1)), 0xEE) << "nothing behind the NUL: " << c.room;
    }
    for (uint16_t i = 0; i < 300; ++i) mem.write8(dst + i, 0xEE);
    gd::str_copy(g, dst, 0, src);
    EXPECT_EQ(mem.read8(dst), 0xEE) << "no room: nothing written";
}

TEST(Strings, AppendPrefixAndCompareStayInsideTheirRooms) {
    gdtest::DriverUnderTest d;
    gd::Gd g = d.enter();
    pc::Memory& mem = d.m.mem();
    auto text = [&](pc::FarPtr p) { return mem.read_string(p); };
    const pc::FarPtr buf = d.quarn.place_bytes(std::vector<uint8_t>(16, 0xEE));
    mem.write_string(buf, "NAME.BIN");
    const pc::FarPtr dir = d.quarn.place_string("D:\\CAD\\");
    gd::str_prefix(g, buf, 16, dir);
    EXPECT_EQ(text(buf), "D:\\CAD\\NAME.BIN");
    gd::str_prefix(g, buf, 16, dir);
    EXPECT_EQ(text(buf), "D:\\CAD\\D:\\CAD\\N") << "cut at the room, NUL inside it";
    EXPECT_EQ(mem.read8(buf + 15), 0);

    for (uint16_t i = 0; i < 16; ++i) mem.write8(buf + i, 0xEE);
    mem.write_string(buf, "AB");
    gd::str_append(g, buf, 6, dir);
    EXPECT_EQ(text(buf), "ABD:\\");
    EXPECT_EQ(mem.read8(buf + 6), 0xEE);

    const pc::FarPtr a = d.quarn.place_string("CNF=X");
    const pc::FarPtr b = d.quarn.place_string("CNF=Y");
    EXPECT_FALSE(gd::str_differ(g, a, b, 4));
    EXPECT_TRUE(gd::str_differ(g, a, b, 5));
}

}  // namespace
