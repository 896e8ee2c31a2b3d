// Rows of pixels that a program of the machine wrote to a file, checked against what the monitor shows:
// `expect indices FILE X Y WIDTH`.
#include <cstdio>
#include <string>

#include "apps/pcsim/command_registry.h"
#include "pc/dos/dos.h"
#include "pc/hw/acrtc_board.h"
#include "pc/picture/monitor.h"

namespace pcsim {

namespace {

constexpr const char* kUsage = "expect indices FILE X Y WIDTH";
constexpr size_t kMaxRowsFile = 1u << 22;

// The monitor as colour indices: the first HD63484 board, if it is the monitor.
const pc::AcrtcBoard& indexed_monitor(Session& s) {
    auto* monitors = s.machine().get<pc::Monitors>();
    auto* boards = s.machine().get<pc::AcrtcBoards>();
    if (!monitors || !monitors->primary() || !boards)
        throw ScriptError("no HD63484 board is the monitor, so there are no colour indices to compare");
    for (const pc::AcrtcBoard* b : boards->all())
        if (static_cast<const pc::MonitorSource*>(b) == monitors->primary()) return *b;
    throw ScriptError("the monitor is no HD63484 board, so there are no colour indices to compare");
}

void expect_indices(Session& s, const ScriptLine& line) {
    if (line.size() != 6) throw ScriptError(std::string("usage: ") + kUsage);
    const std::string& name = line.words[2].text;
    const int x0 = int(parse_int(line.words[3].text, 0, 0xFFFF, "X"));
    const int y0 = int(parse_int(line.words[4].text, 0, 0xFFFF, "Y"));
    const int width = int(parse_int(line.words[5].text, 1, 0xFFFF, "WIDTH"));
    const pc::AcrtcBoard& board = indexed_monitor(s);
    pc::DosFiles& files = s.pc().dos().files();
    auto where = files.locate(name);
    if (!where.ok()) throw ScriptError("expect indices: no file " + name);
    auto bytes = files.read_whole(where.value.dos, kMaxRowsFile);
    if (!bytes.ok()) throw ScriptError("expect indices: cannot read " + name);
    const std::vector<uint8_t>& b = bytes.value;
    if (b.empty() || b.size() % size_t(width) != 0)
        throw ExpectationFailed(name + " holds " + std::to_string(b.size()) + " bytes, not whole rows of " +
                                std::to_string(width));
    for (size_t i = 0; i < b.size(); ++i) {
        const int x = x0 + int(i % size_t(width)), y = y0 + int(i / size_t(width));
        const uint16_t shown = board.shown_index(x, y);
        if (shown != b[i]) {
            char msg[160];
            std::snprintf(msg, sizeof msg, "%s byte %zu is %u, the monitor shows %u at %d,%d", name.c_str(), i,
                          unsigned(b[i]), unsigned(shown), x, y);
            throw ExpectationFailed(msg);
        }
    }
    s.out() << name << ": " << b.size() / size_t(width) << " rows of " << width << " pixels as the monitor shows them\n";
}

}  // namespace

void register_row_commands(CommandRegistry& r) {
    r.add_expect("indices",
                 {"expect indices FILE X Y WIDTH",
                  "the DOS file FILE holds rows of WIDTH colour indices, one byte each, as the monitor shows them "
                  "from X,Y down",
                  "expect indices C:\\ROWS.BIN 0 0 640"},
                 expect_indices);
}

}  // namespace pcsim
