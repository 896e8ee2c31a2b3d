#include "pc/dos/confined_open.h"

#include <fcntl.h>
#include <unistd.h>

#include "tests/pc/dos/dos_fixture.h"

namespace {

namespace fs = std::filesystem;

// One name in a folder is opened, whichever way the kernel offers; a link, a slash or ".." never is.
TEST(ConfinedOpen, OpensOneNameAndNeverALinkOrAPath) {
    dostest::TempFolder outer;
    fs::path dir = outer.path() / "dir";
    fs::create_directories(dir / "SUB");
    dostest::write_host_file(dir / "FILE.TXT", "x");
    dostest::write_host_file(dir / "SUB" / "IN.TXT", "x");
    dostest::write_host_file(outer.path() / "OUT.TXT", "x");
    fs::create_symlink(dir / "FILE.TXT", dir / "LINK.TXT");
    fs::create_directory_symlink(dir / "SUB", dir / "DIRLINK");
    int folder = ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);

    struct Case {
        const char* name;
        int flags;
        bool opens;
    };
    const Case cases[] = {
        {"FILE.TXT", O_RDONLY, true},       {"SUB", O_PATH | O_DIRECTORY, true},
        {"LINK.TXT", O_RDONLY, false},      {"DIRLINK", O_PATH | O_DIRECTORY, false},
        {"../OUT.TXT", O_RDONLY, false},    {"SUB/IN.TXT", O_RDONLY, false},
        {"..", O_PATH | O_DIRECTORY, false}, {"", O_RDONLY, false},
        {"NEW.TXT", O_RDWR | O_CREAT, true}, {"LINK.TXT", O_RDWR | O_CREAT, false},
    };
    for (bool openat2 : {true, false}) {
        pc::ConfinedOpen how;
        how.allow_openat2(openat2);
        for (const Case& c : cases) {
            int fd = how.open(folder, c.name, c.flags, 0666);
            EXPECT_EQ(fd >= 0, c.opens) << c.name << (openat2 ? " (openat2)" : " (openat)");
            if (fd >= 0) ::close(fd);
        }
        if (!openat2) {
            EXPECT_FALSE(how.uses_openat2(folder));
        }
    }
    ::close(folder);
}

}  // namespace
