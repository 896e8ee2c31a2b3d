#pragma once
#include "driver/core/variant.h"

namespace gd {

// The register-level back-end of the zantTALIX driver: the IBM 8514/A register set beside the VGA.
extern const BackEnd kReg8514BackEnd;

}  // namespace gd
