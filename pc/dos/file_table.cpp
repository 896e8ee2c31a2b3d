#include "pc/dos/file_table.h"

#include <stdexcept>

namespace pc {

FileTable FileTable::copy() const {
    FileTable t;
    for (size_t i = 0; i < entries_.size(); ++i) {
        t.entries_[i].reset();
        if (!entries_[i]) continue;
        const OpenFile& f = *entries_[i];
        OpenFile c;
        c.device = f.device;
        if (f.host) {
            c.host = f.host->duplicate();
            if (!c.host) throw std::runtime_error("an open file of DOS cannot be duplicated for a snapshot");
        }
        c.key = f.key;
        c.drive = f.drive;
        c.mode = f.mode;
        c.position = f.position;
        c.refs = f.refs;
        c.stamp = f.stamp;
        t.entries_[i] = std::move(c);
    }
    return t;
}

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
