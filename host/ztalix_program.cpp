#include "host/ztalix_program.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace host {

reg8514::PatchTiming ztalix_timing_1024() { return reg8514::initial_patch_timing(); }

reg8514::PatchTiming ztalix_timing_1280() {
    reg8514::PatchTiming t = reg8514::initial_patch_timing();
    t.width = 1280;
    t.height = 1024;
    t.mhz = 110;
    t.h_total = 0x00D3;
    t.h_disp = 0x009F;
    t.h_sync_start = 0x00A8;
    t.h_syn_width = 0x0030;
    t.v_total = 0x0850;
    t.v_disp = 0x07FB;
    t.v_sync_start = 0x0802;
    t.v_syn_width = 0x0022;
    return t;
}

void write_ztalix_program(StandardPc& pc, const ZtalixPatch& patch) { write_ztalix_program(pc.drive_c(), patch); }

void write_ztalix_program(const std::filesystem::path& folder, const ZtalixPatch& patch) {
    std::ifstream in(StandardPc::build_drive_z() / "GDDTALIX.EXE", std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto at = reg8514::find_patch_marker(file);
    if (!at) throw std::runtime_error("GDDTALIX.EXE has no patch area");
    std::span<uint8_t, reg8514::kPatchAreaBytes> area(file.data() + *at, reg8514::kPatchAreaBytes);
    reg8514::PatchArea a = reg8514::patch_area_from_bytes(area);
    for (size_t i = 0; i < reg8514::kPatchSlots; ++i)
        a.slots[i] = i < patch.timings.size() ? patch.timings[i] : reg8514::PatchTiming{};
    a.header.count = patch.count.value_or(uint16_t(patch.timings.size()));
    if (patch.chosen_timing) a.trailer.chosen_timing = *patch.chosen_timing;
    reg8514::patch_area_to_bytes(a, area);
    std::ofstream out(folder / "GDDTALIX.EXE", std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    if (!out) throw std::runtime_error("cannot write GDDTALIX.EXE on drive C:");
}

}  // namespace host
