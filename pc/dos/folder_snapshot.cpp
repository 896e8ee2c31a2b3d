#include "pc/dos/folder_snapshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <stdexcept>
#include <system_error>

namespace pc {

namespace fs = std::filesystem;

namespace {
[[noreturn]] void host_error(const std::string& what, const fs::path& p) {
    throw std::runtime_error("snapshot of a drive folder: " + what + " " + p.string());
}

std::vector<uint8_t> read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) host_error("cannot read", p);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

bool same_time(const struct timespec& a, const struct timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// Every entry under the root, links not followed, folders before their contents.
std::vector<fs::path> walk(const fs::path& root) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::none, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        out.push_back(fs::relative(it->path(), root));
    if (ec) host_error("cannot list", root);
    return out;
}
}  // namespace

FolderSnapshot::FolderSnapshot(const fs::path& root) : root_(root) {
    std::string pattern = (root.parent_path() / ("." + root.filename().string() + ".held-XXXXXX")).string();
    if (::mkdtemp(pattern.data())) holding_ = pattern;
    size_t n = 0;
    for (const fs::path& rel : walk(root)) {
        Entry e;
        e.path = rel.string();
        const fs::path p = root / rel;
        if (::lstat(p.c_str(), &e.st) != 0) host_error("cannot look at", p);
        if (S_ISDIR(e.st.st_mode)) {
            e.folder = true;
        } else if (S_ISLNK(e.st.st_mode)) {
            e.is_link = true;
            e.link = fs::read_symlink(p).string();
        } else if (S_ISREG(e.st.st_mode)) {
            e.bytes = read_bytes(p);
            if (!holding_.empty()) {
                const fs::path held = holding_ / std::to_string(n++);
                if (::link(p.c_str(), held.c_str()) == 0) e.held = held;
            }
        } else {
            continue;  // no DOS program makes anything else
        }
        e.clean_ctime = e.st.st_ctim;
        entries_.push_back(std::move(e));
    }
}

FolderSnapshot::~FolderSnapshot() {
    if (holding_.empty()) return;
    std::error_code ec;
    fs::remove_all(holding_, ec);
}

bool FolderSnapshot::unchanged(const Entry& e, const struct stat& now) const {
    // A change time moves with every write, truncation, permission or time change, and no program can set it.
    return now.st_ino == e.st.st_ino && now.st_dev == e.st.st_dev && same_time(now.st_ctim, e.clean_ctime) &&
           now.st_size == e.st.st_size && now.st_mode == e.st.st_mode;
}

void FolderSnapshot::put_back(const Entry& e) const {
    const fs::path p = root_ / e.path;
    struct stat now {};
    const bool exists = ::lstat(p.c_str(), &now) == 0;
    if (exists && (now.st_ino != e.st.st_ino || now.st_dev != e.st.st_dev || !S_ISREG(now.st_mode))) {
        std::error_code ec;
        fs::remove_all(p, ec);
        if (ec) host_error("cannot remove", p);
    }
    const bool same_file = exists && now.st_ino == e.st.st_ino && now.st_dev == e.st.st_dev;
    if (!same_file && !e.held.empty() && ::link(e.held.c_str(), p.c_str()) != 0) host_error("cannot link back", p);
    // The bytes, through the file itself (written back even if read-only now: the owner may).
    ::chmod(p.c_str(), S_IRUSR | S_IWUSR);
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) host_error("cannot write", p);
    size_t done = 0;
    while (done < e.bytes.size()) {
        const ssize_t w = ::write(fd, e.bytes.data() + done, e.bytes.size() - done);
        if (w <= 0) {
            ::close(fd);
            host_error("cannot write", p);
        }
        done += size_t(w);
    }
    ::fchmod(fd, e.st.st_mode & 07777);
    const struct timespec times[2] = {e.st.st_atim, e.st.st_mtim};
    ::futimens(fd, times);
    struct stat after {};
    ::fstat(fd, &after);
    ::close(fd);
    e.clean_ctime = after.st_ctim;
}

void FolderSnapshot::restore() const {
    std::set<std::string> kept;
    for (const Entry& e : entries_) kept.insert(e.path);
    // What was made since goes, deepest first.
    std::vector<fs::path> now = walk(root_);
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        if (kept.count(it->string())) continue;
        std::error_code ec;
        fs::remove_all(root_ / *it, ec);
        if (ec) host_error("cannot remove", root_ / *it);
    }
    for (const Entry& e : entries_) {
        const fs::path p = root_ / e.path;
        struct stat st {};
        const bool exists = ::lstat(p.c_str(), &st) == 0;
        if (e.folder) {
            if (exists && !S_ISDIR(st.st_mode)) fs::remove_all(p);
            if (!exists || !S_ISDIR(st.st_mode)) fs::create_directory(p);
            ::chmod(p.c_str(), e.st.st_mode & 07777);
        } else if (e.is_link) {
            if (exists && S_ISLNK(st.st_mode) && fs::read_symlink(p).string() == e.link) continue;
            std::error_code ec;
            fs::remove_all(p, ec);
            fs::create_symlink(e.link, p);
        } else if (!exists || !unchanged(e, st)) {
            put_back(e);
        }
    }
}

}  // namespace pc
