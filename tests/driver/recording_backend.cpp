#include "tests/driver/recording_backend.h"

#include <cstdio>

#include "driver/screen/screen_layout.h"
#include "programs/drivers.h"

namespace gdtest {

namespace {
std::string text(uint16_t v) { return std::to_string(v); }
std::string text(int16_t v) { return std::to_string(v); }
std::string text(uint8_t v) { return std::to_string(unsigned(v)); }
std::string text(bool v) { return v ? "true" : "false"; }
std::string text(pc::FarPtr p) {
    char t[16];
    std::snprintf(t, sizeof t, "%04X:%04X", unsigned(p.seg), unsigned(p.off));
    return t;
}

template <class... A>
BackEndCalls& note(gd::Gd& g, const char* name, A... args) {
    BackEndCalls& c = backend_calls(g.m);
    std::string line = name;
    if constexpr (sizeof...(A) > 0) {
        std::string list;
        auto add = [&list](const std::string& t) {
            if (!list.empty()) list += ',';
            list += t;
        };
        (add(text(args)), ...);
        line += '(';
        line += list;
        line += ')';
    }
    c.calls.push_back(line);
    return c;
}

void shape(BackEndCalls& c, gd::Gd& g, DrawnShape::Kind kind) {
    const gd::WorkPoints& w = g.d.work;
    c.shapes.push_back({kind, w.x1, w.y1, w.x2, w.y2, c.mode, c.colour});
}

std::string at(int16_t x, int16_t y) { return std::to_string(x) + "," + std::to_string(y); }

void geometry(gd::Gd& g, const std::string& what) {
    const gd::WorkPoints& w = g.d.work;
    std::string s = what;
    if (what.starts_with("dot") || what.starts_with("read")) {
        s += " " + at(w.x1, w.y1);
    } else if (what.starts_with("circle")) {
        s += " " + std::to_string(g.d.p.line_style) + " " + at(w.x1, w.y1) + " r" + std::to_string(w.radius);
    } else if (what.starts_with("triangle")) {
        s += " " + at(w.x1, w.y1) + " " + at(w.x2, w.y2) + " " + at(w.x3, w.y3);
    } else {
        s += " " + at(w.x1, w.y1) + " " + at(w.x2, w.y2);
    }
    backend_calls(g.m).geometry.push_back(s);
}

}  // namespace

std::vector<std::string> gauge_scale_calls() {
    std::vector<std::string> out;
    for (int row = 0; row < 2; ++row)
        for (const char* colour : {"5", "2"}) {
            out.push_back(std::string("acrtc_set_colours(1,") + colour + ",0)");
            out.push_back("draw_styled_line(0)");
            out.push_back(std::string("acrtc_set_colours(4,") + colour + ",0)");
            out.push_back("draw_styled_line(1)");
        }
    for (int tick = 0; tick < 16; ++tick) {
        out.push_back("acrtc_set_colours(4,7,0)");
        out.push_back("draw_dot");
    }
    return out;
}

BackEndCalls& backend_calls(pc::Machine& m) {
    if (BackEndCalls* c = m.get<BackEndCalls>()) return *c;
    return m.install<BackEndCalls>();
}

const gd::BackEndOps kRecordingOps{
    [](gd::Gd& g) { note(g, "board_install_hook"); },
    [](gd::Gd& g) { note(g, "board_deinstall_hook"); },
    [](gd::Gd& g) -> uint16_t { return note(g, "board_open_hook").open_result; },
    [](gd::Gd& g) -> uint16_t {
        note(g, "board_close_hook");
        return 0;
    },
    // Like every back-end's board initialisation it lays the screen out first.
    [](gd::Gd& g) -> uint16_t {
        gd::layout_reset(g);
        return note(g, "board_init").init_result;
    },
    [](gd::Gd& g, uint16_t path) -> bool { return note(g, "font_load", path).font_loads; },
    [](gd::Gd& g, uint16_t mode, uint16_t colour, uint16_t background) {
        BackEndCalls& c = note(g, "acrtc_set_colours", mode, colour, background);
        c.mode = mode;
        c.colour = colour;
        c.background = background;
    },
    [](gd::Gd& g, uint16_t count, uint16_t segments) {
        BackEndCalls& c = note(g, "acrtc_polyline", count);
        const gd::LineBatchAttributes& b = g.d.line_batch;
        DrawnPolyline p{b.write_mode, b.colour, b.style, {}};
        for (uint16_t i = 0; i < 4 * count; ++i) p.words.push_back(int16_t(g.data_word(uint16_t(segments + 2 * i))));
        c.polylines.push_back(p);
    },
    [](gd::Gd& g, uint16_t index, uint8_t red, uint8_t green, uint8_t blue) {
        note(g, "gd_set_palette_entry", index, red, green, blue);
    },
    [](gd::Gd& g, uint16_t index, pc::FarPtr rgb) { note(g, "gd_get_palette_entry", index, rgb); },
    [](gd::Gd& g) { note(g, "draw_clear_screen"); },
    [](gd::Gd& g) { note(g, "draw_clear_window"); },
    [](gd::Gd& g) { note(g, "drawing_lock_on"); },
    [](gd::Gd& g) { note(g, "drawing_lock_off"); },
    [](gd::Gd& g) {
        note(g, "draw_dot");
        geometry(g, "dot");
    },
    [](gd::Gd& g) -> uint16_t {
        geometry(g, "read");
        return note(g, "read_pixel").pixel;
    },
    [](gd::Gd& g, int16_t x, int16_t y, uint16_t n, pc::FarPtr buffer) { note(g, "read_pixel_row", x, y, n, buffer); },
    [](gd::Gd& g, int16_t x, int16_t y, uint16_t n, pc::FarPtr source) { note(g, "write_pixel_row", x, y, n, source); },
    [](gd::Gd& g, uint16_t style) {
        shape(note(g, "draw_styled_line", style), g, DrawnShape::line);
        geometry(g, "line " + std::to_string(style));
    },
    [](gd::Gd& g, bool filled) {
        shape(note(g, "draw_rectangle", filled), g, filled ? DrawnShape::filled : DrawnShape::outline);
        geometry(g, filled ? "box filled" : "box outline");
    },
    [](gd::Gd& g) {
        note(g, "draw_circle");
        geometry(g, "circle");
    },
    [](gd::Gd& g) {
        note(g, "fill_triangle");
        geometry(g, "triangle");
    },
    [](gd::Gd& g) { note(g, "draw_glyph_scaled"); },
    [](gd::Gd& g, uint8_t code) {
        BackEndCalls& c = note(g, "draw_glyph_cell", code);
        c.cells.push_back({char(code), g.d.work.x1, g.d.work.y1, c.mode, c.colour, c.background});
    },
    [](gd::Gd& g) -> uint16_t {
        note(g, "copy_block");
        return 0xFFFF;
    },
    [](gd::Gd& g) { note(g, "copy_block_to"); },
};

namespace {
void note_board_sync(gd::Gd& g, pc::Regs&) { note(g, "board_sync_hook"); }
const gd::Routine<gd::HookKind> kRecordingHooks[] = {{"none", nullptr}, {"board_sync_note", note_board_sync}};
void note_replay(gd::Gd& g, uint8_t kind, pc::FarPtr) { note(g, "replay", kind); }
const gd::Routine<gd::ReplayKind> kRecordingReplay[] = {{"none", nullptr}, {"replay_note", note_replay}};
}  // namespace

const uint16_t kBoardSyncNote = gd::backend_routine(1);
const uint16_t kReplayNote = gd::backend_routine(1);

const gd::BackEnd kRecordingBackEnd{
    "recording", gd::RoutineSet{{}, kRecordingHooks, {}, kRecordingReplay, {}}, &kRecordingOps, 0, nullptr, {}, {}};

const gd::DriverVariant kRecordingDriver = [] {
    gd::DriverVariant v = programs::kGddart10;
    v.identity = "GDDRECRD";
    v.file_name = "GDDRECRD.EXE";
    v.backend = &kRecordingBackEnd;
    v.board = nullptr;
    return v;
}();

}  // namespace gdtest
