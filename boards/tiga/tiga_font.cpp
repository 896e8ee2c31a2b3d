#include "boards/tiga/tiga_font.h"

#include <cstring>

#include "boards/tiga/tiga_data.h"
#include "boards/tiga/tiga_link.h"
#include "driver/clients/dos_client.h"
#include "driver/core/font_header.h"

namespace gd {

namespace {
namespace command {
constexpr uint16_t kAlloc = 0x7E0F, kFree = 0x7E0E, kInstall = 0x7C32, kSelect = 0x7C33, kRemove = 0x7C34,
                   kInfo = 0x7E41, kProportional = 0x7C35;
}
constexpr uint16_t kSignature = 0x8040;
constexpr uint16_t kHeaderBytes = 6;

uint16_t info_word(const TigaData& t, uint16_t at) { return uint16_t(t.font_info[at] | t.font_info[at + 1] << 8); }

void select(Gd& g, uint16_t id) { tiga_typed_call(g, tiga_entry::kTypedResult, command::kSelect, {tiga_value32(id)}); }
void free_block(Gd& g, uint32_t address) {
    tiga_typed_call(g, tiga_entry::kTypedResult, command::kFree, {tiga_value32(address)});
}

// The load from an open file, the DOS block and the board block made on the way given back on every ending.
void load_from(Gd& g, uint16_t handle) {
    TigaData& t = tiga_data(g);
    const pc::FarPtr head = g.data_ptr(GD_TIGA_FIELD(row_pack));
    const dos::Result got = dos::read(g, handle, head, kHeaderBytes);
    if (!got.ok || got.value < kHeaderBytes || g.mem().read16(head) != kSignature) return;
    const uint16_t length = g.mem().read16(head + 2);  // the low 16 bits of the image's length
    if (length < kHeaderBytes) return;
    if (!dos::seek(g, handle, 0, 0).ok) return;
    const dos::Result block = dos::alloc_memory(g, uint16_t(length / 16 + 1));
    if (!block.ok) return;
    const pc::FarPtr buffer{block.value, 0};
    const uint32_t address = tiga_typed_call(g, tiga_entry::kTypedResult, command::kAlloc, {tiga_value32(length)});
    if (address != 0) {
        const dos::Result read = dos::read(g, handle, buffer, length);
        if (read.ok && read.value == length) {
            tiga_host_to_board(g, buffer, address, length);
            tiga_wait_board(g);
            const uint16_t id = uint16_t(
                tiga_typed_call(g, tiga_entry::kTypedResult, command::kInstall, {tiga_value32(address)}));
            if (id != 0) {
                t.font_id = id;
                t.font_block = address;
                select(g, id);
                tiga_font_metrics(g);
            }
        }
        if (t.font_id == 0) free_block(g, address);
    }
    dos::free_memory(g, block.value);
}
}  // namespace

bool font_load_tiga(Gd& g, uint16_t path) {
    TigaData& t = tiga_data(g);
    for (size_t i = 0; i + 1 < sizeof t.font_name; ++i) {
        const char c = char(g.mem().read8(g.data_ptr(uint16_t(path + uint16_t(i)))));
        t.font_name[i] = c;
        if (c == 0) return true;
    }
    t.font_name[sizeof t.font_name - 1] = 0;
    return true;
}

void tiga_font_remove(Gd& g) {
    TigaData& t = tiga_data(g);
    if (t.font_id == 0) return;
    tiga_typed_call(g, tiga_entry::kTypedResult, command::kRemove, {tiga_value32(t.font_id)});
    free_block(g, t.font_block);
    t.font_id = 0;
    t.font_block = 0;
    select(g, 0);
}

void tiga_font_load(Gd& g) {
    TigaData& t = tiga_data(g);
    if (t.font_id != 0) {
        tiga_font_remove(g);
        tiga_font_metrics(g);
    }
    if (t.font_name[0] != 0) {
        const dos::Result file = dos::open(g, g.data_ptr(GD_TIGA_FIELD(font_name)), 0);
        if (file.ok) {
            load_from(g, file.value);
            dos::close(g, file.value);
        }
    }
    if (t.font_id == 0) tiga_font_metrics(g);
}

void tiga_font_metrics(Gd& g) {
    TigaData& t = tiga_data(g);
    tiga_typed_call(g, tiga_entry::kTypedOut, command::kInfo,
                    {tiga_short(t.font_id), tiga_output(g.data_ptr(GD_TIGA_FIELD(font_info)), sizeof t.font_info)});
    const uint16_t height = info_word(t, tiga_font_info::kHeight), fixed = info_word(t, tiga_font_info::kFixedWidth),
                   widest = info_word(t, tiga_font_info::kWidest);
    if (height == 0 || (fixed == 0 && widest == 0)) {
        // A font without metrics cannot lay out the screen: the built-in font takes its place.
        if (t.font_id != 0) {
            tiga_font_remove(g);
            tiga_font_metrics(g);
            return;
        }
        g.d.font.width = kBuiltInFontHeader.width;
        g.d.font.height = kBuiltInFontHeader.height;
        t.background_box = 0;
        return;
    }
    g.d.font.height = height;
    t.background_box = 0;
    if (fixed != 0) {
        g.d.font.width = fixed;
        return;
    }
    std::memcpy(t.message, "%1f", 4);
    tiga_typed_call(g, tiga_entry::kTypedResult, command::kProportional,
                    {tiga_string(g.data_ptr(GD_TIGA_FIELD(message))), tiga_short(0),
                     tiga_input(g.data_ptr(GD_TIGA_FIELD(message)), 0)});
    t.background_box = 1;
    g.d.font.width = widest;
}

}  // namespace gd
