#include "driver/acrtc/acrtc_board.h"

#include <stdexcept>
#include <string>

namespace gd {

const AcrtcBoardLayer& acrtc_board(const DriverVariant& v) {
    if (!v.board || v.board->backend != &kAcrtcBackEnd)
        throw std::logic_error(std::string(v.identity) + " has no HD63484 board layer");
    return static_cast<const AcrtcBoardLayer&>(*v.board);
}

}  // namespace gd
