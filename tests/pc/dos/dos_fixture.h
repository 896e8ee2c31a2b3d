#pragma once
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdio.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "pc/bios/bios.h"
#include "pc/dos/dos.h"
#include "pc/dos/program_file.h"
#include "host/scratch_folder.h"

namespace dostest {

namespace fs = std::filesystem;

// A host folder of its own for one test, removed at the end.
struct TempFolder : host::ScratchFolder {
    TempFolder() : ScratchFolder("dos_test_") {}
};

inline void write_host_file(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

inline std::string read_host_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A host process working beside DOS: from its own thread it swaps a folder of the drive with a link that
// leads out of the drive, again and again, until it is destroyed; then the folder is back in its place.
class FolderSwapper {
public:
    FolderSwapper(const fs::path& folder, const fs::path& outside)
        : folder_(folder), link_(folder.string() + ".swap") {
        fs::create_directory_symlink(outside, link_);
        thread_ = std::thread([this] {
            while (!stop_) {
                if (::renameat2(AT_FDCWD, folder_.c_str(), AT_FDCWD, link_.c_str(), RENAME_EXCHANGE) == 0) ++swaps_;
                std::this_thread::yield();
            }
        });
    }
    ~FolderSwapper() {
        stop_ = true;
        thread_.join();
        if (fs::is_symlink(folder_)) ::renameat2(AT_FDCWD, folder_.c_str(), AT_FDCWD, link_.c_str(), RENAME_EXCHANGE);
        fs::remove(link_);
    }
    FolderSwapper(const FolderSwapper&) = delete;
    FolderSwapper& operator=(const FolderSwapper&) = delete;
    long swaps() const { return swaps_; }

private:
    fs::path folder_, link_;
    std::atomic<bool> stop_{false};
    std::atomic<long> swaps_{0};
    std::thread thread_;
};

// Everything below `outer` except the drive's folder: each entry's kind, permissions, size and bytes.
inline std::map<std::string, std::string> snapshot_outside(const fs::path& outer, const fs::path& drive) {
    std::map<std::string, std::string> out;
    for (auto it = fs::recursive_directory_iterator(outer); it != fs::recursive_directory_iterator(); ++it) {
        if (it->path() == drive) {
            it.disable_recursion_pending();
            continue;
        }
        auto st = fs::symlink_status(it->path());
        std::string what = std::to_string(int(st.type()));
        what.append(1, ' ').append(std::to_string(int(st.permissions())));
        if (st.type() == fs::file_type::regular) what.append(1, ' ').append(read_host_file(it->path()));
        out[it->path().lexically_relative(outer).string()] = what;
    }
    return out;
}

// A native program whose code is a function of the test. Counts its live objects, so that a test sees
// when DOS ends one.
class ScriptedProgram : public pc::NativeProgram {
public:
    using Body = std::function<void(pc::Machine&, pc::Regs&, ScriptedProgram&)>;
    ScriptedProgram(Body body, int& alive) : body_(std::move(body)), alive_(alive) { ++alive_; }
    ~ScriptedProgram() override { --alive_; }
    void start(pc::Machine& m, pc::Regs& r) override { body_(m, r, *this); }

private:
    Body body_;
    int& alive_;
};

// A machine with DOS, drive C: on a fresh folder (current drive) and programs defined by the tests.
struct DosMachine {
    pc::Machine m;
    pc::Dos& dos = pc::Dos::install(m);
    pc::Bios& bios = *m.get<pc::Bios>();
    TempFolder c;
    pc::ProgramCatalog catalog;
    int alive = 0;  // native objects of test programs that still exist

    DosMachine() {
        dos.drives().map('C', c.path());
        dos.current_directories().drive = 'C';
        dos.set_catalog(&catalog);
    }

    // Adds a program to the catalog and writes its file to C:\NAME.EXE.
    pc::ProgramImage add_program(const std::string& name, ScriptedProgram::Body body, std::vector<uint8_t> code = {},
                                 std::vector<uint8_t> data = {}, uint16_t stack = 0x400) {
        pc::ProgramImage img;
        img.identity = name;
        img.file_name = name + ".EXE";
        img.code = std::move(code);
        img.data = std::move(data);
        img.stack_bytes = stack;
        pc::ProgramDefinition def;
        def.image = [img] { return img; };
        def.make = [body, this] { return std::make_unique<ScriptedProgram>(body, alive); };
        catalog.add(name, def);
        auto bytes = pc::make_program_file(img);
        write_host_file(c.path() / img.file_name, std::string(bytes.begin(), bytes.end()));
        return img;
    }

    // int 21h from native code, on the stack that `base` names.
    static pc::Regs call(pc::Machine& m, pc::Regs r) {
        m.interrupt(0x21, r);
        return r;
    }
};

// int 21h on behalf of a host process that the test itself plays: a block of memory with a PSP and a
// stack at its top, strings and buffers put into that memory.
struct HostCaller {
    pc::Machine& m;
    uint16_t psp;
    uint16_t seg() const { return uint16_t(psp + 0x10); }  // the host's data: buffers at 0..0x7FFF

    HostCaller(pc::Dos& dos, pc::Machine& machine, uint16_t paragraphs = 0x1000)
        : m(machine), psp(dos.create_host_process("HOST", paragraphs)) {}

    pc::Regs regs() const {
        pc::Regs r;
        r.ds = r.es = seg();
        r.ss = seg();
        r.sp = 0xFFF0;
        return r;
    }
    pc::Regs int21(pc::Regs r) {
        m.interrupt(0x21, r);
        return r;
    }
    pc::Regs ah(uint8_t fn, pc::Regs r) {
        r.set_ah(fn);
        return int21(r);
    }
    // A path or string at offset `at` of the host's data.
    uint16_t put(uint16_t at, const std::string& s) {
        m.mem().write_string(pc::FarPtr{seg(), at}, s);
        return at;
    }
    std::string get(uint16_t at, size_t n) const {
        std::string s;
        for (size_t i = 0; i < n; ++i) s.push_back(char(m.mem().read8(pc::FarPtr{seg(), uint16_t(at + i)})));
        return s;
    }

    // Handle calls with the carry folded into the result: the handle/count, or -error.
    int open(const std::string& path, uint8_t mode) {
        pc::Regs r = regs();
        r.dx = put(0x100, path);
        r.set_al(mode);
        r = ah(0x3D, r);
        return r.carry() ? -int(r.ax) : int(r.ax);
    }
    int create(const std::string& path, uint16_t attributes = 0) {
        pc::Regs r = regs();
        r.dx = put(0x100, path);
        r.cx = attributes;
        r = ah(0x3C, r);
        return r.carry() ? -int(r.ax) : int(r.ax);
    }
    int write(int handle, const std::string& bytes) {
        pc::Regs r = regs();
        m.mem().write_string(pc::FarPtr{seg(), 0x1000}, bytes, false);
        r.bx = uint16_t(handle);
        r.cx = uint16_t(bytes.size());
        r.dx = 0x1000;
        r = ah(0x40, r);
        return r.carry() ? -int(r.ax) : int(r.ax);
    }
    int read(int handle, uint16_t count, std::string* out = nullptr) {
        pc::Regs r = regs();
        r.bx = uint16_t(handle);
        r.cx = count;
        r.dx = 0x2000;
        r = ah(0x3F, r);
        if (!r.carry() && out) *out = get(0x2000, r.ax);
        return r.carry() ? -int(r.ax) : int(r.ax);
    }
    int close(int handle) {
        pc::Regs r = regs();
        r.bx = uint16_t(handle);
        r = ah(0x3E, r);
        return r.carry() ? -int(r.ax) : 0;
    }
    // A path call (39h, 41h, 43h ...) with DS:DX = the path.
    pc::Regs path_call(uint8_t fn, const std::string& path, uint8_t al = 0, uint16_t cx = 0) {
        pc::Regs r = regs();
        r.dx = put(0x100, path);
        r.set_al(al);
        r.cx = cx;
        return ah(fn, r);
    }
};

}  // namespace dostest
