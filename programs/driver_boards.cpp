#include "programs/driver_boards.h"

#include "programs/drivers.h"

namespace programs {

namespace {
struct DriverBoards {
    const gd::DriverVariant* driver;
    std::string_view kinds[2];
    size_t count;
};
constexpr DriverBoards kDriverBoards[] = {
    {&kGddart10, {"artist10"}, 1},      {&kGddart12, {"artist12", "artist12-b"}, 2},
    {&kGddart12mc, {"artist12mc"}, 1},  {&kGddart10dl, {"artist10-8bit"}, 1},
    {&kGddzl530, {"zl530"}, 1},         {&kGddzl511, {"zl511"}, 1},
    {&kGddzl510, {"zl510"}, 1},         {&kGddzl510b, {"zl510"}, 1},
    {&kGddatl003, {"atlas003"}, 1},     {&kGddatl007i, {"atlas007i"}, 1},
    {&kGddgalse, {"galse"}, 1},         {&kGddpnt3, {"pnt3"}, 1},
    {&kGddgal2e, {"gal2e"}, 1},         {&kGddgals, {"gals"}, 1},
    {&kGddgal2, {"gal2"}, 1},           {&kGddpnt1p, {"pnt1p"}, 1},
};
}  // namespace

std::span<const std::string_view> acrtc_board_kinds(const gd::DriverVariant& v) {
    for (const DriverBoards& d : kDriverBoards)
        if (d.driver == &v) return {d.kinds, d.count};
    return {};
}

}  // namespace programs
