// The DISPLAYLIST menu and the CONFIG MENU run through Quarn's callback: drawing and the field cache
// given back, the highlighted line and its clamping, selection, leaving by Esc, the END line and the
// digitizer button, the toggles and their marks, the statistics screen, the hotkey and button dialogs,
// SAVE CFG.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "driver/core/number_text.h"
#include "driver/view/menus.h"
#include "tests/driver/view/menu_fixture.h"

namespace {

using gdtest::MenuScreen;
using host::QuarnCallback;

constexpr uint16_t kEsc = 0x1B, kEnter = 0x0D, kCtrlD = 4, kUp = 0x0430, kDown = 0x0438, kLast = 0x0437;

// A DOS text file of lines ended by CR LF.
std::string file(const std::vector<std::string>& lines) {
    std::string s = "E test menus\r\n";
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

TEST(Menu, TheMenuKeyShowsTheDisplaylistMenuAndEscGivesTheColumnBack) {
    MenuScreen s;
    // Quarn's own texts in fields 1 and 3 (field 2 never written).
    s.d.call(20, [&] {
        pc::Regs r = s.d.quarn.fresh_regs();
        r.bx = 1;
        r.cx = 1;
        const pc::FarPtr t = s.d.quarn.place_string("QUARN");
        r.es = t.seg;
        r.si = t.off;
        return r;
    }());
    s.keys({kEsc, kEsc});  // the first is read by the menu's opening step
    EXPECT_EQ(s.menu_key().ax, 0);
    // What the menu showed, then what came back: the cells drawn last are the host's.
    EXPECT_EQ(s.field(1), "QUARN      ") << "the host's text, padded with blanks";
    EXPECT_EQ(s.field_colours(1), gdtest::kTitleLook) << "with its selector";
    EXPECT_EQ(s.field(2), "           ") << "a field never written shows blank";
    EXPECT_EQ(s.d.data().input.mode, 1) << "the input mode is back";
    bool set_menu_mode = false;
    for (const auto& e : s.cb().log())
        if (e.service == 5 && e.bx == 22 && e.cx == 2) set_menu_mode = true;
    EXPECT_TRUE(set_menu_mode) << "Quarn told of the menu mode";
}

TEST(Menu, DrawsItsLinesAndBlanksTheRowsBelowTheEndLine) {
    MenuScreen s;
    s.forget_cells();
    s.keys({kEsc, kEsc});
    s.menu_key();
    // The menu as first drawn: up to the host's texts drawn back over it.
    const size_t drawn = s.cells_until_title(' ', 1);
    EXPECT_EQ(s.field(1, drawn), "DISPLAYLIST");
    EXPECT_EQ(s.field(4, drawn), " ALL       ");
    EXPECT_EQ(s.field(2, drawn), "CONFIG MENU");
    EXPECT_EQ(s.field(21, drawn), "--  END  --");
    for (int n = 22; n <= 25; ++n) EXPECT_EQ(s.field(n, drawn), "           ") << "row " << n;
}

struct FirstLineCase {
    const char* what;
    int line;             // the menu row the pointer reports at the menu's start
    uint16_t highlighted;
};

TEST(Menu, TheFirstHighlightedLineIsThePointersClampedToTheMenu) {
    const FirstLineCase cases[] = {
        {"on the title", 1, 2},
        {"on line 5", 5, 5},
        {"below the 'Z' line", 23, 21},
    };
    for (const FirstLineCase& c : cases) {
        MenuScreen s;
        s.move_to(c.line);
        s.keys({kEsc});
        s.menu_key();
        EXPECT_EQ(s.d.data().screen_menu.highlighted, c.highlighted) << c.what;
    }
    // Rows past the 27th (parameter 1067 far above the column): clamped all the same.
    MenuScreen s;
    s.d.set(1067, uint16_t(s.column().iy1 - 10 * s.d.get(1068)));
    s.move_to(20);  // reported as row 30
    s.keys({kEsc});
    s.menu_key();
    EXPECT_EQ(s.d.data().screen_menu.highlighted, 21);
}

// With the pointer away from the menu column, keys move the highlight. (A pointer resting on a menu line
// reports that line at every step, which takes the highlight back to it.)
TEST(Menu, KeysMoveTheHighlightWithinTheMenuLines) {
    struct Case {
        std::vector<uint16_t> keys;
        uint16_t highlighted;
    } cases[] = {
        {{kUp, kUp}, 2},
        {{kDown, kDown, kDown}, 5},
        {{kLast}, 21},
        {{kLast, kDown, 0x20}, 21},
        {{0x042F}, 3},
    };
    for (const Case& c : cases) {
        MenuScreen s;
        s.pointer_at(QuarnCallback::kMove, 300, 300);  // in the drawing area
        s.keys(c.keys);
        s.keys({kEsc});
        s.menu_key();
        EXPECT_EQ(s.d.data().screen_menu.highlighted, c.highlighted) << c.keys.size() << " keys";
    }
}

TEST(Menu, ZAtLineFiveAndTheLastLineKeyHighlightLineFive) {
    MenuScreen s(file({"#MY MENU     ", "> ALL       A", "> IN        E", "> OUT       F", "@--  END  --Z"}));
    s.pointer_at(QuarnCallback::kMove, 300, 300);
    s.keys({kLast, kEsc});
    s.menu_key();
    EXPECT_EQ(s.d.data().screen_menu.line_count, 6);
    EXPECT_EQ(s.d.data().screen_menu.highlighted, 5);
}

// A select acts on the highlighted line, which the pointer's move to a line makes it first.
TEST(Menu, SelectingAHeadingDoesNothingTheEndLineLeaves) {
    MenuScreen s;
    s.move_to(4);
    s.select_line(3);   // the ZOOM heading: nothing
    s.select_line(21);  // END: out of the menu
    s.menu_key();
    EXPECT_EQ(s.d.data().screen_menu.level, 0) << "out of the menu";
    EXPECT_EQ(s.d.data().screen_menu.current, 0) << "the CONFIG MENU never opened";
    EXPECT_EQ(s.d.data().screen_menu.active, 0);
    EXPECT_EQ(s.cb().pointer_events_queued(), 0u);
    EXPECT_EQ(s.d.data().screen_menu.highlighted, 21);
}

TEST(Menu, TheTitleLineCannotBeHighlighted) {
    MenuScreen s;
    s.move_to(4);
    s.move_to(1);
    s.pointer_at(QuarnCallback::kAbort, 300, 300);
    s.menu_key();
    EXPECT_EQ(s.d.data().screen_menu.highlighted, 2) << "the pointer on the title highlights line 2";
}

TEST(Menu, TheConfigMenuIsLeftByAbortAndByItsEndLineBackToTheDisplaylistMenu) {
    for (bool by_end : {false, true}) {
        MenuScreen s;
        s.move_to(4);
        s.select_line(2);  // CONFIG MENU
        if (by_end)
            s.select_line(21);
        else
            s.pointer_at(QuarnCallback::kAbort, 300, 300);
        // Back in the DISPLAYLIST menu, drawn again: its opening step takes one event, then an abort.
        s.move_to(5);
        s.forget_cells();
        s.pointer_at(QuarnCallback::kAbort, 300, 300);
        s.menu_key();
        EXPECT_EQ(s.d.data().screen_menu.level, 0) << by_end;
        EXPECT_EQ(s.d.data().screen_menu.current, 0) << by_end;
        EXPECT_EQ(s.cb().pointer_events_queued(), 0u) << by_end;
    }
}

TEST(Menu, TheDigitizerButtonOpensTheConfigMenuAndReturnsFromIt) {
    MenuScreen s;
    s.move_to(4);
    s.pointer_on_line(QuarnCallback::kFourth, 4);  // the button (event 4): the CONFIG MENU
    s.pointer_on_line(QuarnCallback::kFourth, 4);  // and back to the DISPLAYLIST menu
    s.move_to(5);                                  // its opening step
    s.pointer_at(QuarnCallback::kAbort, 300, 300);
    s.forget_cells();
    s.menu_key();
    const size_t config = s.cells_until_title('C');
    const size_t back = s.cells_until_title('D', config);
    EXPECT_LT(config, back) << "the CONFIG MENU drawn, then the DISPLAYLIST menu";
    EXPECT_LT(back, gdtest::backend_calls(s.d.m).cells.size());
    EXPECT_EQ(s.d.data().screen_menu.level, 0);
    EXPECT_EQ(s.cb().pointer_events_queued(), 0u);
}

// A letter's action as the menu runs it when its line is chosen.
void run_letter(MenuScreen& s, char letter) {
    gd::Gd g = s.d.enter(gdtest::kRecordingDriver);
    gd::menu_run_action(g, uint8_t(letter));
}

TEST(Menu, EachToggleFlipsItsWordAndItsMark) {
    struct Case {
        char letter;
        uint16_t word;  // offset in the configuration image; 0: the SEARCH word of the list
    } cases[] = {{'N', 1}, {'O', 9}, {'Q', 5}, {'R', 13}, {'a', 15}, {'L', 17}, {'S', 11}, {'h', 7}, {'P', 3}, {'g', 0}};
    for (const Case& c : cases) {
        MenuScreen s;
        const gd::MenuRecord* line = nullptr;
        for (const gd::MenuRecord& r : s.d.data().menus.config)
            if (r.action == c.letter) line = &r;
        // The configuration image's words lie at odd offsets: read as the driver's data words.
        const uint16_t at = c.word ? uint16_t(GD_FIELD(cfg) + c.word) : GD_FIELD(dl.search);
        auto word = [&] { return s.d.m.mem().read16(pc::FarPtr{s.d.ds, at}); };
        const uint16_t before = word();
        for (int round = 1; round <= 2; ++round) {
            run_letter(s, c.letter);
            const uint16_t now = word();
            EXPECT_EQ(now, round == 1 ? uint16_t(~before) : before) << c.letter << " round " << round;
            if (line && c.letter != 'h') {
                EXPECT_EQ(line->mark, (now & 1) ? '*' : ' ') << c.letter;
            }
        }
    }
    // The letter S has no line; its word flips all the same (checked above).
}

TEST(Menu, SignalOnSoundsTheSignalTone) {
    MenuScreen s;
    const size_t tones = s.d.timer.tones().size();
    run_letter(s, 'O');  // on
    EXPECT_GT(s.d.timer.tones().size(), tones);
    const size_t on = s.d.timer.tones().size();
    run_letter(s, 'O');  // off: silent
    EXPECT_EQ(s.d.timer.tones().size(), on);
}

TEST(Menu, AutocleanOffAlsoTakesPickingsMarkWhichReturnsOnlyWithBoth) {
    MenuScreen s;
    const gd::MenuRecord* cfg = s.d.data().menus.config;
    run_letter(s, 'P');  // AUTOCLEAN off
    EXPECT_EQ(cfg[4].mark, ' ');
    EXPECT_EQ(cfg[9].mark, ' ') << "PICKING shows off";
    EXPECT_EQ(s.d.get(10), 0) << "parameter 10 reads PICKING AND AUTOCLEAN";
    run_letter(s, 'h');  // PICKING off
    run_letter(s, 'P');  // AUTOCLEAN on: PICKING still off
    EXPECT_EQ(cfg[9].mark, ' ');
    run_letter(s, 'h');  // PICKING on
    EXPECT_EQ(cfg[9].mark, '*');
}

TEST(Menu, ARefreshOfTheMarksLeavesLinesWithoutTheirLetterAlone) {
    // A CONFIG MENU without most toggles: their marks have no line, the END line keeps its dashes.
    const std::string dl = file({"#DISPLAYLIST ", ">CONFIG MENUM", "@--  END  --Z"});
    MenuScreen s(dl + "#CONFIG MENU \r\n> GRID     *N\r\n@--  END  --Z\r\n");
    const gd::MenuRecord* cfg = s.d.data().menus.config;
    EXPECT_EQ(std::string(&cfg[2].kind, 13), "@--  END  --Z");
    EXPECT_EQ(std::string(&s.d.data().menus.displaylist[2].kind, 13), "@--  END  --Z");
    EXPECT_EQ(cfg[1].mark, ' ') << "GRID is off";
}

TEST(Menu, WithoutTheCallbackTheMenuReturnsAtOnceAndDrawsNothing) {
    MenuScreen s("", false);
    s.forget_cells();
    EXPECT_EQ(s.menu_key().ax, 0);
    EXPECT_TRUE(gdtest::backend_calls(s.d.m).cells.empty());
    EXPECT_EQ(s.d.data().screen_menu.level, 0);
}

TEST(Menu, NoPointerEndsTheMenu) {
    MenuScreen s;
    s.cb().set_pointer_present(false);
    s.menu_key();
    EXPECT_EQ(s.d.data().screen_menu.level, 0);
    EXPECT_EQ(s.d.data().input.mode, 1);
}

TEST(Statistics, CtrlDShowsTheCountersAndTheSizeThenAnyKeyTheMenuAgain) {
    MenuScreen s;
    for (int i = 0; i < 3; ++i) s.d.call_args(15, {10 * i, 10, 100, 200});
    s.d.call_args(13, {300, 300, 20});
    s.d.call_args(17, {1, 1, 40, 40});
    s.pointer_at(QuarnCallback::kMove, 300, 300);
    s.forget_cells();
    s.keys({kCtrlD, 'x', kEsc});
    s.menu_key();
    // The statistics as shown: from their title up to the menu drawn again.
    const size_t start = s.cells_until_title(' ', 1);
    const size_t shown = s.cells_until_title('D', start);
    ASSERT_LT(shown, gdtest::backend_calls(s.d.m).cells.size());
    // An outline box is recorded as its four lines.
    const std::vector<std::string> want = {
        " STATISTIC ", "           ", "LINES:     ", "7          ", "CIRCLES:   ", "1          ",
        "TRIANGLES: ", "0          ", "BOXES:     ", "0          ", "MARKERS:   ", "0          ",
        "DOTS:      ", "0          ", "SIZE:  (kB)", "0          ", "           ",
    };
    for (int n = 1; n <= 17; ++n) EXPECT_EQ(s.field(n, shown), want[size_t(n - 1)]) << "field " << n;
    EXPECT_EQ(s.d.data().screen_menu.pointer_line, 3) << "the menu drawn again with the pointer line at 3";
}

TEST(HotkeyDialog, EscAtTheThirdNameKeepsTheRestEnterKeepsASlot) {
    MenuScreen s;
    auto code = [&](int slot) { return s.d.m.mem().read16(pc::FarPtr{s.d.ds, uint16_t(GD_FIELD(cfg.hotkey_codes) + 2 * slot)}); };
    std::vector<uint16_t> before;
    for (int i = 0; i < 20; ++i) before.push_back(code(i));
    s.keys({0x0501, kEnter, kEsc});  // slot 0 new, slot 1 kept, Esc at slot 2
    s.forget_cells();
    run_letter(s, 'T');
    EXPECT_EQ(code(0), 0x0501);
    EXPECT_EQ(code(1), before[1]) << "Enter keeps it";
    for (int i = 2; i < 20; ++i) EXPECT_EQ(code(i), before[size_t(i)]) << "slot " << i;
    EXPECT_EQ(s.cb().keys_queued(), 0u);
    // The prompts went to the status box's fields, which end blank.
    std::string first;
    for (const gdtest::DrawnCell& c : gdtest::backend_calls(s.d.m).cells)
        if (first.size() < 8) first += c.c;
    EXPECT_EQ(first, "TYPE KEY");
}

TEST(HotkeyDialog, AHotkeyDefinitionInProgressShowsTheSlotsName) {
    MenuScreen s;
    s.keys({0x0501, 0x0502, kEsc});
    s.forget_cells();
    run_letter(s, 'T');
    std::string shown;
    for (const gdtest::DrawnCell& c : gdtest::backend_calls(s.d.m).cells) shown += c.c;
    EXPECT_NE(shown.find("ZOOMALL"), std::string::npos);
    EXPECT_NE(shown.find("ZOOM WINDOW"), std::string::npos);
    EXPECT_NE(shown.find("ZOOM IN"), std::string::npos) << "the third name, where Esc came";
    EXPECT_EQ(shown.find("ZOOM OUT"), std::string::npos);
}

TEST(ButtonDialog, SelectIsDeniedAndAnotherButtonBecomesTheMenuButton) {
    MenuScreen s;
    s.pointer_at(QuarnCallback::kMove, 300, 300);
    s.pointer_at(QuarnCallback::kSelect, 300, 300);  // refused
    s.pointer_at(QuarnCallback::kAbort, 300, 300);   // ends the dialog
    s.forget_cells();
    run_letter(s, 'U');
    EXPECT_EQ(s.d.get(1041), 0x1234) << "the refused select leaves a code no event has";
    std::string shown;
    for (const gdtest::DrawnCell& c : gdtest::backend_calls(s.d.m).cells) shown += c.c;
    EXPECT_NE(shown.find("TYPE DIGITIZER BUTTON"), std::string::npos);
    EXPECT_NE(shown.find(" DENIED !"), std::string::npos);
    s.pointer_at(QuarnCallback::kMove, 300, 300);  // the buttons up, as the dialog starts
    s.pointer_at(9, 300, 300);                     // event 9 becomes the button
    run_letter(s, 'U');
    EXPECT_EQ(s.d.get(1041), 9);
    s.cb().set_pointer_present(false);
    run_letter(s, 'U');
    EXPECT_EQ(s.d.get(1041), 9) << "no pointer is no button";
}

TEST(SaveCfg, LetterVWritesTheConfigurationThatTheNextStartReads) {
    MenuScreen s;
    run_letter(s, 'N');  // GRID on
    s.d.set(1041, 9);
    run_letter(s, 'V');
    const std::filesystem::path f = s.d.pc().drive_c() / "DRVCFG.BIN";
    ASSERT_TRUE(std::filesystem::exists(f));
    EXPECT_EQ(std::filesystem::file_size(f), 203u);
    std::ifstream in(f, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(uint8_t(bytes[1]), 0xFF) << "GRID saved on";
    s.d.call(1);
    run_letter(s, 'N');  // GRID off in memory: the file still says on
    s.d.activate();
    EXPECT_EQ(s.d.data().menus.config[2].mark, '*') << "read back with its mark";
    EXPECT_EQ(s.d.get(1041), 9);
}

TEST(NumberToText, DigitsInEveryBase) {
    struct Case {
        uint32_t value;
        uint16_t base;
        const char* text;
    } cases[] = {{0, 10, "0"}, {0xFFFFFFFF, 16, "FFFFFFFF"}, {0xFFFFFFFF, 2, "11111111111111111111111111111111"},
                 {4294967295u, 10, "4294967295"}, {255, 8, "377"}, {0xABC, 16, "ABC"}};
    gdtest::DriverUnderTest d;
    for (const Case& c : cases) {
        gd::Gd g = d.enter();
        gd::number_to_text(g, c.value, c.base, GD_FIELD(screen_menu.value_text));
        EXPECT_STREQ(g.d.screen_menu.value_text, c.text) << c.value << " base " << c.base;
    }
}

}  // namespace
