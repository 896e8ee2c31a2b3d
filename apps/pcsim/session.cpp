#include "apps/pcsim/session.h"

#include <algorithm>
#include <cctype>

#include "pc/bios/bios.h"
#include "pc/timer/speaker_timer.h"

namespace pcsim {

Session::Session(std::filesystem::path script_dir, std::ostream& out)
    : script_dir_(std::move(script_dir)), out_(out), machine_(std::make_unique<pc::Machine>()) {
    pc::Bios::install(*machine_);
    pc::SpeakerTimer::install(*machine_);
    set_env("PATH", "Z:\\");
}

Session::~Session() {
    exts_.clear();  // runner state may refer to the machine
    machine_.reset();
}

std::filesystem::path Session::script_path(const std::string& p) const {
    std::filesystem::path path(p);
    return path.is_absolute() ? path : script_dir_ / path;
}

void Session::set_env(const std::string& name, const std::string& value) {
    std::string upper = name;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    for (auto& [k, v] : environment_) {
        if (k == upper) {
            v = value;
            return;
        }
    }
    environment_.emplace_back(upper, value);
}

}  // namespace pcsim
