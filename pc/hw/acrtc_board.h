#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pc/core/machine.h"
#include "pc/hw/acrtc_board_row.h"
#include "pc/hw/acrtc_display.h"
#include "pc/hw/acrtc_ports.h"
#include "pc/hw/hd63484.h"
#include "pc/hw/palette_dac.h"
#include "pc/picture/monitor.h"

namespace pc {

// One access to a board latch, with the virtual time it happened at.
struct ControlPortAccess {
    uint16_t port;
    uint8_t value;  // written, or read back
    bool write;
    uint64_t time_ns;
    bool operator==(const ControlPortAccess&) const = default;
};

// How one board in a machine is set up, beyond its row.
struct AcrtcBoardOptions {
    std::optional<uint16_t> port_base;    // the row's when empty
    std::optional<uint8_t> latch_reads;   // what the board's readable latch gives, in place of the row's
    bool eight_bit_bus = false;           // a board that takes words and byte pairs, put on an 8-bit bus
    // Control registers as a board already set up before the program starts holds them (address, value).
    std::vector<std::pair<uint8_t, uint16_t>> register_presets;
    uint32_t memory_words = 0;            // 0: as much frame memory as the row fits
    bool chip_keeps_time = true;
};

class AcrtcBoard;
class AcrtcBoards;
AcrtcBoard& attach_acrtc_board(Machine& machine, const AcrtcBoardRow& row, const AcrtcBoardOptions& options);

// An HD63484 board as its row describes it: the chip on the board's ports and bus, the board's latches
// (accesses logged with their virtual times), its palette hardware, and a monitor that shows the chip's
// base screen through that palette.
class AcrtcBoard : public PortDevice, public MonitorSource, public StatePart {
public:
    // Claims the board's ports on the machine's bus; the machine must outlive the board.
    AcrtcBoard(Machine& machine, const AcrtcBoardRow& row, const AcrtcBoardOptions& options = {});
    ~AcrtcBoard() override;
    AcrtcBoard(const AcrtcBoard&) = delete;
    AcrtcBoard& operator=(const AcrtcBoard&) = delete;

    uint8_t in8(uint16_t port) override;
    void out8(uint16_t port, uint8_t value) override;
    bool takes_words(uint16_t port) const override { return acrtc_.takes_words(port); }
    uint16_t in16(uint16_t port) override { return acrtc_.in16(port); }
    void out16(uint16_t port, uint16_t value) override;
    PortHold hold(uint16_t port) const override;

    // The board's id switches set to another value: what its readable latches give from now on.
    void set_latch_reads(uint8_t value);

    std::string monitor_name() const override { return row_.name; }
    Image frame() const override;

    const AcrtcBoardRow& row() const { return row_; }
    uint16_t port_base() const { return base_; }
    Hd63484& chip() { return chip_; }
    const Hd63484& chip() const { return chip_; }
    PaletteDac& dac() { return dac_; }
    const PaletteDac& dac() const { return dac_; }
    // The first kControlLogLimit latch accesses since the last clear, and how many there were in all.
    const std::vector<ControlPortAccess>& control_log() const { return control_log_; }
    uint64_t control_access_count() const { return control_count_; }
    void clear_control_log() {
        control_log_.clear();
        control_count_ = 0;
    }
    static constexpr size_t kControlLogLimit = 4096;
    // The colour indices the monitor shows, before the palette; empty while the display is off.
    std::optional<std::vector<uint16_t>> shown_indices() const;
    // The colour index the monitor shows at screen pixel (x, y), read from frame memory through the display
    // registers; a point off the screen or a display that is off is a fault of the test that asks.
    uint16_t shown_index(int x, int y) const;

    std::shared_ptr<const void> save_state() const override;
    void restore_state(const void* saved) override;
    // The chip's command trace on or off as the machine's boards trace (AcrtcBoards::set_trace).
    void follow_trace();

private:
    friend AcrtcBoard& attach_acrtc_board(Machine&, const AcrtcBoardRow&, const AcrtcBoardOptions&);
    // What a port of the board does; a port may have several uses (a latch at a port of the chip).
    struct PortUse {
        bool chip = false;
        bool mirror = false;
        int8_t latch = -1;
        std::optional<DacPort> dac;
    };
    const PortUse* use(uint16_t port) const;
    // The ports besides the chip's status (in8) and data-write (out8) ports, and any write while tracing.
    [[gnu::noinline]] uint8_t in8_other(uint16_t port);
    [[gnu::noinline]] void out8_other(uint16_t port, uint8_t value);
    bool dac_switched_in() const;
    void log_latch(uint16_t port, uint8_t value, bool write);
    std::string describe_write(uint16_t port, uint16_t value, bool word) const;
    void trace_write(uint16_t port, uint16_t value, bool word);

    Machine& machine_;
    const AcrtcBoardRow& row_;
    uint16_t base_;
    AcrtcDisplayLayout display_;
    Hd63484 chip_;
    AcrtcPorts acrtc_;
    PaletteDac dac_;
    std::vector<uint8_t> latch_values_;  // last written, or what a readable latch gives
    int32_t status_port_ = -1;  // the chip's status port, read straight from the chip (-1: no such shortcut)
    int32_t data_write_port_ = -1;  // the chip's data port, written straight to the chip (-1: no such shortcut)
    int32_t untraced_data_port_ = -1;  // data_write_port_ while nobody traces, else -1: one compare per byte
    uint16_t lowest_port_ = 0;
    std::vector<PortUse> uses_;  // by port - lowest_port_
    std::vector<ControlPortAccess> control_log_;
    uint64_t control_count_ = 0;
    AcrtcBoards* boards_ = nullptr;
    bool tracing_ = false;  // whether boards_ traces, as follow_trace last found it (asked at every write)
};

// The HD63484 boards of a machine (a machine component, made by the first attach): whoever looks at the
// machine's boards finds them here, and a trace of the port writes to any of them goes to one sink.
class AcrtcBoards : public StatePart {
public:
    const std::vector<AcrtcBoard*>& all() const { return boards_; }
    void add(AcrtcBoard* b) { boards_.push_back(b); }
    void remove(AcrtcBoard* b) { std::erase(boards_, b); }
    // Port writes to the boards and the commands their chips carry out, one line each; empty: no trace.
    void set_trace(std::function<void(const std::string&)> sink);
    bool tracing() const { return bool(trace_); }
    void trace(const std::string& line) const {
        if (trace_) trace_(line);
    }
    std::shared_ptr<const void> save_state() const override { return saved_copy(State{boards_, trace_}); }
    void restore_state(const void* saved) override;

private:
    struct State {
        std::vector<AcrtcBoard*> boards;
        std::function<void(const std::string&)> trace;
    };
    std::vector<AcrtcBoard*> boards_;
    std::function<void(const std::string&)> trace_;
};

// Puts a board into the machine: the machine keeps it alive, its monitor joins the machine's Monitors and
// the board joins its AcrtcBoards (each made when the machine has none).
AcrtcBoard& attach_acrtc_board(Machine& machine, const AcrtcBoardRow& row, const AcrtcBoardOptions& options);
inline AcrtcBoard& attach_acrtc_board(Machine& machine, const AcrtcBoardRow& row) {
    return attach_acrtc_board(machine, row, AcrtcBoardOptions{});
}

}  // namespace pc
