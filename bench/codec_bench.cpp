// The text codec on 50 MB, beside coreutils "base64" on the same bytes. Figures are MB/s of
// payload (the bytes before encoding) for both directions. base64 runs as a child process
// through std::system with its input and output in files, so its figures include starting the
// process and the file I/O; they are measured in wall-clock time.
#include "BuildFolders.h"
#include "codec/TextCodec.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>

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

// The whole tool path on a 50 MB XML file, beside base64 on the same file: vlcr-data reads,
// encodes or decodes and writes its file atomically (temporary file, flush to disk, rename).
// Peak memory is measured by GNU time, which the benchmark needs at /usr/bin/time (its start
// adds a little to the times of both). The variable
// VLCR_DATA_TOOL names another build of the tool to measure (an earlier one, to compare).
std::string ToolPath()
{
    const char* other = std::getenv("VLCR_DATA_TOOL");
    return other && *other ? std::string(other)
                           : std::string(buildfolders::Build()) + "/bin/vlcr-data";
}

struct SXmlFiles
{
    std::filesystem::path folder;
    std::string xml, encoded, decoded, base64, base64Decoded;
    std::size_t size = 0;

    SXmlFiles()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vlcr-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
        xml = (folder / "in.xml").string();
        encoded = (folder / "in.enc").string();
        decoded = (folder / "out.xml").string();
        base64 = (folder / "in.b64").string();
        base64Decoded = (folder / "out.b64.xml").string();
        std::string text = "<?xml version=\"1.0\"?>\r\n<Catalog>\r\n";
        for (int i = 0; text.size() < kPayloadBytes; ++i)
            text += "<I ID=\"U" + std::to_string(i) +
                    "\" Name=\"Unit caj\xC3\xB3n\" X_1=\"60cm\"/>\r\n";
        text += "</Catalog>\r\n";
        size = text.size();
        std::ofstream(xml, std::ios::binary) << text;
        SBase64Files::Run(ToolPath() + " encode " + xml + " " + encoded);
        SBase64Files::Run("base64 -w 76 " + xml + " > " + base64);
    }
    ~SXmlFiles() { std::filesystem::remove_all(folder); }
};

const SXmlFiles& XmlFiles()
{
    static const SXmlFiles files;
    return files;
}

// The command's own peak memory, as GNU time reports it, as a multiple of the file. (The
// children's usage getrusage gives would include the shell that std::system starts, which
// counts this process's memory before it runs the command.)
std::string PeakFile()
{
    return (XmlFiles().folder / "peak").string();
}

void ReportPeak(benchmark::State& state, std::size_t size)
{
    std::ifstream in(PeakFile());
    double kilobytes = 0;
    in >> kilobytes;
    state.counters["peak_x"] = kilobytes * 1024.0 / static_cast<double>(size);
}

double ChildrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs a command on the XML file under GNU time, as the tool and base64 alike, and reports
// besides the wall time "cpu_ms", the processor time of the command (with its shell and GNU
// time, a millisecond or two) per run: on a shared machine the fairer of the two to compare,
// and "peak_x", its peak memory as a multiple of the file.
void RunOnXml(benchmark::State& state, const std::string& command)
{
    const SXmlFiles& files = XmlFiles();
    const std::string timed = "/usr/bin/time -f %M -o " + PeakFile() + " " + command;
    double cpu = 0;
    for (auto _ : state)
    {
        const double before = ChildrenCpuSeconds();
        SBase64Files::Run(timed);
        cpu += ChildrenCpuSeconds() - before;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.size));
    state.counters["cpu_ms"] = cpu * 1000.0 / static_cast<double>(state.iterations());
    ReportPeak(state, files.size);
}

void BM_ToolEncode(benchmark::State& state)
{
    const SXmlFiles& files = XmlFiles();
    RunOnXml(state, ToolPath() + " encode " + files.xml + " " + files.encoded);
}

void BM_ToolDecode(benchmark::State& state)
{
    const SXmlFiles& files = XmlFiles();
    RunOnXml(state, ToolPath() + " decode " + files.encoded + " " + files.decoded);
}

// GNU time writes no output of its own into the redirected file: it reports to its -o file.
void BM_Base64EncodeXml(benchmark::State& state)
{
    const SXmlFiles& files = XmlFiles();
    RunOnXml(state, "base64 -w 76 " + files.xml + " > " + files.base64);
}

void BM_Base64DecodeXml(benchmark::State& state)
{
    const SXmlFiles& files = XmlFiles();
    RunOnXml(state, "base64 -d " + files.base64 + " > " + files.base64Decoded);
}
} // namespace

BENCHMARK(BM_CodecEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodecDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoreutilsBase64Encode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CoreutilsBase64Decode)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_Base64EncodeXml)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ToolEncode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Base64DecodeXml)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ToolDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
