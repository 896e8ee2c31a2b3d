#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "pc/hw/acrtc_board.h"
#include "tests/driver/driver_fixture.h"

namespace gdtest {

// gddart10 on an ARTIST-10 at 4 or 8 bits per pixel, graphics started, the drawing lock off and the drawing
// window cleared; picture files on drive C: through the escapes as Quarn calls them.
struct PictureScreen {
    explicit PictureScreen(int bits_per_pixel = 4)
        : board(pc::attach_acrtc_board(d.m, *pc::find_acrtc_board_row("artist10"), {})) {
        d.activate();
        if (bits_per_pixel == 8) d.set(215, 0xFF);
        d.call(2);
        d.call(3);
        d.call(5);
        ox = d.data().win.origin_x;
        oy = d.data().win.origin_y;
    }

    DriverUnderTest d;
    pc::AcrtcBoard& board;
    int ox = 0, oy = 0;  // window 0's origin on the screen

    std::filesystem::path host(const std::string& dos_name) { return d.pc().drive_c() / dos_name; }
    pc::Drive& drive_c() { return *d.pc().dos().drives().mapped('C'); }
    std::vector<uint8_t> file(const std::string& dos_name) {
        std::ifstream f(host(dos_name), std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
    void put_file(const std::string& dos_name, const std::vector<uint8_t>& bytes) {
        std::ofstream(host(dos_name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                            std::streamsize(bytes.size()));
    }

    // API code 80 with the block: the sub-code, the far pointer of the NUL-terminated name, the rest.
    pc::Regs escape(uint16_t sub, const std::string& name, std::vector<uint16_t> rest) {
        d.quarn.reset_buffers();
        const pc::FarPtr text = d.quarn.place_string(name);
        std::vector<uint16_t> words{sub, text.off, text.seg};
        words.insert(words.end(), rest.begin(), rest.end());
        const pc::FarPtr block = d.quarn.place_words(words);
        pc::Regs r = d.quarn.fresh_regs();
        r.es = block.seg;
        r.si = block.off;
        return d.call(80, r);
    }
    // Escape 51 into a rectangle of window 0; escape 52 of a screen rectangle.
    uint16_t load(const std::string& name, int x, int y, int w, int h) {
        return escape(51, name, {uint16_t(x), uint16_t(y), uint16_t(w), uint16_t(h)}).ax;
    }
    uint16_t save(const std::string& name, int x1, int y1, int x2, int y2) {
        return escape(52, name, {uint16_t(x1), uint16_t(y1), uint16_t(x2), uint16_t(y2)}).ax;
    }

    // The colour index at a screen pixel, the whole screen, and one screen row written through API code 56.
    uint16_t at(int x, int y) const { return board.shown_index(x, y); }
    std::vector<uint16_t> screen() const { return *board.shown_indices(); }
    void put_row(int x, int y, const std::vector<uint8_t>& pixels) {
        d.quarn.reset_buffers();
        const pc::FarPtr p = d.quarn.place_bytes(pixels);
        pc::Regs r = d.quarn.fresh_regs();
        r.bx = uint16_t(x - ox);
        r.cx = uint16_t(y - oy);
        r.dx = uint16_t(pixels.size());
        r.es = p.seg;
        r.si = p.off;
        d.call(56, r);
    }
    // A rectangle of the screen painted with runs of 1 to 100 pixels of colours 0..mask, from a seed.
    void paint_runs(int x1, int y1, int x2, int y2, uint32_t seed, uint16_t mask) {
        for (int y = y1; y <= y2; ++y) {
            std::vector<uint8_t> row;
            while (int(row.size()) < x2 - x1 + 1) {
                seed = seed * 1103515245u + 12345u;
                const size_t n = 1 + (seed >> 16) % 100;
                seed = seed * 1103515245u + 12345u;
                row.insert(row.end(), n, uint8_t((seed >> 16) & mask));
            }
            row.resize(size_t(x2 - x1 + 1));
            put_row(x1, y, row);
        }
    }
    // The palette entry as API code 33 returns it.
    std::array<uint8_t, 3> palette(uint16_t index) {
        d.quarn.reset_buffers();
        const pc::FarPtr p = d.quarn.place_bytes({0, 0, 0});
        pc::Regs r = d.quarn.fresh_regs();
        r.bx = index;
        r.es = p.seg;
        r.si = p.off;
        d.call(33, r);
        return {d.m.mem().read8(p), d.m.mem().read8(p + 1), d.m.mem().read8(p + 2)};
    }
};

// A picture as a standard tool decodes it: width, height and red, green, blue bytes row by row.
struct Rgb24 {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    std::array<uint8_t, 3> at(int x, int y) const {
        const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// What a shell command prints on its standard output; a command that fails fails the test.
inline std::vector<uint8_t> command_output(const std::string& command) {
    FILE* p = popen(command.c_str(), "r");
    if (!p) throw std::runtime_error("cannot run " + command);
    std::vector<uint8_t> out;
    uint8_t buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.insert(out.end(), buf, buf + n);
    if (pclose(p) != 0) throw std::runtime_error("failed: " + command);
    return out;
}
inline void run_command(const std::string& command) {
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

// A binary PPM (P6, maxval 255) parsed.
inline Rgb24 parse_ppm(const std::vector<uint8_t>& b) {
    size_t i = 0;
    auto token = [&]() {
        std::string t;
        while (i < b.size()) {
            if (b[i] == '#') {
                while (i < b.size() && b[i] != '\n') ++i;
            } else if (std::isspace(b[i])) {
                if (!t.empty()) break;
            } else {
                t += char(b[i]);
            }
            ++i;
        }
        return t;
    };
    if (token() != "P6") throw std::runtime_error("not a binary PPM");
    Rgb24 p;
    p.width = std::stoi(token());
    p.height = std::stoi(token());
    if (std::stoi(token()) != 255) throw std::runtime_error("PPM maxval is not 255");
    ++i;  // the one blank behind maxval
    p.rgb.assign(b.begin() + long(i), b.end());
    if (p.rgb.size() != size_t(p.width) * size_t(p.height) * 3) throw std::runtime_error("short PPM");
    return p;
}
inline Rgb24 decode_with(const std::string& command_prefix, const std::filesystem::path& file) {
    return parse_ppm(command_output(command_prefix + " '" + file.string() + "'"));
}

}  // namespace gdtest
