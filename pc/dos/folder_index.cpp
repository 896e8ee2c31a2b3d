#include "pc/dos/folder_index.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>

#include <algorithm>

#include "pc/dos/dos_path.h"

namespace pc {

namespace {

constexpr uint32_t kNotices = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR;

void add(std::map<std::string, std::vector<std::string>>& names, const std::string& host) {
    auto& spellings = names[to_upper_ascii(host)];
    auto it = std::lower_bound(spellings.begin(), spellings.end(), host);
    if (it == spellings.end() || *it != host) spellings.insert(it, host);
}

void drop(std::map<std::string, std::vector<std::string>>& names, const std::string& host) {
    auto it = names.find(to_upper_ascii(host));
    if (it == names.end()) return;
    std::erase(it->second, host);
    if (it->second.empty()) names.erase(it);
}

std::map<std::string, std::vector<std::string>> read_folder(int folder) {
    std::map<std::string, std::vector<std::string>> names;
    int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return names;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return names;
    }
    while (const dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (is_dos_visible(name)) add(names, name);
    }
    ::closedir(dir);
    return names;
}

}  // namespace

std::optional<std::string> FolderIndex::find(int folder, const std::string& dos_name) {
    Names scratch;
    const Names& names = names_of(folder, scratch);
    auto it = names.find(dos_name);
    if (it == names.end()) return std::nullopt;
    return it->second.front();
}

std::vector<FolderIndex::Name> FolderIndex::list(int folder) {
    Names scratch;
    std::vector<Name> out;
    for (const auto& [dos, spellings] : names_of(folder, scratch)) out.push_back(Name{dos, spellings.front()});
    return out;
}

const FolderIndex::Names& FolderIndex::names_of(int folder, Names& scratch) {
    catch_up();
    struct stat st {};
    if (::fstat(folder, &st) != 0) return scratch;
    const FileKey key = file_key(st);
    if (auto it = folders_.find(key); it != folders_.end()) return it->second.names;
    scratch = read_folder(folder);
    if (scratch.size() < kKeepFrom || folders_.size() >= kMaxKept || !start_notices()) return scratch;
    // The watch is set on the folder that is open, whatever its path has become.
    std::string self = "/proc/self/fd/" + std::to_string(folder);
    int watch = ::inotify_add_watch(notices_.get(), self.c_str(), kNotices);
    if (watch < 0) return scratch;
    // Read once more: what changed before the watch is in this reading, what changes later comes as a
    // notice (adding a name twice or dropping a missing one changes nothing).
    Folder& kept = folders_[key];
    kept.names = read_folder(folder);
    kept.watch = watch;
    by_watch_[watch] = key;
    return kept.names;
}

bool FolderIndex::start_notices() {
    if (notices_) return true;
    if (notices_failed_) return false;
    notices_.reset(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    notices_failed_ = !notices_;
    return bool(notices_);
}

void FolderIndex::catch_up() {
    if (!notices_) return;
    alignas(struct inotify_event) char buf[16384];
    for (;;) {
        ssize_t n = ::read(notices_.get(), buf, sizeof buf);
        if (n <= 0) return;  // EAGAIN: every notice so far is read
        for (ssize_t at = 0; at < n;) {
            const auto* ev = reinterpret_cast<const struct inotify_event*>(buf + at);
            at += ssize_t(sizeof(struct inotify_event) + ev->len);
            if (ev->mask & IN_Q_OVERFLOW) {
                forget_all();  // notices were lost: read every folder afresh
                continue;
            }
            auto w = by_watch_.find(ev->wd);
            if (w == by_watch_.end()) continue;
            if (ev->mask & IN_IGNORED) {  // the folder is gone
                folders_.erase(w->second);
                by_watch_.erase(w);
                continue;
            }
            if (ev->len == 0) continue;
            std::string name(ev->name);
            if (!is_dos_visible(name)) continue;
            Names& names = folders_[w->second].names;
            if (ev->mask & (IN_CREATE | IN_MOVED_TO)) add(names, name);
            if (ev->mask & (IN_DELETE | IN_MOVED_FROM)) drop(names, name);
        }
    }
}

void FolderIndex::forget_all() {
    for (const auto& [watch, key] : by_watch_) ::inotify_rm_watch(notices_.get(), watch);
    by_watch_.clear();
    folders_.clear();
}

}  // namespace pc
