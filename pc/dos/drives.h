#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>

#include "pc/dos/dos_path.h"

namespace pc {

constexpr int kAlways = -1;  // a fault that stays until it is cleared

// One drive letter: a host folder and what the tests made of it.
struct Drive {
    std::filesystem::path root;  // canonical host folder
    bool read_only = false;
    bool missing = false;        // mapped, but answers as if it were not there
    uint64_t total_bytes = 128ull << 20;
    uint64_t free_bytes = 64ull << 20;  // what writes may still add; 0 = disk full
    int failing_reads = 0;   // reads that fail with a read fault (kAlways: all)
    int failing_writes = 0;  // writes that fail with a write fault

    // Takes up to `want` bytes of free space and returns how many it got.
    uint64_t take_space(uint64_t want);
    void give_space(uint64_t bytes);
    bool read_fails() { return consume_fault(failing_reads); }
    bool write_fails() { return consume_fault(failing_writes); }

    // One use of a fault counter: true while it lasts (kAlways never runs out).
    static bool consume_fault(int& counter);
};

// Where a DOS path leads on the host. The path is always inside the drive's folder.
struct HostPath {
    std::filesystem::path path;  // canonical when it exists, else the existing folder plus the DOS name
    bool exists = false;
    bool is_dir = false;
};

// Drive letters mapped to host folders. DOS names are matched to host names without regard to case, and
// host names that are no 8.3 names stay invisible. No resolved path leaves the drive's folder: `..` is
// resolved inside the drive (see parse_dos_path) and a symbolic link that leads out of the folder, or
// nowhere, is refused.
class Drives {
public:
    // Throws std::runtime_error when the folder is no directory.
    void map(char letter, const std::filesystem::path& folder, bool read_only = false);
    void unmap(char letter);
    // A drive that is mapped and present, or nullptr.
    Drive* find(char letter);
    const Drive* find(char letter) const;
    // A mapped drive, present or not (for setting it up).
    Drive* mapped(char letter);

    // Directory parts must exist (kPathNotFound); the last name may be missing. A name that is a link out
    // of the drive is kAccessDenied as the last part, kPathNotFound before it.
    DosResult<HostPath> resolve(const DosPath& p) const;

    // DOS attributes beyond what the host keeps (hidden, system, archive); read-only lives in the host's
    // write permission.
    uint8_t extra_attributes(const std::filesystem::path& host, bool is_dir) const;
    void set_extra_attributes(const std::filesystem::path& host, uint8_t attributes);
    void forget_attributes(const std::filesystem::path& host) { attributes_.erase(host); }

private:
    std::array<std::optional<Drive>, 26> drives_;
    std::map<std::filesystem::path, uint8_t> attributes_;
};

// The host entry of `dir` whose name is `dos_name` apart from case (the first such name in sorted order).
std::optional<std::filesystem::path> find_host_entry(const std::filesystem::path& dir, const std::string& dos_name);

}  // namespace pc
