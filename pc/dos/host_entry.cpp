#include "pc/dos/host_entry.h"

#include <fcntl.h>

#include <ctime>
#include <vector>

namespace pc {

FileKey file_key(const struct stat& st) { return FileKey{uint64_t(st.st_dev), uint64_t(st.st_ino)}; }

std::optional<struct stat> stat_entry(const HostEntry& e) {
    struct stat st {};
    if (::fstatat(e.dir(), e.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    return st;
}

std::optional<std::string> read_link(const HostEntry& e) {
    std::vector<char> buf(256);
    for (;;) {
        ssize_t n = ::readlinkat(e.dir(), e.name.c_str(), buf.data(), buf.size());
        if (n < 0) return std::nullopt;
        if (size_t(n) < buf.size()) return std::string(buf.data(), size_t(n));
        if (buf.size() >= 65536) return std::nullopt;
        buf.resize(buf.size() * 2);
    }
}

bool remove_entry(const HostEntry& e) { return ::unlinkat(e.dir(), e.name.c_str(), 0) == 0; }

bool make_folder(const HostEntry& e) { return ::mkdirat(e.dir(), e.name.c_str(), 0777) == 0; }

bool rename_entry(const HostEntry& from, const HostEntry& to) {
    return ::renameat(from.dir(), from.name.c_str(), to.dir(), to.name.c_str()) == 0;
}

bool set_entry_writable(const HostEntry& e, bool writable) {
    auto st = stat_entry(e);
    if (!st || S_ISLNK(st->st_mode)) return false;
    mode_t mode = st->st_mode & 07777;
    mode = writable ? (mode | S_IWUSR) : (mode & ~mode_t(S_IWUSR));
    // Without following a link: should the entry have become one since the look, the call fails.
    return ::fchmodat(e.dir(), e.name.c_str(), mode, AT_SYMLINK_NOFOLLOW) == 0;
}

uint32_t dos_stamp(const struct stat& st) {
    std::time_t secs = st.st_mtim.tv_sec;
    std::tm tm{};
    gmtime_r(&secs, &tm);
    int year = tm.tm_year + 1900;
    if (year < 1980) return (1u << 5 | 1u) << 16;  // 1980-01-01 00:00:00, the first stamp DOS can show
    if (year > 2107) year = 2107;
    uint32_t date = uint32_t(((year - 1980) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
    uint32_t time = uint32_t((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
    return (date << 16) | time;
}

struct timespec host_time(uint32_t stamp) {
    uint16_t date = uint16_t(stamp >> 16), time = uint16_t(stamp);
    std::tm tm{};
    tm.tm_year = 80 + (date >> 9);
    tm.tm_mon = ((date >> 5) & 15) - 1;
    tm.tm_mday = date & 31;
    tm.tm_hour = time >> 11;
    tm.tm_min = (time >> 5) & 63;
    tm.tm_sec = (time & 31) * 2;
    struct timespec ts {};
    ts.tv_sec = timegm(&tm);
    return ts;
}

}  // namespace pc
