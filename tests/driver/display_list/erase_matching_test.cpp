// Erase matching through Quarn's calls: a primitive drawn again in erase mode deletes its stored twin in the
// open page, the loaded page or a stored page; with a class set and no twin, the element's first run of
// records is deleted instead (also escape 7).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/display_list/display_list_recorders.h"
#include "tests/driver/regeneration_fixture.h"

namespace {

using gdtest::Rec;
using gdtest::RegenUnderTest;

constexpr uint16_t kErase = 1, kReplace = 4;

struct Erasing : RegenUnderTest {
    void erase_line(int x1, int y1, int x2, int y2) {
        set(221, kErase);
        line(x1, y1, x2, y2);
        set(221, kReplace);
    }
    uint32_t lines() { return gd::dl_counter(g(), gd::kLinesCounter); }
    // The lines a regeneration draws now, as Quarn's list coordinates of window 0 at zoom all give them.
    size_t regenerated_lines() {
        regenerate();
        return segments_drawn();
    }
    void element(uint16_t id) { set(5, id); }
    // The escape block at ES:SI with BX set, to see that the escape keeps the registers.
    pc::Regs d_escape(const std::vector<uint16_t>& block, uint16_t bx) {
        pc::Regs r = quarn.fresh_regs();
        const pc::FarPtr p = quarn.place_words(block);
        r.es = p.seg;
        r.si = p.off;
        r.bx = bx;
        return call(80, r);
    }
    pc::Drive& drive_c() { return *pc().dos().drives().mapped('C'); }
};

// A line and its erase, with the twin in the open page, in a stored page, or in both.
TEST(EraseMatching, DeletesTheTwinWhereverItIsStored) {
    struct Case {
        const char* name;
        bool stored, open;
    };
    for (const Case& c : {Case{"open page", false, true}, Case{"stored page", true, false}, Case{"both", true, true}}) {
        Erasing t;
        if (c.stored) {
            t.line(10, 20, 30, 40);
            t.page_break();
        }
        if (c.open) t.line(10, 20, 30, 40);
        const uint32_t before = t.lines();
        t.erase_line(30, 40, 10, 20);  // the ends the other way round: the stored order is the same
        EXPECT_EQ(t.lines(), before - 1) << c.name;
        for (const Rec& r : t.records()) EXPECT_NE(r.kind, gd::kDlLine) << c.name << ": the erase is not stored";
        EXPECT_EQ(t.regenerated_lines(), c.stored && c.open ? 1u : 0u) << c.name << ": one twin deleted";
        if (c.stored && c.open) {
            t.erase_line(10, 20, 30, 40);
            EXPECT_EQ(t.regenerated_lines(), 0u) << c.name << ": the stored one next";
        }
    }
}

TEST(EraseMatching, ALineEraseNeverDeletesABoxOfTheSameCorners) {
    Erasing t;
    t.call_with(17, {10, 20, 30, 40, 1});
    t.line(10, 20, 30, 40);
    t.erase_line(10, 20, 30, 40);
    const std::vector<Rec> recs = t.records();
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0].kind, gd::kDlBox);
    EXPECT_EQ(recs[1].kind, 0) << "the line deleted";
}

// An erase record (kept while AUTOCLEAN was off) is never a twin, whatever its style: a box erase deletes
// the box drawn after it.
TEST(EraseMatching, AnEraseRecordIsNeverTheTwin) {
    Erasing t;
    t.set(244, 0);
    t.set(221, kErase);
    t.call_with(17, {10, 20, 30, 40, 1});  // recorded as an erase box of style 1: attribute 0x11
    t.set(244, 0xFFFF);
    t.set(221, kReplace);
    t.call_with(17, {10, 20, 30, 40, 1});
    t.set(221, kErase);
    t.call_with(17, {10, 20, 30, 40, 1});
    const std::vector<Rec> recs = t.records();
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0].kind, gd::kDlBox) << "the erase record stays";
    EXPECT_EQ(recs[1].kind, 0) << "the box deleted";
}

TEST(EraseMatching, ANeverDrawnLineWithTheDefaultClassIsDroppedAndLowersTheCount) {
    Erasing t;
    t.line(1, 2, 3, 4);
    t.erase_line(100, 200, 300, 400);
    EXPECT_EQ(t.lines(), 0u) << "kept as the driver always did";
    EXPECT_EQ(t.records().size(), 1u);
}

// With a class set and no twin: the element's first run goes (erased on the screen, deleted) and the
// erase is kept as an erase record; with SEARCH off the list stops mirroring the drawing.
TEST(EraseMatching, WithAClassSetTheElementsFirstRunIsDeletedInstead) {
    for (bool search : {true, false}) {
        Erasing t;
        t.set(6, 1);
        t.element(7);
        t.line(10, 10, 20, 20);
        t.line(20, 20, 30, 10);
        t.element(8);
        t.line(50, 50, 60, 60);
        t.element(7);
        if (!search) t.data().dl.search = 0;  // the CONFIG menu's SEARCH toggle
        t.forget();
        t.erase_line(500, 500, 600, 600);
        const std::vector<Rec> recs = t.records();
        ASSERT_EQ(recs.size(), search ? 4u : 3u);
        if (search) {
            EXPECT_EQ(recs[0].kind, 0);
            EXPECT_EQ(recs[1].kind, 0);
            EXPECT_EQ(recs[2].kind, gd::kDlLine);
            EXPECT_EQ(recs[3].kind, gd::kDlLine) << "the erase stored as an erase record";
            ASSERT_FALSE(t.log().polylines.empty());
            EXPECT_EQ(t.log().polylines[0].mode, kErase) << "the run erased from the screen";
            EXPECT_EQ(t.get(10), 0xFFFF) << "the list still mirrors the drawing";
        } else {
            for (size_t i = 0; i < 3; ++i) EXPECT_EQ(recs[i].kind, gd::kDlLine);
            EXPECT_EQ(t.get(10), 0) << "PICKING reads 0: the list no longer mirrors the drawing";
            EXPECT_EQ(t.get(244) & 1, 0) << "AUTOCLEAN off";
        }
    }
}

// Escape 7 on element records in list order: the first contiguous run goes, across a page boundary too; a
// record of another element or one deleted earlier ends it. Registers and Quarn's mode and colour stay.
TEST(EraseMatching, Escape7DeletesTheFirstRunOfTheElement) {
    struct Case {
        const char* name;
        std::vector<int> elements;  // 0: a record of element 1 deleted earlier
        bool break_after_first;
        std::vector<bool> left;
    };
    const Case cases[] = {
        {"A A B A", {1, 1, 2, 1}, false, {false, false, true, true}},
        {"B A A B", {2, 1, 1, 2}, false, {true, false, false, true}},
        {"A, page break, A B", {1, 1, 2}, true, {false, false, true}},
        {"A, a deleted A, A", {1, 0, 1}, false, {false, false, true}},
    };
    for (const Case& c : cases) {
        Erasing t;
        t.set(6, 3);
        for (size_t i = 0; i < c.elements.size(); ++i) {
            t.element(uint16_t(c.elements[i] == 0 ? 1 : c.elements[i]));
            t.line(100 * int(i), 0, 100 * int(i) + 50, 50);
            if (c.elements[i] == 0) t.erase_line(100 * int(i), 0, 100 * int(i) + 50, 50);
            if (i == 0 && c.break_after_first) t.page_break();
        }
        t.mode_and_colour(kReplace, 9);
        t.element(5);
        pc::Regs r = t.d_escape({7, 1}, 0x1234);
        EXPECT_EQ(r.dx, 0) << c.name;
        EXPECT_EQ(r.ax, 0) << c.name;
        EXPECT_EQ(r.bx, 0x1234) << c.name << ": registers kept";
        EXPECT_EQ(t.get(5), 1) << c.name << ": the element ID stays";
        EXPECT_EQ(t.get(221), kReplace) << c.name;
        EXPECT_EQ(t.get(222), 9) << c.name;
        // What a regeneration still draws tells which records are left.
        t.regenerate();
        size_t left = 0;
        for (bool l : c.left) left += l;
        EXPECT_EQ(t.segments_drawn(), left) << c.name;
    }
}

// An erase in a stored page marks the loaded page modified; loading another page writes it back, so that
// reading it again shows the deletion. A page that cannot be read is passed over, never taken as empty.
TEST(EraseMatching, ADeletionInALoadedPageIsWrittenBackAndAnUnreadablePageIsPassedOver) {
    Erasing t;
    t.line(10, 20, 30, 40);
    t.page_break();
    t.line(5000, 20, 5030, 40);
    t.page_break();
    t.erase_line(10, 20, 30, 40);      // page 0 loaded and changed
    t.erase_line(5000, 20, 5030, 40);  // page 1 loaded: page 0 written back first
    t.line(9000, 20, 9030, 40);
    t.page_break();
    t.line(20000, 9000, 20030, 9040);  // a page of its own, far from the erase below
    t.page_break();
    t.regenerate();
    EXPECT_EQ(t.segments_drawn(), 2u) << "both deletions kept";

    t.drive_c().failing_reads = pc::kAlways;
    t.erase_line(9000, 20, 9030, 40);  // its page cannot be read: no twin, the erase dropped
    t.drive_c().failing_reads = 0;
    EXPECT_EQ(t.regenerated_lines(), 2u) << "the unreadable page kept its line";
}

TEST(EraseMatching, AFailedWriteBackMakesTheStoreRefuse) {
    Erasing t;
    t.line(10, 20, 30, 40);
    t.page_break();
    t.line(5000, 20, 5030, 40);
    t.page_break();
    t.erase_line(10, 20, 30, 40);
    t.drive_c().failing_writes = pc::kAlways;
    t.erase_line(5000, 20, 5030, 40);  // page 0's write-back fails
    t.drive_c().failing_writes = 0;
    EXPECT_EQ(t.data().dl.accepting, 0) << "the store refuses instead of losing the deletion silently";
}

}  // namespace
