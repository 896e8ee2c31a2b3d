#include "apps/pcsim/script.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace pcsim {

namespace {
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads a quoted string starting at text[i] == '"'; returns the unescaped contents and moves i past it.
std::string read_quoted(const std::string& text, size_t& i, int line) {
    std::string out;
    ++i;
    while (i < text.size() && text[i] != '"') {
        char c = text[i++];
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        if (i >= text.size()) break;
        char e = text[i++];
        switch (e) {
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'x': {
            int h = i < text.size() ? hex_digit(text[i]) : -1;
            int l = i + 1 < text.size() ? hex_digit(text[i + 1]) : -1;
            if (h < 0 || l < 0) throw ScriptSyntaxError(line, "\\x needs two hex digits");
            out.push_back(char(h * 16 + l));
            i += 2;
            break;
        }
        case '"': case '\\': out.push_back(e); break;
        default:
            throw ScriptSyntaxError(line, "unknown escape \\" + std::string(1, e) +
                              " (\\\" \\\\ \\n \\r \\t \\xNN)");
        }
    }
    if (i >= text.size()) throw ScriptSyntaxError(line, "string without its closing quote");
    ++i;
    return out;
}
}  // namespace

std::vector<ScriptLine> parse_script(const std::string& text) {
    std::vector<ScriptLine> lines;
    size_t pos = 0;
    int number = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        ScriptLine line;
        line.number = number;
        size_t i = 0;
        while (i < raw.size()) {
            char c = raw[i];
            if (c == ' ' || c == '\t') { ++i; continue; }
            if (c == '#') break;
            Word w;
            if (c == '"') {
                w.text = read_quoted(raw, i, number);
                w.quoted = true;
            } else {
                while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t' && raw[i] != '#') {
                    if (raw[i] == '"') {
                        w.text += read_quoted(raw, i, number);
                        w.quoted = true;  // a word with a quoted value: name="TEXT"
                        break;
                    }
                    w.text.push_back(raw[i++]);
                }
            }
            // A quoted string ends its word.
            if (w.quoted && i < raw.size() && raw[i] != ' ' && raw[i] != '\t' && raw[i] != '#')
                throw ScriptSyntaxError(number, "text right after a closing quote");
            line.words.push_back(std::move(w));
        }
        if (!line.words.empty()) lines.push_back(std::move(line));
        if (end == text.size()) break;
    }
    return lines;
}

std::string read_script_file(const std::filesystem::path& file) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) throw ScriptError("cannot read " + file.string() + ": no such file");
    if (std::filesystem::is_directory(status)) throw ScriptError("cannot read " + file.string() + ": it is a folder");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScriptError("cannot read " + file.string() + ": " + std::strerror(errno));
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ScriptError("cannot read " + file.string() + ": " + std::strerror(errno));
    return text.str();
}

std::pair<std::string, std::string> split_assignment(const Word& w, const std::string& usage) {
    size_t eq = w.text.find('=');
    if (eq == std::string::npos || eq == 0) throw ScriptError("'" + w.text + "' is not " + usage);
    return {w.text.substr(0, eq), w.text.substr(eq + 1)};
}

std::optional<int64_t> parse_number(const std::string& s) {
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    if (i >= s.size()) return std::nullopt;
    int base = 10;
    if (s.size() - i > 2 && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        int d = hex_digit(s[i]);
        if (d < 0 || d >= base) return std::nullopt;
        v = v * base + d;
        if (v > (int64_t(1) << 40)) return std::nullopt;
    }
    return negative ? -v : v;
}

int64_t parse_int(const std::string& s, int64_t lo, int64_t hi, const char* what) {
    auto v = parse_number(s);
    if (!v || *v < lo || *v > hi)
        throw ScriptError(std::string(what) + " must be a number from " + std::to_string(lo) + " to " +
                          std::to_string(hi) + ", not '" + s + "'");
    return *v;
}

uint16_t parse_word(const std::string& s) { return uint16_t(parse_int(s, -32768, 0xFFFF, "a 16-bit value")); }

}  // namespace pcsim
