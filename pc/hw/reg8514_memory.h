#pragma once
#include <cstdint>
#include <vector>

namespace pc {

// Video memory of the zantTALIX board: one byte per pixel, 2048 columns by 1280 rows (2.5 MB). The board
// shows 1024 x 768 or 1280 x 1024 of it from (0, 0); the rest is off-screen memory (the driver keeps a font
// right of the picture and clears a square of the picture's width). The 8514/A addresses 12-bit
// coordinates, wider than the memory fitted: a pixel outside the memory is not stored and reads as 0.
// The memory keeps its contents across mode sets and resets; it is zero at power-on.
class Reg8514Memory {
public:
    static constexpr int kWidth = 2048;
    static constexpr int kHeight = 1280;

    Reg8514Memory() : bytes_(size_t(kWidth) * kHeight, 0) {}
    static bool contains(int x, int y) { return x >= 0 && y >= 0 && x < kWidth && y < kHeight; }
    uint8_t read(int x, int y) const { return contains(x, y) ? bytes_[size_t(y) * kWidth + size_t(x)] : 0; }
    void write(int x, int y, uint8_t v) {
        if (contains(x, y)) bytes_[size_t(y) * kWidth + size_t(x)] = v;
    }
    const uint8_t* row(int y) const { return bytes_.data() + size_t(y) * kWidth; }
    bool operator==(const Reg8514Memory&) const = default;

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace pc
