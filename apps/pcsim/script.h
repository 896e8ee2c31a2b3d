#pragma once
#include <cstdint>
#include <filesystem>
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

// A line that cannot be split into words (an unclosed string, a bad escape): its line number apart, so that
// the message reads "file:line: ..." as every other one.
class ScriptSyntaxError : public ScriptError {
public:
    ScriptSyntaxError(int line, const std::string& what) : ScriptError(what), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// An expectation that does not hold.
class ExpectationFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Splits a script into lines of words; '#' starts a comment outside quotes. Escapes in quoted strings:
// \" \\ \n \r \t and \xNN.
std::vector<ScriptLine> parse_script(const std::string& text);

// The text of a script file, or a ScriptError saying why it cannot be read: missing, a folder, not readable.
std::string read_script_file(const std::filesystem::path& file);

// Numbers: decimal or 0x-hex, optionally negative.
std::optional<int64_t> parse_number(const std::string& s);
// A 16-bit register value: 0..0xFFFF or -32768..-1 (two's complement).
uint16_t parse_word(const std::string& s);
int64_t parse_int(const std::string& s, int64_t lo, int64_t hi, const char* what);
// A NAME=VALUE word split at its first '='; a word without one, or with an empty name, is a ScriptError
// naming `usage`.
std::pair<std::string, std::string> split_assignment(const Word& w, const std::string& usage);

}  // namespace pcsim
