#pragma once
#include <stdexcept>
#include <string_view>

#include "driver/core/variant.h"

namespace gd {

// The description every driver of the family hands Quarn through API code 54, as it is at load. A driver
// row in programs/ picks its row by its deliverable's name; gddzl510 and gddzl510b share one.
struct DescriptionEntry {
    const char* deliverable;
    const char* also;  // a second deliverable with the same description, or nullptr
    DescriptionRow row;
};

inline constexpr DescriptionEntry kDescriptionRows[] = {
    {"gddart10", nullptr, {"ARTIST-10  (16 & 256 Colors) ", 0x3FF, 0x2FF, 0x0F, 2, "Displaylist"}},
    {"gddart12", nullptr, {"ARTIST-12  (16 & 256 colors) ", 0x4FF, 0x3FF, 0x0F, 2, "Displaylist"}},
    {"gddart12mc", nullptr, {"ARTIST-12 MC", 0x4FF, 0x3FF, 0x0F, 2, "Displaylist"}},
    {"gddart10dl", nullptr, {"ARTIST-10 Displaylist", 0x3FF, 0x2FF, 0xFF, 2, "Displaylist"}},
    {"gddzl530", nullptr, {"zant zantLINEA 530", 0x4FF, 0x3FF, 0x0F, 2, "Displaylist"}},
    {"gddzl511", nullptr, {"zant zantLINEA 511", 0x3FF, 0x2FF, 0x0F, 2, "Displaylist"}},
    {"gddzl510", "gddzl510b", {"zant zantLINEA 510", 0x3FF, 0x2FF, 0x0F, 2, "Displaylist"}},
    {"gddatl003", nullptr, {"Videograph ATLAS 003", 0x31F, 0x257, 0x0F, 2, "Displaylist"}},
    {"gddgalse", nullptr, {"SPEA GALLERY-S/E", 0x4FF, 0x3FF, 0x0F, 2, "Displaylist"}},
    {"gddpnt3", nullptr, {"SPEA PAINTER-3", 0x3FF, 0x2FF, 0xFF, 2, "Displaylist"}},
    {"gddgal2e", nullptr, {"SPEA GALLERY-2E", 0x4FF, 0x3FF, 0xFF, 2, "Displaylist"}},
    {"gddgals", nullptr, {"SPEA GALLERY-S", 0x4FF, 0x3FF, 0x0F, 2, "Displaylist"}},
    {"gddgal2", nullptr, {"SPEA GALLERY-2", 0x4FF, 0x3FF, 0xFF, 2, "Displaylist"}},
    {"gddpnt1p", nullptr, {"SPEA Painter 1+", 0x3FF, 0x30B, 0x0F, 2, "Displaylist"}},
    {"gddatl007i", nullptr, {"Videograph ATLAS 007i", 0x3FF, 0x2FF, 0x0F, 2, "Displaylist"}},
    // Xmax and Ymax of these two are filled at graphics start.
    {"gddztalix", nullptr, {"zant TALIX   Register Level", 0x400, 0x300, 0xFF, 1, "Displaylist / Dualscreen"}},
    {"gddtiga", nullptr, {"TIGA V.2.01", 0, 0, 0xFF, 2, "Displaylist"}},
};

// The description row of a deliverable; an unknown name does not compile where the row is a constant.
constexpr const DescriptionRow& description_row(std::string_view deliverable) {
    for (const DescriptionEntry& e : kDescriptionRows)
        if (deliverable == e.deliverable || (e.also && deliverable == e.also)) return e.row;
    throw std::invalid_argument("no description row for this deliverable");
}

}  // namespace gd
