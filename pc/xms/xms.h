#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "pc/core/machine.h"
#include "pc/xms/extended_memory.h"
#include "pc/xms/move_block.h"
#include "pc/xms/xms_config.h"
#include "pc/xms/xms_error.h"

namespace pc {

// The XMS driver of the machine. Programs find it through int 2Fh (AX = 4300h answers AL = 80h, AX = 4310h
// gives the far entry in ES:BX) and far-call the entry with the function in AH:
//   00h version, 08h free memory, 09h allocate, 0Ah free, 0Bh move, 0Ch lock, 0Dh unlock, 0Eh handle
//   information; every other function answers AX = 0, BL = 80h.
// Success is AX = 1; failure AX = 0 with the error code in BL. Install it after the BIOS, which points every
// vector at its bare IRET; other int 2Fh calls go on to the handler that was there before.
class Xms : public StatePart {
public:
    static constexpr uint16_t kSegment = 0xF000;
    static constexpr uint16_t kInt2FOffset = 0xE000;
    static constexpr uint16_t kEntryOffset = 0xE010;
    static constexpr uint16_t kRevision = 0x0100;

    Xms(Machine& m, XmsConfig config);
    ~Xms() override;
    Xms(const Xms&) = delete;
    Xms& operator=(const Xms&) = delete;
    // Installs the driver as the machine's component; with config.present = false the component only
    // records that there is none, and int 2Fh is not touched. A second install is an error.
    static Xms& install(Machine& m, XmsConfig config);

    bool present() const { return config_.present; }
    FarPtr entry() const { return FarPtr{kSegment, kEntryOffset}; }
    const XmsConfig& config() const { return config_; }

    // --- for tests ---
    // Blocks still allocated, so that a test can check that a driver frees what it takes.
    std::vector<XmsBlockInfo> allocated() const { return xm_.allocated(); }
    // "no XMS blocks allocated", or one line naming every block left.
    std::string allocation_report() const;
    // A block's bytes; throws std::out_of_range for a handle that is not allocated or a range past its end.
    std::vector<uint8_t> read_block(uint16_t handle, uint32_t offset, uint32_t length) const;
    void write_block(uint16_t handle, uint32_t offset, std::span<const uint8_t> bytes);
    // From now on every valid move fails (or, with false, none beyond the configured faults).
    void fail_all_moves(bool on) { config_.fail_all_moves = on; }

    std::shared_ptr<const void> save_state() const override;
    void restore_state(const void* saved) override;

private:
    struct State {
        XmsConfig config;
        ExtendedMemory xm;
        FarPtr previous_int2f;
        uint32_t allocs_seen, moves_seen;
    };
    void int2f(Regs& r);
    void far_entry(Regs& r);
    void allocate(Regs& r);
    void move(Regs& r);
    std::span<const uint8_t> checked_range(uint16_t handle, uint32_t offset, uint64_t length) const;

    Machine& m_;
    XmsConfig config_;
    ExtendedMemory xm_;
    OwnerId owner_ = kNoOwner;
    FarPtr previous_int2f_{};
    uint32_t allocs_seen_ = 0;
    uint32_t moves_seen_ = 0;
};

}  // namespace pc
