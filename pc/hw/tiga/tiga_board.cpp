#include "pc/hw/tiga/tiga_board.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "pc/core/errors.h"

namespace pc {

namespace {
// Virtual time: a call through the host interface, a pixel drawn, a byte moved between host and board.
constexpr uint64_t kCallNs = 2000;
constexpr uint64_t kPixelNs = 10;
constexpr uint64_t kByteNs = 40;

// The palette after a reset: the sixteen colours of the PC's standard palette, then grey steps.
constexpr std::array<uint32_t, 16> kResetPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Graphics-manager commands and extended primitives.
namespace cmd {
constexpr uint16_t kSetClip = 0x3E2D, kDrawPoint = 0x3C10, kGetPixel = 0x3C1A, kPixelAddress = 0x3E43,
                   kDrawLine = 0x3C0C, kStyledLine = 0x7C02, kFillRect = 0x3C17, kFrameRect = 0x3C12,
                   kFrameOval = 0x3C0D, kFillOval = 0x3C14, kPatternOval = 0x3C3D, kCopy = 0x3C0B,
                   kText = 0x7E40, kCursor = 0x3E36, kSetPalette = 0x3E29, kGetPalette = 0x7E08,
                   kConfig = 0x7E04, kAlloc = 0x7E0F, kFree = 0x7E0E, kShrink = 0x7E11, kInstallFont = 0x7C32,
                   kSelectFont = 0x7C33, kDeleteFont = 0x7C34, kFontInfo = 0x7E41, kTextAttributes = 0x7C35,
                   kSaveRect = 0x7C3A, kRestoreRect = 0x7C39, kFreeMemory = 0x7E52, kHandleAlloc = 0x7E4E,
                   kHandleFlags = 0x7E4D, kHandleAddress = 0x7E4C, kHandleFree = 0x7E50;
}  // namespace cmd

// Board-module functions.
namespace module {
constexpr uint16_t kMarker = 2, kSetup = 3, kEnd = 4, kLines = 5, kCircles = 6, kBoxes = 7, kTriangles = 8,
                   kDots = 9, kMode = 0x0C, kPixelRow = 0x0D;
}  // namespace module

int16_t word_at(std::span<const uint8_t> b, size_t at) { return int16_t(uint16_t(b[at] | b[at + 1] << 8)); }
}  // namespace

TigaBoard::TigaBoard(Machine& machine, const TigaBoardSettings& settings)
    : machine_(machine),
      settings_(settings),
      memory_(settings.memory_kb * 1024u,
              uint32_t(size_t(settings.width) * size_t(settings.height) * size_t(settings.bits_per_pixel) / 8)),
      raster_(memory_.frame(), settings.width, settings.height, settings.bits_per_pixel) {
    if (settings.bits_per_pixel != 4 && settings.bits_per_pixel != 8)
        throw MachineError("a TIGA board has 4 or 8 bits per pixel");
    if (settings.width < 16 || settings.height < 16 || settings.width > 2048 || settings.height > 2048 ||
        settings.width % 8)
        throw MachineError("a TIGA board's screen is 16 to 2048 pixels a side, its width a multiple of 8");
    if (settings.memory_kb > 16384) throw MachineError("a TIGA board has at most 16384 KB of free memory");
    for (size_t i = 0; i < palette_.size(); ++i)
        palette_[i] = i < 16 ? kResetPalette[i] : uint32_t(i * 0x010101);
}

TigaBoard::~TigaBoard() { machine_.unregister_state(this); }

namespace {
struct BoardState {
    TigaBoardSettings settings;
    std::shared_ptr<const TigaMemory::Saved> memory;
    TigaRaster::Saved raster;
    TigaPen pen;
    std::array<uint32_t, 256> palette;
    bool open, gm_loaded, extprims_loaded;
    std::optional<TigaBoardModuleData> module;
    uint16_t module_file_version, video_mode;
    std::map<uint16_t, TigaFont> fonts;
    std::map<uint32_t, std::pair<int, int>> saved_shapes;
    uint16_t next_font_id, font_id, param_word;
    int16_t cursor_x, cursor_y;
    bool cursor_on;
    std::vector<TigaLogEntry> log;
    uint64_t calls;
    std::function<void(const std::string&)> trace;
};
}  // namespace

std::shared_ptr<const void> TigaBoard::save_state() const {
    return saved_copy(BoardState{settings_, memory_.save(), raster_.save(), pen_, palette_, open_, gm_loaded_,
                                 extprims_loaded_, module_, module_file_version_, video_mode_, fonts_, saved_shapes_,
                                 next_font_id_, font_id_, param_word_, cursor_x_, cursor_y_, cursor_on_, log_, calls_,
                                 trace_});
}

void TigaBoard::restore_state(const void* saved) {
    const BoardState& s = saved_as<BoardState>(saved);
    settings_ = s.settings;
    memory_.restore(*s.memory);
    raster_.restore(s.raster);
    pen_ = s.pen;
    palette_ = s.palette;
    open_ = s.open;
    gm_loaded_ = s.gm_loaded;
    extprims_loaded_ = s.extprims_loaded;
    module_ = s.module;
    module_file_version_ = s.module_file_version;
    video_mode_ = s.video_mode;
    fonts_ = s.fonts;
    saved_shapes_ = s.saved_shapes;
    next_font_id_ = s.next_font_id;
    font_id_ = s.font_id;
    param_word_ = s.param_word;
    cursor_x_ = s.cursor_x;
    cursor_y_ = s.cursor_y;
    cursor_on_ = s.cursor_on;
    log_ = s.log;
    calls_ = s.calls;
    trace_ = s.trace;
}

void TigaBoard::record(TigaLogEntry e) {
    ++calls_;
    if (trace_) trace_(describe(e));
    if (log_.size() < kLogLimit) log_.push_back(std::move(e));
}

void TigaBoard::charge(uint64_t pixels_before, uint64_t bytes) {
    machine_.spend(kCallNs + (raster_.pixels_drawn() - pixels_before) * kPixelNs + bytes * kByteNs);
}

int16_t TigaBoard::open() {
    machine_.spend(kCallNs);
    int16_t result = 0;
    if (settings_.failure.step == TigaStep::open) result = settings_.failure.code;
    else open_ = true;
    record({66, 0, {}, {}, "open", uint32_t(uint16_t(result))});
    return result;
}

void TigaBoard::close() {
    machine_.spend(kCallNs);
    open_ = false;
    record({68, 0, {}, {}, "close", 0});
}

int16_t TigaBoard::set_video_mode(uint16_t mode, uint16_t style, const std::optional<std::vector<uint8_t>>& gm_file) {
    machine_.spend(kCallNs);
    int16_t result = 0;
    if (!open_) {
        result = -4;
    } else if (style & 0x8000) {
        auto gm = gm_file ? parse_tiga_module_file(*gm_file) : std::nullopt;
        if (settings_.failure.step == TigaStep::graphics_manager) result = settings_.failure.code;
        else if (!gm || gm->kind != TigaModuleKind::graphics_manager) result = -5;
        else gm_loaded_ = true;
    }
    // Graphics mode needs the graphics manager on the board; the VGA modes need nothing.
    if (result == 0 && mode == kGraphicsMode && !gm_loaded_) result = -5;
    if (result == 0) video_mode_ = mode;
    record({27, 0, {mode, style}, {}, "", uint32_t(uint16_t(result))});
    return result;
}

int16_t TigaBoard::load_extended_primitives(const std::optional<std::vector<uint8_t>>& file) {
    machine_.spend(kCallNs);
    int16_t result = 0;
    auto f = file ? parse_tiga_module_file(*file) : std::nullopt;
    if (!open_ || !gm_loaded_) result = -5;
    else if (settings_.failure.step == TigaStep::extended_primitives) result = settings_.failure.code;
    else if (!file) result = -6;
    else if (!f || f->kind != TigaModuleKind::extended_primitives) result = -12;
    else extprims_loaded_ = true;
    record({35, 0, {}, {}, kTigaExtendedPrimitivesFile, uint32_t(uint16_t(result))});
    return result;
}

int16_t TigaBoard::load_module(const std::optional<std::vector<uint8_t>>& file) {
    machine_.spend(kCallNs);
    int16_t result = kModuleBase;
    auto f = file ? parse_tiga_module_file(*file) : std::nullopt;
    auto data = f ? tiga_board_module_data(*f) : std::nullopt;
    if (!open_ || !gm_loaded_) result = -5;
    else if (settings_.failure.step == TigaStep::board_module) result = settings_.failure.code;
    else if (!file) result = -6;
    else if (!data) result = -12;
    if (result >= 0) {
        module_ = data;
        module_file_version_ = f->version;
    }
    record({37, 0, {}, {}, kTigaBoardModuleFile, uint32_t(uint16_t(result))});
    return result;
}

void TigaBoard::host_to_board(Memory& mem, FarPtr from, uint32_t address, uint32_t bytes) {
    std::span<uint8_t> to = memory_.bytes(address, bytes);
    if (to.size() != bytes)
        throw MachineError("TIGA host-to-board transfer of " + std::to_string(bytes) + " bytes to address " +
                           std::to_string(address) + " outside the frame buffer and the blocks given out");
    for (uint32_t i = 0; i < bytes; ++i) to[i] = mem.read8(from.linear() + i);
    machine_.spend(kCallNs + bytes * kByteNs);
    record({17, 0, {int64_t(from.as_dword()), address, bytes}, {}, "", 0});
}

void TigaBoard::board_to_host(Memory& mem, uint32_t address, FarPtr to, uint32_t bytes) {
    std::span<uint8_t> from = memory_.bytes(address, bytes);
    if (from.size() != bytes)
        throw MachineError("TIGA board-to-host transfer of " + std::to_string(bytes) + " bytes from address " +
                           std::to_string(address) + " outside the frame buffer and the blocks given out");
    for (uint32_t i = 0; i < bytes; ++i) mem.write8(to.linear() + i, from[i]);
    machine_.spend(kCallNs + bytes * kByteNs);
    record({18, 0, {address, int64_t(to.as_dword()), bytes}, {}, "", 0});
}

// The board carries out every call before it answers, so a wait only costs the call.
void TigaBoard::wait() {
    machine_.spend(kCallNs);
    record({21, 0, {}, {}, "", 0});
}

void TigaBoard::param_word(uint16_t w) {
    machine_.spend(kCallNs);
    param_word_ = w;
    record({23, 0, {w}, {}, "", 0});
}

void TigaBoard::cursor_position(int16_t x, int16_t y) {
    machine_.spend(kCallNs);
    cursor_x_ = x;
    cursor_y_ = y;
    record({24, 0, {x, y}, {}, "", 0});
}

void TigaBoard::other_entry(uint16_t entry) {
    machine_.spend(kCallNs);
    record({entry, 0, {}, {}, "", 0});
}

uint32_t TigaBoard::execute(Memory& mem, const TigaCall& c) {
    TigaLogEntry e;
    e.entry = c.entry;
    e.command = c.command;
    for (uint16_t w : c.words) e.args.push_back(int16_t(w));
    for (const TigaTypedArg& a : c.typed) {
        if (a.type == tiga_type::kString) e.text = mem.read_string(a.ptr, '\0', 256);
        else if (a.type == tiga_type::kValue || a.type == tiga_type::kShort)
            e.args.push_back(a.size == 4 ? int64_t(a.value) : int64_t(int16_t(uint16_t(a.value))));
        else e.args.push_back(int64_t(a.ptr.as_dword()));
        if (a.type == tiga_type::kInputArray)
            for (uint16_t i = 0; i < a.size; ++i) e.block.push_back(mem.read8(a.ptr.linear() + i));
    }
    if (c.has_block)
        for (uint16_t i = 0; i < c.block_size; ++i) e.block.push_back(mem.read8(c.block.linear() + i));
    const uint64_t before = raster_.pixels_drawn();
    e.result = c.malformed || !open_ ? 0 : run(mem, c, e);
    charge(before, e.block.size());
    const uint32_t result = e.result;
    record(std::move(e));
    return result;
}

bool TigaBoard::extended(uint16_t command) const { return (command & 0x3F00) == 0x3C00; }

const TigaFont& TigaBoard::font() const {
    auto it = fonts_.find(font_id_);
    return it == fonts_.end() ? tiga_rom_font() : it->second;
}

uint32_t TigaBoard::style_pattern(unsigned style) const {
    const uint16_t p = module_ ? module_->line_styles[style % 10] : 0xFFFF;
    return uint32_t(p) << 16 | p;
}

uint32_t TigaBoard::run(Memory& mem, const TigaCall& c, TigaLogEntry& e) {
    const uint16_t command = c.command;
    if ((command & 0x3F00) == kModuleBase && module_) return run_module(mem, c, uint16_t(command & 0xFF));
    if (!gm_loaded_ || (extended(command) && !extprims_loaded_)) return 0;  // no code on the board for it
    auto w = [&](size_t i) { return int(c.word(i)); };
    auto s = [&](size_t i) { return int(c.short_value(i)); };
    auto out = [&](size_t i, std::span<const uint8_t> bytes) {
        if (i >= c.typed.size() || c.typed[i].type != tiga_type::kOutput) return;
        const size_t n = std::min<size_t>(c.typed[i].size, bytes.size());
        for (size_t k = 0; k < n; ++k) mem.write8(c.typed[i].ptr.linear() + uint32_t(k), bytes[k]);
    };
    switch (command) {
    case cmd::kSetClip: raster_.set_clip(w(0), w(1), w(2), w(3)); return 0;
    case cmd::kDrawPoint: raster_.plot(pen_, w(0), w(1)); return 0;
    case cmd::kGetPixel: return raster_.get(w(0), w(1));
    case cmd::kPixelAddress:
        return kTigaFrameBase + uint32_t(w(1)) * raster_.pitch_bits() + uint32_t(w(0)) * uint32_t(raster_.bits_per_pixel());
    case cmd::kDrawLine: raster_.line(pen_, w(0), w(1), w(2), w(3)); return 0;
    case cmd::kStyledLine: raster_.pattern_line(pen_, s(0), s(1), s(2), s(3), c.value(4)); return 0;
    case cmd::kFillRect: raster_.fill_rect(pen_, w(2), w(3), w(2) + w(0) - 1, w(3) + w(1) - 1); return 0;
    case cmd::kFrameRect: raster_.frame_rect(pen_, w(2), w(3), w(2) + w(0), w(3) + w(1)); return 0;
    // The model draws circles: an oval's height is taken to be its width.
    case cmd::kFrameOval: raster_.oval(pen_, w(0), w(2), w(3)); return 0;
    case cmd::kFillOval: raster_.fill_oval(pen_, w(0), w(2), w(3)); return 0;
    case cmd::kPatternOval:
        raster_.oval(pen_, w(0), w(2), w(3), uint32_t(uint16_t(w(4))) | uint32_t(uint16_t(w(5))) << 16);
        return 0;
    case cmd::kCopy: raster_.copy(w(0), w(1), w(2), w(3), w(4), w(5)); return 0;
    case cmd::kText: draw_text(s(0), s(1), e.text); return 0;
    case cmd::kCursor: cursor_on_ = w(0) != 0; return 0;
    case cmd::kSetPalette:
        palette_[uint8_t(w(0))] = uint32_t(uint8_t(w(2))) << 16 | uint32_t(uint8_t(w(3))) << 8 | uint8_t(w(4));
        return 0;
    case cmd::kGetPalette: {
        const uint32_t rgb = palette_[uint8_t(c.value(0))];
        const uint8_t parts[4] = {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 0};
        for (size_t i = 0; i < 4; ++i) {
            const uint8_t word[2] = {parts[i], 0};
            out(1 + i, word);
        }
        return 0;
    }
    case cmd::kConfig: {
        const auto record = configuration();
        out(0, record);
        return 0;
    }
    case cmd::kAlloc: return memory_.allocate(c.value(0));
    case cmd::kFree:
        memory_.release(c.value(0));
        saved_shapes_.erase(c.value(0));
        return 0;
    case cmd::kShrink: return memory_.shrink(c.value(0), c.value(1)) ? 1 : 0;
    case cmd::kInstallFont: {
        // The image is read up to its length or the end of its block, whichever comes first.
        auto f = parse_tiga_font(memory_.bytes_to_end(c.value(0)));
        if (!f || next_font_id_ == 0) return 0;
        fonts_[next_font_id_] = *f;
        return next_font_id_++;
    }
    case cmd::kSelectFont: {
        const uint16_t id = uint16_t(c.value(0));
        if (id == 0 || fonts_.count(id)) font_id_ = id;
        return 0;
    }
    case cmd::kDeleteFont: {
        const uint16_t id = uint16_t(c.value(0));
        fonts_.erase(id);
        if (font_id_ == id) font_id_ = 0;
        return 0;
    }
    case cmd::kFontInfo: {
        auto it = fonts_.find(uint16_t(c.value(0)));
        const auto info = tiga_font_info(c.value(0) == 0 || it == fonts_.end() ? tiga_rom_font() : it->second);
        out(1, info);
        return 0;
    }
    case cmd::kTextAttributes: return 0;  // text attributes: the model draws every text alike
    case cmd::kSaveRect: {
        // The pixels at the frame buffer's depth, rows packed to whole bytes (at 4 bits the first pixel of
        // a byte in its low nibble); the rectangle's shape stays with the board beside the block.
        const int rw = s(0), rh = s(1), rx = s(2), ry = s(3);
        const uint32_t address = c.value(4), room = c.value(5);
        if (rw < 1 || rh < 1) return 0;
        const bool nibbles = settings_.bits_per_pixel == 4;
        const uint32_t row_bytes = nibbles ? (uint32_t(rw) + 1) / 2 : uint32_t(rw);
        const uint32_t used = row_bytes * uint32_t(rh);
        std::span<uint8_t> block = memory_.bytes(address, std::min(used, room));
        if (used > room || block.size() != used) return settings_.save_result.value_or(0);
        std::fill(block.begin(), block.end(), uint8_t(0));
        for (int y = 0; y < rh; ++y)
            for (int x = 0; x < rw; ++x) {
                const uint8_t p = uint8_t(raster_.get(rx + x, ry + y));
                uint8_t& at = block[size_t(y) * row_bytes + (nibbles ? size_t(x) / 2 : size_t(x))];
                at = nibbles ? uint8_t(at | (p & 0x0F) << (x % 2 ? 4 : 0)) : p;
            }
        saved_shapes_[address] = {rw, rh};
        return settings_.save_result.value_or(used);
    }
    case cmd::kRestoreRect: {
        const uint32_t address = c.value(2);
        const auto shape = saved_shapes_.find(address);
        if (shape == saved_shapes_.end()) return 0;
        const auto [rw, rh] = shape->second;
        const bool nibbles = settings_.bits_per_pixel == 4;
        const uint32_t row_bytes = nibbles ? (uint32_t(rw) + 1) / 2 : uint32_t(rw);
        std::span<uint8_t> block = memory_.bytes(address, row_bytes * uint32_t(rh));
        if (block.empty()) return 0;
        for (int y = 0; y < rh; ++y)
            for (int x = 0; x < rw; ++x) {
                const uint8_t at = block[size_t(y) * row_bytes + (nibbles ? size_t(x) / 2 : size_t(x))];
                TigaPen p{4, nibbles ? uint32_t(at >> (x % 2 ? 4 : 0) & 0x0F) : uint32_t(at), 0};
                raster_.plot(p, s(0) + x, s(1) + y);
            }
        return 0;
    }
    case cmd::kFreeMemory: return memory_.free_bytes();
    case cmd::kHandleAlloc: return memory_.allocate_handle(c.value(0));
    case cmd::kHandleFlags: memory_.set_handle_flags(uint16_t(c.value(1)), uint16_t(c.value(0))); return 0;
    case cmd::kHandleAddress: return memory_.handle_address(uint16_t(c.value(0))).value_or(0);
    case cmd::kHandleFree: memory_.release_handle(uint16_t(c.value(0))); return 0;
    default: return 0;  // a command the model does not know: ignored, as the board ignores it
    }
}

uint32_t TigaBoard::run_module(Memory& mem, const TigaCall& c, uint16_t function) {
    std::vector<uint8_t> block;
    if (c.has_block)
        for (uint16_t i = 0; i < c.block_size; ++i) block.push_back(mem.read8(c.block.linear() + i));
    switch (function) {
    case module::kMarker:
        draw_marker(uint16_t(c.value(0)), c.short_value(1), c.short_value(2), c.short_value(3));
        return 0;
    case module::kSetup: return settings_.module_version.value_or(module_file_version_);
    case module::kEnd: return 0;
    case module::kLines:
    case module::kCircles:
    case module::kBoxes:
    case module::kTriangles:
    case module::kDots: draw_batch(function, uint16_t(c.word(1)), block); return 0;
    case module::kMode:
        pen_.mode = uint16_t(c.word(0));
        pen_.colour = uint16_t(c.word(1));
        pen_.background = uint16_t(c.word(2));
        return 0;
    case module::kPixelRow:
        draw_row_bits(uint16_t(c.word(0)), uint16_t(c.word(1)), uint16_t(c.word(2)), c.word(4), c.word(5),
                      std::span<const uint8_t>(block).first(std::min<size_t>(block.size(), uint16_t(c.word(3)))));
        return 0;
    default: return 0;
    }
}

// Text from the top left corner: set bits in the colour; the cells' other bits in the background colour
// when the mode is replace, else left as they are.
void TigaBoard::draw_text(int x, int y, const std::string& text) {
    const TigaFont& f = font();
    for (unsigned char ch : text) {
        const uint16_t cw = f.width_of(ch);
        for (int gy = 0; gy < f.height; ++gy)
            for (int gx = 0; gx < cw; ++gx) {
                if (f.bit(ch, gx, gy)) raster_.plot(pen_, x + gx, y + gy);
                else if (pen_.mode == 4) raster_.plot(pen_, x + gx, y + gy, true);
            }
        x += cw;
    }
}

// A marker glyph from its top left corner, each of its pixels a square of `scale` pixels; symbols 0..9
// from the board module, other codes from the text font. Only the set pixels are drawn.
void TigaBoard::draw_marker(uint16_t code, int x, int y, int scale) {
    scale = std::clamp(scale, 1, 15);
    const bool symbol = code < 10 && module_;
    const TigaFont& f = font();
    const int w = symbol ? 8 : f.width_of(uint8_t(code)), h = symbol ? 8 : f.height;
    for (int gy = 0; gy < h; ++gy)
        for (int gx = 0; gx < w; ++gx) {
            const bool on = symbol ? (module_->markers[size_t(code) * 8 + size_t(gy)] >> (7 - gx) & 1)
                                   : f.bit(uint8_t(code), gx, gy);
            if (!on) continue;
            for (int sy = 0; sy < scale; ++sy)
                for (int sx = 0; sx < scale; ++sx) raster_.plot(pen_, x + gx * scale + sx, y + gy * scale + sy);
        }
}

// How the module draws a batch: each line, box and triangle in its own attribute's mode, colour and style
// (a box with a non-zero style is filled, else outlined), circles and dots in the batch's attribute.
void TigaBoard::draw_batch(uint16_t function, uint16_t attribute, std::span<const uint8_t> entries) {
    auto pen_of = [](uint16_t attr) { return TigaPen{uint16_t(attr >> 8 & 0x0F), uint32_t(attr & 0xFF), 0}; };
    const size_t size = function == module::kLines || function == module::kBoxes ? 10
                        : function == module::kTriangles                         ? 14
                        : function == module::kCircles                           ? 6
                                                                                 : 4;
    for (size_t at = 0; at + size <= entries.size(); at += size) {
        auto v = [&](size_t i) { return int(word_at(entries, at + 2 * i)); };
        switch (function) {
        case module::kLines: {
            const uint16_t attr = uint16_t(v(0));
            const unsigned style = attr >> 12;
            raster_.pattern_line(pen_of(attr), v(1), v(2), v(3), v(4), style ? style_pattern(style) : 0xFFFFFFFF);
            break;
        }
        case module::kBoxes: {
            const uint16_t attr = uint16_t(v(0));
            const int x1 = std::min(v(1), v(3)), x2 = std::max(v(1), v(3));
            const int y1 = std::min(v(2), v(4)), y2 = std::max(v(2), v(4));
            if (attr >> 12) raster_.fill_rect(pen_of(attr), x1, y1, x2, y2);
            else raster_.frame_rect(pen_of(attr), x1, y1, x2, y2);
            break;
        }
        case module::kTriangles:
            raster_.fill_triangle(pen_of(uint16_t(v(0))), v(1), v(2), v(3), v(4), v(5), v(6));
            break;
        case module::kCircles: raster_.oval(pen_of(attribute), 2 * v(2) + 1, v(0) - v(2), v(1) - v(2)); break;
        default: raster_.plot(pen_of(attribute), v(0), v(1)); break;
        }
    }
}

// Rows in the module's formats other than one byte per pixel: format 2 is one byte for each row of an
// eight-pixel column from (x, y) downward; every other format one bit per pixel along the row. Bit 7 is the
// leftmost pixel; a set bit is drawn in the colour, a clear one leaves its pixel.
void TigaBoard::draw_row_bits(uint16_t mode, uint16_t format, uint16_t colour, int y, int x,
                              std::span<const uint8_t> bytes) {
    const TigaPen pen{mode, colour, 0};
    for (size_t i = 0; i < bytes.size(); ++i)
        for (int b = 0; b < 8; ++b) {
            if (!(bytes[i] >> (7 - b) & 1)) continue;
            if (format == 2) raster_.plot(pen, x + b, y + int(i));
            else raster_.plot(pen, x + int(i) * 8 + b, y);
        }
}

std::array<uint8_t, 110> TigaBoard::configuration() const {
    std::array<uint8_t, 110> r{};
    auto put = [&](size_t at, uint16_t w) {
        r[at] = uint8_t(w);
        r[at + 1] = uint8_t(w >> 8);
    };
    const uint16_t bits = settings_.config_bits ? settings_.config_bits : uint16_t(settings_.bits_per_pixel);
    put(0x00, 0x0201);  // TIGA version
    put(0x02, uint16_t(settings_.memory_kb));
    put(0x36, uint16_t(settings_.height));
    put(0x38, uint16_t(settings_.width));
    put(0x3E, bits);
    const uint32_t highest = bits >= 32 ? 0xFFFFFFFF : (1u << bits) - 1;
    put(0x40, uint16_t(highest));
    put(0x42, uint16_t(highest >> 16));
    return r;
}

std::vector<uint16_t> TigaBoard::pixels() const {
    std::vector<uint16_t> out(size_t(settings_.width) * size_t(settings_.height));
    for (int y = 0; y < settings_.height; ++y)
        for (int x = 0; x < settings_.width; ++x)
            out[size_t(y) * size_t(settings_.width) + size_t(x)] = uint16_t(raster_.get(x, y));
    return out;
}

// The frame buffer through the palette, with the board's cursor (a white cross of 15 pixels) over it.
Image TigaBoard::frame() const {
    Image image(settings_.width, settings_.height);
    if (video_mode_ != kGraphicsMode) return image;
    for (int y = 0; y < settings_.height; ++y)
        for (int x = 0; x < settings_.width; ++x) image.set_pixel(x, y, palette_[uint8_t(raster_.get(x, y))]);
    if (cursor_on_)
        for (int d = -7; d <= 7; ++d) {
            if (image.contains(cursor_x_ + d, cursor_y_)) image.set_pixel(cursor_x_ + d, cursor_y_, 0xFFFFFF);
            if (image.contains(cursor_x_, cursor_y_ + d)) image.set_pixel(cursor_x_, cursor_y_ + d, 0xFFFFFF);
        }
    return image;
}

std::vector<TigaLogEntry> TigaBoard::calls_of(uint16_t command) const {
    std::vector<TigaLogEntry> out;
    for (const TigaLogEntry& e : log_)
        if (e.command == command && e.command != 0) out.push_back(e);
    return out;
}

std::string TigaBoard::describe(const TigaLogEntry& e) {
    char head[48];
    if (e.command) std::snprintf(head, sizeof head, "TIGA %02u %04X", unsigned(e.entry), unsigned(e.command));
    else std::snprintf(head, sizeof head, "TIGA %02u", unsigned(e.entry));
    std::string s = head;
    for (int64_t a : e.args) s += " " + std::to_string(a);
    if (!e.text.empty()) s += " \"" + e.text + "\"";
    if (!e.block.empty()) s += " block=" + std::to_string(e.block.size());
    if (e.result) s += " -> " + std::to_string(e.result);
    return s;
}

TigaBoard& attach_tiga_board(Machine& machine, const TigaBoardSettings& settings) {
    if (machine.get<TigaBoard>()) throw MachineError("the machine has a TIGA board already");
    auto board = std::make_shared<TigaBoard>(machine, settings);
    machine_monitors(machine).attach(board.get());
    machine.add_component<TigaBoard>(board);
    machine.register_state(board.get(), board.get());
    return *board;
}

}  // namespace pc
