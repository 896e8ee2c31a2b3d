#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pc {

// The files a TIGA installation loads onto its board: the graphics manager TIGAGM.OUT, the extended
// primitives EXTPRIMS.RLM and the board module ZU_VUD20.RLM that the TIGA driver uses. The simulated board
// carries out their functions natively, so a file holds only what identifies it and the data the functions
// draw with:
//   0 "TGRM", 4 kind word (1 graphics manager, 2 extended primitives, 3 board module), 6 version word,
//   8 payload length word, 10 payload.
// The board module's payload: its ten line-style words (bit 0 the first pixel) and ten 8 x 8 marker
// symbols (one byte a row, bit 7 the leftmost pixel).
enum class TigaModuleKind : uint16_t { graphics_manager = 1, extended_primitives = 2, board_module = 3 };

constexpr const char* kTigaGraphicsManagerFile = "TIGAGM.OUT";
constexpr const char* kTigaExtendedPrimitivesFile = "EXTPRIMS.RLM";
constexpr const char* kTigaBoardModuleFile = "ZU_VUD20.RLM";
constexpr uint16_t kTigaBoardModuleVersion = 6;

struct TigaModuleFile {
    TigaModuleKind kind{};
    uint16_t version = 0;
    std::vector<uint8_t> payload;
};

struct TigaBoardModuleData {
    std::array<uint16_t, 10> line_styles{};
    std::array<uint8_t, 80> markers{};
};

std::vector<uint8_t> tiga_module_file(const TigaModuleFile& file);
// The file's contents, or none when it is no module file.
std::optional<TigaModuleFile> parse_tiga_module_file(std::span<const uint8_t> bytes);
std::optional<TigaBoardModuleData> tiga_board_module_data(const TigaModuleFile& file);

// The three files as the installation brings them, by file name.
struct NamedFile {
    std::string name;
    std::vector<uint8_t> bytes;
};
std::vector<NamedFile> tiga_installation_files();

}  // namespace pc
