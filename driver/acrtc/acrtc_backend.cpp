#include "driver/acrtc/acrtc_backend.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>

#include "driver/acrtc/acrtc_data.h"
#include "driver/acrtc/acrtc_params.h"

namespace gd {

namespace {
// The HD63484 boards need nothing at install and de-install.
void acrtc_install_hook(Gd&) {}
void acrtc_deinstall_hook(Gd&) {}

// The block at load: the board parameters of the variant's board row.
void acrtc_initial_data(const DriverVariant& v, std::span<uint8_t> block) {
    const AcrtcBoardLayer& row = acrtc_board(v);
    AcrtcData a{};
    a.board.option_word = row.option_word;
    a.board.bits_per_pixel = row.bits_per_pixel;
    std::copy(std::begin(row.line_styles), std::end(row.line_styles), a.board.line_styles);
    std::copy(std::begin(row.ports), std::end(row.ports), a.board.ports);
    std::copy(std::begin(row.register_image), std::end(row.register_image), a.board.register_image);
    a.take_over = 0;
    std::copy(std::begin(row.drawing_start), std::end(row.drawing_start), a.drawing_start);
    if (block.size() < sizeof a) throw std::logic_error("the HD63484 block is smaller than its record");
    std::memcpy(block.data(), &a, sizeof a);
}

constexpr auto kAcrtcParams = acrtc_param_map();
}  // namespace

const BackEnd kAcrtcBackEnd{
    "HD63484",
    RoutineSet{},
    acrtc_install_hook,
    acrtc_deinstall_hook,
    uint16_t(sizeof(AcrtcData)),
    acrtc_initial_data,
    kAcrtcParams,
    {},
};

const AcrtcBoardLayer& acrtc_board(const DriverVariant& v) {
    if (!v.board) throw std::logic_error(std::string(v.identity) + " has no board layer");
    return static_cast<const AcrtcBoardLayer&>(*v.board);
}

}  // namespace gd
