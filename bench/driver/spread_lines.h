#pragma once
#include <algorithm>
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

// The same lines in the order a drawing records them: near each other, cell row by cell row, so that a
// page covers a small part of the plane.
inline std::vector<Line> drawing_lines(size_t n) {
    std::vector<Line> ls = lines(n);
    auto cell = [](const Line& l) { return (l.y1 / 1320) * 64 + l.x1 / 1834; };
    std::stable_sort(ls.begin(), ls.end(), [&](const Line& a, const Line& b) { return cell(a) < cell(b); });
    return ls;
}

}  // namespace benchlines
