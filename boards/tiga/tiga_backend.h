#pragma once
#include <span>

#include "driver/core/variant.h"

namespace gd {

// The TIGA back-end of gddtiga: drawing through the TIGA communication driver and the board module.
extern const BackEnd kTigaBackEnd;
// The escape it puts in place of the shared one: 29, the screen reset with the module's set-up.
extern const std::span<const DispatchOverride> kTigaEscapeOverrides;
// The API code it puts in place of the shared one: 0, whose font-name buffer is emptied first.
extern const std::span<const DispatchOverride> kTigaFunctionOverrides;
// The description row: "TIGA V.2.01"; the screen's size and colours come from the board at API code 0.
extern const DescriptionRow kTigaDescription;

}  // namespace gd
