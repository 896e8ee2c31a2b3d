#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace pc {

// The write modes as the board module takes them: 1 erase (the background colour), 2 OR, 3 XOR, anything
// else replace.
struct TigaPen {
    uint16_t mode = 4;
    uint32_t colour = 1;
    uint32_t background = 0;
    bool operator==(const TigaPen&) const = default;
};

struct TigaRect {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // inclusive; empty when x2 < x1
    bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
    bool operator==(const TigaRect&) const = default;
};

// Drawing into a TIGA frame buffer of 4 or 8 bits per pixel (at 4 bits two pixels a byte, the left one in
// the low nibble), every pixel clipped to the clip rectangle. This is the graphics manager's raster
// code as the model carries it out natively; each pixel drawn is counted so that the board can charge
// its time.
class TigaRaster {
public:
    TigaRaster(std::span<uint8_t> frame, int width, int height, int bits_per_pixel);

    int width() const { return width_; }
    int height() const { return height_; }
    int bits_per_pixel() const { return bpp_; }
    uint32_t pitch_bits() const { return uint32_t(width_) * uint32_t(bpp_); }
    uint32_t pixel_mask() const { return (1u << bpp_) - 1; }

    // w, h and the top left corner; w or h below 1 gives an empty clip (nothing is drawn).
    void set_clip(int w, int h, int x, int y);
    void clip_to_screen() { set_clip(width_, height_, 0, 0); }
    const TigaRect& clip() const { return clip_; }

    uint32_t get(int x, int y) const;  // 0 off the screen
    void put_raw(int x, int y, uint32_t value);  // no clip, no mode
    // One pixel of the pen's colour (or its background for `background`) under the pen's mode, clipped.
    void plot(const TigaPen& pen, int x, int y, bool background = false);

    void line(const TigaPen& pen, int x1, int y1, int x2, int y2);
    // Bit k of the 32-bit pattern (k counted from the line's first pixel, modulo 32) set: the pixel is drawn.
    void pattern_line(const TigaPen& pen, int x1, int y1, int x2, int y2, uint32_t pattern);
    void fill_rect(const TigaPen& pen, int x1, int y1, int x2, int y2);
    void frame_rect(const TigaPen& pen, int x1, int y1, int x2, int y2);
    // Circles in a bounding square of side d with top left (x, y); d odd gives a centre pixel.
    void oval(const TigaPen& pen, int d, int x, int y, uint32_t pattern = 0xFFFFFFFF);
    void fill_oval(const TigaPen& pen, int d, int x, int y);
    void fill_triangle(const TigaPen& pen, int x1, int y1, int x2, int y2, int x3, int y3);
    // Screen to screen: overlapping rectangles copy as if through a buffer; the destination is clipped.
    void copy(int w, int h, int sx, int sy, int dx, int dy);

    uint64_t pixels_drawn() const { return drawn_; }
    // The clip and the count, for a machine snapshot (the pixels are the frame buffer's).
    struct Saved {
        TigaRect clip;
        uint64_t drawn = 0;
    };
    Saved save() const { return {clip_, drawn_}; }
    void restore(const Saved& s) {
        clip_ = s.clip;
        drawn_ = s.drawn;
    }

private:
    std::span<uint8_t> frame_;
    int width_, height_, bpp_;
    TigaRect clip_;
    uint64_t drawn_ = 0;
};

}  // namespace pc
