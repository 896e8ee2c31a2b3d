#include "pc/dos/confined_open.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace pc {

namespace {

int call_openat2(int folder, const std::string& name, int flags, mode_t mode) {
    struct open_how how {};
    how.flags = uint64_t(unsigned(flags));
    how.mode = (flags & O_CREAT) ? mode : 0;  // openat2 refuses a mode without O_CREAT
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS;
    return int(::syscall(SYS_openat2, folder, name.c_str(), &how, sizeof how));
}

}  // namespace

bool ConfinedOpen::uses_openat2(int folder) const {
    if (state_ == State::untried) {
        // An older kernel answers ENOSYS, a sandbox that filters system calls EPERM or ENOSYS.
        int fd = call_openat2(folder, ".", O_PATH | O_DIRECTORY | O_CLOEXEC, 0);
        state_ = fd >= 0 ? State::openat2 : State::openat;
        if (fd >= 0) ::close(fd);
    }
    return state_ == State::openat2;
}

int ConfinedOpen::open(int folder, const std::string& name, int flags, mode_t mode) const {
    // One name, never a path: openat alone would walk a slash or "..", openat2 refuses them anyway.
    if (name.empty() || name == ".." || name.find('/') != std::string::npos) {
        errno = EXDEV;
        return -1;
    }
    flags |= O_NOFOLLOW | O_CLOEXEC;
    if (uses_openat2(folder)) return call_openat2(folder, name, flags, mode);
    return ::openat(folder, name.c_str(), flags, mode);
}

}  // namespace pc
