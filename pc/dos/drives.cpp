#include "pc/dos/drives.h"

#include <stdexcept>
#include <system_error>

namespace pc {

namespace fs = std::filesystem;

namespace {

bool inside(const fs::path& root, const fs::path& p) {
    fs::path rel = p.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}

size_t slot(char letter) { return size_t(letter - 'A'); }
bool valid_letter(char letter) { return letter >= 'A' && letter <= 'Z'; }

// The canonical target of `p`, or nothing when it leads nowhere.
std::optional<fs::path> canonical_target(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::canonical(p, ec);
    if (ec) return std::nullopt;
    return c;
}

}  // namespace

bool Drive::consume_fault(int& counter) {
    if (counter == 0) return false;
    if (counter > 0) --counter;
    return true;
}

uint64_t Drive::take_space(uint64_t want) {
    uint64_t got = want < free_bytes ? want : free_bytes;
    free_bytes -= got;
    return got;
}

void Drive::give_space(uint64_t bytes) {
    free_bytes = bytes > total_bytes - free_bytes ? total_bytes : free_bytes + bytes;
}

void Drives::map(char letter, const fs::path& folder, bool read_only) {
    if (!valid_letter(letter)) throw std::runtime_error(std::string("no drive letter: ") + letter);
    std::error_code ec;
    fs::path root = fs::canonical(folder, ec);
    if (ec || !fs::is_directory(root)) throw std::runtime_error("drive " + std::string(1, letter) + ": " + folder.string() + " is no folder");
    Drive d;
    d.root = root;
    d.read_only = read_only;
    drives_[slot(letter)] = d;
}

void Drives::unmap(char letter) {
    if (valid_letter(letter)) drives_[slot(letter)].reset();
}

Drive* Drives::mapped(char letter) {
    if (!valid_letter(letter) || !drives_[slot(letter)]) return nullptr;
    return &*drives_[slot(letter)];
}

Drive* Drives::find(char letter) {
    Drive* d = mapped(letter);
    return d && !d->missing ? d : nullptr;
}

const Drive* Drives::find(char letter) const { return const_cast<Drives*>(this)->find(letter); }

std::optional<fs::path> find_host_entry(const fs::path& dir, const std::string& dos_name) {
    std::error_code ec;
    std::optional<fs::path> best;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (to_upper_ascii(name) != dos_name || !is_dos_visible(name)) continue;
        if (!best || name < best->filename().string()) best = it->path();
    }
    return best;
}

DosResult<HostPath> Drives::resolve(const DosPath& p) const {
    using R = DosResult<HostPath>;
    const Drive* d = find(p.drive);
    if (!d) return R::fail(dos_error::kPathNotFound);
    fs::path cur = d->root;
    for (size_t i = 0; i < p.parts.size(); ++i) {
        bool last = i + 1 == p.parts.size();
        auto entry = find_host_entry(cur, p.parts[i]);
        if (!entry) {
            if (!last) return R::fail(dos_error::kPathNotFound);
            return R::of(HostPath{cur / p.parts[i], false, false});
        }
        // A link is followed only when it ends inside the drive.
        auto target = canonical_target(*entry);
        if (!target || !inside(d->root, *target))
            return R::fail(last ? dos_error::kAccessDenied : dos_error::kPathNotFound);
        std::error_code ec;
        bool dir = fs::is_directory(*target, ec);
        if (!last && !dir) return R::fail(dos_error::kPathNotFound);
        if (last) return R::of(HostPath{*target, true, dir});
        cur = *target;
    }
    return R::of(HostPath{cur, true, true});
}

uint8_t Drives::extra_attributes(const fs::path& host, bool is_dir) const {
    auto it = attributes_.find(host);
    if (it != attributes_.end()) return it->second;
    return is_dir ? 0 : 0x20;  // files carry the archive bit until someone clears it
}

void Drives::set_extra_attributes(const fs::path& host, uint8_t attributes) { attributes_[host] = attributes & 0x26; }

}  // namespace pc
