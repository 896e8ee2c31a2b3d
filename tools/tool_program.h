#pragma once
#include <string>
#include <vector>

#include "pc/dos/native_program.h"
#include "tools/tool.h"

namespace tools {

// A tool program: one constant row, as the drivers have theirs.
struct ToolRow {
    const char* identity;   // names the native code in the program file
    const char* file_name;  // 8.3 name on drive Z:
    // The program's main routine: the arguments after the program name, as the C start-up splits the
    // command tail (at blanks and tabs); the result is the exit code.
    int (*main)(Tool& t, const std::vector<std::string>& args);
};

// The tools' data as the program file holds it.
std::vector<uint8_t> initial_tool_data();
// The command tail split into arguments.
std::vector<std::string> split_arguments(const std::string& tail);

pc::ProgramImage tool_program_image(const ToolRow& row);
pc::ProgramDefinition tool_program_definition(const ToolRow& row);

}  // namespace tools
