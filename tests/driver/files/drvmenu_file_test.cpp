// DRVMENU.BIN read over the built-in menus and prompt names. The files are written line by line from the
// format: kind in column 1, label and mark in columns 2-12, action letter in column 13; prompt names
// between two '%'.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "driver/files/data_files.h"
#include "tests/case_name.h"
#include "tests/driver/driver_fixture.h"

namespace {

using gdtest::PrintTo;

// Lines of a DOS text file, each ended by CR LF.
std::string text(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}
std::string operator+(std::string a, const std::vector<std::string>& lines) { return a + text(lines); }

const std::string kHead = "E menu file of the test\r\n";
const std::string kEnd = "@--  END  --Z";

// Item line n: "> ITEM nn" padded to 12 columns, then an action letter other than 'Z'.
std::string item(int n) {
    std::string s = "> ITEM " + std::string(1, char('0' + n / 10)) + char('0' + n % 10);
    s.resize(12, ' ');
    return s + char('A' + n % 20);
}
// A heading without action letter, padded with blanks to 13 columns.
std::string heading(const std::string& label) {
    std::string s = "#" + label;
    s.resize(13, ' ');
    return s;
}
std::vector<std::string> items(int count) {
    std::vector<std::string> v;
    for (int i = 0; i < count; ++i) v.push_back(item(i));
    return v;
}

std::string record_text(const gd::MenuRecord& r) { return std::string(&r.kind, sizeof r); }

// What the driver should hold: the texts it held before the read, with the lines the file gives.
struct Texts {
    gd::MenuTexts t;

    static void put_line(gd::MenuRecord& r, std::string_view line) {
        ASSERT_EQ(line.size(), 13u);
        std::memcpy(&r.kind, line.data(), line.size());
    }
    void dl(int line, std::string_view s) { put_line(t.displaylist[line], s); }
    void cfg(int line, std::string_view s) { put_line(t.config[line], s); }
    void prompt(int slot, std::string_view s) {
        std::memcpy(t.prompts.slot[slot], s.data(), s.size());
        t.prompts.slot[slot][s.size()] = 0;
    }
};

void expect_same(const gd::MenuTexts& want, const gd::MenuTexts& got) {
    for (int i = 0; i < gd::kMenuLines; ++i) {
        EXPECT_EQ(record_text(got.displaylist[i]), record_text(want.displaylist[i])) << "DISPLAYLIST line " << i + 1;
        EXPECT_EQ(record_text(got.config[i]), record_text(want.config[i])) << "CONFIG line " << i + 1;
    }
    for (int i = 0; i < gd::kPromptSlots; ++i)
        EXPECT_EQ(std::string(got.prompts.slot[i], 25), std::string(want.prompts.slot[i], 25)) << "prompt slot " << i;
    EXPECT_EQ(std::string(got.prompts.spare, 25), std::string(want.prompts.spare, 25)) << "the slot behind the table";
}

// The driver reads `file` as DRVMENU.BIN from C:\, the current directory.
void read_menu_file(gdtest::DriverUnderTest& d, const std::string& file) {
    std::ofstream(d.pc().drive_c() / "DRVMENU.BIN", std::ios::binary) << file;
    gd::Gd g = d.enter();
    gd::drvmenu_read(g);
}

struct MenuFileCase {
    const char* name;
    std::string file;
    void (*change)(Texts&);  // what the file replaces
};
void PrintTo(const MenuFileCase& c, std::ostream* os) { *os << c.name; }

void nothing(Texts&) {}

const MenuFileCase kCases[] = {
    {"OnlyTheFormatLetter", "E", nothing},
    {"OnlyTheFirstLine", kHead, nothing},
    {"NotHeadedE", "X menu\r\n" + text({heading("TITLE"), kEnd}), nothing},
    {"ThreeSectionsWithCommentsAndOtherLines",
     kHead + std::vector<std::string>{"; the DISPLAYLIST menu", "#MY MENU     ", "", "other line", ">ZOOM ALL   A", kEnd,
                                      "; the CONFIG MENU", heading("SETUP"), "> GRID     *N", kEnd, "; prompts",
                                      "%PRESS A KEY%", "%ALL% rest of the line", "%%"},
     [](Texts& e) {
         e.dl(0, "#MY MENU     ");
         e.dl(1, ">ZOOM ALL   A");
         e.dl(2, kEnd);
         e.cfg(0, heading("SETUP"));
         e.cfg(1, "> GRID     *N");
         e.cfg(2, kEnd);
         e.prompt(0, "PRESS A KEY");
         e.prompt(1, "ALL");
         e.prompt(2, "");
     }},
    {"TwentyOneLinesAndZAreReadWhole", kHead + items(21) + std::vector<std::string>{kEnd, heading("SECOND"), kEnd},
     [](Texts& e) {
         for (int i = 0; i < 21; ++i) e.dl(i, item(i));
         e.dl(21, kEnd);
         e.cfg(0, heading("SECOND"));
         e.cfg(1, kEnd);
     }},
    {"TwentyTwoLinesWithoutZStopTheReading", kHead + items(22) + std::vector<std::string>{kEnd, heading("SECOND"), kEnd},
     [](Texts& e) {
         for (int i = 0; i < 22; ++i) e.dl(i, item(i));
     }},
    {"AHeadingFollowedByCrLfTakesTheCrAsItsLetter", kHead + "#HEADING    \r\n" + text({"> ALL       A", kEnd}),
     [](Texts& e) {
         e.dl(0, "#HEADING    \r");
         e.dl(1, "> ALL       A");
         e.dl(2, kEnd);
     }},
    {"AnEmptyLineIsIgnoredAndTheLineAfterItRead", kHead + "\n" + "> ZOOM ALL  A\n" + "\n\n" + text({"> NEXT      I", kEnd}),
     [](Texts& e) {
         e.dl(0, "> ZOOM ALL  A");
         e.dl(1, "> NEXT      I");
         e.dl(2, kEnd);
     }},
    {"AShortLineAbsorbsTheStartOfTheNext", kHead + text({">SHORT", "> NEXT      I", kEnd}),
     [](Texts& e) {
         e.dl(0, ">SHORT\r\n> NEX");
         e.dl(1, kEnd);
     }},
    {"EndOfTextWhereALineStarts", kHead + text({heading("ONE"), heading("TWO"), "\x1A", heading("THREE"), kEnd, kEnd}),
     [](Texts& e) {
         e.dl(0, heading("ONE"));
         e.dl(1, heading("TWO"));
     }},
    {"EndOfTextInsideAComment", kHead + text({heading("ONE"), "; the end \x1A of it", heading("THREE"), kEnd, kEnd}),
     [](Texts& e) { e.dl(0, heading("ONE")); }},
    {"EndOfFileInsideAMenuLine", kHead + text({heading("ONE")}) + "> HALF",
     [](Texts& e) {
         e.dl(0, heading("ONE"));
         e.t.displaylist[1].kind = '>';
         std::memcpy(e.t.displaylist[1].label, " HALF", 5);
     }},
    {"FewerPromptsReplaceOnlyTheFirstSlots", kHead + text({kEnd, kEnd, "%FIRST%", "%SECOND%"}),
     [](Texts& e) {
         e.dl(0, kEnd);
         e.cfg(0, kEnd);
         e.prompt(0, "FIRST");
         e.prompt(1, "SECOND");
     }},
    {"APromptIsCutAt24Characters",
     kHead + text({kEnd, kEnd, "%ABCDEFGHIJKLMNOPQRSTUVWXYZ0123%", "%ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "%NEXT%"}),
     [](Texts& e) {
         e.dl(0, kEnd);
         e.cfg(0, kEnd);
         e.prompt(0, "ABCDEFGHIJKLMNOPQRSTUVWX");
         e.prompt(1, "ABCDEFGHIJKLMNOPQRSTUVWX");
         e.prompt(2, "NEXT");
     }},
    {"APromptWithoutItsClosingMarkEndsWithItsLine",
     kHead + text({kEnd, kEnd, "%NO MARK", "%NEXT%"}) + "%AT THE END",
     [](Texts& e) {
         e.dl(0, kEnd);
         e.cfg(0, kEnd);
         e.prompt(0, "NO MARK\r");  // only LF ends a line
         e.prompt(1, "NEXT");
         e.prompt(2, "AT THE END");
     }},
    {"TwentyTwoPromptsFillTheTable", [] {
         std::vector<std::string> v{kEnd, kEnd};
         for (int i = 0; i < 23; ++i) v.push_back("%NAME " + std::to_string(i) + "%");
         return kHead + v;
     }(),
     [](Texts& e) {
         e.dl(0, kEnd);
         e.cfg(0, kEnd);
         for (int i = 0; i < 22; ++i) e.prompt(i, "NAME " + std::to_string(i));
     }},
    // Prompt names are stored 25 bytes apart wherever they stand: 14 fit the 26 records that the reader
    // may fill, the 15th ends the reading. The array's last filler and the CONFIG MENU stay.
    {"PromptNamesInAMenuSectionStayInsideTheArray", [] {
         std::vector<std::string> v;
         for (int i = 0; i < 22; ++i) v.push_back("%" + std::string(24, char('a' + i)) + "%");
         return kHead + v + std::vector<std::string>{kEnd};
     }(),
     [](Texts& e) {
         char* area = &e.t.displaylist[0].kind;
         for (int i = 0; i < 14; ++i) {
             std::memset(area + 25 * i, 'a' + i, 24);
             area[25 * i + 24] = 0;
         }
     }},
    {"MenuLinesInThePromptSectionStayInsideTheTable", [] {
         return kHead + std::vector<std::string>{kEnd, kEnd} + items(23);
     }(),
     [](Texts& e) {
         e.dl(0, kEnd);
         e.cfg(0, kEnd);
         char* area = e.t.prompts.slot[0];
         for (int i = 0; i < 22; ++i) std::memcpy(area + 14 * i, item(i).data(), 13);
     }},
};

class MenuFile : public ::testing::TestWithParam<MenuFileCase> {};

TEST_P(MenuFile, ReplacesWhatItHoldsAndNothingElse) {
    gdtest::DriverUnderTest d;
    Texts want{d.data().menus};
    GetParam().change(want);
    read_menu_file(d, GetParam().file);
    expect_same(want.t, d.data().menus);
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuFile, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MenuFile, AMissingFileLeavesTheBuiltInTexts) {
    gdtest::DriverUnderTest d;
    const gd::MenuTexts before = d.data().menus;
    gd::Gd g = d.enter();
    gd::drvmenu_read(g);
    expect_same(before, d.data().menus);
}

TEST(MenuFile, AReadErrorEndsTheReading) {
    gdtest::DriverUnderTest d;
    const gd::MenuTexts before = d.data().menus;
    d.pc().dos().drives().find('C')->failing_reads = pc::kAlways;
    read_menu_file(d, kHead + text({heading("TITLE"), kEnd}));
    expect_same(before, d.data().menus);
}

TEST(MenuFile, TheFileIsClosedAfterEachReading) {
    gdtest::DriverUnderTest d;
    for (int i = 0; i < 30; ++i) read_menu_file(d, kHead + text({heading("ONE"), kEnd}));
    read_menu_file(d, kHead + text({heading("TWO"), kEnd}));
    EXPECT_EQ(record_text(d.data().menus.displaylist[0]), std::string(heading("TWO")) + '\0')
        << "the last of many readings still opens the file";
}

// The menus and prompt names the driver starts with.
TEST(BuiltInMenus, HoldTheTwoMenusAndThePromptNames) {
    gdtest::DriverUnderTest d;
    const gd::MenuTexts& t = d.data().menus;
    const std::vector<std::string> displaylist = {
        "#DISPLAYLIST ", ">CONFIG MENUM", "#ZOOM        ", "> ALL       A", "> WINDOW    B", "> REFRESH   C",
        "> DYNAMIC   D", "> IN        E", "> OUT       F", "#            ", "#PAN         ", "> WINDOW    G",
        "> CURSOR    H", "#            ", "#PAGE        ", "> NEXT      I", "> PREVIOUS  J", "> BY ELEMENTb",
        "#            ", "#            ", kEnd};
    const std::vector<std::string> config = {
        "#CONFIG MENU ", "#TOGGLES     ", "> GRID     *N", "> SIGNAL   *O", "> AUTOCLEAN*P", "> AUTOPAN  *a",
        "> FILL     *Q", "> HOTKEYS  *R", "> SEARCH   *g", "> PICKING  *h", "> A-CURSOR *L", "> IMAGE    *c",
        "#            ", "#DEFINE      ", "> HOTKEYS   T", "> DIGITIZER U", "> PICK BOX  i", "#            ",
        "> SAVE CFG  V", "#            ", kEnd};
    for (int i = 0; i < gd::kMenuLines; ++i) {
        const std::string filler = "@           Z";
        EXPECT_EQ(record_text(t.displaylist[i]), (i < 21 ? displaylist[i] : filler) + '\0') << "line " << i + 1;
        EXPECT_EQ(record_text(t.config[i]), (i < 21 ? config[i] : filler) + '\0') << "line " << i + 1;
    }
    const std::vector<std::string> prompts = {
        "TYPE KEY", "ZOOMALL", "ZOOM WINDOW", "ZOOM IN", "ZOOM OUT", "PREV WINDOW", "NEXT WINDOW",
        "REFRESH WINDOW", "PAGE BY ELEMENT", "PAN DYNAMIC", "PAN WINDOW", "PAN CURSOR", "BIRD POSITION",
        "PICKBOX SIZE", "PICKBOX +", "PICKBOX -", "CURSOR TOGGLE", "IMAGE TOGGLE", "SPY TOGGLE", "SPY SIZE",
        "TYPE DIGITIZER BUTTON", " DENIED !", ""};
    for (int i = 0; i <= gd::kPromptSlots; ++i) {
        std::string want = prompts[i];
        want.resize(24, ' ');
        const char* slot = i < gd::kPromptSlots ? t.prompts.slot[i] : t.prompts.spare;
        EXPECT_EQ(std::string(slot, 25), want + '\0') << "slot " << i;
    }
}

}  // namespace
