// Reading a 4 MB GI system core (one 4 MB block among small fields) through the GI file
// stream's 4096-byte pages over the engine's file layer, beside one fread of the same file.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include "Platform/GIKit/PrecomputedData.h"
#include "Runtime/GI/Enlighten/GIDataFiles.h"
#include "Runtime/GI/Enlighten/OrvexGeoStream.h"
#include "Runtime/Serialize/FileSystem/FileAccessor.h"
#include "Tools/GIDataWriter/GIDataWriter.h"

namespace
{
constexpr size_t kBlockSize = 4u * 1024u * 1024u;

const std::string& CoreFile()
{
    static const std::string path = [] {
        const std::string folder = (std::filesystem::temp_directory_path() / "orvex-bench-gi").string();
        Enlighten::RadSystemCoreHeader header = {};
        header.environmentResolution = Enlighten::kEnvironmentResolution;
        std::vector<GIBlockBytes> blocks = {{1, 0, std::string(kBlockSize, 'g')}, {2, 0, "a"}, {3, 0, "b"}};
        WriteGIDataFile(folder, "core.rsc.neo", MakeRadSystemCoreFile(header, blocks));
        return folder + "/core.rsc.neo";
    }();
    return path;
}

void GIStreamReadsSystemCore(benchmark::State& state)
{
    const std::string& path = CoreFile();
    for (auto _ : state)
    {
        FileAccessor file;
        if (!file.OpenPath(path.c_str(), kFileRead, 3))
        {
            state.SkipWithError("cannot open the core file");
            return;
        }
        OrvexGeoStream stream(file);
        Enlighten::RadSystemCore* core = Enlighten::ReadRadSystemCore(stream, kGISystemCoreSelection);
        benchmark::DoNotOptimize(core);
        Enlighten::ReleaseRadSystemCore(core);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBlockSize));
}
BENCHMARK(GIStreamReadsSystemCore)->Unit(benchmark::kMillisecond);

void OneFreadOfTheSameFile(benchmark::State& state)
{
    const std::string& path = CoreFile();
    const size_t size = std::filesystem::file_size(path);
    std::vector<char> buffer(size);
    for (auto _ : state)
    {
        FILE* file = std::fopen(path.c_str(), "rb");
        if (!file)
        {
            state.SkipWithError("cannot open the core file");
            return;
        }
        benchmark::DoNotOptimize(std::fread(buffer.data(), 1, size, file));
        std::fclose(file);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBlockSize));
}
BENCHMARK(OneFreadOfTheSameFile)->Unit(benchmark::kMillisecond);
} // namespace
