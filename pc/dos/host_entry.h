#pragma once
#include <sys/stat.h>
#include <unistd.h>

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace pc {

// A host file descriptor that closes itself.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& o) noexcept {
        if (this != &o) reset(std::exchange(o.fd_, -1));
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { reset(); }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_ = -1;
};

// An open host folder, shared by the paths resolved through it and the searches that list it. Every file
// call of DOS acts relative to one, so a folder that the host renames or swaps for a link afterwards is
// never walked into by name.
using FolderFd = std::shared_ptr<const UniqueFd>;

// One entry of a host folder: the folder, open, and the entry's host name in it ("." for the folder itself).
struct HostEntry {
    FolderFd folder;
    std::string name;

    int dir() const { return folder ? folder->get() : -1; }
};

// Which host file an entry is, whatever name leads to it.
struct FileKey {
    uint64_t device = 0;
    uint64_t inode = 0;
    auto operator<=>(const FileKey&) const = default;
};

FileKey file_key(const struct stat& st);

// The entry itself, never what a link leads to.
std::optional<struct stat> stat_entry(const HostEntry& e);
std::optional<std::string> read_link(const HostEntry& e);
bool remove_entry(const HostEntry& e);
bool make_folder(const HostEntry& e);
bool rename_entry(const HostEntry& from, const HostEntry& to);
// The owner's write permission of a file (the DOS read-only attribute); refused for a link.
bool set_entry_writable(const HostEntry& e, bool writable);

// The read-only attribute of DOS is the owner's write permission of a host file.
inline bool owner_writable(const struct stat& st) { return (st.st_mode & S_IWUSR) != 0; }

// A DOS file stamp: time in the low word (hours, minutes, seconds / 2), date in the high word (years since
// 1980, month, day), in UTC so that the same file shows the same stamp on every host.
uint32_t dos_stamp(const struct stat& st);
// The host time of a DOS stamp, for futimens.
struct timespec host_time(uint32_t stamp);

}  // namespace pc
