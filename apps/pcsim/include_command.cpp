#include "apps/pcsim/include_command.h"

#include <algorithm>
#include <memory>
#include <ostream>

#include "apps/pcsim/script_line.h"
#include "pc/core/errors.h"

namespace pcsim {

namespace {
constexpr int kDeepestInclude = 8;

// A script an include names: its text and where its own names are relative to.
struct IncludedScript {
    std::string text;
    std::string key;  // tells the scripts now running apart: the file's full path, or the built-in's name
    std::filesystem::path dir;
};

IncludedScript read_include(Session& s, const std::string& name, IncludeSource builtin) {
    if (builtin) {
        if (const char* text = builtin(name)) return {text, "built-in " + name, s.script_dir()};
    }
    const std::filesystem::path file = s.script_path(name);
    std::string text = read_script_file(file);
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::weakly_canonical(file, ec);
    return {std::move(text), (ec ? file : full).string(), file.parent_path()};
}

template <class Error>
[[noreturn]] void rethrow_at(const std::string& name, int line, const Error& e) {
    throw Error(name + ":" + std::to_string(line) + ": " + e.what());
}
}  // namespace

void register_include_command(CommandRegistry& registry, IncludeSource builtin, const std::string& top_key) {
    // The scripts running now, outermost first: an include of one of them is a loop.
    auto running = std::make_shared<std::vector<std::string>>();
    if (!top_key.empty()) running->push_back(top_key);
    registry.add("include",
                 {"include FILE [quiet]",
                  "run the lines of another script here (relative to this one); quiet: without their output",
                  "include us-states.pcs quiet"},
                 [&registry, builtin, running](Session& s, const ScriptLine& line) {
                     const bool quiet = line.size() == 3 && line.words[2].text == "quiet" && !line.words[2].quoted;
                     if (line.size() != 2 && !quiet) throw ScriptError("usage: include FILE [quiet]");
                     const std::string& name = line.words[1].text;
                     IncludedScript script = read_include(s, name, builtin);
                     if (std::find(running->begin(), running->end(), script.key) != running->end())
                         throw ScriptError("include loop: " + name + " is already running (it includes itself)");
                     if (running->size() > kDeepestInclude) throw ScriptError("include: scripts nested too deep at " + name);
                     std::vector<ScriptLine> lines;
                     try {
                         lines = parse_script(script.text);
                     } catch (const ScriptSyntaxError& e) {
                         rethrow_at(name, e.line(), ScriptError(e.what()));
                     }
                     std::ostream discard(nullptr);
                     running->push_back(script.key);
                     struct Leave {
                         Session& s;
                         std::vector<std::string>& running;
                         std::ostream* out;
                         std::filesystem::path dir;
                         ~Leave() {
                             running.pop_back();
                             s.redirect_out(out);
                             s.set_script_dir(dir);
                         }
                     } leave{s, *running, s.redirect_out(quiet ? &discard : &s.out()), s.set_script_dir(script.dir)};
                     for (const ScriptLine& l : lines) {
                         try {
                             run_script_line(s, registry, name, l);
                         } catch (const ExpectationFailed& e) {
                             rethrow_at(name, l.number, e);
                         } catch (const ScriptError& e) {
                             rethrow_at(name, l.number, e);
                         } catch (const pc::PollBudgetExceeded& e) {
                             e.rethrow_with(name + ":" + std::to_string(l.number) + ": ");
                         } catch (const pc::MachineError& e) {
                             rethrow_at(name, l.number, e);
                         }
                     }
                 });
}

}  // namespace pcsim
