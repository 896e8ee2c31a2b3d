// A machine saved and restored whole: memory, clock, devices with their frame memory, DOS's and XMS's
// tables and the files DOS changed in its drive folders come back, so that the same calls after a restore
// end as they did the first time.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/targets/far_entry_target.h"
#include "host/standard_pc.h"
#include "pc/core/errors.h"
#include "pc/hw/acrtc_board.h"
#include "pc/hw/vga_adapter.h"
#include "pc/xms/xms.h"
#include "support/script_calls.h"
#include "tests/case_name.h"

namespace {

using gdtest::PrintTo;

namespace fs = std::filesystem;

// Every file under a folder with its bytes, by its path in the folder.
std::map<std::string, std::string> files_in(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        std::string bytes;
        if (e.is_regular_file()) {
            std::ifstream in(e.path(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        out[fs::relative(e.path(), root).string()] = e.is_directory() ? "<folder>" : bytes;
    }
    return out;
}

// The lines of the US states drawing from `first`, `count` of them, as far calls of API code 15.
std::vector<pc::Regs> map_lines(host::DriverSession& d, size_t first, size_t count) {
    std::vector<pc::Regs> calls;
    size_t n = 0;
    for (const support::ScriptCall& c : support::script_calls(std::string(GD_EXAMPLES_DIR) + "/us-states.pcs")) {
        if (calls.size() == count) break;
        if (c.code != 15 || n++ < first) continue;
        calls.push_back(c.onto(d.quarn().fresh_regs()));
    }
    return calls;
}

// What a run of calls left: every call's registers, the clock, the screen, XMS's blocks and drive C:.
struct RunResult {
    std::vector<pc::Regs> regs;
    uint64_t clock_ns;
    uint64_t screen;
    std::string xms;
    std::map<std::string, std::string> files;
    bool operator==(const RunResult&) const = default;
};

// XMS's blocks and their bytes.
std::string xms_blocks(const pc::Machine& m) {
    const pc::Xms* xms = m.get<pc::Xms>();
    if (!xms) return "";
    std::string out = xms->allocation_report();
    for (const pc::XmsBlockInfo& b : xms->allocated()) {
        const std::vector<uint8_t> bytes = xms->read_block(b.handle, 0, b.size_kb * 1024);
        out.append(bytes.begin(), bytes.end());
    }
    return out;
}

RunResult state_of(host::DriverSession& d, std::vector<pc::Regs> regs = {}) {
    return {std::move(regs), d.machine().now_ns(), fuzz::shown_screen_hash(d.machine()), xms_blocks(d.machine()),
            files_in(d.pc().drive_c())};
}

// Draws lines, then the whole list again from the store (escape 4).
RunResult draw_and_regenerate(host::DriverSession& d, const std::vector<pc::Regs>& lines) {
    std::vector<pc::Regs> out;
    for (const pc::Regs& r : lines) out.push_back(d.call(15, r));
    out.push_back(d.escape({4, 0}));
    return state_of(d, out);
}

struct StoreCase {
    const char* name;
    bool xms;
};

class SnapshotRun : public ::testing::TestWithParam<StoreCase> {};

// Enough lines for pages to go into the store (the swap file on C:, or XMS), drawn, restored, drawn again.
TEST_P(SnapshotRun, TheSameCallsAfterARestoreEndAsTheFirstTime) {
    host::DriverSession d("GDDART10", [&](pc::Machine& m) {
        pc::attach_acrtc_board(m, *pc::find_acrtc_board_row("artist10"), {});
        if (GetParam().xms) pc::Xms::install(m, pc::XmsConfig{});
    });
    d.activate();
    d.call(2);
    d.call(3);
    d.call(5);
    d.machine().reset_poll_budget();
    const RunResult at_save = state_of(d);
    const auto snapshot = d.machine().save();

    const std::vector<pc::Regs> lines = map_lines(d, 0, 1200);
    const RunResult first = draw_and_regenerate(d, lines);
    ASSERT_NE(first.screen, at_save.screen) << "the lines were drawn";
    ASSERT_NE(first.clock_ns, at_save.clock_ns);
    if (GetParam().xms) {
        ASSERT_NE(first.xms, at_save.xms) << "pages went into XMS";
    } else {
        ASSERT_NE(first.files, at_save.files) << "pages went into the swap file";
    }

    d.machine().restore(*snapshot);
    EXPECT_TRUE(state_of(d) == at_save) << "the machine is back as saved: clock, screen, XMS, drive C:";
    EXPECT_TRUE(draw_and_regenerate(d, lines) == first) << "the same calls give the same registers, time and screen";

    // And again: a snapshot serves any number of restores.
    d.machine().restore(*snapshot);
    EXPECT_TRUE(draw_and_regenerate(d, lines) == first);
}

INSTANTIATE_TEST_SUITE_P(Stores, SnapshotRun, ::testing::Values(StoreCase{"swap_file", false}, StoreCase{"xms", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// int 21h from Quarn's memory: AH = `ah`, DS:DX the name (or BX the handle), CX the count, DS:DX the buffer.
pc::Regs dos_call(host::DriverSession& d, pc::Regs r) {
    d.machine().interrupt(0x21, r);
    return r;
}

TEST(SnapshotFiles, RemovedChangedAndNewFilesOfADriveComeBackAsSavedAndAnOpenHandleStillReads) {
    host::DriverSession d;
    const fs::path c = d.pc().drive_c();
    { std::ofstream(c / "KEEP.TXT") << "kept bytes"; }
    { std::ofstream(c / "GONE.TXT") << "removed later"; }
    struct stat before {};
    ASSERT_EQ(::stat((c / "GONE.TXT").c_str(), &before), 0);
    // KEEP.TXT open through DOS (3Dh, read), its handle held across the snapshot.
    pc::Regs open = d.quarn().fresh_regs();
    const pc::FarPtr name = d.quarn().place_string("KEEP.TXT");
    open.ax = 0x3D00;
    open.ds = name.seg;
    open.dx = name.off;
    open = dos_call(d, open);
    ASSERT_FALSE(open.carry());
    const uint16_t handle = open.ax;
    const auto saved_files = files_in(c);
    const auto snapshot = d.machine().save();

    fs::remove(c / "GONE.TXT");
    { std::ofstream(c / "KEEP.TXT", std::ios::trunc) << "other"; }
    { std::ofstream(c / "NEW.TXT") << "made after"; }
    fs::create_directory(c / "NEWDIR");
    { std::ofstream(c / "NEWDIR" / "IN.TXT") << "inside"; }
    fs::permissions(c / "KEEP.TXT", fs::perms::owner_read);

    d.machine().restore(*snapshot);
    EXPECT_EQ(files_in(c), saved_files);
    struct stat after {};
    ASSERT_EQ(::stat((c / "GONE.TXT").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same host file, so DOS's keys and attributes still name it";
    EXPECT_TRUE((fs::status(c / "KEEP.TXT").permissions() & fs::perms::owner_write) != fs::perms::none);

    // The handle opened before the snapshot reads the saved bytes from the start.
    pc::Regs read = d.quarn().fresh_regs();
    const pc::FarPtr buffer = d.quarn().place_string(std::string(16, ' '));
    read.ax = 0x3F00;
    read.bx = handle;
    read.cx = 16;
    read.ds = buffer.seg;
    read.dx = buffer.off;
    read = dos_call(d, read);
    ASSERT_FALSE(read.carry());
    EXPECT_EQ(read.ax, 10);
    EXPECT_EQ(d.machine().mem().read_string(buffer, '\0', 10), "kept bytes");
}

TEST(SnapshotDevices, ABoardAttachedAfterTheSnapshotIsGoneAfterTheRestore) {
    host::DriverSession d;
    const auto snapshot = d.machine().save();
    pc::attach_acrtc_board(d.machine(), *pc::find_acrtc_board_row("artist10"), {});
    ASSERT_NE(d.machine().ports().device_at(0x3E0), nullptr);
    d.machine().restore(*snapshot);
    EXPECT_EQ(d.machine().ports().device_at(0x3E0), nullptr);
    EXPECT_EQ(d.machine().get<pc::AcrtcBoards>(), nullptr);
}

// A device that is no part of the machine's state: a latch whose value a snapshot could not bring back.
class LatchWithoutSnapshot : public pc::PortDevice {
public:
    uint8_t in8(uint16_t) override { return value_; }
    void out8(uint16_t, uint8_t v) override { value_ = v; }

private:
    uint8_t value_ = 0;
};

TEST(SnapshotDevices, AMachineWithADeviceThatKeepsNoSnapshotIsNotSaved) {
    host::DriverSession d;
    pc::attach_vga(d.machine());
    EXPECT_NO_THROW(d.machine().save()) << "the VGA keeps its DAC in the snapshot";
    auto latch = std::make_shared<LatchWithoutSnapshot>();
    d.machine().ports().claim(0x300, 0x300, latch.get());
    d.machine().keep(latch);
    EXPECT_THROW(d.machine().save(), pc::MachineError);
}

}  // namespace
