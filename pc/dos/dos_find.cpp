// Find first and find next (int 21h 4Eh, 4Fh): matches in the DTA.

#include "pc/dos/dos_files.h"
#include "pc/dos/host_file.h"

namespace pc {

namespace {

// The DTA of a search: 21 bytes kept by DOS, then what was found.
constexpr uint16_t kDtaSlot = 0x00;   // word: which search this is
constexpr uint16_t kDtaTag = 0x02;    // dword: tells a live search from an old DTA
constexpr uint16_t kDtaNext = 0x06;   // word: index of the next entry to look at
constexpr uint16_t kDtaAttribute = 0x15;
constexpr uint16_t kDtaTime = 0x16;
constexpr uint16_t kDtaDate = 0x18;
constexpr uint16_t kDtaSize = 0x1A;
constexpr uint16_t kDtaName = 0x1E;
constexpr size_t kMaxSearches = 64;  // older searches are forgotten, as DOS forgets nothing it never kept

constexpr uint8_t kHidden = 0x02, kSystem = 0x04, kDirectory = 0x10;

std::string fcb_field(const std::string& part, size_t width) {
    std::string out;
    for (char c : part) {
        if (out.size() == width) break;
        if (c == '*') {
            out.resize(width, '?');
            break;
        }
        out.push_back(c);
    }
    out.resize(width, ' ');
    return out;
}

}  // namespace

std::string fcb_pattern(const std::string& name) {
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    return fcb_field(base, 8) + fcb_field(ext, 3);
}

bool fcb_matches(const std::string& pattern, const std::string& dos_name) {
    std::string n = fcb_pattern(dos_name);
    for (size_t i = 0; i < 11; ++i)
        if (pattern[i] != '?' && pattern[i] != n[i]) return false;
    return true;
}

void DosFiles::find_first(Regs& r) {
    auto path = parse_at(FarPtr{r.ds, r.dx}, true);
    if (!path.ok() || path.value.is_root()) return (void)(r.ax = dos_error::kPathNotFound, r.set_carry(true));
    std::string pattern = fcb_pattern(path.value.parts.back());
    path.value.parts.pop_back();
    auto folder = drives_.open_folder(path.value);
    if (!folder.ok()) return (void)(r.ax = dos_error::kPathNotFound, r.set_carry(true));

    uint16_t slot = next_search_;
    next_search_ = uint16_t((next_search_ + 1) % kMaxSearches);
    Search& s = searches_[slot];
    s = Search{folder.value, path.value, {}, uint8_t(r.cx), next_tag_++};
    for (auto& n : drives_.index().list(folder.value->get()))
        if (fcb_matches(pattern, n.dos) && s.names.size() < 0xFFFF) s.names.push_back(std::move(n));
    Memory& mem = m_.mem();
    mem.write16(dta_ + kDtaSlot, slot);
    mem.write32(dta_ + kDtaTag, s.tag);
    if (!fill_dta(s, 0)) return (void)(r.ax = dos_error::kNoMoreFiles, r.set_carry(true));
    r.set_carry(false);
}

void DosFiles::find_next(Regs& r) {
    Memory& mem = m_.mem();
    auto it = searches_.find(mem.read16(dta_ + kDtaSlot));
    if (it == searches_.end() || it->second.tag != mem.read32(dta_ + kDtaTag) ||
        !fill_dta(it->second, mem.read16(dta_ + kDtaNext))) {
        r.ax = dos_error::kNoMoreFiles;
        r.set_carry(true);
        return;
    }
    r.set_carry(false);
}

bool DosFiles::fill_dta(Search& s, uint16_t from) {
    for (size_t i = from; i < s.names.size(); ++i) {
        const FolderIndex::Name& n = s.names[i];
        auto st = stat_entry(HostEntry{s.folder, n.host});
        if (!st) continue;  // gone since find first
        if (S_ISLNK(st->st_mode)) {
            // A link shows as what it leads to; one that leads out of the drive, or nowhere, is no entry.
            DosPath p = s.dir;
            p.parts.push_back(n.dos);
            auto target = drives_.resolve(p);
            if (!target.ok() || !target.value.exists) continue;
            st = target.value.st;
        }
        uint8_t a = dos_attributes(*st);
        // Hidden, system and directory entries only when the caller asks for them.
        if ((a & (kHidden | kSystem | kDirectory)) & ~s.attributes) continue;
        Memory& mem = m_.mem();
        uint32_t stamp = dos_stamp(*st);
        uint64_t size = S_ISDIR(st->st_mode) ? 0 : uint64_t(st->st_size);
        mem.write16(dta_ + kDtaNext, uint16_t(i + 1));
        mem.write8(dta_ + kDtaAttribute, a);
        mem.write16(dta_ + kDtaTime, uint16_t(stamp));
        mem.write16(dta_ + kDtaDate, uint16_t(stamp >> 16));
        mem.write32(dta_ + kDtaSize, uint32_t(size > 0xFFFFFFFFull ? 0xFFFFFFFFull : size));
        for (uint16_t k = 0; k < 13; ++k)
            mem.write8(dta_ + uint16_t(kDtaName + k), k < n.dos.size() ? uint8_t(n.dos[k]) : 0);
        return true;
    }
    return false;
}

}  // namespace pc
