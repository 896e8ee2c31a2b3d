#include "pc/xms/xms.h"

#include <cstdio>
#include <stdexcept>

#include "pc/core/errors.h"

namespace pc {

namespace {

XmsConfig checked(XmsConfig c) {
    if (c.version != 2 && c.version != 3) throw std::invalid_argument("XMS version must be 2 or 3");
    if (c.total_kb > XmsConfig::kMaxTotalKb) throw std::invalid_argument("XMS size must be at most 65535 KB");
    if (c.handle_count < 1 || c.handle_count > XmsConfig::kMaxHandles)
        throw std::invalid_argument("XMS handle count must be from 1 to 255");
    if (!c.present) c.total_kb = 0;
    return c;
}

void succeed(Regs& r) { r.ax = 1; }
void fail(Regs& r, XmsError e) {
    r.ax = 0;
    r.set_bl(uint8_t(e));
}
void answer(Regs& r, XmsError e) {
    if (e == XmsError::kNone)
        succeed(r);
    else
        fail(r, e);
}

}  // namespace

Xms::Xms(Machine& m, XmsConfig config)
    : m_(m), config_(checked(config)), xm_(config_.total_kb, config_.handle_count) {
    m_.register_state(this, this);
    if (!config_.present) return;
    owner_ = m_.new_owner("XMS driver");
    Memory& mem = m_.mem();
    // What a disassembler would find there: an IRET for the multiplex handler, and the entry's short
    // jump over three NOPs that lets another program hook the entry, then a far return.
    mem.write8(FarPtr{kSegment, kInt2FOffset}, 0xCF);
    const uint8_t entry_code[] = {0xEB, 0x03, 0x90, 0x90, 0x90, 0xCB};
    for (uint16_t i = 0; i < sizeof entry_code; ++i) mem.write8(FarPtr{kSegment, uint16_t(kEntryOffset + i)}, entry_code[i]);
    m_.bind(FarPtr{kSegment, kInt2FOffset}, owner_, [this](Regs& r) { int2f(r); });
    m_.bind(entry(), owner_, [this](Regs& r) { far_entry(r); });
    previous_int2f_ = m_.vector(0x2F);
    m_.set_vector(0x2F, FarPtr{kSegment, kInt2FOffset});
}

Xms::~Xms() { m_.unregister_state(this); }

std::shared_ptr<const void> Xms::save_state() const {
    return saved_copy(State{config_, xm_, previous_int2f_, allocs_seen_, moves_seen_});
}

void Xms::restore_state(const void* saved) {
    const State& s = saved_as<State>(saved);
    config_ = s.config;
    xm_ = s.xm;
    previous_int2f_ = s.previous_int2f;
    allocs_seen_ = s.allocs_seen;
    moves_seen_ = s.moves_seen;
}

Xms& Xms::install(Machine& m, XmsConfig config) {
    if (m.get<Xms>()) throw MachineError("an XMS driver is already installed");
    return m.install<Xms>(m, config);
}

void Xms::int2f(Regs& r) {
    if (r.ax == 0x4300) {
        r.set_al(0x80);
        return;
    }
    if (r.ax == 0x4310) {
        r.es = kSegment;
        r.bx = kEntryOffset;
        return;
    }
    // Not ours: on to the previous handler, entered as the interrupt would have entered it.
    if (!m_.has_routine(previous_int2f_)) return;  // a bare IRET
    uint16_t sp = r.sp;
    m_.push16(r, r.flags);
    m_.far_call(previous_int2f_, r);
    r.sp = sp;
}

void Xms::far_entry(Regs& r) {
    m_.spend(m_.costs().bios_call_ns);
    switch (r.ah()) {
    case 0x00:
        r.ax = config_.version == 2 ? 0x0200 : 0x0300;
        r.bx = kRevision;
        r.dx = 0;  // no high memory area: the machine runs with A20 off
        break;
    case 0x08:
        r.ax = uint16_t(xm_.largest_free_kb());
        r.dx = uint16_t(xm_.total_free_kb());
        r.set_bl(uint8_t(xm_.total_free_kb() == 0 ? XmsError::kOutOfMemory : XmsError::kNone));
        break;
    case 0x09:
        allocate(r);
        break;
    case 0x0A:
        answer(r, xm_.free(r.dx));
        break;
    case 0x0B:
        move(r);
        break;
    case 0x0C: {
        uint32_t linear = 0;
        XmsError e = xm_.lock(r.dx, linear);
        answer(r, e);
        if (e == XmsError::kNone) {
            r.dx = uint16_t(linear >> 16);
            r.bx = uint16_t(linear);
        }
        break;
    }
    case 0x0D:
        answer(r, xm_.unlock(r.dx));
        break;
    case 0x0E:
        if (!xm_.valid(r.dx)) {
            fail(r, XmsError::kBadHandle);
            break;
        }
        r.set_bh(xm_.locks(r.dx));
        r.set_bl(uint8_t(xm_.free_handles()));
        r.dx = uint16_t(xm_.size_bytes(r.dx) / 1024);
        succeed(r);
        break;
    default:
        fail(r, XmsError::kNotImplemented);
        break;
    }
}

void Xms::allocate(Regs& r) {
    if (allocs_seen_ < config_.fail_first_allocs) {
        ++allocs_seen_;
        fail(r, XmsError::kOutOfMemory);
        return;
    }
    uint16_t handle = 0;
    XmsError e = xm_.allocate(r.dx, handle);
    answer(r, e);
    if (e == XmsError::kNone) r.dx = handle;
}

void Xms::move(Regs& r) {
    XmsMoveBlock mb = XmsMoveBlock::read(m_.mem(), FarPtr{r.ds, r.si});
    XmsMovePlan plan;
    XmsError e = plan_xms_move(mb, xm_, plan);
    if (e != XmsError::kNone) return fail(r, e);
    // Injected faults hit moves that would have succeeded, so a bad request still shows its own error.
    bool injected = config_.fail_all_moves || moves_seen_ < config_.fail_first_moves;
    if (moves_seen_ < config_.fail_first_moves) ++moves_seen_;
    if (injected) return fail(r, XmsError::kParityError);
    run_xms_move(plan, xm_, m_.mem());
    succeed(r);
}

std::string Xms::allocation_report() const {
    auto blocks = xm_.allocated();
    if (blocks.empty()) return "no XMS blocks allocated";
    std::string out = std::to_string(blocks.size()) + " XMS block" + (blocks.size() == 1 ? "" : "s") + " allocated:";
    for (const auto& b : blocks) {
        char buf[64];
        std::snprintf(buf, sizeof buf, " handle %04Xh %u KB%s", b.handle, b.size_kb, b.locks ? " (locked)" : "");
        out += buf;
    }
    return out;
}

std::span<const uint8_t> Xms::checked_range(uint16_t handle, uint32_t offset, uint64_t length) const {
    if (!xm_.valid(handle)) throw std::out_of_range("no XMS block with that handle");
    auto bytes = xm_.bytes(handle);
    if (uint64_t(offset) + length > bytes.size()) throw std::out_of_range("range past the end of the XMS block");
    return bytes.subspan(offset, length);
}

std::vector<uint8_t> Xms::read_block(uint16_t handle, uint32_t offset, uint32_t length) const {
    auto range = checked_range(handle, offset, length);
    return {range.begin(), range.end()};
}

void Xms::write_block(uint16_t handle, uint32_t offset, std::span<const uint8_t> bytes) {
    checked_range(handle, offset, bytes.size());
    auto dst = xm_.bytes(handle).subspan(offset, bytes.size());
    std::copy(bytes.begin(), bytes.end(), dst.begin());
}

}  // namespace pc
