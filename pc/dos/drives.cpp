#include "pc/dos/drives.h"

#include <fcntl.h>

#include <deque>
#include <stdexcept>
#include <system_error>

namespace pc {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinks = 16;  // links followed in one path: a loop of links ends here
constexpr int kMaxLooks = 8;   // looks at one name that keeps changing while it is walked

size_t slot(char letter) { return size_t(letter - 'A'); }
bool valid_letter(char letter) { return letter >= 'A' && letter <= 'Z'; }

// What one name in an open folder is, looked at without following it.
struct Look {
    enum Kind { missing, file, folder, link_to } kind = missing;
    struct stat st {};
    FolderFd opened;   // a folder on the way, open
    std::string target;  // where a link leads
};

Look look_at(const ConfinedOpen& how, const FolderFd& folder, const std::string& name, bool open_folder) {
    HostEntry e{folder, name};
    for (int tries = 0; tries < kMaxLooks; ++tries) {
        auto st = stat_entry(e);
        if (!st) return {};
        if (S_ISLNK(st->st_mode)) {
            if (auto target = read_link(e)) return Look{Look::link_to, *st, nullptr, *target};
            continue;  // it was a link a moment ago
        }
        if (!S_ISDIR(st->st_mode)) return Look{Look::file, *st, nullptr, {}};
        if (!open_folder) return Look{Look::folder, *st, nullptr, {}};
        int fd = how.open(folder->get(), name, O_PATH | O_DIRECTORY);
        if (fd >= 0) {
            auto opened = std::make_shared<const UniqueFd>(fd);
            struct stat now {};
            if (::fstat(fd, &now) == 0) return Look{Look::folder, now, opened, {}};
        }
        // Swapped for something else between the look and the open: look again.
    }
    return {};
}

// The names of a link's target, relative to the link's folder or, for an absolute target, to the drive's
// root (`from_root`). Nothing when an absolute target lies outside the drive.
std::optional<std::vector<std::string>> link_names(const std::string& target, const fs::path& root, bool& from_root) {
    std::string_view rest = target;
    from_root = !target.empty() && target.front() == '/';
    if (from_root) {
        std::string prefix = root.string();
        if (prefix.empty() || prefix.back() != '/') prefix += '/';
        if (target + "/" == prefix) rest = {};
        else if (target.compare(0, prefix.size(), prefix) == 0) rest.remove_prefix(prefix.size());
        else return std::nullopt;
    }
    std::vector<std::string> names;
    while (!rest.empty()) {
        size_t end = rest.find('/');
        std::string_view n = rest.substr(0, end);
        if (!n.empty()) names.emplace_back(n);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return names;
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
    int fd = ec ? -1 : ::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("drive " + std::string(1, letter) + ": " + folder.string() + " is no folder");
    Drive d;
    d.root = root;
    d.root_folder = std::make_shared<const UniqueFd>(fd);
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

DosResult<HostPath> Drives::resolve(const DosPath& p) {
    using R = DosResult<HostPath>;
    const Drive* d = find(p.drive);
    if (!d) return R::fail(dos_error::kPathNotFound);

    // A DOS name is looked up in its folder; a name from a link's target is a host name as it stands.
    // Each step knows whether it belongs to the path's last name, which decides the error it refuses with.
    struct Step {
        std::string name;
        bool dos;
        bool of_last;
    };
    std::deque<Step> steps;
    for (size_t i = 0; i < p.parts.size(); ++i) steps.push_back(Step{p.parts[i], true, i + 1 == p.parts.size()});
    std::vector<FolderFd> folders{d->root_folder};  // the folders walked through, the root first
    HostPath out;
    int links = 0;

    auto found = [&](HostEntry target, const struct stat& st) {
        out.target = std::move(target);
        out.exists = true;
        out.is_dir = S_ISDIR(st.st_mode);
        out.st = st;
        if (!out.is_link) out.entry = out.target;
        return R::of(std::move(out));
    };
    auto at_folder = [&]() {
        struct stat st {};
        if (::fstat(folders.back()->get(), &st) != 0) return R::fail(dos_error::kPathNotFound);
        return found(HostEntry{folders.back(), "."}, st);
    };
    if (steps.empty()) return at_folder();

    while (!steps.empty()) {
        Step s = std::move(steps.front());
        steps.pop_front();
        const bool last = steps.empty();
        const uint16_t refused = s.of_last ? dos_error::kAccessDenied : dos_error::kPathNotFound;
        if (!s.dos && s.name == ".") {
            if (last) return at_folder();
            continue;
        }
        if (!s.dos && s.name == "..") {
            if (folders.size() == 1) return R::fail(refused);  // above the drive's root
            folders.pop_back();
            if (last) return at_folder();
            continue;
        }
        std::optional<std::string> host = s.dos ? index_.find(folders.back()->get(), s.name) : std::optional(s.name);
        Look look = host ? look_at(opener_, folders.back(), *host, !last) : Look{};
        switch (look.kind) {
        case Look::missing:
            if (last && s.dos) {
                out.target = HostEntry{folders.back(), s.name};
                out.entry = out.target;
                return R::of(std::move(out));
            }
            return R::fail(refused);  // a folder on the way, or the end of a link, is not there
        case Look::file:
            if (!last) return R::fail(refused);
            return found(HostEntry{folders.back(), *host}, look.st);
        case Look::folder:
            if (last) return found(HostEntry{folders.back(), *host}, look.st);
            folders.push_back(std::move(look.opened));
            continue;
        case Look::link_to: {
            if (++links > kMaxLinks) return R::fail(refused);
            if (s.dos && s.of_last) {
                out.entry = HostEntry{folders.back(), *host};
                out.is_link = true;
            }
            bool from_root = false;
            auto names = link_names(look.target, d->root, from_root);
            if (!names) return R::fail(refused);  // leads out of the drive
            if (from_root) folders.resize(1);
            if (names->empty()) names->push_back(".");
            for (auto it = names->rbegin(); it != names->rend(); ++it) steps.push_front(Step{*it, false, s.of_last});
            continue;
        }
        }
    }
    return R::fail(dos_error::kPathNotFound);
}

DosResult<FolderFd> Drives::open_folder(const DosPath& p) {
    using R = DosResult<FolderFd>;
    auto h = resolve(p);
    if (!h.ok() || !h.value.exists || !h.value.is_dir) return R::fail(dos_error::kPathNotFound);
    if (h.value.target.name == ".") return R::of(h.value.target.folder);
    int fd = opener_.open(h.value.target.dir(), h.value.target.name, O_PATH | O_DIRECTORY);
    if (fd < 0) return R::fail(dos_error::kPathNotFound);
    return R::of(std::make_shared<const UniqueFd>(fd));
}

uint8_t Drives::extra_attributes(FileKey file, bool is_dir) const {
    auto it = attributes_.find(file);
    if (it != attributes_.end()) return it->second;
    return is_dir ? 0 : 0x20;  // files carry the archive bit until someone clears it
}

void Drives::set_extra_attributes(FileKey file, bool is_dir, uint8_t attributes) {
    attributes_[file] = attributes & (is_dir ? 0x27 : 0x26);
}

void Drives::set_extra_attributes(const fs::path& host, uint8_t attributes) {
    struct stat st {};
    if (::stat(host.c_str(), &st) == 0) set_extra_attributes(file_key(st), S_ISDIR(st.st_mode), attributes);
}

}  // namespace pc
