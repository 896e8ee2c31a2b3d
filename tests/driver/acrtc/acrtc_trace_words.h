#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace gdtest {

// The HD63484 accesses of a byte-pair board as acrtc_trace_text shows them, for expected traces. "s" is
// one status read, "s*" several in a row (collapse_polls).

using RegisterValue = std::pair<uint8_t, uint16_t>;

// A control register written as byte pairs, the FIFO entry selected again behind it.
std::string register_write(uint8_t reg, uint16_t value);
// The register loader: abort, then each register of the list.
std::string load_trace(const std::vector<RegisterValue>& regs);
// The display registers of gddart10 at load, in the order they are programmed; at 4 bits per pixel the
// board set-up has changed the memory width, CCR and OMR.
std::vector<RegisterValue> artist10_load(int bits_per_pixel);
// Words into the FIFO, high byte first.
std::string fifo_words(std::initializer_list<uint16_t> words);
// A command or list after one idle wait; a paced list, each word behind its own wait for FIFO ready.
std::string sent(std::initializer_list<uint16_t> words);
std::string sent_paced(std::initializer_list<uint16_t> words);
// WPR: a drawing-parameter register written through a list or inline.
std::string wpr(uint8_t reg, uint16_t value);

}  // namespace gdtest
