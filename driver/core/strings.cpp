#include "driver/core/strings.h"

#include <algorithm>

namespace gd {

uint16_t str_length(Gd& g, pc::FarPtr s, uint16_t limit) {
    uint16_t n = 0;
    while (n < limit && g.mem().read8(s + n) != 0) ++n;
    return n;
}

void str_copy(Gd& g, pc::FarPtr dst, uint16_t room, pc::FarPtr src) {
    if (room == 0) return;
    const uint16_t n = str_length(g, src, std::min<uint16_t>(kStringCopyMax, uint16_t(room - 1)));
    str_copy_count(g, dst, src, n);
    g.mem().write8(dst + n, 0);
}

void str_copy_count(Gd& g, pc::FarPtr dst, pc::FarPtr src, uint16_t count) {
    for (uint16_t i = 0; i < count; ++i) g.mem().write8(dst + i, g.mem().read8(src + i));
}

bool str_differ(Gd& g, pc::FarPtr a, pc::FarPtr b, uint16_t count) {
    for (uint16_t i = 0; i < count; ++i)
        if (g.mem().read8(a + i) != g.mem().read8(b + i)) return true;
    return false;
}

void str_append(Gd& g, pc::FarPtr dst, uint16_t room, pc::FarPtr src) {
    if (room == 0) return;
    const uint16_t used = str_length(g, dst, uint16_t(room - 1));
    const uint16_t n = str_length(g, src, uint16_t(room - 1 - used));
    str_copy_count(g, dst + used, src, n);
    g.mem().write8(dst + uint16_t(used + n), 0);
}

void str_prefix(Gd& g, pc::FarPtr dst, uint16_t room, pc::FarPtr prefix) {
    if (room == 0) return;
    const pc::FarPtr scratch = g.data_ptr(GD_FIELD(string_scratch));
    constexpr uint16_t kScratch = sizeof(DriverData::string_scratch);
    const uint16_t p = str_length(g, prefix, kScratch - 1);
    str_copy_count(g, scratch, prefix, p);
    g.mem().write8(scratch + p, 0);
    str_append(g, scratch, kScratch, dst);
    const uint16_t n = str_length(g, scratch, uint16_t(std::min(room, kScratch) - 1));
    str_copy_count(g, dst, scratch, n);
    g.mem().write8(dst + n, 0);
}

void path_prefix_config(Gd& g, uint16_t data_offset, uint16_t room) {
    str_prefix(g, g.data_ptr(data_offset), room, g.data_ptr(GD_FIELD(config_dir)));
}

}  // namespace gd
