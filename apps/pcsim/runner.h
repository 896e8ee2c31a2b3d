#pragma once
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

namespace pcsim {

class Session;
// How a run is set up beyond its script: `setup` sees the session before the first line (a test that
// compares two ways of running the machine, a benchmark that times it).
struct RunOptions {
    std::function<void(Session&)> setup;
};

// Runs a machine script; returns 0 when every line ran and every expectation held, else 1 after
// reporting the first failure (with its line number) on `err`.
int run_script(const std::string& text, const std::string& script_name, const std::filesystem::path& script_dir,
               std::ostream& out, std::ostream& err, const RunOptions& options = {});
// The built-in demo, its pictures going into `dir` (the current directory for pcsim); the example scripts it
// includes are compiled in.
int run_demo(std::ostream& out, std::ostream& err, const std::filesystem::path& dir, const RunOptions& options = {});

// Every command of the script format with its usage line.
std::string command_help();

// The built-in demo script.
const char* demo_script();

}  // namespace pcsim
