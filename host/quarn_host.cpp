#include "host/quarn_host.h"

#include "pc/core/errors.h"

namespace host {

namespace {
constexpr uint16_t kCallerIp = 0x0100;  // where Quarn's calls come from in its code
}

QuarnHost::QuarnHost(pc::Machine& m, uint16_t segment) : m_(m), seg_(segment), owner_(m.new_owner("QUARN")) {
    m_.mem().write8(callback_address(), 0xCB);  // RETF: the routine is native
    m_.bind(callback_address(), owner_, [this](pc::Regs& r) { callback_.serve(r); });
    m_.register_state(this, this);
}

QuarnHost::~QuarnHost() {
    m_.unregister_state(this);
    m_.drop_owner(owner_);
}

std::shared_ptr<const void> QuarnHost::save_state() const {
    return pc::saved_copy(State{buffer_used_, entry_, interface_, last_, callback_, callback_enabled_, callback_registered_});
}

void QuarnHost::restore_state(const void* saved) {
    const State& s = pc::saved_as<State>(saved);
    buffer_used_ = s.buffer_used;
    entry_ = s.entry;
    interface_ = s.interface;
    last_ = s.last;
    callback_ = s.callback;
    callback_enabled_ = s.callback_enabled;
    callback_registered_ = s.callback_registered;
}

pc::Regs QuarnHost::fresh_regs() const {
    pc::Regs r;
    r.cs = seg_;
    r.ip = kCallerIp;
    r.ds = seg_;
    r.es = seg_;
    r.ss = seg_;
    r.sp = uint16_t(kBufferBytes + kStackBytes - 2);  // the stack lies above the buffers
    return r;
}

bool QuarnHost::find_driver() {
    pc::Regs r = fresh_regs();
    r.ax = 0;
    m_.interrupt(0x79, r);
    if (r.ax != 0xA502) {
        entry_.reset();
        callback_registered_ = false;
        return false;
    }
    if (!entry_ || *entry_ != pc::FarPtr{r.cx, r.bx}) callback_registered_ = false;  // another driver
    entry_ = pc::FarPtr{r.cx, r.bx};
    interface_ = r.dl();
    return true;
}

void QuarnHost::far_call_driver(pc::Regs& r) {
    if (!entry_) throw pc::MachineError("Quarn has no driver to call: int 79h found none");
    if (in_call_)
        throw pc::MachineError("Quarn calls the driver while a call to it is running (from inside its callback)");
    in_call_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{in_call_};
    m_.far_call(*entry_, r);
}

const pc::Regs& QuarnHost::call(pc::Regs r) {
    const uint16_t code = r.ax;
    far_call_driver(r);
    last_ = r;
    if (code == 0 && r.ax == 0 && callback_enabled_ && !callback_registered_) register_callback();
    return last_;
}

pc::Regs QuarnHost::register_callback() {
    pc::Regs r = fresh_regs();
    r.ax = 71;
    r.es = callback_address().seg;
    r.si = callback_address().off;
    far_call_driver(r);
    callback_registered_ = true;
    return r;
}

pc::FarPtr QuarnHost::take(uint16_t bytes) {
    if (bytes > kBufferBytes - buffer_used_) throw pc::MachineError("Quarn's buffer memory is full");
    pc::FarPtr p{seg_, buffer_used_};
    buffer_used_ = uint16_t(buffer_used_ + ((bytes + 1) & ~1u));
    return p;
}

pc::FarPtr QuarnHost::place_string(const std::string& text) {
    if (text.size() >= kBufferBytes) throw pc::MachineError("string too long for Quarn's buffers");
    pc::FarPtr p = take(uint16_t(text.size() + 1));
    m_.mem().write_string(p, text);
    return p;
}

pc::FarPtr QuarnHost::place_words(const std::vector<uint16_t>& words) {
    if (words.size() >= kBufferBytes / 2) throw pc::MachineError("block too long for Quarn's buffers");
    pc::FarPtr p = take(uint16_t(words.size() * 2));
    for (size_t i = 0; i < words.size(); ++i) m_.mem().write16(p + uint16_t(2 * i), words[i]);
    return p;
}

pc::FarPtr QuarnHost::place_bytes(const std::vector<uint8_t>& bytes) {
    if (bytes.size() >= kBufferBytes) throw pc::MachineError("block too long for Quarn's buffers");
    pc::FarPtr p = take(uint16_t(bytes.size()));
    m_.mem().write_block(p.linear(), bytes);
    return p;
}

}  // namespace host
