// The example scripts in examples/ run as they are shown to a newcomer.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "apps/pcsim/runner.h"

namespace {

TEST(ExampleScripts, ActivateRunsAndShowsTheDescriptionAndTheCallbackLog) {
    const std::filesystem::path dir = GD_EXAMPLES_DIR;
    std::ifstream f(dir / "activate.pcs", std::ios::binary);
    ASSERT_TRUE(f) << "examples/activate.pcs";
    std::stringstream text;
    text << f.rdbuf();
    std::ostringstream out, err;
    EXPECT_EQ(pcsim::run_script(text.str(), "activate.pcs", dir, out, err), 0) << err.str() << out.str();
    const std::string o = out.str();
    for (const char* shown : {"Installed", "registered with API code 71", "hostlog: service 5, host parameter 8 := 0xFFFF",
                              "ARTIST-10  (16 &", "hostlog: 2 pointer events and 1 keys still queued"})
        EXPECT_NE(o.find(shown), std::string::npos) << shown << "\n" << o;
}

TEST(ExampleScripts, TigaInstallsBehindTheCommunicationDriverAndDrawsTheMap) {
    const std::filesystem::path dir = GD_EXAMPLES_DIR;
    std::ifstream f(dir / "tiga.pcs", std::ios::binary);
    ASSERT_TRUE(f) << "examples/tiga.pcs";
    std::stringstream text;
    text << f.rdbuf();
    // The pictures go to the build's folder, not into the sources.
    std::string script = text.str();
    const std::string pictures = "pictures tiga-pictures";
    ASSERT_NE(script.find(pictures), std::string::npos);
    script.replace(script.find(pictures), pictures.size(), "pictures " + std::string(GD_BINARY_DIR) + "/tiga-pictures");
    std::ostringstream out, err;
    EXPECT_EQ(pcsim::run_script(script, "tiga.pcs", dir, out, err), 0) << err.str() << out.str();
    EXPECT_NE(out.str().find("2-zoom-window.png"), std::string::npos) << out.str();
}

}  // namespace
