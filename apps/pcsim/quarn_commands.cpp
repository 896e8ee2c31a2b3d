// The Quarn session of a machine script: `quarn` starts the stand-in, `call` far-calls the driver's entry
// as Quarn does, `expect REG=VALUE` checks the registers the last call left; `pointer`, `key` and
// `hostparam` give Quarn's callback its input and parameters, `hostlog` shows what the driver told it.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>

#include "apps/pcsim/api_codes.h"
#include "apps/pcsim/command_registry.h"
#include "apps/pcsim/console_text.h"
#include "apps/pcsim/unclaimed_ports.h"
#include "host/quarn_host.h"
#include "pc/dos/dos.h"

namespace pcsim {

namespace {

struct QuarnSession {
    std::unique_ptr<host::QuarnHost> host;
    bool called = false;
    uint16_t last_code = 0;
};

host::QuarnHost& running_host(Session& s) {
    auto& q = s.ext<QuarnSession>();
    if (!q.host) throw ScriptError("Quarn is not running: start it with 'quarn' after installing a driver");
    return *q.host;
}

uint16_t* reg16(pc::Regs& r, const std::string& name) {
    if (name == "ax") return &r.ax;
    if (name == "bx") return &r.bx;
    if (name == "cx") return &r.cx;
    if (name == "dx") return &r.dx;
    if (name == "si") return &r.si;
    if (name == "di") return &r.di;
    if (name == "bp") return &r.bp;
    if (name == "es") return &r.es;
    if (name == "ds") return &r.ds;
    return nullptr;
}

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::pair<std::string, std::string> register_assignment(const Word& w) {
    auto [name, value] = split_assignment(w, "REG=VALUE");
    return {lower(name), value};
}

// `seg:off="TEXT"` or `seg:off=W1,W2,...` (a NUL-terminated string or a block of words in Quarn's memory),
// `block=W1,W2,...` (the escape block at ES:SI), or `reg=VALUE`. What a call places goes into Quarn's
// buffers in the order of its words, the first at offset 0; the word `seg` in a block is their segment.
void apply_argument(host::QuarnHost& h, pc::Regs& r, const Word& w) {
    auto [name, value] = register_assignment(w);
    if (name == "block") name = "es:si";
    size_t colon = name.find(':');
    if (colon == std::string::npos) {
        uint16_t* reg = reg16(r, name);
        if (!reg || w.quoted) throw ScriptError("unknown register '" + name + "' (ax bx cx dx si di bp es ds)");
        *reg = parse_word(value);
        return;
    }
    uint16_t* seg = reg16(r, name.substr(0, colon));
    uint16_t* off = reg16(r, name.substr(colon + 1));
    if (!seg || !off || (seg != &r.es && seg != &r.ds))
        throw ScriptError("'" + name + "' is no far pointer (es:si, es:di, ds:dx, ...)");
    pc::FarPtr p;
    if (w.quoted) {
        p = h.place_string(value);
    } else if (value == "callback") {
        p = h.callback_address();  // Quarn's own callback routine, for API code 71
    } else {
        std::vector<uint16_t> words;
        size_t pos = 0;
        while (pos <= value.size()) {
            size_t comma = value.find(',', pos);
            if (comma == std::string::npos) comma = value.size();
            const std::string word = value.substr(pos, comma - pos);
            // `seg`: the segment of Quarn's buffers, so that a block can point at a string of the same call.
            words.push_back(lower(word) == "seg" ? h.segment() : parse_word(word));
            pos = comma + 1;
        }
        p = h.place_words(words);
    }
    *seg = p.seg;
    *off = p.off;
}

// What the driver printed on the DOS console during the call.
void print_console_since(Session& s, size_t from) {
    if (s.quiet()) return;
    const std::string& text = s.machine().get<pc::Dos>()->console_text();
    if (text.size() > from) print_console_text(s.out(), text.substr(from));
}

// "call 61 gd_zoom_to_window: AX=FFFF ...", formatted only when someone reads it.
void print_regs(Session& s, uint16_t code, std::optional<uint16_t> sub_code, const pc::Regs& r) {
    if (s.quiet()) return;
    char buf[160];
    std::snprintf(buf, sizeof buf, ": AX=%04X BX=%04X CX=%04X DX=%04X SI=%04X DI=%04X ES=%04X CF=%d", r.ax, r.bx,
                  r.cx, r.dx, r.si, r.di, r.es, r.carry() ? 1 : 0);
    s.out() << "call " << call_name(code, sub_code) << buf << "\n";
}

void quarn_command(Session& s, const ScriptLine& line) {
    const bool nocallback = line.size() == 2 && line.words[1].text == "nocallback" && !line.words[1].quoted;
    if (line.size() != 1 && !nocallback) throw ScriptError("usage: quarn [nocallback]");
    auto& q = s.ext<QuarnSession>();
    if (q.host) throw ScriptError("Quarn is already running");
    auto h = s.pc().start_quarn();
    if (!h->has_driver()) throw ScriptError("quarn: no driver answers on int 79h (start one with 'dos GDDART10')");
    h->set_callback_enabled(!nocallback);
    char buf[128];
    std::snprintf(buf, sizeof buf, "quarn: driver entry %04X:%04X, interface %u%s", h->entry().seg, h->entry().off,
                  h->interface_number(), nocallback ? ", no callback" : "");
    s.out() << buf << "\n";
    q.host = std::move(h);
}

void call_command(Session& s, const ScriptLine& line) {
    if (line.size() < 2) throw ScriptError("usage: call CODE [REG=VALUE ...] [es:si=\"TEXT\"] [block=W1,W2,...]");
    host::QuarnHost& h = running_host(s);
    h.reset_buffers();
    pc::Regs r = h.fresh_regs();
    uint16_t code = parse_word(line.words[1].text);
    for (size_t i = 2; i < line.size(); ++i) {
        if (lower(line.words[i].text.substr(0, 3)) == "ax=") throw ScriptError("AX is the call's code: call CODE ...");
        apply_argument(h, r, line.words[i]);
    }
    r.ax = code;
    const size_t console_before = s.machine().get<pc::Dos>()->console_text().size();
    const bool registered_before = h.callback_registered();
    // The escape's sub-code, read before the driver may change its block.
    std::optional<uint16_t> sub_code;
    if (code == 80 && !s.quiet()) sub_code = s.machine().mem().read16(pc::FarPtr{r.es, r.si});
    note_driver_called(s, code);
    const pc::Regs& out = h.call(r);
    print_console_since(s, console_before);
    print_regs(s, code, sub_code, out);
    if (!registered_before && h.callback_registered()) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "quarn: callback %04X:%04X registered with API code 71",
                      h.callback_address().seg, h.callback_address().off);
        s.out() << buf << "\n";
    }
    auto& q = s.ext<QuarnSession>();
    q.called = true;
    q.last_code = code;
}

void expect_registers(Session& s, const ScriptLine& line) {
    host::QuarnHost& h = running_host(s);
    if (!s.ext<QuarnSession>().called) throw ScriptError("expect REG=VALUE needs a call before it");
    pc::Regs last = h.last();
    for (size_t i = 1; i < line.size(); ++i) {
        auto [name, value] = register_assignment(line.words[i]);
        uint16_t got;
        uint16_t want;
        if (name == "cf") {
            got = last.carry() ? 1 : 0;
            want = uint16_t(parse_int(value, 0, 1, "CF"));
        } else {
            uint16_t* reg = reg16(last, name);
            if (!reg) throw ScriptError("unknown register '" + name + "' (ax bx cx dx si di bp es ds cf)");
            got = *reg;
            want = parse_word(value);
        }
        if (got != want) {
            char buf[128];
            std::snprintf(buf, sizeof buf, "after call %u: %s is 0x%04X, expected 0x%04X", s.ext<QuarnSession>().last_code,
                          name.c_str(), got, want);
            throw ExpectationFailed(buf);
        }
    }
}

// `SEG:OFF[+N]` with two registers of the last call (dx:ax, es:si, ...): the far pointer they make.
pc::FarPtr last_call_pointer(Session& s, const Word& w) {
    host::QuarnHost& h = running_host(s);
    if (!s.ext<QuarnSession>().called) throw ScriptError("a far pointer of the last call needs a call before it");
    std::string text = lower(w.text);
    uint16_t plus = 0;
    if (size_t at = text.find('+'); at != std::string::npos) {
        plus = uint16_t(parse_int(text.substr(at + 1), 0, 0xFFFF, "offset"));
        text = text.substr(0, at);
    }
    const size_t colon = text.find(':');
    pc::Regs last = h.last();
    uint16_t* seg = colon == std::string::npos ? nullptr : reg16(last, text.substr(0, colon));
    uint16_t* off = colon == std::string::npos ? nullptr : reg16(last, text.substr(colon + 1));
    if (w.quoted || !seg || !off) throw ScriptError("'" + w.text + "' is no far pointer of two registers (dx:ax, es:si, ...)");
    return pc::FarPtr{*seg, uint16_t(*off + plus)};
}

void peek_command(Session& s, const ScriptLine& line) {
    if (line.size() != 3) throw ScriptError("usage: peek SEG:OFF[+N] COUNT");
    const pc::FarPtr p = last_call_pointer(s, line.words[1]);
    const auto count = uint16_t(parse_int(line.words[2].text, 1, 4096, "COUNT"));
    const pc::Memory& mem = s.machine().mem();
    char buf[32];
    for (uint16_t row = 0; row < count; row = uint16_t(row + 16)) {
        std::snprintf(buf, sizeof buf, "peek %04X:%04X ", p.seg, uint16_t(p.off + row));
        std::string hex = buf, chars;
        for (uint16_t i = row; i < count && i < row + 16; ++i) {
            const uint8_t b = mem.read8(p + i);
            std::snprintf(buf, sizeof buf, " %02X", b);
            hex += buf;
            chars += b >= 0x20 && b < 0x7F ? char(b) : '.';
        }
        s.out() << hex << std::string(size_t(3 * (16 - std::min<int>(16, count - row))), ' ') << "  " << chars << "\n";
    }
}

// `expect peek SEG:OFF[+N] "TEXT"` (these bytes) or `W1,W2,...` (these words).
void expect_peek(Session& s, const ScriptLine& line) {
    if (line.size() != 4) throw ScriptError("usage: expect peek SEG:OFF[+N] \"TEXT\" | W1,W2,...");
    const pc::FarPtr p = last_call_pointer(s, line.words[2]);
    const Word& want = line.words[3];
    const pc::Memory& mem = s.machine().mem();
    char buf[128];
    if (want.text.size() > 4096) throw ScriptError("expect peek: at most 4096 bytes at a time");
    if (want.quoted) {
        for (size_t i = 0; i < want.text.size(); ++i) {
            const uint8_t got = mem.read8(p + uint16_t(i)), expected = uint8_t(want.text[i]);
            if (got == expected) continue;
            std::snprintf(buf, sizeof buf, "byte %zu at %04X:%04X is 0x%02X, expected 0x%02X", i, p.seg,
                          uint16_t(p.off + i), got, expected);
            throw ExpectationFailed(buf);
        }
        return;
    }
    uint16_t i = 0;
    for (size_t pos = 0; pos <= want.text.size(); ++i) {
        size_t comma = want.text.find(',', pos);
        if (comma == std::string::npos) comma = want.text.size();
        const uint16_t expected = parse_word(want.text.substr(pos, comma - pos));
        const uint16_t got = mem.read16(p + uint16_t(2 * i));
        if (got != expected) {
            std::snprintf(buf, sizeof buf, "word %u at %04X:%04X is 0x%04X, expected 0x%04X", i, p.seg,
                          uint16_t(p.off + 2 * i), got, expected);
            throw ExpectationFailed(buf);
        }
        pos = comma + 1;
    }
}

// An event code: a number, or the name of one of Quarn's event codes (its host parameters 3, 2, 1, 9).
uint16_t event_code(host::QuarnHost& h, const Word& w) {
    const std::pair<const char*, uint16_t> kNames[] = {{"move", 3}, {"select", 2}, {"abort", 1}, {"fourth", 9}};
    for (const auto& [name, param] : kNames)
        if (!w.quoted && lower(w.text) == name) return h.callback().param(param);
    if (w.quoted || !parse_number(w.text))
        throw ScriptError("pointer: '" + w.text + "' is no event code (a number, move, select, abort or fourth)");
    return parse_word(w.text);
}

void pointer_command(Session& s, const ScriptLine& line) {
    if (line.size() != 4) throw ScriptError("usage: pointer EVENT X Y");
    host::QuarnHost& h = running_host(s);
    const uint16_t code = event_code(h, line.words[1]);
    const auto x = uint16_t(parse_int(line.words[2].text, 0, 0xFFFF, "X"));
    const auto y = uint16_t(parse_int(line.words[3].text, 0, 0xFFFF, "Y"));
    h.callback().queue_pointer(host::PointerEvent{code, x, y});
}

void key_command(Session& s, const ScriptLine& line) {
    const bool picture = line.size() == 4 && line.words[2].text == "screen";
    if (line.size() != 2 && !picture) throw ScriptError("usage: key CODE [screen FILE.png]");
    if (!picture) return running_host(s).callback().queue_key(parse_word(line.words[1].text));
    const std::string file = line.words[3].text;
    running_host(s).callback().queue_key(parse_word(line.words[1].text), [&s, file] { write_screen(s, file); });
}

void hostparam_command(Session& s, const ScriptLine& line) {
    if (line.size() != 3) throw ScriptError("usage: hostparam N VALUE");
    host::QuarnHost& h = running_host(s);
    const auto n = uint16_t(parse_int(line.words[1].text, 0, 0xFFFF, "N"));
    if (!host::QuarnCallback::is_host_param(n))
        throw ScriptError("hostparam: Quarn has no host parameter " + line.words[1].text + " (1 2 3 6 7 8 9 22 30)");
    h.callback().set_param(n, parse_word(line.words[2].text));
}

void hostlog_command(Session& s, const ScriptLine& line) {
    if (line.size() != 1) throw ScriptError("usage: hostlog");
    host::QuarnCallback& cb = running_host(s).callback();
    char buf[96];
    if (cb.log().empty()) s.out() << "hostlog: the driver told Quarn nothing\n";
    for (const host::CallbackLogEntry& e : cb.log()) {
        if (e.service == 5)
            std::snprintf(buf, sizeof buf, "hostlog: service 5, host parameter %u := 0x%04X", e.bx, e.cx);
        else if (e.service == 8)
            std::snprintf(buf, sizeof buf, "hostlog: service 8, the driver takes over input");
        else
            std::snprintf(buf, sizeof buf, "hostlog: service %u, hands back 0x%04X", e.service, e.bx);
        s.out() << buf << "\n";
    }
    std::snprintf(buf, sizeof buf, "hostlog: %zu pointer events and %zu keys still queued", cb.pointer_events_queued(),
                  cb.keys_queued());
    s.out() << buf << "\n";
}

}  // namespace

void register_quarn_commands(CommandRegistry& r) {
    r.add("quarn",
          {"quarn [nocallback]",
           "start the Quarn stand-in; it finds the driver on int 79h and registers its callback after its first API "
           "code 0",
           "quarn"},
          quarn_command);
    r.add("pointer",
          {"pointer EVENT X Y", "queue a pointer event for the callback (host units, y upward)",
           "pointer select 20642 26836"},
          pointer_command);
    r.add("key",
          {"key CODE [screen FILE.png]",
           "queue a key for the callback; with screen, the screen is written when the driver reads the key",
           "key 0x41 screen menu.png"},
          key_command);
    r.add("hostparam",
          {"hostparam N VALUE", "set one of Quarn's host parameters (1 2 3 6 7 8 9 22 30)", "hostparam 22 1"},
          hostparam_command);
    r.add("hostlog", {"hostlog", "what the driver told Quarn's callback (services 5, 8, 9)", "hostlog"},
          hostlog_command);
    r.add("call",
          {"call CODE REG=VALUE ...",
           "far call of the driver's entry (es:si=\"TEXT\", block=W1,W2,..., es:si=callback; seg in a block: "
           "the segment of the call's strings, the first at offset 0); pcsim --help call lists the codes",
           "call 61 bx=24000 cx=2800 dx=27500 si=7200"},
          call_command);
    r.add("peek",
          {"peek SEG:OFF[+N] COUNT", "bytes at the far pointer in two registers of the last call (dx:ax, ...)",
           "peek dx:ax 32"},
          peek_command);
    r.add_expect("peek",
                 {"expect peek SEG:OFF[+N] \"TEXT\"|W1,W2,...", "the bytes or words at that far pointer",
                  "expect peek dx:ax \"ARTIST-10\""},
                 expect_peek);
    r.set_register_expect(
        {"expect REG=VALUE ...", "registers after the last call (ax..di, es, ds, cf)", "expect ax=0 cf=0"},
        expect_registers);
}

}  // namespace pcsim
