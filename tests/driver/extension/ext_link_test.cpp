// The link to a resident extension on int 7Eh: EXT7E started at the DOS prompt before Quarn activates the
// driver, the start call, escapes forwarded to it, and the entries it draws through.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "driver/core/code_layout.h"
#include "pc/hw/acrtc_board.h"
#include "programs/ext7e.h"
#include "tests/driver/driver_fixture.h"
#include "tests/driver/layout_fixture.h"
#include "tests/driver/recording_backend.h"

namespace {

constexpr uint16_t kLinkCl = 1169, kLinkCh = 1170, kLinkColour = 1171, kLinkAnswer = 1172, kLinkOn = 1173;

// gddart10 on an ARTIST-10 with EXT7E (or no extension) resident, activated and graphics started.
struct Linked {
    explicit Linked(const char* extension = "EXT7E", bool graphics = true)
        : board(pc::attach_acrtc_board(d.m, *pc::find_acrtc_board_row("artist10"), {})) {
        if (extension) {
            const pc::ProgramRun run = d.pc().run(extension);
            EXPECT_TRUE(run.resident) << run.output;
        }
        d.activate();
        if (graphics) {
            d.call(2);
            d.call(3);
            d.call(5);
        }
        ox = d.data().win.origin_x;
        oy = d.data().win.origin_y;
    }
    // The calls EXT7E logged, one line each after its heading.
    std::vector<std::string> log() {
        const pc::ProgramRun run = d.pc().run("EXT7E LOG");
        std::vector<std::string> lines;
        std::istringstream in(run.output);
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line))
            if (!line.empty()) lines.push_back(line.substr(0, line.find('\r')));
        return lines;
    }
    pc::Regs escape(std::vector<uint16_t> block) {
        block.resize(8, 0);
        return d.escape(block);
    }
    // The driver's entry at `offset` of its ExtInitBlock, far-called as the extension calls it.
    pc::Regs entry(uint16_t block_offset, pc::Regs r) {
        const uint16_t off = d.m.mem().read16(pc::FarPtr{d.ds, uint16_t(GD_FIELD(ext.block) + block_offset)});
        d.m.far_call(pc::FarPtr{d.cs, off}, r);
        return r;
    }
    uint16_t at(int x, int y) const { return board.shown_index(ox + x, oy + y); }

    gdtest::DriverUnderTest d;
    pc::AcrtcBoard& board;
    int ox = 0, oy = 0;
};

TEST(ExtensionLink, TheStartCallHandsThePlaneSizeAndTheEntriesAndTheLinkIsOnWhenItAnswersFive) {
    Linked t;
    EXPECT_EQ(t.d.get(kLinkOn), 1);
    EXPECT_EQ(t.d.get(kLinkAnswer), programs::kExt7eAnswer);
    const gd::ExtInitBlock& b = t.d.data().ext.block;
    EXPECT_EQ(b.plane_width, t.d.get(200));
    EXPECT_EQ(b.plane_height, t.d.get(201));
    EXPECT_GT(b.plane_width, 1000) << "the second start call comes after the display list's set-up";
    for (uint16_t r : b.reserved_entry) EXPECT_EQ(r, b.reserved_entry[0]) << "one routine that only returns";
    // The far entry of the block is the ordinary API entry: API code 27 reads parameter 1173 through it.
    pc::Regs get = t.d.quarn.fresh_regs();
    get.ax = 27;
    get.bx = kLinkOn;
    t.d.m.far_call(pc::FarPtr{t.d.cs, b.far_entry}, get);
    EXPECT_EQ(get.ax, 1);
    // API code 0 and API code 2 both ran the start call, with DX = the driver's code segment.
    const std::vector<std::string> log = t.log();
    ASSERT_EQ(log.size(), 2u);
    char dx[8];
    std::snprintf(dx, sizeof dx, "%04X", unsigned(t.d.cs));
    for (const std::string& line : log) {
        EXPECT_EQ(line.substr(0, 8), "AX=0000 ");
        EXPECT_NE(line.find(std::string("DX=") + dx), std::string::npos) << line;
    }
}

TEST(ExtensionLink, WhatLeavesTheLinkOff) {
    {
        Linked t("EXT7E REFUSE");  // answers AH = 4
        EXPECT_EQ(t.d.get(kLinkOn), 0);
        EXPECT_EQ(t.d.get(kLinkAnswer), 0);
        const pc::Regs r = t.escape({9, 1, 2});
        EXPECT_EQ(r.ax, 2 * 80) << "what the dispatch left: the entry's AX = 2 x the API code";
        EXPECT_EQ(t.log().size(), 2u) << "only the two start calls reached it";
    }
    {
        Linked t(nullptr);
        EXPECT_EQ(t.d.get(kLinkOn), 0);
    }
    {
        Linked t;
        t.d.call(1);
        // Inactive, the driver answers API code 27 no more: the word itself.
        EXPECT_EQ(t.d.data().p.link_on, 0) << "API code 1 switches the link off";
    }
}

TEST(ExtensionLink, ForwardingStartsWithCxOf0101AndColourSeven) {
    Linked t;
    EXPECT_EQ(t.d.get(kLinkCl), 1);
    EXPECT_EQ(t.d.get(kLinkCh), 1);
    EXPECT_EQ(t.d.get(kLinkColour), 7);
    t.escape({9, 0, 0, 400, 400, 1});
    EXPECT_NE(t.log().back().find("CX=0101"), std::string::npos) << t.log().back();
    EXPECT_EQ(t.at(2, 2), 7);
}

TEST(ExtensionLink, EscapesEightToNineteenAndThirtyEightToFortyNineAreForwardedWithTwiceTheirCode) {
    Linked t;
    t.d.set(kLinkCl, 0x1112);
    t.d.set(kLinkCh, 0x2134);
    struct Case {
        uint16_t sub;
        bool forwarded;
    };
    const Case cases[] = {{8, true}, {9, true}, {19, true}, {38, true}, {49, true}, {uint16_t(-40), true},
                          {uint16_t(-9), true}, {20, false}, {37, false}, {50, false}};
    size_t expected = t.log().size();
    for (const Case& c : cases) {
        const pc::Regs r = t.escape({c.sub, 0x0101, 0x0202});
        const uint16_t ax = uint16_t(2 * (c.sub & 0x8000 ? uint16_t(-c.sub) : c.sub));
        const std::vector<std::string> log = t.log();
        if (!c.forwarded) {
            EXPECT_EQ(log.size(), expected) << "sub-code " << int16_t(c.sub) << " reached the extension";
            continue;
        }
        ASSERT_EQ(log.size(), ++expected) << "sub-code " << int16_t(c.sub);
        char head[40];
        std::snprintf(head, sizeof head, "AX=%04X BX=", unsigned(ax));
        EXPECT_EQ(log.back().substr(0, 11), head) << log.back();
        EXPECT_NE(log.back().find("CX=3412"), std::string::npos) << "CL, CH: low bytes of 1169, 1170";
        EXPECT_EQ(r.dx, ax) << "the extension's DX is the escape's result";
    }
}

TEST(ExtensionLink, ALineDrawnByTheExtensionIsRecordedAsElementOneOfClass4000InTheForwardingColour) {
    Linked t;
    t.d.set(5, 77);
    t.d.set(4, 3);
    t.d.set(6, 0x0012);
    t.d.set(221, 3);
    t.d.set(222, 9);
    t.d.set(kLinkColour, 6);
    t.escape({8, 1000, 2000, 9000, 2000, 0});  // a line through the line entry, in list units
    const gd::DriverData& d = t.d.data();
    ASSERT_GT(d.dl.open_write, 2) << "the line went into the open page";
    EXPECT_EQ(t.d.get(5), 77);
    EXPECT_EQ(t.d.get(4), 3);
    EXPECT_EQ(t.d.get(6), 0x0012);
    EXPECT_EQ(t.d.get(221), 3);
    EXPECT_EQ(t.d.get(222), 9);
    // Found by a pick over its middle: element 1, class 0x4000, colour 6.
    t.d.set(11, 0x7FFF);
    t.d.set(15, 4000);
    t.d.set(16, 1900);
    t.d.set(17, 4100);
    t.d.set(18, 2100);
    t.d.set(13, 4050);
    t.d.set(14, 2000);
    ASSERT_EQ(t.d.call(12).ax, 0);
    EXPECT_EQ(t.d.get(21), 1);
    EXPECT_EQ(t.d.get(29), 0);
    EXPECT_EQ(t.d.get(22), 0x4000);
    EXPECT_EQ(t.d.get(27), 6);
}

TEST(ExtensionLink, TheExtensionsBoxAndAttributeEntriesDrawOnTheBoard) {
    Linked t;
    t.d.set(kLinkColour, 5);
    t.escape({9, 0, 0, 400, 400, 1});  // a filled box at the plane's origin
    EXPECT_EQ(t.at(2, 2), 5);
    // The attribute entry sets the current window's mode and colour and the background for what follows.
    pc::Regs a = t.d.quarn.fresh_regs();
    a.ax = 3;
    a.bx = 2;
    a.cx = 0;
    t.entry(8, a);
    EXPECT_EQ(t.d.get(221), 3);
    EXPECT_EQ(t.d.get(222), 2);
    t.d.call_args(17, {0, 0, 400, 400, 1});
    EXPECT_EQ(t.at(2, 2), 5 ^ 2) << "Quarn's next box in the entry's XOR mode and colour";
}

TEST(ExtensionLink, EntriesKeepTheCallersSegmentsAndActOnlyWithGraphicsStarted) {
    Linked t(nullptr, false);  // active, graphics not started
    const gd::ExtInitBlock& b = t.d.data().ext.block;
    EXPECT_EQ(b.line_entry, 0) << "no extension: no block was handed out";
    // The entries are there all the same; called before graphics start they do nothing.
    pc::Regs r = t.d.quarn.fresh_regs();
    r.ds = 0x1234;
    r.es = 0x5678;
    r.bx = 0, r.cx = 0, r.dx = 400, r.si = 400, r.di = 1;
    const uint16_t opens = t.d.data().dl.open_write;
    for (uint16_t off : {gd::code::kExtLine, gd::code::kExtBox, gd::code::kExtAttribute, gd::code::kExtTrace,
                         gd::code::kExtReserved}) {
        pc::Regs c = r;
        t.d.m.far_call(pc::FarPtr{t.d.cs, off}, c);
        EXPECT_EQ(c.ds, 0x1234);
        EXPECT_EQ(c.es, 0x5678);
    }
    EXPECT_EQ(t.d.data().dl.open_write, opens) << "nothing recorded";
    EXPECT_EQ(t.d.get(221), t.d.data().win.write_mode);
    t.d.call(1);
    pc::Regs c = r;
    t.d.m.far_call(pc::FarPtr{t.d.cs, gd::code::kExtBox}, c);
    EXPECT_EQ(t.d.data().dl.open_write, opens) << "nor while inactive";
}

TEST(ExtensionLink, AnExtensionThatHasGoneSinceTheStartCallIsNotCalled) {
    Linked t;
    const size_t calls = t.log().size();
    const pc::FarPtr kept = t.d.m.vector(0x7E);
    t.d.m.set_vector(0x7E, pc::FarPtr{0, 0});
    pc::Regs r = t.escape({9, 1, 2});
    EXPECT_EQ(r.ax, 2 * 80) << "the escape dispatch's answer";
    t.d.m.set_vector(0x7E, kept);
    EXPECT_EQ(t.log().size(), calls);
}

// The trace entry: six blanks from column 1 of status line -1, then the number from column 1 (on the
// default layout the line's cells start at (5, 746), 8 pixels a column).
TEST(ExtensionLink, TheTraceEntryShowsItsNumberOnTheFirstStatusLine) {
    gdtest::DriverUnderTest d(gdtest::kRecordingDriver);
    ASSERT_TRUE(d.pc().run("EXT7E").resident);
    ASSERT_EQ(gdtest::start_graphics(d, {}), 0);
    d.call(3);  // the drawing lock off: escapes are output codes
    for (const auto& [number, shown] : {std::pair<uint16_t, std::string>{12345, "12345 "}, {7, "7     "}}) {
        gdtest::backend_calls(d.m).cells.clear();
        std::vector<uint16_t> block = {11, number};
        block.resize(8, 0);
        d.escape(block);
        std::string line(6, '?');
        for (const gdtest::DrawnCell& c : gdtest::backend_calls(d.m).cells)
            if (c.y == 746 && c.x >= 5 && (c.x - 5) / 8 < 6) line[size_t((c.x - 5) / 8)] = char(c.c);
        EXPECT_EQ(line, shown);
    }
}

}  // namespace
