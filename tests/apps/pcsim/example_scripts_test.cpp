// The example scripts in examples/ run as they are shown to a newcomer.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "apps/pcsim/runner.h"
#include "pc/picture/image.h"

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

// An example script as it stands in examples/, its pictures sent to the build's folder instead of the sources;
// its exit status, with what it printed.
int run_example(const std::string& name, std::string& printed) {
    const std::filesystem::path dir = GD_EXAMPLES_DIR;
    std::ifstream f(dir / name, std::ios::binary);
    EXPECT_TRUE(f) << "examples/" << name;
    std::stringstream text;
    text << f.rdbuf();
    std::string script = text.str();
    const std::string stem = name.substr(0, name.find('.'));
    const std::string pictures = "pictures " + stem + "-pictures";
    EXPECT_NE(script.find(pictures), std::string::npos) << name;
    if (script.find(pictures) != std::string::npos)
        script.replace(script.find(pictures), pictures.size(), "pictures " + std::string(GD_PICTURE_DIR) + "/" + stem + "-pictures");
    std::ostringstream out, err;
    const int status = pcsim::run_script(script, name, dir, out, err);
    printed = err.str() + out.str();
    return status;
}

TEST(ExampleScripts, TigaInstallsBehindTheCommunicationDriverAndDrawsTheMap) {
    std::string out;
    EXPECT_EQ(run_example("tiga.pcs", out), 0) << out;
    EXPECT_NE(out.find("2-zoom-window.png"), std::string::npos) << out;
}

// talpatch writes the timings of a monitor file into a copy of GDDTALIX.EXE for the board it detects,
// talptest lists them, and that copy starts graphics from them and draws the map.
TEST(ExampleScripts, ZtalixStartsFromTheTimingsTalpatchWrote) {
    std::string out;
    EXPECT_EQ(run_example("ztalix.pcs", out), 0) << out;
    for (const char* shown : {"Graphic card   : ZANTTALIX HR, 2 MB", "Patched timings: 4", "1024 x  768   8 bits/pixel",
                              "2-zoom-window.png"})
        EXPECT_NE(out.find(shown), std::string::npos) << shown << "\n" << out;
}

// The extension EXT7E draws through the driver's entries in forwarded escapes and logs what it was asked.
TEST(ExampleScripts, TheExtensionOnInt7EDrawsThroughTheDriver) {
    std::string out;
    EXPECT_EQ(run_example("ext7e.pcs", out), 0) << out;
    EXPECT_NE(out.find("EXT7E: 5 calls"), std::string::npos) << out;
}

// Pixels that differ between two pictures inside a rectangle (inclusive corners).
int pixels_changed(const pc::Image& a, const pc::Image& b, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// gddart10 reads the menus and prompt names of examples/DRVMENU.BIN: the view menu and the settings menu of
// that file fill the menu column in turn, and the key definition asks in the status box by its names while
// the menu keeps the column. Then a pull-down panel, which puts back what it covered, and the text console.
TEST(ExampleScripts, TheDriversMenusComeFromTheMenuFileBesideTheScript) {
    std::string out;
    ASSERT_EQ(run_example("menus.pcs", out), 0) << out;
    const std::string dir = std::string(GD_PICTURE_DIR) + "/menus-pictures/";
    const pc::Image view = pc::read_png(dir + "1-view-menu.png"), settings = pc::read_png(dir + "2-settings-menu.png");
    const pc::Image asking = pc::read_png(dir + "3-key-definition.png"), next = pc::read_png(dir + "4-key-definition-next.png");
    // The menu column (x 926-1016) shows other lines in the two menus; the status box (y 729-741) stays
    // empty until the definition asks, and the name asked for changes from one hotkey to the next.
    EXPECT_GT(pixels_changed(view, settings, 926, 22, 1016, 300), 500);
    EXPECT_GT(pixels_changed(settings, asking, 4, 729, 650, 741), 100);
    EXPECT_GT(pixels_changed(asking, next, 94, 729, 650, 741), 20);
    EXPECT_EQ(pixels_changed(asking, next, 4, 729, 90, 741), 0);  // the header stays
    // The pull-down panel covers part of the drawing; closed, it leaves the screen as it was before.
    const pc::Image before = pc::read_png(dir + "5-before-pull-down.png");
    EXPECT_GT(pixels_changed(before, pc::read_png(dir + "6-pull-down.png"), 0, 0, 1023, 767), 1000);
    EXPECT_EQ(pixels_changed(before, pc::read_png(dir + "7-pull-down-closed.png"), 0, 0, 1023, 767), 0);
    EXPECT_NE(out.find("8-console.png"), std::string::npos) << out;
}

}  // namespace
