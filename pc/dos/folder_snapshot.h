#pragma once
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pc {

// The files and folders of a writable drive's host folder at one moment, for a machine snapshot: restoring
// removes what was made since, brings back what was removed (the same host file, so that DOS's open files
// and attributes still name it), and puts back the bytes, permissions and times of every file changed.
// Each file is held by a hard link in a hidden folder beside the drive's, so its identity outlives a remove;
// where the host refuses the link, a removed file comes back as a new file with the same bytes.
class FolderSnapshot {
public:
    explicit FolderSnapshot(const std::filesystem::path& root);
    ~FolderSnapshot();
    FolderSnapshot(const FolderSnapshot&) = delete;
    FolderSnapshot& operator=(const FolderSnapshot&) = delete;

    // Back to the moment of the snapshot; a host error throws std::runtime_error.
    void restore() const;

private:
    struct Entry {
        std::string path;  // relative to the root
        bool folder = false;
        std::string link;  // a symbolic link's target (the link itself is kept, never followed)
        bool is_link = false;
        std::vector<uint8_t> bytes;
        struct stat st {};
        std::filesystem::path held;  // the hard link that keeps the file, or empty
        mutable struct timespec clean_ctime {};  // the change time after the last restore
    };
    bool unchanged(const Entry& e, const struct stat& now) const;
    void put_back(const Entry& e) const;

    std::filesystem::path root_;
    std::filesystem::path holding_;  // the hidden folder of the hard links
    std::vector<Entry> entries_;     // folders before what they hold
};

}  // namespace pc
