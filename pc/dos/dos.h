#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pc/core/machine.h"
#include "pc/dos/dos_files.h"
#include "pc/dos/dos_path.h"
#include "pc/dos/drives.h"
#include "pc/dos/file_table.h"
#include "pc/dos/memory_arena.h"
#include "pc/dos/native_program.h"
#include "pc/dos/psp.h"

namespace pc {

// What became of one program started from the DOS prompt.
struct ProgramRun {
    bool started = false;
    uint16_t error = 0;    // the DOS error that kept it from starting
    std::string message;   // what the prompt printed about that
    uint8_t exit_code = 0;
    bool resident = false;  // ended with terminate and stay resident
    std::string output;     // what it (and the programs it started) printed while it was current
    uint16_t psp = 0;
};

// The DOS of the simulated PC on int 21h: console, vectors, version, PSPs, the MCB chain, the program
// loader with exit and terminate-and-stay-resident, and handle files on drives mapped to host folders.
// Native programs end through int 21h 4Ch or 31h; the loader gets control back at that moment, and
// nothing of the program's code after the call runs.
class Dos : public StatePart {
public:
    static constexpr uint16_t kSegment = 0xF000;   // DOS's routines, beside the BIOS
    static constexpr uint16_t kInt21Offset = 0xD000;
    static constexpr uint16_t kFirstMcb = 0x0800;  // below it: the vector table, BIOS data and DOS itself
    static constexpr uint16_t kShellParagraphs = 0x20;
    static constexpr uint16_t kSystemOwner = 0x0008;  // the owner DOS writes into its own blocks

    explicit Dos(Machine& m);
    ~Dos() override;
    // DOS's tables and the files of its writable drives' folders, for a machine snapshot.
    std::shared_ptr<const void> save_state() const override;
    void restore_state(const void* saved) override;
    Dos(const Dos&) = delete;
    Dos& operator=(const Dos&) = delete;
    // Installs DOS (and the BIOS under it, if missing) in the machine, once.
    static Dos& install(Machine& m);

    void set_catalog(const ProgramCatalog* catalog) { catalog_ = catalog; }
    Drives& drives() { return drives_; }
    CurrentDirectories& current_directories() { return cwd_; }
    // The environment of programs started afterwards (NAME, VALUE), PATH=Z:\ at first.
    Environment& environment() { return environment_; }
    void set_version(uint8_t major, uint8_t minor) { version_major_ = major; version_minor_ = minor; }
    DosFaults& faults() { return faults_; }
    MemoryArena& arena() { return arena_; }
    FileTable& file_table() { return files_; }
    DosFiles& files() { return files_io_; }
    // Copies a file between DOS paths under the drive rules; 0 or the DOS error.
    uint16_t copy_file(const std::string& from, const std::string& to) { return files_io_.copy(from, to); }

    // The DOS prompt: finds NAME or NAME.EXE in the current directory, then in each directory of PATH,
    // and runs it with the rest of the line as its command tail.
    ProgramRun run(const std::string& command_line);

    // A native program that is no program file (the Quarn stand-in): an environment and a block of
    // PSP + `paragraphs`, a child of the current program; it becomes the current program. Throws
    // MachineError when memory is short.
    uint16_t create_host_process(const std::string& name, uint16_t paragraphs);

    uint16_t current_psp() const { return current_psp_; }
    uint16_t shell_psp() const { return shell_psp_; }
    // Console output of a program (by its PSP), and of the machine as a whole.
    std::string output_of(uint16_t psp) const;
    const std::string& console_text() const { return console_; }
    bool is_resident(uint16_t psp) const;
    // The owner of a program's routines, kNoOwner once DOS has taken its memory back.
    OwnerId owner_of(uint16_t psp) const;

    // int 21h as a program calls it (also bound at kSegment:kInt21Offset).
    void int21(Regs& r);

private:
    struct State;
    // A program DOS knows: started by the loader, the host process or the shell.
    struct Process {
        std::string name;
        OwnerId owner = kNoOwner;
        uint16_t parent = 0;
        bool resident = false;
        std::string output;
    };
    // How a program ended; thrown from int 21h 4Ch and 31h to the loader that started it, as a type no
    // handler of a program catches by accident.
    struct Ended {
        uint16_t psp;
        uint8_t code;
        bool resident;
        uint16_t keep;  // paragraphs a resident program keeps
    };

    // console
    void console_out(char c);
    void console_out(const std::string& s);
    uint8_t read_key(bool echo);
    std::optional<uint8_t> poll_key();
    void flush_keys();
    void console_services(Regs& r);
    // memory
    void memory_services(Regs& r);
    void take_memory_back(uint16_t segment, Regs& r);
    // programs
    std::optional<DosPath> find_program(const std::string& name);
    ProgramRun load_and_run(const DosPath& path, const std::string& tail, const Environment& env);
    void end_program(uint16_t psp, const Ended& how, FarPtr parent_dta);
    uint16_t make_process(const std::string& name, uint16_t env_seg, uint16_t block, const std::string& tail,
                          uint16_t parent);
    void exec(Regs& r);
    [[noreturn]] void terminate(uint8_t code, bool resident, uint16_t keep);

    Machine& m_;
    OwnerId owner_;
    MemoryArena arena_;
    Drives drives_;
    CurrentDirectories cwd_;
    FileTable files_;
    Environment environment_;
    DosFaults faults_;
    const ProgramCatalog* catalog_ = nullptr;
    uint8_t version_major_ = 5, version_minor_ = 0;

    std::map<uint16_t, Process> processes_;
    std::vector<uint16_t> running_;  // programs the loader started that have not ended, innermost last
    uint16_t shell_psp_ = 0;
    uint16_t current_psp_ = 0;
    FarPtr dta_;
    uint16_t last_exit_ = 0;  // AH = how it ended (0 normal, 3 resident), AL = its code
    std::string console_;
    std::optional<uint8_t> pending_scan_;  // second byte of an extended key
    DosFiles files_io_;
};

}  // namespace pc
