#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/standard_pc.h"
#include "pc/hw/tiga/tiga_board.h"
#include "programs/drivers.h"

namespace gdtest {

// How a TIGA session starts: the board, the environment at the DOS prompt, whether TIGACD is started,
// and a TIGA variable that differs for the driver (set after TIGACD started; an empty string removes it).
struct TigaStart {
    pc::TigaBoardSettings board;
    pc::Environment env;
    bool with_cd = true;
    std::optional<std::string> driver_tiga;
};

inline void set_variable(pc::Environment& env, const std::string& name, const std::optional<std::string>& value) {
    std::erase_if(env, [&](const auto& kv) { return kv.first == name; });
    if (value) env.push_back({name, *value});
}

// gddtiga as its user starts it: a TIGA board in the PC, the environment set at the DOS prompt, the
// communication driver TIGACD started, then the driver, then Quarn. Calls go through the real far entry.
struct TigaSession {
    explicit TigaSession(const TigaStart& start = {}) : board(pc::attach_tiga_board(pc.machine(), start.board)) {
        for (const auto& var : start.env) set_variable(pc.dos().environment(), var.first, var.second);
        if (start.with_cd) cd = pc.run("TIGACD");
        if (start.driver_tiga)
            set_variable(pc.dos().environment(), "TIGA",
                         start.driver_tiga->empty() ? std::nullopt : std::optional<std::string>(*start.driver_tiga));
        install = pc.run("GDDTIGA");
        if (install.resident) quarn = pc.start_quarn();
    }

    pc::Regs fresh() { return quarn->fresh_regs(); }
    pc::Regs call(uint16_t code, pc::Regs r) {
        r.ax = code;
        return quarn->call(r);
    }
    pc::Regs call(uint16_t code) { return call(code, fresh()); }
    pc::Regs call_args(uint16_t code, const std::vector<int>& args) {
        pc::Regs r = fresh();
        uint16_t* words[] = {&r.bx, &r.cx, &r.dx, &r.si, &r.di, &r.es};
        for (size_t i = 0; i < 6; ++i) *words[i] = i < args.size() ? uint16_t(args[i]) : 0;
        return call(code, r);
    }
    uint16_t get(uint16_t id) { return call_args(27, {id}).ax; }
    void set(uint16_t id, uint16_t v) { call_args(30, {id, v}); }
    pc::Regs escape(const std::vector<uint16_t>& block) {
        pc::Regs r = fresh();
        const pc::FarPtr p = quarn->place_words(block);
        r.es = p.seg;
        r.si = p.off;
        return call(80, r);
    }
    // API codes 0, 2 and 3 as Quarn starts drawing; the drawing window cleared with API code 5.
    void start_drawing() {
        call(0);
        call(2);
        call(3);
        call(5);
    }
    uint16_t data_segment() { return pc.machine().mem().read16(pc.machine().vector(0x79) + uint16_t(-21)); }
    gd::DriverData& data() {
        return *reinterpret_cast<gd::DriverData*>(pc.machine().mem().host_view(pc::linear(data_segment(), 0),
                                                                               sizeof(gd::DriverData)));
    }
    // The driver entered as Quarn's calls enter it, for the back-end's operations themselves.
    gd::Gd enter() {
        pc::Regs r = fresh();
        r.cs = pc.machine().vector(0x79).seg;
        return gd::enter_driver(pc.machine(), r, programs::kGddtiga);
    }
    // The board's calls of one command since the log was last cleared.
    std::vector<pc::TigaLogEntry> calls_of(uint16_t command) const { return board.calls_of(command); }
    // The module function n as the board receives it (the module base OR n, with bit 14 for a typed call).
    static uint16_t module(uint16_t n, bool typed = false) {
        return uint16_t(pc::TigaBoard::kModuleBase | n | (typed ? 0x4000 : 0));
    }

    host::StandardPc pc;
    pc::TigaBoard& board;
    pc::ProgramRun cd, install;
    std::unique_ptr<host::QuarnHost> quarn;
};

}  // namespace gdtest
