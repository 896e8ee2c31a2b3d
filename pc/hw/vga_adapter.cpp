#include "pc/hw/vga_adapter.h"

#include <memory>

namespace pc {

namespace {

// The attribute controller's palette of the text modes: text colour -> DAC entry.
constexpr uint8_t kTextColourEntry[16] = {0, 1, 2, 3, 4, 5, 0x14, 7, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

// The 64 colours the BIOS loads into entries 0-63 for the text modes (two bits a component: 42 and 21).
PaletteDac::Entry ega_colour(unsigned i) {
    auto c = [i](unsigned hi, unsigned lo) { return uint8_t(42 * ((i >> hi) & 1) + 21 * ((i >> lo) & 1)); };
    return {c(2, 5), c(1, 4), c(0, 3)};
}

constexpr uint16_t kMask = 0x3C6, kReadIndex = 0x3C7, kWriteIndex = 0x3C8, kData = 0x3C9, kStatus = 0x3DA;

}  // namespace

VgaAdapter::VgaAdapter(Machine& machine) : machine_(machine), dac_(6, 256) {
    for (unsigned i = 0; i < 64; ++i) dac_.set_entry(uint8_t(i), ega_colour(i));
    machine_.ports().claim(kMask, kData, this);
    machine_.ports().claim(kStatus, kStatus, this);
}

VgaAdapter::~VgaAdapter() {
    machine_.unregister_state(this);
    if (auto* monitors = machine_.get<Monitors>()) monitors->detach(this);
    machine_.ports().release(this);
}

uint8_t VgaAdapter::in8(uint16_t port) {
    switch (port) {
        case kMask: return dac_.in8(DacPort::PixelMask);
        case kReadIndex: return 0x03;  // DAC state: reading
        case kWriteIndex: return dac_.index();
        case kData: return dac_.in8(DacPort::Data);
        case kStatus: return in_retrace(machine_.now_ns()) ? 0x09 : 0x00;
    }
    return 0xFF;
}

PortHold VgaAdapter::hold(uint16_t port) const {
    if (port != kStatus) return {};
    // The retrace bit changes at the edges of each frame's retrace.
    const uint64_t t = machine_.now_ns(), frame_start = t - t % kFrameNs;
    return {in_retrace(t) ? frame_start + kFrameNs : frame_start + kFrameNs - kRetraceNs, nullptr};
}

void VgaAdapter::out8(uint16_t port, uint8_t value) {
    switch (port) {
        case kMask: dac_.out8(DacPort::PixelMask, value); break;
        case kReadIndex: dac_.out8(DacPort::ReadIndex, value); break;
        case kWriteIndex: dac_.out8(DacPort::Index, value); break;
        case kData: dac_.out8(DacPort::Data, value); break;
        default: break;
    }
}

std::vector<uint8_t> VgaAdapter::shown_indices() const {
    std::vector<uint8_t> px(size_t(kWidth) * kHeight);
    const Memory& mem = machine_.mem();
    for (int row = 0; row < 25; ++row)
        for (int col = 0; col < 80; ++col) {
            const uint16_t at = uint16_t((row * 80 + col) * 2);
            const uint8_t ch = mem.read8(FarPtr{0xB800, at});
            const uint8_t attr = mem.read8(FarPtr{0xB800, uint16_t(at + 1)});
            const uint8_t fg = kTextColourEntry[attr & 0x0F], bg = kTextColourEntry[(attr >> 4) & 0x07];
            const bool blank = ch == 0 || ch == ' ' || ch == 0xFF;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 8; ++x) {
                    const bool ink = !blank && y >= 3 && y <= 12 && x >= 1 && x <= 6;
                    px[size_t(row * 16 + y) * kWidth + size_t(col * 8 + x)] = ink ? fg : bg;
                }
        }
    return px;
}

Image VgaAdapter::frame() const {
    Image img(kWidth, kHeight);
    const std::vector<uint8_t> px = shown_indices();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) img.set_pixel(x, y, dac_.rgb(px[size_t(y) * kWidth + size_t(x)]));
    return img;
}

namespace {
// Where the machine's VGA is found (a component; the machine keeps the adapter itself with its devices,
// which it drops after its components).
struct VgaSlot : UnchangingPart {
    VgaAdapter* vga = nullptr;
};
}  // namespace

VgaAdapter* find_vga(const Machine& machine) {
    const VgaSlot* slot = machine.get<VgaSlot>();
    return slot ? slot->vga : nullptr;
}

VgaAdapter& attach_vga(Machine& machine) {
    if (VgaAdapter* vga = find_vga(machine)) return *vga;
    auto vga = std::make_shared<VgaAdapter>(machine);
    machine.keep(vga);
    machine.register_state(vga.get(), vga.get());
    machine.install_part<VgaSlot>().vga = vga.get();
    machine_monitors(machine).attach(vga.get());
    return *vga;
}

}  // namespace pc
