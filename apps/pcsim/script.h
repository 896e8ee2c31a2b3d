#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace pcsim {

// One word of a script line. Quoted strings keep their blanks; `quoted` tells them from bare words.
// A bare word may carry a quoted part after '=' (es:si="TEXT"): then `value` holds the unquoted text.
struct Word {
    std::string text;   // as written, quotes removed from a fully quoted word
    bool quoted = false;
};

struct ScriptLine {
    int number = 0;
    std::vector<Word> words;
    const std::string& command() const { return words.front().text; }
    size_t size() const { return words.size(); }
};

// A line that cannot be understood: bad syntax, wrong arguments, a refused command.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An expectation that does not hold.
class ExpectationFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Splits a script into lines of words; '#' starts a comment outside quotes. Escapes in quoted strings:
// \" \\ \n \r \t and \xNN.
std::vector<ScriptLine> parse_script(const std::string& text);

// Numbers: decimal or 0x-hex, optionally negative.
std::optional<int64_t> parse_number(const std::string& s);
// A 16-bit register value: 0..0xFFFF or -32768..-1 (two's complement).
uint16_t parse_word(const std::string& s);
int64_t parse_int(const std::string& s, int64_t lo, int64_t hi, const char* what);
// A NAME=VALUE word split at its first '='; a word without one, or with an empty name, is a ScriptError
// naming `usage`.
std::pair<std::string, std::string> split_assignment(const Word& w, const std::string& usage);

}  // namespace pcsim
