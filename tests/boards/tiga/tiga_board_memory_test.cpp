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
