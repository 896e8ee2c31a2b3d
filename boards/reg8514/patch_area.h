#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// The timing patch area of the register-level driver: up to eight monitor timings in the driver's data,
// at a fixed place in its program file. The driver reads its own copy at graphics start; talpatch rewrites
// the block in the file and talptest shows it, both finding it by its marker. All words little-endian.
namespace reg8514 {

constexpr std::size_t kPatchMarkerBytes = 8;
constexpr std::size_t kPatchSlots = 8;
constexpr std::size_t kPatchTimingBytes = 40;
constexpr std::size_t kPatchAreaBytes = 380;

// The 8 bytes that open the block, the same in the driver and in both tools.
constexpr std::array<uint8_t, kPatchMarkerBytes> kPatchMarkerBytesValue{'Z', 'T', 'L', 'X', 'T', 'I', 'M', 'E'};

#pragma pack(push, 1)
struct PatchMarker {
    uint8_t bytes[kPatchMarkerBytes];
};

struct PatchAreaHeader {
    uint16_t first;         // 0x1000; not read by the driver
    uint16_t timing_bytes;  // 40, the size of one PatchTiming; not read by the driver
    uint16_t capacity;      // slots that follow: 8
    uint16_t count;         // filled slots from slot 0 on
    uint8_t monitor_name[40];  // NUL-terminated; not read by the driver
};

// One monitor timing: the screen it makes and the values of the display registers that program it.
struct PatchTiming {
    uint16_t width;           // pixels: 1024 or 1280 are accepted at graphics start
    uint16_t height;          // rows
    uint16_t reserved1;       // not read by the driver
    uint16_t reserved2;       // not read by the driver
    uint16_t bits_per_pixel;  // 8 for the slot to be chosen
    uint16_t mhz;             // pixel clock, shown by the tools
    uint16_t h_total;         // H_TOTAL (0x02E8)
    uint16_t h_disp;          // H_DISP (0x06E8)
    uint16_t h_sync_start;    // H_SYNC_STRT (0x0AE8)
    uint16_t h_syn_width;     // H_SYNC_WID (0x0EE8)
    uint16_t v_total;         // V_TOTAL (0x12E8)
    uint16_t v_disp;          // V_DISP (0x16E8)
    uint16_t v_sync_start;    // V_SYNC_STRT (0x1AE8)
    uint16_t v_syn_width;     // V_SYNC_WID (0x1EE8)
    uint16_t disp_cntl;       // DISP_CNTL (0x22E8)
    uint16_t ec3;             // high byte OR 0x10 to board port 0x5EE9
    uint16_t gen_cntl;        // low byte to board port 0x72EC
    uint16_t input_clk;       // low byte to board port 0x72ED
    uint16_t output_clk;      // low byte to board port 0x72EA
    uint16_t mux_cntl;        // low byte to board port 0x72EB
};

struct PatchAreaTrailer {
    uint16_t first;          // 0; not read by the driver
    uint16_t chosen_timing;  // the driver's own: data-segment offset of the PatchTiming in use, 0 = none
};

struct PatchArea {
    PatchMarker marker;
    PatchAreaHeader header;
    PatchTiming slots[kPatchSlots];
    PatchAreaTrailer trailer;
};
#pragma pack(pop)

static_assert(sizeof(PatchMarker) == 8);
static_assert(sizeof(PatchAreaHeader) == 48);
static_assert(sizeof(PatchTiming) == kPatchTimingBytes);
static_assert(offsetof(PatchTiming, bits_per_pixel) == 8 && offsetof(PatchTiming, mhz) == 10);
static_assert(offsetof(PatchTiming, h_total) == 12 && offsetof(PatchTiming, v_syn_width) == 26);
static_assert(offsetof(PatchTiming, disp_cntl) == 28 && offsetof(PatchTiming, mux_cntl) == 38);
static_assert(sizeof(PatchAreaTrailer) == 4);
static_assert(sizeof(PatchArea) == kPatchAreaBytes);
static_assert(offsetof(PatchArea, header) == 8);
static_assert(offsetof(PatchArea, header) + offsetof(PatchAreaHeader, capacity) == 12);
static_assert(offsetof(PatchArea, header) + offsetof(PatchAreaHeader, count) == 14);
static_assert(offsetof(PatchArea, header) + offsetof(PatchAreaHeader, monitor_name) == 16);
static_assert(offsetof(PatchArea, slots) == 56);
static_assert(offsetof(PatchArea, trailer) == 376);
static_assert(offsetof(PatchArea, trailer) + offsetof(PatchAreaTrailer, chosen_timing) == 378);

// Offset of a slot's first byte from the marker's first byte.
constexpr std::size_t patch_slot_offset(std::size_t slot) { return offsetof(PatchArea, slots) + slot * kPatchTimingBytes; }

// The 1024 x 768 timing of slot 0 as the driver's file is built (unused while the count is 0).
PatchTiming initial_patch_timing();
// The whole block as the driver's file is built: marker, header (count 0, name of blanks), slot 0, zeros.
PatchArea initial_patch_area();

// Byte-wise conversions, little-endian, for file images and simulated memory alike.
PatchTiming patch_timing_from_bytes(std::span<const uint8_t, kPatchTimingBytes> bytes);
void patch_timing_to_bytes(const PatchTiming& t, std::span<uint8_t, kPatchTimingBytes> bytes);
PatchArea patch_area_from_bytes(std::span<const uint8_t, kPatchAreaBytes> bytes);
void patch_area_to_bytes(const PatchArea& a, std::span<uint8_t, kPatchAreaBytes> bytes);

// Offset of the first marker in `image` from which a whole block follows, if any.
std::optional<std::size_t> find_patch_marker(std::span<const uint8_t> image);

}  // namespace reg8514
