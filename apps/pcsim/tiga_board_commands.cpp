// A TIGA 2.01 board: `board tiga [SETTING=VALUE ...]`; its programs (TIGACD.EXE and the files it loads)
// are on drive Z:.
#include <ostream>
#include <string>

#include "apps/pcsim/board_families.h"
#include "pc/core/errors.h"
#include "pc/hw/tiga/tiga_board.h"

namespace pcsim {

namespace {

constexpr const char* kUsage =
    "board tiga [bits=4|8] [width=N] [height=N] [memory=KB] [config=BITS] [module=VERSION] [save=N] "
    "[fail=open|gm|extprims|module:CODE]";

pc::TigaFailure parse_failure(const std::string& v) {
    const size_t colon = v.find(':');
    if (colon == std::string::npos) throw ScriptError("fail is STEP:CODE, e.g. fail=module:-3");
    const std::string step = v.substr(0, colon);
    pc::TigaFailure f;
    if (step == "open") f.step = pc::TigaStep::open;
    else if (step == "gm") f.step = pc::TigaStep::graphics_manager;
    else if (step == "extprims") f.step = pc::TigaStep::extended_primitives;
    else if (step == "module") f.step = pc::TigaStep::board_module;
    else throw ScriptError("fail's step is open, gm, extprims or module");
    f.code = int16_t(parse_int(v.substr(colon + 1), -32768, -1, "fail's code"));
    return f;
}

void board_command(Session& s, const ScriptLine& line) {
    pc::TigaBoardSettings b;
    for (size_t i = 2; i < line.size(); ++i) {
        if (line.words[i].quoted) throw ScriptError(std::string("usage: ") + kUsage);
        auto [key, value] = split_assignment(line.words[i], kUsage);
        if (key == "bits") {
            b.bits_per_pixel = int(parse_int(value, 4, 8, "bits"));
            if (b.bits_per_pixel != 4 && b.bits_per_pixel != 8) throw ScriptError("bits is 4 or 8");
        } else if (key == "width") b.width = int(parse_int(value, 16, 2048, "width"));
        else if (key == "height") b.height = int(parse_int(value, 16, 2048, "height"));
        else if (key == "memory") b.memory_kb = uint32_t(parse_int(value, 0, 16384, "memory"));
        else if (key == "config") b.config_bits = uint16_t(parse_int(value, 1, 32, "config"));
        else if (key == "module") b.module_version = uint16_t(parse_int(value, 0, 0xFFFF, "module"));
        else if (key == "save") b.save_result = uint32_t(parse_int(value, 0, 0x7FFFFFFF, "save"));
        else if (key == "fail") b.failure = parse_failure(value);
        else throw ScriptError("unknown tiga setting '" + key + "' (usage: " + kUsage + ")");
    }
    try {
        pc::attach_tiga_board(s.machine(), b);
    } catch (const pc::MachineError& e) {
        throw ScriptError(std::string("cannot attach the TIGA board: ") + e.what());
    }
}

}  // namespace

void register_tiga_boards(CommandRegistry& r) {
    r.add_board("tiga", {kUsage,
                         "TIGA 2.01 board (TMS340), 1024x768 at 8 bits and 2048 KB of free board memory unless set; "
                         "start Z:TIGACD first (it hooks the interrupt of TIGA=-iN, 0x7F by default); config: the "
                         "pixel size its configuration reports; module: the version its board module answers; save: "
                         "what a screen-rectangle save answers; fail: a start step that answers a TIGA error",
                         "board tiga bits=4"},
                board_command);
}

void set_tiga_trace(pc::Machine& m, std::function<void(const std::string&)> sink) {
    if (pc::TigaBoard* b = m.get<pc::TigaBoard>()) b->set_trace(std::move(sink));
}

void tiga_boards_in(pc::Machine& m, std::vector<BoardInMachine>& out) {
    if (const pc::TigaBoard* b = m.get<pc::TigaBoard>()) out.push_back({"tiga", "the " + b->monitor_name()});
}

std::vector<std::string> tiga_kinds_for(const gd::DriverVariant&) { return {"tiga"}; }

// The board carries out each call before it answers.
void report_tiga_time(pc::Machine& m, std::ostream& out) {
    if (const pc::TigaBoard* b = m.get<pc::TigaBoard>()) out << engine_time_line(b->monitor_name(), 0, m.now_ns()) << "\n";
}

}  // namespace pcsim
