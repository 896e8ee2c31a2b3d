// gddztalix: the display-list driver for zantTALIX boards, register by register through the IBM 8514/A
// register set, beside the VGA (1024 x 768 or 1280 x 1024, one or two monitors).
#include "boards/reg8514/reg8514_backend.h"
#include "driver/core/description_rows.h"
#include "programs/drivers.h"

namespace programs {

// Constant-initialised: a misspelt description row stops the build, not every program at its start.
constinit const gd::DriverVariant kGddztalix{
    "GDDTALIX",
    "GDDTALIX.EXE",
    " zant TALIX          8x14 or 12x20 Font ",
    " DISPLAYLIST DRIVER  1024x768/1280x1024 ",
    0x35,
    gd::description_row("gddztalix"),
    0,  // dual_screen: one-screen operation until graphics start reads the board
    &gd::kReg8514BackEnd,
    nullptr,
};

}  // namespace programs
