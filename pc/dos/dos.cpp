#include "pc/dos/dos.h"

#include <algorithm>

#include "pc/bios/bios.h"
#include "pc/core/errors.h"
#include "pc/dos/folder_snapshot.h"

namespace pc {

namespace {

constexpr uint16_t kDosStackSeg = 0x0700;  // DOS's own stack, below the first memory block
constexpr uint16_t kDosStackTop = 0x1000;
constexpr size_t kMaxDollarString = 0x10000;

// The end of conventional memory from the BIOS data area, kept inside what DOS can manage.
uint16_t top_of_memory(const Memory& mem) {
    uint32_t kib = mem.read16(FarPtr{Bios::kDataSeg, 0x0013});
    uint32_t seg = std::clamp<uint32_t>(kib * 64, Dos::kFirstMcb + 0x1000, 0xA000);
    return uint16_t(seg);
}

Regs dos_stack_regs() {
    Regs k;
    k.ss = kDosStackSeg;
    k.sp = kDosStackTop;
    return k;
}

}  // namespace

Dos::Dos(Machine& m)
    : m_(m),
      owner_(m.new_owner("DOS")),
      arena_(m.mem(), kFirstMcb, top_of_memory(m.mem())),
      files_io_(m, drives_, cwd_, files_, faults_, current_psp_,
                DosFiles::Console{[this](const std::string& s) { console_out(s); },
                                  [this] { return read_key(true); }}) {
    environment_ = {{"PATH", "Z:\\"}};
    m_.mem().write8(FarPtr{kSegment, kInt21Offset}, 0xCF);  // what a program would see there: an IRET
    m_.bind(FarPtr{kSegment, kInt21Offset}, owner_, [this](Regs& r) { int21(r); });
    m_.set_vector(0x21, FarPtr{kSegment, kInt21Offset});

    // The shell that the first programs return to: its own PSP, no memory beyond it.
    // Both blocks are taken before either gets its owner, so they are marked as DOS's own meanwhile: a
    // block owned by 0 is free and would be handed out again.
    auto env_bytes = environment_block(environment_, "");
    uint16_t env = arena_.allocate(uint16_t((env_bytes.size() + 15) / 16), kSystemOwner).value;
    m_.mem().write_block(linear(env, 0), env_bytes);
    uint16_t block = arena_.allocate(kShellParagraphs, kSystemOwner).value;
    shell_psp_ = make_process("COMMAND", env, block, "", 0);
    current_psp_ = shell_psp_;
    files_io_.set_dta(FarPtr{shell_psp_, psp::kTail});
    m_.register_state(this, this);
}

Dos::~Dos() { m_.unregister_state(this); }

struct Dos::State {
    Drives::Saved drives;
    std::vector<std::shared_ptr<const FolderSnapshot>> folders;  // of the writable drives
    CurrentDirectories cwd;
    std::shared_ptr<const FileTable> files;
    Environment environment;
    DosFaults faults;
    const ProgramCatalog* catalog;
    uint8_t version_major, version_minor;
    std::map<uint16_t, Process> processes;
    std::vector<uint16_t> running;
    uint16_t shell_psp, current_psp;
    FarPtr dta;
    uint16_t last_exit;
    std::string console;
    std::optional<uint8_t> pending_scan;
    std::shared_ptr<const DosFiles::Saved> files_io;
};

std::shared_ptr<const void> Dos::save_state() const {
    auto s = std::make_shared<State>(State{drives_.save(), {}, cwd_, std::make_shared<const FileTable>(files_.copy()),
                                           environment_, faults_, catalog_, version_major_, version_minor_, processes_,
                                           running_, shell_psp_, current_psp_, dta_, last_exit_, console_,
                                           pending_scan_, files_io_.save()});
    for (const std::optional<Drive>& d : s->drives.drives)
        if (d && !d->read_only) s->folders.push_back(std::make_shared<const FolderSnapshot>(d->root));
    return s;
}

void Dos::restore_state(const void* saved) {
    const State& s = saved_as<State>(saved);
    for (const auto& folder : s.folders) folder->restore();
    drives_.restore(s.drives);
    cwd_ = s.cwd;
    files_ = s.files->copy();
    environment_ = s.environment;
    faults_ = s.faults;
    catalog_ = s.catalog;
    version_major_ = s.version_major;
    version_minor_ = s.version_minor;
    processes_ = s.processes;
    running_ = s.running;
    shell_psp_ = s.shell_psp;
    current_psp_ = s.current_psp;
    dta_ = s.dta;
    last_exit_ = s.last_exit;
    console_ = s.console;
    pending_scan_ = s.pending_scan;
    files_io_.restore(*s.files_io);
}

Dos& Dos::install(Machine& m) {
    if (Dos* d = m.get<Dos>()) return *d;
    Bios::install(m);
    return m.install<Dos>(m);
}

std::string Dos::output_of(uint16_t psp_seg) const {
    auto it = processes_.find(psp_seg);
    return it == processes_.end() ? std::string() : it->second.output;
}

bool Dos::is_resident(uint16_t psp_seg) const {
    auto it = processes_.find(psp_seg);
    return it != processes_.end() && it->second.resident;
}

OwnerId Dos::owner_of(uint16_t psp_seg) const {
    auto it = processes_.find(psp_seg);
    return it == processes_.end() ? kNoOwner : it->second.owner;
}

// --- console ---

void Dos::console_out(const std::string& s) {
    console_ += s;
    // What DOS prints reaches the screen through the BIOS, as the console device writes it.
    if (Bios* bios = m_.get<Bios>())
        for (char c : s) bios->teletype(uint8_t(c));
    auto it = processes_.find(current_psp_);
    if (it != processes_.end()) it->second.output += s;
}

void Dos::console_out(char c) { console_out(std::string(1, c)); }

uint8_t Dos::read_key(bool echo) {
    uint8_t c;
    if (pending_scan_) {
        c = *pending_scan_;
        pending_scan_.reset();
    } else {
        // The BIOS keyboard; with no key queued it fails the run rather than wait for ever.
        Regs k = dos_stack_regs();
        k.ax = 0x0000;
        m_.interrupt(0x16, k);
        c = k.al();
        if (c == 0) pending_scan_ = k.ah();  // an extended key comes as 0, then its scan code
    }
    if (echo && c != 0) console_out(char(c));
    return c;
}

std::optional<uint8_t> Dos::poll_key() {
    if (pending_scan_) return read_key(false);
    Regs k = dos_stack_regs();
    k.ax = 0x0100;
    m_.interrupt(0x16, k);
    if (k.zero()) return std::nullopt;
    return read_key(false);
}

void Dos::flush_keys() {
    pending_scan_.reset();
    for (;;) {
        Regs k = dos_stack_regs();
        k.ax = 0x0100;
        m_.interrupt(0x16, k);
        if (k.zero()) return;
        k = dos_stack_regs();
        k.ax = 0x0000;
        m_.interrupt(0x16, k);
    }
}

void Dos::console_services(Regs& r) {
    switch (r.ah()) {
    case 0x01: r.set_al(read_key(true)); break;
    case 0x02: console_out(char(r.dl())); r.set_al(r.dl()); break;
    case 0x06:
        if (r.dl() != 0xFF) {
            console_out(char(r.dl()));
            r.set_al(r.dl());
            break;
        }
        if (auto c = poll_key()) {
            r.set_al(*c);
            r.set_zero(false);
        } else {
            r.set_al(0);
            r.set_zero(true);
        }
        break;
    case 0x07:
    case 0x08: r.set_al(read_key(false)); break;
    case 0x09:
        console_out(m_.mem().read_string(FarPtr{r.ds, r.dx}, '$', kMaxDollarString));
        r.set_al('$');
        break;
    case 0x0B: {
        bool waiting = pending_scan_.has_value();
        if (!waiting) {
            Regs k = dos_stack_regs();
            k.ax = 0x0100;
            m_.interrupt(0x16, k);
            waiting = !k.zero();
        }
        r.set_al(waiting ? 0xFF : 0x00);
        break;
    }
    case 0x0C: {
        flush_keys();
        uint8_t then = r.al();
        if (then == 0x01 || then == 0x06 || then == 0x07 || then == 0x08) {
            r.set_ah(then);
            console_services(r);
            r.set_ah(0x0C);
        }
        break;
    }
    default: break;
    }
}

// --- memory ---

void Dos::take_memory_back(uint16_t segment, Regs& r) {
    uint16_t error = arena_.free(segment);
    if (error) {
        r.ax = error;
        r.set_carry(true);
        return;
    }
    r.set_carry(false);
    // The memory of a resident program is gone: so are its routines and its native object.
    auto it = processes_.find(segment);
    if (it != processes_.end() && it->second.resident) {
        OwnerId owner = it->second.owner;
        processes_.erase(it);
        if (owner != kNoOwner) m_.drop_owner(owner);
    }
}

void Dos::memory_services(Regs& r) {
    uint16_t largest = 0;
    switch (r.ah()) {
    case 0x48: {
        auto seg = arena_.allocate(r.bx, current_psp_, &largest);
        r.set_carry(!seg.ok());
        if (seg.ok()) {
            r.ax = seg.value;
        } else {
            r.ax = seg.error;
            if (seg.error == dos_error::kNotEnoughMemory) r.bx = largest;
        }
        break;
    }
    case 0x49: take_memory_back(r.es, r); break;
    case 0x4A: {
        uint16_t error = arena_.resize(r.es, r.bx, &largest);
        r.set_carry(error != 0);
        if (error) {
            r.ax = error;
            if (error == dos_error::kNotEnoughMemory) r.bx = largest;
        }
        break;
    }
    default: break;
    }
}

// --- dispatch ---

void Dos::int21(Regs& r) {
    m_.spend(m_.costs().dos_call_ns);
    const uint8_t ah = r.ah();
    if (ah <= 0x0C) return console_services(r);
    if (files_io_.handle(r)) return;
    switch (ah) {
    case 0x25: m_.set_vector(r.al(), FarPtr{r.ds, r.dx}); return;
    case 0x30:
        r.set_al(version_major_);
        r.set_ah(version_minor_);
        r.bx = 0;
        r.cx = 0;
        return;
    case 0x31: terminate(r.al(), true, r.dx);
    case 0x35: {
        FarPtr v = m_.vector(r.al());
        r.es = v.seg;
        r.bx = v.off;
        return;
    }
    case 0x48:
    case 0x49:
    case 0x4A: return memory_services(r);
    case 0x4B: return exec(r);
    case 0x4C: terminate(r.al(), false, 0);
    case 0x4D:
        r.ax = last_exit_;
        last_exit_ = 0;  // DOS hands the code out once
        return;
    case 0x50: current_psp_ = r.bx; return;
    case 0x51:
    case 0x62: r.bx = current_psp_; return;
    default:
        r.ax = dos_error::kInvalidFunction;
        r.set_carry(true);
        return;
    }
}

}  // namespace pc
