#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "pc/core/machine.h"

namespace pc {

// The PC BIOS as far as the system uses it: the data area with the tick counter at 0040:006C, video
// (int 10h) into an 80 x 25 text screen at B800:0000, and the keyboard (int 16h) over a key queue.
class Bios : public StatePart {
public:
    static constexpr int kColumns = 80;
    static constexpr int kRows = 25;
    static constexpr uint16_t kDataSeg = 0x0040;
    static constexpr uint16_t kTickOffset = 0x006C;
    static constexpr uint16_t kTextSeg = 0xB800;
    static constexpr uint16_t kSegment = 0xF000;  // where the BIOS routines live

    explicit Bios(Machine& m);
    ~Bios() override;
    Bios(const Bios&) = delete;
    Bios& operator=(const Bios&) = delete;
    static Bios& install(Machine& m);

    // Ticks since midnight: one per 65,536 timer clocks of virtual time.
    uint32_t ticks() const;
    void set_start_ticks(uint32_t t) { start_ticks_ = t; refresh_ticks(); }

    void push_key(uint16_t scan_and_ascii) { keys_.push_back(scan_and_ascii); }
    size_t keys_waiting() const { return keys_.size(); }

    // The text screen, one string per row (code page 437), trailing blanks kept.
    std::vector<std::string> text_rows() const;
    uint8_t attribute_at(int row, int col) const;
    int cursor_row() const;
    int cursor_col() const;
    // A character written as int 10h AH = 0Eh writes it, at the cursor of page 0: CR, LF, backspace and bell
    // move the cursor or do nothing, others are written with the cell's attribute kept and the cursor moves
    // on, to the next row at the end of one; below the last row the screen scrolls up.
    void teletype(uint8_t c);

    std::shared_ptr<const void> save_state() const override;
    void restore_state(const void* saved) override;

private:
    struct State {
        uint32_t start_ticks;
        uint64_t days_flagged;
        std::deque<uint16_t> keys;
    };
    void refresh_ticks();
    void int10(Regs& r);
    void int16(Regs& r);

    Machine& m_;
    OwnerId owner_;
    uint32_t start_ticks_ = 0;
    uint64_t days_flagged_ = 0;  // midnights the flag at 0040:0070 has been set for
    std::deque<uint16_t> keys_;
};

}  // namespace pc
