// gddtiga's screen save areas in board memory: the rectangle copied into a block of its own, the block
// shrunk to what the copy used, its board address in the descriptor's own field, put back and freed; a
// board without room or a copy that fails leaves the area to XMS or a GWIN file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pc/xms/xms.h"
#include "tests/boards/tiga/tiga_session.h"

namespace {

using gdtest::TigaSession;
using gdtest::TigaStart;

constexpr uint16_t kAlloc = 0x7E0F, kFree = 0x7E0E, kSaveRect = 0x7C3A, kShrink = 0x7E11, kRestoreRect = 0x7C39;

struct AreaStart {
    int bits = 8;
    uint32_t memory_kb = 2048;
    std::optional<uint32_t> save_result;
    uint32_t xms_kb = 0;
};

TigaStart start_of(const AreaStart& a) {
    TigaStart s;
    s.board.bits_per_pixel = a.bits;
    s.board.memory_kb = a.memory_kb;
    s.board.save_result = a.save_result;
    return s;
}

// Drawing on the screen in many colours, with lines at every x parity, before the areas are saved.
struct Areas : TigaSession {
    explicit Areas(const AreaStart& a = {}) : TigaSession(start_of(a)) {
        if (a.xms_kb) {
            pc::XmsConfig config;
            config.total_kb = a.xms_kb;
            pc::Xms::install(pc.machine(), config);
        }
        start_drawing();
        for (int i = 0; i < 60; ++i) {
            set(222, uint16_t(1 + i % 14));
            call_args(15, {300 * i, 200, 300 * i + 4000, 14000, 0});
            call_args(13, {900 + 250 * i, 9000 + 31 * i, 500 + 17 * i});
        }
        set(222, 9);
        call_args(17, {2000, 2000, 6000, 5000, 1});
        board.clear_log();
    }
    uint16_t save(int x1, int y1, int x2, int y2) { return call_args(74, {x1, y1, x2, y2}).ax; }
    uint16_t release(int h) { return call_args(75, {h}).ax; }
    uint16_t restore(int h) { return call_args(76, {h}).ax; }
    const gd::SaveAreaDescriptor& area(int h) { return data().save_areas.area[h - 1]; }
    // Pixels of the rectangle (100, 50) to (300, 250) that differ from `before`.
    size_t wrong_in_area(const std::vector<uint16_t>& before) const {
        const std::vector<uint16_t> now = board.pixels();
        size_t wrong = 0;
        for (size_t y = 50; y <= 250; ++y)
            for (size_t x = 100; x <= 300; ++x) wrong += now[y * 1024 + x] != before[y * 1024 + x];
        return wrong;
    }
    std::filesystem::path gwin(int h) {
        return pc.drive_c() / "DAD$$$" / (std::string("GWIN_") + char('A' + h) + ".$$$");
    }
};

struct OnBoardCase {
    int bits;
    uint32_t used;  // bytes the copy uses: the pixels at the board's depth
};

TEST(TigaSaveAreas, AnAreaIsKeptInABlockOfBoardMemoryAndPutBackPixelForPixel) {
    for (const OnBoardCase& c : {OnBoardCase{8, 201u * 201}, OnBoardCase{4, 101u * 201}}) {
        Areas s({c.bits, 2048, std::nullopt, 0});
        const std::vector<uint16_t> before = s.board.pixels();
        const size_t blocks = s.board.memory().block_count();
        const uint16_t h = s.save(101, 51, 299, 249);  // kept as (100, 50) to (300, 250)
        ASSERT_EQ(h, 1) << c.bits;
        const gd::SaveAreaDescriptor& a = s.area(h);
        const uint32_t bytes = 202u * 201;
        ASSERT_EQ(uint32_t{a.bytes}, bytes);
        const auto alloc = s.calls_of(kAlloc);
        ASSERT_EQ(alloc.size(), 1u);
        EXPECT_EQ(alloc[0].args, (std::vector<int64_t>{bytes}));
        const uint32_t address = alloc[0].result;
        ASSERT_NE(address, 0u);
        EXPECT_EQ(uint32_t{a.board_address}, address) << "the address in its own field";
        EXPECT_EQ(a.x1, 100) << "x1 kept beside it";
        EXPECT_EQ(a.storage, 0);
        const auto copy = s.calls_of(kSaveRect);
        ASSERT_EQ(copy.size(), 1u);
        EXPECT_EQ(copy[0].args, (std::vector<int64_t>{201, 201, 100, 50, address, bytes, 0}));
        EXPECT_EQ(copy[0].result, c.used);
        ASSERT_EQ(s.calls_of(kShrink).size(), 1u);
        EXPECT_EQ(s.calls_of(kShrink)[0].args, (std::vector<int64_t>{address, c.used})) << "shrunk to the bytes used";
        EXPECT_EQ(s.board.memory().block_count(), blocks + 1);
        EXPECT_FALSE(std::filesystem::exists(s.gwin(h)));

        for (int time = 1; time <= 2; ++time) {
            s.call(6);
            ASSERT_NE(s.board.pixels(), before) << "the screen cleared";
            s.board.clear_log();
            EXPECT_EQ(s.restore(h), 0);
            ASSERT_EQ(s.calls_of(kRestoreRect).size(), 1u);
            EXPECT_EQ(s.calls_of(kRestoreRect)[0].args, (std::vector<int64_t>{100, 50, address}));
            EXPECT_EQ(s.board.log().back().entry, 21) << "the wait for the board";
            EXPECT_EQ(s.wrong_in_area(before), 0u) << c.bits << " bits, restore " << time;
        }
        if (c.bits == 4) pc::write_png(std::string(GD_PICTURE_DIR) + "/tiga_area_restored.png", s.board.frame());

        s.board.clear_log();
        s.release(h);
        ASSERT_EQ(s.calls_of(kFree).size(), 1u);
        EXPECT_EQ(s.calls_of(kFree)[0].args, (std::vector<int64_t>{address}));
        EXPECT_EQ(s.board.memory().block_count(), blocks);
        EXPECT_EQ(s.data().save_areas.count, 0);
    }
}

TEST(TigaSaveAreas, ApiCode1FreesTheBlocksOfEveryArea) {
    Areas s;
    const size_t blocks = s.board.memory().block_count();
    ASSERT_EQ(s.save(0, 0, 99, 99), 1);
    ASSERT_EQ(s.save(500, 300, 700, 400), 2);
    EXPECT_EQ(s.board.memory().block_count(), blocks + 2);
    const uint32_t first = s.area(1).board_address, second = s.area(2).board_address;
    s.board.clear_log();
    s.call(1);
    std::vector<int64_t> freed;
    for (const auto& e : s.calls_of(kFree)) freed.push_back(e.args[0]);
    EXPECT_EQ(freed, (std::vector<int64_t>{second, first}));
    EXPECT_EQ(s.data().save_areas.count, 0);
}

struct FallbackCase {
    const char* what;
    AreaStart start;
    bool copied;  // the copy was tried (and its block then freed)
};

TEST(TigaSaveAreas, NoRoomOrAFailedCopyLeavesTheAreaToXmsOrAFile) {
    const FallbackCase cases[] = {
        {"no board memory for it, a file", {8, 30, std::nullopt, 0}, false},
        {"no board memory for it, XMS", {8, 30, std::nullopt, 4096}, false},
        {"the copy answers 0", {8, 2048, 0u, 0}, true},
        {"the copy answers more than the count", {4, 2048, 202u * 201 + 1, 0}, true},
    };
    for (const FallbackCase& c : cases) {
        Areas s(c.start);
        const std::vector<uint16_t> before = s.board.pixels();
        const size_t blocks = s.board.memory().block_count();
        const uint16_t h = s.save(101, 51, 299, 249);
        ASSERT_EQ(h, 1) << c.what;
        ASSERT_EQ(s.calls_of(kAlloc).size(), 1u) << c.what;
        EXPECT_EQ(s.calls_of(kSaveRect).size(), c.copied ? 1u : 0u) << c.what;
        EXPECT_TRUE(s.calls_of(kShrink).empty()) << c.what;
        EXPECT_EQ(s.calls_of(kFree).size(), c.copied ? 1u : 0u) << c.what << ": the block freed";
        EXPECT_EQ(s.board.memory().block_count(), blocks) << c.what;
        EXPECT_EQ(uint32_t{s.area(h).board_address}, 0u) << c.what;
        EXPECT_EQ(std::filesystem::exists(s.gwin(h)), c.start.xms_kb == 0) << c.what;
        s.call(6);
        EXPECT_EQ(s.restore(h), 0) << c.what;
        EXPECT_TRUE(s.calls_of(kRestoreRect).empty()) << c.what;
        EXPECT_EQ(s.wrong_in_area(before), 0u) << c.what;
        s.release(h);
    }
}

TEST(TigaSaveAreas, ACopyOfExactlyTheCountIsKeptOnTheBoard) {
    Areas s({8, 2048, 202u * 201, 0});
    const uint16_t h = s.save(101, 51, 299, 249);
    ASSERT_EQ(h, 1);
    EXPECT_NE(uint32_t{s.area(h).board_address}, 0u);
    ASSERT_EQ(s.calls_of(kShrink).size(), 1u);
    EXPECT_EQ(s.calls_of(kShrink)[0].args[1], 202 * 201);
    EXPECT_FALSE(std::filesystem::exists(s.gwin(h)));
}

}  // namespace
