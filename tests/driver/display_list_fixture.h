#pragma once
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "driver/display_list/display_list_lifecycle.h"
#include "driver/display_list/display_list_recorders.h"
#include "driver/display_list/display_list_slots.h"
#include "driver/display_list/display_list_store.h"
#include "pc/xms/xms.h"
#include "tests/driver/driver_fixture.h"

namespace gdtest {

// The clip rectangle that the default layout gives window 0 on a 1024 x 768 screen (zoom range 5).
constexpr int16_t kAreaX2 = 917;
constexpr int16_t kAreaY2 = 687;

// A driver with the XMS driver the test asks for (none when not given), active, unlocked and drawing in
// replace mode, entered for calls of the list's routines.
struct ListUnderTest : DriverUnderTest {
    explicit ListUnderTest(std::optional<pc::XmsConfig> xms_config = std::nullopt) {
        if (xms_config) xms = &pc::Xms::install(m, *xms_config);
        activate();
        set(105, 0);  // drawing lock off, as API code 3 leaves it
        set(221, 4);
    }

    // What graphics start (API code 2) does for the display list until it is built: the screen layout gives
    // window 0 its clip rectangle (written here: no entry sets it to a size of the test's choosing), then
    // the list is set up.
    void start_list(int16_t clip_x2 = kAreaX2, int16_t clip_y2 = kAreaY2) {
        g.d.win.clip_x2 = clip_x2;
        g.d.win.clip_y2 = clip_y2;
        gd::dl_setup(g);
    }

    gd::DisplayListState& dl() { return g.d.dl; }
    gd::DlPage& open() { return gd::open_page(g); }

    // Page i of a run of test pages: one dot whose coordinates name the page.
    static int16_t page_x(uint16_t i) { return int16_t(i % 8000 * 3); }
    static int16_t page_y(uint16_t i) { return int16_t(i / 8000 * 1000 + i % 7); }
    // Stores `n` pages of one dot each, numbered from `first`.
    void store_pages(uint16_t n, uint16_t first = 0) {
        for (uint16_t i = 0; i < n; ++i) {
            gd::dl_record_dot(g, page_x(uint16_t(first + i)), page_y(uint16_t(first + i)));
            gd::dl_store_open_page(g);
        }
    }
    // Whether a slot's bytes hold test page i.
    static bool holds_page(const std::vector<uint8_t>& slot, uint16_t i) {
        if (slot.size() != 2048) return false;
        auto word = [&](size_t at) { return int16_t(slot[at] | slot[at + 1] << 8); };
        return word(0) == 1 && slot[2 + 2] == gd::kDlDot && word(2 + 12) == page_x(i) && word(2 + 14) == page_y(i);
    }

    // The 2048 bytes of a slot, wherever it lies.
    std::vector<uint8_t> slot_bytes(uint16_t slot) {
        gd::SlotPlace at = gd::slot_locate(g, slot);
        if (at.in_xms) return xms->read_block(g.d.dl.xms_handle, at.offset, 2048);
        std::vector<uint8_t> file = swap_file_bytes();
        if (file.size() < at.offset + 2048) return {};
        return std::vector<uint8_t>(file.begin() + at.offset, file.begin() + at.offset + 2048);
    }

    // The host files in the swap directory on C:.
    std::vector<std::filesystem::path> swap_files() {
        std::vector<std::filesystem::path> out;
        for (const auto& dir : std::filesystem::directory_iterator(pc().drive_c()))
            if (dir.is_directory() && upper(dir.path().filename().string()) == "DAD$$$")
                for (const auto& f : std::filesystem::directory_iterator(dir.path())) out.push_back(f.path());
        return out;
    }
    std::vector<uint8_t> swap_file_bytes() {
        std::vector<std::filesystem::path> files = swap_files();
        if (files.size() != 1) return {};
        std::ifstream in(files[0], std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    pc::Drive& drive_c() { return *pc().dos().drives().mapped('C'); }

    static std::string upper(std::string s) {
        for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }

    pc::Xms* xms = nullptr;
    gd::Gd g = enter();
};

// An XMS driver with room for a block of `units` of 16 KB and more.
inline pc::XmsConfig xms_with(uint32_t total_kb) {
    pc::XmsConfig c;
    c.total_kb = total_kb;
    return c;
}

}  // namespace gdtest
