#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "pc/core/clock.h"
#include "pc/core/port_bus.h"
#include "pc/hw/reg8514_memory.h"

namespace pc {

// How long the engine takes. The rates follow the published speed of the 8514/A's drawing engine (about
// 16 million pixels a second for fills, lines and copies); a register the engine takes from its FIFO costs
// less than one bus write of the host, so writes without waiting keep up until a command draws.
struct Reg8514Timing {
    uint64_t register_ns = 100;   // one FIFO entry taken
    uint64_t command_ns = 400;    // a command's set-up, before the pixels it walks
    uint64_t pixel_ns = 62;       // each pixel drawn, read or copied
    uint64_t data_ready_ns = 2500; // from a read command taken to its first PIX_TRANS word
};

// The engine registers as the host last wrote them (12-bit counts and coordinates as written).
struct Reg8514Registers {
    uint16_t cur_x = 0, cur_y = 0;
    uint16_t desty_axstp = 0, destx_diastp = 0, err_term = 0;
    uint16_t maj_axis_pcnt = 0, min_axis_pcnt = 0;
    uint16_t cmd = 0;
    uint16_t bkgd_color = 0, frgd_color = 0;
    uint16_t wrt_mask = 0, rd_mask = 0, color_cmp = 0;
    uint16_t bkgd_mix = 0, frgd_mix = 0;
    uint16_t scissors_t = 0, scissors_l = 0, scissors_b = 0, scissors_r = 0;
    uint16_t mem_cntl = 0, pix_cntl = 0;
    std::array<uint16_t, 16> multifunc{};  // every index as last written (bits 11-0)
    bool operator==(const Reg8514Registers&) const = default;
};

// The IBM 8514/A drawing engine of the zantTALIX board: the command FIFO of eight entries in front of the
// registers, GP_STAT, PIX_TRANS transfers in both directions and the commands that draw into video memory.
//
// Time: each register write is an entry of the FIFO, taken as the engine gets free; a command keeps the
// engine busy for its set-up and the pixels it walks. GP_STAT's FIFO bits (bit k set: more than k entries
// waiting), data-ready (bit 8) and busy (bit 9) follow that virtual time. What a command does to video memory
// is done when it is written (a look at the screen never catches half a command); the status shows it done
// when the real engine would be. PIX_TRANS data goes to the command that waits for it, not through the FIFO.
//
// Faults of the program fail loudly: a write to a full FIFO, a register written while a command still waits
// for PIX_TRANS data or still has data to be read, a PIX_TRANS read with no data ready, a command the model
// does not know.
//
// Commands, keyed on the CMD bits as the public 8514/A documentation gives them: bits 15-13 the command
// (1 line, 2 rectangle fill, 6 BitBLT, 0 nothing); bit 12 the byte order of 16-bit transfers (1: first pixel in
// the low byte); bit 9 16-bit transfers; bit 8 data through PIX_TRANS; bits 7-5 the direction (bit 7 y
// increasing, bit 6 y major, bit 5 x increasing; with bit 3 set, an angle in steps of 45 degrees
// counterclockwise from +x, also for a rectangle's rows); bit 4 draw (0: move only); bit 3 radial line;
// bit 2 last pixel off; bit 1 multiple-pixel transfers; bit 0 write (0: read).
//
// Where the documentation leaves the engine open, the model decides here:
// - PIX_TRANS data of a line is one pixel per transfer, in the low byte, whatever the bus width; a rectangle
//   packs two 8-bit pixels in a 16-bit transfer, in the order bit 12 names. A read of a row with an odd count
//   delivers the next pixel of memory in the last transfer's second byte.
// - Multiple-pixel transfers (bit 1) of a horizontal run carry one group of four columns (4k .. 4k+3) in bits
//   4..1 of each byte, bit 4 for column 4k; a run takes the group of its current column first and ignores the
//   bits of columns outside the run. A 16-bit transfer carries two groups, in the order bit 12 names. As a
//   mix select, a single-pixel byte chooses the foreground by its bit 0.
// - Data sent after a write command has all its pixels is ignored (counted in surplus_transfers()).
// - After a line, CUR_X and CUR_Y hold its end point; a rectangle or BitBLT leaves them as they were.
// - RD_MASK masks every pixel read from memory (reads, BitBLT sources, the mix select of PIX_CNTL 0xC0);
//   WRT_MASK the bits written. Both are 0 at power-on, as every register is: the host must set them.
// - The scissors clip every pixel written; reads are not clipped.
class Reg8514Engine {
public:
    static constexpr size_t kFifoEntries = 8;

    explicit Reg8514Engine(const VirtualClock* clock = nullptr, Reg8514Timing timing = {});
    Reg8514Engine(const Reg8514Engine&) = delete;
    Reg8514Engine& operator=(const Reg8514Engine&) = delete;

    // A FIFO register (port is its 8514/A port; MULTIFUNC_CNTL sub-registers by the value's index).
    void write_register(uint16_t port, uint16_t value);
    uint16_t read_register(uint16_t port) const;  // what a read of a readable engine register gives
    uint16_t gp_stat() const;
    // Until when GP_STAT reads as it does now (see PortHold); `why` when only an access can change it.
    PortHold gp_stat_hold() const;
    // PIX_TRANS; `word` says whether the host wrote or read 16 bits.
    void write_pix_trans(uint16_t value, bool word);
    uint16_t read_pix_trans(bool word);
    // SUBSYS_CNTL's reset: FIFO emptied, a transfer in progress dropped; registers and memory kept.
    void reset();

    const Reg8514Registers& registers() const { return regs_; }
    Reg8514Memory& memory() { return memory_; }
    const Reg8514Memory& memory() const { return memory_; }
    uint64_t command_end_ns() const { return command_end_ns_; }
    uint64_t surplus_transfers() const { return surplus_; }
    uint64_t pixels_walked() const { return pixels_walked_; }
    // Told of every command as the engine carries it out (for traces); empty: nobody is told.
    void set_command_observer(std::function<void(const std::string&)> observer) { observer_ = std::move(observer); }
    static std::string describe_command(uint16_t cmd);

    // Everything the engine holds (registers, FIFO, a transfer under way, video memory), for a machine
    // snapshot; the command observer stays as it is.
    struct Saved;
    std::shared_ptr<const Saved> save() const;
    void restore(const Saved& s);

private:
    struct Walk {
        enum Kind : uint8_t { Bresenham, Radial, Rectangle } kind = Rectangle;
        int x = 0, y = 0;     // the next pixel
        int dx = 1, dy = 1;   // steps: major axis and minor axis (Bresenham), or per pixel (radial, rectangle x)
        bool y_major = false;
        int err = 0, k1 = 0, k2 = 0;
        int width = 1;        // rectangle: pixels per row
        int x0 = 0, col = 0;  // rectangle: first x of a row, pixels done in the row
        uint32_t left = 0;    // pixels still to walk
        bool next(int& px, int& py);  // the next pixel, false when none is left
        bool row_start() const { return kind == Rectangle && col == 0; }
    };
    struct Transfer {
        Walk walk;
        bool groups = false;  // multiple-pixel mono data
        bool bus16 = false;
        bool low_first = false;
        bool line = false;
        bool colour_data = false;  // FRGD_MIX source is PIX_TRANS
        uint32_t pixels = 0;
        uint64_t started_ns = 0;
    };
    uint64_t now() const { return clock_ ? clock_->now_ns() : 0; }
    size_t entries_waiting(uint64_t t) const;
    // An entry into the FIFO: when the engine takes it, and the end of what it does.
    uint64_t enqueue(const char* what);
    void run_command(uint16_t cmd, uint64_t taken_ns);
    Walk make_walk(uint16_t cmd) const;
    void finish_line_position(uint16_t cmd);
    void data_byte(uint8_t b);
    void end_transfer_if_done();
    bool mix_select_from_memory(int sx, int sy) const;
    void plot(int x, int y, bool foreground, uint8_t data_colour, uint8_t source_pixel);
    void blit(uint16_t cmd);
    void start_read(uint16_t cmd, uint64_t taken_ns);

    const VirtualClock* clock_;
    Reg8514Timing timing_;
    Reg8514Registers regs_;
    Reg8514Memory memory_;
    std::array<uint64_t, kFifoEntries> taken_ns_{};  // when each of the last entries is taken (a ring)
    size_t newest_ = 0;
    uint64_t free_ns_ = 0;
    uint64_t command_end_ns_ = 0;
    std::optional<Transfer> transfer_;  // a write command that waits for PIX_TRANS data
    bool surplus_allowed_ = false;      // its pixels are all in: further data is ignored until the next write
    std::deque<uint16_t> read_words_;   // data of a read command not yet read
    uint64_t read_ready_ns_ = 0;
    uint64_t surplus_ = 0;
    uint64_t pixels_walked_ = 0;
    std::function<void(const std::string&)> observer_;
};

}  // namespace pc
