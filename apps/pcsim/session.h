#pragma once
#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "host/standard_pc.h"
#include "pc/core/machine.h"
#include "pc/dos/native_program.h"

namespace pcsim {

// One run of a machine script: the machine, where the script lives, the environment for programs started
// later, and the runner state of each subsystem (the DOS prompt, the Quarn session) as typed extensions.
class Session {
public:
    // What the commands print goes to `out`; warnings, with the place of the line they are about, to `err`.
    Session(std::filesystem::path script_dir, std::ostream& out, std::ostream& err);
    // Warnings among what the commands print.
    Session(std::filesystem::path script_dir, std::ostream& out) : Session(std::move(script_dir), out, out) {}
    ~Session();

    host::StandardPc& pc() { return *pc_; }
    pc::Machine& machine() { return pc_->machine(); }
    // The programs the DOS prompt can start, by the identity their program files name.
    pc::ProgramCatalog& catalog() { return pc_->catalog(); }
    std::ostream& out() { return *out_; }
    // Where the commands print from now on; returns where they printed before.
    std::ostream* redirect_out(std::ostream* to) { return std::exchange(out_, to); }
    // A warning about the line running now: "t.pcs:5: TEXT", or "t.pcs:9: inc.pcs:5: TEXT" for a line of an
    // included script. It goes out after what the commands printed so far, also in a quiet include.
    void warn(const std::string& text);
    // While a line of a script runs: its file and number, for warn.
    class AtLine {
    public:
        AtLine(Session& s, const std::string& file, int line);
        ~AtLine() { s_.where_.pop_back(); }
        AtLine(const AtLine&) = delete;
        AtLine& operator=(const AtLine&) = delete;

    private:
        Session& s_;
    };
    // Whether what the commands print goes nowhere (an included script run quiet): then they need not
    // format it.
    bool quiet() const { return out_->rdbuf() == nullptr; }
    // Everything a script names (drives, includes, pictures) is relative to the folder of the script that
    // names it; pictures go to the picture folder, that folder unless a `pictures` line names another.
    const std::filesystem::path& script_dir() const { return script_dir_; }
    // The folder of the script now running (an included one's while it runs); returns the one before.
    std::filesystem::path set_script_dir(std::filesystem::path dir) { return std::exchange(script_dir_, std::move(dir)); }
    std::filesystem::path script_path(const std::string& p) const;
    std::filesystem::path picture_path(const std::string& file) const;
    void set_picture_dir(std::filesystem::path dir) { picture_dir_ = std::move(dir); }

    // Environment of programs started afterwards, in the order the variables were set.
    std::vector<std::pair<std::string, std::string>>& environment() { return environment_; }
    void set_env(const std::string& name, const std::string& value);

    template <class T>
    T& ext() {
        auto& slot = exts_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }
    template <class T>
    T* find_ext() {
        auto it = exts_.find(std::type_index(typeid(T)));
        return it == exts_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    std::filesystem::path script_dir_;
    std::optional<std::filesystem::path> picture_dir_;
    std::ostream* out_;
    std::ostream& err_;
    std::vector<std::string> where_;  // "t.pcs:9: ", then the lines of the includes running in it
    std::unique_ptr<host::StandardPc> pc_;
    std::vector<std::pair<std::string, std::string>> environment_;
    std::map<std::type_index, std::shared_ptr<void>> exts_;
};

}  // namespace pcsim
