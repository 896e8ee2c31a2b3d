// The board maker's installation directory: the TALIX environment variable, or the line of
// C:\AUTOEXEC.BAT that starts TALIXINI.EXE.
#include <string>

#include "tools/file_utils.h"
#include "tools/line_list.h"
#include "tools/talix_cfg.h"
#include "tools/text_search.h"
#include "tools/tool_dos.h"

namespace tools {

namespace {
constexpr const char* kAutoexec = "C:\\AUTOEXEC.BAT";
constexpr const char* kInitProgram = "TALIXINI.EXE";
constexpr size_t kCfgSuffix = 10;  // "\TALIX.CFG", which the directory must leave room for

bool fits(const std::string& dir) { return dir.size() + kCfgSuffix < kPathBytes; }
}  // namespace

int find_install_dir(Tool& t, char (&dir)[kPathBytes]) {
    if (auto value = dos::getenv(t, "TALIX")) {
        if (!fits(*value)) return 0;
        put_text(dir, *value);
        return 1;
    }
    const int32_t lines = file_count_text(t, kAutoexec, "\n");
    pc::FarPtr list = linelist::prototype(t);
    if (lines < 0 || linelist::construct(t, list, int(std::min<int32_t>(lines, 0x7FFF))) != 0) return 0;
    int found = 0;
    if (linelist::read_file(t, list, kAutoexec) == 0) {
        const int at = linelist::find(t, list, kInitProgram, 0);
        if (at >= 0) {
            const std::string line = linelist::line(t, list, at);
            const auto name = str_find_nocase(line, kInitProgram);
            // The directory is the text before the character in front of the name; none at column 0.
            const std::string directory = name && *name > 0 ? line.substr(0, *name - 1) : std::string();
            if (line.size() < kPathBytes && fits(directory)) {
                put_text(dir, directory);
                found = 1;
            }
        }
    }
    linelist::destroy(t, list);
    return found;
}

}  // namespace tools
