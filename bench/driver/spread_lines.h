#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace benchlines {

struct Line {
    int16_t x1, y1, x2, y2;
};

// Short lines spread over the plane, as a drawing has them, in list coordinates; the same every run.
inline std::vector<Line> lines(size_t n) {
    std::vector<Line> out(n);
    uint32_t s = 12345;
    auto next = [&](uint32_t range) {
        s = s * 1103515245u + 12345u;
        return int16_t((s >> 8) % range);
    };
    for (Line& l : out) {
        l.x1 = next(29000);
        l.y1 = next(21000);
        l.x2 = int16_t(l.x1 + next(300));
        l.y2 = int16_t(l.y1 + next(300));
    }
    return out;
}

}  // namespace benchlines
