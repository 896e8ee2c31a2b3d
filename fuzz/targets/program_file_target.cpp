// Any bytes as a program file: the parser accepts or refuses, and an accepted file's parts lie inside it.
#include <cstdlib>
#include <span>
#include <string>

#include "fuzz/targets/fuzz_targets.h"
#include "pc/dos/program_file.h"

namespace fuzz {

int program_file_input(const uint8_t* data, size_t size) {
    std::string why;
    auto parsed = pc::parse_program_file(std::span<const uint8_t>(data, size), why);
    if (parsed.ok()) {
        const pc::ProgramFile& f = parsed.value;
        if (f.load_module.size() > size) std::abort();
        if (f.identity.empty() || f.identity.size() > pc::kMaxIdentity) std::abort();
    } else if (why.empty()) {
        std::abort();  // every refusal names its reason
    }
    return 0;
}

}  // namespace fuzz
