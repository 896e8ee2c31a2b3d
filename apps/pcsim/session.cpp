#include "apps/pcsim/session.h"

#include <algorithm>
#include <cctype>
#include <ostream>

#include "pc/dos/dos.h"

namespace pcsim {

Session::Session(std::filesystem::path script_dir, std::ostream& out, std::ostream& err)
    : script_dir_(std::move(script_dir)), out_(&out), err_(err), pc_(std::make_unique<host::StandardPc>()) {
    set_env("PATH", "Z:\\");
}

Session::~Session() {
    exts_.clear();  // runner state may refer to the machine
    pc_.reset();
}

Session::AtLine::AtLine(Session& s, const std::string& file, int line) : s_(s) {
    s.where_.push_back(file + ":" + std::to_string(line) + ": ");
}

void Session::warn(const std::string& text) {
    out_->flush();
    for (const std::string& w : where_) err_ << w;
    err_ << text << "\n";
}

std::filesystem::path Session::script_path(const std::string& p) const {
    std::filesystem::path path(p);
    return path.is_absolute() ? path : script_dir_ / path;
}

std::filesystem::path Session::picture_path(const std::string& file) const {
    std::filesystem::path path(file);
    return std::filesystem::absolute(path.is_absolute() ? path : picture_dir_.value_or(script_dir_) / path);
}

void Session::set_env(const std::string& name, const std::string& value) {
    std::string upper = name;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    auto it = std::find_if(environment_.begin(), environment_.end(), [&](const auto& kv) { return kv.first == upper; });
    if (it != environment_.end()) it->second = value;
    else environment_.emplace_back(upper, value);
    pc_->dos().environment() = environment_;
}

}  // namespace pcsim
