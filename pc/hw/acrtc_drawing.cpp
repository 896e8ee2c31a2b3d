#include "pc/hw/acrtc_drawing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "pc/core/errors.h"

namespace pc {

namespace {

[[noreturn]] void fail(const char* what, const char* command, unsigned value) {
    char msg[160];
    std::snprintf(msg, sizeof msg, "HD63484: %s%s%s 0x%X is not modelled", command, *command ? ": " : "", what,
                  value);
    throw MachineError(msg);
}

int32_t direction(int32_t v) { return v < 0 ? -1 : 1; }
int32_t wrap16(int32_t v) { return int16_t(uint16_t(uint32_t(v))); }

uint32_t wrap_address(int64_t a) { return uint32_t(uint64_t(a) & VideoMemory::kAddressMask); }

// A block command bigger than frame memory is a program fault, not a wait: the chip would be busy for
// minutes of real time.
void check_block(int64_t columns, int64_t rows, const char* command) {
    if (columns * rows > (int64_t(1) << 24)) fail("block of more pixels than frame memory holds, width", command,
                                                  unsigned(columns));
}

// Where a point's pixel lies in frame memory. Figures step it pixel by pixel, so that each step costs an
// addition instead of a multiplication.
struct Cursor {
    int32_t x, y;
    int64_t word;  // before wrapping at 20 bits
    int32_t shift;  // where the pixel's bits start in its word
};

// A command's logic and area check as constants, so that the pixel loops carry no choice of them.
template <AcrtcOperation::Logic L, bool Clip>
struct Mode {
    static constexpr AcrtcOperation::Logic logic = L;
    static constexpr bool clip = Clip;
};

template <class Figure>
auto with_mode(const AcrtcOperation& op, Figure&& figure) {
    using Logic = AcrtcOperation::Logic;
    if (op.clip_to_area) {
        switch (op.logic) {
            case Logic::Or: return figure(Mode<Logic::Or, true>());
            case Logic::Xor: return figure(Mode<Logic::Xor, true>());
            default: return figure(Mode<Logic::Replace, true>());
        }
    }
    switch (op.logic) {
        case Logic::Or: return figure(Mode<Logic::Or, false>());
        case Logic::Xor: return figure(Mode<Logic::Xor, false>());
        default: return figure(Mode<Logic::Replace, false>());
    }
}

}  // namespace

// One command's way of combining a colour with the pixels, over the geometry of the origin's screen. Made
// for each command (it holds the colours and the area as they are then); figures copy it into their loops,
// where it lives in registers. A copy keeps the word it last drew into in hand until the figure moves on to
// another word, so the pixels of one word cost one read and one write of frame memory, and writes it back
// when its loop is done (finish).
class AcrtcDrawing::Plotter {
public:
    Plotter(const AcrtcDrawing& d, const AcrtcOperation& op)
        : g_(d.geometry()),
          mem_(&d.mem_),
          colour0_(d.colour0_),
          colour1_(d.colour1_),
          zero_bits_(op.zero_leaves_pixel ? 0 : 0xFFFF),
          area_(d.area_) {}
    void finish() {
        if (cached_word_) *cached_word_ = cached_;
        cached_word_ = nullptr;
        cached_index_ = kNothingCached;
    }

    Cursor at(ChipPoint p) const {
        const Geometry& g = g_;
        int64_t x = int64_t(p.x) + g.origin_pixel;
        int64_t word = x >> g.ppw_shift;  // rounds toward minus infinity
        return {p.x, p.y, int64_t(g.origin) + word - int64_t(p.y) * g.width, int32_t((x & (g.ppw - 1)) << g.bpp_shift)};
    }
    // One pixel left or right, or none (d is -1, +1 or 0).
    void step_x(Cursor& c, int32_t d) const {
        c.x += d;
        c.shift += d * g_.bpp;
        if (uint32_t(c.shift) >= 16u) {
            c.word += d;
            c.shift &= 15;
        }
    }
    void step_y(Cursor& c, int32_t d) const {
        c.y += d;
        c.word -= int64_t(d * g_.width);
    }
    // To a neighbouring pixel, or none (dx, dy each -1, 0 or +1), without multiplying: a circle's steps
    // come in no order a branch could learn.
    void step(Cursor& c, int32_t dx, int32_t dy) const {
        c.x += dx;
        c.y += dy;
        c.shift += g_.shift_step[dx + 1];
        c.word += g_.row_step[dy + 1] + (c.shift >> 4);  // -1 below the word, +1 past it, else 0
        c.shift &= 15;
    }
    // The chip's 20-bit word address of the cursor.
    static uint32_t address(const Cursor& c) { return wrap_address(c.word); }
    static unsigned shift(const Cursor& c) { return unsigned(c.shift); }
    // A pixel value repeated over a whole word, so that it lines up with any pixel of the word.
    uint16_t replicate(uint16_t value) const { return uint16_t(value * (0xFFFFu / g_.pixel_mask)); }

    uint16_t pixel(const Cursor& c) const {
        uint32_t i = index(c);
        uint16_t w = i == cached_index_ ? cached_ : mem_->read(i);
        return uint16_t((w >> shift(c)) & g_.pixel_mask);
    }

    // The pixel routines are always inline: a call per pixel would cost more than the pixel.
    template <class Mode>
    [[gnu::always_inline]] void put(const Cursor& c, uint16_t colour_word, uint16_t lanes = 0xFFFF) {
        if constexpr (Mode::clip)
            if (!inside(c)) return;
        uint32_t i = index(c);
        if (i != cached_index_) {
            finish();
            cached_index_ = i;
            cached_word_ = mem_->writable_word(i);
            cached_ = *cached_word_;
        }
        cached_ = combine<Mode>(cached_, mask(c, lanes), colour_word);
    }
    // The same for a figure whose pixels seldom share a word (a circle, a dot): read, change and write the
    // word at once, without a branch on whether it is the word in hand.
    template <class Mode>
    [[gnu::always_inline]] void put_through(const Cursor& c, uint16_t colour_word, uint16_t lanes) const {
        if constexpr (Mode::clip)
            if (!inside(c)) return;
        uint16_t* word = mem_->writable_word(index(c));
        *word = combine<Mode>(*word, mask(c, lanes), colour_word);
    }
    template <class Mode>
    [[gnu::always_inline]] void plot_through(const Cursor& c, bool pattern_bit) const {
        put_through<Mode>(c, pattern_bit ? colour1_ : colour0_, pattern_bit ? 0xFFFF : zero_bits_);
    }
    template <class Mode>
    [[gnu::always_inline]] void plot(const Cursor& c, bool pattern_bit) {
        // A zero bit in colour mode 01 leaves the pixel: no bit of it is written.
        put<Mode>(c, pattern_bit ? colour1_ : colour0_, pattern_bit ? 0xFFFF : zero_bits_);
    }

private:
    static constexpr uint32_t kNothingCached = 0xFFFFFFFF;
    uint32_t index(const Cursor& c) const { return uint32_t(uint64_t(c.word) & g_.memory_mask); }
    bool inside(const Cursor& c) const {
        return c.x >= area_[0] && c.y >= area_[1] && c.x <= area_[2] && c.y <= area_[3];
    }
    uint16_t mask(const Cursor& c, uint16_t lanes) const { return uint16_t((g_.pixel_mask << shift(c)) & lanes); }
    template <class Mode>
    static uint16_t combine(uint16_t word, uint16_t mask, uint16_t colour_word) {
        if constexpr (Mode::logic == AcrtcOperation::Logic::Or) return uint16_t(word | (colour_word & mask));
        if constexpr (Mode::logic == AcrtcOperation::Logic::Xor) return uint16_t(word ^ (colour_word & mask));
        return uint16_t(word ^ ((word ^ colour_word) & mask));  // the colour's bits under the mask, the word's elsewhere
    }

    Geometry g_;
    VideoMemory* mem_;
    uint16_t colour0_, colour1_;
    uint16_t zero_bits_;  // the pixel bits a zero pattern bit writes: all, or none
    std::array<int16_t, 4> area_;
    uint32_t cached_index_ = kNothingCached;
    uint16_t* cached_word_ = nullptr;
    uint16_t cached_ = 0;
};

namespace {

// One pattern bit per pixel along straight segments and single points; the pattern pointer goes on from
// segment to segment and stays where the path ends.
template <class Mode, class P>
class PatternedPath {
public:
    PatternedPath(const P& plotter, AcrtcPattern& pattern)
        : plotter_(plotter), pattern_(pattern), pos_(pattern.position()), walker_(pattern.walk_row(pos_)) {}
    ~PatternedPath() {
        pos_.x = walker_.x;
        pattern_.set_position(pos_);
    }

    // From a towards b, stopping short of b; returns the pixels walked.
    uint64_t segment(ChipPoint a, ChipPoint b) {
        int32_t dx = b.x - a.x, dy = b.y - a.y;
        int32_t ax = std::abs(dx), ay = std::abs(dy);
        int32_t sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
        if (ax >= ay) return walk<true>(a, ax, ay, sx, sy);
        return walk<false>(a, ay, ax, sx, sy);
    }
    void point(const Cursor& c) {
        plotter_.template plot_through<Mode>(c, walker_.bit());
        walker_.step();
    }

private:
    template <bool XMajor>
    uint64_t walk(ChipPoint a, int32_t major, int32_t minor, int32_t sx, int32_t sy) {
        if (major == 0) return 0;
        // A solid (or empty) pattern: one colour for the whole segment, the pointer moved on at the end.
        if (walker_.constant()) {
            walk_pixels<XMajor, true>(a, major, minor, sx, sy);
            walker_.skip(uint64_t(major));
        } else {
            walk_pixels<XMajor, false>(a, major, minor, sx, sy);
        }
        return uint64_t(major);
    }
    template <bool XMajor, bool Constant>
    void walk_pixels(ChipPoint a, int32_t major, int32_t minor, int32_t sx, int32_t sy) {
        // Locals: frame-memory writes may alias anything in memory, not what lives in registers.
        P p = plotter_;
        AcrtcPattern::RowWalker w = walker_;
        const bool bit = w.bit();
        Cursor c = p.at(a);
        int32_t err = major / 2;
        for (int32_t i = 1;; ++i) {
            if constexpr (Constant) {
                p.template plot<Mode>(c, bit);
            } else {
                p.template plot<Mode>(c, w.bit());
                w.step();
            }
            if (i == major) break;
            err -= minor;
            const bool side = err < 0;
            if (side) err += major;
            if constexpr (XMajor) {
                p.step_x(c, sx);
                if (side) p.step_y(c, sy);
            } else {
                p.step_y(c, sy);
                if (side) p.step_x(c, sx);
            }
        }
        p.finish();
        walker_ = w;
    }

    const P& plotter_;
    AcrtcPattern& pattern_;
    AcrtcPattern::Position pos_;
    AcrtcPattern::RowWalker walker_;
};

template <class Mode, class P>
PatternedPath<Mode, P> patterned_path(const P& plotter, AcrtcPattern& pattern) {
    return PatternedPath<Mode, P>(plotter, pattern);
}

// A block of rows: x steps the pattern along a row, y from row to row, both from the pointer.
template <class Mode, class P>
void fill_rows(const P& plotter, AcrtcPattern& pattern, Cursor row, int32_t columns, int32_t rows, int32_t sx,
               int32_t sy) {
    P p = plotter;
    AcrtcPattern::Position row_start = pattern.position();
    for (int32_t j = 0; j < rows; ++j) {
        AcrtcPattern::RowWalker w = pattern.walk_row(row_start);
        Cursor c = row;
        if (w.constant()) {
            // A solid (or empty) row: one colour, and the row's walk ends with it.
            const bool bit = w.bit();
            for (int32_t i = 0;;) {
                p.template plot<Mode>(c, bit);
                if (++i == columns) break;
                p.step_x(c, sx);
            }
        } else {
            for (int32_t i = 0;;) {
                p.template plot<Mode>(c, w.bit());
                w.step();
                if (++i == columns) break;
                p.step_x(c, sx);
            }
        }
        pattern.step_y(row_start);
        p.step_y(row, sy);
    }
    p.finish();
}

}  // namespace

void AcrtcOperation::refuse(uint8_t byte, const char* command, bool uses_colour_mode) {
    if ((byte & 7) == 2 || (byte & 7) > 3) fail("logic operation", command, byte & 7u);
    const unsigned colour_mode = (byte >> 3) & 3;
    if (uses_colour_mode && colour_mode > 1) fail("colour mode", command, colour_mode);
    fail("area check", command, unsigned(byte >> 5));
}

AcrtcMemoryPointer AcrtcMemoryPointer::from_words(uint16_t high, uint16_t low) {
    return {uint8_t(high >> 14), (uint32_t(high & 0xFF) << 12) | (low >> 4), uint8_t(low & 15)};
}

AcrtcDrawing::AcrtcDrawing(VideoMemory& memory, const AcrtcControlRegisters& control)
    : mem_(memory), control_(control) {}

void AcrtcDrawing::reset() {
    colour0_ = colour1_ = 0;
    pattern_ = AcrtcPattern();
    area_.fill(0);
    rwp_ = AcrtcMemoryPointer();
    origin_ = AcrtcMemoryPointer();
    cp_ = ChipPoint();
    geometry_.made = false;
}

AcrtcDrawing::Registers AcrtcDrawing::registers() const {
    return {colour0_, colour1_, pattern_, {area_[0], area_[1], area_[2], area_[3]}, rwp_, origin_, cp_};
}

void AcrtcDrawing::set_registers(const Registers& r) {
    colour0_ = r.colour0;
    colour1_ = r.colour1;
    pattern_ = r.pattern;
    std::copy(std::begin(r.area), std::end(r.area), area_.begin());
    rwp_ = r.rwp;
    origin_ = r.origin;
    cp_ = r.cp;
    geometry_.made = false;
}

void AcrtcDrawing::write_parameter(uint8_t reg, uint16_t value) {
    switch (reg) {
        case 0x00: colour0_ = value; break;
        case 0x01: colour1_ = value; break;
        case 0x05: pattern_.write_pointer(value); break;
        case 0x06: pattern_.write_start(value); break;
        case 0x07: pattern_.write_end(value); break;
        case 0x08: case 0x09: case 0x0A: case 0x0B: area_[reg - 8] = int16_t(value); break;
        case 0x0C:
            rwp_.screen = uint8_t(value >> 14);
            rwp_.address = (rwp_.address & 0x00FFF) | (uint32_t(value & 0xFF) << 12);
            break;
        case 0x0D: rwp_.address = (rwp_.address & 0xFF000) | (value >> 4u); break;
        default: fail("write of drawing-parameter register", "WPR", reg);
    }
}

uint16_t AcrtcDrawing::read_parameter(uint8_t reg) const {
    switch (reg) {
        case 0x00: return colour0_;
        case 0x01: return colour1_;
        case 0x05: return pattern_.pointer_register();
        case 0x06: return pattern_.start_register();
        case 0x07: return pattern_.end_register();
        case 0x08: case 0x09: case 0x0A: case 0x0B: return uint16_t(area_[reg - 8]);
        case 0x0C: return rwp_.high_word();
        case 0x0D: return AcrtcMemoryPointer{rwp_.screen, rwp_.address, 0}.low_word();
        case 0x10: case 0x11: {
            Plotter plotter(*this, AcrtcOperation());
            Cursor c = plotter.at(cp_);
            AcrtcMemoryPointer dp{origin_.screen, Plotter::address(c), uint8_t(plotter.shift(c))};
            return reg == 0x10 ? dp.high_word() : dp.low_word();
        }
        case 0x12: return uint16_t(cp_.x);
        case 0x13: return uint16_t(cp_.y);
        default: fail("read of drawing-parameter register", "RPR", reg);
    }
}

void AcrtcDrawing::write_pattern(uint8_t first_row, std::span<const uint16_t> rows) {
    for (size_t i = 0; i < rows.size(); ++i) pattern_.write_ram(uint8_t(first_row + i), rows[i]);
}

void AcrtcDrawing::set_origin(uint16_t high, uint16_t low) {
    origin_ = AcrtcMemoryPointer::from_words(high, low);
    cp_ = {0, 0};
    geometry_.made = false;
}

void AcrtcDrawing::move(int16_t x, int16_t y) { cp_ = {x, y}; }

uint64_t AcrtcDrawing::line(uint8_t op, int16_t x, int16_t y) {
    const AcrtcOperation operation = AcrtcOperation::decode(op, "ALINE");
    const ChipPoint end{x, y};
    const Plotter plotter(*this, operation);
    const uint64_t n = with_mode(operation, [&](auto mode) {
        return patterned_path<decltype(mode)>(plotter, pattern_).segment(cp_, end);
    });
    cp_ = end;
    return n;
}

uint64_t AcrtcDrawing::rectangle(uint8_t op, int16_t x, int16_t y) {
    const AcrtcOperation operation = AcrtcOperation::decode(op, "ARCT");
    const ChipPoint a = cp_, c{x, y};
    const Plotter plotter(*this, operation);
    return with_mode(operation, [&](auto mode) -> uint64_t {
        auto path = patterned_path<decltype(mode)>(plotter, pattern_);
        if (a.x == c.x || a.y == c.y) {
            // A rectangle without width or height is the segment between its corners, each pixel once.
            uint64_t n = path.segment(a, c);
            path.point(plotter.at(c));
            return n + 1;
        }
        const ChipPoint corners[5] = {a, {c.x, a.y}, c, {a.x, c.y}, a};
        uint64_t n = 0;
        for (int i = 0; i < 4; ++i) n += path.segment(corners[i], corners[i + 1]);
        return n;
    });
}

uint64_t AcrtcDrawing::filled_rectangle(uint8_t op, int16_t x, int16_t y) {
    const AcrtcOperation operation = AcrtcOperation::decode(op, "AFRCT");
    int32_t w = x - cp_.x, h = y - cp_.y;
    int32_t columns = std::abs(w) + 1, rows = std::abs(h) + 1;
    const Plotter plotter(*this, operation);
    check_block(columns, rows, "AFRCT");
    int32_t sx = direction(w), sy = direction(h);
    with_mode(operation, [&](auto mode) {
        fill_rows<decltype(mode)>(plotter, pattern_, plotter.at(cp_), columns, rows, sx, sy);
    });
    cp_.y = wrap16(y + sy);
    return uint64_t(columns) * uint64_t(rows);
}

uint64_t AcrtcDrawing::circle(uint8_t op, bool clockwise, uint16_t radius) {
    const AcrtcOperation operation = AcrtcOperation::decode(op, "CRCL");
    // The radius is an unsigned count: a host radius that went negative is a very large circle, of which
    // the area check keeps what falls inside the area.
    const Plotter plotter(*this, operation);
    return with_mode(operation, [&](auto mode) {
        using Mode = decltype(mode);
        // Locals for the walk, as in a line's.
        const Plotter p = plotter;
        AcrtcPattern::Position pos = pattern_.position();
        AcrtcPattern::RowWalker w = pattern_.walk_row(pos);
        Cursor c{};
        auto walk = [&](auto plot) {
            return circle_path_.walk_steps(
                cp_, radius, clockwise,
                [&](ChipPoint first) {
                    c = p.at(first);
                    plot();
                },
                [&](int32_t dx, int32_t dy) {
                    p.step(c, dx, dy);
                    plot();
                });
        };
        size_t count;
        if (w.constant()) {
            // A solid (or empty) pattern: one colour round the circle, the pointer moved on at the end.
            const bool bit = w.bit();
            count = walk([&] { p.template plot_through<Mode>(c, bit); });
            w.skip(count);
        } else {
            count = walk([&] {
                p.template plot_through<Mode>(c, w.bit());
                w.step();
            });
        }
        pos.x = w.x;
        pattern_.set_position(pos);
        return uint64_t(count);
    });
}

uint64_t AcrtcDrawing::dot(uint8_t op) {
    const AcrtcOperation operation = AcrtcOperation::decode(op, "DOT");
    const Plotter plotter(*this, operation);
    // One pattern bit, and the pointer one pixel on.
    AcrtcPattern::Position pos = pattern_.position();
    const bool bit = pattern_.bit(pos);
    pattern_.step_x(pos);
    pattern_.set_position(pos);
    with_mode(operation, [&](auto mode) { plotter.template plot_through<decltype(mode)>(plotter.at(cp_), bit); });
    return 1;
}

uint64_t AcrtcDrawing::pattern_block(uint8_t op, uint16_t size) {
    const AcrtcOperation operation = AcrtcOperation::decode(op, "PTN");
    int32_t columns = (size & 0xFF) + 1, rows = (size >> 8) + 1;
    const Plotter plotter(*this, operation);
    with_mode(operation, [&](auto mode) {
        fill_rows<decltype(mode)>(plotter, pattern_, plotter.at(cp_), columns, rows, 1, 1);
    });
    cp_.y = wrap16(cp_.y + rows);
    return uint64_t(columns) * uint64_t(rows);
}

uint64_t AcrtcDrawing::copy(uint8_t op, uint8_t dir, int16_t xs, int16_t ys, int16_t dx, int16_t dy) {
    const AcrtcOperation operation = AcrtcOperation::decode(op, "AGCPY", false);
    // The source runs from (xs, ys) by the signs of its size; the destination from the current point in
    // the scan direction (bit 1: x decreasing, bit 0: y decreasing). Pixels move one at a time in scan
    // order, so an overlapping copy is only clean when the direction runs away from the destination.
    int32_t sxs = direction(dx), sys = direction(dy);
    int32_t sxd = (dir & 2) ? -1 : 1, syd = (dir & 1) ? -1 : 1;
    int32_t columns = std::abs(int32_t(dx)) + 1, rows = std::abs(int32_t(dy)) + 1;
    const Plotter plotter(*this, operation);
    check_block(columns, rows, "AGCPY");
    with_mode(operation, [&](auto mode) {
        Plotter p = plotter;
        Cursor source_row = p.at({xs, ys}), dest_row = p.at(cp_);
        for (int32_t j = 0; j < rows; ++j) {
            Cursor s = source_row, d = dest_row;
            for (int32_t i = 0;;) {
                p.template put<decltype(mode)>(d, p.replicate(p.pixel(s)));
                if (++i == columns) break;
                p.step_x(s, sxs);
                p.step_x(d, sxd);
            }
            p.step_y(source_row, sys);
            p.step_y(dest_row, syd);
        }
        p.finish();
    });
    cp_.y = wrap16(cp_.y + rows * syd);
    return uint64_t(columns) * uint64_t(rows);
}

uint64_t AcrtcDrawing::clear(uint16_t data, int16_t ax, int16_t ay) {
    // Whole words from the read/write pointer: |ax| + 1 words along a row, |ay| + 1 rows, a positive ay
    // going up the screen (lower addresses) and a negative one down. The pointer ends on the next row.
    int32_t sx = direction(ax), sy = direction(ay);
    int32_t columns = std::abs(int32_t(ax)) + 1, rows = std::abs(int32_t(ay)) + 1;
    check_block(columns, rows, "CLR");
    int64_t width = control_.memory_width(rwp_.screen);
    for (int32_t j = 0; j < rows; ++j) {
        int64_t row = int64_t(rwp_.address) - int64_t(j) * sy * width;
        if (sx > 0) {
            mem_.fill(wrap_address(row), uint32_t(columns), data);  // a row of rising addresses at once
            continue;
        }
        for (int32_t i = 0; i < columns; ++i) mem_.write(wrap_address(row + int64_t(i) * sx), data);
    }
    rwp_.address = wrap_address(int64_t(rwp_.address) - int64_t(rows) * sy * width);
    return uint64_t(columns) * uint64_t(rows);
}

uint16_t AcrtcDrawing::read_word() {
    uint16_t v = mem_.read(rwp_.address);
    rwp_.address = (rwp_.address + 1) & VideoMemory::kAddressMask;
    return v;
}

void AcrtcDrawing::write_word(uint16_t value) {
    mem_.write(rwp_.address, value);
    rwp_.address = (rwp_.address + 1) & VideoMemory::kAddressMask;
}

uint16_t AcrtcDrawing::pixel(ChipPoint p) const {
    Plotter plotter(*this, AcrtcOperation());
    return plotter.pixel(plotter.at(p));
}

void AcrtcDrawing::make_geometry() const {
    const uint8_t code = control_.depth_code();
    if (code > 4) refuse_depth_code();
    KeptGeometry& k = geometry_;
    k.depth_code = code;
    k.width_register = control_.memory_width(origin_.screen);
    Geometry& g = k.geometry;
    g.bpp_shift = code;
    g.bpp = int32_t(1) << code;
    g.ppw_shift = 4 - code;
    g.ppw = int32_t(1) << g.ppw_shift;
    g.pixel_mask = uint16_t((1u << (1u << code)) - 1);
    g.width = k.width_register;
    g.shift_step[0] = -g.bpp;
    g.shift_step[2] = g.bpp;
    g.row_step[0] = g.width;
    g.row_step[2] = -g.width;
    g.origin = origin_.address;
    g.origin_pixel = origin_.bit >> code;
    g.memory_mask = mem_.size() - 1;
    k.made = true;
}

void AcrtcDrawing::refuse_depth_code() const { fail("pixel depth code in CCR", "", control_.depth_code()); }

}  // namespace pc
