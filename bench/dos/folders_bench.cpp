// Large folders through int 21h: creating N files, listing them with find first / find next, and opening
// one name among them. Each case reports its time per file; Big-O fits over N show how the time grows
// (linear for creating and listing, flat for one lookup), against the smallest N of the same run.
#include <benchmark/benchmark.h>

#include <string>

#include "pc/dos/dos.h"
#include "host/scratch_folder.h"

namespace {

// A machine with DOS, drive C: on a fresh host folder, and a host process that makes the calls.
class FolderMachine {
public:
    FolderMachine() {
        dos_.drives().map('C', folder_.path());
        dos_.current_directories().drive = 'C';
        psp_ = dos_.create_host_process("BENCH", 0x1000);
        set_dta();
    }
    FolderMachine(const FolderMachine&) = delete;
    FolderMachine& operator=(const FolderMachine&) = delete;

    // F000000.DAT, F000001.DAT ...
    static std::string name(int i) {
        std::string n = std::to_string(1000000 + i);
        n[0] = 'F';
        return n.append(".DAT");
    }

    bool create_and_close(const std::string& path) { return close(call(0x3C, path)); }
    bool open_and_close(const std::string& path) { return close(call(0x3D, path)); }
    // Every name that find first and find next show.
    int list(const std::string& pattern) {
        int n = 0;
        for (pc::Regs r = call(0x4E, pattern); !r.carry(); r = call(0x4F, "")) ++n;
        return n;
    }

private:
    uint16_t seg() const { return uint16_t(psp_ + 0x10); }
    pc::Regs regs() const {
        pc::Regs r;
        r.ds = r.es = r.ss = seg();
        r.sp = 0xFFF0;
        return r;
    }
    void set_dta() {
        pc::Regs r = regs();
        r.ax = 0x1A00;
        r.dx = 0x3000;
        m_.interrupt(0x21, r);
    }
    pc::Regs call(uint8_t fn, const std::string& path) {
        pc::Regs r = regs();
        m_.mem().write_string(pc::FarPtr{seg(), 0x100}, path);
        r.set_ah(fn);
        r.dx = 0x100;
        r.cx = 0;
        m_.interrupt(0x21, r);
        return r;
    }
    bool close(const pc::Regs& opened) {
        if (opened.carry()) return false;
        pc::Regs r = regs();
        r.ax = 0x3E00;
        r.bx = opened.ax;
        m_.interrupt(0x21, r);
        return !r.carry();
    }

    pc::Machine m_;
    pc::Dos& dos_ = pc::Dos::install(m_);
    host::ScratchFolder folder_{"dos_bench_"};
    uint16_t psp_ = 0;
};

void per_file(benchmark::State& state, int files) {
    state.SetComplexityN(files);
    state.counters["per_file"] = benchmark::Counter(double(files), benchmark::Counter::kIsIterationInvariantRate |
                                                                       benchmark::Counter::kInvert);
}

void CreateFiles(benchmark::State& state) {
    const int files = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto dos = std::make_unique<FolderMachine>();
        state.ResumeTiming();
        for (int i = 0; i < files; ++i)
            if (!dos->create_and_close(FolderMachine::name(i))) state.SkipWithError("create failed");
        state.PauseTiming();
        dos.reset();
        state.ResumeTiming();
    }
    per_file(state, files);
}

void ListFiles(benchmark::State& state) {
    const int files = int(state.range(0));
    FolderMachine dos;
    for (int i = 0; i < files; ++i) dos.create_and_close(FolderMachine::name(i));
    for (auto _ : state)
        if (dos.list("*.*") != files) state.SkipWithError("the listing lost names");
    per_file(state, files);
}

// One name looked up and opened in a folder of N names: the same time whatever N is.
void OpenOneOfMany(benchmark::State& state) {
    const int files = int(state.range(0));
    FolderMachine dos;
    for (int i = 0; i < files; ++i) dos.create_and_close(FolderMachine::name(i));
    const std::string name = FolderMachine::name(files / 2);
    for (auto _ : state)
        if (!dos.open_and_close(name)) state.SkipWithError("open failed");
    state.SetComplexityN(files);
}

BENCHMARK(CreateFiles)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(ListFiles)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(OpenOneOfMany)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::o1);

}  // namespace

BENCHMARK_MAIN();
