#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "pc/dos/confined_open.h"
#include "pc/dos/host_entry.h"

namespace pc {

// An open host file behind a DOS handle, opened from its folder without following a link.
class HostFile {
public:
    static std::optional<HostFile> open(const ConfinedOpen& how, const HostEntry& e, bool read, bool write);
    // Creates the file or empties an existing one; `exclusive` fails when it exists.
    static std::optional<HostFile> create(const ConfinedOpen& how, const HostEntry& e, bool exclusive);

    // Bytes moved, or nothing on a host error.
    std::optional<size_t> read_at(uint64_t pos, std::span<uint8_t> out) const;
    std::optional<size_t> write_at(uint64_t pos, std::span<const uint8_t> in) const;
    uint64_t size() const;
    bool resize(uint64_t size) const;
    std::optional<struct stat> stat() const;
    bool set_stamp(uint32_t stamp) const;
    bool set_writable(bool writable) const;
    // A second descriptor of the same open file (for a machine snapshot); nothing on a host error.
    std::optional<HostFile> duplicate() const;

private:
    explicit HostFile(int fd) : fd_(fd) {}
    UniqueFd fd_;
};

// The stamp of a host file by its path (for tests and tools that look at the host side).
uint32_t host_stamp(const std::filesystem::path& p);

}  // namespace pc
