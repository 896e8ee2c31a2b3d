// gddtiga's batched replay: records of one kind collected into batches of the board module's functions,
// sent when 512 bytes are used, at a change of kind, at a change of attribute of dots and circles, and at
// the end of a walk; no board synchronisation after a flush.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/display_list/display_list_later.h"
#include "tests/boards/tiga/tiga_session.h"

namespace {

using gdtest::TigaSession;

struct Replay : TigaSession {
    Replay() {
        // The pages in the swap file, so that every wait for the board would be a flush's.
        call(0);
        set(248, 0);
        call(2);
        call(3);
        call(5);
        set(221, 4);
        set(222, 3);
    }
    // The batches that reach the board while the window is drawn again from the list.
    std::vector<pc::TigaLogEntry> regenerate() {
        escape({28});
        board.clear_log();
        escape({4});
        std::vector<pc::TigaLogEntry> out;
        for (const auto& e : board.log())
            if ((e.command & 0xBF00) == pc::TigaBoard::kModuleBase && (e.command & 0xFF) >= 5 && (e.command & 0xFF) <= 9)
                out.push_back(e);
        return out;
    }
    size_t waits() const {
        size_t n = 0;
        for (const auto& e : board.log()) n += e.entry == 21 ? 1 : 0;
        return n;
    }
    void lines(int n, int colour_step = 0) {
        for (int i = 0; i < n; ++i) {
            if (colour_step) set(222, uint16_t(1 + (i * colour_step) % 15));
            call_args(15, {1000, 1000 + 100 * i, 9000, 1200 + 100 * i, 0});
        }
    }
};

uint16_t function_of(const pc::TigaLogEntry& e) { return uint16_t(e.command & 0xFF); }
size_t entries_of(const pc::TigaLogEntry& e, size_t size) { return e.block.size() / size; }

struct FullCase {
    const char* what;
    int count;
    uint16_t function;
    size_t entry_bytes;
};

TEST(TigaReplay, ABatchIsSentWhen512BytesAreUsed) {
    const FullCase cases[] = {
        {"lines", 52, 5, 10}, {"triangles", 37, 8, 14}, {"dots", 128, 9, 4}, {"circles", 86, 6, 6}};
    for (const FullCase& c : cases) {
        Replay s;
        // Enough records for several stored pages: a batch runs on across the pages of one walk.
        for (int i = 0; i < 3 * c.count; ++i) {
            const int x = 1000 + 180 * (i % 100), y = 1000 + 2500 * (i / 100);
            switch (c.function) {
            case 5: s.call_args(15, {x, y, x + 100, y + 2000, 0}); break;
            case 8: s.call_args(47, {x, y, x + 150, y + 1500, x - 50, y + 1500}); break;
            case 9: s.call_args(8, {x, y}); break;
            default: s.call_args(13, {x, y + 500, 60, 0}); break;
            }
        }
        const auto batches = s.regenerate();
        ASSERT_GE(batches.size(), 3u) << c.what;
        ASSERT_GT(s.data().dl.stored_pages, 0) << c.what;
        EXPECT_EQ(function_of(batches[0]), c.function) << c.what;
        EXPECT_EQ(entries_of(batches[0], c.entry_bytes), size_t(c.count)) << c.what;
        EXPECT_GE(batches[0].block.size(), 512u) << c.what;
        EXPECT_LE(batches[0].block.size(), 520u) << c.what;
        size_t all = 0;
        for (const auto& b : batches) all += entries_of(b, c.entry_bytes);
        EXPECT_EQ(all, size_t(3 * c.count)) << c.what;
        EXPECT_EQ(s.waits(), 0u) << c.what << ": no board synchronisation after a flush";
    }
}

TEST(TigaReplay, SixtyLinesOfManyColoursAreTwoBatchesEachEntryWithItsOwnAttribute) {
    Replay s;
    s.lines(60, 1);
    const auto batches = s.regenerate();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(entries_of(batches[0], 10), 52u);
    EXPECT_EQ(entries_of(batches[1], 10), 8u);
    EXPECT_EQ(batches[0].block.size(), 520u) << "52 lines are 520 bytes";
    EXPECT_EQ(batches[0].block[0], 1) << "the first line's colour";
    EXPECT_EQ(batches[0].block[1], 4) << "its write mode";
    EXPECT_EQ(batches[0].block[10], 2) << "the second line's own colour";
    EXPECT_EQ(batches[0].args[0], 0) << "the zero word";
    // The batch's attribute word is the last entry's.
    EXPECT_EQ(batches[0].args[1], int64_t(0x0400 | batches[0].block[510]));
}

TEST(TigaReplay, AKindChangeSendsTheBatch) {
    Replay s;
    s.call_args(15, {1000, 1000, 9000, 1200, 0});
    s.call_args(8, {5000, 5000});
    s.call_args(15, {1000, 3000, 9000, 3200, 0});
    const auto batches = s.regenerate();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(function_of(batches[0]), 5);
    EXPECT_EQ(function_of(batches[1]), 9);
    EXPECT_EQ(function_of(batches[2]), 5);
}

TEST(TigaReplay, DotsOfTwoColoursAlternatingAreABatchEach) {
    Replay s;
    for (int i = 0; i < 4; ++i) {
        s.set(222, uint16_t(i % 2 ? 5 : 6));
        s.call_args(8, {2000 + 500 * i, 5000});
    }
    const auto batches = s.regenerate();
    ASSERT_EQ(batches.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(entries_of(batches[i], 4), 1u);
        EXPECT_EQ(batches[i].args[1], int64_t(0x0400 | (i % 2 ? 5 : 6)));
    }
}

TEST(TigaReplay, ADashedCircleBetweenSolidOnesIsDrawnOnItsOwn) {
    Replay s;
    s.call_args(13, {5000, 5000, 800, 0});
    s.call_args(13, {9000, 5000, 800, 1});
    s.call_args(13, {13000, 5000, 800, 0});
    const auto batches = s.regenerate();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(function_of(batches[0]), 6);
    EXPECT_EQ(function_of(batches[1]), 6);
    EXPECT_EQ(s.calls_of(0x3C3D).size(), 1u) << "the dashed circle";
}

TEST(TigaReplay, AWalkThatReplaysNothingSendsNothing) {
    Replay s;
    const auto batches = s.regenerate();
    EXPECT_TRUE(batches.empty());
    EXPECT_EQ(s.waits(), 0u);
}

TEST(TigaReplay, InBirdModeDotsAreLeftOutAndMarkersDrawnAsDots) {
    Replay s;
    s.call_args(8, {5000, 5000});
    s.call_args(18, {9000, 9000, 2, 1});  // a marker
    gd::Gd g = s.enter();
    s.board.clear_log();
    gd::bird_mode_toggle(g);
    gd::dl_regenerate(g);
    gd::bird_mode_toggle(g);
    EXPECT_EQ(s.calls_of(0x3C10).size(), 1u) << "one dot: the marker's";
    EXPECT_TRUE(s.calls_of(TigaSession::module(2, true)).empty()) << "no marker glyph";
}

TEST(TigaReplay, RegeneratedBoxesTrianglesCirclesAndDotsShowThePictureAsDrawn) {
    Replay s;
    for (int i = 0; i < 30; ++i) {
        s.set(222, uint16_t(1 + i % 14));
        const int x = 1000 + 800 * i, y = 2000 + 400 * (i % 7);
        s.call_args(17, {x, y, x + 600, y + 900, i % 2});
        s.call_args(47, {x, y + 4000, x + 500, y + 5000, x - 300, y + 5200});
        s.call_args(13, {x + 200, y + 9000, 150 + 10 * i, i % 3 == 0 ? 7 : 0});
        s.call_args(8, {x, y + 12000});
        s.call_args(15, {x, y + 14000, x + 700, y + 15500, i % 4});
    }
    const std::vector<uint16_t> drawn = s.board.pixels();
    s.regenerate();
    EXPECT_EQ(s.board.pixels(), drawn);
    pc::write_png(std::string(GD_PICTURE_DIR) + "/tiga_replay_shapes.png", s.board.frame());
}

}  // namespace
