// pcsim: runs a machine script in the simulated PC. Without arguments it runs the built-in demo.
#include <fstream>
#include <iostream>
#include <sstream>

#include "apps/pcsim/runner.h"

int main(int argc, char** argv) {
    // What pcsim prints goes out in large writes, not one per line.
    std::ios::sync_with_stdio(false);
    if (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help")) {
        std::cout << "usage: pcsim [SCRIPT]   (without SCRIPT: the built-in demo)\n\nScript commands:\n"
                  << pcsim::command_help();
        return 0;
    }
    if (argc > 2) {
        std::cerr << "usage: pcsim [SCRIPT]   (without SCRIPT: the built-in demo; pcsim --help lists the commands)\n";
        return 2;
    }
    if (argc == 1) return pcsim::run_demo(std::cout, std::cerr, std::filesystem::current_path());
    std::error_code ec;
    std::ifstream in(argv[1], std::ios::binary);
    if (!in || !std::filesystem::is_regular_file(argv[1], ec)) {
        std::cerr << "pcsim: cannot read the script " << argv[1] << "\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::path dir = std::filesystem::absolute(argv[1]).parent_path();
    return pcsim::run_script(text.str(), argv[1], dir, std::cout, std::cerr);
}
