#include "pc/dos/file_table.h"

namespace pc {

FileTable::FileTable() : entries_(kEntries) {
    for (auto [index, kind] : {std::pair{kAux, DeviceKind::aux}, {kCon, DeviceKind::console}, {kPrn, DeviceKind::printer}}) {
        OpenFile f;
        f.device = kind;
        f.mode = 2;
        entries_[index] = std::move(f);
    }
}

std::optional<uint8_t> FileTable::add(OpenFile f) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i]) {
            entries_[i] = std::move(f);
            return uint8_t(i);
        }
    }
    return std::nullopt;
}

OpenFile* FileTable::at(uint8_t index) {
    if (index >= entries_.size() || !entries_[index]) return nullptr;
    return &*entries_[index];
}

void FileTable::retain(uint8_t index) {
    if (OpenFile* f = at(index)) ++f->refs;
}

std::optional<OpenFile> FileTable::release(uint8_t index) {
    OpenFile* f = at(index);
    if (!f || index <= kPrn) return std::nullopt;  // the standard devices stay open
    if (--f->refs > 0) return std::nullopt;
    std::optional<OpenFile> closed = std::move(entries_[index]);
    entries_[index].reset();
    return closed;
}

bool FileTable::holds(FileKey key) const {
    for (const auto& e : entries_)
        if (e && e->device == DeviceKind::none && e->key == key) return true;
    return false;
}

bool FileTable::full() const {
    for (const auto& e : entries_)
        if (!e) return false;
    return true;
}

int FileTable::open_disk_files() const {
    int n = 0;
    for (const auto& e : entries_) n += e && e->device == DeviceKind::none;
    return n;
}

}  // namespace pc
