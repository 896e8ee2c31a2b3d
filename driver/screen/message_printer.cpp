#include "driver/screen/message_printer.h"

#include <cstring>

#include "driver/clients/bios_client.h"
#include "driver/screen/console.h"
#include "driver/clients/dos_client.h"
#include "driver/core/variant.h"
#include "driver/core/number_text.h"
#include "driver/clients/tones.h"

namespace gd {

namespace {
constexpr uint16_t kNumberWidth = 5;  // numbers show at most their first five characters
constexpr uint8_t kMaxDepth = 8;      // sub-scripts inside sub-scripts

// One script being read: the offset of its next byte, and the end of the data segment, past which a
// script never reads (nor names a word).
struct Reader {
    Gd& g;
    uint16_t at;
    uint32_t limit;
    bool ok = true;

    uint8_t byte() {
        if (!ok || at >= limit) return ok = false, 0;
        return g.mem().read8(g.data_ptr(at++));
    }
    uint16_t word() {
        const uint8_t lo = byte(), hi = byte();
        return uint16_t(lo | hi << 8);
    }
    // The address of a word of the driver's data, wholly inside it.
    uint16_t address(uint16_t bytes = 2) {
        const uint16_t a = word();
        if (uint32_t(a) + bytes > limit) ok = false;
        return a;
    }
};

ScriptOutput& out(Gd& g) { return g.d.messages.out; }

void put_repeated(Gd& g, uint8_t c, uint8_t n) {
    for (uint16_t i = 0; i < n; ++i) script_put_char(g, c);
}

// A number as text in a base: at most five characters, filled up with blanks when the fill flag is on.
void put_number(Gd& g, uint32_t value, uint16_t base) {
    const uint16_t text = GD_FIELD(messages.number_text);
    number_to_text(g, value, base, text);
    uint16_t n = 0;
    for (; n < kNumberWidth; ++n) {
        const uint8_t c = g.mem().read8(g.data_ptr(uint16_t(text + n)));
        if (c == 0) break;
        script_put_char(g, c);
    }
    if (out(g).fill != 0) put_repeated(g, ' ', uint8_t(kNumberWidth - n));
}

void push_place(Gd& g) {
    ScriptOutput& o = out(g);
    if (o.places_used >= kPlaceStackDepth) return;  // an unbalanced script cannot overrun the stack
    o.places[o.places_used++] = ScriptOutput::Place{o.attribute, o.row, o.column};
}
void pop_place(Gd& g) {
    ScriptOutput& o = out(g);
    if (o.places_used == 0) return;
    const ScriptOutput::Place p = o.places[--o.places_used];
    o.attribute = p.attribute;
    o.row = p.row;
    o.column = p.column;
}

// A routine of the driver's code or any far routine, registers saved around it. Only an address where a
// routine is bound is called: a script never sends the machine into memory that holds no code.
void call_out(Gd& g, pc::FarPtr target) {
    if (!g.m.has_routine(target)) return;
    pc::Regs r = g.call_regs(0);
    g.m.far_call(target, r);
}

void run_script(Gd& g, uint16_t start);

// One opcode with its operands; false when the script ends here.
bool run_opcode(Gd& g, Reader& s, uint8_t op) {
    ScriptOutput& o = out(g);
    pc::Memory& mem = g.mem();
    auto word_at = [&](uint16_t a) { return mem.read16(g.data_ptr(a)); };
    auto set_word = [&](uint16_t a, uint16_t v) { mem.write16(g.data_ptr(a), v); };
    switch (op) {
    case 0x82: {
        const uint16_t a = s.address(1);
        if (s.ok) run_script(g, a);
        break;
    }
    case 0x83: {
        const uint16_t a = s.word();
        if (s.ok) call_out(g, pc::FarPtr{g.cs, a});
        break;
    }
    case 0x84: {
        const uint16_t off = s.word(), seg = s.word();
        if (s.ok) call_out(g, pc::FarPtr{seg, off});
        break;
    }
    case 0x85: {
        const uint16_t a = s.address(), b = s.address();
        if (s.ok) set_word(b, word_at(a));
        break;
    }
    case 0x86: push_place(g); break;
    case 0x87: pop_place(g); break;
    case 0x88: {
        const uint8_t m = s.byte();
        if (s.ok) o.mode = uint8_t(m & 7);
        break;
    }
    case 0x89: {
        const uint8_t f = s.byte(), b = s.byte();
        if (s.ok) o.attribute = uint16_t(f << 8 | uint8_t(b << 4 | f));
        break;
    }
    case 0x8A: {
        const uint8_t r = s.byte(), c = s.byte();
        if (!s.ok) break;
        o.row = int8_t(r);
        o.column = c;
        break;
    }
    case 0x8B: o.column = uint16_t(o.column + s.byte()); break;
    case 0x9A: o.column = uint16_t(o.column - s.byte()); break;
    case 0x8C: {
        const uint8_t c = s.byte(), n = s.byte();
        if (s.ok) put_repeated(g, c, n);
        break;
    }
    case 0x9D: {
        const uint8_t n = s.byte();
        if (!s.ok) break;
        const int16_t row = o.row;
        const uint16_t column = o.column;
        put_repeated(g, ' ', n);
        o.row = row;
        o.column = column;
        break;
    }
    case 0x8D: case 0x8E: {
        const uint16_t a = s.address();
        if (s.ok) set_word(a, uint16_t(word_at(a) + (op == 0x8D ? 1 : -1)));
        break;
    }
    case 0x8F: case 0x90: {
        const uint16_t a = s.address(), b = s.address();
        if (s.ok) set_word(b, uint16_t(op == 0x8F ? word_at(b) + word_at(a) : word_at(b) - word_at(a)));
        break;
    }
    case 0x91: case 0x92: case 0x93: {
        const uint16_t a = s.address(1);
        if (!s.ok) break;
        const uint8_t v = mem.read8(g.data_ptr(a));
        if (op == 0x93)
            script_put_bits(g, v, 8);
        else
            put_number(g, v, op == 0x91 ? 10 : 16);
        break;
    }
    case 0x94: case 0x95: case 0x96: {
        const uint16_t a = s.address();
        if (!s.ok) break;
        if (op == 0x96)
            script_put_bits(g, word_at(a), 16);
        else
            put_number(g, word_at(a), op == 0x94 ? 10 : 16);
        break;
    }
    case 0x97: case 0x98: {
        const uint16_t a = s.address(4);
        if (s.ok) put_number(g, uint32_t(word_at(a)) << 16 | word_at(uint16_t(a + 2)), op == 0x97 ? 10 : 16);
        break;
    }
    case 0x99: break;
    case 0x9B: o.last_key = uint8_t(bios::read_key(g)); break;
    case 0x9C: tone_tick(g); break;
    case 0x9E: case 0x9F: {
        char* table = op == 0x9E ? o.zero_chars : o.one_chars;
        char bytes[kBitRowChars];
        for (char& c : bytes) c = char(s.byte());
        if (s.ok) std::memcpy(table, bytes, kBitRowChars);
        break;
    }
    case 0xA0: run_script(g, g.d.messages.dump.bp); break;
    default: return false;  // 0x81, the end
    }
    return s.ok;
}

void run_script(Gd& g, uint16_t start) {
    ScriptOutput& o = out(g);
    if (o.depth >= kMaxDepth) return;  // a script that calls itself ends here
    ++o.depth;
    Reader s{g, start, data_segment_size(g.v)};
    for (;;) {
        const uint8_t c = s.byte();
        if (!s.ok) break;
        if (c < 0x81 || c > 0xA0) {
            script_put_char(g, c);
            continue;
        }
        if (!run_opcode(g, s, c)) break;
    }
    --o.depth;
}

RegisterDump dump_of(const pc::Regs& r) {
    return RegisterDump{r.ax, r.bx, r.cx, r.dx, r.si, r.di, r.bp, r.sp, r.cs, r.ds, r.es, r.ss, r.flags};
}

// The script bytes of a trace line: the label padded to 15 columns from column 1 of status line -1, then
// from column 11 the word at `number` in decimal.
template <size_t N>
void trace_script(uint8_t (&dst)[N], const char* label, uint16_t number) {
    const uint16_t n = uint16_t(std::strlen(label));
    uint8_t* p = dst;
    auto put = [&](std::initializer_list<uint8_t> bytes) {
        for (uint8_t b : bytes) *p++ = b;
    };
    put({0x88, 3, 0x8A, 1, 1, 0x89, 7, 0});
    std::memcpy(p, label, n);
    p += n;
    put({0x8C, ' ', uint8_t(15 - n), 0x8A, 1, 11, 0x94, uint8_t(number), uint8_t(number >> 8), kScriptEnd});
}
}  // namespace

void script_put_char(Gd& g, uint8_t c) {
    ScriptOutput& o = out(g);
    switch (o.mode) {
    case 1: case 2:
        bios::set_cursor(g, uint8_t(o.row - 1), uint8_t(o.column - 1));
        bios::write_char(g, c, uint8_t(o.attribute));
        break;
    case 3: console_cell_draw(g, -1, int16_t(o.column), c, uint8_t(o.attribute)); break;
    case 4: console_cell_draw(g, o.row, int16_t(o.column), c, uint8_t(o.attribute)); break;
    default: dos::put_char(g, c); return;  // the column stays
    }
    ++o.column;
}

void script_put_bits(Gd& g, uint16_t bits, uint16_t count) {
    ScriptOutput& o = out(g);
    const uint16_t attribute = o.attribute;
    for (uint16_t i = 0; i < count && i < kBitRowChars; ++i) {
        const bool one = (bits >> (count - 1 - i)) & 1;
        o.attribute = one ? o.one_attribute : o.zero_attribute;
        script_put_char(g, uint8_t(one ? o.one_chars[i] : o.zero_chars[i]));
    }
    o.attribute = attribute;
}

void script_run(Gd& g, uint16_t script) {
    const WorkPoints kept = g.d.work;
    run_script(g, script);
    g.d.work.x1 = kept.x1;
    g.d.work.y1 = kept.y1;
    g.d.work.x2 = kept.x2;
    g.d.work.y2 = kept.y2;
    g.d.work.x3 = kept.x3;
    g.d.work.y3 = kept.y3;
}

void script_run_dump(Gd& g, const pc::Regs& caller, uint16_t script) {
    g.d.messages.dump = dump_of(caller);
    script_run(g, script);
}

void trace_call(Gd& g, const pc::Regs& r) {
    pc::Regs regs = r;
    const bool escape = r.ax == 80;
    regs.cx = escape ? g.mem().read16(pc::FarPtr{r.es, r.si}) : r.ax;
    script_run_dump(g, regs, escape ? GD_FIELD(messages.trace_escape) : GD_FIELD(messages.trace_function));
}

MessageState initial_message_state() {
    MessageState m{};
    ScriptOutput& o = m.out;
    o.attribute = 0x001F;
    o.row = 1;
    o.column = 1;
    o.mode = 3;
    o.fill = 1;
    o.zero_attribute = 0x0007;
    o.one_attribute = 0x004F;
    std::memset(o.zero_chars, '.', kBitRowChars);
    std::memset(o.one_chars, '1', kBitRowChars);
    const uint16_t cx = GD_FIELD(messages.dump.cx);
    trace_script(m.trace_function, "Function:", cx);
    trace_script(m.trace_escape, "gd_vari:", cx);
    const uint8_t number[] = {0x88, 3, 0x8A, 1, 1, 0x89, 7, 0, 0x9D, 6, 0x94, uint8_t(cx), uint8_t(cx >> 8),
                              kScriptEnd};
    static_assert(sizeof number <= kNumberScriptBytes);
    std::memcpy(m.number_entry, number, sizeof number);
    return m;
}

}  // namespace gd
