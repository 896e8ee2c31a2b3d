#include "pc/hw/reg8514_engine.h"

#include <algorithm>
#include <cstdio>

#include "pc/core/errors.h"
#include "pc/hw/reg8514_ports.h"

namespace pc {

namespace {

using namespace reg8514;

// 12-bit coordinates, signed.
int coord(uint16_t v) {
    v &= 0x0FFF;
    return (v & 0x0800) ? int(v) - 0x1000 : int(v);
}
int count12(uint16_t v) { return int(v & 0x0FFF); }
int floor_div4(int x) { return x >= 0 ? x / 4 : -((3 - x) / 4); }
int mod4(int x) { return x & 3; }

// The sixteen mixes of the 8514/A: what a pixel becomes from the new value s and the current one d.
uint8_t apply_mix(unsigned mix, uint8_t s, uint8_t d) {
    switch (mix & 0xF) {
        case 0x0: return uint8_t(~d);
        case 0x1: return 0;
        case 0x2: return 0xFF;
        case 0x3: return d;
        case 0x4: return uint8_t(~s);
        case 0x5: return uint8_t(d ^ s);
        case 0x6: return uint8_t(~(d ^ s));
        case 0x7: return s;
        case 0x8: return uint8_t(~d | ~s);
        case 0x9: return uint8_t(d | ~s);
        case 0xA: return uint8_t(~d | s);
        case 0xB: return uint8_t(d | s);
        case 0xC: return uint8_t(d & s);
        case 0xD: return uint8_t(~d & s);
        case 0xE: return uint8_t(d & ~s);
        default: return uint8_t(~d & ~s);
    }
}

// Steps of the radial directions, angle in 45-degree steps counterclockwise from +x (y grows downward).
constexpr int kRadialDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int kRadialDy[8] = {0, -1, -1, -1, 0, 1, 1, 1};

// Bits 13-15 (0xE000) are the command's type: cmd >> 13 where a command is decoded.
constexpr uint16_t kCmdLowFirst = 0x1000, kCmdBus16 = 0x0200, kCmdData = 0x0100;
constexpr uint16_t kCmdIncY = 0x0080, kCmdYMajor = 0x0040, kCmdIncX = 0x0020, kCmdDraw = 0x0010;
constexpr uint16_t kCmdRadial = 0x0008, kCmdLastOff = 0x0004, kCmdMulti = 0x0002, kCmdWrite = 0x0001;

unsigned mix_select(uint16_t pix_cntl) { return (pix_cntl >> 6) & 3; }  // 0 foreground, 2 PIX_TRANS, 3 memory

[[noreturn]] void fault(const std::string& what) { throw MachineError("8514/A: " + what); }

const char* register_name(uint16_t port) {
    switch (port) {
        case kCurY: return "CUR_Y";
        case kCurX: return "CUR_X";
        case kDestYAxstp: return "DESTY_AXSTP";
        case kDestXDiastp: return "DESTX_DIASTP";
        case kErrTerm: return "ERR_TERM";
        case kMajAxisPcnt: return "MAJ_AXIS_PCNT";
        case kCmd: return "CMD";
        case kShortStroke: return "SHORT_STROKE";
        case kBkgdColor: return "BKGD_COLOR";
        case kFrgdColor: return "FRGD_COLOR";
        case kWrtMask: return "WRT_MASK";
        case kRdMask: return "RD_MASK";
        case kColorCmp: return "COLOR_CMP";
        case kBkgdMix: return "BKGD_MIX";
        case kFrgdMix: return "FRGD_MIX";
        case kMultifuncCntl: return "MULTIFUNC_CNTL";
    }
    return "an engine register";
}

}  // namespace

bool Reg8514Engine::Walk::next(int& px, int& py) {
    if (left == 0) return false;
    px = x;
    py = y;
    --left;
    switch (kind) {
        case Bresenham:
            if (err >= 0) {
                if (y_major) x += dx; else y += dy;
                err += k2;
            } else {
                err += k1;
            }
            if (y_major) y += dy; else x += dx;
            break;
        case Radial:
            x += dx;
            y += dy;
            break;
        case Rectangle:
            if (++col == width) {
                col = 0;
                y += dy;
                x = x0;
            } else {
                x += dx;
            }
            break;
    }
    return true;
}

Reg8514Engine::Reg8514Engine(const VirtualClock* clock, Reg8514Timing timing) : clock_(clock), timing_(timing) {
    if (!clock_) timing_ = Reg8514Timing{0, 0, 0, 0};
}

struct Reg8514Engine::Saved {
    Reg8514Registers regs;
    Reg8514Memory memory;
    std::array<uint64_t, kFifoEntries> taken_ns;
    size_t newest;
    uint64_t free_ns, command_end_ns;
    std::optional<Transfer> transfer;
    bool surplus_allowed;
    std::deque<uint16_t> read_words;
    uint64_t read_ready_ns, surplus, pixels_walked;
};

std::shared_ptr<const Reg8514Engine::Saved> Reg8514Engine::save() const {
    return std::make_shared<const Saved>(Saved{regs_, memory_, taken_ns_, newest_, free_ns_, command_end_ns_, transfer_,
                                               surplus_allowed_, read_words_, read_ready_ns_, surplus_,
                                               pixels_walked_});
}

void Reg8514Engine::restore(const Saved& s) {
    regs_ = s.regs;
    memory_ = s.memory;
    taken_ns_ = s.taken_ns;
    newest_ = s.newest;
    free_ns_ = s.free_ns;
    command_end_ns_ = s.command_end_ns;
    transfer_ = s.transfer;
    surplus_allowed_ = s.surplus_allowed;
    read_words_ = s.read_words;
    read_ready_ns_ = s.read_ready_ns;
    surplus_ = s.surplus;
    pixels_walked_ = s.pixels_walked;
}

size_t Reg8514Engine::entries_waiting(uint64_t t) const {
    size_t n = 0;
    for (size_t i = 0, at = newest_; i < kFifoEntries && taken_ns_[at] > t; ++i) {
        ++n;
        at = (at + kFifoEntries - 1) % kFifoEntries;
    }
    return n;
}

uint16_t Reg8514Engine::gp_stat() const {
    const uint64_t t = now();
    const size_t used = entries_waiting(t);
    uint16_t s = uint16_t((1u << used) - 1);
    if (!read_words_.empty() && t >= read_ready_ns_) s |= kGpDataReady;
    if (used || t < command_end_ns_ || transfer_ || !read_words_.empty()) s |= kGpBusy;
    return s;
}

PortHold Reg8514Engine::gp_stat_hold() const {
    const uint64_t t = now();
    uint64_t next = PortHold::kForever;
    for (size_t i = 0, at = newest_; i < kFifoEntries && taken_ns_[at] > t; ++i) {
        next = std::min(next, taken_ns_[at]);
        at = (at + kFifoEntries - 1) % kFifoEntries;
    }
    if (command_end_ns_ > t && command_end_ns_ != UINT64_MAX) next = std::min(next, command_end_ns_);
    if (!read_words_.empty() && read_ready_ns_ > t) next = std::min(next, read_ready_ns_);
    if (next != PortHold::kForever) return {next, nullptr};
    if (transfer_) return {PortHold::kForever, "the command waits for PIX_TRANS data: busy until it comes"};
    if (!read_words_.empty()) return {PortHold::kForever, "read data waits in PIX_TRANS until it is read"};
    return {PortHold::kForever, "the engine is idle and its FIFO empty: nothing runs"};
}

uint64_t Reg8514Engine::enqueue(const char* what) {
    const uint64_t t = now();
    if (entries_waiting(t) >= kFifoEntries)
        fault(std::string(what) + " written to a full command FIFO (the host did not wait for a free entry)");
    const uint64_t start = std::max(t, free_ns_);
    newest_ = (newest_ + 1) % kFifoEntries;
    taken_ns_[newest_] = start;
    free_ns_ = start + timing_.register_ns;
    return start;
}

void Reg8514Engine::reset() {
    transfer_.reset();
    surplus_allowed_ = false;
    read_words_.clear();
    taken_ns_.fill(0);
    free_ns_ = command_end_ns_ = now();
}

uint16_t Reg8514Engine::read_register(uint16_t port) const {
    switch (port) {
        case kCurY: return regs_.cur_y;
        case kCurX: return regs_.cur_x;
        case kErrTerm: return regs_.err_term;
        case kMajAxisPcnt: return regs_.maj_axis_pcnt;
        case kFrgdColor: return regs_.frgd_color;
        case kBkgdColor: return regs_.bkgd_color;
        case kGpStat: return gp_stat();
    }
    return 0xFFFF;
}

void Reg8514Engine::write_register(uint16_t port, uint16_t value) {
    if (transfer_) {
        char msg[160];
        std::snprintf(msg, sizeof msg, "%s written while CMD 0x%04X still waits for %u pixels of PIX_TRANS data",
                      register_name(port), unsigned(regs_.cmd), unsigned(transfer_->walk.left));
        fault(msg);
    }
    if (!read_words_.empty()) {
        char msg[160];
        std::snprintf(msg, sizeof msg, "%s written while %u words of CMD 0x%04X's read data were not read",
                      register_name(port), unsigned(read_words_.size()), unsigned(regs_.cmd));
        fault(msg);
    }
    surplus_allowed_ = false;
    const uint64_t taken = enqueue(register_name(port));
    switch (port) {
        case kCurY: regs_.cur_y = value; break;
        case kCurX: regs_.cur_x = value; break;
        case kDestYAxstp: regs_.desty_axstp = value; break;
        case kDestXDiastp: regs_.destx_diastp = value; break;
        case kErrTerm: regs_.err_term = value; break;
        case kMajAxisPcnt: regs_.maj_axis_pcnt = value; break;
        case kBkgdColor: regs_.bkgd_color = value; break;
        case kFrgdColor: regs_.frgd_color = value; break;
        case kWrtMask: regs_.wrt_mask = value; break;
        case kRdMask: regs_.rd_mask = value; break;
        case kColorCmp: regs_.color_cmp = value; break;
        case kBkgdMix: regs_.bkgd_mix = value; break;
        case kFrgdMix: regs_.frgd_mix = value; break;
        case kMultifuncCntl: {
            const uint8_t index = uint8_t(value >> 12);
            const uint16_t v = value & 0x0FFF;
            regs_.multifunc[index] = v;
            switch (index) {
                case kMinAxisPcnt: regs_.min_axis_pcnt = v; break;
                case kScissorsT: regs_.scissors_t = v; break;
                case kScissorsL: regs_.scissors_l = v; break;
                case kScissorsB: regs_.scissors_b = v; break;
                case kScissorsR: regs_.scissors_r = v; break;
                case kMemCntl: regs_.mem_cntl = v; break;
                case kPixCntl: regs_.pix_cntl = v; break;
                default: break;
            }
            break;
        }
        case kCmd:
            regs_.cmd = value;
            run_command(value, taken);
            break;
        case kShortStroke: fault("short-stroke vectors are not used by this board's programs and not modelled");
        default: break;
    }
}

Reg8514Engine::Walk Reg8514Engine::make_walk(uint16_t cmd) const {
    Walk w;
    w.x = coord(regs_.cur_x);
    w.y = coord(regs_.cur_y);
    const unsigned type = cmd >> 13;
    const unsigned angle = (cmd >> 5) & 7;
    if (type == 1) {
        const int major = count12(regs_.maj_axis_pcnt);
        w.left = uint32_t(major + 1 - ((cmd & kCmdLastOff) ? 1 : 0));
        if (cmd & kCmdRadial) {
            w.kind = Walk::Radial;
            w.dx = kRadialDx[angle];
            w.dy = kRadialDy[angle];
        } else {
            w.kind = Walk::Bresenham;
            w.dx = (cmd & kCmdIncX) ? 1 : -1;
            w.dy = (cmd & kCmdIncY) ? 1 : -1;
            w.y_major = (cmd & kCmdYMajor) != 0;
            w.err = int16_t(regs_.err_term);
            w.k1 = int16_t(regs_.desty_axstp);
            w.k2 = int16_t(regs_.destx_diastp);
        }
    } else {
        w.kind = Walk::Rectangle;
        w.width = count12(regs_.maj_axis_pcnt) + 1;
        const int rows = count12(regs_.min_axis_pcnt) + 1;
        w.left = uint32_t(w.width * rows);
        if (cmd & kCmdRadial) {
            w.dx = kRadialDx[angle] ? kRadialDx[angle] : 1;
            w.dy = kRadialDy[angle] ? kRadialDy[angle] : 1;
        } else {
            w.dx = (cmd & kCmdIncX) ? 1 : -1;
            w.dy = (cmd & kCmdIncY) ? 1 : -1;
        }
        w.x0 = w.x;
    }
    return w;
}

void Reg8514Engine::finish_line_position(uint16_t cmd) {
    // CUR_X and CUR_Y go to the line's end point (its last pixel, drawn or not).
    Walk w = make_walk(cmd & ~kCmdLastOff);
    int x = w.x, y = w.y;
    while (w.next(x, y)) {
    }
    regs_.cur_x = uint16_t(x & 0x0FFF);
    regs_.cur_y = uint16_t(y & 0x0FFF);
}

void Reg8514Engine::plot(int x, int y, bool foreground, uint8_t data_colour, uint8_t source_pixel) {
    ++pixels_walked_;
    if (x < int(regs_.scissors_l) || x > int(regs_.scissors_r) || y < int(regs_.scissors_t) ||
        y > int(regs_.scissors_b))
        return;
    if (!Reg8514Memory::contains(x, y)) return;
    const uint16_t mix = foreground ? regs_.frgd_mix : regs_.bkgd_mix;
    uint8_t s = 0;
    switch ((mix >> 5) & 3) {
        case 0: s = uint8_t(regs_.bkgd_color); break;
        case 1: s = uint8_t(regs_.frgd_color); break;
        case 2: s = data_colour; break;
        default: s = source_pixel; break;
    }
    const uint8_t d = memory_.read(x, y);
    const uint8_t wm = uint8_t(regs_.wrt_mask);
    memory_.write(x, y, uint8_t((d & ~wm) | (apply_mix(mix, s, d) & wm)));
}

void Reg8514Engine::run_command(uint16_t cmd, uint64_t taken_ns) {
    const unsigned type = cmd >> 13;
    if (observer_) observer_(describe_command(cmd));
    if (type == 0) return;
    if (type != 1 && type != 2 && type != 6) {
        char msg[96];
        std::snprintf(msg, sizeof msg, "CMD 0x%04X: a command this board's programs do not use (not modelled)",
                      unsigned(cmd));
        fault(msg);
    }
    const uint64_t start = taken_ns + timing_.register_ns + timing_.command_ns;
    if (type == 6) {
        if (cmd & kCmdData) fault("a BitBLT fed through PIX_TRANS is not modelled");
        const uint64_t before = pixels_walked_;
        blit(cmd);
        command_end_ns_ = free_ns_ = start + (pixels_walked_ - before) * timing_.pixel_ns;
        return;
    }
    if (!(cmd & kCmdDraw)) {
        if (type == 1) finish_line_position(cmd);
        command_end_ns_ = free_ns_ = start;
        return;
    }
    if (!(cmd & kCmdWrite)) {
        if (!(cmd & kCmdData)) fault("a read command without PIX_TRANS data reads nothing");
        start_read(cmd, taken_ns);
        return;
    }
    const unsigned select = mix_select(regs_.pix_cntl);
    const bool colour_data = ((regs_.frgd_mix >> 5) & 3) == 2;
    if (select == 1) fault("PIX_CNTL mix select 01 is not modelled");
    if (!(cmd & kCmdData)) {
        if (select == 2 || colour_data)
            fault("PIX_CNTL or FRGD_MIX ask for PIX_TRANS data but the command takes none (CMD bit 8)");
        Walk w = make_walk(cmd);
        int x, y;
        const uint64_t before = pixels_walked_;
        while (w.next(x, y)) plot(x, y, true, 0, memory_.read(x, y));
        if (type == 1) finish_line_position(cmd);
        command_end_ns_ = free_ns_ = start + (pixels_walked_ - before) * timing_.pixel_ns;
        return;
    }
    Transfer t;
    t.walk = make_walk(cmd);
    t.line = type == 1;
    t.groups = (cmd & kCmdMulti) != 0 && !(t.line && t.walk.kind == Walk::Bresenham);
    t.bus16 = (cmd & kCmdBus16) != 0;
    t.low_first = (cmd & kCmdLowFirst) != 0;
    t.colour_data = colour_data;
    t.pixels = t.walk.left;
    t.started_ns = start;
    if (t.groups && (colour_data || select != 2))
        fault("multiple-pixel transfers carry a mix select: PIX_CNTL must take it from PIX_TRANS");
    if (t.groups && t.walk.dx != 1) fault("multiple-pixel transfers are modelled for runs to the right only");
    if (type == 1) finish_line_position(cmd);
    command_end_ns_ = free_ns_ = UINT64_MAX;
    transfer_ = t;
    end_transfer_if_done();
}

void Reg8514Engine::end_transfer_if_done() {
    if (!transfer_ || transfer_->walk.left) return;
    const Transfer& t = *transfer_;
    command_end_ns_ = free_ns_ = std::max(t.started_ns + t.pixels * timing_.pixel_ns, now() + timing_.pixel_ns);
    transfer_.reset();
    surplus_allowed_ = true;
}

void Reg8514Engine::data_byte(uint8_t b) {
    Transfer& t = *transfer_;
    int x, y;
    if (t.groups) {
        const int group = floor_div4(t.walk.x);
        const int row = t.walk.y;
        while (t.walk.left && floor_div4(t.walk.x) == group && t.walk.y == row) {
            const bool fg = (b >> (4 - mod4(t.walk.x))) & 1;
            t.walk.next(x, y);
            plot(x, y, fg, 0, memory_.read(x, y));
            if (t.walk.row_start()) break;
        }
        return;
    }
    if (!t.walk.next(x, y)) return;
    if (t.colour_data) plot(x, y, true, b, 0);
    else plot(x, y, mix_select(regs_.pix_cntl) == 2 ? (b & 1) != 0 : true, 0, memory_.read(x, y));
}

void Reg8514Engine::write_pix_trans(uint16_t value, bool word) {
    if (!transfer_) {
        if (surplus_allowed_) {
            ++surplus_;
            return;
        }
        fault("PIX_TRANS written with no command waiting for data");
    }
    const Transfer& t = *transfer_;
    if (t.bus16 && word && !t.line) {
        const uint8_t first = t.low_first ? uint8_t(value) : uint8_t(value >> 8);
        const uint8_t second = t.low_first ? uint8_t(value >> 8) : uint8_t(value);
        data_byte(first);
        if (transfer_->walk.left) data_byte(second);
    } else {
        data_byte(uint8_t(value));
    }
    end_transfer_if_done();
}

void Reg8514Engine::start_read(uint16_t cmd, uint64_t taken_ns) {
    Walk w = make_walk(cmd);
    const bool line = (cmd >> 13) == 1;
    const bool bus16 = (cmd & kCmdBus16) != 0;
    const bool low_first = (cmd & kCmdLowFirst) != 0;
    const uint8_t rd = uint8_t(regs_.rd_mask);
    const uint64_t before = pixels_walked_;
    int x, y;
    while (w.left) {
        w.next(x, y);
        ++pixels_walked_;
        const uint8_t p0 = uint8_t(memory_.read(x, y) & rd);
        if (line || !bus16) {
            read_words_.push_back(p0);
            continue;
        }
        // The second pixel of the transfer: the next one of the row, or the one past its end.
        uint8_t p1;
        if (w.left && !w.row_start()) {
            w.next(x, y);
            ++pixels_walked_;
            p1 = uint8_t(memory_.read(x, y) & rd);
        } else {
            p1 = uint8_t(memory_.read(x + w.dx, y) & rd);
        }
        read_words_.push_back(low_first ? uint16_t(p0 | (p1 << 8)) : uint16_t((p0 << 8) | p1));
    }
    if (line) finish_line_position(cmd);
    read_ready_ns_ = taken_ns + timing_.register_ns + timing_.data_ready_ns;
    command_end_ns_ = free_ns_ = taken_ns + timing_.register_ns + timing_.command_ns +
                                 (pixels_walked_ - before) * timing_.pixel_ns;
}

uint16_t Reg8514Engine::read_pix_trans(bool word) {
    if (read_words_.empty()) fault("PIX_TRANS read with no read data (no read command, or all its data read)");
    if (now() < read_ready_ns_) fault("PIX_TRANS read before GP_STAT showed data ready");
    const uint16_t v = read_words_.front();
    read_words_.pop_front();
    (void)word;
    return v;
}

void Reg8514Engine::blit(uint16_t cmd) {
    const unsigned select = mix_select(regs_.pix_cntl);
    if (select == 1 || select == 2) fault("a BitBLT's mix select must be the foreground or video memory");
    const int dx = (cmd & kCmdIncX) ? 1 : -1;
    const int dy = (cmd & kCmdIncY) ? 1 : -1;
    const int sx0 = coord(regs_.cur_x), sy0 = coord(regs_.cur_y);
    const int tx0 = coord(regs_.destx_diastp), ty0 = coord(regs_.desty_axstp);
    const int width = count12(regs_.maj_axis_pcnt) + 1, rows = count12(regs_.min_axis_pcnt) + 1;
    const uint8_t rd = uint8_t(regs_.rd_mask);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < width; ++i) {
            const uint8_t src = uint8_t(memory_.read(sx0 + i * dx, sy0 + j * dy) & rd);
            plot(tx0 + i * dx, ty0 + j * dy, select == 0 || src != 0, 0, src);
        }
}

std::string Reg8514Engine::describe_command(uint16_t cmd) {
    static const char* const kTypes[8] = {"no operation", "line", "rectangle fill", "command 3",
                                          "command 4", "command 5", "BitBLT", "command 7"};
    std::string s = kTypes[cmd >> 13];
    char buf[32];
    std::snprintf(buf, sizeof buf, " (CMD 0x%04X)", unsigned(cmd));
    s += buf;
    if (cmd & kCmdRadial) s += ", radial " + std::to_string(45 * ((cmd >> 5) & 7)) + " degrees";
    else s += std::string(", ") + ((cmd & kCmdIncX) ? "+x" : "-x") + ((cmd & kCmdIncY) ? " +y" : " -y") +
              ((cmd & kCmdYMajor) ? " y major" : "");
    if (!(cmd & kCmdDraw)) s += ", move only";
    s += (cmd & kCmdWrite) ? ", write" : ", read";
    if (cmd & kCmdData) s += std::string(", PIX_TRANS ") + ((cmd & kCmdBus16) ? "16-bit" : "8-bit") +
                             ((cmd & kCmdLowFirst) ? " low byte first" : "");
    if (cmd & kCmdMulti) s += ", multiple pixels";
    if (cmd & kCmdLastOff) s += ", last pixel off";
    return s;
}

}  // namespace pc
