#include "driver/acrtc/acrtc_board.h"

#include <stdexcept>
#include <string>

namespace gd {

void no_acrtc_board(const DriverVariant& v) {
    throw std::logic_error(std::string(v.identity) + " has no HD63484 board layer");
}

}  // namespace gd
