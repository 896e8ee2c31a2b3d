#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pc/core/machine.h"
#include "pc/core/machine_state.h"
#include "pc/hw/palette_dac.h"
#include "pc/hw/reg8514_engine.h"
#include "pc/picture/monitor.h"

namespace pc {

// The zantTALIX models, as the board tells them apart on its ports: the chip value in the high byte of
// SUBSYS_STAT (0x42E9), the answer of port 0xC2EA to the command 3, and the memory bit 8 of port 0x5AE8
// (set with 2 MB of display memory).
struct Reg8514Model {
    const char* name;
    uint8_t chip;
    uint8_t answer;
    bool two_megabytes;
};
inline constexpr Reg8514Model kReg8514Models[] = {
    {"mr", 2, 0x75, false},
    {"hr", 2, 0x75, true},
    {"mr2", 3, 0x76, false},
    {"hr2", 3, 0x76, true},
};
// The model of a name, or nullptr.
const Reg8514Model* find_reg8514_model(const std::string& name);

// How a zantTALIX board is set up.
struct Reg8514BoardOptions {
    // Bits 1-0 of the board's port 0x5AE8: how its monitors are wired. 1 or 2: one monitor on the board,
    // which shows the VGA picture passed through or its own; 0 or 3: the board's monitor and the VGA's.
    uint8_t screens = 1;
    bool keeps_time = true;
    const Reg8514Model* model = &kReg8514Models[0];  // mr: 1 MB
};

// The CRT registers as the host last wrote them.
struct Reg8514Crt {
    uint16_t h_total = 0, h_disp = 0, h_sync_strt = 0, h_sync_wid = 0;
    uint16_t v_total = 0, v_disp = 0, v_sync_strt = 0, v_sync_wid = 0;
    uint16_t disp_cntl = 0;
    uint16_t advfunc_cntl = 0;  // bit 0: 1 the board's own picture, 0 the VGA picture passed through
    uint16_t subsys_cntl = 0;   // the last write (the status bits it clears are not kept)
    bool operator==(const Reg8514Crt&) const = default;
};

// The zantTALIX board: the IBM 8514/A register set (drawing engine, CRT registers, SUBSYS_CNTL and
// SUBSYS_STAT, ADVFUNC_CNTL), its DAC at 0x2EA-0x2ED (8 bits a component) and the board's extension
// ports, which this model keeps as the values last written (port 0x5AE8 reads the monitor wiring in bits
// 1-0 and its last written bit 13). The monitor shows video memory from (0, 0) through the DAC, as large as
// the CRT registers make the picture ((H_DISP + 1) x 8 pixels by (V_DISP + 5) / 2 rows: the 8514/A counts
// vertical values in half lines, so a 768-row picture has V_DISP 0x05FB), while DISP_CNTL enables the
// display (bit 5 set, bit 6 clear) and ADVFUNC_CNTL bit 0 is set; with ADVFUNC_CNTL bit 0 clear it shows the
// VGA's picture through the same DAC, as the board passes it through.
//
// The model decides what the public documentation leaves open:
// - 60 frames a second once the display is enabled, the vertical blank the last twentieth of each frame;
//   SUBSYS_STAT bit 0 is set at the start of a blank after a write of bit 0 to SUBSYS_CNTL cleared it, and
//   never while the display is off. DISP_STAT (0x02E8 read) bit 1 shows the blank.
// - SUBSYS_CNTL bits 15-14 = 10 reset the engine (see Reg8514Engine::reset); SUBSYS_STAT bit 7 says eight
//   planes are fitted, its high byte (port 0x42E9) is the model's chip value.
// - The board decodes byte and word accesses at its word registers; a byte write to the low byte of one
//   writes the register with a high byte of 0.
// - The DAC keeps 8 bits a component. Bit 0 of port 0x5EE9 (set by the mode set from the timing's ec3, clear
//   when the driver passes the VGA through) makes it show them as 8-bit values; while it is clear it shows
//   their low 6 bits, as the VGA's own DAC does, so that a VGA palette copied into it looks as on the VGA.
class Reg8514Board : public PortDevice, public MonitorSource, public StatePart {
public:
    static constexpr uint64_t kFrameNs = 16'666'667;
    static constexpr uint64_t kBlankNs = kFrameNs / 20;

    Reg8514Board(Machine& machine, const Reg8514BoardOptions& options = {});
    ~Reg8514Board() override;
    Reg8514Board(const Reg8514Board&) = delete;
    Reg8514Board& operator=(const Reg8514Board&) = delete;

    uint8_t in8(uint16_t port) override;
    void out8(uint16_t port, uint8_t value) override;
    bool takes_words(uint16_t port) const override;
    uint16_t in16(uint16_t port) override;
    void out16(uint16_t port, uint16_t value) override;
    PortHold hold(uint16_t port) const override;

    std::string monitor_name() const override { return "zantTALIX"; }
    Image frame() const override;

    Reg8514Engine& engine() { return engine_; }
    const Reg8514Engine& engine() const { return engine_; }
    PaletteDac& dac() { return dac_; }
    const PaletteDac& dac() const { return dac_; }
    const Reg8514Crt& crt() const { return crt_; }
    const Reg8514BoardOptions& options() const { return options_; }
    // The value last written to an extension port (0 before any write).
    uint8_t extension(uint16_t port) const;
    // Whether the monitor shows the board's own picture, and its size while it does.
    bool shows_own_picture() const { return (crt_.advfunc_cntl & 1) && display_enabled(); }
    bool display_enabled() const { return (crt_.disp_cntl & 0x60) == 0x20 && crt_.h_disp != 0; }
    int picture_width() const { return (crt_.h_disp + 1) * 8; }
    int picture_height() const { return (crt_.v_disp + 5) / 2; }
    // The DAC index the monitor shows at (x, y) of the board's own picture.
    uint8_t shown_index(int x, int y) const { return engine_.memory().read(x, y); }
    // Port writes, one line each, named: the accesses of the last kLogLimit writes are kept for tests.
    struct Access {
        uint16_t port;
        uint16_t value;
        bool word;
        bool operator==(const Access&) const = default;
    };
    const std::vector<Access>& writes() const { return writes_; }
    void clear_writes() { writes_.clear(); }
    static constexpr size_t kLogLimit = 65536;
    static std::string port_name(uint16_t port);

    // The engine with its video memory, the DAC, the CRT and extension registers, the display's times and
    // the write log, for a machine snapshot.
    std::shared_ptr<const void> save_state() const override;
    void restore_state(const void* saved) override;

    struct PortRow;  // a row of the board's port table

private:
    const PortRow* row(uint16_t port) const;
    uint16_t read_port(const PortRow& r, uint16_t port);
    void write_port(const PortRow& r, uint16_t port, uint16_t value, bool word);
    uint16_t subsys_stat();
    uint64_t first_blank_after(uint64_t t) const;
    uint32_t shown_rgb(uint8_t index) const;
    void trace_write(uint16_t port, uint16_t value, bool word);

    Machine& machine_;
    Reg8514BoardOptions options_;
    Reg8514Engine engine_;
    PaletteDac dac_;
    Reg8514Crt crt_;
    uint64_t display_on_ns_ = 0;    // when the display was last enabled (frames count from there)
    uint64_t blank_cleared_ns_ = 0; // when SUBSYS_STAT bit 0 was last cleared
    std::vector<std::pair<uint16_t, uint8_t>> extensions_;
    std::vector<Access> writes_;
};

// Puts a zantTALIX board beside the machine's VGA (attached first when the machine has none): the machine
// keeps it alive and its monitor joins the machine's Monitors ahead of the VGA's.
Reg8514Board& attach_reg8514_board(Machine& machine, const Reg8514BoardOptions& options = {});
// The machine's zantTALIX board, if one is attached.
Reg8514Board* find_reg8514_board(const Machine& machine);

}  // namespace pc
