// The far-entry target keeps the driver's trace off in each of its states, also in the inactive one, whose
// input may activate the driver itself: a refused call then answers without the trace's rising sweep
// (1500 tone steps, most of a second of virtual time), which would only make the fuzzer slow.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "fuzz/targets/far_entry_target.h"

namespace {

// One call of an input: its code, BX, CX, DX, DI and six words of its escape block, little-endian.
void add_call(std::vector<uint8_t>& input, uint16_t code) {
    const uint16_t words[11] = {code};
    for (uint16_t w : words) {
        input.push_back(uint8_t(w));
        input.push_back(uint8_t(w >> 8));
    }
}

TEST(FarEntryStates, ARefusedCallAfterTheInputActivatedTheDriverAnswersWithoutTheTracesSweep) {
    for (uint8_t state : {0, 1, 2}) {
        SCOPED_TRACE(int(state));
        std::vector<uint8_t> input{state};
        add_call(input, 0);       // activation (again, in the active states)
        add_call(input, 15);  // a line: refused while the drawing lock is on (in the states before graphics start)
        for (fuzz::FarEntryStart start : {fuzz::FarEntryStart::fresh_pc, fuzz::FarEntryStart::snapshot}) {
            const uint64_t before = fuzz::far_entry_run(input.data(), 1 + 22, start, false).clock_ns;
            const fuzz::FarEntryOutcome o = fuzz::far_entry_run(input.data(), input.size(), start, false);
            ASSERT_EQ(o.results.size(), 2u);
            EXPECT_EQ(int(o.ended), int(fuzz::FarEntryOutcome::Ended::ran));
            EXPECT_LT(o.clock_ns - before, 1'000'000u) << "virtual ns of the refused call: no sweep";
        }
    }
}

}  // namespace
