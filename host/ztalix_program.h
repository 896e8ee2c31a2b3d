#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "boards/reg8514/patch_area.h"
#include "host/standard_pc.h"

namespace host {

// The timing records a session writes into gddztalix's patch area (as talpatch would): the driver's own
// 1024 x 768 slot and a 1280 x 1024 one.
reg8514::PatchTiming ztalix_timing_1024();
reg8514::PatchTiming ztalix_timing_1280();

// What goes into the patch area of the copy of GDDTALIX.EXE that a session puts on drive C:.
struct ZtalixPatch {
    std::vector<reg8514::PatchTiming> timings = {ztalix_timing_1024(), ztalix_timing_1280()};
    std::optional<uint16_t> count = std::nullopt;          // the header's count; the number of timings unless told
    std::optional<uint16_t> chosen_timing = std::nullopt;  // the trailer's word as talpatch left it on disk
};

// Copies the build's GDDTALIX.EXE to C:\ with its patch area rewritten; the DOS prompt then starts that copy.
void write_ztalix_program(StandardPc& pc, const ZtalixPatch& patch = {});
// The same into a host folder (drive C:'s, for a machine set up before its session starts).
void write_ztalix_program(const std::filesystem::path& folder, const ZtalixPatch& patch = {});

}  // namespace host
