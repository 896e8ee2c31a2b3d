#include "pc/hw/artist10_board.h"

#include <memory>
#include <string>

#include "pc/core/errors.h"

namespace pc {

namespace {

// The board's port map, as offsets from its port base.
struct Artist10Ports {
    uint16_t acrtc_address_status = 0;
    uint16_t acrtc_data = 1;
    uint16_t control[3] = {3, 4, 6};
    uint16_t readable_control = 4;
    uint16_t dac_index = 9;
    uint16_t dac_data = 11;
    uint16_t dac_mask = 13;
};
constexpr Artist10Ports kPorts;

// The board's video shift registers show each fetched word one memory cycle late, so the chip starts
// each row one word before the first word on the screen.
constexpr AcrtcDisplayLayout kDisplay{Artist10Board::kWidth, Artist10Board::kHeight, 1};

AcrtcPortMap acrtc_map(uint16_t base) {
    uint16_t a = uint16_t(base + kPorts.acrtc_address_status), d = uint16_t(base + kPorts.acrtc_data);
    return {a, a, d, d, AcrtcBus::BytePairs};
}

}  // namespace

std::vector<std::pair<uint8_t, uint16_t>> artist10_preset_1024x768(int bits_per_pixel) {
    bool eight = bits_per_pixel == 8;
    return {
        {0x82, 0x5106}, {0x84, 0x063F}, {0x86, 0x031A}, {0x88, 0x1604}, {0x8A, 0x02FF}, {0x8C, 0x0000},
        {0x8E, 0x0000}, {0x90, 0xF1F1}, {0x92, 0x010E}, {0x94, 0x01F4}, {0x96, 0x00B6}, {0x98, 0x0000},
        {0x9A, 0x0000}, {0x9C, 0x0000}, {0xC0, 0x0000}, {0xC2, 0x0200}, {0xC4, 0x0007}, {0xC6, 0x0000},
        {0xC8, 0x0000}, {0xCA, uint16_t(eight ? 0x0200 : 0x0100)}, {0xCC, 0x000F}, {0xCE, 0xFFFF},
        {0xD0, 0x0000}, {0xD2, 0x0200}, {0xD4, 0x0000}, {0xD6, 0x0000}, {0xD8, 0x0000}, {0xDA, 0x0200},
        {0xDC, 0x000D}, {0xDE, 0xFE00}, {0xE0, 0x0000}, {0xE2, 0x0000}, {0xE4, 0x0000}, {0xE6, 0x0000},
        {0xE8, 0x0000}, {0xEA, 0x0000}, {0x02, uint16_t(eight ? 0x0300 : 0x0200)}, {0x06, 0xC000},
        {0x04, uint16_t(eight ? 0xC030 : 0xC038)},
    };
}

Artist10Board::Artist10Board(Machine& machine, const Artist10Options& options)
    : machine_(machine),
      base_(options.port_base),
      control_read_(options.control_read),
      chip_(&machine.clock(), options.chip),
      acrtc_(chip_, acrtc_map(options.port_base)) {
    if (options.port_base > 0xFFFF - kPorts.dac_mask)
        throw MachineError("ARTIST-10: port base " + std::to_string(options.port_base) +
                           " leaves the board's ports beyond 0xFFFF");
    for (const auto& [address, value] : options.register_presets) chip_.preset_register(address, value);
    try {
        for (uint16_t p : acrtc_.ports()) machine_.ports().claim(p, p, this);
        for (uint16_t offset : kPorts.control) machine_.ports().claim(uint16_t(base_ + offset), uint16_t(base_ + offset), this);
        for (uint16_t offset : {kPorts.dac_index, kPorts.dac_data, kPorts.dac_mask})
            machine_.ports().claim(uint16_t(base_ + offset), uint16_t(base_ + offset), this);
    } catch (...) {
        machine_.ports().release(this);
        throw;
    }
}

Artist10Board::~Artist10Board() {
    if (auto* monitors = machine_.get<Monitors>()) monitors->detach(this);
    machine_.ports().release(this);
}

void Artist10Board::log_control(const ControlPortAccess& access) {
    ++control_count_;
    if (control_log_.size() < kControlLogLimit) control_log_.push_back(access);
}

bool Artist10Board::is_control_port(uint16_t port) const {
    for (uint16_t offset : kPorts.control)
        if (port == uint16_t(base_ + offset)) return true;
    return false;
}

uint8_t Artist10Board::in8(uint16_t port) {
    if (acrtc_.claims(port)) return acrtc_.in8(port);
    uint16_t offset = uint16_t(port - base_);
    if (offset == kPorts.readable_control) {
        log_control({port, control_read_, false, machine_.now_ns()});
        return control_read_;
    }
    if (is_control_port(port)) {  // write-only latches: nothing drives the bus
        log_control({port, 0xFF, false, machine_.now_ns()});
        return 0xFF;
    }
    if (offset == kPorts.dac_index) return ramdac_.index();
    if (offset == kPorts.dac_data) return ramdac_.read_data();
    if (offset == kPorts.dac_mask) return ramdac_.mask();
    return 0xFF;
}

void Artist10Board::out8(uint16_t port, uint8_t value) {
    if (acrtc_.claims(port)) return acrtc_.out8(port, value);
    if (is_control_port(port)) {
        log_control({port, value, true, machine_.now_ns()});
        return;
    }
    uint16_t offset = uint16_t(port - base_);
    if (offset == kPorts.dac_index) ramdac_.write_index(value);
    if (offset == kPorts.dac_data) ramdac_.write_data(value);
    if (offset == kPorts.dac_mask) ramdac_.write_mask(value);
}

std::optional<std::vector<uint16_t>> Artist10Board::shown_indices() const { return scan_base_screen(chip_, kDisplay); }

uint16_t Artist10Board::shown_index(int x, int y) const {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight)
        throw MachineError("ARTIST-10: pixel " + std::to_string(x) + "," + std::to_string(y) + " is off the screen");
    std::optional<uint16_t> index = scan_base_screen_pixel(chip_, kDisplay, x, y);
    if (!index) throw MachineError("ARTIST-10: the display is off, so no pixel is shown");
    return *index;
}

Image Artist10Board::frame() const {
    Image image(kWidth, kHeight);
    std::optional<std::vector<uint16_t>> indices = shown_indices();
    if (!indices) return image;  // no picture: the monitor stays black
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) image.set_pixel(x, y, ramdac_.rgb((*indices)[size_t(y) * kWidth + size_t(x)]));
    return image;
}

Artist10Board& attach_artist10(Machine& machine, const Artist10Options& options) {
    auto board = std::make_shared<Artist10Board>(machine, options);
    Monitors* monitors = machine.get<Monitors>();
    if (!monitors) monitors = &machine.install<Monitors>();
    monitors->attach(board.get());
    machine.keep(board);
    return *board;
}

}  // namespace pc
