#include "boards/reg8514/patch_area.h"

#include <algorithm>

namespace reg8514 {

namespace {

// The twenty words of a timing in their order in the record.
constexpr uint16_t PatchTiming::* kTimingWords[] = {
    &PatchTiming::width,        &PatchTiming::height,      &PatchTiming::reserved1,   &PatchTiming::reserved2,
    &PatchTiming::bits_per_pixel, &PatchTiming::mhz,       &PatchTiming::h_total,     &PatchTiming::h_disp,
    &PatchTiming::h_sync_start, &PatchTiming::h_syn_width, &PatchTiming::v_total,     &PatchTiming::v_disp,
    &PatchTiming::v_sync_start, &PatchTiming::v_syn_width, &PatchTiming::disp_cntl,   &PatchTiming::ec3,
    &PatchTiming::gen_cntl,     &PatchTiming::input_clk,   &PatchTiming::output_clk,  &PatchTiming::mux_cntl,
};
static_assert(std::size(kTimingWords) * 2 == kPatchTimingBytes);

uint16_t get16(std::span<const uint8_t> b, std::size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); }
void put16(std::span<uint8_t> b, std::size_t at, uint16_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

}  // namespace

PatchTiming initial_patch_timing() {
    return PatchTiming{1024,   768,    360,    270,    8,      84,     0x00A3, 0x007F, 0x0084, 0x002D,
                       0x0658, 0x05FB, 0x0602, 0x0022, 0x0023, 0x0300, 0x0000, 0x0001, 0x001A, 0x001E};
}

PatchArea initial_patch_area() {
    PatchArea a{};
    std::copy(kPatchMarkerBytesValue.begin(), kPatchMarkerBytesValue.end(), a.marker.bytes);
    a.header.first = 0x1000;
    a.header.timing_bytes = kPatchTimingBytes;
    a.header.capacity = kPatchSlots;
    a.header.count = 0;
    for (std::size_t i = 0; i < sizeof a.header.monitor_name; i += 2) {
        a.header.monitor_name[i] = 0x20;
        a.header.monitor_name[i + 1] = 0x00;
    }
    a.slots[0] = initial_patch_timing();
    return a;
}

PatchTiming patch_timing_from_bytes(std::span<const uint8_t, kPatchTimingBytes> bytes) {
    PatchTiming t{};
    for (std::size_t i = 0; i < std::size(kTimingWords); ++i) t.*kTimingWords[i] = get16(bytes, 2 * i);
    return t;
}

void patch_timing_to_bytes(const PatchTiming& t, std::span<uint8_t, kPatchTimingBytes> bytes) {
    for (std::size_t i = 0; i < std::size(kTimingWords); ++i) put16(bytes, 2 * i, t.*kTimingWords[i]);
}

PatchArea patch_area_from_bytes(std::span<const uint8_t, kPatchAreaBytes> bytes) {
    PatchArea a{};
    std::copy_n(bytes.begin(), kPatchMarkerBytes, a.marker.bytes);
    a.header.first = get16(bytes, 8);
    a.header.timing_bytes = get16(bytes, 10);
    a.header.capacity = get16(bytes, 12);
    a.header.count = get16(bytes, 14);
    std::copy_n(bytes.begin() + 16, sizeof a.header.monitor_name, a.header.monitor_name);
    for (std::size_t s = 0; s < kPatchSlots; ++s)
        a.slots[s] = patch_timing_from_bytes(bytes.subspan(patch_slot_offset(s)).first<kPatchTimingBytes>());
    a.trailer.first = get16(bytes, offsetof(PatchArea, trailer));
    a.trailer.chosen_timing = get16(bytes, offsetof(PatchArea, trailer) + 2);
    return a;
}

void patch_area_to_bytes(const PatchArea& a, std::span<uint8_t, kPatchAreaBytes> bytes) {
    std::copy_n(a.marker.bytes, kPatchMarkerBytes, bytes.begin());
    put16(bytes, 8, a.header.first);
    put16(bytes, 10, a.header.timing_bytes);
    put16(bytes, 12, a.header.capacity);
    put16(bytes, 14, a.header.count);
    std::copy_n(a.header.monitor_name, sizeof a.header.monitor_name, bytes.begin() + 16);
    for (std::size_t s = 0; s < kPatchSlots; ++s)
        patch_timing_to_bytes(a.slots[s], bytes.subspan(patch_slot_offset(s)).first<kPatchTimingBytes>());
    put16(bytes, offsetof(PatchArea, trailer), a.trailer.first);
    put16(bytes, offsetof(PatchArea, trailer) + 2, a.trailer.chosen_timing);
}

std::optional<std::size_t> find_patch_marker(std::span<const uint8_t> image) {
    if (image.size() < kPatchAreaBytes) return std::nullopt;
    const auto last = image.begin() + std::ptrdiff_t(image.size() - kPatchAreaBytes + kPatchMarkerBytes);
    const auto at = std::search(image.begin(), last, kPatchMarkerBytesValue.begin(), kPatchMarkerBytesValue.end());
    if (at == last) return std::nullopt;
    return std::size_t(at - image.begin());
}

}  // namespace reg8514
