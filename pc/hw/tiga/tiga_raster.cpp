#include "pc/hw/tiga/tiga_raster.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace pc {

TigaRaster::TigaRaster(std::span<uint8_t> frame, int width, int height, int bits_per_pixel)
    : frame_(frame), width_(width), height_(height), bpp_(bits_per_pixel) {
    clip_to_screen();
}

void TigaRaster::set_clip(int w, int h, int x, int y) {
    clip_.x1 = std::max(x, 0);
    clip_.y1 = std::max(y, 0);
    clip_.x2 = std::min(x + w - 1, width_ - 1);
    clip_.y2 = std::min(y + h - 1, height_ - 1);
}

uint32_t TigaRaster::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const size_t i = size_t(y) * size_t(width_) + size_t(x);
    if (bpp_ == 8) return frame_[i];
    const uint8_t b = frame_[i / 2];
    return (i & 1) ? uint32_t(b >> 4) : uint32_t(b & 15);
}

void TigaRaster::put_raw(int x, int y, uint32_t value) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const size_t i = size_t(y) * size_t(width_) + size_t(x);
    if (bpp_ == 8) {
        frame_[i] = uint8_t(value);
        return;
    }
    uint8_t& b = frame_[i / 2];
    b = (i & 1) ? uint8_t((b & 0x0F) | ((value & 15) << 4)) : uint8_t((b & 0xF0) | (value & 15));
}

void TigaRaster::plot(const TigaPen& pen, int x, int y, bool background) {
    if (!clip_.contains(x, y)) return;
    ++drawn_;
    const uint32_t c = (background || pen.mode == 1 ? pen.background : pen.colour) & pixel_mask();
    switch (pen.mode) {
    case 2: put_raw(x, y, get(x, y) | c); break;
    case 3: put_raw(x, y, get(x, y) ^ c); break;
    default: put_raw(x, y, c); break;
    }
}

void TigaRaster::pattern_line(const TigaPen& pen, int x1, int y1, int x2, int y2, uint32_t pattern) {
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (unsigned k = 0;; ++k) {
        if (pattern >> (k & 31) & 1) plot(pen, x1, y1);
        if (x1 == x2 && y1 == y2) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

void TigaRaster::line(const TigaPen& pen, int x1, int y1, int x2, int y2) {
    pattern_line(pen, x1, y1, x2, y2, 0xFFFFFFFF);
}

void TigaRaster::fill_rect(const TigaPen& pen, int x1, int y1, int x2, int y2) {
    const int ax = std::max(x1, clip_.x1), bx = std::min(x2, clip_.x2);
    const int ay = std::max(y1, clip_.y1), by = std::min(y2, clip_.y2);
    for (int y = ay; y <= by; ++y)
        for (int x = ax; x <= bx; ++x) plot(pen, x, y);
}

void TigaRaster::frame_rect(const TigaPen& pen, int x1, int y1, int x2, int y2) {
    for (int x = x1; x <= x2; ++x) {
        plot(pen, x, y1);
        if (y2 != y1) plot(pen, x, y2);
    }
    for (int y = y1 + 1; y < y2; ++y) {
        plot(pen, x1, y);
        if (x2 != x1) plot(pen, x2, y);
    }
}

namespace {
// The points of a circle of radius r, one octant at a time in drawing order (midpoint algorithm).
template <class F>
void circle_points(int r, F&& f) {
    int x = r, y = 0, err = 1 - r;
    while (x >= y) {
        f(x, y);
        ++y;
        if (err < 0) {
            err += 2 * y + 1;
        } else {
            --x;
            err += 2 * (y - x) + 1;
        }
    }
}
}  // namespace

void TigaRaster::oval(const TigaPen& pen, int d, int x, int y, uint32_t pattern) {
    if (d < 1) return;
    const int r = (d - 1) / 2, cx = x + r, cy = y + r;
    // Each point of the first octant stands for its eight mirror images; a pattern bit is taken per octant
    // point, so that all eight arcs show the same dashes. Points on the diagonals and axes are drawn once.
    unsigned k = 0;
    circle_points(r, [&](int px, int py) {
        if (pattern >> (k++ & 31) & 1) {
            const std::pair<int, int> pts[8] = {{px, py}, {py, px}, {-py, px}, {-px, py},
                                                {-px, -py}, {-py, -px}, {py, -px}, {px, -py}};
            for (int i = 0; i < 8; ++i) {
                bool seen = false;
                for (int j = 0; j < i; ++j) seen = seen || pts[j] == pts[i];
                if (!seen) plot(pen, cx + pts[i].first, cy + pts[i].second);
            }
        }
    });
}

void TigaRaster::fill_oval(const TigaPen& pen, int d, int x, int y) {
    if (d < 1) return;
    const int r = (d - 1) / 2, cx = x + r, cy = y + r;
    std::vector<int> half(size_t(r) + 1, 0);  // half width of the span at each distance from the centre row
    circle_points(r, [&](int px, int py) {
        half[size_t(py)] = std::max(half[size_t(py)], px);
        half[size_t(px)] = std::max(half[size_t(px)], py);
    });
    for (int dy = -r; dy <= r; ++dy) {
        const int h = half[size_t(std::abs(dy))];
        for (int dx = -h; dx <= h; ++dx) plot(pen, cx + dx, cy + dy);
    }
}

void TigaRaster::fill_triangle(const TigaPen& pen, int x1, int y1, int x2, int y2, int x3, int y3) {
    // Sorted by y; each row from the long edge to the short ones, both ends included.
    if (y1 > y2) std::swap(x1, x2), std::swap(y1, y2);
    if (y2 > y3) std::swap(x2, x3), std::swap(y2, y3);
    if (y1 > y2) std::swap(x1, x2), std::swap(y1, y2);
    auto edge_x = [](int xa, int ya, int xb, int yb, int y) {
        if (yb == ya) return xa;
        return xa + int((int64_t(xb - xa) * (y - ya) + (yb - ya) / 2 * ((xb - xa) < 0 ? -1 : 1)) / (yb - ya));
    };
    for (int y = y1; y <= y3; ++y) {
        int a = edge_x(x1, y1, x3, y3, y);
        int b = y < y2 ? edge_x(x1, y1, x2, y2, y) : edge_x(x2, y2, x3, y3, y);
        if (y1 == y2 && y == y1) a = std::min(x1, x2), b = std::max(x1, x2);
        if (a > b) std::swap(a, b);
        for (int x = a; x <= b; ++x) plot(pen, x, y);
    }
}

void TigaRaster::copy(int w, int h, int sx, int sy, int dx, int dy) {
    if (w < 1 || h < 1) return;
    std::vector<uint32_t> buf(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) buf[size_t(y) * size_t(w) + size_t(x)] = get(sx + x, sy + y);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (clip_.contains(dx + x, dy + y)) {
                ++drawn_;
                put_raw(dx + x, dy + y, buf[size_t(y) * size_t(w) + size_t(x)]);
            }
}

}  // namespace pc
