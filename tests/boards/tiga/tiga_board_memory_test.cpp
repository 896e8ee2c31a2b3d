// gddtiga's display-list slots in board memory: the slot block sized from the free board memory, placed
// between the XMS block and the swap file, and given back at the list's shut-down.
#include <gtest/gtest.h>

#include "boards/tiga/tiga_board_memory.h"
#include "boards/tiga/tiga_data.h"
#include "driver/display_list/display_list_slots.h"
#include "pc/xms/xms.h"
#include "tests/boards/tiga/tiga_session.h"

namespace {

using gdtest::TigaSession;
using gdtest::TigaStart;

struct CountCase {
    uint32_t free_kb;
    uint16_t most, reserve;
    uint16_t slots;
};

TEST(TigaBoardMemory, TheSlotBlockIsTwoKilobytesASlotAboveTheReserveLessOne) {
    const CountCase cases[] = {
        {3000, 1000, 1000, 999}, {1500, 1000, 1000, 249}, {900, 1000, 1000, 0}, {1000, 1000, 1000, 0},
        {1002, 1000, 1000, 0},   {1004, 1000, 1000, 1},   {1022, 1000, 1000, 10}, {3000, 0, 1000, 0},
        {16384, 0xFFFF, 0, 8191},
    };
    for (const CountCase& c : cases)
        EXPECT_EQ(gd::tiga_board_slot_count(c.free_kb * 1024, c.most, c.reserve), c.slots)
            << c.free_kb << " KB, at most " << c.most << ", reserve " << c.reserve;
}

TigaStart with_memory(uint32_t kb) {
    TigaStart s;
    s.board.memory_kb = kb;
    return s;
}

TEST(TigaBoardMemory, Parameter248Of0SendsNoMemoryCommand) {
    TigaSession s;
    s.call(0);
    s.set(248, 0);
    s.board.clear_log();
    s.call(2);
    EXPECT_TRUE(s.calls_of(0x7E52).empty());
    EXPECT_EQ(s.board.memory().block_count(), 0u);
}

TEST(TigaBoardMemory, BehindAnXmsBlockOf256SlotsTheBoardHoldsSlots256To264) {
    TigaSession s(with_memory(1022));
    pc::XmsConfig config;
    config.total_kb = 4096;
    pc::Xms::install(s.pc.machine(), config);
    s.start_drawing();
    ASSERT_EQ(s.data().dl.xms_last_slot, 255);
    gd::Gd g = s.enter();
    ASSERT_EQ(uint16_t(g.backend_data<gd::TigaData>().slot_count), 10);
    const uint32_t base = g.backend_data<gd::TigaData>().slot_address;
    EXPECT_TRUE(gd::slot_locate(g, 255).in_xms);
    for (uint16_t slot = 256; slot <= 264; ++slot) {
        const gd::SlotPlace at = gd::slot_locate(g, slot);
        EXPECT_TRUE(at.on_board) << slot;
        EXPECT_EQ(at.offset, base + uint32_t(slot - 255) * 0x4000) << slot;
    }
    const gd::SlotPlace file = gd::slot_locate(g, 265);
    EXPECT_FALSE(file.on_board);
    EXPECT_FALSE(file.in_xms);
    EXPECT_EQ(file.offset, 0u);
    // The list's shut-down gives the block back.
    s.call(1);
    EXPECT_EQ(s.board.memory().block_count(), 0u);
}

}  // namespace

namespace {

struct GaugeCase {
    const char* name;
    uint32_t board_kb, xms_kb;
    bool no_board_slots;  // parameter 248 = 0
    int xms_end, board_end;  // x of L and of L + N
};

TEST(TigaBoardMemory, TheGaugeShowsTheBoardsSlotsSolidBetweenTheXmsBlockAndTheWholeScale) {
    const GaugeCase cases[] = {
        {"no XMS, 523 board slots", 2048, 0, false, 0, 32},
        {"XMS to 255, 10 board slots", 1022, 4096, false, 15, 16},
        {"parameter 248 = 0", 2048, 0, true, 0, 0},
    };
    for (const GaugeCase& c : cases) {
        TigaSession s(with_memory(c.board_kb));
        if (c.xms_kb) {
            pc::XmsConfig config;
            config.total_kb = c.xms_kb;
            pc::Xms::install(s.pc.machine(), config);
        }
        s.call(0);
        if (c.no_board_slots) s.set(248, 0);
        s.call(2);
        s.call(3);
        s.call(5);
        const int ymax = s.data().desc.ymax;
        for (int row : {ymax - 1, ymax - 2}) {
            std::string seen;
            for (int x = 0; x <= 520; ++x) seen += char('0' + s.board.pixel(x, row));
            for (int x = c.xms_end + 1; x <= c.board_end; ++x)
                EXPECT_EQ(seen[size_t(x)], '4') << c.name << ", row " << row << ", x " << x << ": " << seen;
            for (int x = 0; x <= c.xms_end; ++x)
                EXPECT_TRUE(seen[size_t(x)] == '2' || seen[size_t(x)] == '0') << c.name << ", x " << x << ": " << seen;
            for (int x = std::max(c.board_end, c.xms_end) + 1; x < 512; ++x)
                EXPECT_TRUE(seen[size_t(x)] == '5' || seen[size_t(x)] == '0') << c.name << ", x " << x << ": " << seen;
            EXPECT_NE(seen.find('5', size_t(c.board_end + 1)), std::string::npos) << c.name;
            if (c.xms_end > 0) {
                EXPECT_NE(seen.substr(0, size_t(c.xms_end + 1)).find('2'), std::string::npos) << c.name;
            }
        }
    }
}

}  // namespace
