// gddtiga: the display-list driver for TIGA 2.01 boards, through the TIGA communication driver.
#include "boards/tiga/tiga_backend.h"
#include "programs/drivers.h"

namespace programs {

const gd::DriverVariant kGddtiga{
    "GDDTIGA",
    "GDDTIGA.EXE",
    " TIGA 2.01           Standard Interface ",
    nullptr,
    9,
    gd::kTigaDescription,
    0xFFFF,
    &gd::kTigaBackEnd,
    nullptr,
    gd::kTigaFunctionOverrides,
    gd::kTigaEscapeOverrides,
};

}  // namespace programs
