// The zantTALIX board and the VGA saved with their machine in the middle of what a host does to them: a
// transfer half sent, a read with words still waiting, a fill still running, a DAC triple half written.
// After a restore the host's next accesses read and draw exactly what they did the first time, at the same
// virtual times.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "reg8514_host.h"
#include "tests/case_name.h"

namespace {

using gdtest::PrintTo;

using hwtest::Reg8514Host;
using namespace pc::reg8514;

// What the host's next accesses gave, and the board as they left it.
struct After {
    std::vector<uint16_t> read;
    uint64_t clock_ns;
    pc::Reg8514Registers registers;
    pc::Reg8514Memory memory;
    pc::PaletteDac board_dac, vga_dac;
    bool operator==(const After&) const = default;
};

After after(Reg8514Host& h, std::vector<uint16_t> read) {
    return {std::move(read), h.m.now_ns(), h.board.engine().registers(), h.board.engine().memory(), h.board.dac(),
            pc::find_vga(h.m)->dac()};
}

struct Case {
    const char* name;
    void (*start)(Reg8514Host& h);                // leaves the board in the middle of something
    std::vector<uint16_t> (*finish)(Reg8514Host& h);  // the host's next accesses, and what they read
};

const Case kCases[] = {
    {"row_transfer_half_sent",
     [](Reg8514Host& h) {
         h.defaults();
         // 8 x 2 pixels, colours from PIX_TRANS two a word: three of the eight words sent.
         h.send({Reg8514Host::mf(kMinAxisPcnt, 1), {kFrgdMix, 0x47}, {kCurX, 100}, {kCurY, 50}, {kMajAxisPcnt, 7},
                 {kCmd, 0x5331}, {kPixTrans, 0x0201}, {kPixTrans, 0x0403}});
         h.out(kPixTrans, 0x0605);
     },
     [](Reg8514Host& h) {
         for (uint16_t w = 0; w < 5; ++w) h.out(kPixTrans, uint16_t(0x0807 + w * 0x0202));
         h.wait_idle();
         return std::vector<uint16_t>{h.in(kGpStat)};
     }},
    {"read_with_words_waiting",
     [](Reg8514Host& h) {
         h.defaults();
         h.fill(10, 10, 6, 1, 9);
         h.fill(13, 10, 3, 1, 4);
         h.wait_idle();
         h.send({{kCurX, 10}, {kCurY, 10}, {kMajAxisPcnt, 5}, {kCmd, 0x5330}});
         h.wait_data();
         (void)h.in(kPixTrans);
     },
     [](Reg8514Host& h) {
         std::vector<uint16_t> read{h.in(kPixTrans), h.in(kPixTrans)};
         read.push_back(h.in(kGpStat));
         return read;
     }},
    {"fill_still_running",
     [](Reg8514Host& h) {
         h.defaults();
         h.fill(0, 0, 300, 200, 5);
     },
     [](Reg8514Host& h) {
         std::vector<uint16_t> read{h.in(kGpStat)};
         h.wait_idle();
         h.fill(20, 30, 40, 50, 6);
         h.wait_idle();
         read.push_back(h.in(kGpStat));
         return read;
     }},
    {"vga_dac_triple_half_written",
     [](Reg8514Host& h) {
         h.outb(0x3C8, 9);
         h.outb(0x3C9, 10);
     },
     [](Reg8514Host& h) {
         h.outb(0x3C9, 20);
         h.outb(0x3C9, 30);
         h.outb(0x3C7, 9);
         std::vector<uint16_t> read;
         for (int i = 0; i < 3; ++i) read.push_back(h.inb(0x3C9));
         // And the retrace the driver waits for, which follows the restored clock.
         while (!(h.inb(0x3DA) & 8)) {
         }
         return read;
     }},
};

class Reg8514Snapshot : public ::testing::TestWithParam<Case> {};

TEST_P(Reg8514Snapshot, TheHostsNextAccessesAfterARestoreGiveWhatTheyGaveTheFirstTime) {
    Reg8514Host h;
    GetParam().start(h);
    const After at_save = after(h, {});
    const auto snapshot = h.m.save();
    const After first = after(h, GetParam().finish(h));
    ASSERT_FALSE(first == at_save);

    h.m.restore(*snapshot);
    EXPECT_TRUE(after(h, {}) == at_save) << "the board and the VGA as they were saved";
    const After again = after(h, GetParam().finish(h));
    EXPECT_EQ(again.read, first.read);
    EXPECT_EQ(again.clock_ns, first.clock_ns);
    EXPECT_TRUE(again == first) << "registers, video memory and both DACs";
}

INSTANTIATE_TEST_SUITE_P(Cases, Reg8514Snapshot, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
