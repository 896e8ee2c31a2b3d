#include "pc/dos/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pc {

std::optional<HostFile> HostFile::open(const ConfinedOpen& how, const HostEntry& e, bool read, bool write) {
    int flags = (read && write) ? O_RDWR : write ? O_WRONLY : O_RDONLY;
    int fd = how.open(e.dir(), e.name, flags | O_NOCTTY | O_NONBLOCK);  // a pipe in its place must not block
    if (fd < 0) return std::nullopt;
    HostFile f(fd);
    // A device or a pipe that a host process put in place of a file is no DOS file.
    auto st = f.stat();
    if (!st || !S_ISREG(st->st_mode)) return std::nullopt;
    return f;
}

std::optional<HostFile> HostFile::create(const ConfinedOpen& how, const HostEntry& e, bool exclusive) {
    int flags = O_RDWR | O_CREAT | O_NOCTTY | O_NONBLOCK | (exclusive ? O_EXCL : 0);
    int fd = how.open(e.dir(), e.name, flags, 0666);
    if (fd < 0) return std::nullopt;
    HostFile f(fd);
    auto st = f.stat();
    if (!st || !S_ISREG(st->st_mode) || !f.resize(0)) return std::nullopt;
    return f;
}

std::optional<size_t> HostFile::read_at(uint64_t pos, std::span<uint8_t> out) const {
    size_t done = 0;
    while (done < out.size()) {
        ssize_t n = ::pread(fd_.get(), out.data() + done, out.size() - done, off_t(pos + done));
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        done += size_t(n);
    }
    return done;
}

std::optional<size_t> HostFile::write_at(uint64_t pos, std::span<const uint8_t> in) const {
    size_t done = 0;
    while (done < in.size()) {
        ssize_t n = ::pwrite(fd_.get(), in.data() + done, in.size() - done, off_t(pos + done));
        if (n <= 0) return std::nullopt;
        done += size_t(n);
    }
    return done;
}

uint64_t HostFile::size() const {
    // The end found by a seek, not fstat: a timestamp looked at makes the kernel stamp the next write
    // finely, which costs every page a swap file grows by. The descriptor's own position is not used
    // (reads and writes give theirs).
    const off_t end = ::lseek(fd_.get(), 0, SEEK_END);
    return end < 0 ? 0 : uint64_t(end);
}

std::optional<HostFile> HostFile::duplicate() const {
    const int fd = ::fcntl(fd_.get(), F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    return HostFile(fd);
}

bool HostFile::resize(uint64_t size) const { return ::ftruncate(fd_.get(), off_t(size)) == 0; }

std::optional<struct stat> HostFile::stat() const {
    struct stat st {};
    if (::fstat(fd_.get(), &st) != 0) return std::nullopt;
    return st;
}

bool HostFile::set_stamp(uint32_t stamp) const {
    struct timespec times[2] = {{0, UTIME_OMIT}, host_time(stamp)};
    return ::futimens(fd_.get(), times) == 0;
}

bool HostFile::set_writable(bool writable) const {
    auto st = stat();
    if (!st) return false;
    mode_t mode = st->st_mode & 07777;
    return ::fchmod(fd_.get(), writable ? (mode | S_IWUSR) : (mode & ~mode_t(S_IWUSR))) == 0;
}

uint32_t host_stamp(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? dos_stamp(st) : 0;
}

}  // namespace pc
