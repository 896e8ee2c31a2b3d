#include "apps/pcsim/command_registry.h"

namespace pcsim {

// Commands of the format whose subsystem is not part of a build go into planned_; this build has all of them.
CommandRegistry::CommandRegistry() = default;

void CommandRegistry::add(const std::string& name, const std::string& usage, CommandHandler run) {
    commands_[name] = Entry{usage, std::move(run)};
}

void CommandRegistry::add_expect(const std::string& keyword, const std::string& usage, CommandHandler run) {
    expects_[keyword] = Entry{usage, std::move(run)};
}

void CommandRegistry::set_register_expect(const std::string& usage, CommandHandler run) {
    register_expect_ = Entry{usage, std::move(run)};
}

void CommandRegistry::add_board(const std::string& name, const std::string& usage, CommandHandler run) {
    boards_[name] = Entry{usage, std::move(run)};
}

void CommandRegistry::run(Session& s, const ScriptLine& line) const {
    const std::string& name = line.command();
    if (name == "expect") return run_expect(s, line);
    if (name == "board") return run_board(s, line);
    auto it = commands_.find(name);
    if (it != commands_.end()) return it->second.run(s, line);
    auto p = planned_.find(name);
    if (p != planned_.end()) throw ScriptError("'" + name + "' is not available: " + p->second + " is not part of this build");
    throw ScriptError("unknown command '" + name + "'");
}

void CommandRegistry::run_expect(Session& s, const ScriptLine& line) const {
    if (line.size() < 2) throw ScriptError("expect what? (expect exit N, expect output \"TEXT\", expect pixel X Y COLOUR, expect REG=VALUE ...)");
    const Word& what = line.words[1];
    if (!what.quoted && what.text.find('=') != std::string::npos) {
        if (register_expect_.run) return register_expect_.run(s, line);
        throw ScriptError("'expect REG=VALUE' is not available in this build");
    }
    auto it = expects_.find(what.text);
    if (it != expects_.end()) return it->second.run(s, line);
    auto p = planned_.find("expect " + what.text);
    if (p != planned_.end())
        throw ScriptError("'expect " + what.text + "' is not available: " + p->second + " is not part of this build");
    throw ScriptError("unknown expectation '" + what.text + "'");
}

void CommandRegistry::run_board(Session& s, const ScriptLine& line) const {
    if (line.size() < 2) throw ScriptError("board needs a name");
    auto it = boards_.find(line.words[1].text);
    if (it != boards_.end()) return it->second.run(s, line);
    std::string known;
    for (const auto& [k, v] : boards_) known += (known.empty() ? "" : ", ") + k;
    throw ScriptError("unknown board '" + line.words[1].text + "'" + (known.empty() ? "" : " (boards: " + known + ")"));
}

std::string CommandRegistry::usage_text() const {
    std::string out;
    for (const auto& [k, v] : commands_) out += "  " + v.usage + "\n";
    for (const auto& [k, v] : expects_) out += "  " + v.usage + "\n";
    if (register_expect_.run) out += "  " + register_expect_.usage + "\n";
    for (const auto& [k, v] : boards_) out += "  " + v.usage + "\n";
    return out;
}

}  // namespace pcsim
