// The machine charges the polls of a busy wait in one step: a whole session gives the same output, the
// same virtual time and the same pictures as polling one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "apps/pcsim/runner.h"
#include "apps/pcsim/session.h"
#include "host/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string out, err;
    std::vector<std::string> pictures;  // the bytes of each PNG written, by name
};

std::string bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Runs the demo (empty script) or a script in a fresh folder, polling in one step or one by one.
Outcome run(const std::string& script, bool fast) {
    const host::ScratchFolder scratch("pcsim_polls_");
    const fs::path& dir = scratch.path();
    pcsim::RunOptions options;
    options.setup = [fast](pcsim::Session& s) { s.machine().set_poll_fast_forward(fast); };
    std::ostringstream out, err;
    Outcome o;
    o.status = script.empty() ? pcsim::run_demo(out, err, dir, options)
                              : pcsim::run_script(script, "t.pcs", dir, out, err, options);
    o.out = out.str();
    o.err = err.str();
    // The pictures' paths name the folder: compare what is in them.
    for (size_t at; (at = o.out.find(dir.string())) != std::string::npos;) o.out.replace(at, dir.string().size(), "DIR");
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.path().extension() == ".png") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) o.pictures.push_back(f.filename().string() + ":" + bytes_of(f));
    return o;
}

void expect_same(const Outcome& fast, const Outcome& slow, size_t pictures) {
    EXPECT_EQ(fast.status, 0) << fast.err;
    EXPECT_EQ(slow.status, 0) << slow.err;
    EXPECT_EQ(fast.out, slow.out) << "the same output, registers and virtual time";
    EXPECT_EQ(fast.pictures.size(), pictures);
    ASSERT_EQ(fast.pictures.size(), slow.pictures.size());
    for (size_t i = 0; i < fast.pictures.size(); ++i)
        EXPECT_TRUE(fast.pictures[i] == slow.pictures[i]) << "the same picture " << fast.pictures[i].substr(0, 20);
}

TEST(BusyWaitRuns, TheDemoIsTheSameWhetherItsWaitsArePolledInOneStepOrOneByOne) {
    expect_same(run("", true), run("", false), 12);
}

TEST(BusyWaitRuns, TheUsStatesDrawingRegeneratedAndZoomedIsTheSameEitherWay) {
    const std::string script = std::string("pictures .\nboard artist10\ndos GDDART10\nquarn\ncall 0\ncall 2\ncall 3\ncall 5\n") +
                               "include " GD_EXAMPLES_DIR "/us-states.pcs quiet\nclock\nscreen drawn.png\n" +
                               "call 80 es:si=4,0\nclock\nscreen regenerated.png\n" +
                               "call 61 bx=2000 cx=2000 dx=9000 si=7000\nclock\nscreen zoomed.png\n";
    expect_same(run(script, true), run(script, false), 3);
}

}  // namespace
