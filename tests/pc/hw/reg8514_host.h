#pragma once
// A machine with a zantTALIX board and the VGA beside it, and the host's port accesses to them.
#include <cstdint>
#include <initializer_list>

#include "pc/core/machine.h"
#include "pc/hw/reg8514_board.h"
#include "pc/hw/reg8514_ports.h"
#include "pc/hw/vga_adapter.h"

namespace hwtest {

using namespace pc::reg8514;

struct Reg8514Host {
    pc::Machine m;
    pc::Reg8514Board& board;
    explicit Reg8514Host(pc::Reg8514BoardOptions o = {}) : board(pc::attach_reg8514_board(m, o)) {}
    void out(uint16_t port, uint16_t v) { m.ports().out16(port, v); }
    void outb(uint16_t port, uint8_t v) { m.ports().out8(port, v); }
    uint16_t in(uint16_t port) { return m.ports().in16(port); }
    uint8_t inb(uint16_t port) { return m.ports().in8(port); }
    // Waits as the driver does: until bit (8 - n) of GP_STAT is clear.
    void wait_entries(int n) {
        while (in(kGpStat) & (1u << (8 - n))) {
        }
    }
    void wait_idle() {
        while (in(kGpStat) & (kGpBusy | 0xFF)) {
        }
    }
    void multifunc(uint8_t index, uint16_t v) { out(kMultifuncCntl, uint16_t(index << 12 | (v & 0x0FFF))); }
    // A register write as the driver queues it; mf folds a MULTIFUNC_CNTL index into its word.
    struct Write {
        uint16_t port, value;
    };
    static Write mf(uint8_t index, uint16_t v) { return {kMultifuncCntl, uint16_t(index << 12 | (v & 0x0FFF))}; }
    // The writes in order, each eight after a wait for an empty FIFO.
    void send(std::initializer_list<Write> writes) {
        int n = 0;
        for (const Write& w : writes) {
            if (n++ % 8 == 0) wait_entries(8);
            out(w.port, w.value);
        }
    }
    // Waits as the driver does for the first word of a read command.
    void wait_data() {
        while (!(in(kGpStat) & kGpDataReady)) {
        }
    }
    // The engine defaults the driver sets after a mode set, and RD_MASK.
    void defaults() {
        wait_entries(8);
        out(kFrgdMix, 0x27);
        out(kBkgdMix, 0x07);
        multifunc(kScissorsT, 0);
        multifunc(kScissorsL, 0);
        multifunc(kScissorsB, 0xFFF);
        multifunc(kScissorsR, 0xFFF);
        out(kWrtMask, 0xFFFF);
        multifunc(kPixCntl, 0);
        wait_entries(8);
        out(kRdMask, 0xFFFF);
    }
    uint8_t px(int x, int y) const { return board.engine().memory().read(x, y); }
    void fill(int x, int y, int w, int h, uint8_t colour) {
        wait_entries(8);
        out(kFrgdMix, 0x27);
        out(kFrgdColor, colour);
        out(kCurX, uint16_t(x));
        out(kCurY, uint16_t(y));
        out(kMajAxisPcnt, uint16_t(w - 1));
        multifunc(kMinAxisPcnt, uint16_t(h - 1));
        out(kCmd, 0x40B3);
    }
};

}  // namespace hwtest
