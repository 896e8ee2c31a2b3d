#include "boards/tiga/tiga_link.h"

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "boards/tiga/tiga_data.h"
#include "driver/clients/dos_client.h"

namespace gd {

namespace {
constexpr uint16_t kTypedBit = 0x4000;
constexpr uint16_t kLinkRequest = 0x0100;  // AH = 1
constexpr uint16_t kLinkAnswer = 0x1234;
constexpr uint8_t kDefaultInterrupt = 0x7F;
constexpr uint16_t kEnvironmentLimit = 0x8000;

uint32_t call_words(Gd& g, uint16_t entry, const std::vector<uint16_t>& words) {
    const pc::FarPtr slot = g.mem().read_far(pc::FarPtr{g.cs, uint16_t(kTigaLinkTable + 4 * entry)});
    pc::Regs r = g.call_regs(0);
    for (auto it = words.rbegin(); it != words.rend(); ++it) g.m.push16(r, *it);
    g.m.far_call(slot, r);
    return uint32_t(r.dx) << 16 | r.ax;
}

// The value of the first environment string NAME=... of the current program, if there is one.
std::optional<std::string> environment_value(Gd& g, std::string_view name) {
    const uint16_t env = dos::environment_segment(g, dos::current_psp(g));
    std::string entry;
    for (uint16_t at = 0; at < kEnvironmentLimit; ++at) {
        const char c = char(g.mem().read8(pc::FarPtr{env, at}));
        if (c != 0) {
            entry.push_back(c);
            continue;
        }
        if (entry.empty()) return std::nullopt;  // the empty string ends the block
        if (entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '=')
            return entry.substr(name.size() + 1);
        entry.clear();
    }
    return std::nullopt;
}

// The interrupt the option -i (or -I) names: blanks skipped, up to the next '-' or the end, "0x" and hex
// digits or decimal digits. No option, an empty one or 0: 0x7F. A number above 0xFF, or one with other
// characters in it, names no interrupt.
std::optional<uint8_t> interrupt_option(std::string_view value) {
    size_t at = std::string_view::npos;
    for (size_t i = 0; i + 1 < value.size() && at == std::string_view::npos; ++i)
        if (value[i] == '-' && (value[i + 1] == 'i' || value[i + 1] == 'I')) at = i + 2;
    if (at == std::string_view::npos) return kDefaultInterrupt;
    while (at < value.size() && value[at] == ' ') ++at;
    const size_t end = value.find('-', at);
    std::string_view text = value.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return kDefaultInterrupt;
    unsigned base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    uint32_t n = 0;
    for (char c : text) {
        const unsigned char u = uint8_t(c);
        int d = -1;
        if (std::isdigit(u)) d = c - '0';
        else if (base == 16 && std::isxdigit(u)) d = std::tolower(u) - 'a' + 10;
        if (d < 0) return std::nullopt;
        n = n * base + uint32_t(d);
        if (n > 0xFF) return std::nullopt;
    }
    return n == 0 ? kDefaultInterrupt : uint8_t(n);
}
}  // namespace

uint32_t tiga_call(Gd& g, uint16_t entry, std::initializer_list<uint16_t> words) {
    return call_words(g, entry, std::vector<uint16_t>(words));
}

uint32_t tiga_word_call(Gd& g, uint16_t entry, uint16_t command, std::initializer_list<int> args) {
    std::vector<uint16_t> w{command, uint16_t(args.size())};
    for (int a : args) w.push_back(uint16_t(a));
    return call_words(g, entry, w);
}

void tiga_block_call(Gd& g, uint16_t command, std::initializer_list<int> args, std::optional<pc::FarPtr> block,
                     uint16_t bytes) {
    std::vector<uint16_t> w{command, uint16_t(args.size())};
    for (int a : args) w.push_back(uint16_t(a));
    if (block) {
        w.insert(w.end(), {1, bytes, block->off, block->seg});
    } else {
        w.push_back(0);
    }
    call_words(g, tiga_entry::kCmdBlock, w);
}

uint32_t tiga_typed_call(Gd& g, uint16_t entry, uint16_t command, std::initializer_list<TigaArg> args) {
    std::vector<uint16_t> w{uint16_t(command | kTypedBit), uint16_t(args.size())};
    for (const TigaArg& a : args) {
        w.push_back(a.type);
        w.push_back(a.size);
        w.push_back(uint16_t(a.value));
        if (a.type != 2 && !(a.type == 0 && a.size == 2)) w.push_back(uint16_t(a.value >> 16));
    }
    return call_words(g, entry, w);
}

uint16_t tiga_module_function(Gd& g, uint16_t n) { return uint16_t(tiga_data(g).module_base | n); }

void tiga_host_to_board(Gd& g, pc::FarPtr from, uint32_t address, uint32_t bytes) {
    tiga_call(g, tiga_entry::kHostToBoard, {from.off, from.seg, uint16_t(address), uint16_t(address >> 16),
                                            uint16_t(bytes), uint16_t(bytes >> 16)});
}

void tiga_board_to_host(Gd& g, uint32_t address, pc::FarPtr to, uint32_t bytes) {
    tiga_call(g, tiga_entry::kBoardToHost, {uint16_t(address), uint16_t(address >> 16), to.off, to.seg,
                                            uint16_t(bytes), uint16_t(bytes >> 16)});
}

void tiga_wait_board(Gd& g) { tiga_call(g, tiga_entry::kWaitBoard, {}); }

bool tiga_link_call(Gd& g) {
    auto value = environment_value(g, "TIGA");
    if (!value) value = environment_value(g, "TIGA ");
    const std::optional<uint8_t> number = interrupt_option(value.value_or(""));
    if (!number) return false;
    const pc::FarPtr vector = dos::get_vector(g, *number);
    if (vector.seg == 0 && vector.off == 0) return false;
    pc::Regs r = g.call_regs(kLinkRequest);
    r.bx = 0;
    r.set_carry(true);
    r.set_flag(pc::Regs::kInterrupt, false);
    g.m.interrupt(*number, r);
    if (r.carry() || r.bx != kLinkAnswer) return false;
    for (uint16_t n = 0; n < kTigaLinkEntries; ++n) {
        const uint32_t entry = g.mem().read32(pc::FarPtr{r.dx, uint16_t(r.ax + 4 * n)});
        g.mem().write32(pc::FarPtr{g.cs, uint16_t(kTigaLinkTable + 4 * n)}, entry);
    }
    return true;
}

}  // namespace gd
