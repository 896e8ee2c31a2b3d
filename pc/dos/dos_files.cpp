#include "pc/dos/dos_files.h"

#include <algorithm>
#include <random>

#include "pc/dos/host_file.h"

namespace pc {

namespace {

constexpr uint16_t kCopyChunk = 0x8000;
constexpr uint8_t kReadOnly = 0x01, kVolume = 0x08, kDirectory = 0x10, kArchive = 0x20;

void fail(Regs& r, uint16_t error) {
    r.ax = error;
    r.set_carry(true);
}

void ok(Regs& r) { r.set_carry(false); }

std::vector<uint8_t> read_memory(const Memory& mem, FarPtr p, uint16_t count) {
    std::vector<uint8_t> buf(count);
    mem.read_block(p, buf);  // wraps inside the segment
    return buf;
}

void write_memory(Memory& mem, FarPtr p, std::span<const uint8_t> bytes) {
    mem.write_block(p, bytes);
}

DeviceKind device_named(const std::string& dos_name) {
    std::string_view base = device_base(dos_name);
    if (base == "NUL") return DeviceKind::nul;
    if (base == "CON") return DeviceKind::console;
    return DeviceKind::none;
}

OpenFile device_file(DeviceKind kind, uint8_t mode) {
    OpenFile f;
    f.device = kind;
    f.mode = mode;
    return f;
}

}  // namespace

struct DosFiles::Saved {
    FarPtr dta;
    std::map<uint16_t, Search> searches;
    uint16_t next_search;
    uint32_t next_tag, unique_counter, unique_seed;
};

std::shared_ptr<const DosFiles::Saved> DosFiles::save() const {
    return std::make_shared<const Saved>(Saved{dta_, searches_, next_search_, next_tag_, unique_counter_, unique_seed_});
}

void DosFiles::restore(const Saved& s) {
    dta_ = s.dta;
    searches_ = s.searches;
    next_search_ = s.next_search;
    next_tag_ = s.next_tag;
    unique_counter_ = s.unique_counter;
    unique_seed_ = s.unique_seed;
}

DosFiles::DosFiles(Machine& m, Drives& drives, CurrentDirectories& cwd, FileTable& files, DosFaults& faults,
                   const uint16_t& current_psp, Console console)
    : m_(m), drives_(drives), cwd_(cwd), files_(files), faults_(faults), current_psp_(current_psp),
      console_(std::move(console)), unique_seed_(std::random_device{}()) {}

bool DosFiles::handle(Regs& r) {
    switch (r.ah()) {
    case 0x1A: dta_ = FarPtr{r.ds, r.dx}; return true;
    case 0x2F: r.es = dta_.seg; r.bx = dta_.off; return true;
    case 0x36: free_space(r); return true;
    case 0x39: make_directory(r); return true;
    case 0x3A: remove_directory(r); return true;
    case 0x3C: create(r, false); return true;
    case 0x3D: open(r); return true;
    case 0x3E: close(r); return true;
    case 0x3F: read(r); return true;
    case 0x40: write(r); return true;
    case 0x41: remove(r); return true;
    case 0x42: seek(r); return true;
    case 0x43: attributes(r); return true;
    case 0x4E: find_first(r); return true;
    case 0x4F: find_next(r); return true;
    case 0x56: rename(r); return true;
    case 0x57: stamp(r); return true;
    case 0x5A: create(r, true); return true;
    default: return false;
    }
}

DosResult<std::string> DosFiles::path_at(FarPtr p) const {
    std::string s = m_.mem().read_string(p, '\0', kMaxDosPath + 1);
    if (s.size() > kMaxDosPath) return DosResult<std::string>::fail(dos_error::kPathNotFound);
    return DosResult<std::string>::of(std::move(s));
}

DosResult<DosPath> DosFiles::parse_at(FarPtr p, bool wildcards) const {
    auto text = path_at(p);
    if (!text.ok()) return DosResult<DosPath>::fail(text.error);
    return parse_dos_path(text.value, cwd_, wildcards);
}

DosResult<Located> DosFiles::locate_at(FarPtr p) {
    auto path = parse_at(p);
    if (!path.ok()) return DosResult<Located>::fail(path.error);
    return locate(path.value);
}

DosResult<Located> DosFiles::locate(std::string_view text, bool wildcards) {
    using R = DosResult<Located>;
    auto path = parse_dos_path(text, cwd_, wildcards);
    if (!path.ok()) return R::fail(path.error);
    if (wildcards) {
        auto host = drives_.resolve(path.value);
        if (!host.ok()) return R::fail(host.error);
        return R::of(Located{path.value, std::move(host.value), drives_.find(path.value.drive)});
    }
    return locate(path.value);
}

DosResult<Located> DosFiles::locate(const DosPath& path) {
    using R = DosResult<Located>;
    DeviceKind device = path.is_root() ? DeviceKind::none : device_named(path.parts.back());
    if (device != DeviceKind::none) {
        // A device is found in any folder that exists; no host file of that name is ever reached.
        DosPath folder = path;
        folder.parts.pop_back();
        auto host = drives_.resolve(folder);
        if (!host.ok() || !host.value.exists || !host.value.is_dir) return R::fail(dos_error::kPathNotFound);
        return R::of(Located{path, HostPath{}, drives_.find(path.drive), device});
    }
    auto host = drives_.resolve(path);
    if (!host.ok()) return R::fail(host.error);
    return R::of(Located{path, std::move(host.value), drives_.find(path.drive)});
}

DosResult<OpenFile> DosFiles::open_entry(const Located& at, uint8_t mode) {
    using R = DosResult<OpenFile>;
    uint8_t access = mode & 7;
    if (access > 2) return R::fail(dos_error::kInvalidAccess);
    if (at.device != DeviceKind::none) return R::of(device_file(at.device, mode));
    if (!at.host.exists) return R::fail(dos_error::kFileNotFound);
    if (at.host.is_dir) return R::fail(dos_error::kAccessDenied);
    bool writes = access != 0;
    if (writes && (at.drive->read_only || !owner_writable(at.host.st))) return R::fail(dos_error::kAccessDenied);
    auto host = HostFile::open(drives_.opener(), at.host.target, access != 1, writes);
    if (!host) return R::fail(dos_error::kAccessDenied);
    OpenFile f;
    f.key = file_key(*host->stat());
    f.host = std::move(host);
    f.drive = at.dos.drive;
    f.mode = mode;
    return R::of(std::move(f));
}

DosResult<OpenFile> DosFiles::create_entry(const Located& at, uint8_t attributes, bool exclusive) {
    using R = DosResult<OpenFile>;
    if (attributes & (kVolume | kDirectory)) return R::fail(dos_error::kAccessDenied);
    if (at.device != DeviceKind::none) return R::of(device_file(at.device, 2));
    if (at.drive->read_only) return R::fail(dos_error::kAccessDenied);
    if (at.dos.is_root()) return R::fail(dos_error::kPathNotFound);
    if (at.host.exists && (at.host.is_dir || !owner_writable(at.host.st))) return R::fail(dos_error::kAccessDenied);
    uint64_t old_size = at.host.exists ? uint64_t(at.host.st.st_size) : 0;
    auto host = HostFile::create(drives_.opener(), at.host.target, exclusive);
    if (!host) return R::fail(dos_error::kAccessDenied);
    at.drive->give_space(old_size);
    OpenFile f;
    f.key = file_key(*host->stat());
    drives_.set_extra_attributes(f.key, false, uint8_t(attributes | kArchive));
    // The read-only attribute applies from the next open; this handle may still write, as in DOS.
    if (attributes & kReadOnly) host->set_writable(false);
    f.host = std::move(host);
    f.drive = at.dos.drive;
    f.mode = 2;
    return R::of(std::move(f));
}

DosResult<uint16_t> DosFiles::read_entry(OpenFile& f, std::span<uint8_t> out) {
    using R = DosResult<uint16_t>;
    if (f.device == DeviceKind::console) {
        // A line from the keyboard, as DOS reads the console: up to Enter, which comes back as CR LF.
        size_t n = 0;
        while (n < out.size()) {
            uint8_t c = console_.read();
            out[n++] = c;
            if (c == '\r') {
                if (n < out.size()) out[n++] = '\n';
                console_.write("\n");
                break;
            }
        }
        return R::of(uint16_t(n));
    }
    if (f.device != DeviceKind::none) return R::of(0);
    if (!f.can_read()) return R::fail(dos_error::kAccessDenied);
    Drive* d = drives_.find(f.drive);
    if (!d || d->read_fails()) return R::fail(dos_error::kReadFault);
    auto n = f.host->read_at(f.position, out);
    if (!n) return R::fail(dos_error::kReadFault);
    f.position += uint32_t(*n);
    return R::of(uint16_t(*n));
}

DosResult<uint16_t> DosFiles::write_entry(OpenFile& f, std::span<const uint8_t> in) {
    using R = DosResult<uint16_t>;
    if (f.device == DeviceKind::console) {
        console_.write(std::string(in.begin(), in.end()));
        return R::of(uint16_t(in.size()));
    }
    if (f.device != DeviceKind::none) return R::of(uint16_t(in.size()));
    if (!f.can_write()) return R::fail(dos_error::kAccessDenied);
    Drive* d = drives_.find(f.drive);
    if (!d) return R::fail(dos_error::kWriteFault);
    if (d->read_only) return R::fail(dos_error::kAccessDenied);
    if (d->write_fails()) return R::fail(dos_error::kWriteFault);

    const uint64_t size = f.host->size();
    const uint64_t pos = f.position;
    if (in.empty()) {
        // A write of no bytes sets the file's end at the file pointer.
        uint64_t end = pos;
        if (end > size) end = size + d->take_space(end - size);
        else d->give_space(size - end);
        if (!f.host->resize(end)) return R::fail(dos_error::kWriteFault);
        return R::of(0);
    }
    uint64_t n = in.size();
    if (pos + n > 0xFFFFFFFFull) n = pos >= 0xFFFFFFFFull ? 0 : 0xFFFFFFFFull - pos;
    if (pos + n > size) {
        uint64_t grow = pos + n - size;
        uint64_t got = d->take_space(grow);
        if (got < grow) {
            // Disk full: what fits is written, the carry stays clear.
            uint64_t end = size + got;
            n = end > pos ? end - pos : 0;
            if (n == 0) d->give_space(got);
        }
    }
    if (n == 0) return R::of(0);
    auto done = f.host->write_at(pos, in.first(size_t(n)));
    if (!done) return R::fail(dos_error::kWriteFault);
    f.position = uint32_t(pos + *done);
    return R::of(uint16_t(*done));
}

uint16_t DosFiles::handle_room() {
    HandleTable table(m_.mem(), current_psp_);
    if (faults_.handle_table_full || !table.free_slot() || files_.full()) return dos_error::kTooManyOpenFiles;
    return 0;
}

DosResult<uint16_t> DosFiles::add_handle(DosResult<OpenFile> f) {
    using R = DosResult<uint16_t>;
    if (!f.ok()) return R::fail(f.error);
    HandleTable table(m_.mem(), current_psp_);
    auto slot = table.free_slot();
    if (faults_.handle_table_full || !slot) return R::fail(dos_error::kTooManyOpenFiles);
    auto index = files_.add(std::move(f.value));
    if (!index) return R::fail(dos_error::kTooManyOpenFiles);
    table.set(*slot, *index);
    return R::of(*slot);
}

OpenFile* DosFiles::by_handle(uint16_t handle, uint8_t* sft_index) {
    HandleTable table(m_.mem(), current_psp_);
    uint8_t index = table.get(handle);
    if (index == psp::kUnusedHandle) return nullptr;
    if (sft_index) *sft_index = index;
    return files_.at(index);
}

std::array<uint8_t, psp::kDefaultHandles> DosFiles::inherit_handles(uint16_t parent_psp) {
    std::array<uint8_t, psp::kDefaultHandles> out;
    out.fill(psp::kUnusedHandle);
    if (parent_psp == 0) {
        // The first program: standard input, output and error on CON, then AUX and PRN.
        out = {FileTable::kCon, FileTable::kCon, FileTable::kCon, FileTable::kAux, FileTable::kPrn};
        for (size_t i = 5; i < out.size(); ++i) out[i] = psp::kUnusedHandle;
        return out;
    }
    HandleTable parent(m_.mem(), parent_psp);
    for (uint16_t h = 0; h < out.size(); ++h) {
        uint8_t index = parent.get(h);
        if (index == psp::kUnusedHandle || !files_.at(index)) continue;
        files_.retain(index);
        out[h] = index;
    }
    return out;
}

void DosFiles::close_all(uint16_t psp_seg) {
    HandleTable table(m_.mem(), psp_seg);
    for (uint16_t h = 0; h < table.size(); ++h) {
        uint8_t index = table.get(h);
        if (index == psp::kUnusedHandle) continue;
        release(index);
        table.set(h, psp::kUnusedHandle);
    }
}

void DosFiles::release(uint8_t index) {
    auto closed = files_.release(index);
    if (!closed || !closed->host) return;
    // A stamp set through a handle is the file's from its close on.
    if (closed->stamp) closed->host->set_stamp(*closed->stamp);
    // A file deleted while it was open gives back its space now, with what was written to it since.
    auto st = closed->host->stat();
    Drive* d = drives_.mapped(closed->drive);
    if (st && d && st->st_nlink == 0) gone(*d, *st);
}

void DosFiles::gone(Drive& d, const struct stat& st) {
    if (st.st_nlink > 1 || files_.holds(file_key(st))) return;
    d.give_space(uint64_t(st.st_size));
    drives_.forget_attributes(file_key(st));
}

uint8_t DosFiles::dos_attributes(const struct stat& st) const {
    bool dir = S_ISDIR(st.st_mode);
    uint8_t a = drives_.extra_attributes(file_key(st), dir);
    if (dir) a |= kDirectory;
    else if (!owner_writable(st)) a |= kReadOnly;
    return a;
}

void DosFiles::create(Regs& r, bool unique) {
    if (unique) return create_unique(r);
    auto at = locate_at(FarPtr{r.ds, r.dx});
    if (!at.ok()) return fail(r, at.error);
    // A create that cannot hand out a handle leaves the file as it was.
    if (uint16_t e = handle_room()) return fail(r, e);
    auto h = add_handle(create_entry(at.value, uint8_t(r.cx), false));
    if (!h.ok()) return fail(r, h.error);
    r.ax = h.value;
    ok(r);
}

uint32_t DosFiles::unique_start() {
    // The virtual time is the same in every run; the seed is not.
    uint64_t x = unique_seed_ ^ (m_.now_ns() / 1000) ^ (uint64_t(++unique_counter_) << 32);
    x = (x ^ (x >> 33)) * 0xFF51AFD7ED558CCDull;
    x = (x ^ (x >> 33)) * 0xC4CEB9FE1A85EC53ull;
    return uint32_t(x ^ (x >> 33));
}

void DosFiles::create_unique(Regs& r) {
    // DOS names a new file in the given directory and completes the caller's path.
    auto text = path_at(FarPtr{r.ds, r.dx});
    if (!text.ok()) return fail(r, text.error);
    const uint8_t attributes = uint8_t(r.cx);
    std::string dir = text.value;
    std::string lookup = dir;
    while (!lookup.empty() && (lookup.back() == '\\' || lookup.back() == '/')) lookup.pop_back();
    bool had_separator = lookup.size() != dir.size();
    if (lookup.empty()) lookup.assign(1, had_separator ? '\\' : '.');
    else if (lookup.back() == ':' && had_separator) lookup += '\\';
    if (!dir.empty() && !had_separator && dir.back() != ':') dir += '\\';
    auto folder = locate(lookup);
    if (!folder.ok()) return fail(r, folder.error);
    if (!folder.value.host.exists || !folder.value.host.is_dir) return fail(r, dos_error::kPathNotFound);
    if (folder.value.drive->read_only) return fail(r, dos_error::kAccessDenied);
    if (Drive::consume_fault(faults_.failing_create_unique)) return fail(r, dos_error::kAccessDenied);
    if (dir.size() + 8 > kMaxDosPath) return fail(r, dos_error::kPathNotFound);
    // Eight hex digits counted on from a name that differs run to run, until one is free: of as many names
    // in a row as the folder has entries, plus one, at least one is free, so the search ends; only a folder
    // that takes no more files (the host refuses) makes it fail.
    const uint32_t start = unique_start();
    auto listed = drives_.open_folder(folder.value.dos);
    if (!listed.ok()) return fail(r, dos_error::kPathNotFound);
    const size_t entries = drives_.index().list(listed.value->get()).size();
    uint16_t refused = dos_error::kAccessDenied;
    for (size_t attempt = 0, refusals = 0; attempt <= entries + refusals && refusals < 16; ++attempt) {
        const uint32_t n = start + uint32_t(attempt);
        char name[9];
        for (int i = 0; i < 8; ++i) name[i] = "0123456789ABCDEF"[(n >> (28 - 4 * i)) & 15];
        name[8] = 0;
        const std::string full = dir + name;
        auto at = locate(full);
        if (!at.ok()) return fail(r, at.error);
        if (at.value.host.exists) continue;
        if (uint16_t e = handle_room()) return fail(r, e);
        auto entry = create_entry(at.value, attributes, true);
        if (!entry.ok()) {
            // Taken between the look and the create, or refused by the host: another name, a few times.
            refused = entry.error;
            ++refusals;
            continue;
        }
        auto h = add_handle(std::move(entry));
        if (!h.ok()) return fail(r, h.error);
        m_.mem().write_string(FarPtr{r.ds, r.dx}, full);
        r.ax = h.value;
        return ok(r);
    }
    fail(r, refused);
}

void DosFiles::open(Regs& r) {
    auto at = locate_at(FarPtr{r.ds, r.dx});
    if (!at.ok()) return fail(r, at.error);
    if (uint16_t e = handle_room()) return fail(r, e);
    auto h = add_handle(open_entry(at.value, r.al()));
    if (!h.ok()) return fail(r, h.error);
    r.ax = h.value;
    ok(r);
}

void DosFiles::close(Regs& r) {
    uint8_t index = 0;
    if (!by_handle(r.bx, &index)) return fail(r, dos_error::kInvalidHandle);
    release(index);
    HandleTable(m_.mem(), current_psp_).set(r.bx, psp::kUnusedHandle);
    ok(r);
}

void DosFiles::read(Regs& r) {
    OpenFile* f = by_handle(r.bx);
    if (!f) return fail(r, dos_error::kInvalidHandle);
    std::vector<uint8_t> buf(r.cx);
    auto n = read_entry(*f, buf);
    if (!n.ok()) return fail(r, n.error);
    write_memory(m_.mem(), FarPtr{r.ds, r.dx}, std::span(buf).first(n.value));
    r.ax = n.value;
    ok(r);
}

void DosFiles::write(Regs& r) {
    OpenFile* f = by_handle(r.bx);
    if (!f) return fail(r, dos_error::kInvalidHandle);
    auto n = write_entry(*f, read_memory(m_.mem(), FarPtr{r.ds, r.dx}, r.cx));
    if (!n.ok()) return fail(r, n.error);
    r.ax = n.value;
    ok(r);
}

void DosFiles::remove(Regs& r) {
    auto at = locate_at(FarPtr{r.ds, r.dx});
    if (!at.ok()) return fail(r, at.error);
    if (at.value.device != DeviceKind::none) return fail(r, dos_error::kAccessDenied);
    const HostPath& h = at.value.host;
    if (!h.exists) return fail(r, dos_error::kFileNotFound);
    if (h.is_dir || at.value.drive->read_only || !owner_writable(h.st)) return fail(r, dos_error::kAccessDenied);
    // A link is a name of its own: deleting it leaves the file it leads to.
    if (!remove_entry(h.entry)) return fail(r, dos_error::kAccessDenied);
    if (!h.is_link) gone(*at.value.drive, h.st);
    ok(r);
}

// 56h: DS:DX names a file, ES:DI its new name on the same drive, which no file may have yet.
void DosFiles::rename(Regs& r) {
    auto from_text = path_at(FarPtr{r.ds, r.dx});
    if (!from_text.ok()) return fail(r, from_text.error);
    auto to_text = path_at(FarPtr{r.es, r.di});
    if (!to_text.ok()) return fail(r, to_text.error);
    auto from = locate(from_text.value);
    if (!from.ok()) return fail(r, from.error);
    auto to = locate(to_text.value);
    if (!to.ok()) return fail(r, to.error);
    if (from.value.device != DeviceKind::none || to.value.device != DeviceKind::none)
        return fail(r, dos_error::kAccessDenied);
    const HostPath& h = from.value.host;
    if (!h.exists) return fail(r, dos_error::kFileNotFound);
    if (from.value.drive != to.value.drive) return fail(r, dos_error::kNotSameDevice);
    if (to.value.dos.is_root()) return fail(r, dos_error::kPathNotFound);
    if (h.is_dir || from.value.drive->read_only || to.value.host.exists) return fail(r, dos_error::kAccessDenied);
    // A link is a name of its own: renaming it leaves the file it leads to where it is.
    if (!rename_entry(h.entry, to.value.host.target)) return fail(r, dos_error::kAccessDenied);
    ok(r);
}

void DosFiles::seek(Regs& r) {
    OpenFile* f = by_handle(r.bx);
    if (!f) return fail(r, dos_error::kInvalidHandle);
    if (r.al() > 2) return fail(r, dos_error::kInvalidFunction);
    int64_t offset = int32_t((uint32_t(r.cx) << 16) | r.dx);
    int64_t base = 0;
    if (r.al() == 1) base = f->position;
    if (r.al() == 2 && f->device == DeviceKind::none) base = int64_t(f->host->size());
    // DOS keeps the pointer in 32 bits and does not refuse one before the start; reads there find nothing.
    uint32_t pos = f->device == DeviceKind::none ? uint32_t(uint64_t(base + offset)) : 0;
    f->position = pos;
    r.dx = uint16_t(pos >> 16);
    r.ax = uint16_t(pos);
    ok(r);
}

void DosFiles::attributes(Regs& r) {
    if (r.al() > 1) return fail(r, dos_error::kInvalidFunction);
    auto at = locate_at(FarPtr{r.ds, r.dx});
    if (!at.ok()) return fail(r, at.error);
    if (at.value.device != DeviceKind::none) return fail(r, dos_error::kAccessDenied);
    const HostPath& h = at.value.host;
    if (!h.exists || at.value.dos.is_root()) return fail(r, dos_error::kFileNotFound);
    if (r.al() == 0) {
        uint8_t a = dos_attributes(h.st);
        r.cx = a;
        r.ax = a;
        return ok(r);
    }
    if (at.value.drive->read_only) return fail(r, dos_error::kAccessDenied);
    uint8_t want = uint8_t(r.cx);
    if ((r.cx & 0xFF00) || (want & (kVolume | kDirectory))) return fail(r, dos_error::kAccessDenied);
    // A directory keeps its read-only attribute in DOS only: DOS never refuses a change inside it for that,
    // so its host folder stays writable.
    if (!h.is_dir && !set_entry_writable(h.target, !(want & kReadOnly))) return fail(r, dos_error::kAccessDenied);
    drives_.set_extra_attributes(file_key(h.st), h.is_dir, want);
    ok(r);
}

void DosFiles::make_directory(Regs& r) {
    auto at = locate_at(FarPtr{r.ds, r.dx});
    if (!at.ok()) return fail(r, at.error);
    if (at.value.device != DeviceKind::none || at.value.drive->read_only || at.value.host.exists ||
        at.value.dos.is_root())
        return fail(r, dos_error::kAccessDenied);
    if (!make_folder(at.value.host.entry)) return fail(r, dos_error::kAccessDenied);
    ok(r);
}

void DosFiles::free_space(Regs& r) {
    char letter = r.dl() == 0 ? cwd_.drive : char('A' + r.dl() - 1);
    Drive* d = r.dl() > 26 ? nullptr : drives_.find(letter);
    if (!d) {
        r.ax = 0xFFFF;
        return;
    }
    // 512-byte sectors; clusters as large as it takes to count the disk in 16 bits.
    uint32_t per_cluster = 1;
    while (per_cluster < 128 && d->total_bytes / (512ull * per_cluster) > 0xFFFF) per_cluster *= 2;
    uint64_t cluster = 512ull * per_cluster;
    auto clamp = [](uint64_t v) { return uint16_t(v > 0xFFFF ? 0xFFFF : v); };
    r.ax = uint16_t(per_cluster);
    r.bx = clamp(d->free_bytes / cluster);
    r.cx = 512;
    r.dx = clamp(d->total_bytes / cluster);
}

void DosFiles::stamp(Regs& r) {
    OpenFile* f = by_handle(r.bx);
    if (!f) return fail(r, dos_error::kInvalidHandle);
    if (r.al() > 1) return fail(r, dos_error::kInvalidFunction);
    if (r.al() == 0) {
        auto st = f->host ? f->host->stat() : std::nullopt;
        uint32_t s = f->stamp ? *f->stamp : st ? dos_stamp(*st) : 0;
        r.cx = uint16_t(s);
        r.dx = uint16_t(s >> 16);
        return ok(r);
    }
    if (f->device == DeviceKind::none) f->stamp = (uint32_t(r.dx) << 16) | r.cx;
    ok(r);
}

DosResult<std::vector<uint8_t>> DosFiles::read_whole(const DosPath& path, size_t max) {
    using R = DosResult<std::vector<uint8_t>>;
    auto at = locate(path);
    if (!at.ok()) return R::fail(at.error);
    if (at.value.device != DeviceKind::none) return R::fail(dos_error::kFileNotFound);
    auto f = open_entry(at.value, 0);
    if (!f.ok()) return R::fail(f.error);
    uint64_t size = f.value.host->size();
    if (size > max) return R::fail(dos_error::kNotEnoughMemory);
    std::vector<uint8_t> bytes(size);
    size_t done = 0;
    while (done < bytes.size()) {
        size_t chunk = std::min<size_t>(kCopyChunk, bytes.size() - done);
        auto n = read_entry(f.value, std::span(bytes).subspan(done, chunk));
        if (!n.ok()) return R::fail(n.error);
        if (n.value == 0) break;
        done += n.value;
    }
    bytes.resize(done);
    return R::of(std::move(bytes));
}

uint16_t DosFiles::pour(OpenFile& in, OpenFile& out) {
    std::vector<uint8_t> buf(kCopyChunk);
    for (;;) {
        auto n = read_entry(in, buf);
        if (!n.ok()) return n.error;
        if (n.value == 0) return 0;
        auto w = write_entry(out, std::span(buf).first(n.value));
        if (!w.ok()) return w.error;
        if (w.value < n.value) return dos_error::kWriteFault;  // the disk is full
    }
}

uint16_t DosFiles::copy(const std::string& from, const std::string& to) {
    auto src = locate(from);
    if (!src.ok()) return src.error;
    auto in = open_entry(src.value, 0);
    if (!in.ok()) return in.error;
    auto dst = locate(to);
    if (!dst.ok()) return dst.error;
    if (dst.value.device != DeviceKind::none) {
        auto out = open_entry(dst.value, 1);
        return out.ok() ? pour(in.value, out.value) : out.error;
    }
    const HostPath& old = dst.value.host;
    if (old.exists && in.value.host && file_key(old.st) == in.value.key) return dos_error::kAccessDenied;
    if (old.exists && (old.is_dir || !owner_writable(old.st))) return dos_error::kAccessDenied;
    if (dst.value.dos.is_root()) return dos_error::kPathNotFound;
    if (dst.value.drive->read_only) return dos_error::kAccessDenied;

    // The copy is made under a host name that DOS cannot see, in the destination's folder.
    Located part = dst.value;
    part.host = HostPath{};
    DosResult<OpenFile> out = DosResult<OpenFile>::fail(dos_error::kAccessDenied);
    for (int attempt = 0; attempt < 16 && !out.ok(); ++attempt) {
        part.host.target = HostEntry{old.target.folder, ".copy-" + std::to_string(++unique_counter_)};
        out = create_entry(part, 0, true);
        if (out.error != dos_error::kAccessDenied) break;  // a name that is taken is worth another try
    }
    if (!out.ok()) return out.error;
    // Whatever ends the copy short of its rename (an error, or a machine fault while it reads, such as a
    // console with no key queued), the hidden file goes and gives its space back.
    struct PartFile {
        DosFiles& files;
        Drive& drive;
        const HostEntry& entry;
        OpenFile& out;
        bool kept = false;
        ~PartFile() {
            if (kept) return;
            auto copied = out.host->stat();
            remove_entry(entry);
            if (copied) drive.give_space(uint64_t(copied->st_size));
            files.drives_.forget_attributes(out.key);
        }
    } part_file{*this, *dst.value.drive, part.host.target, out.value};
    uint16_t error = pour(in.value, out.value);
    if (!error && !rename_entry(part.host.target, old.target)) error = dos_error::kAccessDenied;
    if (error) return error;
    part_file.kept = true;
    if (old.exists) gone(*dst.value.drive, old.st);
    return 0;
}

}  // namespace pc
