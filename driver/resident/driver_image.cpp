#include "driver/resident/driver_image.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "driver/activation/param_table.h"
#include "driver/core/routine_id.h"
#include "driver/core/routines.h"
#include "driver/files/builtin_font.h"
#include "driver/files/text_font.h"
#include "driver/resident/code_segment.h"
#include "driver/resident/dispatch_tables.h"
#include "driver/resident/tsr.h"
#include "driver/screen/console.h"
#include "driver/screen/message_printer.h"
#include "driver/view/menus.h"

namespace gd {

namespace {
constexpr const char* kTitleLine = " GRAFIC DRIVER V 12       Quarn V 10.0  ";
constexpr const char* kThirdLine = " resident display list on int 79h       ";
constexpr int kBoxText = 40;

template <size_t N>
void put_text(char (&dst)[N], const std::string& s) {
    if (s.size() > N) throw std::logic_error("text does not fit its field: " + s);
    std::memset(dst, 0, N);
    std::memcpy(dst, s.data(), s.size());
}

// A text field of the description: blank-padded to all but its last byte, which is the NUL.
template <size_t N>
void put_padded(char (&dst)[N], const std::string& s) {
    if (s.size() > N - 1) throw std::logic_error("text does not fit its field: " + s);
    std::memset(dst, ' ', N - 1);
    std::memcpy(dst, s.data(), s.size());
    dst[N - 1] = 0;
}

// Menu colour pairs (background, foreground): six areas of three pairs, then two more pairs.
void default_menu_colours(DriverData& d) {
    // In each area: selector 0, any other selector, selector 1.
    const uint16_t area[6] = {15, 0, 7, 0, 4, 7};
    for (int a = 0; a < 6; ++a)
        for (int i = 0; i < 6; ++i) d.menu_colours[a * 6 + i] = area[i];
    d.menu_colours[36] = 15;
    d.menu_colours[37] = 0;
    d.menu_colours[38] = 7;
    d.menu_colours[39] = 0;
}

void default_window(WindowState& w) {
    w = WindowState{};
    w.write_mode = 1;
    w.colour = 2;
    w.colour0_substitute = 2;
}

class DriverProgram : public pc::NativeProgram {
public:
    explicit DriverProgram(const DriverVariant& v) : v_(v) {}
    void start(pc::Machine& m, pc::Regs& r) override { tsr_startup(m, r, v_, owner()); }

private:
    const DriverVariant& v_;
};
}  // namespace

std::string build_banner(const DriverVariant& v) {
    auto text_line = [](const char* t) {
        std::string s(t);
        if (s.size() != kBoxText) throw std::logic_error("a banner line is not 40 characters: '" + s + "'");
        return std::string(1, char(0xBA)) + s + char(0xBA) + "\n\r";
    };
    std::string b = "\r\n";
    b += char(0xC9) + std::string(kBoxText, char(0xCD)) + char(0xBB) + "\n\r";
    b += text_line(kTitleLine);
    b += text_line(v.board_line);
    if (v.extra_line) b += text_line(v.extra_line);
    b += text_line(kThirdLine);
    b += char(0xC8) + std::string(kBoxText, char(0xCD)) + char(0xBC) + "\n\r";
    return b + "$";
}

std::vector<uint8_t> build_initial_data(const DriverVariant& v) {
    if (data_segment_size(v) > 0x10000) throw std::logic_error(std::string(v.identity) + ": data exceeds 64 KiB");
    std::vector<uint8_t> image(data_segment_size(v), 0);
    auto d = std::make_unique<DriverData>();
    std::memset(d.get(), 0, sizeof(DriverData));
    put_text(d->installed_msg, "\r\nInstalled    \r\n\r\n$");
    put_text(d->deinstalled_msg, "\r\nDeinstalled  \r\n\r\n$");
    put_text(d->banner, build_banner(v));
    put_text(d->config_path, "C:\\QUARN.CNF");
    put_text(d->config_dir, "C:\\");
    put_text(d->drvcfg_name, "DRVCFG.BIN");
    put_text(d->drvmenu_name, "DRVMENU.BIN");
    put_text(d->save_area_name, "C:\\DAD$$$\\GWIN_A.$$$");
    put_text(d->image.hardcopy_name, "PRTSC");
    d->active = 0;
    d->interface_number = kInterfaceNumber;
    build_dispatch_tables(*d, v);
    build_param_table(*d, v);
    default_window(d->win);
    default_window(d->win0);
    default_window(d->win1);
    d->current_window = 0;
    const DescriptionRow& row = v.description;
    put_padded(d->desc.board_name, row.board_name);
    put_padded(d->desc.kind_text, row.kind_text);
    d->desc.xmax = row.xmax;
    d->desc.ymax = row.ymax;
    d->desc.colour_mask = row.colour_mask;
    d->desc.kind = row.kind;
    d->cfg = default_drv_cfg();
    d->menus = builtin_menu_texts();
    d->messages = initial_message_state();
    std::memset(d->console.status, ' ', kStatusBufferColumns);
    d->console.status[kStatusBufferColumns] = 0;
    d->graphics_cursor.shown_pick = 0xFFFF;
    d->screen_menu.highlighted = 2;
    d->screen_menu.pointer_line = 2;
    action_table_build(d->screen_menu);
    d->dl = initial_display_list();
    d->input = initial_input_state();
    d->deferred_action = shared_routine(ActionId::menu_displaylist);
    d->replay.handler = shared_routine(ReplayId::dl_replay_record);
    d->replay.batch.fill = GD_FIELD(replay.batch.words);
    default_menu_colours(*d);
    d->p = default_param_words();
    d->p.clear_at_close = v.clear_at_close;
    d->hooks.cursor_on = shared_routine(HookId::cursor_bitmap_draw);
    d->hooks.cursor_off = shared_routine(HookId::cursor_bitmap_erase);
    d->hooks.board_sync = shared_routine(HookId::gd_nop);
    d->hooks.board_escape = shared_routine(HookId::gd_nop);
    d->hooks.area_save = 0;
    d->font = kBuiltInFontHeader;
    std::copy(kBuiltInFont.begin(), kBuiltInFont.end(), d->buffers.text_font);  // in file order
    d->font_reversed = 0;
    const auto markers = marker_font_for_chip();
    std::copy(markers.begin(), markers.end(), d->marker_font);
    d->bird.divisor = 5;
    d->view_ring_index = 1;
    std::memcpy(image.data(), d.get(), sizeof(DriverData));
    if (v.backend->initial_data)
        v.backend->initial_data(v, std::span<uint8_t>(image).subspan(kBackEndBlock, v.backend->data_size));
    return image;
}

pc::ProgramImage build_program_image(const DriverVariant& v) {
    pc::ProgramImage img;
    img.identity = v.identity;
    img.file_name = v.file_name;
    img.code = build_code_segment(v);
    img.data = build_initial_data(v);
    img.entry_ip = code::kStartup;
    img.stack_bytes = 0x800;
    return img;
}

pc::ProgramDefinition driver_program_definition(const DriverVariant& v) {
    pc::ProgramDefinition def;
    def.image = [&v] { return build_program_image(v); };
    def.make = [&v] { return std::make_unique<DriverProgram>(v); };
    return def;
}

}  // namespace gd
