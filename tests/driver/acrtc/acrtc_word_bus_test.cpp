// The HD63484 layer on a board that takes the chip's words as 16-bit transfers (a GALLERY-S/E: address and
// status at 0x280, data at 0x282): from the board row at load, or after acrtc_use_word_io switched a
// byte-pair driver over.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "driver/acrtc/acrtc_bus.h"
#include "driver/acrtc/acrtc_lists.h"
#include "driver/acrtc/acrtc_parameters.h"
#include "driver/acrtc/acrtc_register_image.h"
#include "driver/acrtc/artist10.h"
#include "pc/hw/acrtc_board.h"
#include "tests/driver/acrtc/port_trace.h"
#include "tests/driver/driver_fixture.h"

namespace {

constexpr uint16_t kBase = 0x280, kData = 0x282;

gd::AcrtcBoardLayer board_at_0x280(gd::AcrtcBusWidth bus) {
    gd::AcrtcBoardLayer b = gd::kArtist10Board;
    b.name = "16-bit";
    b.bus = bus;
    b.ports = {kBase, kData, kData, kBase, 0};
    return b;
}
const gd::AcrtcBoardLayer kWordBoard = board_at_0x280(gd::AcrtcBusWidth::words);
const gd::AcrtcBoardLayer kBytePairBoard = board_at_0x280(gd::AcrtcBusWidth::byte_pairs);
gd::DriverVariant variant_of(const gd::AcrtcBoardLayer& board, const char* identity, const char* file) {
    gd::DriverVariant v = programs::kGddart10;
    v.identity = identity;
    v.file_name = file;
    v.board = &board;
    return v;
}
const gd::DriverVariant kWordDriver = variant_of(kWordBoard, "GDDWORDS", "GDDWORDS.EXE");
const gd::DriverVariant kSwitchedDriver = variant_of(kBytePairBoard, "GDDSWTCH", "GDDSWTCH.EXE");

struct BusCase {
    const char* what;
    const gd::DriverVariant* driver;
    bool switch_to_words;
};
const BusCase kBuses[] = {
    {"a board row on a 16-bit bus", &kWordDriver, false},
    {"a byte-pair row switched to word transfers", &kSwitchedDriver, true},
};

std::string word_register_write(uint8_t reg, uint16_t value) {
    char t[32];
    std::snprintf(t, sizeof t, "A%04X W%04X A0000", unsigned(reg), unsigned(value));
    return t;
}

TEST(AcrtcWordBus, RegistersListsAndReadsGoAsSixteenBitTransfers) {
    for (const BusCase& c : kBuses) {
        gdtest::DriverUnderTest d(*c.driver);
        pc::AcrtcBoard& board = pc::attach_acrtc_board(d.m, *pc::find_acrtc_board_row("galse"));
        gdtest::PortTrace trace(d.m, board, kBase, kData);
        gd::Gd g = d.enter(*c.driver);
        if (c.switch_to_words) gd::acrtc_use_word_io(g);

        EXPECT_EQ(gd::acrtc_program_registers(g), 0) << c.what;
        std::string load = word_register_write(0x02, 0x8000);
        for (const gd::AcrtcImageRow& row : gd::acrtc_register_image_rows()) {
            load += ' ';
            load += word_register_write(row.reg, gd::acrtc_image_value(gd::acrtc_data(g).board, row));
        }
        EXPECT_EQ(gdtest::acrtc_trace_text(trace.log(), kBase, kData), load) << c.what;
        EXPECT_EQ(board.chip().control().read(0x86), 0x031A) << c.what;
        EXPECT_EQ(board.chip().control().read(0x04), 0xC030) << c.what;

        trace.clear();
        EXPECT_EQ(gd::acrtc_read_register(g, 0x88), 0x1604);
        gd::acrtc_send_list(g, GD_ACRTC_LIST(origin));
        EXPECT_EQ(gdtest::acrtc_trace_text(trace.log(), kBase, kData), "A0088 R1604 A0000 s W0400 W4000 W0000") << c.what;

        g.d.work.x1 = 7;
        g.d.work.y1 = 3;
        gd::acrtc_point_rwp(g);
        EXPECT_EQ(board.chip().drawing().read_parameter(13), 0x6030) << c.what;
    }
}

}  // namespace
