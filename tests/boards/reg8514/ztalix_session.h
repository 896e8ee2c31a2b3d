#pragma once
// gddztalix as its user starts it: a zantTALIX board beside the VGA, the driver's program file on C: with
// timing records written into its patch area (as talpatch would), then the driver, then Quarn.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boards/reg8514/patch_area.h"
#include "driver/core/driver_data.h"
#include "host/standard_pc.h"
#include "host/ztalix_program.h"
#include "pc/hw/reg8514_board.h"
#include "pc/hw/vga_adapter.h"
#include "pc/picture/image.h"

namespace gdtest {

inline reg8514::PatchTiming timing_1024() { return host::ztalix_timing_1024(); }
inline reg8514::PatchTiming timing_1280() { return host::ztalix_timing_1280(); }

struct ZtalixSetup {
    bool board = true;
    uint8_t screens = 1;  // port 0x5AE8 bits 1-0
    std::vector<reg8514::PatchTiming> timings = {timing_1024(), timing_1280()};
    std::optional<uint16_t> count = std::nullopt;          // the header's count; the number of timings unless told
    std::optional<uint16_t> chosen_timing = std::nullopt;  // the trailer's word as talpatch left it on disk
};

struct ZtalixSession {
    explicit ZtalixSession(const ZtalixSetup& s = {}) {
        if (s.board) board = &pc::attach_reg8514_board(pc.machine(), pc::Reg8514BoardOptions{s.screens});
        else vga = &pc::attach_vga(pc.machine());
        if (!vga) vga = pc::find_vga(pc.machine());
        write_program(s);
        install = pc.run("GDDTALIX");
        if (install.resident) quarn = pc.start_quarn();
    }

    void write_program(const ZtalixSetup& s) {
        host::write_ztalix_program(pc, host::ZtalixPatch{s.timings, s.count, s.chosen_timing});
    }

    gd::DriverData& data() {
        return *reinterpret_cast<gd::DriverData*>(
            pc.machine().mem().host_view(pc::linear(data_segment(), 0), sizeof(gd::DriverData)));
    }
    pc::Regs fresh() { return quarn->fresh_regs(); }
    pc::Regs call(uint16_t code, pc::Regs r) {
        r.ax = code;
        return quarn->call(r);
    }
    pc::Regs call(uint16_t code) { return call(code, fresh()); }
    pc::Regs call_args(uint16_t code, const std::vector<int>& args) {
        pc::Regs r = fresh();
        uint16_t* words[] = {&r.bx, &r.cx, &r.dx, &r.si, &r.di};
        for (size_t i = 0; i < 5; ++i) *words[i] = i < args.size() ? uint16_t(args[i]) : 0;
        return call(code, r);
    }
    uint16_t get(uint16_t id) { return call_args(27, {id}).ax; }
    void set(uint16_t id, uint16_t v) { call_args(30, {id, v}); }
    uint16_t data_segment() { return pc.machine().mem().read16(pc.machine().vector(0x79) + uint16_t(-21)); }
    // The patch area as the resident driver holds it (the block the tools know by its marker).
    reg8514::PatchArea patch_area() {
        const pc::Memory& mem = pc.machine().mem();
        const uint32_t base = pc::linear(data_segment(), 0);
        std::vector<uint8_t> seg(0x10000);
        for (uint32_t i = 0; i < seg.size(); ++i) seg[i] = mem.read8(base + i);
        const auto at = reg8514::find_patch_marker(seg);
        if (!at) throw std::runtime_error("no patch area in the driver's data");
        patch_offset = uint16_t(*at);
        return reg8514::patch_area_from_bytes(std::span<const uint8_t, reg8514::kPatchAreaBytes>(seg.data() + *at, reg8514::kPatchAreaBytes));
    }
    uint16_t patch_offset = 0;

    // What the board's monitor shows and what a monitor on the VGA shows.
    pc::Image board_picture() const { return board->frame(); }
    pc::Image vga_picture() const { return vga->frame(); }
    bool board_shows_own() const { return board->shows_own_picture(); }
    // Writes of the CRT registers (H_TOTAL .. DISP_CNTL) since the board's log was last cleared.
    size_t crt_writes() const {
        size_t n = 0;
        for (const auto& w : board->writes())
            if (w.port <= 0x22E8 && (w.port & 0x03FF) == 0x02E8) ++n;
        return n;
    }
    size_t writes_to(uint16_t port) const {
        size_t n = 0;
        for (const auto& w : board->writes()) n += w.port == port;
        return n;
    }

    host::StandardPc pc;
    pc::Reg8514Board* board = nullptr;
    pc::VgaAdapter* vga = nullptr;
    pc::ProgramRun install;
    std::unique_ptr<host::QuarnHost> quarn;
};

// Writes a picture for a person to look at, under the build folder.
inline void write_picture(const pc::Image& image, const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(GD_PICTURE_DIR) / "ztalix";
    std::filesystem::create_directories(dir);
    pc::write_png((dir / name).string(), image);
}

}  // namespace gdtest
