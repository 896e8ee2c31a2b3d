#pragma once
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "driver/core/display_list_page.h"
#include "driver/core/picture_data.h"
#include "pc/dos/dos.h"
#include "pc/picture/image.h"
#include "tests/driver/view_fixture.h"

namespace gdtest {

// gddart10 on the ARTIST-10 at zoom all (shift 5, no pan: a drawing-area pixel is 32 list units), with the
// sub-window and picture codes called as Quarn calls them and picture files read back from drive C:.
struct PictureUnderTest : ViewUnderTest {
    static constexpr int kUnit = 32;

    PictureUnderTest() : files_open(open_files()) { d.set(222, 7); }

    pc::Regs open(int x1, int y1, int x2, int y2, int clear = 0) { return d.call_args(53, {x1, y1, x2, y2, clear}); }
    uint16_t close(int clear = 0) { return d.call_args(52, {clear}).ax; }
    pc::Regs with_name(uint16_t code, const std::string& name, pc::Regs r) {
        d.quarn.reset_buffers();
        const pc::FarPtr p = d.quarn.place_string(name);
        r.es = p.seg;
        r.si = p.off;
        return d.call(code, r);
    }
    uint16_t save(const std::string& name) { return with_name(57, name, d.quarn.fresh_regs()).ax; }
    pc::Regs header(const std::string& name) { return with_name(58, name, d.quarn.fresh_regs()); }
    uint16_t draw(const std::string& name, int x, int y, int shift) {
        return with_name(59, name, d.regs_of({x, y, shift})).ax;
    }

    // Primitives in drawing-area pixels.
    void line(int x1, int y1, int x2, int y2) { d.call_args(15, {x1 * kUnit, y1 * kUnit, x2 * kUnit, y2 * kUnit}); }
    void box(int x1, int y1, int x2, int y2, int fill = 0) {
        d.call_args(17, {x1 * kUnit, y1 * kUnit, x2 * kUnit, y2 * kUnit, fill});
    }
    void triangle(int x1, int y1, int x2, int y2, int x3, int y3) {
        d.call_args(47, {x1 * kUnit, y1 * kUnit, x2 * kUnit, y2 * kUnit, x3 * kUnit, y3 * kUnit});
    }
    void circle(int x, int y, int radius) { d.call_args(13, {x * kUnit, y * kUnit, radius * kUnit, 0}); }
    void dot(int x, int y) { d.call_args(8, {x * kUnit, y * kUnit}); }

    // The drawing area's pixels of a rectangle, row by row.
    std::vector<uint16_t> grab(int x1, int y1, int x2, int y2) {
        std::vector<uint16_t> out;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) out.push_back(at(x, y));
        return out;
    }
    size_t lit(int x1, int y1, int x2, int y2) {
        size_t n = 0;
        for (uint16_t p : grab(x1, y1, x2, y2)) n += p != 0;
        return n;
    }
    void erase_and_redraw() {
        d.escape({28});
        d.escape({4});
    }

    std::filesystem::path file(const std::string& name) { return d.pc().drive_c() / name; }
    std::vector<uint8_t> bytes(const std::string& name) {
        std::ifstream in(file(name), std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
    }
    void put(const std::string& name, const std::vector<uint8_t>& content) {
        std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(content.data()), std::streamsize(content.size()));
    }
    pc::Drive& drive_c() { return *d.pc().dos().drives().find('C'); }
    int open_files() { return d.pc().dos().file_table().open_disk_files(); }
    // Files left open since the start (the list's swap file stays open all along).
    int files_left_open() { return open_files() - files_open; }
    const int files_open;
    void picture(const std::string& png) { pc::write_png(std::string(GD_PICTURE_DIR) + "/" + png, board.frame()); }
};

// The pixels where two grabs of a rectangle `width` wide differ, the first few named ("(x,y) got/want").
inline std::string differing(const std::vector<uint16_t>& got, const std::vector<uint16_t>& want, int width) {
    if (got.size() != want.size()) return "grabs of different sizes";
    std::string out;
    size_t n = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        if (got[i] == want[i]) continue;
        if (n++ < 12)
            out += " (" + std::to_string(i % size_t(width)) + "," + std::to_string(i / size_t(width)) + ") " +
                   std::to_string(got[i]) + "/" + std::to_string(want[i]);
    }
    return n == 0 ? "" : std::to_string(n) + " pixels differ:" + out;
}

// The same comparison for drawings with oblique lines cut at an edge, whose cut ends may start a pixel
// aside: a pixel that differs counts only when no pixel next to it (in the other grab) has its colour.
inline std::string differing_beyond_a_pixel(const std::vector<uint16_t>& got, const std::vector<uint16_t>& want,
                                            int width) {
    if (got.size() != want.size()) return "grabs of different sizes";
    const int height = int(got.size()) / width;
    auto near = [&](const std::vector<uint16_t>& in, int x, int y, uint16_t v) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < width && ny < height && in[size_t(ny * width + nx)] == v) return true;
            }
        return false;
    };
    std::string out;
    size_t n = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint16_t g = got[size_t(y * width + x)], w = want[size_t(y * width + x)];
            if (g == w || (near(want, x, y, g) && near(got, x, y, w))) continue;
            if (n++ < 12)
                out += " (" + std::to_string(x) + "," + std::to_string(y) + ") " + std::to_string(g) + "/" + std::to_string(w);
        }
    return n == 0 ? "" : std::to_string(n) + " pixels differ:" + out;
}

// A picture file's words and records, as a reader outside the driver sees them.
inline uint16_t word_at(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

struct FileRecord {
    uint8_t kind;
    uint8_t attribute, colour;
    std::vector<int16_t> coords;  // as many as its length holds
};
inline std::vector<FileRecord> file_records(const std::vector<uint8_t>& b) {
    std::vector<FileRecord> out;
    for (size_t page = 32; page + gd::kDlPageBytes <= b.size(); page += gd::kDlPageBytes) {
        size_t at = page + 2;
        for (uint16_t i = 0; i < word_at(b, page); ++i) {
            const size_t words = b[at + 3] & 0x0F;
            FileRecord r{b[at + 2], b[at + 8], b[at + 9], {}};
            for (size_t w = 6; w < words; ++w) r.coords.push_back(int16_t(word_at(b, at + 2 * w)));
            out.push_back(r);
            at += 2 * words;
        }
    }
    return out;
}

// A picture file made by hand: a header with its size and version, then the pages given.
inline std::vector<uint8_t> picture_file(uint16_t width, uint16_t height, uint16_t version,
                                         const std::vector<std::vector<uint8_t>>& pages) {
    std::vector<uint8_t> b(32, 0);
    std::memcpy(b.data(), gd::kPictureText, gd::kPictureTextBytes);
    b[15] = 0x0A;
    b[16] = 0x0D;
    b[17] = 0x1A;
    auto put = [&](size_t at, uint16_t v) {
        b[at] = uint8_t(v);
        b[at + 1] = uint8_t(v >> 8);
    };
    put(18, width);
    put(20, height);
    put(30, version);
    for (const auto& p : pages) {
        std::vector<uint8_t> page(gd::kDlPageBytes, 0xCC);
        std::memcpy(page.data(), p.data(), std::min(p.size(), page.size()));
        b.insert(b.end(), page.begin(), page.end());
    }
    return b;
}

// A page's bytes: the count, then the records' bytes as given.
inline std::vector<uint8_t> page_of(uint16_t count, const std::vector<std::vector<uint8_t>>& records) {
    std::vector<uint8_t> p{uint8_t(count), uint8_t(count >> 8)};
    for (const auto& r : records) p.insert(p.end(), r.begin(), r.end());
    return p;
}
inline void put_word(std::vector<uint8_t>& v, int w) {
    v.push_back(uint8_t(w));
    v.push_back(uint8_t(uint16_t(w) >> 8));
}
// A record of the current form: kind, size byte, attribute, colour, coordinates.
inline std::vector<uint8_t> record(uint8_t kind, uint8_t size, uint8_t attribute, uint8_t colour,
                                   const std::vector<int>& coords) {
    std::vector<uint8_t> r{0xFF, 0xFF, kind, size, 1, 0, 0, 0, attribute, colour, 1, 0};
    for (int c : coords) put_word(r, c);
    return r;
}
// The same in the older form: 16-bit element ID, class before attribute and colour.
inline std::vector<uint8_t> old_record(uint8_t kind, uint8_t size, uint8_t attribute, uint8_t colour,
                                       const std::vector<int>& coords) {
    std::vector<uint8_t> r{0xFF, 0xFF, kind, size, 1, 0, 1, 0, attribute, colour};
    for (int c : coords) put_word(r, c);
    return r;
}

}  // namespace gdtest
