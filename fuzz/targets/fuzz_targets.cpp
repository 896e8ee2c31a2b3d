#include "fuzz/targets/fuzz_targets.h"

namespace fuzz {

namespace {
const FuzzTarget kTargets[] = {
    {"program_file", program_file_input}, {"far_entry", far_entry_input}, {"config_file", config_file_input},
    {"drvmenu", drvmenu_input},           {"drvcfg", drvcfg_input},           {"font_file", font_file_input}, {"big_font", big_font_input},
    {"monitor_file", monitor_file_input}, {"patch_area", patch_area_input},
    {"talix_cfg", talix_cfg_input},       {"lzh_archive", lzh_archive_input},
    {"tiga_font", tiga_font_input},       {"picture_file", picture_file_input}, {"pcx_file", pcx_file_input},
    {"bmp_file", bmp_file_input},         {"ico_file", ico_file_input},
};
}  // namespace

std::span<const FuzzTarget> fuzz_targets() { return kTargets; }

}  // namespace fuzz
