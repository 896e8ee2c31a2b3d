#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tools/tool.h"

// File and directory routines of the tools' library, in the manner of an installer.
namespace tools {

// 1 when the path is not empty and names an existing file, else 0.
int file_exists(Tool& t, std::string_view path);
// 0 when the file can be opened for writing, 1 when it cannot (or is missing).
int file_writable(Tool& t, std::string_view path);
// Non-overlapping occurrences of `text` in the file, without regard to case; -1 when it does not open.
int32_t file_count_text(Tool& t, std::string_view path, std::string_view text);

// Free bytes of a drive (0 = current, 1 = A), and of the drive a path names (the current one without a
// drive letter); 0 for a drive that does not exist.
uint64_t free_disk_bytes(Tool& t, uint8_t drive);
uint64_t path_free_bytes(Tool& t, std::string_view path);

int file_copy(Tool& t, std::string_view source, std::string_view target);
int file_delete(Tool& t, std::string_view path);
int32_t file_size(Tool& t, std::string_view path);
// The DOS stamp of the file (time in the low word, date in the high word), -1 when it is missing.
int64_t file_time(Tool& t, std::string_view path);

int drive_ready(Tool& t, char letter);
int make_dir_path(Tool& t, std::string_view path);
int remove_dir_path(Tool& t, std::string_view path);
int dir_writable(Tool& t, std::string_view path);
char boot_drive(Tool& t, char default_letter);

// Name lists: an entry is a name, or a source name, a comma and a target name.
std::string_view skip_past_comma(std::string_view entry);
using Names = std::span<const std::string>;
// Receives an entry's index before each step and, after a copy, minus its size in thousands of bytes.
using Progress = void (*)(Tool& t, int32_t value);
int count_existing_in_dir(Tool& t, std::string_view directory, Names names);
int count_existing(Tool& t, Names names);
int copy_files_between_dirs(Tool& t, std::string_view source_dir, std::string_view target_dir, Names names, Progress progress);
int copy_files_to_dir(Tool& t, Names names, std::string_view target_dir, Progress progress);
int32_t size_of_files_in_dir(Tool& t, std::string_view directory, Names names);
int32_t size_of_files(Tool& t, Names names);
int delete_files_in_dir(Tool& t, std::string_view directory, Names names, Progress progress);
int delete_files(Tool& t, Names names, Progress progress);
// minus the size in thousands of bytes, minus 1 under 1000 bytes (the progress routine's second call).
int32_t progress_size(uint32_t bytes);

std::string path_add_slash(std::string_view path);
std::string path_strip_slash(std::string_view path);

// The checksum fix-up: the 32-bit sum of the file's words (but the one at offset 136) written at 136.
int fix_file_checksum(Tool& t, std::string_view path);

}  // namespace tools
