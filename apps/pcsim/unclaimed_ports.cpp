#include "apps/pcsim/unclaimed_ports.h"

#include <cstdio>
#include <set>
#include <utility>

#include "apps/pcsim/board_advice.h"

namespace pcsim {

namespace {
// How far the runner has looked at the bus's log of unclaimed accesses, and whether it warned.
struct UnclaimedPortWatch {
    uint64_t seen = 0;   // accesses counted
    size_t logged = 0;   // of them in the log
    bool warned = false;
    bool warned_off_board = false;
    bool driver_called = false;  // by the line running now
    bool past_activation = false;  // ... with a code other than 0, which does not reach the board yet
};

std::string hex_port(uint32_t p) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%04X", unsigned(p));
    return buf;
}
// A board of the driver's family but of another kind may answer at every port the driver uses: then it
// draws, in the wrong size or colours, with no fault and nothing unclaimed. The first call that reaches
// the driver says so, once a run. (Without a board of its family the driver's accesses go unclaimed and
// that warning names the board.)
void warn_of_driver_off_its_board(Session& s, UnclaimedPortWatch& w) {
    if (w.warned_off_board || w.warned) return;
    const std::string off = drivers_on_kin_boards(s);
    if (off.empty()) return;
    w.warned_off_board = true;
    s.warn("warning: a driver runs on a board it is not made for: " + off + " (warned once a run)");
}
}  // namespace

std::string port_ranges(std::span<const pc::UnclaimedAccess> accesses) {
    constexpr size_t kShownRanges = 8;
    std::set<uint16_t> ports;
    for (const pc::UnclaimedAccess& a : accesses) ports.insert(a.port);
    std::string out;
    size_t ranges = 0;
    for (auto it = ports.begin(); it != ports.end();) {
        const uint32_t first = *it;
        uint32_t last = first;
        while (++it != ports.end() && *it == last + 1) last = *it;
        if (ranges++ == kShownRanges) return out + ", ...";
        out += (out.empty() ? "" : ", ") + hex_port(first) + (last > first ? "-" + hex_port(last) : "");
    }
    return out;
}

void note_driver_called(Session& s, uint16_t code) {
    UnclaimedPortWatch& w = s.ext<UnclaimedPortWatch>();
    w.driver_called = true;
    w.past_activation = code != 0;
}

void warn_of_unclaimed_ports(Session& s) {
    UnclaimedPortWatch& w = s.ext<UnclaimedPortWatch>();
    const bool by_driver = std::exchange(w.driver_called, false);
    const pc::PortBus& bus = s.machine().ports();
    const std::vector<pc::UnclaimedAccess>& log = bus.unclaimed_log();
    if (bus.unclaimed_count() < w.seen || log.size() < w.logged) w.seen = w.logged = 0;  // the log was cleared
    if (bus.unclaimed_count() == w.seen) {
        if (by_driver && w.past_activation) warn_of_driver_off_its_board(s, w);
        return;
    }
    const uint64_t count = bus.unclaimed_count() - w.seen;
    const std::span<const pc::UnclaimedAccess> fresh(log.data() + w.logged, log.size() - w.logged);
    w.seen = bus.unclaimed_count();
    w.logged = log.size();
    // Other lines' accesses are programs probing for their boards.
    if (w.warned || !by_driver) return;
    w.warned = true;
    const std::string ports = fresh.empty() ? "not logged: the bus logs the first " + std::to_string(pc::PortBus::kLogLimit)
                                            : port_ranges(fresh);
    s.warn("warning: the driver read or wrote ports no device claims " +
           (count == 1 ? std::string("once") : std::to_string(count) + " times") + " (" + ports +
           "): reads give 0xFF and writes go nowhere, so waits on them pass at once and nothing is drawn (warned "
           "once a run)");
    s.warn(unclaimed_ports_cause(s));
    w.warned_off_board = true;  // the cause named the board already
}

}  // namespace pcsim
