// The far-entry inputs whose parameter words make every later wait on the chip hang (the data-write port
// word pointed at a port no device claims, the CCR image pausing the chip) end at the first such wait with
// the error of a wait that cannot end, after a moment of virtual time, not at the four hours of the wait
// budget.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/targets/far_entry_target.h"

namespace {

TEST(StallingInputs, EndAtOnceWithAWaitThatCannotEnd) {
    for (const char* name : {"data_port_word_points_at_nothing", "ccr_image_pauses_the_chip"}) {
        SCOPED_TRACE(name);
        std::ifstream in(std::filesystem::path(GD_FUZZ_CORPUS_DIR) / "far_entry" / name, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        ASSERT_FALSE(bytes.empty());
        for (fuzz::FarEntryStart start : {fuzz::FarEntryStart::fresh_pc, fuzz::FarEntryStart::snapshot}) {
            const fuzz::FarEntryOutcome o = fuzz::far_entry_run(bytes.data(), bytes.size(), start, false);
            EXPECT_EQ(int(o.ended), int(fuzz::FarEntryOutcome::Ended::wait_cannot_end));
            EXPECT_EQ(o.results.size(), 1u) << "the parameter call answers; the next call's wait ends the input";
            EXPECT_LT(o.clock_ns, 2'000'000'000u) << "virtual seconds, not the hours of the wait budget";
        }
    }
}

}  // namespace
