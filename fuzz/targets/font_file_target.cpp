// FONT files: any bytes as C:\FONT.FNT read by the driver's FONT reader through DOS, as API code 0 reads
// the file that the configuration key FONT names. The reader may change only the font's header, its
// scratch header, the rows-reversed flag and the glyph store; a refused file changes none of them, an
// accepted one leaves a header in range and the store behind the file's bytes as it was. An accepted font
// whose fourth word (which the reader keeps but does not use) has bit 0 set is then drawn on the simulated
// ARTIST-10 as host text and block text, so that glyphs of every size go through the glyph routines; the
// others skip the costly graphics start. Every input starts from the active driver's saved machine.
#include "fuzz/targets/font_file_target.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "driver/core/gd.h"
#include "driver/core/variant.h"
#include "driver/files/text_font.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/guarded_driver.h"
#include "pc/core/machine.h"
#include "pc/hw/acrtc_board.h"
#include "programs/drivers.h"

namespace fuzz {

namespace {
constexpr std::pair<uint16_t, uint16_t> field(uint16_t offset, size_t size) { return {offset, uint16_t(size)}; }

[[noreturn]] void finding(const char* what) {
    std::fprintf(stderr, "FONT reader: %s\n", what);
    std::abort();
}

gd::Gd enter(GuardedDriver& d) {
    host::DriverSession& s = d.session();
    pc::Regs r = s.quarn().fresh_regs();
    r.cs = s.machine().vector(0x79).seg;
    return gd::enter_driver(s.machine(), r, programs::kGddart10);
}

// Host text and block text of a few characters, some taken from the file, in the font just read.
void draw_with_font(host::DriverSession& s, const uint8_t* data, size_t size) {
    pc::attach_acrtc_board(s.machine(), *pc::find_acrtc_board_row("artist10"), {});
    s.call(2);
    s.call(3);
    std::string text = "Ag";
    for (size_t i = 8; i < size && text.size() < 6; i += 97)
        if (data[i] != 0) text += char(data[i]);
    pc::Regs r = s.quarn().fresh_regs();
    r.bx = 3000;
    r.cx = 6000;
    const pc::FarPtr t = s.quarn().place_string(text);
    r.es = t.seg;
    r.si = t.off;
    s.call(19, r);
    const pc::FarPtr block = s.quarn().place_words({0, t.off, t.seg, 900, 600, 7, 1});
    pc::Regs b = s.quarn().fresh_regs();
    b.es = block.seg;
    b.si = block.off;
    s.call(34, b);
}
}  // namespace

FontOutcome font_file_run(const uint8_t* data, size_t size, FarEntryStart start, bool with_screen) {
    std::unique_ptr<GuardedDriver> fresh;
    if (start == FarEntryStart::fresh_pc) fresh = std::make_unique<GuardedDriver>();
    GuardedDriver& d = fresh ? *fresh : GuardedDriver::restored();
    d.put_file("FONT.FNT", data, size);
    gd::Gd g = enter(d);
    std::strcpy(g.d.config_value, "C:\\FONT.FNT");
    const gd::FontHeader before = g.d.font;
    std::vector<uint8_t> store(std::begin(g.d.buffers.text_font), std::end(g.d.buffers.text_font));
    d.snapshot();

    const bool loaded = gd::backend_ops(g).font_load(g, GD_FIELD(config_value));
    d.check_writes({field(GD_FIELD(font), sizeof(gd::FontHeader)), field(GD_FIELD(font_scratch), sizeof(gd::FontHeader)),
                    field(GD_FIELD(font_reversed), 2), field(GD_FIELD(buffers.text_font), gd::kFontStoreBytes)});
    const gd::FontHeader& f = g.d.font;
    FontOutcome out;
    out.loaded = loaded;
    const auto* header = reinterpret_cast<const uint8_t*>(&f);
    out.header.assign(header, header + sizeof f);
    out.glyphs.assign(std::begin(g.d.buffers.text_font), std::end(g.d.buffers.text_font));
    if (!loaded) {
        if (std::memcmp(&f, &before, sizeof f) != 0) finding("a refused file changed the font's header");
        if (!std::equal(store.begin(), store.end(), g.d.buffers.text_font)) finding("a refused file changed the glyphs");
        out.clock_ns = d.session().machine().now_ns();
        return out;
    }
    if (f.signature != 0x55AA || f.width < 1 || f.width > 16 || f.height < 1 || f.height > 24)
        finding("an accepted header is out of range");
    if (g.d.font_reversed != 0) finding("a new font is already turned");
    const size_t held = std::min<size_t>(size - 8, gd::font_glyph_bytes(f.width, f.height));
    if (!std::equal(store.begin() + ptrdiff_t(held), store.end(), g.d.buffers.text_font + held))
        finding("the store behind the file's glyphs changed");
    if (!std::equal(data + 8, data + 8 + held, g.d.buffers.text_font)) finding("the glyphs are not the file's");
    if (f.fourth & 1) {
        draw_with_font(d.session(), data, size);
        if (with_screen) out.screen_hash = shown_screen_hash(d.session().machine());
    }
    out.clock_ns = d.session().machine().now_ns();
    return out;
}

int font_file_input(const uint8_t* data, size_t size) {
    font_file_run(data, size, FarEntryStart::snapshot, false);
    return 0;
}

}  // namespace fuzz
