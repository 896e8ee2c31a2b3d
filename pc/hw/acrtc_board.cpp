#include "pc/hw/acrtc_board.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "pc/core/errors.h"
#include "pc/hw/acrtc_register_names.h"

namespace pc {

namespace {

const char* dac_port_name(DacPort p) {
    switch (p) {
        case DacPort::Index: return "DAC index";
        case DacPort::ReadIndex: return "DAC read index";
        case DacPort::Data: return "DAC data";
        case DacPort::PixelMask: return "DAC pixel mask";
        case DacPort::ControlRegister: return "DAC control register";
        case DacPort::Command: return "DAC command";
        case DacPort::LatchData: return "palette latch data";
        case DacPort::LatchStrobe: return "palette latch strobe";
    }
    return "DAC";
}

Hd63484Options chip_options(const AcrtcBoardRow& row, const AcrtcBoardOptions& options) {
    Hd63484Options o;
    o.memory_words = options.memory_words ? options.memory_words : row.memory_words;
    o.keeps_time = options.chip_keeps_time;
    return o;
}

AcrtcPortMap chip_map(const AcrtcBoardRow& row, uint16_t base, bool eight_bit_bus) {
    auto at = [base](int16_t offset) { return uint16_t(base + offset); };
    const AcrtcPortOffsets& p = row.chip_ports;
    return {at(p.address), at(p.status), at(p.data_read), at(p.data_write),
            eight_bit_bus ? AcrtcBus::BytePairs : row.bus};
}

}  // namespace

AcrtcBoard::AcrtcBoard(Machine& machine, const AcrtcBoardRow& row, const AcrtcBoardOptions& options)
    : machine_(machine),
      row_(row),
      base_(options.port_base.value_or(row.port_base)),
      display_{row.width,
               row.height,
               row.fetch_lead_words,
               row.monitor.pixels_per_cycle,
               row.monitor.first_cycle,
               row.monitor.first_line},
      chip_(&machine.clock(), chip_options(row, options)),
      acrtc_(chip_, chip_map(row, base_, options.eight_bit_bus)),
      dac_(row.dac.component_bits, row.dac.entries) {
    if (options.eight_bit_bus && row.bus != AcrtcBus::WordsOrBytePairs)
        throw MachineError(std::string(row.name) + ": the board has no choice of bus width");
    // Every port the board decodes, as an offset from the base, with what it does there.
    struct Offset {
        int16_t at;
        PortUse use;
    };
    std::vector<Offset> offsets;
    const AcrtcPortOffsets& c = row.chip_ports;
    auto add = [&offsets](int16_t at, auto set) {
        PortUse u;
        set(u);
        offsets.push_back({at, u});
    };
    for (int16_t o : {c.address, c.status, c.data_read, c.data_write}) add(o, [](PortUse& u) { u.chip = true; });
    if (options.eight_bit_bus && row.status_mirror != kNoPort)
        add(int16_t(c.status + row.status_mirror), [](PortUse& u) { u.mirror = true; });
    for (size_t i = 0; i < row.latches.size(); ++i)
        add(row.latches[i].offset, [i](PortUse& u) { u.latch = int8_t(i); });
    for (const AcrtcDacPort& d : row.dac.ports) add(d.offset, [&d](PortUse& u) { u.dac = d.role; });
    auto [lo, hi] = std::minmax_element(offsets.begin(), offsets.end(),
                                        [](const Offset& a, const Offset& b) { return a.at < b.at; });
    if (int32_t(base_) + lo->at < 0 || int32_t(base_) + hi->at > 0xFFFF) {
        char msg[128];
        std::snprintf(msg, sizeof msg, "%s: port base 0x%04X leaves the board's ports beyond 0x0000..0xFFFF", row.name,
                      unsigned(base_));
        throw MachineError(msg);
    }
    lowest_port_ = uint16_t(base_ + lo->at);
    uses_.resize(size_t(hi->at - lo->at + 1));
    for (const Offset& o : offsets) {
        PortUse& u = uses_[size_t(o.at - lo->at)];
        u.chip = u.chip || o.use.chip;
        u.mirror = u.mirror || o.use.mirror;
        if (o.use.latch >= 0) u.latch = o.use.latch;
        if (o.use.dac) u.dac = o.use.dac;
    }
    const PortUse& status = uses_[size_t(c.status - lo->at)];
    if (!status.dac && status.latch < 0) status_port_ = uint16_t(base_ + c.status);
    const PortUse& data = uses_[size_t(c.data_write - lo->at)];
    if (!data.dac && data.latch < 0 && !data.mirror && c.data_write != c.address && acrtc_.map().bus != AcrtcBus::Words)
        data_write_port_ = uint16_t(base_ + c.data_write);
    untraced_data_port_ = data_write_port_;
    for (const AcrtcLatch& l : row.latches)
        latch_values_.push_back(l.readable ? options.latch_reads.value_or(l.reads) : 0);
    for (const auto& [address, value] : options.register_presets) chip_.preset_register(address, value);

    try {
        for (size_t i = 0; i < uses_.size(); ++i) {
            const PortUse& u = uses_[i];
            if (u.chip || u.mirror || u.latch >= 0 || u.dac) {
                uint16_t p = uint16_t(lowest_port_ + i);
                machine_.ports().claim(p, p, this);
            }
        }
    } catch (...) {
        machine_.ports().release(this);
        throw;
    }
}

void AcrtcBoard::follow_trace() {
    // The chip hears of its commands only while someone traces: untraced, a command costs no call.
    tracing_ = boards_ && boards_->tracing();
    untraced_data_port_ = tracing_ ? -1 : data_write_port_;
    if (!tracing_) return chip_.set_command_observer({});
    chip_.set_command_observer([this](const AcrtcCommand& command) {
        boards_->trace(std::string("  ") + row_.name + ": " + describe_command(command));
    });
}

void AcrtcBoards::set_trace(std::function<void(const std::string&)> sink) {
    trace_ = std::move(sink);
    for (AcrtcBoard* b : boards_) b->follow_trace();
}

void AcrtcBoards::restore_state(const void* saved) {
    boards_ = saved_as<State>(saved).boards;
    trace_ = saved_as<State>(saved).trace;
    for (AcrtcBoard* b : boards_) b->follow_trace();
}

namespace {
struct BoardState {
    std::shared_ptr<const Hd63484::Saved> chip;
    AcrtcPorts::Saved ports;
    PaletteDac dac;
    std::vector<uint8_t> latch_values;
    std::vector<ControlPortAccess> control_log;
    uint64_t control_count;
};
}  // namespace

std::shared_ptr<const void> AcrtcBoard::save_state() const {
    return saved_copy(BoardState{chip_.save(), acrtc_.save(), dac_, latch_values_, control_log_, control_count_});
}

void AcrtcBoard::restore_state(const void* saved) {
    const BoardState& s = saved_as<BoardState>(saved);
    chip_.restore(*s.chip);
    acrtc_.restore(s.ports);
    dac_ = s.dac;
    latch_values_ = s.latch_values;
    control_log_ = s.control_log;
    control_count_ = s.control_count;
}

AcrtcBoard::~AcrtcBoard() {
    machine_.unregister_state(this);
    if (auto* monitors = machine_.get<Monitors>()) monitors->detach(this);
    // The machine drops its components before the devices it keeps: look the list up again.
    if (auto* boards = machine_.get<AcrtcBoards>()) boards->remove(this);
    machine_.ports().release(this);
}

const AcrtcBoard::PortUse* AcrtcBoard::use(uint16_t port) const {
    size_t i = uint16_t(port - lowest_port_);
    return i < uses_.size() ? &uses_[i] : nullptr;
}

bool AcrtcBoard::dac_switched_in() const {
    if (row_.dac.switch_latch == kNoPort) return true;
    for (size_t i = 0; i < row_.latches.size(); ++i)
        if (row_.latches[i].offset == row_.dac.switch_latch) return latch_values_[i] == row_.dac.switch_value;
    return false;
}

void AcrtcBoard::log_latch(uint16_t port, uint8_t value, bool write) {
    ++control_count_;
    if (control_log_.size() < kControlLogLimit) control_log_.push_back({port, value, write, machine_.now_ns()});
}

uint8_t AcrtcBoard::in8(uint16_t port) {
    if (int32_t(port) == status_port_) [[likely]]
        return chip_.status();  // what a busy-waiting host reads again and again
    return in8_other(port);
}

uint8_t AcrtcBoard::in8_other(uint16_t port) {
    const PortUse* u = use(port);
    if (!u) return 0xFF;
    if (u->dac && dac_switched_in()) return dac_.in8(*u->dac);
    if (u->chip) return acrtc_.in8(port);
    if (u->mirror) return chip_.status();
    if (u->latch >= 0) {
        // A write-only latch: nothing drives the bus.
        uint8_t v = row_.latches[size_t(u->latch)].readable ? latch_values_[size_t(u->latch)] : 0xFF;
        log_latch(port, v, false);
        return v;
    }
    return 0xFF;
}

PortHold AcrtcBoard::hold(uint16_t port) const {
    const PortUse* u = use(port);
    if (!u || (u->dac && dac_switched_in())) return {};  // a DAC read steps its index
    const AcrtcPortMap& map = acrtc_.map();
    if (int32_t(port) == status_port_ || u->mirror || (u->chip && port == map.status)) return chip_.status_hold();
    if (u->chip && port != map.data_read) return {PortHold::kForever, "the port has no read role on the board"};
    if (u->chip) return {};  // the read FIFO
    if (u->latch >= 0)
        return {PortHold::kForever, row_.latches[size_t(u->latch)].readable ? "a board latch reads what it holds until written"
                                                                           : "a write-only board latch: nothing drives the bus"};
    return {};
}

void AcrtcBoard::out8(uint16_t port, uint8_t value) {
    // Every byte of every command: the chip's data port, kept apart from the board's other ports so that it
    // costs no more than the byte interface takes.
    if (int32_t(port) == untraced_data_port_) [[likely]]
        return acrtc_.write_data_byte(value);
    out8_other(port, value);
}

void AcrtcBoard::out8_other(uint16_t port, uint8_t value) {
    if (tracing_) trace_write(port, value, false);
    if (int32_t(port) == data_write_port_) return acrtc_.write_data_byte(value);  // every word of every command
    const PortUse* u = use(port);
    if (!u) return;
    if (u->dac && dac_switched_in()) return dac_.out8(*u->dac, value);
    if (u->latch >= 0) {
        // A readable latch is a board id: writing it does not change what it reads.
        if (!row_.latches[size_t(u->latch)].readable) latch_values_[size_t(u->latch)] = value;
        log_latch(port, value, true);
        if (row_.latches[size_t(u->latch)].takes_byte_writes) return;  // the chip there sees words only
    }
    if (u->chip) acrtc_.out8(port, value);
}

void AcrtcBoard::out16(uint16_t port, uint16_t value) {
    if (tracing_) trace_write(port, value, true);
    acrtc_.out16(port, value);
}

std::string AcrtcBoard::describe_write(uint16_t port, uint16_t value, bool word) const {
    const PortUse* u = use(port);
    char buf[64];
    if (!u) return "no port of the board";
    if (u->dac && dac_switched_in()) return dac_port_name(*u->dac);
    if (u->latch >= 0 && !u->chip) {
        std::snprintf(buf, sizeof buf, "latch at base%+d", int(row_.latches[size_t(u->latch)].offset));
        return buf;
    }
    const AcrtcPortMap& map = acrtc_.map();
    if (port == map.address) {
        // On byte pairs an odd address is the low byte of the register below it.
        bool low = !word && (value & 1) && map.bus != AcrtcBus::Words;
        return "address " + acrtc_register_name(uint8_t(value & 0xFE)) + (low ? " low byte" : "");
    }
    if (port != map.data_write) return "port without a write role";
    if (word) {
        uint8_t a = acrtc_.words().address();
        if (a == 0) {
            std::snprintf(buf, sizeof buf, "FIFO word %04X", unsigned(value));
            return buf;
        }
        std::snprintf(buf, sizeof buf, " := %04X", unsigned(value));
        return acrtc_register_name(a) + buf;
    }
    const AcrtcByteInterface& b = acrtc_.bytes();
    if (b.address() == 0) return "FIFO high byte";
    if (b.address() == 1) {
        std::snprintf(buf, sizeof buf, "FIFO word %04X", unsigned((b.fifo_high() << 8) | (value & 0xFF)));
        return buf;
    }
    return acrtc_register_name(uint8_t(b.address() & 0xFE)) + ((b.address() & 1) ? " low byte" : " high byte");
}

void AcrtcBoard::trace_write(uint16_t port, uint16_t value, bool word) {
    char head[32];
    std::snprintf(head, sizeof head, word ? "out %04X <- %04X  " : "out %04X <- %02X    ", unsigned(port),
                  unsigned(value));
    boards_->trace(head + std::string(row_.name) + ": " + describe_write(port, value, word));
}

void AcrtcBoard::set_latch_reads(uint8_t value) {
    for (size_t i = 0; i < row_.latches.size(); ++i)
        if (row_.latches[i].readable) latch_values_[i] = value;
}

std::optional<std::vector<uint16_t>> AcrtcBoard::shown_indices() const { return scan_base_screen(chip_, display_); }

uint16_t AcrtcBoard::shown_index(int x, int y) const {
    if (x < 0 || y < 0 || x >= row_.width || y >= row_.height)
        throw MachineError(std::string(row_.name) + ": pixel " + std::to_string(x) + "," + std::to_string(y) +
                           " is off the screen");
    std::optional<uint16_t> index = scan_base_screen_pixel(chip_, display_, x, y);
    if (!index) throw MachineError(std::string(row_.name) + ": the display is off, so no pixel is shown");
    return *index;
}

Image AcrtcBoard::frame() const {
    Image image(row_.width, row_.height);
    std::optional<std::vector<uint16_t>> indices = shown_indices();
    if (!indices) return image;  // no picture: the monitor stays black
    for (int y = 0; y < row_.height; ++y)
        for (int x = 0; x < row_.width; ++x)
            if (uint16_t index = (*indices)[size_t(y) * size_t(row_.width) + size_t(x)]; index != kAcrtcBlank)
                image.set_pixel(x, y, dac_.rgb(index));
    return image;
}

AcrtcBoard& attach_acrtc_board(Machine& machine, const AcrtcBoardRow& row, const AcrtcBoardOptions& options) {
    auto board = std::make_shared<AcrtcBoard>(machine, row, options);
    AcrtcBoards* boards = machine.get<AcrtcBoards>();
    if (!boards) boards = &machine.install_part<AcrtcBoards>();
    machine_monitors(machine).attach(board.get());
    boards->add(board.get());
    board->boards_ = boards;
    board->follow_trace();
    machine.keep(board);
    machine.register_state(board.get(), board.get());
    return *board;
}

}  // namespace pc
