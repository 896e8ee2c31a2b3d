// Monitor files: entries opened by a type byte. ';' and '*' open comment lines, 'T' a text record (a name
// and 18 numbers, as C's "%s %i ..." reads them, over as many lines as they take), 'B' a raw record (75
// bytes of the record as it lies in memory); the end of the file, 0x1A or any other byte ends the list.
#include "tools/monitor_file.h"

#include <cstring>

namespace tools {

namespace {
constexpr size_t kNameKept = 38;
constexpr size_t kNumbers = 18;
constexpr size_t kRawBytes = 75;

bool is_space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

int digit_value(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

// The fields of one text record, read as scanf reads them: one character of look-ahead.
class RecordScanner {
public:
    RecordScanner(Tool& t, io::Stream s) : t_(t), s_(s) { c_ = next(); }

    // Skips blanks and line ends; whether a line feed was among them.
    bool skip_space() {
        bool crossed = false;
        while (is_space(c_)) {
            crossed = crossed || c_ == '\n';
            c_ = next();
        }
        return crossed;
    }

    // "%s": a run of non-blank characters, of which the first kNameKept are kept.
    bool name(char (&out)[kNameKept + 1]) {
        skip_space();
        if (c_ == io::kEof) return false;
        size_t n = 0;
        std::memset(out, 0, sizeof out);
        while (c_ != io::kEof && !is_space(c_)) {
            if (n < kNameKept) out[n++] = char(c_);
            c_ = next();
        }
        return true;
    }

    // "%i": a C integer constant of either sign, stored modulo 2^16 as a 16-bit int takes it.
    bool number(uint16_t& out) {
        line_crossed_ = skip_space();
        uint32_t v = 0;
        bool negative = false;
        if (c_ == '+' || c_ == '-') {
            negative = c_ == '-';
            c_ = next();
        }
        int base = 10;
        bool digits = false;
        if (c_ == '0') {
            digits = true;
            c_ = next();
            base = 8;
            if (c_ == 'x' || c_ == 'X') {
                base = 16;
                c_ = next();
            }
        }
        while (digit_value(c_) < base) {
            v = (v * uint32_t(base) + uint32_t(digit_value(c_))) & 0xFFFF;
            digits = true;
            c_ = next();
        }
        if (!digits) return false;
        out = uint16_t(negative ? (0x10000 - v) & 0xFFFF : v);
        return true;
    }

    // Skips to behind the next line feed, from the character the scan stopped at.
    void skip_line() {
        while (c_ != io::kEof && c_ != '\n') c_ = next();
    }

    // After a failed number: the character that stopped it begins a new line when a line feed came before
    // it; it is then the next entry's type byte.
    bool stopped_on_new_line() const { return line_crossed_ && c_ != io::kEof; }
    int current() const { return c_; }

private:
    int next() { return io::getc(t_, s_); }

    Tool& t_;
    io::Stream s_;
    int c_;
    bool line_crossed_ = false;
};

void skip_to_line_feed(Tool& t, io::Stream s) {
    for (int c = io::getc(t, s); c != io::kEof && c != '\n'; c = io::getc(t, s)) {
    }
}
}  // namespace

int read_monitor_timing(Tool& t, io::Stream s, MonitorTiming& out) {
    int type = io::getc(t, s);
    for (;;) {
        if (type == io::kEof || type == 0x1A) return 0;
        if (type == ';' || type == '*') {
            skip_to_line_feed(t, s);
            type = io::getc(t, s);
            continue;
        }
        if (type == 'T' || type == 't') {
            RecordScanner scan(t, s);
            char name[kNameKept + 1];
            uint16_t words[kNumbers];
            bool whole = scan.name(name);
            for (size_t i = 0; whole && i < kNumbers; ++i) whole = scan.number(words[i]);
            if (whole) {
                scan.skip_line();
                std::memset(out.name, 0, sizeof out.name);
                std::memcpy(out.name, name, kNameKept);
                uint8_t* fields = reinterpret_cast<uint8_t*>(&out.x);
                for (size_t i = 0; i < kNumbers; ++i) {
                    fields[2 * i] = uint8_t(words[i]);
                    fields[2 * i + 1] = uint8_t(words[i] >> 8);
                }
                return 1;
            }
            // A record short of numbers is dropped; the line it stopped on goes with it, unless that line
            // is the next entry's own.
            if (scan.current() == io::kEof) return 0;
            if (scan.stopped_on_new_line()) {
                type = scan.current();
                continue;
            }
            scan.skip_line();
            type = io::getc(t, s);
            continue;
        }
        if (type == 'B' || type == 'b') {
            uint8_t raw[kRawBytes];
            if (io::read(t, s, raw) != kRawBytes) return 0;
            std::memcpy(reinterpret_cast<uint8_t*>(&out) + 1, raw, kRawBytes);
            return 1;
        }
        return 0;
    }
}

}  // namespace tools
