#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "pc/core/machine.h"
#include "pc/core/machine_state.h"
#include "pc/hw/tiga/tiga_call.h"
#include "pc/hw/tiga/tiga_fonts.h"
#include "pc/hw/tiga/tiga_memory.h"
#include "pc/hw/tiga/tiga_module_files.h"
#include "pc/hw/tiga/tiga_raster.h"
#include "pc/picture/monitor.h"

namespace pc {

// A step of the TIGA start that a test makes fail, and the (negative) error code it answers.
enum class TigaStep : uint8_t { none, open, graphics_manager, extended_primitives, board_module };
struct TigaFailure {
    TigaStep step = TigaStep::none;
    int16_t code = 0;
};

// How a TIGA board is built: its screen, the board memory left free for programs, what its configuration
// reports and which failures it shows.
struct TigaBoardSettings {
    int width = 1024;
    int height = 768;
    int bits_per_pixel = 8;  // 4 or 8
    uint16_t config_bits = 0;  // the pixel size the configuration reports; 0: bits_per_pixel
    uint32_t memory_kb = 2048;  // free board memory after the start
    std::optional<uint16_t> module_version;  // what the board module's set-up answers in place of its file's
    std::optional<uint32_t> save_result;     // what a screen-rectangle save answers in place of the bytes used
    TigaFailure failure;
};

// One call the board received through the communication driver, as tests and the trace read it.
struct TigaLogEntry {
    uint16_t entry = 0;
    uint16_t command = 0;        // 0 for the entries that take no command number
    std::vector<int64_t> args;   // words (signed), typed values, far pointers as segment:offset dwords
    std::vector<uint8_t> block;  // the block of a block call, an input array
    std::string text;            // a string argument
    uint32_t result = 0;
};

// A board with a TMS340 graphics processor as TIGA 2.01 presents it: the communication driver's calls
// arrive here, and the board carries them out natively (no TMS340 code runs): the graphics manager's
// commands, the extended primitives, the board module's functions, board memory and the modes of the
// display. The board shows its frame buffer on its monitor only in TIGA's graphics mode (video mode
// 0xFFFF); in any other mode the monitor shows the VGA beside it, which the model shows black.
class TigaBoard : public MonitorSource, public StatePart {
public:
    static constexpr uint16_t kModuleBase = 0x0A00;  // the first board module's command base
    static constexpr uint16_t kGraphicsMode = 0xFFFF;
    static constexpr uint16_t kTextMode = 3;

    TigaBoard(Machine& machine, const TigaBoardSettings& settings);
    ~TigaBoard() override;

    // --- the communication driver's side ---
    int16_t open();   // 0, or the failure of the open step
    void close();
    bool is_open() const { return open_; }
    // Loads the graphics manager from the file's bytes (none: not found) when style bit 15 is set, then
    // sets the mode: 0 or a negative TIGA error code.
    int16_t set_video_mode(uint16_t mode, uint16_t style, const std::optional<std::vector<uint8_t>>& gm_file);
    uint16_t video_mode() const { return video_mode_; }
    int16_t load_extended_primitives(const std::optional<std::vector<uint8_t>>& file);
    // The module command base, or a negative TIGA error code.
    int16_t load_module(const std::optional<std::vector<uint8_t>>& file);
    // A command call: the result (DX:AX), output buffers written to host memory.
    uint32_t execute(Memory& mem, const TigaCall& call);
    void host_to_board(Memory& mem, FarPtr from, uint32_t address, uint32_t bytes);
    void board_to_host(Memory& mem, uint32_t address, FarPtr to, uint32_t bytes);
    void wait();
    void param_word(uint16_t w);
    void cursor_position(int16_t x, int16_t y);
    // An entry the board has no use for (logged).
    void other_entry(uint16_t entry);

    // --- what a test or the monitor looks at ---
    std::string monitor_name() const override { return "TIGA 2.01 board"; }
    Image frame() const override;
    const TigaBoardSettings& settings() const { return settings_; }
    // A failure to show from now on (a test's board that breaks between two starts).
    void set_failure(TigaFailure f) { settings_.failure = f; }
    uint32_t pixel(int x, int y) const { return raster_.get(x, y); }
    std::vector<uint16_t> pixels() const;  // the whole frame buffer, row by row
    uint32_t palette_rgb(uint8_t index) const { return palette_[index]; }
    TigaMemory& memory() { return memory_; }
    const TigaPen& pen() const { return pen_; }
    const TigaRect& clip() const { return raster_.clip(); }
    bool graphics_manager_loaded() const { return gm_loaded_; }
    bool module_loaded() const { return module_.has_value(); }
    uint16_t selected_font() const { return font_id_; }
    size_t installed_fonts() const { return fonts_.size(); }
    uint16_t last_param_word() const { return param_word_; }
    bool cursor_shown() const { return cursor_on_; }
    // The calls since the last clear (the first kLogLimit of them) and how many there were.
    const std::vector<TigaLogEntry>& log() const { return log_; }
    uint64_t call_count() const { return calls_; }
    void clear_log() {
        log_.clear();
        calls_ = 0;
    }
    static constexpr size_t kLogLimit = 200000;
    // The calls with a command number, by command (module functions by base OR function).
    std::vector<TigaLogEntry> calls_of(uint16_t command) const;
    void set_trace(std::function<void(const std::string&)> sink) { trace_ = std::move(sink); }
    static std::string describe(const TigaLogEntry& e);

    // Board memory with the frame buffer, the pen, clip and palette, what is loaded (graphics manager,
    // modules, fonts), the mode, the cursor and the call log, for a machine snapshot.
    std::shared_ptr<const void> save_state() const override;
    void restore_state(const void* saved) override;

private:
    uint32_t run(Memory& mem, const TigaCall& c, TigaLogEntry& e);
    uint32_t run_module(Memory& mem, const TigaCall& c, uint16_t function);
    void record(TigaLogEntry e);
    void charge(uint64_t pixels_before, uint64_t bytes = 0);
    void draw_text(int x, int y, const std::string& text);
    void draw_marker(uint16_t code, int x, int y, int scale);
    void draw_batch(uint16_t function, uint16_t attribute, std::span<const uint8_t> entries);
    void draw_row_bits(uint16_t mode, uint16_t format, uint16_t colour, int y, int x, std::span<const uint8_t> bytes);
    const TigaFont& font() const;
    uint32_t style_pattern(unsigned style) const;
    std::array<uint8_t, 110> configuration() const;
    bool extended(uint16_t command) const;

    Machine& machine_;
    TigaBoardSettings settings_;
    TigaMemory memory_;
    TigaRaster raster_;
    TigaPen pen_;
    std::array<uint32_t, 256> palette_{};
    bool open_ = false;
    bool gm_loaded_ = false;
    bool extprims_loaded_ = false;
    std::optional<TigaBoardModuleData> module_;
    uint16_t module_file_version_ = 0;
    uint16_t video_mode_ = kTextMode;
    std::map<uint16_t, TigaFont> fonts_;  // installed fonts by id
    // The rectangles saved into blocks of board memory, by block address: their width and height, which
    // the board keeps beside the pixels until the block is freed.
    std::map<uint32_t, std::pair<int, int>> saved_shapes_;
    uint16_t next_font_id_ = 1;
    uint16_t font_id_ = 0;
    uint16_t param_word_ = 0;
    int16_t cursor_x_ = 0, cursor_y_ = 0;
    bool cursor_on_ = false;
    std::vector<TigaLogEntry> log_;
    uint64_t calls_ = 0;
    std::function<void(const std::string&)> trace_;
};

// Puts a TIGA board into the machine (one at most): the machine keeps it, its monitor joins the machine's
// Monitors, and the communication driver finds it with machine.get<TigaBoard>().
TigaBoard& attach_tiga_board(Machine& machine, const TigaBoardSettings& settings = {});

}  // namespace pc
