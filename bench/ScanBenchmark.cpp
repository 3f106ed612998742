// How fast ScanUnit reads a unit: the two generated units of 32,767 lines
// (the most a unit can have for 16-bit line numbers) and the largest real
// units of the installed Free Pascal sources, each as a file with CR LF
// line ends.
// Reports bytes and lines per second, and heap allocations per entry: of a
// rescan into the same list, and of a first scan into a new one.
//
//   kelvadin_bench [benchmark flags]
//   kelvadin_bench --write-units=DIR     writes the units into DIR, prints
//                                        their paths and ends

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "bench/GeneratedUnit.h"
#include "index/UnitScanner.h"
#include "index/tests/FpcSources.h"
#include "rtl/TStringList.h"

namespace {

using namespace kelvadin;

// Every heap allocation of the process is counted.
std::size_t allocations = 0;

}  // namespace

// Out of line, all of them: where gcc inlines them it takes the malloc in
// one and the free in another for a mismatched pair, and warns.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t alignment) {
    ++allocations;
    auto align = static_cast<std::size_t>(alignment);
    if (void* p = std::aligned_alloc(align, (size + align - 1) / align * align))
        return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

struct Unit {
    std::string name;
    std::string path;
    std::size_t bytes = 0;
    std::size_t lines = 0;
};

std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / "kelvadin-bench";
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

Unit WriteUnit(const std::filesystem::path& folder, const std::string& name,
               const std::string& text) {
    Unit unit{name, (folder / (name + ".pas")).string(), text.size(),
              static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r'))};
    std::ofstream(unit.path, std::ios::binary) << text;
    return unit;
}

// Heap allocations for each entry of one scan into a new list, as a single
// run of kelvadin-routines makes them.
double FirstScanAllocationsPerEntry(const rtl::String255& fileName) {
    index::TListp list;
    rtl::TStringList objects;
    objects.Add("All");
    std::size_t before = allocations;
    index::ScanUnit(fileName.view(), list, objects);
    double made = static_cast<double>(allocations - before);
    double entries = static_cast<double>(list.Count());
    index::FreeEntries(list);
    return entries > 0 ? made / entries : made;
}

// Repeated scans into one list, as the browser rescans a unit: the list
// keeps the memory of its entries for the next scan.
void ScanFile(benchmark::State& state, const Unit& unit) {
    const rtl::String255 fileName(unit.path);
    const double firstScan = FirstScanAllocationsPerEntry(fileName);
    index::TListp list;
    rtl::TStringList objects;
    objects.Add("All");
    std::size_t before = allocations;
    std::size_t entries = 0;
    for (auto _ : state) {
        index::ScanUnit(fileName.view(), list, objects);
        entries = static_cast<std::size_t>(list.Count());
        benchmark::DoNotOptimize(list.List());
    }
    double allocationsPerScan =
        static_cast<double>(allocations - before) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * unit.bytes));
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(unit.lines),
                                                   benchmark::Counter::kIsIterationInvariantRate);
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["allocs/entry"] =
        entries ? allocationsPerScan / static_cast<double>(entries) : allocationsPerScan;
    state.counters["allocs/entry 1st"] = firstScan;
    index::FreeEntries(list);
}

// The largest units by routines: code rather than tables.
std::vector<Unit> LargestFpcUnits(const std::filesystem::path& folder, std::size_t count) {
    struct Candidate {
        std::string path;
        std::string text;
        int entries;
    };
    std::vector<Candidate> candidates;
    for (const std::string& path : index::testing::PascalFiles()) {
        // Units, not include files; large ones only.
        if (std::filesystem::path(path).extension() == ".inc")
            continue;
        if (std::filesystem::file_size(path) < 200000)
            continue;
        std::string text = index::testing::WithCrLf(index::testing::ReadBytes(path));
        index::TListp list;
        rtl::TStringList objects;
        index::ScanText(text, list, objects);
        candidates.push_back({path, std::move(text), list.Count()});
        index::FreeEntries(list);
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.entries > b.entries; });
    std::vector<Unit> units;
    for (std::size_t i = 0; i < candidates.size() && i < count; ++i) {
        std::string name = std::filesystem::path(candidates[i].path).stem().string();
        units.push_back(WriteUnit(folder, "fpc-" + name, candidates[i].text));
    }
    return units;
}

// The units measured: the two generated shapes and the largest units of
// the Free Pascal sources, written as files into folder.
std::vector<Unit> WriteUnits(const std::filesystem::path& folder) {
    std::vector<Unit> units = {
        WriteUnit(folder, "generated-32767-lines", bench::GenerateUnit(32767)),
        WriteUnit(folder, "generated-dense-32767-lines", bench::GenerateDenseUnit(32767)),
    };
    std::vector<Unit> fpc = LargestFpcUnits(folder, 3);
    units.insert(units.end(), fpc.begin(), fpc.end());
    if (fpc.empty())
        std::fprintf(stderr, "fpc-source is not installed: only the generated units\n");
    return units;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.starts_with("--write-units=")) {
            std::filesystem::path folder(std::string(arg.substr(14)));
            std::filesystem::create_directories(folder);
            for (const Unit& unit : WriteUnits(folder))
                std::printf("%s\n", unit.path.c_str());
            return 0;
        }
    }
    std::vector<Unit> units = WriteUnits(Folder());
    for (const Unit& unit : units) {
        benchmark::RegisterBenchmark(("ScanUnit/" + unit.name).c_str(),
                                     [unit](benchmark::State& state) { ScanFile(state, unit); })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
    return 0;
}
