// talpatch's command line and the order of its steps.
#include <string>
#include <vector>

#include "tools/file_utils.h"
#include "tools/patch_writer.h"
#include "tools/talix_cfg.h"
#include "tools/talpatch.h"
#include "tools/text_search.h"
#include "tools/timing_select.h"

namespace tools {

namespace {
constexpr int kExitOk = 0;
constexpr int kExitError = 255;
constexpr int kUsage = -1;

// Positions 1-7 are board options (the board class), 8-20 resolution options.
const char* const kOptionWords[20] = {
    "-mr",   "-hr",   "-mr2s", "-hr2s", "-mr2",  "-hr2",  "-hr3",  "-shr1", "-shr2", "-shr3",
    "-src1", "-smr1", "-stc2", "-stc4", "-src2", "-smr2", "-stc1", "-stc3", "-src3", "-slr1",
};

int option_position(const std::string& arg) {
    for (int i = 0; i < 20; ++i)
        if (equal_nocase(arg, kOptionWords[i])) return i + 1;
    return 0;
}

bool is_help(const std::string& arg) {
    for (const char* h : {"-h", "-?", "/h", "/?", "?"})
        if (equal_nocase(arg, h)) return true;
    return false;
}

bool is_hr3(const std::string& arg) { return equal_nocase(arg, "-hr3"); }

int fail(Tool& t, int code) {
    show_message(t, code);
    return kExitError;
}
}  // namespace

int talpatch_main(Tool& t, const std::vector<std::string>& args) {
    show_message(t, 0);
    const size_t n = args.size();
    if (n == 0 || n > 4 || (n == 1 && is_help(args[0]))) return fail(t, kUsage);

    bool monitor_named = false;
    int hr3 = 0;
    int value = option_position(args[0]);
    t.d.monitor_path[0] = 0;
    if (value != 0) {
        if (n < 2 || !file_exists(t, args[1])) return fail(t, 4);
        put_text(t.d.target_path, args[1]);
        if (n == 3) {
            if (is_hr3(args[2])) {
                hr3 = 7;
            } else {
                if (!file_exists(t, args[2])) return fail(t, 3);
                monitor_named = true;
            }
        } else if (n == 4) {
            if (!file_exists(t, args[2])) return fail(t, 3);
            monitor_named = true;
            if (!is_hr3(args[3])) return fail(t, 2);
            hr3 = 7;
        }
        if (monitor_named) put_text(t.d.monitor_path, args[2]);
    } else {
        value = detect_board(t);
        if (!file_exists(t, args[0])) return fail(t, 2);
        if (value == kNoBoard) return fail(t, 1);
        put_text(t.d.target_path, args[0]);
        if (n == 2) {
            if (!file_exists(t, args[1])) return fail(t, 3);
            put_text(t.d.monitor_path, args[1]);
            monitor_named = true;
        }
    }

    if (!monitor_named) {
        const int error = monitor_path_from_talix_cfg(t);
        if (error != 0) return fail(t, error);
    }

    const std::string target = buffer_text(t.d.target_path);
    const std::string monitor = buffer_text(t.d.monitor_path);
    const int count = patch_driver(t, monitor, target, value, hr3);
    if (count >= 0) {
        show_summary(t, value, target, monitor, count);
        return kExitOk;
    }
    switch (count) {
    case kPatchOpenOrIo: return fail(t, 7);
    case kPatchNoArea: return fail(t, 8);
    case kPatchBadValue: return fail(t, 2);
    default: return fail(t, 9);
    }
}

}  // namespace tools
