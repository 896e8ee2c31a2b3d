#include "pc/hw/tiga/tiga_module_files.h"

#include <cstring>

namespace pc {

namespace {
constexpr char kMagic[4] = {'T', 'G', 'R', 'M'};
constexpr size_t kHeader = 10;

void put_word(std::vector<uint8_t>& b, uint16_t w) {
    b.push_back(uint8_t(w));
    b.push_back(uint8_t(w >> 8));
}
uint16_t word_at(std::span<const uint8_t> b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

// The board module's line styles, the TIGA driver's own table (bit 0 the first pixel).
constexpr std::array<uint16_t, 10> kLineStyles = {0xFFFF, 0xAAAA, 0x9999, 0xFDFD, 0xF99F,
                                                  0xF999, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
// Its marker symbols 0..9: plus, cross, square, diamond, triangle, circle, star, filled square, hourglass,
// asterisk.
constexpr std::array<uint8_t, 80> kMarkers = {
    0x10, 0x10, 0x10, 0xFE, 0x10, 0x10, 0x10, 0x00,  //
    0x82, 0x44, 0x28, 0x10, 0x28, 0x44, 0x82, 0x00,  //
    0xFE, 0x82, 0x82, 0x82, 0x82, 0x82, 0xFE, 0x00,  //
    0x10, 0x28, 0x44, 0x82, 0x44, 0x28, 0x10, 0x00,  //
    0x10, 0x28, 0x28, 0x44, 0x44, 0x82, 0xFE, 0x00,  //
    0x38, 0x44, 0x82, 0x82, 0x82, 0x44, 0x38, 0x00,  //
    0x92, 0x54, 0x38, 0xFE, 0x38, 0x54, 0x92, 0x00,  //
    0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0x00,  //
    0xFE, 0x44, 0x28, 0x10, 0x28, 0x44, 0xFE, 0x00,  //
    0x00, 0x54, 0x38, 0x7C, 0x38, 0x54, 0x00, 0x00,  //
};
}  // namespace

std::vector<uint8_t> tiga_module_file(const TigaModuleFile& file) {
    std::vector<uint8_t> b(kMagic, kMagic + 4);
    put_word(b, uint16_t(file.kind));
    put_word(b, file.version);
    put_word(b, uint16_t(file.payload.size()));
    b.insert(b.end(), file.payload.begin(), file.payload.end());
    return b;
}

std::optional<TigaModuleFile> parse_tiga_module_file(std::span<const uint8_t> bytes) {
    if (bytes.size() < kHeader || std::memcmp(bytes.data(), kMagic, 4) != 0) return std::nullopt;
    const uint16_t kind = word_at(bytes, 4);
    if (kind < 1 || kind > 3) return std::nullopt;
    const uint16_t length = word_at(bytes, 8);
    if (kHeader + length > bytes.size()) return std::nullopt;
    TigaModuleFile f;
    f.kind = TigaModuleKind(kind);
    f.version = word_at(bytes, 6);
    f.payload.assign(bytes.begin() + kHeader, bytes.begin() + long(kHeader + length));
    return f;
}

std::optional<TigaBoardModuleData> tiga_board_module_data(const TigaModuleFile& file) {
    TigaBoardModuleData d;
    if (file.kind != TigaModuleKind::board_module || file.payload.size() != 2 * d.line_styles.size() + d.markers.size())
        return std::nullopt;
    for (size_t i = 0; i < d.line_styles.size(); ++i) d.line_styles[i] = word_at(file.payload, 2 * i);
    std::memcpy(d.markers.data(), file.payload.data() + 2 * d.line_styles.size(), d.markers.size());
    return d;
}

std::vector<NamedFile> tiga_installation_files() {
    TigaModuleFile module{TigaModuleKind::board_module, kTigaBoardModuleVersion, {}};
    for (uint16_t w : kLineStyles) put_word(module.payload, w);
    module.payload.insert(module.payload.end(), kMarkers.begin(), kMarkers.end());
    return {
        {kTigaGraphicsManagerFile, tiga_module_file({TigaModuleKind::graphics_manager, 0x0201, {}})},
        {kTigaExtendedPrimitivesFile, tiga_module_file({TigaModuleKind::extended_primitives, 0x0201, {}})},
        {kTigaBoardModuleFile, tiga_module_file(module)},
    };
}

}  // namespace pc
