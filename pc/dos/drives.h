#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>

#include "pc/dos/confined_open.h"
#include "pc/dos/dos_path.h"
#include "pc/dos/folder_index.h"
#include "pc/dos/host_entry.h"

namespace pc {

constexpr int kAlways = -1;  // a fault that stays until it is cleared

// One drive letter: a host folder and what the tests made of it.
struct Drive {
    std::filesystem::path root;  // canonical host folder
    FolderFd root_folder;        // that folder, open since the drive was mapped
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

// Where a DOS path leads on the host, found from the drive's open root folder one name at a time.
struct HostPath {
    HostEntry entry;     // what the path names; a link inside the drive is itself the entry
    HostEntry target;    // where it leads: the entry, or the end of its link. For a missing name, the
                         // folder it would be made in and the DOS name it would get.
    bool exists = false;
    bool is_dir = false;
    bool is_link = false;
    struct stat st {};   // of the target, when it exists
};

// Drive letters mapped to host folders. DOS names are matched to host names without regard to case (see
// FolderIndex), and host names that are no 8.3 names stay invisible. No DOS path reaches a host file
// outside the drive's folder: `..` is resolved inside the drive (see parse_dos_path), each name is looked
// up and opened in the folder before it, never followed when it is a link; a link is read and its target
// walked the same way, and one that leads out of the drive or nowhere is refused. Every later call acts on
// the folder that the walk opened, so a folder that the host swaps for a link in between is not entered.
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
    // of the drive, or nowhere, is kAccessDenied as the last part, kPathNotFound before it.
    DosResult<HostPath> resolve(const DosPath& p);
    // The folder a DOS path names, open (kPathNotFound when it is none).
    DosResult<FolderFd> open_folder(const DosPath& p);

    const ConfinedOpen& opener() const { return opener_; }
    // Tests run the walk both with openat2 and without it.
    void use_openat2(bool allow) { opener_.allow_openat2(allow); }
    FolderIndex& index() { return index_; }

    // DOS attributes beyond what the host keeps (hidden, system, archive; read-only for directories, whose
    // host permissions DOS leaves alone). The read-only attribute of a file lives in its host permission.
    uint8_t extra_attributes(FileKey file, bool is_dir) const;
    void set_extra_attributes(FileKey file, bool is_dir, uint8_t attributes);
    void forget_attributes(FileKey file) { attributes_.erase(file); }
    // For setting a drive up from the host side.
    void set_extra_attributes(const std::filesystem::path& host, uint8_t attributes);

    // The drives and the attributes, for a machine snapshot.
    struct Saved {
        std::array<std::optional<Drive>, 26> drives;
        std::map<FileKey, uint8_t> attributes;
    };
    Saved save() const { return {drives_, attributes_}; }
    void restore(const Saved& s) {
        drives_ = s.drives;
        attributes_ = s.attributes;
    }

private:
    std::array<std::optional<Drive>, 26> drives_;
    std::map<FileKey, uint8_t> attributes_;
    ConfinedOpen opener_;
    FolderIndex index_;
};

}  // namespace pc
