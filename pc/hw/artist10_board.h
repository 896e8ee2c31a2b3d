#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "pc/core/machine.h"
#include "pc/hw/acrtc_display.h"
#include "pc/hw/acrtc_ports.h"
#include "pc/hw/hd63484.h"
#include "pc/hw/ramdac.h"
#include "pc/picture/monitor.h"

namespace pc {

// One access to a board control port, with the virtual time it happened at.
struct ControlPortAccess {
    uint16_t port;
    uint8_t value;  // written, or read back
    bool write;
    uint64_t time_ns;
    bool operator==(const ControlPortAccess&) const = default;
};

struct Artist10Options {
    uint16_t port_base = 0x3E0;
    uint8_t control_read = 0x00;  // what base + 4 reads back
    // Control registers as a board already set up before the program starts holds them (address, value).
    std::vector<std::pair<uint8_t, uint16_t>> register_presets;
    Hd63484Options chip;
};

// The control registers as the ARTIST-10 runs 1024 x 768 at 4 or 8 bits per pixel: a preset for tests that
// stand for a board found already set up.
std::vector<std::pair<uint8_t, uint16_t>> artist10_preset_1024x768(int bits_per_pixel);

// The ARTIST-10 board: an HD63484 on byte pairs (base: address and status, base + 1: data), control ports
// base + 3, + 4 (reads back a fixed byte) and + 6 whose accesses are logged, and a 6-bit RAMDAC (index
// base + 9, data base + 11, pixel mask base + 13). Its monitor shows the chip's base screen, 1024 x 768,
// through the RAMDAC.
class Artist10Board : public PortDevice, public MonitorSource {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    // Claims the board's ports on the machine's bus; the machine must outlive the board.
    Artist10Board(Machine& machine, const Artist10Options& options = {});
    ~Artist10Board() override;
    Artist10Board(const Artist10Board&) = delete;
    Artist10Board& operator=(const Artist10Board&) = delete;

    uint8_t in8(uint16_t port) override;
    void out8(uint16_t port, uint8_t value) override;

    std::string monitor_name() const override { return "ARTIST-10"; }
    Image frame() const override;

    Hd63484& chip() { return chip_; }
    const Hd63484& chip() const { return chip_; }
    Ramdac& ramdac() { return ramdac_; }
    const Ramdac& ramdac() const { return ramdac_; }
    // The first kControlLogLimit accesses since the last clear, and how many there were in all.
    const std::vector<ControlPortAccess>& control_log() const { return control_log_; }
    uint64_t control_access_count() const { return control_count_; }
    void clear_control_log() {
        control_log_.clear();
        control_count_ = 0;
    }
    static constexpr size_t kControlLogLimit = 4096;
    uint16_t port_base() const { return base_; }
    // The colour indices the monitor shows, before the RAMDAC; empty while the display is off.
    std::optional<std::vector<uint16_t>> shown_indices() const;
    // The colour index the monitor shows at screen pixel (x, y), read from frame memory through the display
    // registers; a point off the screen or a display that is off is a fault of the test that asks.
    uint16_t shown_index(int x, int y) const;

private:
    bool is_control_port(uint16_t port) const;
    void log_control(const ControlPortAccess& access);

    Machine& machine_;
    uint16_t base_;
    uint8_t control_read_;
    Hd63484 chip_;
    AcrtcPorts acrtc_;
    Ramdac ramdac_;
    std::vector<ControlPortAccess> control_log_;
    uint64_t control_count_ = 0;
};

// Puts an ARTIST-10 into the machine: the machine keeps the board alive and its monitor joins the machine's
// Monitors (created when the machine has none).
Artist10Board& attach_artist10(Machine& machine, const Artist10Options& options = {});

}  // namespace pc
