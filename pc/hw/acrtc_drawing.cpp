#include "pc/hw/acrtc_drawing.h"

#include <cstdio>
#include <cstdlib>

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

int64_t floor_div(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

uint32_t wrap_address(int64_t a) { return uint32_t(uint64_t(a) & VideoMemory::kAddressMask); }

// A pixel value repeated over a whole word, so that it lines up with any pixel of the word.
uint16_t replicate(uint16_t value, unsigned bpp) {
    uint32_t word = 0;
    for (unsigned shift = 0; shift < 16; shift += bpp) word |= uint32_t(value) << shift;
    return uint16_t(word);
}

// A block command bigger than frame memory is a program fault, not a wait: the chip would be busy for
// minutes of real time.
void check_block(int64_t columns, int64_t rows, const char* command) {
    if (columns * rows > (int64_t(1) << 24)) fail("block of more pixels than frame memory holds, width", command,
                                                  unsigned(columns));
}

}  // namespace

AcrtcOperation AcrtcOperation::decode(uint8_t byte, const char* command, bool uses_colour_mode) {
    AcrtcOperation op;
    switch (byte & 7) {
        case 0: op.logic = Logic::Replace; break;
        case 1: op.logic = Logic::Or; break;
        case 3: op.logic = Logic::Xor; break;
        default: fail("logic operation", command, byte & 7u);
    }
    unsigned colour_mode = (byte >> 3) & 3;
    if (uses_colour_mode && colour_mode > 1) fail("colour mode", command, colour_mode);
    op.zero_leaves_pixel = colour_mode == 1;
    unsigned area = byte >> 5;
    if (area != 0 && area != 2) fail("area check", command, area);
    op.clip_to_area = area == 2;
    return op;
}

AcrtcMemoryPointer AcrtcMemoryPointer::from_words(uint16_t high, uint16_t low) {
    return {uint8_t(high >> 14), (uint32_t(high & 0xFF) << 12) | (low >> 4), uint8_t(low & 15)};
}

AcrtcDrawing::AcrtcDrawing(VideoMemory& memory, const AcrtcControlRegisters& control)
    : mem_(memory), control_(control) {}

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
            PixelAddress a = locate(cp_);
            AcrtcMemoryPointer dp{origin_.screen, a.word, uint8_t(a.shift)};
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
}

void AcrtcDrawing::move(int16_t x, int16_t y) { cp_ = {x, y}; }

void AcrtcDrawing::line(uint8_t op, int16_t x, int16_t y) {
    AcrtcOperation o = AcrtcOperation::decode(op, "ALINE");
    ChipPoint end{x, y};
    trace(o, line_pixels(cp_, end));
    cp_ = end;
}

void AcrtcDrawing::rectangle(uint8_t op, int16_t x, int16_t y) {
    AcrtcOperation o = AcrtcOperation::decode(op, "ARCT");
    ChipPoint a = cp_, c{x, y};
    std::vector<ChipPoint> path;
    if (a.x == c.x || a.y == c.y) {
        // A rectangle without width or height is the segment between its corners, each pixel once.
        path = line_pixels(a, c);
        path.push_back(c);
    } else {
        ChipPoint corners[5] = {a, {c.x, a.y}, c, {a.x, c.y}, a};
        for (int i = 0; i < 4; ++i) {
            auto side = line_pixels(corners[i], corners[i + 1]);
            path.insert(path.end(), side.begin(), side.end());
        }
    }
    trace(o, path);
}

void AcrtcDrawing::filled_rectangle(uint8_t op, int16_t x, int16_t y) {
    AcrtcOperation o = AcrtcOperation::decode(op, "AFRCT");
    int32_t w = x - cp_.x, h = y - cp_.y;
    check_block(std::abs(w) + 1, std::abs(h) + 1, "AFRCT");
    fill_block(o, cp_, std::abs(w) + 1, std::abs(h) + 1, direction(w), direction(h));
    cp_.y = wrap16(y + direction(h));
}

void AcrtcDrawing::circle(uint8_t op, bool clockwise, uint16_t radius) {
    AcrtcOperation o = AcrtcOperation::decode(op, "CRCL");
    // The radius is an unsigned count: a host radius that went negative is a very large circle, of which
    // the area check keeps what falls inside the area.
    trace(o, circle_pixels(cp_, radius, clockwise));
}

void AcrtcDrawing::dot(uint8_t op) { trace(AcrtcOperation::decode(op, "DOT"), {cp_}); }

void AcrtcDrawing::pattern_block(uint8_t op, uint16_t size) {
    AcrtcOperation o = AcrtcOperation::decode(op, "PTN");
    int32_t columns = (size & 0xFF) + 1, rows = (size >> 8) + 1;
    fill_block(o, cp_, columns, rows, 1, 1);
    cp_.y = wrap16(cp_.y + rows);
}

void AcrtcDrawing::copy(uint8_t op, uint8_t dir, int16_t xs, int16_t ys, int16_t dx, int16_t dy) {
    AcrtcOperation o = AcrtcOperation::decode(op, "AGCPY", false);
    // The source runs from (xs, ys) by the signs of its size; the destination from the current point in
    // the scan direction (bit 1: x decreasing, bit 0: y decreasing). Pixels move one at a time in scan
    // order, so an overlapping copy is only clean when the direction runs away from the destination.
    int32_t sxs = direction(dx), sys = direction(dy);
    int32_t sxd = (dir & 2) ? -1 : 1, syd = (dir & 1) ? -1 : 1;
    int32_t columns = std::abs(int32_t(dx)) + 1, rows = std::abs(int32_t(dy)) + 1;
    check_block(columns, rows, "AGCPY");
    unsigned bpp = bits_per_pixel();
    for (int32_t j = 0; j < rows; ++j) {
        for (int32_t i = 0; i < columns; ++i) {
            uint16_t v = pixel({xs + i * sxs, ys + j * sys});
            put(o, {cp_.x + i * sxd, cp_.y + j * syd}, replicate(v, bpp));
        }
    }
    cp_.y = wrap16(cp_.y + rows * syd);
}

void AcrtcDrawing::clear(uint16_t data, int16_t ax, int16_t ay) {
    // Whole words from the read/write pointer: |ax| + 1 words along a row, |ay| + 1 rows, a positive ay
    // going up the screen (lower addresses) and a negative one down. The pointer ends on the next row.
    int32_t sx = direction(ax), sy = direction(ay);
    int32_t columns = std::abs(int32_t(ax)) + 1, rows = std::abs(int32_t(ay)) + 1;
    check_block(columns, rows, "CLR");
    int64_t width = control_.memory_width(rwp_.screen);
    for (int32_t j = 0; j < rows; ++j)
        for (int32_t i = 0; i < columns; ++i)
            mem_.write(wrap_address(int64_t(rwp_.address) - int64_t(j) * sy * width + int64_t(i) * sx), data);
    rwp_.address = wrap_address(int64_t(rwp_.address) - int64_t(rows) * sy * width);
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
    PixelAddress a = locate(p);
    unsigned bpp = bits_per_pixel();
    return uint16_t((mem_.read(a.word) >> a.shift) & ((1u << bpp) - 1));
}

unsigned AcrtcDrawing::bits_per_pixel() const {
    uint8_t code = control_.depth_code();
    if (code > 4) fail("pixel depth code in CCR", "", code);
    return 1u << code;
}

AcrtcDrawing::PixelAddress AcrtcDrawing::locate(ChipPoint p) const {
    unsigned bpp = bits_per_pixel();
    int64_t per_word = 16 / bpp;
    int64_t x = int64_t(p.x) + origin_.bit / bpp;
    int64_t word = floor_div(x, per_word);
    int64_t address = int64_t(origin_.address) + word - int64_t(p.y) * control_.memory_width(origin_.screen);
    return {wrap_address(address), unsigned((x - word * per_word) * bpp)};
}

bool AcrtcDrawing::inside_area(ChipPoint p) const {
    return p.x >= area_[0] && p.y >= area_[1] && p.x <= area_[2] && p.y <= area_[3];
}

void AcrtcDrawing::put(const AcrtcOperation& op, ChipPoint p, uint16_t colour_word) {
    if (op.clip_to_area && !inside_area(p)) return;
    PixelAddress a = locate(p);
    uint16_t mask = uint16_t(((1u << bits_per_pixel()) - 1) << a.shift);
    uint16_t c = colour_word & mask;
    uint16_t old = mem_.read(a.word);
    uint16_t now = old;
    switch (op.logic) {
        case AcrtcOperation::Logic::Replace: now = uint16_t((old & ~mask) | c); break;
        case AcrtcOperation::Logic::Or: now = uint16_t(old | c); break;
        case AcrtcOperation::Logic::Xor: now = uint16_t(old ^ c); break;
    }
    mem_.write(a.word, now);
}

void AcrtcDrawing::plot(const AcrtcOperation& op, ChipPoint p, bool pattern_bit) {
    if (!pattern_bit && op.zero_leaves_pixel) return;
    put(op, p, pattern_bit ? colour1_ : colour0_);
}

void AcrtcDrawing::trace(const AcrtcOperation& op, const std::vector<ChipPoint>& path) {
    AcrtcPattern::Position pos = pattern_.position();
    for (const ChipPoint& p : path) {
        plot(op, p, pattern_.bit(pos));
        pattern_.step_x(pos);
    }
    pattern_.set_position(pos);
}

void AcrtcDrawing::fill_block(const AcrtcOperation& op, ChipPoint corner, int32_t columns, int32_t rows, int32_t sx,
                              int32_t sy) {
    AcrtcPattern::Position row_start = pattern_.position();
    for (int32_t j = 0; j < rows; ++j) {
        AcrtcPattern::Position pos = row_start;
        for (int32_t i = 0; i < columns; ++i) {
            plot(op, {corner.x + i * sx, corner.y + j * sy}, pattern_.bit(pos));
            pattern_.step_x(pos);
        }
        pattern_.step_y(row_start);
    }
}

}  // namespace pc
