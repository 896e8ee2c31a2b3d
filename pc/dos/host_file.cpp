#include "pc/dos/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <system_error>

namespace pc {

namespace fs = std::filesystem;

std::optional<HostFile> HostFile::open(const fs::path& p, bool read, bool write) {
    int flags = (read && write) ? O_RDWR : write ? O_WRONLY : O_RDONLY;
    int fd = ::open(p.c_str(), flags | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    return HostFile(fd);
}

std::optional<HostFile> HostFile::create(const fs::path& p, bool exclusive) {
    int flags = O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | (exclusive ? O_EXCL : 0);
    int fd = ::open(p.c_str(), flags, 0666);
    if (fd < 0) return std::nullopt;
    return HostFile(fd);
}

HostFile& HostFile::operator=(HostFile&& o) noexcept {
    if (this != &o) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = o.fd_;
        o.fd_ = -1;
    }
    return *this;
}

HostFile::~HostFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<size_t> HostFile::read_at(uint64_t pos, std::span<uint8_t> out) const {
    size_t done = 0;
    while (done < out.size()) {
        ssize_t n = ::pread(fd_, out.data() + done, out.size() - done, off_t(pos + done));
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        done += size_t(n);
    }
    return done;
}

std::optional<size_t> HostFile::write_at(uint64_t pos, std::span<const uint8_t> in) const {
    size_t done = 0;
    while (done < in.size()) {
        ssize_t n = ::pwrite(fd_, in.data() + done, in.size() - done, off_t(pos + done));
        if (n <= 0) return std::nullopt;
        done += size_t(n);
    }
    return done;
}

uint64_t HostFile::size() const {
    struct stat st {};
    return ::fstat(fd_, &st) == 0 ? uint64_t(st.st_size) : 0;
}

bool HostFile::resize(uint64_t size) const { return ::ftruncate(fd_, off_t(size)) == 0; }

uint32_t host_stamp(const fs::path& p) {
    std::error_code ec;
    auto t = fs::last_write_time(p, ec);
    if (ec) return 0;
    std::time_t secs = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(t)));
    std::tm tm{};
    gmtime_r(&secs, &tm);
    int year = tm.tm_year + 1900;
    if (year < 1980) return (1u << 5 | 1u) << 16;  // 1980-01-01 00:00:00, the first stamp DOS can show
    if (year > 2107) year = 2107;
    uint32_t date = uint32_t(((year - 1980) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
    uint32_t time = uint32_t((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
    return (date << 16) | time;
}

bool set_host_stamp(const fs::path& p, uint32_t stamp) {
    uint16_t date = uint16_t(stamp >> 16), time = uint16_t(stamp);
    std::tm tm{};
    tm.tm_year = 80 + (date >> 9);
    tm.tm_mon = ((date >> 5) & 15) - 1;
    tm.tm_mday = date & 31;
    tm.tm_hour = time >> 11;
    tm.tm_min = (time >> 5) & 63;
    tm.tm_sec = (time & 31) * 2;
    std::time_t secs = timegm(&tm);
    auto sys = std::chrono::system_clock::from_time_t(secs);
    std::error_code ec;
    fs::last_write_time(p, std::chrono::file_clock::from_sys(sys), ec);
    return !ec;
}

bool host_writable(const fs::path& p) {
    std::error_code ec;
    auto perms = fs::status(p, ec).permissions();
    return !ec && (perms & fs::perms::owner_write) != fs::perms::none;
}

bool set_host_writable(const fs::path& p, bool writable) {
    std::error_code ec;
    fs::permissions(p, fs::perms::owner_write, writable ? fs::perm_options::add : fs::perm_options::remove, ec);
    return !ec;
}

}  // namespace pc
