// pcsim: runs a machine script in the simulated PC. Without arguments it runs the built-in demo.
#include <iostream>

#include "apps/pcsim/api_codes.h"
#include "apps/pcsim/runner.h"
#include "apps/pcsim/script.h"

namespace {
constexpr const char* kUsage =
    "usage: pcsim [SCRIPT]        run SCRIPT (without it: the built-in demo, its pictures into ./demo-pictures)\n"
    "       pcsim --help          the commands of a script\n"
    "       pcsim --help call     the driver's API codes: names, the registers each takes, what it answers\n"
    "       pcsim --help CODE     one API code (80: with the escape sub-codes)\n";
}  // namespace

int main(int argc, char** argv) {
    // What pcsim prints goes out in large writes, not one per line.
    std::ios::sync_with_stdio(false);
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "-h" || first == "--help") {
        if (argc == 2) {
            std::cout << kUsage << "\nScript commands:\n" << pcsim::command_help();
            return 0;
        }
        if (argc == 3) {
            if (auto help = pcsim::api_help(argv[2])) {
                std::cout << *help;
                return 0;
            }
            std::cerr << "pcsim: " << argv[2] << " is no API code (0 to 107) and not 'call'\n" << kUsage;
            return 2;
        }
    }
    if (argc > 2) {
        std::cerr << kUsage;
        return 2;
    }
    if (argc == 1) return pcsim::run_demo(std::cout, std::cerr, std::filesystem::current_path());
    std::string text;
    try {
        text = pcsim::read_script_file(argv[1]);
    } catch (const pcsim::ScriptError& e) {
        std::cerr << "pcsim: " << e.what() << "\n";
        return 2;
    }
    std::filesystem::path dir = std::filesystem::absolute(argv[1]).parent_path();
    return pcsim::run_script(text, argv[1], dir, std::cout, std::cerr);
}
