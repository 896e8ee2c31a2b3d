#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace pc {

// An open host file behind a DOS handle. Opened without following a final symbolic link, so that a link
// swapped in after the path was checked leads nowhere.
class HostFile {
public:
    static std::optional<HostFile> open(const std::filesystem::path& p, bool read, bool write);
    // Creates the file or empties an existing one; `exclusive` fails when it exists.
    static std::optional<HostFile> create(const std::filesystem::path& p, bool exclusive);

    HostFile(HostFile&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    HostFile& operator=(HostFile&& o) noexcept;
    HostFile(const HostFile&) = delete;
    HostFile& operator=(const HostFile&) = delete;
    ~HostFile();

    // Bytes moved, or nothing on a host error.
    std::optional<size_t> read_at(uint64_t pos, std::span<uint8_t> out) const;
    std::optional<size_t> write_at(uint64_t pos, std::span<const uint8_t> in) const;
    uint64_t size() const;
    bool resize(uint64_t size) const;

private:
    explicit HostFile(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// A DOS file stamp: time in the low word (hours, minutes, seconds / 2), date in the high word (years since
// 1980, month, day), in UTC so that the same file shows the same stamp on every host.
uint32_t host_stamp(const std::filesystem::path& p);
bool set_host_stamp(const std::filesystem::path& p, uint32_t stamp);

// The read-only attribute of DOS is the host's write permission of the owner.
bool host_writable(const std::filesystem::path& p);
bool set_host_writable(const std::filesystem::path& p, bool writable);

}  // namespace pc
