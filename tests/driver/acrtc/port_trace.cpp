/*
 * Logs the accesses to a device's ports by claiming them in the device's place, and turns such a
 * log into one line of text. A trace holds its ports from construction to destruction, so machine
 * and device must outlive it. acrtc_trace_text puts blanks between its words, and collapse_polls
 * splits at them again.
 */
#include "tests/driver/acrtc/port_trace.h"

#include <cstdio>
#include <sstream>

namespace gdtest {

PortTrace::PortTrace(pc::Machine& m, pc::PortDevice& device, uint16_t first, uint16_t last) : m_(m), device_(device) {
    std::vector<uint16_t> others;
    // The counter is 32 bits wide because a uint16_t would wrap after 0xFFFF and the loop would
    // not end.
    for (uint32_t p = 0; p <= 0xFFFF; ++p) {
        if (m.ports().device_at(uint16_t(p)) != &device) continue;
        (p >= first && p <= last ? ports_ : others).push_back(uint16_t(p));
    }
    // release takes the device and no port, so the ports outside the range are collected first and
    // claimed back one by one.
    m.ports().release(&device);
    for (uint16_t p : others) m.ports().claim(p, p, &device);
    for (uint16_t p : ports_) m.ports().claim(p, p, this);
}

PortTrace::~PortTrace() {
    m_.ports().release(this);
    for (uint16_t p : ports_) m_.ports().claim(p, p, &device_);
}

uint8_t PortTrace::in8(uint16_t port) {
    // A read is passed on before it is logged, since the device supplies the value; a write is
    // logged first.
    uint8_t v = device_.in8(port);
    log_.push_back({port, v, false, 8});
    return v;
}

void PortTrace::out8(uint16_t port, uint8_t value) {
    log_.push_back({port, value, true, 8});
    device_.out8(port, value);
}

uint16_t PortTrace::in16(uint16_t port) {
    uint16_t v = device_.in16(port);
    log_.push_back({port, v, false, 16});
    return v;
}

void PortTrace::out16(uint16_t port, uint16_t value) {
    log_.push_back({port, value, true, 16});
    device_.out16(port, value);
}

std::string acrtc_trace_text(const std::vector<PortAccess>& log, uint16_t address_port, uint16_t data_port) {
    std::string out;
    for (const PortAccess& a : log) {
        char word[16];
        const bool wide = a.width == 16;
        char kind = '?';
        if (a.port == address_port && a.write) kind = 'a';
        else if (a.port == data_port && a.write) kind = 'w';
        else if (a.port == data_port) kind = 'r';
        else if (a.port == address_port) kind = 's';
        // Capitals mark 16 bits: 'w' - 'a' + 'A' is 'W', so a word write of 0x5106 to the data
        // port gives "W5106".
        if (kind == '?')
            std::snprintf(word, sizeof word, "%c%03X=%02X", a.write ? 'o' : 'i', unsigned(a.port), unsigned(a.value));
        else if (kind == 's')
            std::snprintf(word, sizeof word, "s");
        else if (wide)
            std::snprintf(word, sizeof word, "%c%04X", kind - 'a' + 'A', unsigned(a.value));
        else
            std::snprintf(word, sizeof word, "%c%02X", kind, unsigned(a.value));
        if (!out.empty()) out += ' ';
        out += word;
    }
    return out;
}

std::string collapse_polls(const std::string& trace) {
    std::vector<std::string> words;
    std::istringstream in(trace);
    for (std::string w; in >> w;) words.push_back(w);
    std::string out;
    for (size_t i = 0; i < words.size();) {
        // Only "s" lengthens a run: "a02 s s r51" becomes "a02 s* r51", while "w01 w01" keeps both
        // words.
        size_t run = 1;
        if (words[i] == "s")
            while (i + run < words.size() && words[i + run] == "s") ++run;
        if (!out.empty()) out += ' ';
        out += run > 1 ? "s*" : words[i];
        i += run;
    }
    return out;
}

}  // namespace gdtest
