#pragma once
#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "pc/hw/acrtc_board.h"
#include "pc/xms/xms.h"
#include "tests/driver/driver_fixture.h"

namespace gdtest {

// One of Quarn's calls: the API code and BX, CX, DX, SI, DI, ES; list coordinates unless the window is
// unscaled.
struct Step {
    uint16_t code;
    std::vector<int> args;
};
inline Step mode(int m) { return {30, {221, m}}; }
inline Step colour(int c) { return {30, {222, c}}; }

// gddart10 on an ARTIST-10 as Quarn starts it, the drawing window cleared.
struct OnArtist10 {
    // With `xms_kb` an XMS driver of that size is installed first, so the list's pages go to its block.
    // `before_start` runs on the machine before the driver is activated (a spy that has to see the start).
    // `bits_per_pixel` 8 sets the colour mask to 0xFF before graphics start.
    explicit OnArtist10(uint32_t xms_kb = 0, const std::function<void(pc::Machine&)>& before_start = {},
                        int bits_per_pixel = 4)
        : board(pc::attach_acrtc_board(d.m, *pc::find_acrtc_board_row("artist10"), {})) {
        if (xms_kb) {
            pc::XmsConfig config;
            config.total_kb = xms_kb;
            xms = &pc::Xms::install(d.m, config);
        }
        if (before_start) before_start(d.m);
        d.activate();
        if (bits_per_pixel == 8) d.set(215, 0xFF);
        d.call(2);
        d.call(3);
        d.call(5);  // the drawing window to colour 0
        const gd::WindowState& w = d.data().win;
        ox = w.origin_x;
        oy = w.origin_y;
        x2 = w.clip_x2;
        y2 = w.clip_y2;
    }

    void run(const Step& s) { d.call_args(s.code, s.args); }
    // The colour index shown at window pixel (x, y).
    uint16_t at(int x, int y) const { return board.shown_index(ox + x, oy + y); }
    // The pixels of a window row from x1 to x2 as hex digits.
    std::string row(int y, int x1, int x2) const {
        std::string s;
        for (int x = x1; x <= x2; ++x) s += "0123456789ABCDEF"[at(x, y) & 15];
        return s;
    }
    std::string column(int x, int y1, int y2) const {
        std::string s;
        for (int y = y1; y <= y2; ++y) s += "0123456789ABCDEF"[at(x, y) & 15];
        return s;
    }
    // The colour indices of the whole screen, row by row.
    std::vector<uint16_t> screen() const { return *board.shown_indices(); }

    gdtest::DriverUnderTest d;
    pc::AcrtcBoard& board;
    pc::Xms* xms = nullptr;  // the XMS driver, when one was installed
    int ox = 0, oy = 0, x2 = 0, y2 = 0;
};

// Quarn's calls of a machine script ("call CODE reg=value ..."), the comment lines skipped.
inline std::vector<Step> script_calls(const std::string& path) {
    std::ifstream f(path);
    std::vector<Step> out;
    std::string line;
    while (std::getline(f, line)) {
        std::istringstream in(line);
        std::string word;
        if (!(in >> word) || word != "call") continue;
        Step s{};
        in >> s.code;
        s.args.assign(6, 0);
        const char* regs[6] = {"bx", "cx", "dx", "si", "di", "es"};
        while (in >> word) {
            const size_t eq = word.find('=');
            for (int i = 0; i < 6; ++i)
                if (word.substr(0, eq) == regs[i]) s.args[size_t(i)] = std::stoi(word.substr(eq + 1), nullptr, 0);
        }
        out.push_back(s);
    }
    return out;
}

}  // namespace gdtest
