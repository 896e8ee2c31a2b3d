// SCANROWS, another program of the simulated PC, started from the DOS prompt between Quarn's calls: it
// finds the GD_SCAN service on int 7Ch and reads and writes rows of the drawing window.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/standard_pc.h"
#include "pc/hw/acrtc_board.h"
#include "support/script_calls.h"

namespace {

struct Scan {
    Scan()
        : s("GDDART10", [](pc::Machine& m) { pc::attach_acrtc_board(m, *pc::find_acrtc_board_row("artist10")); }),
          board(*s.machine().get<pc::AcrtcBoards>()->all().front()) {}
    void start() {
        s.call(0);
        s.call(2);
        s.call(3);
        s.call(5);
    }
    std::vector<uint8_t> file(const std::string& name) {
        std::ifstream f(s.pc().drive_c() / name, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
    }
    void put(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream f(s.pc().drive_c() / name, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    host::DriverSession s;
    pc::AcrtcBoard& board;
};

TEST(ScanRows, WithoutAnActiveDriverThereIsNoService) {
    Scan t;
    const pc::ProgramRun run = t.s.pc().run("SCANROWS");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.output.find("No GD_SCAN on int 7Ch"), std::string::npos) << run.output;
}

TEST(ScanRows, TheQueryAnswersTheWindowOrThatDrawingIsLocked) {
    Scan t;
    t.s.call(0);
    t.s.call(2);
    pc::ProgramRun run = t.s.pc().run("SCANROWS");
    EXPECT_EQ(run.exit_code, 2) << run.output;
    t.s.call(3);
    run = t.s.pc().run("SCANROWS QUERY");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_NE(run.output.find("GD_SCAN: window 917 x 687, colour mask 0x0F"), std::string::npos) << run.output;
}

TEST(ScanRows, RowsOfTheUsStatesMapReadThroughGdScanAreWhatTheMonitorShows) {
    Scan t;
    t.start();
    for (const support::ScriptCall& c : support::script_calls(std::string(GD_EXAMPLES_DIR) + "/us-states.pcs"))
        t.s.call(c.code, c.onto(t.s.quarn().fresh_regs()));
    const pc::ProgramRun run = t.s.pc().run("SCANROWS READ 200 299 C:\\MAP.BIN");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    EXPECT_NE(run.output.find("100 rows of 917 pixels"), std::string::npos) << run.output;
    const std::vector<uint8_t> rows = t.file("MAP.BIN");
    ASSERT_EQ(rows.size(), 100u * 917u);
    const int ox = int16_t(t.s.get(209)), oy = int16_t(t.s.get(210));
    size_t lines = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int x = ox + int(i % 917), y = oy + 200 + int(i / 917);
        ASSERT_EQ(rows[i], t.board.shown_index(x, y)) << x << "," << y;
        lines += rows[i] != 0;
    }
    EXPECT_GT(lines, 1000u) << "the rows cross the map";

    // Quarn goes on drawing after the other program's reads.
    const pc::ProgramRun below = t.s.pc().run("SCANROWS READ 687 688 C:\\BELOW.BIN");
    EXPECT_EQ(below.exit_code, 3) << below.output;
}

TEST(ScanRows, WritesARowOfBytesAndARowOfBits) {
    Scan t;
    t.start();
    t.put("ROW.BIN", {1, 2, 3, 4, 5, 6, 7, 8, 9});
    t.put("BITS.BIN", {0xF0, 0x0F});
    t.s.set(222, 0x0E);  // the window's colour
    pc::ProgramRun run = t.s.pc().run("SCANROWS WRITE 10 20 C:\\ROW.BIN");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    run = t.s.pc().run("SCANROWS BITS 30 21 C:\\BITS.BIN");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    run = t.s.pc().run("SCANROWS WRITE -5 20 C:\\ROW.BIN");
    EXPECT_EQ(run.exit_code, 4) << run.output;
    EXPECT_NE(run.output.find("GD_SCAN answered 1"), std::string::npos) << run.output;
    const int ox = int16_t(t.s.get(209)), oy = int16_t(t.s.get(210));
    std::string bytes, bits;
    for (int i = 0; i < 9; ++i) bytes += "0123456789ABCDEF"[t.board.shown_index(ox + 10 + i, oy + 20)];
    for (int i = 0; i < 16; ++i) bits += "0123456789ABCDEF"[t.board.shown_index(ox + 30 + i, oy + 21)];
    EXPECT_EQ(bytes, "123456789");
    EXPECT_EQ(bits, "EEEE00000000EEEE") << "the window's colour over colour 0";
}

}  // namespace
