#pragma once
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "driver/display_list/display_list_store.h"
#include "pc/hw/acrtc_board.h"
#include "tests/driver/driver_fixture.h"

namespace gdtest {

// A FONT file as the driver reads it: the 8-byte header (signature, width, height, fourth word), then
// `glyphs` glyphs of `height` rows, a byte per row up to width 8 (leftmost pixel bit width - 1), a
// little-endian word above (leftmost pixel bit 15). `row(code, r)` gives each row's pixels as the low
// `width` bits with the leftmost pixel in bit width - 1.
struct FontFixture {
    uint16_t width = 8, height = 14;
    uint16_t signature = 0x55AA;
    int glyphs = 256;                      // fewer: the file ends inside the glyph block
    std::function<uint16_t(int code, int row)> row;

    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> out;
        auto word = [&](uint16_t w) {
            out.push_back(uint8_t(w));
            out.push_back(uint8_t(w >> 8));
        };
        word(signature);
        word(width);
        word(height);
        word(0x1234);
        for (int c = 0; c < glyphs; ++c)
            for (int r = 0; r < height; ++r) {
                const unsigned w = width < 16 ? width : 16;  // a rejected width still makes a file
                const uint16_t bits = uint16_t(row(c, r) & ((1u << w) - 1));
                if (width <= 8) out.push_back(uint8_t(bits));
                else word(uint16_t(bits << (16 - w)));
            }
        return out;
    }
    // Whether pixel (x, y) of glyph `code` is set.
    bool pixel(int code, int x, int y) const { return (row(code, y) >> (width - 1 - x)) & 1; }
};

// A row pattern that differs from glyph to glyph and is not symmetric, for any width up to 16.
inline uint16_t mixed_row(int code, int r, int width) {
    const uint32_t v = uint32_t(code * 2654435761u) ^ uint32_t(r * 40503u) ^ uint32_t(r << 3 | code >> 2);
    return uint16_t((v ^ (v >> 13)) & ((1u << width) - 1));
}

inline void write_host_bytes(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream f(p, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// gddart10 on an ARTIST-10 as Quarn starts it (API codes 0, 2, 3, the drawing window cleared), optionally
// with a FONT file C:\TEST.FNT named in C:\QUARN.CNF first.
struct TextScreen {
    explicit TextScreen(const std::optional<std::vector<uint8_t>>& font = std::nullopt)
        : board(pc::attach_acrtc_board(d.m, *pc::find_acrtc_board_row("artist10"), {})) {
        if (font) use_font(*font);
        start();
    }

    // The FONT file that the next activation reads.
    void use_font(const std::vector<uint8_t>& bytes) {
        write_host_bytes(d.pc().drive_c() / "TEST.FNT", bytes);
        std::ofstream(d.pc().drive_c() / "QUARN.CNF") << "FONT C:\\TEST.FNT\r\n";
    }
    // API codes 0, 2, 3 and 5, as Quarn starts the driver.
    void start() {
        d.activate();
        d.call(2);
        d.call(3);
        d.call(5);
        const gd::WindowState& w = d.data().win;
        ox = w.origin_x;
        oy = w.origin_y;
        x2 = w.clip_x2;
        y2 = w.clip_y2;
    }

    pc::Regs call(uint16_t code, std::vector<int> args, std::optional<pc::FarPtr> es_si = std::nullopt) {
        pc::Regs r = d.quarn.fresh_regs();
        args.resize(5, 0);
        r.bx = uint16_t(args[0]);
        r.cx = uint16_t(args[1]);
        r.dx = uint16_t(args[2]);
        r.si = uint16_t(args[3]);
        r.di = uint16_t(args[4]);
        if (es_si) {
            r.es = es_si->seg;
            r.si = es_si->off;
        }
        return d.call(code, r);
    }
    void marker(int x, int y, int code, int size) { call(18, {x, y, code, size}); }
    void text(int x, int y, const std::string& s) { call(19, {x, y}, d.quarn.place_string(s)); }
    // A text block (API codes 34-36): the text's far pointer, x, y, foreground and background.
    pc::FarPtr text_block(const std::string& s, int x, int y, int fg, int bg, uint16_t first_word = 0) {
        const pc::FarPtr t = d.quarn.place_string(s);
        return d.quarn.place_words({first_word, t.off, t.seg, uint16_t(x), uint16_t(y), uint16_t(fg), uint16_t(bg)});
    }
    void block(uint16_t code, const std::string& s, int x, int y, int fg = 7, int bg = 0) {
        call(code, {}, text_block(s, x, y, fg, bg));
    }

    // The colour index at window pixel (x, y), and at screen pixel (x, y).
    uint16_t at(int x, int y) const { return board.shown_index(ox + x, oy + y); }
    uint16_t screen_at(int x, int y) const { return board.shown_index(x, y); }
    // A rectangle of window pixels, row by row.
    std::vector<uint16_t> grab(int x1, int y1, int x2_, int y2_) const {
        std::vector<uint16_t> out;
        for (int y = y1; y <= y2_; ++y)
            for (int x = x1; x <= x2_; ++x) out.push_back(at(x, y));
        return out;
    }
    std::vector<uint16_t> screen() const { return *board.shown_indices(); }

    // The MARKER records of the open page: x, y, code, size.
    std::vector<std::vector<int16_t>> markers() {
        gd::Gd g = d.enter();
        gd::DlPage& page = gd::open_page(g);
        std::vector<std::vector<int16_t>> out;
        uint16_t at_ = gd::kDlFirstRecord;
        for (uint16_t i = 0; i < page.count; ++i) {
            const uint16_t bytes = gd::dl_record_bytes(page, at_);
            if (bytes == 0) break;
            const gd::DlRecord& r = gd::dl_record_at(page, at_);
            if (r.kind == gd::kDlMarker) out.push_back({r.coords[0], r.coords[1], r.coords[2], r.coords[3]});
            at_ = uint16_t(at_ + bytes);
        }
        return out;
    }

    DriverUnderTest d;
    pc::AcrtcBoard& board;
    int ox = 0, oy = 0, x2 = 0, y2 = 0;
};

}  // namespace gdtest
