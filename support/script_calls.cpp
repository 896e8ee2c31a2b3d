#include "support/script_calls.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "apps/pcsim/script.h"

namespace support {

pc::Regs ScriptCall::onto(pc::Regs r) const {
    uint16_t* at[6] = {&r.bx, &r.cx, &r.dx, &r.si, &r.di, &r.es};
    for (size_t i = 0; i < 6; ++i)
        if (named & (1u << i)) *at[i] = words[i];
    return r;
}

// The script is split into words and its numbers read by the runner's own grammar, so a replay reads each
// line as pcsim would run it.
std::vector<ScriptCall> script_calls(const std::string& path) {
    static constexpr const char* kNames[6] = {"bx", "cx", "dx", "si", "di", "es"};
    std::vector<ScriptCall> out;
    int number = 0;
    try {
        for (const pcsim::ScriptLine& line : pcsim::parse_script(pcsim::read_script_file(path))) {
            number = line.number;
            if (line.command() != "call") continue;
            if (line.size() < 2) throw pcsim::ScriptError("a call without its API code");
            ScriptCall c;
            c.code = pcsim::parse_word(line.words[1].text);
            for (size_t w = 2; w < line.size(); ++w) {
                auto [name, value] = pcsim::split_assignment(line.words[w], "REG=VALUE");
                std::transform(name.begin(), name.end(), name.begin(),
                               [](unsigned char ch) { return char(std::tolower(ch)); });
                const size_t i = size_t(std::find(kNames, kNames + 6, name) - kNames);
                if (i == 6 || line.words[w].quoted)
                    throw pcsim::ScriptError("'" + line.words[w].text + "' is not one of bx, cx, dx, si, di, es");
                c.words[i] = pcsim::parse_word(value);
                c.named = uint8_t(c.named | (1u << i));
            }
            out.push_back(c);
        }
    } catch (const pcsim::ScriptSyntaxError& e) {
        throw std::runtime_error(path + ":" + std::to_string(e.line()) + ": " + e.what());
    } catch (const pcsim::ScriptError& e) {
        throw std::runtime_error(path + (number ? ":" + std::to_string(number) : std::string()) + ": " + e.what());
    }
    return out;
}

}  // namespace support
