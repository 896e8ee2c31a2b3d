// The store: where slots lie, pages going to XMS and the swap file with their directory entries, the
// full store, compaction, loading and writing back, the XMS block's size and the failures of slots.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>

#include "driver/display_list/grid_mask.h"
#include "tests/driver/display_list_fixture.h"

namespace {

using gdtest::ListUnderTest;
using gdtest::xms_with;

constexpr uint32_t kSlot = 2048;

// The error sound: twenty pieces of 40 Hz each time it is given.
size_t error_sounds(ListUnderTest& t) {
    size_t n = 0;
    for (const pc::Tone& tone : t.audible_tones()) n += tone.divisor == 1193181u / 40u;
    return n / 20;
}

gd::DlDirectoryEntry entry_in(const std::vector<uint8_t>& slot, uint16_t i) {
    gd::DlDirectoryEntry e{};
    std::memcpy(&e, slot.data() + 8 * i, sizeof e);
    return e;
}

// The directory entry a test page gets: its dot's cell, kind DOT, the default class.
void expect_entry_of_page(ListUnderTest& t, const gd::DlDirectoryEntry& e, uint16_t page) {
    const int16_t x = ListUnderTest::page_x(page), y = ListUnderTest::page_y(page);
    EXPECT_EQ(e.grid, gd::rect_cell_mask(t.g, x, y, x, y)) << "page " << page;
    EXPECT_EQ(e.kinds, gd::kDlDot) << "page " << page;
    EXPECT_EQ(e.zero, 0);
    EXPECT_EQ(e.classes, 0x8000) << "page " << page;
}

TEST(Slots, WhereEachSlotLies) {
    struct Case {
        uint16_t slot;
        bool in_xms;
        uint32_t offset;
    };
    struct Store {
        const char* what;
        std::optional<pc::XmsConfig> xms;
        std::vector<Case> cases;
    };
    const Store kStores[] = {
        {"swap file only",
         std::nullopt,
         {{0, false, 0}, {31, false, 31 * kSlot}, {32, false, 65536}, {8223, false, 8223 * kSlot}}},
        {"XMS of the default size",
         xms_with(4096),
         {{0, true, 0},
          {32, true, 32 * kSlot},
          {255, true, 255 * kSlot},
          {256, false, kSlot},
          {8223, false, 7968 * kSlot}}},
    };
    for (const Store& s : kStores) {
        SCOPED_TRACE(s.what);
        ListUnderTest t(s.xms);
        t.start_list();
        for (const Case& c : s.cases) {
            gd::SlotPlace at = gd::slot_locate(t.g, c.slot);
            EXPECT_EQ(at.in_xms, c.in_xms) << "slot " << c.slot;
            EXPECT_EQ(at.offset, c.offset) << "slot " << c.slot;
        }
    }
}

TEST(Slots, WithoutXmsTheDirectoryStartsTheFileAndPageZeroFollowsItsSlots) {
    ListUnderTest t;
    t.start_list();
    t.store_pages(2);
    t.set(305, 0);  // the checkpoint writes the directory page it holds to its slot
    const std::vector<uint8_t> file = t.swap_file_bytes();
    ASSERT_GE(file.size(), 65536u + 3 * kSlot);
    EXPECT_TRUE(ListUnderTest::holds_page(std::vector<uint8_t>(file.begin() + 65536, file.begin() + 65536 + kSlot), 0));
    EXPECT_TRUE(ListUnderTest::holds_page(t.slot_bytes(33), 1));
    const std::vector<uint8_t> directory(file.begin(), file.begin() + kSlot);
    expect_entry_of_page(t, entry_in(directory, 0), 0);
    expect_entry_of_page(t, entry_in(directory, 1), 1);
    EXPECT_EQ(entry_in(directory, 2).grid, 0) << "the empty open page the checkpoint stored";
}

TEST(Slots, WithTheDefaultXmsBlockPage224IsTheFirstInTheFile) {
    ListUnderTest t(xms_with(4096));
    t.start_list();
    t.store_pages(225);
    ASSERT_EQ(t.xms->allocated().size(), 1u);
    EXPECT_EQ(t.xms->allocated()[0].size_kb, 512u);
    EXPECT_TRUE(ListUnderTest::holds_page(t.xms->read_block(t.dl().xms_handle, 255 * kSlot, kSlot), 223))
        << "slot 255, the last one in XMS";
    const std::vector<uint8_t> file = t.swap_file_bytes();
    ASSERT_EQ(file.size(), 2 * kSlot);
    EXPECT_TRUE(ListUnderTest::holds_page(std::vector<uint8_t>(file.begin() + kSlot, file.end()), 224));
    EXPECT_TRUE(std::all_of(file.begin(), file.begin() + kSlot, [](uint8_t b) { return b == 0; }))
        << "the file's first slot is never written while XMS holds the low slots";
}

TEST(Store, The256thPageWritesDirectoryPageZeroAndStartsPageOne) {
    ListUnderTest t(xms_with(4096));
    t.start_list();
    t.store_pages(255);
    EXPECT_EQ(t.dl().directory_page, 0);
    EXPECT_EQ(t.dl().directory_dirty, 1);
    const std::vector<uint8_t> before = t.slot_bytes(0);
    EXPECT_EQ(entry_in(before, 0).kinds, 0) << "directory page 0 not written yet";
    t.store_pages(1, 255);
    const std::vector<uint8_t> slot0 = t.slot_bytes(0);
    for (uint16_t i = 0; i < 256; ++i) expect_entry_of_page(t, entry_in(slot0, i), i);
    EXPECT_EQ(t.dl().directory_page, 1);
    EXPECT_EQ(t.dl().directory_dirty, 0);

    t.store_pages(1, 256);
    EXPECT_EQ(t.dl().stored_pages, 257);
    expect_entry_of_page(t, gd::directory_buffer(t.g).entries[0], 256);
    EXPECT_EQ(t.dl().directory_dirty, 1);
    EXPECT_EQ(entry_in(t.slot_bytes(1), 0).kinds, 0) << "directory page 1 is filled in memory";
}

TEST(Store, Page8192FillsTheStoreAndEveryStoredPageStaysIntact) {
    ListUnderTest t(xms_with(20000));
    t.set(249, 1028);  // 8224 slots: the whole store in XMS
    t.start_list();
    ASSERT_EQ(t.dl().xms_last_slot, 8223);
    t.store_pages(8192);
    EXPECT_EQ(t.dl().stored_pages, 8192);
    EXPECT_EQ(t.dl().accepting, 1);
    EXPECT_EQ(t.dl().directory_page, 31) << "no directory page is started after the last";
    EXPECT_EQ(t.dl().directory_dirty, 0);
    const std::vector<uint8_t> last = t.slot_bytes(31);
    for (uint16_t i = 0; i < 256; ++i) expect_entry_of_page(t, entry_in(last, i), uint16_t(31 * 256 + i));
    EXPECT_EQ(error_sounds(t), 0u);

    // The next page finds the store full.
    gd::dl_record_dot(t.g, 1, 2);
    gd::dl_store_open_page(t.g);
    EXPECT_EQ(t.dl().accepting, 0);
    EXPECT_EQ(t.dl().stored_pages, 8192);
    EXPECT_EQ(t.open().count, 1) << "the open page keeps its records";
    EXPECT_EQ(t.dl().open_write, 2 + 16);
    EXPECT_EQ(t.get(10), 0) << "the list no longer mirrors the drawing";
    EXPECT_EQ(t.get(244), 0) << "AUTOCLEAN off";
    EXPECT_EQ(error_sounds(t), 1u);
    gd::dl_record_dot(t.g, 3, 4);
    EXPECT_EQ(t.open().count, 1) << "records refused";

    for (uint16_t p = 0; p < 8192; ++p) ASSERT_TRUE(ListUnderTest::holds_page(t.slot_bytes(uint16_t(p + 32)), p)) << p;
    for (uint16_t d = 0; d < 32; ++d) {
        const std::vector<uint8_t> dir = t.slot_bytes(d);
        for (uint16_t i = 0; i < 256; i += 85) expect_entry_of_page(t, entry_in(dir, i), uint16_t(d * 256 + i));
    }
}

// Deletes the records at the given places of the open page as erase matching does.
void delete_open_records(ListUnderTest& t, std::initializer_list<uint16_t> offsets) {
    for (uint16_t at : offsets) {
        gd::dl_record_at(t.open(), at).kind = 0;
        gd::dl_record_at(t.open(), at).grid = 0;
    }
}

TEST(Compaction, DeletedRecordsAreDroppedAndTheOthersMoveDown) {
    ListUnderTest t;
    t.start_list();
    gd::dl_record_line(t.g, 1, 1, 2, 2, 0);                    // 2: deleted
    gd::dl_record_dot(t.g, 4000, 100);                         // 22
    gd::dl_record_circle(t.g, 5, 5, 5, 0);                     // 38: deleted
    gd::dl_record_triangle(t.g, 10, 3000, 20, 30, 25000, 40);  // 56
    const gd::DlRecord dot = gd::dl_record_at(t.open(), 22);
    const gd::DlRecord triangle = gd::dl_record_at(t.open(), 56);
    delete_open_records(t, {2, 38});
    const gd::DlCompaction c = gd::dl_compact_open_page(t.g);
    EXPECT_TRUE(c.removed);
    EXPECT_EQ(c.count, 2);
    EXPECT_EQ(t.open().count, 2);
    EXPECT_EQ(c.end, 2 + 16 + 24);
    EXPECT_EQ(t.dl().open_write, c.end);
    EXPECT_EQ(c.grid, dot.grid | triangle.grid);
    EXPECT_EQ(c.kinds, gd::kDlDot | gd::kDlTriangle);
    EXPECT_EQ(t.dl().open_grid_or, c.grid);
    EXPECT_EQ(std::memcmp(&gd::dl_record_at(t.open(), 2), &dot, 16), 0);
    EXPECT_EQ(std::memcmp(&gd::dl_record_at(t.open(), 18), &triangle, 24), 0);

    const gd::DlCompaction again = gd::dl_compact_open_page(t.g);
    EXPECT_FALSE(again.removed) << "nothing left to drop";
    EXPECT_EQ(again.end, c.end);
}

TEST(Compaction, ARecordThatCannotBeOneEndsThePage) {
    ListUnderTest t;
    t.start_list();
    for (int i = 0; i < 3; ++i) gd::dl_record_dot(t.g, int16_t(i), 0);
    gd::dl_record_at(t.open(), 18).size = 0x20;  // two words: shorter than any record
    const gd::DlCompaction c = gd::dl_compact(t.open());
    EXPECT_EQ(c.count, 1);
    EXPECT_TRUE(c.removed);
    EXPECT_EQ(c.end, 18);
}

TEST(Compaction, AFullOpenPageWithEveryRecordDeletedStaysOpenAndEmpty) {
    ListUnderTest t;
    t.start_list();
    std::vector<uint16_t> at;
    for (int i = 0; i < 100; ++i) {
        at.push_back(t.dl().open_write);
        gd::dl_record_line(t.g, int16_t(i), 0, 9, 9, 0);
    }
    for (uint16_t a : at) {
        gd::dl_record_at(t.open(), a).kind = 0;
        gd::dl_record_at(t.open(), a).grid = 0;
    }
    gd::dl_close_open_page(t.g);
    EXPECT_EQ(t.dl().stored_pages, 0);
    EXPECT_EQ(t.open().count, 0);
    EXPECT_EQ(t.dl().open_write, gd::kDlFirstRecord);
    EXPECT_EQ(t.dl().open_grid_or, 0);
    EXPECT_EQ(t.dl().open_kind_or, 0);
}

TEST(Compaction, APageStaysOpenOnlyWhenThirtyBytesAreFreeAgain) {
    struct Case {
        const char* what;
        bool delete_a_line;  // else the 16-byte dot
        uint16_t stored_pages;
        uint16_t open_count;
    };
    const Case kCases[] = {
        {"a 16-byte record freed with 10 bytes left: 26 free, stored", false, 1, 0},
        {"a 20-byte record freed with 10 bytes left: 30 free, open", true, 0, 101},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ListUnderTest t;
        t.start_list();
        gd::dl_record_dot(t.g, 1, 1);  // at 2
        for (int i = 0; i < 100; ++i) gd::dl_record_line(t.g, int16_t(i), 0, 50, 50, 0);
        ASSERT_EQ(t.dl().open_write, 2018);
        delete_open_records(t, {uint16_t(c.delete_a_line ? 18 : 2)});
        gd::dl_record_line(t.g, 7, 7, 8, 8, 0);  // 10 bytes left: the page is closed
        EXPECT_EQ(t.dl().stored_pages, c.stored_pages);
        EXPECT_EQ(t.open().count, c.open_count);
        if (c.stored_pages == 1) {
            const std::vector<uint8_t> page = t.slot_bytes(32);
            EXPECT_EQ(page[0] | page[1] << 8, 101) << "stored without the deleted record";
            EXPECT_EQ(page[2 + 2], gd::kDlLine);
        } else {
            EXPECT_EQ(t.dl().open_write, 2018);
        }
    }
}

TEST(Store, ALoadedPageModifiedIsWrittenBackWhenAnotherIsLoaded) {
    ListUnderTest t(xms_with(4096));
    t.start_list();
    t.set(6, 0x0021);
    gd::dl_record_line(t.g, 1, 1, 20000, 2, 0);
    gd::dl_record_dot(t.g, 3, 3);
    gd::dl_store_open_page(t.g);
    t.store_pages(1, 1);
    ASSERT_TRUE(gd::dl_load_page(t.g, 0));
    EXPECT_EQ(gd::loaded_page(t.g).count, 2);
    // Erase matching deletes the line in the loaded page.
    gd::dl_record_at(gd::loaded_page(t.g), 2).kind = 0;
    t.dl().loaded_modified = 1;
    ASSERT_TRUE(gd::dl_load_page(t.g, 1));
    EXPECT_EQ(t.dl().loaded_modified, 0);
    const std::vector<uint8_t> page0 = t.slot_bytes(32);
    EXPECT_EQ(page0[0], 1) << "compacted";
    EXPECT_EQ(page0[2 + 2], gd::kDlDot);
    const gd::DlDirectoryEntry* e = gd::dl_directory_entry(t.g, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->grid, gd::rect_cell_mask(t.g, 3, 3, 3, 3));
    EXPECT_EQ(e->kinds, gd::kDlDot);
    EXPECT_EQ(e->classes, 0x0021) << "the classes word is left as it was";
    EXPECT_EQ(t.dl().directory_dirty, 1);
    EXPECT_TRUE(ListUnderTest::holds_page(t.slot_bytes(33), 1)) << "the page loaded now is untouched";
}

struct SizeCase {
    const char* what;
    std::optional<pc::XmsConfig> xms;
    uint16_t units;        // parameter 249 before graphics start
    uint16_t units_after;  // parameter 249 after it
    uint32_t block_kb;     // 0: no block
    uint16_t last_xms_slot;
};

pc::XmsConfig refusing_first_alloc() {
    pc::XmsConfig c;
    c.fail_first_allocs = 1;
    return c;
}
pc::XmsConfig version2() {
    pc::XmsConfig c;
    c.version = 2;
    return c;
}

TEST(XmsBlock, SizesAndFallbacks) {
    const SizeCase kCases[] = {
        {"the default size", xms_with(4096), 32, 32, 512, 255},
        {"a version 2 driver", version2(), 32, 32, 512, 255},
        {"100 KB free: 5 units", xms_with(100), 32, 5, 80, 39},
        {"the first allocation refused: all but one unit of what is free", refusing_first_alloc(), 32, 255, 4080, 2039},
        {"15 KB free: no size at all", xms_with(15), 32, 65535, 0, 0},
        {"20 KB free: 0 units", xms_with(20), 32, 0, 0, 0},
        {"no XMS driver", std::nullopt, 32, 32, 0, 0},
        {"size 0 asks for no block", xms_with(4096), 0, 0, 0, 0},
        {"a size whose kilobytes overflow asks for no block", xms_with(65535), 4096, 4096, 0, 0},
        {"the largest size", xms_with(65535), 4095, 4095, 65520, 32759},
    };
    for (const SizeCase& c : kCases) {
        SCOPED_TRACE(c.what);
        ListUnderTest t(c.xms);
        t.set(249, c.units);
        t.start_list();
        EXPECT_EQ(t.get(249), c.units_after);
        EXPECT_EQ(t.dl().xms_last_slot, c.last_xms_slot);
        EXPECT_EQ(t.dl().xms_in_use, c.block_kb ? 1 : 0);
        const size_t blocks = t.xms ? t.xms->allocated().size() : 0;
        ASSERT_EQ(blocks, c.block_kb ? 1u : 0u);
        if (blocks) {
            EXPECT_EQ(t.xms->allocated()[0].size_kb, c.block_kb);
        }
        EXPECT_EQ(t.dl().active, 1) << "the swap file serves in any case";
        t.store_pages(1);
        EXPECT_EQ(t.dl().stored_pages, 1);
        EXPECT_TRUE(ListUnderTest::holds_page(t.slot_bytes(32), 0));
    }
}

// A slot that cannot be written: the store refuses from then on and keeps what it had.
TEST(Store, AFailedSlotWriteRefusesRecordsAndKeepsTheStoredPages) {
    struct Case {
        const char* what;
        std::optional<pc::XmsConfig> xms;
        uint16_t pages_before;
        std::function<void(ListUnderTest&)> fault;
    };
    pc::XmsConfig failing_move = xms_with(4096);
    failing_move.fail_first_moves = 1;
    const Case kCases[] = {
        {"disk full", std::nullopt, 2, [](ListUnderTest& t) { t.drive_c().free_bytes = 1000; }},
        {"write error", std::nullopt, 2, [](ListUnderTest& t) { t.drive_c().failing_writes = 1; }},
        {"XMS move fails", failing_move, 0, [](ListUnderTest&) {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ListUnderTest t(c.xms);
        t.start_list();
        t.store_pages(c.pages_before);
        c.fault(t);
        gd::dl_record_line(t.g, 5, 6, 7, 8, 0);
        const uint16_t write = t.dl().open_write;
        gd::dl_store_open_page(t.g);
        EXPECT_EQ(t.dl().accepting, 0);
        EXPECT_EQ(t.dl().active, 1);
        EXPECT_EQ(t.dl().stored_pages, c.pages_before);
        EXPECT_EQ(t.open().count, 1);
        EXPECT_EQ(t.dl().open_write, write);
        EXPECT_EQ(error_sounds(t), 1u);
        EXPECT_EQ(t.get(10), 0);
        gd::dl_record_line(t.g, 5, 6, 7, 8, 0);
        EXPECT_EQ(t.open().count, 1) << "records refused";
        for (uint16_t p = 0; p < c.pages_before; ++p) {
            ASSERT_TRUE(gd::dl_load_page(t.g, p));
            EXPECT_EQ(gd::dl_record_at(gd::loaded_page(t.g), 2).coords[0], ListUnderTest::page_x(p));
        }
    }
}

TEST(Store, ASlotThatCannotBeReadLeavesNoPageLoaded) {
    ListUnderTest t;
    t.start_list();
    t.store_pages(3);
    ASSERT_TRUE(gd::dl_load_page(t.g, 0));
    gd::dl_record_at(gd::loaded_page(t.g), 2).kind = 0;  // a deletion pending in page 0
    t.dl().loaded_modified = 1;

    t.drive_c().failing_reads = 1;
    EXPECT_FALSE(gd::dl_load_page(t.g, 1));
    EXPECT_EQ(t.dl().loaded_page, gd::kDlNoPage);
    EXPECT_EQ(t.dl().loaded_modified, 0);
    EXPECT_EQ(t.slot_bytes(32)[0], 0) << "page 0 was written back before the read";

    ASSERT_TRUE(gd::dl_load_page(t.g, 2));
    EXPECT_TRUE(ListUnderTest::holds_page(t.slot_bytes(33), 1)) << "nothing was written over page 1";
    ASSERT_TRUE(gd::dl_load_page(t.g, 1));
    EXPECT_EQ(gd::dl_record_at(gd::loaded_page(t.g), 2).coords[0], ListUnderTest::page_x(1));
    EXPECT_EQ(t.dl().accepting, 1) << "a read error is no reason to refuse";
}

TEST(Store, ADirectoryPageThatCannotBeReadIsNotFilledAndWrittenOver) {
    ListUnderTest t;
    t.start_list();
    t.store_pages(100);
    t.set(305, 0);  // checkpoint at page 101 (the empty open page is stored too)
    t.store_pages(200, 101);
    ASSERT_EQ(t.dl().directory_page, 1);
    gd::dl_revert(t.g);  // back to 101 pages: the next entry lies in directory page 0
    // The revert's regeneration read directory page 0; the buffer is made to hold page 1 again.
    ASSERT_NE(gd::dl_directory_entry(t.g, 256), nullptr);
    ASSERT_EQ(t.dl().directory_page, 1);
    const std::vector<uint8_t> slot0 = t.slot_bytes(0);
    t.drive_c().failing_reads = 1;
    t.store_pages(1, 101);
    EXPECT_EQ(t.dl().accepting, 0);
    EXPECT_EQ(t.dl().stored_pages, 101);
    EXPECT_EQ(t.dl().directory_page, gd::kDlNoPage);
    EXPECT_EQ(t.slot_bytes(0), slot0) << "directory page 0 left as it was";
    const gd::DlDirectoryEntry* e = gd::dl_directory_entry(t.g, 99);
    ASSERT_NE(e, nullptr) << "read again at the next access";
    expect_entry_of_page(t, *e, 99);
}

}  // namespace
