#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "apps/pcsim/script.h"
#include "apps/pcsim/session.h"

namespace pcsim {

using CommandHandler = std::function<void(Session&, const ScriptLine&)>;

// How `pcsim --help` shows a command: its form, what it does, and one line that uses it.
struct CommandHelp {
    std::string syntax;
    std::string does;
    std::string example;
};

// The commands of the machine-script format. Each subsystem registers its own; commands of subsystems
// that have not landed are known by name and refused with a message saying so.
class CommandRegistry {
public:
    CommandRegistry();

    void add(const std::string& name, CommandHelp help, CommandHandler run);
    // `expect KEYWORD ...`; `expect` with a word holding '=' (registers) goes to the register handler.
    void add_expect(const std::string& keyword, CommandHelp help, CommandHandler run);
    void set_register_expect(CommandHelp help, CommandHandler run);
    // `board NAME ...`
    void add_board(const std::string& name, CommandHelp help, CommandHandler run);

    void run(Session& s, const ScriptLine& line) const;
    std::string usage_text() const;

private:
    struct Entry {
        CommandHelp help;
        CommandHandler run;
    };
    void run_expect(Session& s, const ScriptLine& line) const;
    void run_board(Session& s, const ScriptLine& line) const;

    std::map<std::string, Entry> commands_;
    std::map<std::string, Entry> expects_;
    std::map<std::string, Entry> boards_;
    Entry register_expect_;
    std::map<std::string, std::string> planned_;  // name -> what brings it
};

// Every command the runner has; each subsystem adds a register_*_commands call here as it lands.
// What a monitor shows (the first board's, or `which` by number or name) written as a picture file.
void write_screen(Session& s, const std::string& file, const std::string* which = nullptr);

// The programs the DOS prompt started so far, by the name the script gave them.
const std::vector<std::string>& programs_started(Session& s);

void register_all_commands(CommandRegistry& registry);
void register_machine_commands(CommandRegistry& registry);
void register_dos_commands(CommandRegistry& registry);    // dos, expect exit/output, drive, dosver, copy
void register_xms_commands(CommandRegistry& registry);    // xms
void register_board_commands(CommandRegistry& registry);  // board NAME ...
void register_quarn_commands(CommandRegistry& registry);  // quarn, call, expect REG=, pointer, key
void register_row_commands(CommandRegistry& registry);    // expect indices

}  // namespace pcsim
