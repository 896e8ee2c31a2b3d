#include "apps/pcsim/include_command.h"

#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>

#include "pc/core/errors.h"

namespace pcsim {

namespace {
constexpr int kDeepestInclude = 8;  // a script that includes itself stops here

std::string read_include(Session& s, const std::string& name, IncludeSource builtin) {
    if (builtin) {
        if (const char* text = builtin(name)) return text;
    }
    std::ifstream f(s.script_path(name), std::ios::binary);
    if (!f) throw ScriptError("include: cannot read " + name);
    std::stringstream text;
    text << f.rdbuf();
    return text.str();
}

template <class Error>
[[noreturn]] void rethrow_at(const std::string& name, int line, const Error& e) {
    throw Error(name + ":" + std::to_string(line) + ": " + e.what());
}
}  // namespace

void register_include_command(CommandRegistry& registry, IncludeSource builtin) {
    auto depth = std::make_shared<int>(0);
    registry.add("include",
                 "include FILE [quiet]      run the lines of another script here (relative to this one); quiet: "
                 "without their output",
                 [&registry, builtin, depth](Session& s, const ScriptLine& line) {
                     const bool quiet = line.size() == 3 && line.words[2].text == "quiet" && !line.words[2].quoted;
                     if (line.size() != 2 && !quiet) throw ScriptError("usage: include FILE [quiet]");
                     const std::string& name = line.words[1].text;
                     if (*depth >= kDeepestInclude) throw ScriptError("include: scripts nested too deep at " + name);
                     std::vector<ScriptLine> lines;
                     try {
                         lines = parse_script(read_include(s, name, builtin));
                     } catch (const ScriptError& e) {
                         throw ScriptError(name + ": " + e.what());
                     }
                     std::ostream discard(nullptr);
                     ++*depth;
                     struct Leave {
                         Session& s;
                         int& d;
                         std::ostream* out;
                         ~Leave() {
                             --d;
                             s.redirect_out(out);
                         }
                     } leave{s, *depth, s.redirect_out(quiet ? &discard : &s.out())};
                     for (const ScriptLine& l : lines) {
                         s.machine().reset_poll_budget();
                         try {
                             registry.run(s, l);
                         } catch (const ExpectationFailed& e) {
                             rethrow_at(name, l.number, e);
                         } catch (const ScriptError& e) {
                             rethrow_at(name, l.number, e);
                         } catch (const pc::MachineError& e) {
                             rethrow_at(name, l.number, e);
                         }
                     }
                 });
}

}  // namespace pcsim
