// The recorders: which primitives the list takes, the records they append to the open page, the XOR
// marker rule, the element counters and when the open page is closed.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "driver/display_list/grid_mask.h"
#include "tests/driver/display_list_fixture.h"

namespace {

using gdtest::ListUnderTest;

// One primitive of each kind, with the record it should leave.
struct KindCase {
    const char* name;
    std::function<void(gd::Gd&)> draw;
    uint16_t kind_and_size;
    gd::DlCounterIndex counter;
    std::vector<int16_t> coords;
    uint8_t style;  // the attribute's high nibble
};

std::vector<KindCase> kinds() {
    return {
        {"line",
         [](gd::Gd& g) { gd::dl_record_line(g, 100, 200, 3000, 4000, 0x0B); },
         0x4A01,
         gd::kLinesCounter,
         {100, 200, 3000, 4000},
         3},
        {"box",
         [](gd::Gd& g) { gd::dl_record_box(g, 100, 200, 3000, 4000, 0x13); },
         0x4A02,
         gd::kBoxesCounter,
         {100, 200, 3000, 4000},
         3},
        {"triangle",
         [](gd::Gd& g) { gd::dl_record_triangle(g, 10, 20, 4000, 30, 50, 9000); },
         0x6C04,
         gd::kTrianglesCounter,
         {10, 20, 4000, 30, 50, 9000},
         0},
        {"dot", [](gd::Gd& g) { gd::dl_record_dot(g, 777, 888); }, 0x2808, gd::kDotsCounter, {777, 888}, 0},
        {"circle",
         [](gd::Gd& g) { gd::dl_record_circle(g, 5000, 6000, 700, 0x17); },
         0x3910,
         gd::kCirclesCounter,
         {5000, 6000, 700},
         7},
        {"marker",
         [](gd::Gd& g) { gd::dl_record_marker(g, 1234, 2345, 5, 60); },
         0x3A20,
         gd::kMarkersCounter,
         {1234, 2345, 5, 60},
         0},
    };
}

// The word at byte `at` of the open page.
uint16_t open_word(ListUnderTest& t, uint16_t at) {
    return t.m.mem().read16(pc::FarPtr{t.ds, uint16_t(GD_FIELD(buffers.open_page) + at)});
}

TEST(Recorders, EachKindAppendsItsRecordWithTheCurrentSettings) {
    ListUnderTest t;
    t.start_list();
    for (const KindCase& k : kinds()) {
        SCOPED_TRACE(k.name);
        gd::dl_store_reset(t.g);
        t.set(4, 0x1234);
        t.set(5, 0x5678);
        t.set(6, 0x0040);
        t.set(222, 5);
        t.set(221, 2);
        k.draw(t.g);
        ASSERT_EQ(t.open().count, 1);
        const uint16_t words = k.kind_and_size >> 8 & 0x0F;
        EXPECT_EQ(t.dl().open_write, 2 + 2 * words);
        EXPECT_EQ(open_word(t, 2 + 2), k.kind_and_size);
        EXPECT_EQ(open_word(t, 2 + 4), 0x5678) << "element ID, low word first";
        EXPECT_EQ(open_word(t, 2 + 6), 0x1234);
        EXPECT_EQ(open_word(t, 2 + 8), uint16_t(5 << 8 | k.style << 4 | 2)) << "attribute, then colour";
        EXPECT_EQ(open_word(t, 2 + 10), 0x0040);
        ASSERT_EQ(k.coords.size(), words - 6u);
        for (size_t i = 0; i < k.coords.size(); ++i)
            EXPECT_EQ(int16_t(open_word(t, uint16_t(2 + 12 + 2 * i))), k.coords[i]);
        EXPECT_EQ(gd::dl_counter(t.g, k.counter), 1u);
        EXPECT_EQ(t.dl().record_flag, 1);
        const gd::DlRecord& r = gd::dl_record_at(t.open(), 2);
        EXPECT_EQ(t.dl().open_grid_or, r.grid);
        EXPECT_EQ(t.dl().open_kind_or, r.kind);
        EXPECT_EQ(t.dl().open_class_or, 0x0040);
    }
}

TEST(Recorders, GridMasksByKind) {
    ListUnderTest t;
    t.start_list();
    auto mask_of_first = [&](const std::function<void()>& draw) {
        gd::dl_store_reset(t.g);
        draw();
        return gd::dl_record_at(t.open(), 2).grid;
    };
    const int16_t cw = int16_t(t.dl().cell_width);
    EXPECT_EQ(mask_of_first([&] { gd::dl_record_circle(t.g, 10, 10, 50, 0); }), gd::rect_cell_mask(t.g, 0, 0, 60, 60))
        << "the square clamped at 0";
    EXPECT_EQ(mask_of_first([&] { gd::dl_record_circle(t.g, int16_t(3 * cw + 5), 10, 10, 0); }), 0x010C)
        << "a circle across a column edge spans both columns";
    // Two vertices in column 0, the third in column 3: columns 0 to 3.
    EXPECT_EQ(mask_of_first([&] { gd::dl_record_triangle(t.g, 5, 5, 10, 10, int16_t(3 * cw + 1), 20); }) & 0xFF, 0x0F);
    EXPECT_EQ(mask_of_first([&] { gd::dl_record_line(t.g, int16_t(2 * cw), 0, 5, 0, 0); }) & 0xFF, 0x07);
    EXPECT_EQ(mask_of_first([&] { gd::dl_record_marker(t.g, int16_t(7 * cw), 0, 1, 30000); }), 0x0180)
        << "a marker is its point alone";
}

// Which write modes are recorded (for all kinds but the marker), and which get the erase treatment.
TEST(Recorders, TheWriteModeDecidesWhatIsRecorded) {
    struct ModeCase {
        uint16_t mode;
        uint16_t p30;
        bool recorded;
        bool erase;
        uint8_t mode_nibble;
    };
    const ModeCase kModes[] = {
        {1, 0, true, true, 1},       {2, 0, true, false, 2},      {3, 0, false, false, 0},
        {4, 0, true, false, 4},      {0x103, 0, true, false, 3},  {0x103, 1, true, true, 3},
        {0x104, 0, false, false, 0}, {0x101, 0, false, false, 0}, {0x102, 0, false, false, 0},
        {0x203, 0, false, false, 0},
    };
    ListUnderTest t;
    t.start_list();
    for (const KindCase& k : kinds()) {
        if (k.counter == gd::kMarkersCounter) continue;
        for (const ModeCase& c : kModes) {
            SCOPED_TRACE(std::string(k.name) + " mode " + std::to_string(c.mode) + " p30 " + std::to_string(c.p30));
            gd::dl_store_reset(t.g);
            t.set(30, c.p30);
            t.set(221, c.mode);
            t.dl().probe = gd::DlRecord{};
            t.dl().record_flag = 0xAAAA;
            k.draw(t.g);
            EXPECT_EQ(t.dl().record_flag, c.recorded ? 1 : 0);
            // The erase treatment builds the probe; with no twin found and the default class the erase is
            // dropped and its kind's counter lowered (from 0: it wraps).
            const bool appended = c.recorded && !c.erase;
            EXPECT_EQ(t.open().count, appended ? 1 : 0);
            EXPECT_EQ(gd::dl_counter(t.g, k.counter), appended ? 1u : c.erase ? 0xFFFFFFFFu : 0u);
            EXPECT_EQ(t.dl().probe.kind, c.erase ? (k.kind_and_size & 0xFF) : 0);
            EXPECT_EQ(t.dl().probe_outstanding, 0);
            if (appended) {
                EXPECT_EQ(gd::dl_record_at(t.open(), 2).attribute & 0x0F, c.mode_nibble);
            }
        }
    }
}

TEST(Recorders, TheEraseTreatmentNeedsAutoclean) {
    ListUnderTest t;
    t.start_list();
    t.set(221, 1);
    t.set(244, 0);
    gd::dl_record_line(t.g, 1, 2, 3, 4, 0);
    EXPECT_EQ(t.dl().probe.kind, 0) << "no probe with AUTOCLEAN off";
    EXPECT_EQ(t.open().count, 1) << "the erase is recorded as it is";
    t.set(244, 0xFFFF);
    gd::dl_record_line(t.g, 1, 2, 3, 4, 0);
    EXPECT_EQ(t.dl().probe.kind, gd::kDlLine);
    EXPECT_EQ(t.dl().probe.coords[3], 4);
    EXPECT_EQ(t.dl().probe.grid, gd::dl_record_at(t.open(), 2).grid);
}

TEST(Recorders, MarkersAreRecordedInEveryWriteMode) {
    ListUnderTest t;
    t.start_list();
    for (uint16_t mode : {1, 2, 3, 4, 0x101, 0x103, 0x104}) {
        SCOPED_TRACE(mode);
        gd::dl_store_reset(t.g);
        t.set(244, 0);  // AUTOCLEAN off: an erase marker is recorded, not matched
        t.set(221, mode);
        gd::dl_record_marker(t.g, 10, 20, 3, 40);
        EXPECT_EQ(t.open().count, 1);
        EXPECT_EQ(t.dl().record_flag, 1);
        EXPECT_EQ(gd::dl_counter(t.g, gd::kMarkersCounter), 1u);
    }
}

TEST(Recorders, AnXorMarkerDrawnTwiceLeavesNoRecord) {
    ListUnderTest t;
    t.start_list();
    t.set(221, 3);
    gd::dl_record_marker(t.g, 10, 20, 3, 40);
    gd::dl_record_marker(t.g, 500, 20, 3, 40);
    ASSERT_EQ(gd::dl_counter(t.g, gd::kMarkersCounter), 2u);
    gd::dl_record_marker(t.g, 10, 20, 7, 99);
    EXPECT_EQ(t.dl().record_flag, 1) << "the bird's-eye copy follows it";
    EXPECT_EQ(t.open().count, 2) << "nothing appended";
    EXPECT_EQ(gd::dl_record_at(t.open(), 2).kind, 0) << "the first one deleted";
    EXPECT_EQ(gd::dl_record_at(t.open(), 22).kind, gd::kDlMarker);
    EXPECT_EQ(gd::dl_counter(t.g, gd::kMarkersCounter), 1u);

    // A replace-mode marker at a point is no twin of an XOR one.
    t.set(221, 4);
    gd::dl_record_marker(t.g, 900, 20, 3, 40);
    t.set(221, 3);
    gd::dl_record_marker(t.g, 900, 20, 3, 40);
    EXPECT_EQ(t.open().count, 4);
    EXPECT_EQ(gd::dl_counter(t.g, gd::kMarkersCounter), 3u);
}

TEST(Recorders, AnXorMarkerWhoseTwinWasStoredIsRecordedAsWell) {
    ListUnderTest t;
    t.start_list();
    t.set(221, 3);
    gd::dl_record_marker(t.g, 10, 20, 3, 40);
    gd::dl_store_open_page(t.g);
    gd::dl_record_marker(t.g, 10, 20, 3, 40);
    EXPECT_EQ(t.open().count, 1);
    EXPECT_EQ(gd::dl_counter(t.g, gd::kMarkersCounter), 2u);
}

TEST(Recorders, GridDotsAreLeftOutWhileGridIsOff) {
    ListUnderTest t;
    t.start_list();
    t.set(243, 1);
    t.dl().record_flag = 0x1234;
    gd::dl_record_dot(t.g, 5, 5);
    EXPECT_EQ(t.open().count, 0);
    EXPECT_EQ(gd::dl_counter(t.g, gd::kDotsCounter), 0u);
    EXPECT_EQ(t.dl().record_flag, 0x1234) << "the decision did not run";
    // The GRID toggle has no parameter (a menu letter flips it): written directly.
    t.g.d.cfg.grid = 0xFFFF;
    gd::dl_record_dot(t.g, 5, 5);
    EXPECT_EQ(t.open().count, 1);
    t.set(243, 0);
    t.g.d.cfg.grid = 0;
    gd::dl_record_dot(t.g, 6, 6);
    EXPECT_EQ(t.open().count, 2);
}

TEST(Recorders, NothingIsRecordedWhileTheListMayNotTakeIt) {
    struct Case {
        const char* what;
        std::function<void(ListUnderTest&)> setup;
    };
    const Case kCases[] = {
        {"list off", [](ListUnderTest& t) { t.set(242, 0); }},
        {"unscaled window", [](ListUnderTest& t) { t.set(234, 1); }},
        {"recording inhibited", [](ListUnderTest& t) { t.set(235, 1); }},
        {"store refusing",
         [](ListUnderTest& t) {
             t.drive_c().failing_writes = pc::kAlways;
             gd::dl_store_open_page(t.g);
             t.drive_c().failing_writes = 0;
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ListUnderTest t;
        t.start_list();
        c.setup(t);
        for (const KindCase& k : kinds()) {
            t.dl().record_flag = 1;
            k.draw(t.g);
            EXPECT_EQ(t.dl().record_flag, 0) << k.name;
            EXPECT_EQ(gd::dl_counter(t.g, k.counter), 0u) << k.name;
        }
        EXPECT_EQ(t.open().count, 0);
    }
}

TEST(Recorders, NothingIsRecordedBeforeGraphicsStart) {
    ListUnderTest t;
    for (const KindCase& k : kinds()) k.draw(t.g);
    EXPECT_EQ(t.open().count, 0);
    EXPECT_EQ(t.dl().record_flag, 0);
    EXPECT_EQ(t.dl().cell_width, 0) << "cell sizes are not set yet";
}

TEST(Recorders, APageIsClosedWhenFewerThanThirtyBytesAreLeft) {
    ListUnderTest t;
    t.start_list();
    // One dot (8 words) and 100 lines (10 words each) leave exactly 30 bytes: the page stays open.
    gd::dl_record_dot(t.g, 1, 1);
    for (int i = 0; i < 100; ++i) gd::dl_record_line(t.g, int16_t(i), 0, 50, 50, 0);
    EXPECT_EQ(gd::kDlPageBytes - t.dl().open_write, 30);
    EXPECT_EQ(t.dl().stored_pages, 0);
    EXPECT_EQ(t.open().count, 101);

    // One circle (9 words) and 100 lines leave 28 bytes (records are whole words, so never 29): stored.
    gd::dl_store_reset(t.g);
    gd::dl_record_circle(t.g, 1, 1, 1, 0);
    for (int i = 0; i < 100; ++i) gd::dl_record_line(t.g, int16_t(i), 0, 50, 50, 0);
    EXPECT_EQ(t.dl().stored_pages, 1);
    EXPECT_EQ(t.open().count, 0);
    EXPECT_EQ(t.dl().open_write, gd::kDlFirstRecord);
    EXPECT_EQ(gd::dl_counter(t.g, gd::kLinesCounter), 100u);
}

TEST(Recorders, CountersCarryAndBorrowBetweenTheirWords) {
    ListUnderTest t;
    t.dl().counters.c[gd::kLinesCounter] = {1, 0};
    gd::dl_counter_add(t.g, gd::kLinesCounter, -1);
    EXPECT_EQ(t.dl().counters.c[gd::kLinesCounter].high, 0);
    EXPECT_EQ(t.dl().counters.c[gd::kLinesCounter].low, 0xFFFF);
    EXPECT_EQ(gd::dl_counter(t.g, gd::kLinesCounter), 65535u);
    gd::dl_counter_add(t.g, gd::kLinesCounter, 1);
    EXPECT_EQ(t.dl().counters.c[gd::kLinesCounter].high, 1);
    EXPECT_EQ(t.dl().counters.c[gd::kLinesCounter].low, 0);
}

TEST(Recorders, ProbesHoldTheRecordTheRecorderWouldAppend) {
    ListUnderTest t;
    t.start_list();
    t.set(4, 7);
    t.set(5, 9);
    EXPECT_EQ(gd::dl_probe_circle(t.g, -20, 30, 40, 7), 0) << "no twin, the default class: the erase is dropped";
    const gd::DlRecord& p = t.dl().probe;
    EXPECT_EQ(p.kind, gd::kDlCircle);
    EXPECT_EQ(p.size, 0x39);
    EXPECT_EQ(uint32_t{p.element}, 0x00070009u);  // a copy: the packed field may lie off a 4-byte boundary
    EXPECT_EQ(p.class_word, 0x8000);
    EXPECT_EQ(p.grid, gd::rect_cell_mask(t.g, 0, 0, 20, 70));
    EXPECT_EQ(p.coords[0], -20);
    EXPECT_EQ(p.coords[2], 40);
    EXPECT_EQ(t.dl().probe_outstanding, 0);
    EXPECT_EQ(t.open().count, 0) << "a probe appends nothing";
}

}  // namespace
