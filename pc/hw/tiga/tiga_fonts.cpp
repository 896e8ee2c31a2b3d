#include "pc/hw/tiga/tiga_fonts.h"

#include <algorithm>

namespace pc {

namespace {
uint16_t word_at(std::span<const uint8_t> b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
void put_word(std::vector<uint8_t>& b, uint16_t w) {
    b.push_back(uint8_t(w));
    b.push_back(uint8_t(w >> 8));
}
}  // namespace

bool TigaFont::bit(uint8_t code, int x, int y) const {
    if (!has(code) || x < 0 || y < 0 || x >= width_of(code) || y >= height) return false;
    const size_t at = (size_t(code - first) * height + size_t(y)) * row_bytes + size_t(x / 8);
    return glyphs[at] >> (7 - x % 8) & 1;
}

std::optional<TigaFont> parse_tiga_font(std::span<const uint8_t> image) {
    if (image.size() < kTigaFontHeaderBytes || word_at(image, 0) != kTigaFontSignature) return std::nullopt;
    const uint32_t length = uint32_t(word_at(image, 2)) | uint32_t(word_at(image, 4)) << 16;
    if (length < kTigaFontHeaderBytes) return std::nullopt;
    image = image.first(std::min<size_t>(length, image.size()));
    TigaFont f;
    f.first = word_at(image, 6);
    f.last = word_at(image, 8);
    f.widest = word_at(image, 10);
    f.fixed_width = word_at(image, 12);
    f.height = word_at(image, 14);
    f.row_bytes = word_at(image, 16);
    if (f.first > f.last || f.last > 255 || f.height < 1 || f.height > 64 || f.row_bytes < 1 || f.row_bytes > 2 ||
        f.widest < 1 || f.widest > f.row_bytes * 8 || f.fixed_width > f.widest)
        return std::nullopt;
    const size_t count = size_t(f.last - f.first + 1);
    size_t at = kTigaFontHeaderBytes;
    if (f.fixed_width == 0) {
        if (at + count > image.size()) return std::nullopt;
        f.widths.assign(image.begin() + long(at), image.begin() + long(at + count));
        for (uint8_t w : f.widths)
            if (w > f.widest) return std::nullopt;
        at += count;
    } else {
        f.widths.assign(count, uint8_t(f.fixed_width));
    }
    const size_t glyph_bytes = count * f.height * f.row_bytes;
    if (at + glyph_bytes > image.size()) return std::nullopt;
    f.glyphs.assign(image.begin() + long(at), image.begin() + long(at + glyph_bytes));
    return f;
}

std::vector<uint8_t> tiga_font_image(const TigaFont& font) {
    std::vector<uint8_t> b;
    put_word(b, kTigaFontSignature);
    put_word(b, 0);
    put_word(b, 0);
    for (uint16_t w : {font.first, font.last, font.widest, font.fixed_width, font.height, font.row_bytes}) put_word(b, w);
    if (font.fixed_width == 0) b.insert(b.end(), font.widths.begin(), font.widths.end());
    b.insert(b.end(), font.glyphs.begin(), font.glyphs.end());
    b[2] = uint8_t(b.size());
    b[3] = uint8_t(b.size() >> 8);
    b[4] = uint8_t(b.size() >> 16);
    b[5] = uint8_t(b.size() >> 24);
    return b;
}

const TigaFont& tiga_rom_font() {
    static const TigaFont font = [] {
        TigaFont f;
        f.first = 0;
        f.last = 255;
        f.widest = 8;
        f.fixed_width = 8;
        f.height = 14;
        f.row_bytes = 1;
        f.widths.assign(256, 8);
        f.glyphs.assign(kTigaRomFont.begin(), kTigaRomFont.end());
        return f;
    }();
    return font;
}

std::array<uint8_t, kTigaFontInfoBytes> tiga_font_info(const TigaFont& font) {
    std::array<uint8_t, kTigaFontInfoBytes> info{};
    auto put = [&](size_t at, uint16_t w) {
        info[at] = uint8_t(w);
        info[at + 1] = uint8_t(w >> 8);
    };
    put(0x20, font.first);
    put(0x22, font.last);
    put(0x24, font.widest);
    put(0x2A, font.fixed_width);
    put(0x2C, font.height);
    put(0x2E, uint16_t(font.height - 1));
    return info;
}

}  // namespace pc
