#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/dos/dos_errors.h"

namespace pc {

// A DOS path made absolute: the drive letter and the 8.3 names from the drive's root, upper case.
struct DosPath {
    char drive = 'C';
    std::vector<std::string> parts;

    std::string text() const;  // "C:\DIR\FILE.EXT"
    bool is_root() const { return parts.empty(); }
};

// The current drive and the current directory of every drive, against which relative paths resolve.
struct CurrentDirectories {
    char drive = 'C';
    std::array<std::vector<std::string>, 26> dirs{};

    const std::vector<std::string>& of(char letter) const { return dirs[size_t(letter - 'A')]; }
};

constexpr size_t kMaxDosPath = 127;  // longest path string DOS takes (a 128-byte buffer with its NUL)

// Parses a path as DOS does: an optional drive letter and colon, `\` or `/` between names, `.` and `..`
// resolved against the current directory without ever going above the drive's root, names upper-cased and
// cut to 8.3. `wildcards` allows `?` and `*` in the last name (find first). Any malformed path is
// kPathNotFound.
DosResult<DosPath> parse_dos_path(std::string_view text, const CurrentDirectories& cwd, bool wildcards = false);

// One name as DOS keeps it: upper case, name cut to 8 and extension to 3 characters. Empty when the name holds
// a character DOS does not allow in names (blanks, control characters, "*+,./:;<=>?[\]| and non-ASCII).
std::optional<std::string> dos_name(std::string_view name, bool wildcards = false);

// A host file name that DOS can see: it is already its own DOS name, apart from case.
bool is_dos_visible(std::string_view host_name);

std::string to_upper_ascii(std::string_view s);

// The part of a name that says whether it is a device (CON, NUL): the name before its extension. DOS takes
// a device name also with a colon after it ("CON:"), which parse_dos_path keeps as the bare name.
std::string_view device_base(std::string_view dos_name);
bool is_device_name(std::string_view base);

}  // namespace pc
