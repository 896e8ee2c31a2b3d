#include "pc/hw/reg8514_board.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "pc/core/errors.h"
#include "pc/hw/board_trace.h"
#include "pc/hw/reg8514_ports.h"
#include "pc/hw/vga_adapter.h"

namespace pc {

// What a port of the board is: its name, what it reaches, and whether the board takes it as a word.
struct Reg8514Board::PortRow {
    enum Role : uint8_t { Crt, Subsys, Advfunc, Engine, PixTrans, Dac, Extension };
    uint16_t port;
    const char* name;
    Role role;
    bool word;
    DacPort dac = DacPort::Data;
};

namespace {

using Row = Reg8514Board::PortRow;
using namespace reg8514;

// Every port the board decodes, in ascending order. A new port is a new row.
constexpr Row kPorts[] = {
    {kHTotal, "H_TOTAL", Row::Crt, true},
    {kDacMask, "DAC_MASK", Row::Dac, false, DacPort::PixelMask},
    {kDacRIndex, "DAC_R_INDEX", Row::Dac, false, DacPort::ReadIndex},
    {kDacWIndex, "DAC_W_INDEX", Row::Dac, false, DacPort::Index},
    {kDacData, "DAC_DATA", Row::Dac, false, DacPort::Data},
    {kHDisp, "H_DISP", Row::Crt, true},
    {kHSyncStrt, "H_SYNC_STRT", Row::Crt, true},
    {kHSyncWid, "H_SYNC_WID", Row::Crt, true},
    {kVTotal, "V_TOTAL", Row::Crt, true},
    {kVDisp, "V_DISP", Row::Crt, true},
    {kVSyncStrt, "V_SYNC_STRT", Row::Crt, true},
    {kVSyncWid, "V_SYNC_WID", Row::Crt, true},
    {kDispCntl, "DISP_CNTL", Row::Crt, true},
    {kSubsysCntl, "SUBSYS_CNTL", Row::Subsys, true},
    {0x46E8, "port 0x46E8", Row::Extension, true},
    {kAdvfuncCntl, "ADVFUNC_CNTL", Row::Advfunc, true},
    {0x52E8, "port 0x52E8", Row::Extension, true},
    {0x56E8, "port 0x56E8", Row::Extension, true},
    {0x5AE8, "port 0x5AE8", Row::Extension, true},
    {0x5EE8, "port 0x5EE8", Row::Extension, false},
    {0x5EE9, "port 0x5EE9", Row::Extension, false},
    {0x72EA, "port 0x72EA", Row::Extension, false},
    {0x72EB, "port 0x72EB", Row::Extension, false},
    {0x72EC, "port 0x72EC", Row::Extension, false},
    {0x72ED, "port 0x72ED", Row::Extension, false},
    {kCurY, "CUR_Y", Row::Engine, true},
    {kCurX, "CUR_X", Row::Engine, true},
    {kDestYAxstp, "DESTY_AXSTP", Row::Engine, true},
    {kDestXDiastp, "DESTX_DIASTP", Row::Engine, true},
    {kErrTerm, "ERR_TERM", Row::Engine, true},
    {kMajAxisPcnt, "MAJ_AXIS_PCNT", Row::Engine, true},
    {kCmd, "CMD", Row::Engine, true},
    {kShortStroke, "SHORT_STROKE", Row::Engine, true},
    {kBkgdColor, "BKGD_COLOR", Row::Engine, true},
    {kFrgdColor, "FRGD_COLOR", Row::Engine, true},
    {kWrtMask, "WRT_MASK", Row::Engine, true},
    {kRdMask, "RD_MASK", Row::Engine, true},
    {kColorCmp, "COLOR_CMP", Row::Engine, true},
    {kBkgdMix, "BKGD_MIX", Row::Engine, true},
    {kFrgdMix, "FRGD_MIX", Row::Engine, true},
    {kMultifuncCntl, "MULTIFUNC_CNTL", Row::Engine, true},
    {0xC2EA, "port 0xC2EA", Row::Extension, false},
    {kPixTrans, "PIX_TRANS", Row::PixTrans, true},
};

constexpr bool ports_ascending() {
    for (size_t i = 1; i < std::size(kPorts); ++i)
        if (kPorts[i - 1].port >= kPorts[i].port) return false;
    return true;
}
static_assert(ports_ascending(), "the port table is looked up by halving");

// The names of MULTIFUNC_CNTL's indices, for the trace.
const char* multifunc_name(unsigned index) {
    switch (index) {
        case kMinAxisPcnt: return "MIN_AXIS_PCNT";
        case kScissorsT: return "SCISSORS_T";
        case kScissorsL: return "SCISSORS_L";
        case kScissorsB: return "SCISSORS_B";
        case kScissorsR: return "SCISSORS_R";
        case kMemCntl: return "MEM_CNTL";
        case kPixCntl: return "PIX_CNTL";
    }
    return nullptr;
}

[[noreturn]] void fault(const std::string& what) { throw MachineError("zantTALIX: " + what); }

// Where the machine's board is found (the machine keeps the board itself with its devices).
struct Reg8514Slot : UnchangingPart {
    Reg8514Board* board = nullptr;
};

}  // namespace

Reg8514Board::Reg8514Board(Machine& machine, const Reg8514BoardOptions& options)
    : machine_(machine), options_(options), engine_(options.keeps_time ? &machine.clock() : nullptr), dac_(8, 256) {
    try {
        for (const Row& r : kPorts) {
            machine_.ports().claim(r.port, r.port, this);
            if (r.word && !row(uint16_t(r.port + 1))) machine_.ports().claim(uint16_t(r.port + 1), uint16_t(r.port + 1), this);
        }
    } catch (...) {
        machine_.ports().release(this);
        throw;
    }
    board_trace(machine_);
    engine_.set_command_observer([this](const std::string& command) {
        if (auto* t = machine_.get<BoardTrace>(); t && t->tracing()) t->trace("  zantTALIX: " + command);
    });
}

Reg8514Board::~Reg8514Board() {
    machine_.unregister_state(this);
    if (auto* monitors = machine_.get<Monitors>()) monitors->detach(this);
    machine_.ports().release(this);
}

namespace {
struct BoardState {
    std::shared_ptr<const Reg8514Engine::Saved> engine;
    PaletteDac dac;
    Reg8514Crt crt;
    uint64_t display_on_ns, blank_cleared_ns;
    std::vector<std::pair<uint16_t, uint8_t>> extensions;
    std::vector<Reg8514Board::Access> writes;
};
}  // namespace

std::shared_ptr<const void> Reg8514Board::save_state() const {
    return saved_copy(BoardState{engine_.save(), dac_, crt_, display_on_ns_, blank_cleared_ns_, extensions_, writes_});
}

void Reg8514Board::restore_state(const void* saved) {
    const BoardState& s = saved_as<BoardState>(saved);
    engine_.restore(*s.engine);
    dac_ = s.dac;
    crt_ = s.crt;
    display_on_ns_ = s.display_on_ns;
    blank_cleared_ns_ = s.blank_cleared_ns;
    extensions_ = s.extensions;
    writes_ = s.writes;
}

const Reg8514Board::PortRow* Reg8514Board::row(uint16_t port) const {
    const Row* at = std::lower_bound(std::begin(kPorts), std::end(kPorts), port,
                                     [](const Row& r, uint16_t p) { return r.port < p; });
    return at != std::end(kPorts) && at->port == port ? at : nullptr;
}

std::string Reg8514Board::port_name(uint16_t port) {
    for (const Row& r : kPorts)
        if (r.port == port) return r.name;
    char buf[16];
    std::snprintf(buf, sizeof buf, "port 0x%04X", unsigned(port));
    return buf;
}

bool Reg8514Board::takes_words(uint16_t port) const {
    const Row* r = row(port);
    return r && r->word;
}

uint8_t Reg8514Board::extension(uint16_t port) const {
    for (const auto& [p, v] : extensions_)
        if (p == port) return v;
    return 0;
}

uint64_t Reg8514Board::first_blank_after(uint64_t t) const {
    const uint64_t first = display_on_ns_ + kFrameNs - kBlankNs;
    if (t < first) return first;
    return first + ((t - first) / kFrameNs + 1) * kFrameNs;
}

uint16_t Reg8514Board::subsys_stat() {
    auto stat = [this] {
        const bool blank = display_enabled() && first_blank_after(blank_cleared_ns_) <= machine_.now_ns();
        return uint16_t(options_.model->chip << 8 | 0x0080 | (blank ? 1 : 0));
    };
    return stat();
}

PortHold Reg8514Board::hold(uint16_t port) const {
    const uint64_t t = machine_.now_ns();
    switch (port) {
        case kSubsysStat: {
            if (!display_enabled()) return {PortHold::kForever, "the display is off: no vertical blank comes"};
            const uint64_t next = first_blank_after(blank_cleared_ns_);
            if (next > t) return {next, nullptr};
            return {PortHold::kForever, "SUBSYS_STAT bit 0 stays set until SUBSYS_CNTL clears it"};
        }
        case kDispStat: {
            if (!display_enabled() || t < display_on_ns_) return {PortHold::kForever, "the display is off"};
            const uint64_t in_frame = (t - display_on_ns_) % kFrameNs, frame_start = t - in_frame;
            return {in_frame >= kFrameNs - kBlankNs ? frame_start + kFrameNs : frame_start + kFrameNs - kBlankNs, nullptr};
        }
        case kGpStat: return engine_.gp_stat_hold();
    }
    return {};
}

uint16_t Reg8514Board::read_port(const PortRow& r, uint16_t port) {
    switch (r.role) {
        case Row::Crt:
            if (port == kDispStat) {
                const uint64_t t = machine_.now_ns();
                const bool blank = display_enabled() && t >= display_on_ns_ &&
                                   (t - display_on_ns_) % kFrameNs >= kFrameNs - kBlankNs;
                return blank ? 0x0002 : 0x0000;
            }
            return 0xFFFF;  // the CRT registers are write-only
        case Row::Subsys: return subsys_stat();
        case Row::Advfunc: return 0xFFFF;
        case Row::Engine: return engine_.read_register(port);
        case Row::PixTrans: return engine_.read_pix_trans(true);
        case Row::Dac: return dac_.in8(r.dac);
        case Row::Extension:
            if (port == 0x5AE8)
                return uint16_t((options_.screens & 3) | (options_.model->two_megabytes ? 0x0100 : 0) |
                                (extension(0x5AE9) << 8 & 0x2000));
            // The model's answer to the command 3; otherwise the value last written.
            if (port == 0xC2EA && extension(port) == 3) return options_.model->answer;
            return extension(port) | (r.word ? uint16_t(extension(uint16_t(port + 1)) << 8) : 0);
    }
    return 0xFFFF;
}

void Reg8514Board::trace_write(uint16_t port, uint16_t value, bool word) {
    if (writes_.size() < kLogLimit) writes_.push_back({port, value, word});
    const BoardTrace* t = machine_.get<BoardTrace>();
    if (!t || !t->tracing()) return;
    const Row* r = row(port);
    std::string name = r ? r->name : port_name(port);
    if (port == kMultifuncCntl)
        if (const char* sub = multifunc_name(value >> 12)) name += std::string(" ") + sub;
    char buf[128];
    std::snprintf(buf, sizeof buf, word ? "out %04X <- %04X  zantTALIX: %s" : "out %04X <- %02X    zantTALIX: %s",
                  unsigned(port), unsigned(value), name.c_str());
    t->trace(buf);
}

void Reg8514Board::write_port(const PortRow& r, uint16_t port, uint16_t value, bool word) {
    trace_write(port, value, word);
    switch (r.role) {
        case Row::Crt: {
            uint16_t* fields[] = {&crt_.h_total, &crt_.h_disp, &crt_.h_sync_strt, &crt_.h_sync_wid,
                                  &crt_.v_total, &crt_.v_disp, &crt_.v_sync_strt, &crt_.v_sync_wid, &crt_.disp_cntl};
            const bool was_on = display_enabled();
            *fields[(port - kHTotal) / 0x0400] = value;
            if (!was_on && display_enabled()) display_on_ns_ = machine_.now_ns();
            return;
        }
        case Row::Subsys:
            crt_.subsys_cntl = value;
            if ((value & 0xC000) == 0x8000) engine_.reset();
            if (value & 1) blank_cleared_ns_ = machine_.now_ns();
            return;
        case Row::Advfunc: crt_.advfunc_cntl = value; return;
        case Row::Engine: engine_.write_register(port, value); return;
        case Row::PixTrans: engine_.write_pix_trans(value, word); return;
        case Row::Dac: dac_.out8(r.dac, uint8_t(value)); return;
        case Row::Extension: {
            auto set = [this](uint16_t p, uint8_t v) {
                for (auto& [q, w] : extensions_)
                    if (q == p) {
                        w = v;
                        return;
                    }
                extensions_.push_back({p, v});
            };
            set(port, uint8_t(value));
            if (r.word) set(uint16_t(port + 1), uint8_t(value >> 8));
            return;
        }
    }
}

uint8_t Reg8514Board::in8(uint16_t port) {
    if (const Row* r = row(port)) return uint8_t(read_port(*r, port));
    const Row* low = row(uint16_t(port - 1));
    if (low && low->word) return uint8_t(read_port(*low, low->port) >> 8);
    return 0xFF;
}

uint16_t Reg8514Board::in16(uint16_t port) {
    if (const Row* r = row(port); r && r->word) return read_port(*r, port);
    return uint16_t(in8(port) | (in8(uint16_t(port + 1)) << 8));
}

void Reg8514Board::out8(uint16_t port, uint8_t value) {
    if (const Row* r = row(port)) return write_port(*r, port, value, false);
    const Row* low = row(uint16_t(port - 1));
    if (low && low->word) {
        if (low->role == Row::Extension) return write_port(*low, low->port, uint16_t(value << 8 | extension(low->port)), true);
        fault(std::string("a byte written to the high byte of ") + low->name + " (the model takes its registers whole)");
    }
}

void Reg8514Board::out16(uint16_t port, uint16_t value) {
    if (const Row* r = row(port); r && r->word) return write_port(*r, port, value, true);
    out8(port, uint8_t(value));
    out8(uint16_t(port + 1), uint8_t(value >> 8));
}

uint32_t Reg8514Board::shown_rgb(uint8_t index) const {
    const PaletteDac::Entry& e = dac_.entry(uint8_t(index & dac_.mask()));
    if (extension(0x5EE9) & 1) return uint32_t(e.red) << 16 | uint32_t(e.green) << 8 | e.blue;
    auto six = [](uint8_t v) { return uint32_t((v & 0x3F) << 2 | (v & 0x3F) >> 4); };
    return six(e.red) << 16 | six(e.green) << 8 | six(e.blue);
}

Image Reg8514Board::frame() const {
    if (!(crt_.advfunc_cntl & 1)) {
        const VgaAdapter* vga = find_vga(machine_);
        if (!vga) return Image(640, 480);
        Image img(VgaAdapter::kWidth, VgaAdapter::kHeight);
        const std::vector<uint8_t> px = vga->shown_indices();
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) img.set_pixel(x, y, shown_rgb(px[size_t(y) * size_t(img.width) + size_t(x)]));
        return img;
    }
    const int w = crt_.h_disp ? std::min(picture_width(), Reg8514Memory::kWidth) : 640;
    const int h = crt_.v_disp ? std::clamp(picture_height(), 1, Reg8514Memory::kHeight) : 480;
    Image img(w, h);
    if (!display_enabled()) return img;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = engine_.memory().row(y);
        for (int x = 0; x < w; ++x) img.set_pixel(x, y, shown_rgb(row[x]));
    }
    return img;
}

const Reg8514Model* find_reg8514_model(const std::string& name) {
    for (const Reg8514Model& m : kReg8514Models)
        if (name == m.name) return &m;
    return nullptr;
}

Reg8514Board& attach_reg8514_board(Machine& machine, const Reg8514BoardOptions& options) {
    VgaAdapter& vga = attach_vga(machine);
    if (find_reg8514_board(machine)) throw MachineError("zantTALIX: the machine has a board already");
    auto board = std::make_shared<Reg8514Board>(machine, options);
    machine.keep(board);
    machine.register_state(board.get(), board.get());
    machine.install_part<Reg8514Slot>().board = board.get();
    Monitors& monitors = machine_monitors(machine);
    // The board's monitor comes first: it is the one the drawing is on.
    monitors.detach(&vga);
    monitors.attach(board.get());
    monitors.attach(&vga);
    return *board;
}

Reg8514Board* find_reg8514_board(const Machine& machine) {
    const Reg8514Slot* slot = machine.get<Reg8514Slot>();
    return slot ? slot->board : nullptr;
}

}  // namespace pc
