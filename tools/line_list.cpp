#include "tools/line_list.h"

namespace tools {

LineListObject linelist_prototype() {
    LineListObject o{};
    for (size_t i = 0; i < kLineListOps; ++i) o.ops[i] = uint16_t(i + 1);
    return o;
}

}  // namespace tools
