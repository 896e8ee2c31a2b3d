#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "pc/dos/host_file.h"

namespace pc {

enum class DeviceKind : uint8_t { none, console, aux, printer, nul };

// One entry of the system file table: an open file or device, shared by every handle that names it.
struct OpenFile {
    DeviceKind device = DeviceKind::none;
    std::optional<HostFile> host;  // disk files only
    FileKey key;                   // which host file it is
    char drive = 0;
    uint8_t mode = 0;        // open mode; access in bits 0-2 (0 read, 1 write, 2 both)
    uint32_t position = 0;   // DOS keeps a 32-bit file pointer
    int refs = 1;            // handles naming this entry
    std::optional<uint32_t> stamp;  // time and date set by 57h; they stay on the file at close

    bool can_read() const { return (mode & 7) != 1; }
    bool can_write() const { return (mode & 7) != 0; }
};

// The system file table (FILES=40). Entries 0, 1 and 2 are AUX, CON and PRN, as DOS sets them up for the
// standard handles; they are never closed.
class FileTable {
public:
    static constexpr int kEntries = 40;
    static constexpr uint8_t kAux = 0, kCon = 1, kPrn = 2;

    FileTable();
    // The same entries, each open file with a descriptor of its own (for a machine snapshot).
    FileTable copy() const;
    // The entry's index, or nothing when the table is full.
    std::optional<uint8_t> add(OpenFile f);
    OpenFile* at(uint8_t index);
    void retain(uint8_t index);
    // Drops one handle's reference; the last one takes the entry out of the table and hands it back, for
    // the caller to finish and close.
    std::optional<OpenFile> release(uint8_t index);
    // Whether an open disk file is that host file.
    bool holds(FileKey key) const;
    int open_disk_files() const;
    bool full() const;

private:
    std::vector<std::optional<OpenFile>> entries_;
};

}  // namespace pc
