// The list's life: set-up at graphics start, shut-down at deactivation, the clears and resets, escapes 27
// and 28, and the checkpoint with its revert.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "driver/display_list/grid_mask.h"
#include "tests/driver/display_list_fixture.h"

namespace {

using gdtest::ListUnderTest;
using gdtest::xms_with;

TEST(ListSetUp, TheZoomRangeAndThePlaneFollowTheDrawingArea) {
    struct Case {
        int16_t x2, y2;
        uint16_t zoom_range, plane_width, plane_height;
    };
    const Case kCases[] = {
        {999, 700, 5, 31968, 22400},
        {1000, 700, 4, 16000, 11200},
        {917, 687, 5, 29344, 21984},   // 1024 x 768 with the default layout
        {1173, 900, 4, 18768, 14400},  // 1280 x 1024
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.x2);
        ListUnderTest t;
        t.start_list(c.x2, c.y2);
        EXPECT_EQ(t.get(247), c.zoom_range);
        EXPECT_EQ(t.get(200), c.plane_width);
        EXPECT_EQ(t.get(201), c.plane_height);
        EXPECT_EQ(t.g.d.view.current_shift, c.zoom_range) << "zoom all";
        EXPECT_EQ(t.dl().cell_width, (c.plane_width + 8) >> 3);
        EXPECT_EQ(t.dl().cell_height, (c.plane_height + 8) >> 3);
        EXPECT_EQ(t.get(240), c.plane_width);
        EXPECT_EQ(t.get(241), c.plane_height);
        EXPECT_EQ(t.dl().view_mask, 0xFFFF);
        EXPECT_EQ(t.get(234), 0);
        EXPECT_EQ(t.get(235), 0);
        EXPECT_EQ(t.get(10), 0xFFFF) << "the list mirrors the drawing";
        EXPECT_EQ(t.dl().active, 1);
        EXPECT_EQ(t.dl().accepting, 1);
        EXPECT_EQ(t.swap_files().size(), 1u);
    }
}

TEST(ListSetUp, WithTheListOffThePlaneIsTheDrawingAreaAndNothingIsKept) {
    ListUnderTest t(xms_with(4096));
    t.set(242, 0);
    t.start_list();
    EXPECT_EQ(t.get(247), 0);
    EXPECT_EQ(t.g.d.view.current_shift, 0);
    EXPECT_EQ(t.get(200), gdtest::kAreaX2);
    EXPECT_EQ(t.get(201), gdtest::kAreaY2);
    EXPECT_EQ(t.get(234), 1) << "host coordinates are screen pixels";
    EXPECT_EQ(t.get(235), 1);
    EXPECT_EQ(t.get(10), 0);
    EXPECT_EQ(t.get(244), 0);
    EXPECT_EQ(uint16_t(t.g.d.cfg.hotkeys), 0);
    EXPECT_EQ(t.dl().active, 0);
    EXPECT_TRUE(t.xms->allocated().empty());
    EXPECT_TRUE(t.swap_files().empty());
    gd::dl_record_line(t.g, 1, 2, 3, 4, 0);
    EXPECT_EQ(t.open().count, 0);
}

TEST(ListSetUp, ASetUpWithTheListOffReleasesTheStoreOfAnEarlierOne) {
    ListUnderTest t(xms_with(4096));
    t.start_list();
    ASSERT_EQ(t.xms->allocated().size(), 1u);
    ASSERT_EQ(t.swap_files().size(), 1u);
    t.set(242, 0);
    t.start_list();
    EXPECT_TRUE(t.xms->allocated().empty());
    EXPECT_TRUE(t.swap_files().empty());
    EXPECT_EQ(t.dl().active, 0);
}

TEST(ListSetUp, ASecondSetUpKeepsTheBlockAndTheFileAndEmptiesTheList) {
    ListUnderTest t(xms_with(4096));
    t.start_list();
    const uint16_t handle = t.dl().xms_handle;
    const auto file = t.swap_files();
    t.store_pages(3);
    gd::dl_record_line(t.g, 1, 2, 3, 4, 0);
    t.start_list();
    EXPECT_EQ(t.dl().xms_handle, handle);
    EXPECT_EQ(t.xms->allocated().size(), 1u);
    EXPECT_EQ(t.swap_files(), file);
    EXPECT_EQ(t.dl().stored_pages, 0);
    EXPECT_EQ(t.open().count, 0);
    EXPECT_EQ(gd::dl_counter(t.g, gd::kLinesCounter), 0u);
    EXPECT_EQ(t.dl().accepting, 1);
}

TEST(ListSetUp, WithoutASwapFileTheListIsSetUpButRecordsNothing) {
    struct Case {
        const char* what;
        std::function<void(ListUnderTest&)> fault;
        std::function<void(ListUnderTest&)> mend;
    };
    const Case kCases[] = {
        {"drive missing", [](ListUnderTest& t) { t.drive_c().missing = true; },
         [](ListUnderTest& t) { t.drive_c().missing = false; }},
        {"drive write-protected", [](ListUnderTest& t) { t.drive_c().read_only = true; },
         [](ListUnderTest& t) { t.drive_c().read_only = false; }},
        {"no unique name", [](ListUnderTest& t) { t.pc().dos().faults().failing_create_unique = 1; },
         [](ListUnderTest&) {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ListUnderTest t(xms_with(4096));
        c.fault(t);
        t.start_list();
        EXPECT_EQ(t.get(247), 5);
        EXPECT_EQ(t.dl().active, 0);
        EXPECT_EQ(t.dl().accepting, 0);
        gd::dl_record_line(t.g, 1, 2, 3, 4, 0);
        EXPECT_EQ(t.open().count, 0);
        EXPECT_EQ(t.dl().record_flag, 0);
        c.mend(t);
        t.start_list();
        EXPECT_EQ(t.dl().active, 1) << "the next set-up tries again";
        EXPECT_EQ(t.swap_files().size(), 1u);
        gd::dl_record_line(t.g, 1, 2, 3, 4, 0);
        EXPECT_EQ(t.open().count, 1);
        gd::dl_shutdown(t.g);
        EXPECT_TRUE(t.xms->allocated().empty());
    }
}

TEST(ListShutDown, TheXmsBlockIsFreedAndTheSwapFileDeleted) {
    ListUnderTest t(xms_with(4096));
    t.start_list();
    t.store_pages(230);  // into the swap file as well
    t.set(305, 0);
    ASSERT_EQ(t.swap_files().size(), 1u);
    gd::dl_shutdown(t.g);
    EXPECT_EQ(t.xms->allocation_report(), "no XMS blocks allocated");
    EXPECT_TRUE(t.swap_files().empty());
    EXPECT_TRUE(std::filesystem::is_directory(t.pc().drive_c() / "DAD$$$")) << "the swap directory stays";
    EXPECT_EQ(t.dl().active, 0);
    EXPECT_EQ(t.dl().accepting, 0);
    EXPECT_EQ(t.dl().xms_last_slot, 0);
    EXPECT_EQ(t.get(306), 0) << "the checkpoint goes with the list";
    EXPECT_EQ(t.dl().stored_pages, 0);
    gd::dl_shutdown(t.g);
    EXPECT_TRUE(t.swap_files().empty()) << "a second shut-down finds nothing to do";
}

TEST(ListShutDown, AfterItDrawingWithoutGraphicsStartRecordsNothing) {
    ListUnderTest t;
    t.start_list();
    gd::dl_shutdown(t.g);
    t.activate();
    gd::dl_record_line(t.g, 1, 2, 3, 4, 0);
    gd::dl_record_marker(t.g, 1, 2, 3, 4);
    EXPECT_EQ(t.open().count, 0);
    EXPECT_EQ(t.dl().record_flag, 0);
}

TEST(ListReset, ResetValuesUnlessKept) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        ListUnderTest t;
        t.start_list();
        t.store_pages(2);
        gd::dl_record_line(t.g, 1, 2, 3, 4, 0);
        ASSERT_TRUE(gd::dl_load_page(t.g, 1));
        t.dl().loaded_modified = 1;
        t.set(5, 0x1234);
        t.set(6, 0x0002);
        t.set(244, 0);
        // The erase state and the view have no entry of their own: written as the erase and zoom code leave them.
        t.g.d.cfg.erase_state = 0;
        t.dl().visible_classes = 0x0004;
        t.g.d.view.current_shift = 2;
        t.g.d.view.pan_x = 40;
        t.dl().view_mask = 0x0101;
        gd::dl_reset(t.g, keep);
        EXPECT_EQ(t.dl().stored_pages, 0);
        EXPECT_EQ(t.open().count, 0);
        EXPECT_EQ(t.dl().open_write, gd::kDlFirstRecord);
        EXPECT_EQ(t.dl().open_grid_or | t.dl().open_kind_or | t.dl().open_class_or, 0);
        EXPECT_EQ(gd::dl_counter(t.g, gd::kLinesCounter), 0u);
        EXPECT_EQ(t.dl().loaded_page, gd::kDlNoPage);
        EXPECT_EQ(t.dl().loaded_modified, 0);
        EXPECT_EQ(t.get(5), keep ? 0x1234 : 0xFFFF);
        EXPECT_EQ(t.get(6), keep ? 0x0002 : 0x8000);
        EXPECT_EQ(t.get(244), keep ? 0 : 0xFFFF);
        EXPECT_EQ(uint16_t(t.g.d.cfg.erase_state), keep ? 0 : 0xFFFF);
        EXPECT_EQ(t.dl().visible_classes, keep ? 0x0004 : 0xFFFF);
        EXPECT_EQ(t.g.d.view.current_shift, keep ? 2 : 5);
        EXPECT_EQ(t.g.d.view.pan_x, keep ? 40 : 0);
        EXPECT_EQ(t.dl().view_mask, keep ? 0x0101 : 0xFFFF);
        EXPECT_EQ(t.dl().accepting, 1);
    }
}

// An escape from Quarn with registers it will look at afterwards.
pc::Regs escape_with_registers(ListUnderTest& t, uint16_t sub) {
    pc::Regs r = t.quarn.fresh_regs();
    pc::FarPtr block = t.quarn.place_words({sub, 0x2222, 0x3333});
    r.es = block.seg;
    r.si = block.off;
    r.bx = 0x1111;
    r.cx = 0x4444;
    r.dx = 0x5555;
    r.di = 0x6666;
    pc::Regs out = t.call(80, r);
    EXPECT_EQ(out.bx, r.bx);
    EXPECT_EQ(out.cx, r.cx);
    EXPECT_EQ(out.dx, r.dx);
    EXPECT_EQ(out.si, r.si);
    EXPECT_EQ(out.di, r.di);
    EXPECT_EQ(out.es, r.es);
    return out;
}

TEST(ListEscapes, Escape27EmptiesTheListAndKeepsItsSettings) {
    ListUnderTest t;
    t.start_list();
    t.store_pages(3);
    gd::dl_record_line(t.g, 1, 2, 3, 4, 0);
    t.set(5, 0x0042);
    t.set(6, 0x0008);
    t.set(305, 0);
    t.g.d.view.current_shift = 3;
    escape_with_registers(t, 27);
    EXPECT_EQ(t.dl().stored_pages, 0);
    EXPECT_EQ(t.open().count, 0);
    EXPECT_EQ(gd::dl_counter(t.g, gd::kLinesCounter), 0u);
    EXPECT_EQ(t.get(5), 0x0042);
    EXPECT_EQ(t.get(6), 0x0008);
    EXPECT_EQ(t.g.d.view.current_shift, 3);
    EXPECT_EQ(t.get(306), 0) << "the checkpoint marked pages of the list just emptied";
    gd::dl_record_line(t.g, 1, 2, 3, 4, 0);
    EXPECT_EQ(t.open().count, 1);
}

TEST(ListEscapes, Escape27WithTheListOffDoesNothing) {
    ListUnderTest t;
    t.start_list();
    t.store_pages(2);
    gd::dl_record_line(t.g, 1, 2, 3, 4, 0);
    t.set(242, 0);
    escape_with_registers(t, 27);
    EXPECT_EQ(t.dl().stored_pages, 2);
    EXPECT_EQ(t.open().count, 1);
    EXPECT_EQ(gd::dl_counter(t.g, gd::kLinesCounter), 1u);
}

TEST(ListEscapes, Escape27AfterTheStoreRefusedGoesOnRefusingUntilAStoreReset) {
    ListUnderTest t;
    t.start_list();
    t.drive_c().failing_writes = 1;
    t.store_pages(1);
    ASSERT_EQ(t.dl().accepting, 0);
    escape_with_registers(t, 27);
    EXPECT_EQ(t.open().count, 0);
    gd::dl_record_line(t.g, 1, 2, 3, 4, 0);
    EXPECT_EQ(t.open().count, 0) << "still refusing";
    gd::dl_clear(t.g);  // API code 6
    EXPECT_EQ(t.dl().accepting, 1);
    gd::dl_record_line(t.g, 1, 2, 3, 4, 0);
    EXPECT_EQ(t.open().count, 1);
}

TEST(ListEscapes, Escape28LeavesTheListAndTheRegisters) {
    ListUnderTest t;
    t.start_list();
    gd::dl_record_line(t.g, 1, 2, 3, 4, 0);
    escape_with_registers(t, 28);
    EXPECT_EQ(t.open().count, 1);
}

TEST(ListClear, ClearEmptiesTheListAndDropsTheCheckpoint) {
    ListUnderTest t;
    t.start_list();
    t.store_pages(2);
    t.set(305, 0);
    gd::dl_record_line(t.g, 1, 2, 3, 4, 0);
    gd::dl_clear(t.g);
    EXPECT_EQ(t.dl().stored_pages, 0);
    EXPECT_EQ(t.open().count, 0);
    EXPECT_EQ(t.get(306), 0);
    EXPECT_EQ(t.dl().checkpoint_pages, 0);
    gd::dl_revert(t.g);  // what API code 5 would do if it still saw a checkpoint
    EXPECT_EQ(t.dl().stored_pages, 0) << "never back to pages of the emptied list";

    t.set(242, 0);
    gd::dl_record_line(t.g, 1, 2, 3, 4, 0);
    t.set(242, 1);
    gd::dl_record_line(t.g, 1, 2, 3, 4, 0);
    t.set(242, 0);
    gd::dl_clear(t.g);
    EXPECT_EQ(t.open().count, 1) << "with the list off the clear does nothing";
}

TEST(Checkpoint, Parameter305MarksTheEndOfTheList) {
    ListUnderTest t;
    t.start_list();
    t.store_pages(2);
    gd::dl_record_dot(t.g, 10, 10);
    t.set(305, 1);
    EXPECT_EQ(t.get(306), 0) << "a non-zero value does nothing";
    EXPECT_EQ(t.dl().stored_pages, 2);

    t.set(305, 0);
    EXPECT_EQ(t.get(306), 1);
    EXPECT_EQ(t.get(305), 0) << "a trigger: its word is never written";
    EXPECT_EQ(t.dl().stored_pages, 3) << "the open page is stored";
    EXPECT_EQ(t.dl().checkpoint_pages, 3);
    EXPECT_EQ(t.open().count, 0);
    EXPECT_EQ(t.dl().directory_dirty, 0);
    EXPECT_EQ(t.swap_file_bytes()[2 * 8 + 2], gd::kDlDot) << "the directory is on its slot";
    t.set(221, 2);
    EXPECT_EQ(t.get(221), 4) << "OR becomes replace while a checkpoint is set";

    t.set(305, 0);
    EXPECT_EQ(t.dl().stored_pages, 4) << "an empty open page is stored as well";
    EXPECT_EQ(t.dl().checkpoint_pages, 4) << "the second checkpoint wins";
}

TEST(Checkpoint, RevertCutsTheListBackAcrossDirectoryPages) {
    ListUnderTest t(xms_with(4096));
    t.start_list();
    t.store_pages(299);
    t.set(305, 0);  // 300 stored pages: two directory pages
    ASSERT_EQ(t.dl().checkpoint_pages, 300);
    t.store_pages(300, 300);
    ASSERT_EQ(t.dl().stored_pages, 600);
    gd::dl_record_line(t.g, 1, 2, 3, 4, 0);
    t.g.d.view.current_shift = 2;
    t.g.d.view.pan_x = 100;
    t.dl().view_mask = 0x0202;

    gd::dl_revert(t.g);
    EXPECT_EQ(t.dl().stored_pages, 300);
    EXPECT_EQ(t.open().count, 0) << "nothing of the open page";
    EXPECT_EQ(t.g.d.view.current_shift, 5) << "the whole plane";
    EXPECT_EQ(t.g.d.view.pan_x, 0);
    EXPECT_EQ(t.dl().view_mask, 0xFFFF);
    EXPECT_EQ(t.get(306), 1) << "the checkpoint stays";
    for (uint16_t p : {0, 1, 255, 256, 298}) {
        const gd::DlDirectoryEntry* e = gd::dl_directory_entry(t.g, p);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->grid, gd::rect_cell_mask(t.g, ListUnderTest::page_x(p), ListUnderTest::page_y(p),
                                              ListUnderTest::page_x(p), ListUnderTest::page_y(p)));
        ASSERT_TRUE(gd::dl_load_page(t.g, p));
        EXPECT_EQ(gd::dl_record_at(gd::loaded_page(t.g), 2).coords[0], ListUnderTest::page_x(p));
    }

    // The list goes on from the mark, and a second revert returns to the same mark.
    t.store_pages(10, 1000);
    EXPECT_EQ(t.dl().stored_pages, 310);
    EXPECT_EQ(gd::dl_directory_entry(t.g, 299)->kinds, 0) << "the empty page the checkpoint stored";
    EXPECT_EQ(gd::dl_directory_entry(t.g, 300)->kinds, gd::kDlDot);
    EXPECT_EQ(gd::dl_directory_entry(t.g, 298)->kinds, gd::kDlDot);
    gd::dl_revert(t.g);
    EXPECT_EQ(t.dl().stored_pages, 300);
}

TEST(Checkpoint, AfterTheStoreRefusedTheRevertStillRefuses) {
    ListUnderTest t;
    t.start_list();
    t.store_pages(5);
    t.set(305, 0);
    t.store_pages(5, 100);
    t.drive_c().failing_writes = 1;
    t.store_pages(1, 200);
    ASSERT_EQ(t.dl().accepting, 0);
    gd::dl_revert(t.g);
    EXPECT_EQ(t.dl().stored_pages, 6);
    gd::dl_record_line(t.g, 1, 2, 3, 4, 0);
    EXPECT_EQ(t.open().count, 0) << "still refusing";
}

TEST(Checkpoint, WhileTheStoreRefusesNothingIsStoredAndTheOpenPageIsDropped) {
    ListUnderTest t;
    t.start_list();
    t.store_pages(4);
    gd::dl_record_line(t.g, 1, 2, 3, 4, 0);
    t.drive_c().failing_writes = 1;
    t.set(305, 0);
    EXPECT_EQ(t.dl().accepting, 0);
    EXPECT_EQ(t.dl().stored_pages, 4);
    EXPECT_EQ(t.dl().checkpoint_pages, 4);
    EXPECT_EQ(t.get(306), 1);
    EXPECT_EQ(t.open().count, 0);
}

}  // namespace
