#include "driver/drawing/triangle_scan.h"

namespace gd {

TriangleEdge::TriangleEdge(ScanPoint start, ScanPoint end)
    : x_(start.x), y_(start.y), end_y_(end.y), dx_(int32_t(end.x) - start.x), dy_(int32_t(end.y) - start.y) {
    sx_ = dx_ >= 0 ? 1 : -1;
    sy_ = dy_ >= 0 ? 1 : -1;
    if (dx_ < 0) dx_ = -dx_;
    if (dy_ < 0) dy_ = -dy_;
    y_major_ = dx_ - dy_ < 0;
    count_ = y_major_ ? dy_ : dx_;
    error_ = count_ >> 1;
}

TriangleEdge::Step TriangleEdge::step() {
    auto at = [this](bool more) { return Step{ScanPoint{int16_t(x_), int16_t(y_)}, more}; };
    if (count_ == 0) return at(false);
    if (y_major_) {
        error_ += dx_;
        if (error_ > dy_) {
            error_ -= dy_;
            x_ += sx_;
        }
        y_ += sy_;
        --count_;
        return at(true);
    }
    for (;;) {
        error_ += dy_;
        if (error_ > dx_) {
            error_ -= dx_;
            y_ += sy_;
            x_ += sx_;
            --count_;
            return at(true);
        }
        x_ += sx_;
        if (--count_ == 0) {
            // A one-pixel diagonal (dx = dy = 1) runs out of x before its error passes: its last step still
            // enters the end row, as every other edge's does.
            if (y_ != end_y_) {
                y_ += sy_;
                return at(true);
            }
            return at(false);
        }
    }
}

}  // namespace gd
