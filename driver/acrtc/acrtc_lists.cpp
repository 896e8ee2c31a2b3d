#include "driver/acrtc/acrtc_lists.h"

#include <cstddef>
#include <stdexcept>

#include "driver/acrtc/acrtc_bus.h"
#include "driver/acrtc/acrtc_commands.h"
#include "driver/acrtc/acrtc_waits.h"

namespace gd {

using namespace acrtc;

namespace {
template <size_t N>
constexpr CommandList<N> list_of(std::initializer_list<uint16_t> words) {
    CommandList<N> l{};
    l.count = uint8_t(N);
    size_t i = 0;
    for (uint16_t w : words) l.words[i++] = w;
    return l;
}

template <size_t N>
constexpr CommandList<N> pattern_list(uint16_t row) {
    CommandList<N> l{};
    l.count = uint8_t(N);
    l.words[0] = kWptn;
    l.words[1] = uint16_t(N - 2);
    for (size_t i = 2; i < N; ++i) l.words[i] = row;
    return l;
}

uint16_t wpr(uint8_t reg) { return uint16_t(kWpr | reg); }

// A list as the data segment holds it: a count byte, then the words, low byte first. The lists lie inside
// the driver's data, so the view never wraps the segment.
struct StoredList {
    const uint8_t* words;
    uint8_t count;
};
StoredList stored_list(Gd& g, uint16_t list) {
    const uint8_t count = g.mem().read8(g.data_ptr(list));
    return {g.mem().host_view(pc::linear(g.ds, uint16_t(list + 1)), 2u * count), count};
}
}  // namespace

AcrtcLists initial_acrtc_lists(uint16_t origin_high, uint16_t origin_low) {
    AcrtcLists l{};
    l.origin = list_of<3>({kOrg, origin_high, origin_low});
    l.solid_pattern = pattern_list<18>(0xFFFF);
    l.one_word_pattern = pattern_list<3>(0xFFFF);
    l.glyph_pattern = pattern_list<18>(0);
    l.register_write = list_of<2>({kWpr, 0});
    l.pattern_pointer_reset = list_of<2>({wpr(kPatternPointer), 0});
    l.pattern_start_reset = list_of<2>({wpr(kPatternStart), 0});
    l.pattern_end_reset = list_of<2>({wpr(kPatternEnd), kPatternEndNarrow});
    l.wide_pattern_end = list_of<2>({wpr(kPatternEnd), kPatternEndWide});
    l.drawing_pointer_high_read = list_of<1>({uint16_t(kRpr | kDrawingPointerHigh)});
    l.drawing_pointer_low_read = list_of<1>({uint16_t(kRpr | kDrawingPointerLow)});
    l.rwp = list_of<4>({wpr(kRwpHigh), 0, wpr(kRwpLow), 0});
    l.read = list_of<1>({kRd});
    l.clear = list_of<4>({kClr, 0, 0, 0});
    l.rectangle = list_of<3>({kArct, 0, 0});
    l.filled_rectangle = list_of<3>({kAfrct, 0, 0});
    l.circle = list_of<2>({kCrcl, 0});
    l.pattern_block = list_of<2>({kPtn, 0});
    l.copy = list_of<5>({kAgcpy, 0, 0, 0, 0});
    return l;
}

void acrtc_send_list(Gd& g, uint16_t list) {
    acrtc_wait_idle(g);
    const StoredList l = stored_list(g, list);
    acrtc_out_stored_words(g, l.words, l.count);
}

void acrtc_send_list_paced(Gd& g, uint16_t list) {
    acrtc_wait_idle(g);
    const StoredList l = stored_list(g, list);
    for (size_t i = 0; i < l.count; ++i) {
        acrtc_wait_ready(g);
        acrtc_out_stored_words(g, l.words + 2 * i, 1);
    }
}

void acrtc_send_command(Gd& g, std::initializer_list<uint16_t> words) {
    if (words.size() > 5) throw std::logic_error("an inline HD63484 command has at most four parameter words");
    acrtc_wait_idle(g);
    acrtc_out_words(g, std::span<const uint16_t>(words.begin(), words.size()));
}

void acrtc_write_parameter(Gd& g, uint8_t reg, uint16_t value) {
    CommandList<2>& l = acrtc_data(g).lists.register_write;
    l.words[0] = wpr(reg);
    l.words[1] = value;
    acrtc_send_list(g, GD_ACRTC_LIST(register_write));
}

}  // namespace gd
