#include "pc/hw/acrtc_display.h"

namespace pc {

namespace {

constexpr uint8_t kHdr = 0x84, kVdr = 0x88, kSsw1 = 0x8A;

// Where the base screen lies in the raster and where its rows come from, at the depth CCR selects.
struct BaseScreenScan {
    uint32_t start;
    uint32_t width;
    unsigned bpp;
    int left, top;      // the base screen's first pixel in the raster
    int right, bottom;  // one past its last

    static std::optional<BaseScreenScan> of(const Hd63484& chip, const AcrtcDisplayLayout& layout) {
        const AcrtcControlRegisters& c = chip.control();
        if (!c.display_started() || !c.base_screen_on() || c.depth_code() > 4) return std::nullopt;
        BaseScreenScan s{c.start_address(1) + layout.fetch_lead_words, c.memory_width(1), 1u << c.depth_code(), 0,
                         0, layout.width, layout.height};
        const uint16_t hdr = c.read(kHdr);
        if (layout.pixels_per_cycle > 0) {
            s.left = (int(hdr >> 8) - int(layout.first_cycle)) * layout.pixels_per_cycle;
            s.right = s.left + (int(hdr & 0xFF) + 1) * layout.pixels_per_cycle;
        }
        s.top = int(c.read(kVdr) >> 8) - int(layout.first_line);
        s.bottom = s.top + int(c.read(kSsw1) & 0x0FFF) + 1;
        return s;
    }
    uint16_t pixel(const VideoMemory& memory, int x, int y) const {
        if (x < left || x >= right || y < top || y >= bottom) return kAcrtcBlank;
        const uint32_t col = uint32_t(x - left), row = uint32_t(y - top);
        const unsigned per_word = 16 / bpp;
        const uint16_t word = memory.read((start + row * width + col / per_word) & VideoMemory::kAddressMask);
        return uint16_t((word >> ((col % per_word) * bpp)) & ((1u << bpp) - 1));
    }
};

}  // namespace

std::optional<std::vector<uint16_t>> scan_base_screen(const Hd63484& chip, const AcrtcDisplayLayout& layout) {
    std::optional<BaseScreenScan> scan = BaseScreenScan::of(chip, layout);
    if (!scan) return std::nullopt;
    std::vector<uint16_t> out(size_t(layout.width) * size_t(layout.height));
    for (int y = 0; y < layout.height; ++y)
        for (int x = 0; x < layout.width; ++x) out[size_t(y) * size_t(layout.width) + size_t(x)] = scan->pixel(chip.memory(), x, y);
    return out;
}

std::optional<uint16_t> scan_base_screen_pixel(const Hd63484& chip, const AcrtcDisplayLayout& layout, int x, int y) {
    std::optional<BaseScreenScan> scan = BaseScreenScan::of(chip, layout);
    if (!scan || x < 0 || y < 0 || x >= layout.width || y >= layout.height) return std::nullopt;
    return scan->pixel(chip.memory(), x, y);
}

}  // namespace pc
