#include "apps/pcsim/command_registry.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace pcsim {

namespace {
// A word from the script as an error shows it: at most a short prefix, control and non-ASCII bytes escaped.
std::string shown_word(const std::string& word) {
    constexpr size_t kShown = 24;
    std::string out;
    for (size_t i = 0; i < word.size() && i < kShown; ++i) {
        const unsigned char c = static_cast<unsigned char>(word[i]);
        if (c < 0x20 || c >= 0x7F) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02X", unsigned(c));
            out += esc;
        } else {
            out += char(c);
        }
    }
    if (word.size() > kShown) out += "...";
    return out;
}

// Edits (insert, delete, change, swap of two neighbours) from a to b, up to a small bound.
size_t edits(const std::string& a, const std::string& b) {
    if (a.size() > 32 || b.size() > 32) return 99;
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

// " (did you mean 'screen'?)" for a word one or two edits from a known one, else nothing. Commands are
// lower case, so a word typed in capitals (as at the DOS prompt) is compared in lower case.
template <class Map>
std::string suggestion(const std::string& typed, const Map& known, std::initializer_list<const char*> more = {}) {
    std::string word = typed;
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    std::string best;
    size_t best_edits = word.size() <= 3 ? 1 : 2;
    auto consider = [&](const std::string& k) {
        const size_t e = edits(word, k);
        if (e <= best_edits && (best.empty() || e < best_edits)) {
            best = k;
            best_edits = e;
        }
    };
    for (const auto& [k, v] : known) consider(k);
    for (const char* k : more) consider(k);
    return best.empty() ? std::string() : " (did you mean '" + best + "'?)";
}
}  // namespace

// Commands of the format whose subsystem is not part of a build go into planned_; this build has all of them.
CommandRegistry::CommandRegistry() = default;

void CommandRegistry::add(const std::string& name, CommandHelp help, CommandHandler run) {
    commands_[name] = Entry{std::move(help), std::move(run)};
}

void CommandRegistry::add_expect(const std::string& keyword, CommandHelp help, CommandHandler run) {
    expects_[keyword] = Entry{std::move(help), std::move(run)};
}

void CommandRegistry::set_register_expect(CommandHelp help, CommandHandler run) {
    register_expect_ = Entry{std::move(help), std::move(run)};
}

void CommandRegistry::add_board(const std::string& name, CommandHelp help, CommandHandler run) {
    boards_[name] = Entry{std::move(help), std::move(run)};
}

void CommandRegistry::run(Session& s, const ScriptLine& line) const {
    const std::string& name = line.command();
    if (name == "expect") return run_expect(s, line);
    if (name == "board") return run_board(s, line);
    auto it = commands_.find(name);
    if (it != commands_.end()) return it->second.run(s, line);
    auto p = planned_.find(name);
    if (p != planned_.end()) throw ScriptError("'" + name + "' is not available: " + p->second + " is not part of this build");
    throw ScriptError("unknown command '" + shown_word(name) + "'" + suggestion(name, commands_, {"expect", "board"}));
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
    throw ScriptError("unknown expectation '" + shown_word(what.text) + "'" + suggestion(what.text, expects_));
}

void CommandRegistry::run_board(Session& s, const ScriptLine& line) const {
    if (line.size() < 2) throw ScriptError("board needs a name");
    auto it = boards_.find(line.words[1].text);
    if (it != boards_.end()) return it->second.run(s, line);
    const std::string& word = line.words[1].text;
    std::string known;
    for (const auto& [k, v] : boards_) known += (known.empty() ? "" : ", ") + k;
    std::string hint = suggestion(word, boards_);
    if (hint.empty() && !known.empty()) hint = " (boards: " + known + ")";
    throw ScriptError("unknown board '" + shown_word(word) + "'" + hint);
}

std::string CommandRegistry::usage_text() const {
    std::vector<const CommandHelp*> all;
    for (const auto& [k, v] : commands_) all.push_back(&v.help);
    for (const auto& [k, v] : expects_) all.push_back(&v.help);
    if (register_expect_.run) all.push_back(&register_expect_.help);
    for (const auto& [k, v] : boards_) all.push_back(&v.help);
    // One column for the forms; a longer form puts what it does on the line below.
    constexpr size_t kWidest = 36;
    size_t column = 0;
    for (const CommandHelp* h : all)
        if (h->syntax.size() <= kWidest) column = std::max(column, h->syntax.size());
    const std::string indent(2 + column + 2, ' ');
    std::string out;
    for (const CommandHelp* h : all) {
        out += "  " + h->syntax;
        if (h->syntax.size() > column) out += "\n" + indent;
        else out += std::string(column - h->syntax.size() + 2, ' ');
        out += h->does + "\n" + indent + "e.g. " + h->example + "\n";
    }
    return out;
}

}  // namespace pcsim
