// Commands for the machine itself: environment, the text screen, the speaker log and the monitor.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "apps/pcsim/command_registry.h"
#include "pc/bios/bios.h"
#include "pc/core/cp437.h"
#include "pc/picture/monitor.h"
#include "pc/timer/speaker_timer.h"

namespace pcsim {

namespace {

void need_args(const ScriptLine& line, size_t n, const char* usage) {
    if (line.size() != n) throw ScriptError(std::string("usage: ") + usage);
}

pc::MonitorSource& monitor(Session& s) {
    auto* monitors = s.machine().get<pc::Monitors>();
    if (!monitors || !monitors->primary()) throw ScriptError("no board is attached, so there is no screen to show");
    return *monitors->primary();
}

// A monitor by its number (1 = the first board's) or its name, case ignored.
pc::MonitorSource& monitor(Session& s, const std::string& which) {
    auto* monitors = s.machine().get<pc::Monitors>();
    if (!monitors || !monitors->primary()) throw ScriptError("no board is attached, so there is no screen to show");
    const auto& all = monitors->all();
    auto lower = [](std::string t) {
        for (char& c : t) c = char(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    std::string known;
    for (size_t i = 0; i < all.size(); ++i) {
        if (which == std::to_string(i + 1) || lower(which) == lower(all[i]->monitor_name())) return *all[i];
        known += (known.empty() ? "" : ", ") + std::to_string(i + 1) + " " + all[i]->monitor_name();
    }
    throw ScriptError("no monitor '" + which + "' (monitors: " + known + ")");
}

void set_command(Session& s, const ScriptLine& line) {
    need_args(line, 2, "set NAME=VALUE");
    auto [name, value] = split_assignment(line.words[1], "set NAME=VALUE");
    s.set_env(name, value);
}

void text_command(Session& s, const ScriptLine& line) {
    need_args(line, 1, "text");
    auto* bios = s.machine().get<pc::Bios>();
    auto rows = bios->text_rows();
    // Trailing blank rows and blanks at the ends of rows say nothing.
    while (!rows.empty() && rows.back().find_first_not_of(' ') == std::string::npos) rows.pop_back();
    for (auto& row : rows) {
        row.erase(row.find_last_not_of(' ') + 1);
        s.out() << pc::cp437_to_utf8(row) << "\n";
    }
}

void speaker_command(Session& s, const ScriptLine& line) {
    need_args(line, 1, "speaker");
    auto* timer = s.machine().get<pc::SpeakerTimer>();
    if (timer->tones().empty()) {
        s.out() << "speaker: no tones\n";
        return;
    }
    for (const auto& t : timer->tones()) {
        char buf[160];
        double start_ms = double(t.start_ns) / 1e6;
        if (t.end_ns)
            std::snprintf(buf, sizeof buf, "tone %.1f Hz (divisor %u) from %.3f ms to %.3f ms (%.3f ms)", t.hz,
                          t.divisor, start_ms, double(*t.end_ns) / 1e6, double(*t.end_ns - t.start_ns) / 1e6);
        else
            std::snprintf(buf, sizeof buf, "tone %.1f Hz (divisor %u) from %.3f ms, still sounding", t.hz, t.divisor,
                          start_ms);
        s.out() << buf << "\n";
    }
}

}  // namespace

void write_screen(Session& s, const std::string& name, const std::string* which) {
    pc::Image frame = (which ? monitor(s, *which) : monitor(s)).frame();
    const std::filesystem::path file = s.picture_path(name);
    try {
        pc::write_png(file.string(), frame);
    } catch (const std::exception& e) {
        std::error_code ec;
        const std::filesystem::path folder = file.parent_path();
        if (!std::filesystem::is_directory(folder, ec))
            throw ScriptError(std::string(e.what()) + ": there is no folder " + folder.string() +
                              " (a pictures line makes one)");
        throw ScriptError(std::string(e.what()) + ": " + std::strerror(errno));
    }
    s.out() << "screen: " << frame.width << "x" << frame.height << " written to " << file.string() << "\n";
}

namespace {

void screen_command(Session& s, const ScriptLine& line) {
    if (line.size() != 2 && line.size() != 3) throw ScriptError("usage: screen FILE.png [MONITOR]");
    write_screen(s, line.words[1].text, line.size() == 3 ? &line.words[2].text : nullptr);
}

// `pictures FOLDER`: where later `screen` pictures go (relative to the script's folder), made if missing.
void pictures_command(Session& s, const ScriptLine& line) {
    need_args(line, 2, "pictures FOLDER");
    const std::filesystem::path dir = s.script_path(line.words[1].text);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::error_code is_ec;
    if (!std::filesystem::is_directory(dir, is_ec)) {
        // The part of the path that stands in the way: a file where a folder should be, or the error itself.
        std::string why = ec ? ec.message() : "it is not a folder";
        for (std::filesystem::path p = dir; !p.empty() && p != p.parent_path(); p = p.parent_path())
            if (std::filesystem::exists(p, is_ec) && !std::filesystem::is_directory(p, is_ec)) {
                why = p.string() + " is a file";
                break;
            }
        throw ScriptError("cannot make the picture folder " + dir.string() + ": " + why);
    }
    s.set_picture_dir(dir);
}

// `say "TEXT"`: a script tells what its next steps do.
void say_command(Session& s, const ScriptLine& line) {
    if (line.size() != 2 || !line.words[1].quoted) throw ScriptError("usage: say \"TEXT\"");
    s.out() << line.words[1].text << "\n";
}

void expect_pixel(Session& s, const ScriptLine& line) {
    need_args(line, 5, "expect pixel X Y COLOUR (COLOUR as 0xRRGGBB)");
    int x = int(parse_int(line.words[2].text, 0, 0xFFFF, "X"));
    int y = int(parse_int(line.words[3].text, 0, 0xFFFF, "Y"));
    uint32_t want = uint32_t(parse_int(line.words[4].text, 0, 0xFFFFFF, "COLOUR"));
    pc::Image frame = monitor(s).frame();
    if (!frame.contains(x, y))
        throw ExpectationFailed("pixel " + std::to_string(x) + "," + std::to_string(y) + " is outside the " +
                                std::to_string(frame.width) + "x" + std::to_string(frame.height) + " screen");
    uint32_t got = frame.pixel(x, y);
    if (got != want) {
        char buf[128];
        std::snprintf(buf, sizeof buf, "pixel %d,%d is 0x%06X, expected 0x%06X", x, y, got, want);
        throw ExpectationFailed(buf);
    }
}

}  // namespace

void register_machine_commands(CommandRegistry& r) {
    r.add("set", {"set NAME=VALUE", "environment of programs started afterwards", "set CNF=C:\\QUARN.CNF"}, set_command);
    r.add("text", {"text", "print the BIOS text screen (what DOS programs printed, and BIOS output)", "text"},
          text_command);
    r.add("speaker", {"speaker", "print the speaker's tone log", "speaker"}, speaker_command);
    r.add("screen",
          {"screen FILE.png [MONITOR]",
           "write what a monitor shows: the first board's, or MONITOR by number or name (prints the file's full path)",
           "screen map.png"},
          screen_command);
    r.add("pictures",
          {"pictures FOLDER", "later screen pictures go there (relative to the script; made if missing)",
           "pictures demo-pictures"},
          pictures_command);
    r.add("say", {"say \"TEXT\"", "print TEXT: what the next steps of the script do", "say \"Zoom to New England\""},
          say_command);
    r.add_expect("pixel", {"expect pixel X Y COLOUR", "the monitor shows 0xRRGGBB at X,Y", "expect pixel 10 10 0xFFFFFF"},
                 expect_pixel);
}

}  // namespace pcsim
