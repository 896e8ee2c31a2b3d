// Commands of the DOS prompt: starting programs, their exit codes and output, drives, version, copies.
#include <cctype>
#include <optional>
#include <ostream>

#include "apps/pcsim/command_registry.h"
#include "apps/pcsim/console_text.h"
#include "pc/dos/dos.h"

namespace pcsim {

namespace {

// What the last `dos` command left behind, for the expectations that follow it.
struct DosPromptState {
    std::optional<pc::ProgramRun> last;
    std::vector<std::string> started;
};

pc::Dos& dos_of(Session& s) { return *s.machine().get<pc::Dos>(); }

const pc::ProgramRun& last_run(Session& s, const char* what) {
    auto& state = s.ext<DosPromptState>();
    if (!state.last) throw ScriptError(std::string(what) + ": no program has been started yet");
    return *state.last;
}

// Why the build's programs may be missing: drive Z: holds none, or a script mapped it to another folder.
std::string drive_z_hint(Session& s) {
    const std::filesystem::path build = host::StandardPc::build_drive_z();
    const pc::Drive* z = dos_of(s).drives().mapped('Z');
    std::error_code ec;
    if (z && !std::filesystem::equivalent(z->root, build, ec))
        return "drive Z: is mapped to " + z->root.string() + ", not to the build's program files in " +
               build.string();
    if (!s.pc().has_program_files())
        return "drive Z: holds no program files: the build writes them to " + build.string() +
               " (cmake --build --preset release)";
    return {};
}

void dos_command(Session& s, const ScriptLine& line) {
    if (line.size() < 2) throw ScriptError("usage: dos PROGRAM [ARGUMENTS]");
    std::string command;
    for (size_t i = 1; i < line.size(); ++i) command += (i > 1 ? " " : "") + line.words[i].text;
    pc::Dos& dos = dos_of(s);
    dos.environment() = s.environment();
    pc::ProgramRun run = dos.run(command);
    print_console_text(s.out(), run.output);
    if (!run.started) {
        s.out() << "dos: " << line.words[1].text << ": " << run.message;
        if (run.error && run.message.starts_with("DOS error")) s.out() << " (" << pc::dos_error::name(run.error) << ")";
        else if (run.error) s.out() << " (DOS error " << run.error << ", " << pc::dos_error::name(run.error) << ")";
        s.out() << "\n";
        if (const std::string hint = drive_z_hint(s); !hint.empty()) s.out() << "dos: " << hint << "\n";
    }
    if (run.started) s.ext<DosPromptState>().started.push_back(line.words[1].text);
    s.ext<DosPromptState>().last = std::move(run);
}

void expect_exit(Session& s, const ScriptLine& line) {
    if (line.size() != 3) throw ScriptError("usage: expect exit N");
    int64_t want = parse_int(line.words[2].text, 0, 255, "exit code");
    const pc::ProgramRun& run = last_run(s, "expect exit");
    if (!run.started) throw ExpectationFailed("the program did not start: " + run.message);
    if (run.exit_code != want)
        throw ExpectationFailed("exit code " + std::to_string(run.exit_code) + ", expected " + std::to_string(want));
}

void expect_output(Session& s, const ScriptLine& line) {
    if (line.size() != 3) throw ScriptError("usage: expect output \"TEXT\"");
    const pc::ProgramRun& run = last_run(s, "expect output");
    const std::string& want = line.words[2].text;
    if (run.output.find(want) == std::string::npos)
        throw ExpectationFailed("the program's output does not hold \"" + printable(want) + "\"; it was:\n" +
                                printable(run.output));
}

char drive_letter(const std::string& word) {
    if (word.size() != 2 || word[1] != ':') throw ScriptError("a drive is a letter and a colon: " + word);
    char c = char(std::toupper(static_cast<unsigned char>(word[0])));
    if (c < 'A' || c > 'Z') throw ScriptError("no drive letter: " + word);
    return c;
}

void drive_command(Session& s, const ScriptLine& line) {
    if (line.size() != 3 && line.size() != 4) throw ScriptError("usage: drive X: FOLDER [readonly]");
    bool read_only = false;
    if (line.size() == 4) {
        if (line.words[3].text != "readonly") throw ScriptError("usage: drive X: FOLDER [readonly]");
        read_only = true;
    }
    char letter = drive_letter(line.words[1].text);
    const std::filesystem::path folder = s.script_path(line.words[2].text);
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec))
        throw ScriptError("drive " + line.words[1].text + " " + folder.string() + ": no such folder");
    if (!std::filesystem::is_directory(folder, ec))
        throw ScriptError("drive " + line.words[1].text + " " + folder.string() + ": it is a file, not a folder");
    try {
        dos_of(s).drives().map(letter, folder, read_only);
    } catch (const std::exception& e) {
        throw ScriptError(e.what());
    }
}

void dosver_command(Session& s, const ScriptLine& line) {
    if (line.size() != 2) throw ScriptError("usage: dosver MAJOR.MINOR");
    const std::string& v = line.words[1].text;
    size_t dot = v.find('.');
    if (dot == std::string::npos) throw ScriptError("usage: dosver MAJOR.MINOR");
    int64_t major = parse_int(v.substr(0, dot), 0, 255, "major version");
    int64_t minor = parse_int(v.substr(dot + 1), 0, 99, "minor version");
    dos_of(s).set_version(uint8_t(major), uint8_t(minor));
}

void copy_command(Session& s, const ScriptLine& line) {
    if (line.size() != 3) throw ScriptError("usage: copy SRC DST");
    uint16_t error = dos_of(s).copy_file(line.words[1].text, line.words[2].text);
    if (error)
        throw ScriptError("copy " + line.words[1].text + " " + line.words[2].text + " failed with DOS error " +
                          std::to_string(error) + " (" + pc::dos_error::name(error) + ")");
}

}  // namespace

const std::vector<std::string>& programs_started(Session& s) { return s.ext<DosPromptState>().started; }

void register_dos_commands(CommandRegistry& r) {
    r.add("dos", {"dos PROGRAM [ARGUMENTS]", "start a program from the DOS prompt and print its output", "dos GDDART10"},
          dos_command);
    r.add("drive", {"drive X: FOLDER [readonly]", "map a drive letter to a host folder (relative to the script)",
                    "drive D: monitors readonly"},
          drive_command);
    r.add("dosver", {"dosver MAJOR.MINOR", "the version DOS reports (5.0 by default)", "dosver 3.30"}, dosver_command);
    r.add("copy", {"copy SRC DST", "copy a file between DOS paths", "copy E:\\QUARN.CNF C:\\QUARN.CNF"}, copy_command);
    r.add_expect("exit", {"expect exit N", "the last program ended with exit code N", "expect exit 2"}, expect_exit);
    r.add_expect("output", {"expect output \"TEXT\"", "the last program printed TEXT", "expect output \"Installed\""},
                 expect_output);
}

}  // namespace pcsim
