#pragma once
#include <sys/types.h>

#include <string>

namespace pc {

// Opens one name in an open host folder so that the open can neither follow a symbolic link nor leave the
// folder. Where the kernel has openat2 the kernel enforces both (RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS);
// elsewhere openat with O_NOFOLLOW does it for the one name. Whether openat2 is there is found out by
// trying it once, at the first open.
class ConfinedOpen {
public:
    // fd, or -1 with errno (ELOOP or ENOTDIR when the name is a link, EXDEV for a name with a slash or "..").
    int open(int folder, const std::string& name, int flags, mode_t mode = 0) const;
    // Tests run both ways; false keeps to openat.
    void allow_openat2(bool allow) { state_ = allow ? State::untried : State::openat; }
    bool uses_openat2(int folder) const;

private:
    enum class State { untried, openat2, openat };
    mutable State state_ = State::untried;
};

}  // namespace pc
