#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pc/core/machine.h"
#include "pc/core/machine_state.h"
#include "pc/hw/palette_dac.h"
#include "pc/picture/monitor.h"

namespace pc {

// The PC's own VGA, as far as a board beside it needs it: its DAC (0x3C6-0x3C9: pixel mask, read index,
// write index, data; 6 bits a component, loaded with the 16 text colours at power-on), input status 1 at
// 0x3DA (bit 3 vertical retrace, bit 0 display disabled, 70 frames a second) and its picture: the BIOS
// text screen at B800:0000, 80 x 25 cells of 8 x 16 pixels, 640 x 400. The model has no character
// generator: a cell shows its background colour with a block of its foreground colour where it holds a
// character other than a blank.
class VgaAdapter : public PortDevice, public MonitorSource, public StatePart {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 400;
    static constexpr uint64_t kFrameNs = 14'285'714;   // 70 Hz
    static constexpr uint64_t kRetraceNs = 64'000;     // the vertical retrace at the end of each frame

    // Claims the VGA's ports on the machine's bus; the machine must outlive the adapter.
    explicit VgaAdapter(Machine& machine);
    ~VgaAdapter() override;
    VgaAdapter(const VgaAdapter&) = delete;
    VgaAdapter& operator=(const VgaAdapter&) = delete;

    uint8_t in8(uint16_t port) override;
    void out8(uint16_t port, uint8_t value) override;
    PortHold hold(uint16_t port) const override;

    std::string monitor_name() const override { return "VGA"; }
    Image frame() const override;
    // The DAC index of every pixel of the picture, rows top to bottom (what a board passing the VGA
    // picture through puts into its own DAC).
    std::vector<uint8_t> shown_indices() const;

    PaletteDac& dac() { return dac_; }
    const PaletteDac& dac() const { return dac_; }
    bool in_retrace(uint64_t t) const { return t % kFrameNs >= kFrameNs - kRetraceNs; }

    // The DAC, for a machine snapshot (the text screen lives in the machine's memory, the retrace follows
    // its clock).
    std::shared_ptr<const void> save_state() const override { return saved_copy(dac_); }
    void restore_state(const void* saved) override { dac_ = saved_as<PaletteDac>(saved); }

private:
    Machine& machine_;
    PaletteDac dac_;
};

// The machine's VGA, made and attached (its monitor joins the machine's Monitors) at the first call.
VgaAdapter& attach_vga(Machine& machine);
VgaAdapter* find_vga(const Machine& machine);

}  // namespace pc
