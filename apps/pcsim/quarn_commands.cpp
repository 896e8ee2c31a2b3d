// The Quarn session of a machine script: `quarn` starts the stand-in, `call` far-calls the driver's entry
// as Quarn does, `expect REG=VALUE` checks the registers the last call left.
#include <cstdio>
#include <memory>
#include <ostream>

#include "apps/pcsim/command_registry.h"
#include "apps/pcsim/console_text.h"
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
// `block=W1,W2,...` (the escape block at ES:SI), or `reg=VALUE`.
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
    } else {
        std::vector<uint16_t> words;
        size_t pos = 0;
        while (pos <= value.size()) {
            size_t comma = value.find(',', pos);
            if (comma == std::string::npos) comma = value.size();
            words.push_back(parse_word(value.substr(pos, comma - pos)));
            pos = comma + 1;
        }
        p = h.place_words(words);
    }
    *seg = p.seg;
    *off = p.off;
}

// What the driver printed on the DOS console during the call.
void print_console_since(Session& s, size_t from) {
    const std::string& text = s.machine().get<pc::Dos>()->console_text();
    if (text.size() > from) print_console_text(s.out(), text.substr(from));
}

void print_regs(Session& s, uint16_t code, const pc::Regs& r) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "call %u: AX=%04X BX=%04X CX=%04X DX=%04X SI=%04X DI=%04X ES=%04X CF=%d", code,
                  r.ax, r.bx, r.cx, r.dx, r.si, r.di, r.es, r.carry() ? 1 : 0);
    s.out() << buf << "\n";
}

void quarn_command(Session& s, const ScriptLine& line) {
    if (line.size() != 1) throw ScriptError("usage: quarn");
    auto& q = s.ext<QuarnSession>();
    if (q.host) throw ScriptError("Quarn is already running");
    auto h = s.pc().start_quarn();
    if (!h->has_driver()) throw ScriptError("quarn: no driver answers on int 79h (start one with 'dos GDDART10')");
    char buf[96];
    std::snprintf(buf, sizeof buf, "quarn: driver entry %04X:%04X, interface %u", h->entry().seg, h->entry().off,
                  h->interface_number());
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
    const pc::Regs& out = h.call(r);
    print_console_since(s, console_before);
    print_regs(s, code, out);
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

}  // namespace

void register_quarn_commands(CommandRegistry& r) {
    r.add("quarn", "quarn                     start the Quarn stand-in; it finds the driver on int 79h", quarn_command);
    r.add("call", "call CODE REG=VALUE ...   far call of the driver's entry (es:si=\"TEXT\", block=W1,W2,...)",
          call_command);
    r.set_register_expect("expect REG=VALUE ...      registers after the last call (ax..di, es, ds, cf)",
                          expect_registers);
}

}  // namespace pcsim
