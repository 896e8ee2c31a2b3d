#include "tools/file_utils.h"

#include "tools/tool_dos.h"

namespace tools {

namespace {
constexpr uint16_t kDirectory = 0x10;
}

int file_exists(Tool& t, std::string_view path) {
    if (path.empty()) return 0;
    const dos::Result a = dos::get_attributes(t, path);
    return a.ok && !(a.value & kDirectory) ? 1 : 0;
}

}  // namespace tools
