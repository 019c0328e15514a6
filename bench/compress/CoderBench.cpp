// Speed of the coders and decoders on 64 MiB page-cached files (read in
// place, written to /dev/null), so that only the coding is measured,
// reported as bytes of the uncompressed data per second, beside memcpy of
// the same 64 MiB: a coder cannot beat copying its output. The CPU time is
// the whole process's, so that work on a second thread is counted; Time is
// the wall-clock time.

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <benchmark/benchmark.h>

#include "BenchData.h"
#include "compress/ByteHistogram.h"
#include "compress/HuffmanCoder.h"
#include "compress/HuffmanDecoder.h"
#include "compress/RleCoder.h"
#include "compress/RleDecoder.h"

namespace {

using bench_data::Kind;
constexpr std::size_t kSize = 64u << 20;

template <typename Run>
void runOnFile(benchmark::State& state, const std::string& path, Run run)
{
    std::FILE* out = std::fopen("/dev/null", "wb");
    if (!out) throw std::runtime_error("cannot open /dev/null");
    for (auto _ : state) {
        std::FILE* in = std::fopen(path.c_str(), "rb");
        if (!in) throw std::runtime_error("cannot open " + path);
        run(in, out);
        std::fclose(in);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kSize));
    std::fclose(out);
}

void Memcpy(benchmark::State& state)
{
    const std::string& from = bench_data::input(Kind::Random, kSize);
    std::unique_ptr<char[]> to(new char[kSize]);
    for (auto _ : state) {
        std::memcpy(to.get(), from.data(), kSize);
        benchmark::DoNotOptimize(to.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kSize));
}

// The Huffman encoder's first pass on its own, on one thread, in memory: a
// bound on what the encoder can reach per core.
void CountBytes(benchmark::State& state, Kind kind)
{
    const std::string& data = bench_data::input(kind, kSize);
    for (auto _ : state) {
        std::array<std::uint64_t, 256> counts{};
        packwell::compress::countBytes(reinterpret_cast<const std::uint8_t*>(data.data()), data.size(), counts);
        benchmark::DoNotOptimize(counts);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kSize));
}

void HuffmanEncode(benchmark::State& state, Kind kind)
{
    runOnFile(state, bench_data::inputFile(kind, kSize), [](std::FILE* in, std::FILE* out) {
        benchmark::DoNotOptimize(packwell::compress::huffmanEncode(in, out));
    });
}

void HuffmanDecode(benchmark::State& state, Kind kind)
{
    runOnFile(state, bench_data::packedFile(kind, kSize, "huf"), [](std::FILE* in, std::FILE* out) {
        benchmark::DoNotOptimize(packwell::compress::huffmanDecode(in, out));
    });
}

void RleEncode(benchmark::State& state, Kind kind)
{
    runOnFile(state, bench_data::inputFile(kind, kSize), [](std::FILE* in, std::FILE* out) {
        benchmark::DoNotOptimize(packwell::compress::rleEncode(in, out));
    });
}

void RleDecode(benchmark::State& state, Kind kind)
{
    runOnFile(state, bench_data::packedFile(kind, kSize, "rle"), [](std::FILE* in, std::FILE* out) {
        benchmark::DoNotOptimize(packwell::compress::rleDecode(in, out));
    });
}

}  // namespace

BENCHMARK(Memcpy)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(CountBytes, text, Kind::Text)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(HuffmanEncode, text, Kind::Text)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(HuffmanEncode, mixed, Kind::Mixed)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(HuffmanEncode, random, Kind::Random)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(HuffmanDecode, text, Kind::Text)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(HuffmanDecode, mixed, Kind::Mixed)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(HuffmanDecode, random, Kind::Random)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(RleEncode, run_heavy, Kind::RunHeavy)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(RleEncode, mixed, Kind::Mixed)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(RleEncode, random, Kind::Random)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(RleDecode, run_heavy, Kind::RunHeavy)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(RleDecode, mixed, Kind::Mixed)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(RleDecode, random, Kind::Random)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(Memcpy)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
