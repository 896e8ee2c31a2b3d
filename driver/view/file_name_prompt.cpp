#include "driver/view/file_name_prompt.h"

#include <cstring>

#include "driver/clients/host_link.h"
#include "driver/core/strings.h"
#include "driver/screen/console.h"

namespace gd {

namespace {
constexpr char kAllowed[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_^@$~!#%&-{}().";
constexpr uint16_t kEnter = 0x0D, kEsc = 0x1B, kBackspace = 0x08;
constexpr uint16_t kCursorFull = 2;
constexpr int16_t kStatusRow = -1;
constexpr char kSuffix[] = ".PCX";
static_assert(kHardcopyNameChars + sizeof kSuffix <= sizeof DriverData::path_buffer);

bool allowed(uint16_t key) { return key != 0 && key < 0x100 && std::strchr(kAllowed, char(key)) != nullptr; }

void cursor_to(Gd& g, uint16_t shape, int16_t row, int16_t column) {
    WindowState& w = g.d.win;
    w.text_cursor_shape = shape;
    w.text_cursor_row = uint16_t(row);
    w.text_cursor_col = uint16_t(column);
    text_cursor_toggle(g);
}

struct Saved {
    uint16_t shape, row, column, write_mode, colour;
    char status[sizeof(ConsoleState::status)];
};
}  // namespace

void prompt_file_name(Gd& g) {
    ImageState& im = g.d.image;
    WindowState& w = g.d.win;
    Saved saved{w.text_cursor_shape, w.text_cursor_row, w.text_cursor_col, w.write_mode, w.colour, {}};
    std::memcpy(saved.status, g.d.console.status, sizeof saved.status);
    text_cursor_toggle(g);  // the cursor where it was taken away (nothing with shape 0)
    w.text_cursor_shape = 0;
    const pc::FarPtr name = g.data_ptr(GD_FIELD(image.hardcopy_name));
    for (;;) {
        status_clear(g);
        status_write(g, name);
        uint16_t length = str_length(g, name, kHardcopyNameChars);
        cursor_to(g, kCursorFull, kStatusRow, int16_t(length + 1));
        // Without a callback no key can come: the name stays as it is.
        const uint16_t key = g.d.host.registered != 0 ? host_call(g, {kHostReadKey, 0, 0, 0}).ax : kEnter;
        text_cursor_toggle(g);
        w.text_cursor_shape = 0;
        if (key == kEnter || key == kEsc) break;
        if (key == kBackspace) {
            if (length > 0) im.hardcopy_name[length - 1] = 0;
        } else if (allowed(key) && length < kHardcopyNameChars) {
            im.hardcopy_name[length] = char(key);
            im.hardcopy_name[length + 1] = 0;
        }
    }
    host_call(g, {kHostNotify, 0, 0, 0});
    const uint16_t length = str_length(g, name, kHardcopyNameChars);
    std::memcpy(g.d.path_buffer, im.hardcopy_name, length);
    std::memcpy(g.d.path_buffer + length, kSuffix, sizeof kSuffix);
    status_clear(g);
    std::memcpy(g.d.console.status, saved.status, sizeof saved.status);
    status_redraw(g);
    w.write_mode = saved.write_mode;
    w.colour = saved.colour;
    cursor_to(g, saved.shape, int16_t(saved.row), int16_t(saved.column));
}

}  // namespace gd
