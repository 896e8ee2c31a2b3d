// The pattern walk's short cuts: a row whose reachable bits are all the same is told apart from one that
// changes, and skipping ahead lands where as many single steps land, for every start, end, zoom and pointer.
#include <gtest/gtest.h>

#include "pc/hw/acrtc_pattern.h"

namespace {

using pc::AcrtcPattern;

AcrtcPattern::RowWalker walker(uint16_t bits, uint8_t pointer, uint8_t count, uint8_t start, uint8_t end, uint8_t zoom) {
    return {bits, {pointer, count}, start, end, zoom};
}

TEST(PatternWalk, SkippingLandsWhereSingleStepsLand) {
    for (uint8_t start = 0; start < 16; ++start)
        for (uint8_t end = 0; end < 16; ++end)
            for (uint8_t zoom : {0, 2, 15})
                for (uint8_t pointer : {0, 5, 15})
                    for (uint8_t count : {uint8_t(0), zoom, uint8_t(15)})
                        for (uint64_t n : {0, 1, 2, 15, 16, 17, 40, 255, 256, 300, 4097}) {
                            auto stepped = walker(0, pointer, count, start, end, zoom);
                            for (uint64_t i = 0; i < n; ++i) stepped.step();
                            auto skipped = walker(0, pointer, count, start, end, zoom);
                            skipped.skip(n);
                            ASSERT_EQ(skipped.x.pointer, stepped.x.pointer)
                                << int(start) << "-" << int(end) << " zoom " << int(zoom) << " from " << int(pointer)
                                << "/" << int(count) << ", " << n << " steps";
                            ASSERT_EQ(skipped.x.zoom_count, stepped.x.zoom_count);
                        }
}

TEST(PatternWalk, AConstantRowIsOneWhoseReachableBitsAreAllTheSame) {
    for (uint16_t bits : {0x0000, 0xFFFF, 0x0F0F, 0x0001, 0x8000, 0x00F0, 0xFFFE})
        for (uint8_t start = 0; start < 16; ++start)
            for (uint8_t end = 0; end < 16; ++end)
                for (uint8_t pointer : {0, 3, 9, 15}) {
                    auto w = walker(bits, pointer, 0, start, end, 1);
                    // Every bit the next 600 steps read (more than any cycle and the way into it).
                    bool same = true;
                    auto s = w;
                    for (int i = 0; i < 600 && same; ++i) {
                        same = s.bit() == w.bit();
                        s.step();
                    }
                    EXPECT_EQ(w.constant(), same) << std::hex << bits << std::dec << " " << int(start) << "-" << int(end)
                                                  << " from " << int(pointer);
                }
}

}  // namespace
