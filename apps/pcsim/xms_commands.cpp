// The XMS driver of the machine: `xms KB [version=2|3] [failalloc=N] [failmove=N|always]`.
#include <string>

#include "apps/pcsim/command_registry.h"
#include "pc/xms/xms.h"

namespace pcsim {

namespace {

constexpr const char* kUsage = "xms KB [version=2|3] [failalloc=N] [failmove=N|always]";

// Whether the script has set up the driver already (0 KB sets up "none", which counts too).
struct XmsSetUp {
    bool done = false;
};

void xms_command(Session& s, const ScriptLine& line) {
    if (line.size() < 2) throw ScriptError(std::string("usage: ") + kUsage);
    auto& state = s.ext<XmsSetUp>();
    if (state.done || s.machine().get<pc::Xms>())
        throw ScriptError("the XMS driver is set up once, before a program uses it");
    pc::XmsConfig cfg;
    cfg.total_kb = uint32_t(parse_int(line.words[1].text, 0, pc::XmsConfig::kMaxTotalKb, "KB"));
    for (size_t i = 2; i < line.size(); ++i) {
        if (line.words[i].quoted) throw ScriptError(std::string("usage: ") + kUsage);
        auto [key, value] = split_assignment(line.words[i], kUsage);
        if (key == "version") {
            cfg.version = int(parse_int(value, 2, 3, "version"));
        } else if (key == "failalloc") {
            cfg.fail_first_allocs = uint32_t(parse_int(value, 0, 0xFFFFFFFF, "failalloc"));
        } else if (key == "failmove") {
            if (value == "always")
                cfg.fail_all_moves = true;
            else
                cfg.fail_first_moves = uint32_t(parse_int(value, 0, 0xFFFFFFFF, "failmove"));
        } else {
            throw ScriptError("unknown xms setting '" + key + "' (usage: " + kUsage + ")");
        }
    }
    state.done = true;
    if (cfg.total_kb == 0) return;  // no XMS driver in this machine
    pc::Xms::install(s.machine(), cfg);
}

}  // namespace

void register_xms_commands(CommandRegistry& r) {
    r.add("xms",
          {"xms KB [version=2|3] [failalloc=N] [failmove=N|always]", "an XMS driver with KB kilobytes (0 KB: none)",
           "xms 4096"},
          xms_command);
}

}  // namespace pcsim
