#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pc/dos/host_entry.h"

namespace pc {

// The DOS names of host folders and the host names behind them. Host names that are no 8.3 names stay
// invisible; where several host names differ only in case, the first in byte order stands for the DOS
// name, in lookups and listings alike. A folder with many names is kept in memory and brought up to date
// from the kernel's change notices (inotify), so that a lookup costs no scan of the folder; a small folder,
// or any folder when notices cannot be had, is read again at each lookup. Either way a lookup sees every
// change the host made before it.
class FolderIndex {
public:
    struct Name {
        std::string dos;
        std::string host;
    };

    FolderIndex() = default;
    FolderIndex(const FolderIndex&) = delete;
    FolderIndex& operator=(const FolderIndex&) = delete;

    // The host name that `dos_name` stands for in the open folder.
    std::optional<std::string> find(int folder, const std::string& dos_name);
    // Every DOS-visible name of the open folder, in DOS name order.
    std::vector<Name> list(int folder);
    // How many folders are kept in memory.
    size_t kept() const { return folders_.size(); }

    static constexpr size_t kKeepFrom = 64;  // folders with fewer names are read at each lookup
    static constexpr size_t kMaxKept = 256;

private:
    // DOS name -> the host names that spell it, in byte order.
    using Names = std::map<std::string, std::vector<std::string>>;
    struct Folder {
        Names names;
        int watch = -1;
    };

    const Names& names_of(int folder, Names& scratch);
    bool start_notices();
    void catch_up();
    void forget_all();

    UniqueFd notices_;
    bool notices_failed_ = false;
    std::map<FileKey, Folder> folders_;
    std::map<int, FileKey> by_watch_;
};

}  // namespace pc
