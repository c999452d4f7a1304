// The text codec on 50 MB, beside coreutils "base64" on the same bytes. Figures are MB/s of
// payload (the bytes before encoding) for both directions. base64 runs as a child process
// through std::system with its input and output in files, so its figures include starting the
// process and the file I/O; they are measured in wall-clock time.
#include "codec/TextCodec.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr std::size_t kPayloadBytes = 50u * 1024u * 1024u;

const std::string& Payload()
{
    static const std::string payload = []
    {
        std::mt19937 random(1234);
        std::string bytes(kPayloadBytes, '\0');
        for (char& b : bytes)
            b = static_cast<char>(random() & 0xFF);
        return bytes;
    }();
    return payload;
}

void BM_CodecEncode(benchmark::State& state)
{
    PrepareCodec(0);
    const std::string& payload = Payload();
    std::vector<char> buffer;
    AllocEncodeBuffer(payload.size(), buffer);
    for (auto _ : state)
    {
        EncodeText(buffer.data(), reinterpret_cast<const std::uint8_t*>(payload.data()),
                   payload.size());
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload.size()));
}

void BM_CodecDecode(benchmark::State& state)
{
    PrepareCodec(0);
    const std::string text = EncodeBytes(Payload());
    std::vector<std::uint8_t> out(GetDecodedLength(text.c_str()));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(DecodeText(text.c_str(), out.data()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Payload().size()));
}

// Files for base64 in a folder of their own, removed at exit.
struct SBase64Files
{
    std::filesystem::path folder;
    std::string raw, encoded, decoded;

    SBase64Files()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vlcr-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
        raw = (folder / "raw").string();
        encoded = (folder / "encoded").string();
        decoded = (folder / "decoded").string();
        std::ofstream(raw, std::ios::binary) << Payload();
        Run("base64 -w 76 " + raw + " > " + encoded);
    }
    ~SBase64Files() { std::filesystem::remove_all(folder); }
    static void Run(const std::string& command)
    {
        if (std::system(command.c_str()) != 0)
            std::abort();
    }
};

const SBase64Files& Base64Files()
{
    static const SBase64Files files;
    return files;
}

void BM_CoreutilsBase64Encode(benchmark::State& state)
{
    const SBase64Files& files = Base64Files();
    for (auto _ : state)
        SBase64Files::Run("base64 -w 76 " + files.raw + " > " + files.encoded);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPayloadBytes));
}

void BM_CoreutilsBase64Decode(benchmark::State& state)
{
    const SBase64Files& files = Base64Files();
    for (auto _ : state)
        SBase64Files::Run("base64 -d " + files.encoded + " > " + files.decoded);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPayloadBytes));
}
} // namespace

BENCHMARK(BM_CodecEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodecDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoreutilsBase64Encode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CoreutilsBase64Decode)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
