#pragma once
#include <filesystem>
#include <sstream>
#include <string>

#include "apps/pcsim/runner.h"

namespace pcsimtest {

// What a machine script did: its exit status and what it printed.
struct ScriptRun {
    int status;
    std::string out, err;
};

inline ScriptRun run_script(const std::string& script, const std::string& name = "t.pcs") {
    std::ostringstream out, err;
    int status = pcsim::run_script(script, name, std::filesystem::temp_directory_path(), out, err);
    return {status, out.str(), err.str()};
}

}  // namespace pcsimtest
