// The far-entry and FONT targets start each input from a saved machine instead of a PC started for it:
// every corpus input ends the same either way (the registers of each call, the virtual time, how the calls
// ended, the font read and the screen), also when the saved machine already ran other inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/targets/far_entry_target.h"
#include "fuzz/targets/font_file_target.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::pair<std::string, std::vector<uint8_t>>> corpus(const char* target) {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> out;
    for (const auto& e : fs::directory_iterator(fs::path(GD_FUZZ_CORPUS_DIR) / target)) {
        std::ifstream in(e.path(), std::ios::binary);
        out.emplace_back(e.path().filename().string(), std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {}));
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(SnapshotStart, EveryFarEntryInputEndsAsFromAFreshPc) {
    const auto inputs = corpus("far_entry");
    ASSERT_FALSE(inputs.empty());
    std::vector<fuzz::FarEntryOutcome> fresh;
    for (const auto& [name, bytes] : inputs)
        fresh.push_back(fuzz::far_entry_run(bytes.data(), bytes.size(), fuzz::FarEntryStart::fresh_pc, true));
    // Twice through, the second time backwards, so that each state's saved machine has run other inputs.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t k = 0; k < inputs.size(); ++k) {
            const size_t i = pass == 0 ? k : inputs.size() - 1 - k;
            const auto& bytes = inputs[i].second;
            SCOPED_TRACE(inputs[i].first);
            const fuzz::FarEntryOutcome o = fuzz::far_entry_run(bytes.data(), bytes.size(), fuzz::FarEntryStart::snapshot, true);
            EXPECT_EQ(o.results.size(), fresh[i].results.size());
            EXPECT_EQ(o.clock_ns, fresh[i].clock_ns);
            EXPECT_EQ(int(o.ended), int(fresh[i].ended));
            EXPECT_EQ(o.screen_hash, fresh[i].screen_hash);
            EXPECT_TRUE(o == fresh[i]) << "the same registers from every call";
        }
}

TEST(SnapshotStart, EveryFontInputEndsAsFromAFreshPc) {
    const auto inputs = corpus("font_file");
    ASSERT_FALSE(inputs.empty());
    std::vector<fuzz::FontOutcome> fresh;
    for (const auto& [name, bytes] : inputs)
        fresh.push_back(fuzz::font_file_run(bytes.data(), bytes.size(), fuzz::FarEntryStart::fresh_pc, true));
    bool drawn = false;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t k = 0; k < inputs.size(); ++k) {
            const size_t i = pass == 0 ? k : inputs.size() - 1 - k;
            const auto& bytes = inputs[i].second;
            SCOPED_TRACE(inputs[i].first);
            const fuzz::FontOutcome o = fuzz::font_file_run(bytes.data(), bytes.size(), fuzz::FarEntryStart::snapshot, true);
            EXPECT_EQ(o.loaded, fresh[i].loaded);
            EXPECT_EQ(o.screen_hash, fresh[i].screen_hash);
            EXPECT_EQ(o.clock_ns, fresh[i].clock_ns);
            EXPECT_TRUE(o == fresh[i]) << "the same header and glyphs";
            drawn = drawn || o.screen_hash != 0;
        }
    EXPECT_TRUE(drawn) << "some corpus fonts are drawn on the board";
}

}  // namespace
