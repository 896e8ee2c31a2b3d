#include "boards/reg8514/patch_area.h"

#include <gtest/gtest.h>

#include <vector>

namespace reg8514 {
namespace {

TEST(PatchArea, InitialBlockHoldsMarkerHeaderAndTheUnusedSlotZero) {
    std::array<uint8_t, kPatchAreaBytes> b{};
    patch_area_to_bytes(initial_patch_area(), b);
    EXPECT_TRUE(std::equal(kPatchMarkerBytesValue.begin(), kPatchMarkerBytesValue.end(), b.begin()));
    const auto word = [&](std::size_t at) { return b[at] | (b[at + 1] << 8); };
    EXPECT_EQ(word(8), 0x1000);
    EXPECT_EQ(word(10), 40);
    EXPECT_EQ(word(12), 8);
    EXPECT_EQ(word(14), 0);
    for (std::size_t i = 16; i < 56; i += 2) {
        EXPECT_EQ(b[i], 0x20) << i;
        EXPECT_EQ(b[i + 1], 0x00) << i;
    }
    // Slot 0: 1024 x 768, 8 bits, 84 MHz, then the register values in their order.
    const uint16_t slot0[20] = {1024,   768,    360,    270,    8,      84,     0x00A3, 0x007F, 0x0084, 0x002D,
                                0x0658, 0x05FB, 0x0602, 0x0022, 0x0023, 0x0300, 0x0000, 0x0001, 0x001A, 0x001E};
    for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(word(56 + 2 * i), slot0[i]) << "word " << i;
    for (std::size_t i = 96; i < kPatchAreaBytes; ++i) EXPECT_EQ(b[i], 0) << i;
}

TEST(PatchArea, BytesRoundTripWordByWordLittleEndian) {
    std::array<uint8_t, kPatchAreaBytes> b{};
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = uint8_t(i * 7 + 3);
    const PatchArea a = patch_area_from_bytes(b);
    EXPECT_EQ(a.header.count, uint16_t(b[14] | (b[15] << 8)));
    EXPECT_EQ(a.slots[7].mux_cntl, uint16_t(b[374] | (b[375] << 8)));
    EXPECT_EQ(a.trailer.chosen_timing, uint16_t(b[378] | (b[379] << 8)));
    std::array<uint8_t, kPatchAreaBytes> back{};
    patch_area_to_bytes(a, back);
    EXPECT_EQ(back, b);
}

TEST(PatchArea, MarkerIsFoundOnlyWithAWholeBlockBehindIt) {
    std::array<uint8_t, kPatchAreaBytes> block{};
    patch_area_to_bytes(initial_patch_area(), block);
    std::vector<uint8_t> image(1000, 0x90);
    std::copy(block.begin(), block.end(), image.begin() + 123);
    EXPECT_EQ(find_patch_marker(image), 123u);
    // At the very end, the block fits exactly; one byte less and it is not a block.
    std::vector<uint8_t> tail(image.begin(), image.begin() + 123 + kPatchAreaBytes);
    EXPECT_EQ(find_patch_marker(tail), 123u);
    tail.pop_back();
    EXPECT_EQ(find_patch_marker(tail), std::nullopt);
    EXPECT_EQ(find_patch_marker(std::vector<uint8_t>(kPatchAreaBytes, 0)), std::nullopt);
}

}  // namespace
}  // namespace reg8514
