#include "pc/bios/bios.h"

#include <algorithm>

#include "pc/core/errors.h"

namespace pc {

namespace {
constexpr uint32_t kTicksPerDay = 0x1800B0;
constexpr uint16_t kCursorOffset = 0x0050;  // cursor of page 0: column, row
constexpr uint16_t kInt10Off = 0xF065, kInt16Off = 0xE82E, kIretOff = 0xFF53;
}  // namespace

Bios::Bios(Machine& m) : m_(m), owner_(m.new_owner("BIOS")) {
    Memory& mem = m_.mem();
    // Every vector starts at a bare IRET in the BIOS segment, as a PC leaves the unused ones.
    mem.write8(FarPtr{kSegment, kIretOff}, 0xCF);
    for (int n = 0; n < 256; ++n) m_.set_vector(uint8_t(n), FarPtr{kSegment, kIretOff});
    mem.write16(FarPtr{kDataSeg, 0x0013}, 640);  // conventional memory in KiB
    mem.write16(FarPtr{kDataSeg, 0x004A}, kColumns);
    mem.write8(FarPtr{kDataSeg, 0x0049}, 3);       // text mode 3
    for (int i = 0; i < kColumns * kRows; ++i) {
        mem.write8(FarPtr{kTextSeg, uint16_t(i * 2)}, ' ');
        mem.write8(FarPtr{kTextSeg, uint16_t(i * 2 + 1)}, 0x07);
    }
    m_.bind(FarPtr{kSegment, kInt10Off}, owner_, [this](Regs& r) { int10(r); });
    m_.bind(FarPtr{kSegment, kInt16Off}, owner_, [this](Regs& r) { int16(r); });
    m_.set_vector(0x10, FarPtr{kSegment, kInt10Off});
    m_.set_vector(0x16, FarPtr{kSegment, kInt16Off});
    // Reading the tick counter costs time and sees the count of the current virtual time.
    uint32_t first = linear(kDataSeg, kTickOffset);
    mem.set_read_watch(first, first + 4, [this] {
        m_.spend(m_.costs().tick_read_ns);
        m_.poll();
        refresh_ticks();
    });
    refresh_ticks();
    m_.register_state(this, this);
}

Bios::~Bios() { m_.unregister_state(this); }

std::shared_ptr<const void> Bios::save_state() const { return saved_copy(State{start_ticks_, days_flagged_, keys_}); }

void Bios::restore_state(const void* saved) {
    const State& s = saved_as<State>(saved);
    start_ticks_ = s.start_ticks;
    days_flagged_ = s.days_flagged;
    keys_ = s.keys;
}

Bios& Bios::install(Machine& m) {
    if (Bios* b = m.get<Bios>()) return *b;
    return m.install<Bios>(m);
}

uint32_t Bios::ticks() const {
    uint64_t t = start_ticks_ + timer_clocks(m_.now_ns()) / 65536;
    return uint32_t(t % kTicksPerDay);
}

void Bios::refresh_ticks() {
    uint64_t total = start_ticks_ + timer_clocks(m_.now_ns()) / 65536;
    m_.mem().write32(linear(kDataSeg, kTickOffset), uint32_t(total % kTicksPerDay));
    // The midnight flag is set when the count passes midnight, once for each midnight: a program that
    // cleared it does not see it again until the next one.
    const uint64_t days = total / kTicksPerDay;
    if (days > days_flagged_) {
        days_flagged_ = days;
        m_.mem().write8(linear(kDataSeg, 0x0070), 1);
    }
}

int Bios::cursor_col() const { return m_.mem().read8(FarPtr{kDataSeg, kCursorOffset}); }
int Bios::cursor_row() const { return m_.mem().read8(FarPtr{kDataSeg, uint16_t(kCursorOffset + 1)}); }

void Bios::int10(Regs& r) {
    m_.spend(m_.costs().bios_call_ns);
    Memory& mem = m_.mem();
    switch (r.ah()) {
    case 0x02:  // set cursor position: DH row, DL column (page 0 is the only page kept)
        if (r.bh() == 0) {
            mem.write8(FarPtr{kDataSeg, kCursorOffset}, r.dl());
            mem.write8(FarPtr{kDataSeg, uint16_t(kCursorOffset + 1)}, r.dh());
        }
        break;
    case 0x03:  // read cursor position
        r.set_dl(uint8_t(cursor_col()));
        r.set_dh(uint8_t(cursor_row()));
        r.cx = 0x0607;
        break;
    case 0x09: {  // character and attribute at the cursor, CX times; the cursor stays
        int row = cursor_row(), col = cursor_col();
        if (row >= kRows || col >= kColumns) break;
        int cell = row * kColumns + col;
        for (int i = 0; i < r.cx && cell + i < kColumns * kRows; ++i) {
            mem.write8(FarPtr{kTextSeg, uint16_t((cell + i) * 2)}, r.al());
            mem.write8(FarPtr{kTextSeg, uint16_t((cell + i) * 2 + 1)}, r.bl());
        }
        break;
    }
    case 0x0E:  // teletype output of AL
        teletype(r.al());
        break;
    default:
        break;  // other video services leave the text screen as it is
    }
}

void Bios::teletype(uint8_t c) {
    Memory& mem = m_.mem();
    int row = std::min(cursor_row(), kRows - 1), col = std::min(cursor_col(), kColumns - 1);
    switch (c) {
    case '\r': col = 0; break;
    case '\n': ++row; break;
    case '\b': col = std::max(col - 1, 0); break;
    case 0x07: break;  // the bell sounds nothing here
    default:
        mem.write8(FarPtr{kTextSeg, uint16_t((row * kColumns + col) * 2)}, c);
        if (++col == kColumns) {
            col = 0;
            ++row;
        }
    }
    if (row == kRows) {
        // Every row one up; the new bottom row blank in the normal attribute.
        for (int cell = 0; cell < (kRows - 1) * kColumns; ++cell)
            mem.write16(FarPtr{kTextSeg, uint16_t(cell * 2)}, mem.read16(FarPtr{kTextSeg, uint16_t((cell + kColumns) * 2)}));
        for (int cell = (kRows - 1) * kColumns; cell < kRows * kColumns; ++cell)
            mem.write16(FarPtr{kTextSeg, uint16_t(cell * 2)}, 0x0720);
        row = kRows - 1;
    }
    mem.write8(FarPtr{kDataSeg, kCursorOffset}, uint8_t(col));
    mem.write8(FarPtr{kDataSeg, uint16_t(kCursorOffset + 1)}, uint8_t(row));
}

void Bios::int16(Regs& r) {
    m_.spend(m_.costs().bios_call_ns);
    switch (r.ah()) {
    case 0x00:
    case 0x10:  // the extended keyboard's read: the same queue
        if (keys_.empty())
            throw MachineError("int 16h waits for a key, but no key will ever come (the key queue is empty)");
        r.ax = keys_.front();
        keys_.pop_front();
        break;
    case 0x01:
    case 0x11:
        m_.poll();
        r.set_zero(keys_.empty());
        if (!keys_.empty()) r.ax = keys_.front();
        break;
    default:
        break;
    }
}

std::vector<std::string> Bios::text_rows() const {
    std::vector<std::string> rows;
    for (int row = 0; row < kRows; ++row) {
        std::string s;
        for (int col = 0; col < kColumns; ++col)
            s.push_back(char(m_.mem().read8(FarPtr{kTextSeg, uint16_t((row * kColumns + col) * 2)})));
        rows.push_back(s);
    }
    return rows;
}

uint8_t Bios::attribute_at(int row, int col) const {
    return m_.mem().read8(FarPtr{kTextSeg, uint16_t((row * kColumns + col) * 2 + 1)});
}

}  // namespace pc
