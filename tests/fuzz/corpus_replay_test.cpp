// Every input of every fuzz corpus (valid files and every input that once failed) through its target's
// entry function, as the fuzzer would run it: a finding aborts the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/targets/fuzz_targets.h"
#include "tests/case_name.h"

namespace fuzz {
// A target by its name in listings and failures.
using gdtest::PrintTo;
}  // namespace fuzz

namespace {

namespace fs = std::filesystem;

class CorpusReplay : public ::testing::TestWithParam<fuzz::FuzzTarget> {};

TEST_P(CorpusReplay, EveryInputRunsWithoutAFinding) {
    const fuzz::FuzzTarget& t = GetParam();
    const fs::path dir = fs::path(GD_FUZZ_CORPUS_DIR) / t.name;
    ASSERT_TRUE(fs::is_directory(dir)) << "every target keeps a corpus: " << dir;
    size_t inputs = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        SCOPED_TRACE(e.path().filename().string());
        EXPECT_EQ(t.run(bytes.data(), bytes.size()), 0);
        ++inputs;
    }
    EXPECT_GT(inputs, 0u) << "the corpus of " << t.name << " is empty";
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, ::testing::ValuesIn(fuzz::fuzz_targets().begin(),
                                                                    fuzz::fuzz_targets().end()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
