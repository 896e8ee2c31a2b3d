// The zantTALIX board around the engine: the probe's register, the CRT registers and the picture they make,
// the vertical blank, the DAC, the VGA passed through, the extension ports and the trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/core/errors.h"
#include "pc/hw/board_trace.h"
#include "pc/picture/monitor.h"
#include "reg8514_host.h"

namespace {

using hwtest::Reg8514Host;
using namespace pc::reg8514;

// The CRT part of a mode set for a picture of w x h.
void program_display(Reg8514Host& h, int w, int rows) {
    h.out(kDispCntl, 0x63);
    h.out(kHTotal, 0xA3);
    h.out(kHDisp, uint16_t(w / 8 - 1));
    h.out(kVTotal, 0x658);
    h.out(kVDisp, uint16_t(2 * rows - 5));
    h.out(kDispCntl, 0x23);
    h.out(kAdvfuncCntl, 7);
}

TEST(Reg8514Board, ErrTermReadsBackAndNoBoardReadsAllOnes) {
    Reg8514Host h;
    h.out(kSubsysCntl, 0x9000);
    h.out(kSubsysCntl, 0x5000);
    h.out(kErrTerm, 0x5A5A);
    EXPECT_EQ(h.in(kErrTerm), 0x5A5A);
    EXPECT_EQ(h.in(kSubsysStat) & 0x80, 0x80);
    pc::Machine bare;
    bare.ports().out16(kErrTerm, 0x5A5A);
    EXPECT_EQ(bare.ports().in16(kErrTerm), 0xFFFF);
}

TEST(Reg8514Board, PictureFollowsTheCrtRegistersAndPassesTheVgaThrough) {
    struct Case {
        int w, h;
    };
    for (const Case c : {Case{1024, 768}, Case{1280, 1024}}) {
        Reg8514Host h;
        auto* monitors = h.m.get<pc::Monitors>();
        ASSERT_EQ(monitors->all().size(), 2u);
        EXPECT_EQ(monitors->primary()->monitor_name(), "zantTALIX");
        // At power-on the board passes the VGA's picture through: 640 x 400, through the board's DAC.
        pc::Image vga = monitors->primary()->frame();
        EXPECT_EQ(vga.width, 640);
        EXPECT_EQ(vga.height, 400);
        program_display(h, c.w, c.h);
        h.defaults();
        h.fill(0, 0, 4, 4, 5);
        h.outb(kDacWIndex, 5);
        for (uint8_t v : {0xFF, 0x80, 0x00}) h.outb(kDacData, v);
        pc::Image img = monitors->primary()->frame();
        EXPECT_EQ(img.width, c.w);
        EXPECT_EQ(img.height, c.h);
        EXPECT_EQ(img.pixel(0, 0), 0xFF8000u);
        EXPECT_EQ(img.pixel(4, 0), 0u);
        h.outb(kDacMask, 0);  // blanked
        EXPECT_EQ(monitors->primary()->frame().pixel(0, 0), 0u);
        h.outb(kDacMask, 0xFF);
        h.outb(kAdvfuncCntl, 6);
        EXPECT_EQ(monitors->primary()->frame().width, 640);
        // The board's memory is kept across the switch and the next mode set.
        program_display(h, c.w, c.h);
        EXPECT_EQ(monitors->primary()->frame().pixel(3, 3), 0xFF8000u);
    }
}

TEST(Reg8514Board, VerticalBlankComesOncePerFrameOnlyWhileTheDisplayIsOn) {
    Reg8514Host h;
    h.m.set_wait_budget_ns(50'000'000);
    auto wait_blank = [&] {
        h.out(kSubsysCntl, 1);
        while (!(h.in(kSubsysStat) & 1)) {
        }
    };
    EXPECT_THROW(wait_blank(), pc::PollBudgetExceeded);  // display never enabled
    h.m.set_wait_budget_ns(pc::Machine::kDefaultWaitBudgetNs);
    h.m.reset_poll_budget();
    program_display(h, 1024, 768);
    const uint64_t t0 = h.m.now_ns();
    for (int i = 0; i < 64; ++i) wait_blank();
    const uint64_t took = h.m.now_ns() - t0;
    EXPECT_GT(took, 63 * pc::Reg8514Board::kFrameNs);
    EXPECT_LT(took, 65 * pc::Reg8514Board::kFrameNs);
}

TEST(Reg8514Board, DacAndVgaDacKeepWhatIsWrittenAndTheVgaRetraceComesAt70Hz) {
    Reg8514Host h;
    h.outb(kDacWIndex, 200);
    for (uint8_t v : {1, 2, 250}) h.outb(kDacData, v);
    h.outb(kDacRIndex, 200);
    EXPECT_EQ(h.inb(kDacData), 1);
    EXPECT_EQ(h.inb(kDacData), 2);
    EXPECT_EQ(h.inb(kDacData), 250);
    // A 16-bit write to DAC_MASK reaches DAC_R_INDEX with its high byte.
    h.out(kDacMask, 0x00FF);
    EXPECT_EQ(h.board.dac().mask(), 0xFF);
    // The VGA's DAC holds the text colours, 6 bits each.
    h.outb(0x3C7, 0x3F);
    EXPECT_EQ(h.inb(0x3C9), 63);
    const uint64_t t0 = h.m.now_ns();
    for (int i = 0; i < 64; ++i) {
        while (!(h.inb(0x3DA) & 8)) {
        }
        while (h.inb(0x3DA) & 8) {
        }
    }
    const uint64_t took = h.m.now_ns() - t0;
    EXPECT_GT(took, 63 * pc::VgaAdapter::kFrameNs);
    EXPECT_LT(took, 65 * pc::VgaAdapter::kFrameNs);
}

TEST(Reg8514Board, ExtensionPortsKeepTheirValuesAnd5AE8ReadsTheWiring) {
    for (uint8_t screens = 0; screens < 4; ++screens) {
        Reg8514Host h(pc::Reg8514BoardOptions{screens});
        EXPECT_EQ(h.in(0x5AE8), screens);
        h.out(0x5AE8, uint16_t(h.in(0x5AE8) | 0x2000));
        EXPECT_EQ(h.in(0x5AE8), screens | 0x2000);
        h.outb(0x5EE9, 0x13);
        h.outb(0x72EC, 0x01);
        h.out(0x56E8, 8);
        EXPECT_EQ(h.board.extension(0x5EE9), 0x13);
        EXPECT_EQ(h.board.extension(0x72EC), 0x01);
        EXPECT_EQ(h.in(0x56E8), 8);
    }
}

TEST(Reg8514Board, TraceNamesTheWritesAndTheCommands) {
    Reg8514Host h;
    std::vector<std::string> lines;
    h.m.get<pc::BoardTrace>()->set_sink([&](const std::string& l) { lines.push_back(l); });
    h.out(kCurX, 0x10);
    h.multifunc(kPixCntl, 0);
    h.outb(kDacWIndex, 5);
    h.out(kMajAxisPcnt, 0);
    h.out(kCmd, 0x2013);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "out 86E8 <- 0010  zantTALIX: CUR_X");
    EXPECT_EQ(lines[1], "out BEE8 <- A000  zantTALIX: MULTIFUNC_CNTL PIX_CNTL");
    EXPECT_EQ(lines[2], "out 02EC <- 05    zantTALIX: DAC_W_INDEX");
    EXPECT_EQ(lines[4], "out 9AE8 <- 2013  zantTALIX: CMD");
    EXPECT_EQ(lines[5], "  zantTALIX: line (CMD 0x2013), -x -y, write, multiple pixels");
}

}  // namespace

namespace {

// The models as the board tells them apart: the chip value at 0x42E9, the answer of 0xC2EA to the
// command 3, the memory bit 8 of 0x5AE8 (which a write does not change).
TEST(Reg8514Board, ModelsAnswerOnTheirIdentityPorts) {
    for (const pc::Reg8514Model& model : pc::kReg8514Models) {
        SCOPED_TRACE(model.name);
        pc::Reg8514BoardOptions o;
        o.model = &model;
        Reg8514Host h(o);
        EXPECT_EQ(h.m.ports().in8(0x42E9), model.chip);
        EXPECT_EQ(h.in(kSubsysStat) & 0x80, 0x80);
        h.outb(0xC2EA, 3);
        EXPECT_EQ(h.m.ports().in8(0xC2EA), model.answer);
        h.outb(0xC2EA, 5);
        EXPECT_EQ(h.m.ports().in8(0xC2EA), 5) << "any other command reads back";
        h.out(0x5AE8, uint16_t(h.in(0x5AE8) & ~0x0300));
        EXPECT_EQ((h.in(0x5AE8) & 0x0100) != 0, model.two_megabytes);
    }
    EXPECT_EQ(pc::find_reg8514_model("hr2"), &pc::kReg8514Models[3]);
    EXPECT_EQ(pc::find_reg8514_model("xx"), nullptr);
}

}  // namespace
