#pragma once
#include <filesystem>
#include <string>

namespace host {

// A host folder of its own under the system's temporary folder (the prefix, then a random number, so that
// tests of several builds may run at once), removed with everything in it at the end, also files a program
// made read-only.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace host
