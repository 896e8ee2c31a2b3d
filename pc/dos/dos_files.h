#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "pc/core/machine.h"
#include "pc/dos/dos_path.h"
#include "pc/dos/drives.h"
#include "pc/dos/file_table.h"
#include "pc/dos/psp.h"

namespace pc {

// Faults of DOS itself that tests inject; faults of one drive live in its Drive.
struct DosFaults {
    bool handle_table_full = false;  // every open and create answers "too many open files"
    int failing_create_unique = 0;   // creates of unique files that fail with "access denied" (kAlways: all)
};

// A DOS path checked and found on its drive, or a device name.
struct Located {
    DosPath dos;
    HostPath host;
    Drive* drive = nullptr;
    DeviceKind device = DeviceKind::none;  // NUL and CON are devices in every folder, with any extension
};

// The file services of DOS: handles in the current PSP's table over the system file table, on drives
// mapped to host folders. Console handles go to the console functions given at construction.
// Read-only drives and read-only files refuse every change with "access denied" (5), as DOS answers a
// handle call that may not write; an injected read or write failure is a read fault (30) or write
// fault (29); a full disk makes writes short with the carry clear.
class DosFiles {
public:
    struct Console {
        std::function<void(const std::string&)> write;
        std::function<uint8_t()> read;  // one character, echoed
    };

    DosFiles(Machine& m, Drives& drives, CurrentDirectories& cwd, FileTable& files, DosFaults& faults,
             const uint16_t& current_psp, Console console);

    // AH = 1Ah 2Fh 36h 39h 3Ah 3Ch-43h 4Eh 4Fh 57h 5Ah; false for any other function.
    bool handle(Regs& r);

    FarPtr dta() const { return dta_; }
    void set_dta(FarPtr p) { dta_ = p; }

    // The standard handles of a child: the parent's handles, each naming the same open file.
    std::array<uint8_t, psp::kDefaultHandles> inherit_handles(uint16_t parent_psp);
    void close_all(uint16_t psp);

    DosResult<Located> locate(std::string_view text, bool wildcards = false);
    DosResult<Located> locate(const DosPath& path);
    // The whole file, when it has at most `max` bytes (kNotEnoughMemory when larger).
    DosResult<std::vector<uint8_t>> read_whole(const DosPath& path, size_t max);
    // Copies a file between drives under the rules of both drives; the error of the first step that fails.
    // The copy is written beside the destination and takes its place only once it is whole, so a copy
    // that fails leaves the destination as it was.
    uint16_t copy(const std::string& from, const std::string& to);

    // What calls leave behind (the transfer address, open searches, the unique-name counter), for a
    // machine snapshot.
    struct Saved;
    std::shared_ptr<const Saved> save() const;
    void restore(const Saved& s);

private:
    // A search keeps the folder it lists and the matching names as find first saw them, in name order:
    // find next walks that list, so a change on the host in between neither repeats nor skips a name.
    struct Search {
        FolderFd folder;
        DosPath dir;
        std::vector<FolderIndex::Name> names;
        uint8_t attributes = 0;
        uint32_t tag = 0;
    };

    // Open files without a handle.
    DosResult<OpenFile> open_entry(const Located& at, uint8_t mode);
    DosResult<OpenFile> create_entry(const Located& at, uint8_t attributes, bool exclusive);
    DosResult<uint16_t> read_entry(OpenFile& f, std::span<uint8_t> out);
    DosResult<uint16_t> write_entry(OpenFile& f, std::span<const uint8_t> in);
    // Everything from `in` to `out`; 0 or the error of the step that failed.
    uint16_t pour(OpenFile& in, OpenFile& out);
    // Closes a system file table entry when its last handle goes.
    void release(uint8_t index);
    // A host file that lost its last name gives its space back, unless a handle still holds it open.
    void gone(Drive& d, const struct stat& st);
    uint8_t dos_attributes(const struct stat& st) const;
    // A handle for an entry in the current PSP's table.
    DosResult<uint16_t> add_handle(DosResult<OpenFile> f);
    // 0 when a handle can be given (a free slot in the PSP's table and in the system file table), else
    // the error; checked before a create or open touches the file.
    uint16_t handle_room();
    OpenFile* by_handle(uint16_t handle, uint8_t* sft_index = nullptr);

    // The path string a program passes at p (at most kMaxDosPath characters), as it is, parsed, or located
    // on its drive: the first step of every call that names a file.
    DosResult<std::string> path_at(FarPtr p) const;
    DosResult<DosPath> parse_at(FarPtr p, bool wildcards = false) const;
    DosResult<Located> locate_at(FarPtr p);
    void create(Regs& r, bool unique);
    void create_unique(Regs& r);
    // The first name tried for a new unique file: different from run to run.
    uint32_t unique_start();
    void open(Regs& r);
    void close(Regs& r);
    void read(Regs& r);
    void write(Regs& r);
    void remove(Regs& r);
    void rename(Regs& r);
    void seek(Regs& r);
    void attributes(Regs& r);
    void make_directory(Regs& r);
    void remove_directory(Regs& r);  // dos_remove_dir.cpp
    void free_space(Regs& r);
    void stamp(Regs& r);
    void find_first(Regs& r);
    void find_next(Regs& r);
    bool fill_dta(Search& s, uint16_t from);

    Machine& m_;
    Drives& drives_;
    CurrentDirectories& cwd_;
    FileTable& files_;
    DosFaults& faults_;
    const uint16_t& current_psp_;
    Console console_;
    FarPtr dta_;
    std::map<uint16_t, Search> searches_;
    uint16_t next_search_ = 0;
    uint32_t next_tag_ = 1;
    uint32_t unique_counter_ = 0;
    uint32_t unique_seed_;  // from the host, once per DOS: what makes the names differ from run to run
};

// 11-character FCB form of a name or pattern ("*" fills with '?'); matches one DOS name against it.
std::string fcb_pattern(const std::string& name);
bool fcb_matches(const std::string& pattern, const std::string& dos_name);

}  // namespace pc
