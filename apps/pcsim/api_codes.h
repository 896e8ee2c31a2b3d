#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace pcsim {

// "61 gd_zoom_to_window", or for the escape "80 gd_escape 4 gd_esc_draw" (the sub-code from the first word
// of its block): an API code as a call line shows it, named by the driver's own dispatch tables.
std::string call_name(uint16_t code, std::optional<uint16_t> sub_code = std::nullopt);

// `pcsim --help call`: every API code with its name, what it takes and what it answers; `--help CODE` one
// code (80 with its escape sub-codes). Nothing for a word that names no API code.
std::optional<std::string> api_help(const std::string& which);

}  // namespace pcsim
