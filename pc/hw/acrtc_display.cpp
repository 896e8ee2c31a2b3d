#include "pc/hw/acrtc_display.h"

namespace pc {

namespace {

// Where the rows of the base screen come from, at the depth CCR selects.
struct BaseScreenScan {
    uint32_t start;
    uint32_t width;
    unsigned bpp;

    static std::optional<BaseScreenScan> of(const Hd63484& chip, const AcrtcDisplayLayout& layout) {
        const AcrtcControlRegisters& c = chip.control();
        if (!c.display_started() || !c.base_screen_on() || c.depth_code() > 4) return std::nullopt;
        return BaseScreenScan{c.start_address(1) + layout.fetch_lead_words, c.memory_width(1), 1u << c.depth_code()};
    }
    uint16_t pixel(const VideoMemory& memory, uint32_t x, uint32_t y) const {
        unsigned per_word = 16 / bpp;
        uint16_t word = memory.read((start + y * width + x / per_word) & VideoMemory::kAddressMask);
        return uint16_t((word >> ((x % per_word) * bpp)) & ((1u << bpp) - 1));
    }
};

}  // namespace

std::optional<std::vector<uint16_t>> scan_base_screen(const Hd63484& chip, const AcrtcDisplayLayout& layout) {
    std::optional<BaseScreenScan> scan = BaseScreenScan::of(chip, layout);
    if (!scan) return std::nullopt;
    std::vector<uint16_t> out(size_t(layout.width) * size_t(layout.height));
    for (int y = 0; y < layout.height; ++y)
        for (int x = 0; x < layout.width; ++x)
            out[size_t(y) * size_t(layout.width) + size_t(x)] = scan->pixel(chip.memory(), uint32_t(x), uint32_t(y));
    return out;
}

std::optional<uint16_t> scan_base_screen_pixel(const Hd63484& chip, const AcrtcDisplayLayout& layout, int x, int y) {
    std::optional<BaseScreenScan> scan = BaseScreenScan::of(chip, layout);
    if (!scan || x < 0 || y < 0 || x >= layout.width || y >= layout.height) return std::nullopt;
    return scan->pixel(chip.memory(), uint32_t(x), uint32_t(y));
}

}  // namespace pc
