// The built plug-ins as a host that scans them or loads a project meets them: the library
// loaded (dlopen and the entry's lookup), then 40 instances one after the other, each made
// through VSTPluginMain, opened, set to 48 kHz and blocks of 512, resumed, given one block,
// suspended and closed; then the memory that each further live instance takes. Every
// repetition runs in a process of its own, so that loading and the first instance are as cold
// as in a host. Prints the median over the repetitions of each figure.
//   --repetitions=N  (5)   --busy  every core of the machine kept busy meanwhile
//   --stereo=PATH --mono=PATH  other builds of the plug-ins (an older one, for a comparison)
//   --instances=N  (40; more to profile the making of instances)
#include "ForkedRuns.h"
#include "ScratchHome.h"

#include "VSTTestHost/CHostedPlugin.h"
#include "VSTTestHost/CPluginModule.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int kDefaultInstances = 40;
// Instances kept open together for the memory figure, after one that takes the process's
// one-time share.
constexpr int kLiveInstances = 20;
constexpr int kBlockSize = 512;
constexpr float kSampleRate = 48000.0f;

struct CInstanceFigures
{
    double loadMs;
    double firstMs;
    double furtherMedianMs;
    double furtherMaxMs;
    double heapBytesPerLive;
    double residentBytesPerLive;
};

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double HeapBytesInUse()
{
    struct mallinfo2 const info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

double ResidentBytes()
{
    long pages = 0;
    long resident = 0;
    if (FILE* const file = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(file);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// One block of silence through a started instance.
class CBlockBuffers
{
public:
    explicit CBlockBuffers(Platform::VST2::AEffect const& effect)
        : m_Inputs(static_cast<std::size_t>(std::max(effect.numInputs, 1)), std::vector<float>(kBlockSize))
        , m_Outputs(static_cast<std::size_t>(std::max(effect.numOutputs, 1)), std::vector<float>(kBlockSize))
    {
        for (auto& channel : m_Inputs)
            m_InputPointers.push_back(channel.data());
        for (auto& channel : m_Outputs)
            m_OutputPointers.push_back(channel.data());
    }
    void Process(VSTTestHost::CHostedPlugin& plugin)
    {
        plugin.ProcessReplacing(m_InputPointers.data(), m_OutputPointers.data(), kBlockSize);
    }

private:
    std::vector<std::vector<float>> m_Inputs;
    std::vector<std::vector<float>> m_Outputs;
    std::vector<float*> m_InputPointers;
    std::vector<float*> m_OutputPointers;
};

// Entry to effClose; false when the entry gave no effect.
bool RunOneInstance(Platform::VST2::VSTPluginMainProc entry, std::unique_ptr<CBlockBuffers>& buffers)
{
    VSTTestHost::CHostedPlugin plugin;
    std::string error;
    if (!plugin.Create(entry, error))
        return false;
    plugin.Start(kSampleRate, kBlockSize);
    if (buffers == nullptr)
        buffers = std::make_unique<CBlockBuffers>(*plugin.GetEffect());
    buffers->Process(plugin);
    plugin.Unload();
    return true;
}

bool MeasureInstances(char const* path, int instances, CInstanceFigures& figures)
{
    VSTTestHost::CPluginModule module;
    std::string error;
    auto const loadStart = std::chrono::steady_clock::now();
    if (!module.Load(path, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    figures.loadMs = MillisecondsSince(loadStart);

    // The first instance's buffers are made inside its time; a host has its own beforehand,
    // and they take microseconds.
    std::unique_ptr<CBlockBuffers> buffers;
    std::vector<double> further;
    for (int i = 0; i < instances; ++i)
    {
        auto const start = std::chrono::steady_clock::now();
        if (!RunOneInstance(module.GetEntry(), buffers))
        {
            std::fprintf(stderr, "%s: the entry gave no effect\n", path);
            return false;
        }
        double const elapsed = MillisecondsSince(start);
        if (i == 0)
            figures.firstMs = elapsed;
        else
            further.push_back(elapsed);
    }
    figures.furtherMedianMs = Median(further);
    figures.furtherMaxMs = *std::max_element(further.begin(), further.end());

    std::vector<std::unique_ptr<VSTTestHost::CHostedPlugin>> live;
    auto const open = [&]
    {
        auto plugin = std::make_unique<VSTTestHost::CHostedPlugin>();
        bool const created = plugin->Create(module.GetEntry(), error);
        if (created)
        {
            plugin->Start(kSampleRate, kBlockSize);
            buffers->Process(*plugin);
            live.push_back(std::move(plugin));
        }
        return created;
    };
    live.reserve(kLiveInstances + 1);
    if (!open())
        return false;
    double const heapBefore = HeapBytesInUse();
    double const residentBefore = ResidentBytes();
    for (int i = 0; i < kLiveInstances; ++i)
    {
        if (!open())
            return false;
    }
    figures.heapBytesPerLive = (HeapBytesInUse() - heapBefore) / kLiveInstances;
    figures.residentBytesPerLive = (ResidentBytes() - residentBefore) / kLiveInstances;
    live.clear();
    module.Unload();
    return true;
}

struct COptions
{
    int repetitions = 5;
    int instances = kDefaultInstances;
    bool busy = false;
    char const* stereo = VELA_CHORUS_STEREO;
    char const* mono = VELA_CHORUS_MONO;
};

COptions ReadOptions(int argc, char** argv)
{
    COptions options;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strncmp(argv[i], "--repetitions=", 14) == 0)
            options.repetitions = std::max(1, std::atoi(argv[i] + 14));
        else if (std::strncmp(argv[i], "--instances=", 12) == 0)
            options.instances = std::max(2, std::atoi(argv[i] + 12));
        else if (std::strcmp(argv[i], "--busy") == 0)
            options.busy = true;
        else if (std::strncmp(argv[i], "--stereo=", 9) == 0)
            options.stereo = argv[i] + 9;
        else if (std::strncmp(argv[i], "--mono=", 7) == 0)
            options.mono = argv[i] + 7;
    }
    return options;
}
}

int main(int argc, char** argv)
{
    COptions const options = ReadOptions(argc, argv);
    int const repetitions = options.repetitions;
    bool const busy = options.busy;
    CScratchHome const home;
    struct CProduct
    {
        char const* name;
        char const* path;
    };
    CProduct const products[] = {{"chorus-stereo", options.stereo}, {"chorus-mono", options.mono}};

    // The first run of each plug-in makes its user folders in the scratch home; a host's user
    // has them already.
    for (CProduct const& product : products)
    {
        CInstanceFigures unused{};
        RunInChild([&](CInstanceFigures& figures)
                   { return MeasureInstances(product.path, options.instances, figures); },
                   unused);
    }
    // And they were made long ago: a folder that changed within the last seconds is listed
    // again by every instance.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));

    std::unique_ptr<CBusyCores> busyCores;
    if (busy)
        busyCores = std::make_unique<CBusyCores>();
    std::printf("%d instances one after the other, %d kept live for memory; median of %d process runs%s\n",
                options.instances, kLiveInstances, repetitions, busy ? ", every core busy" : "");
    std::printf("%-14s %10s %12s %18s %14s %16s %16s\n", "plug-in", "load ms", "first ms", "further median ms",
                "further max ms", "heap B/instance", "RSS B/instance");
    int failures = 0;
    for (CProduct const& product : products)
    {
        std::vector<double> load, first, further, furtherMax, heap, resident;
        for (int r = 0; r < repetitions; ++r)
        {
            CInstanceFigures figures{};
            if (!RunInChild([&](CInstanceFigures& f) { return MeasureInstances(product.path, options.instances, f); },
                            figures))
            {
                ++failures;
                continue;
            }
            load.push_back(figures.loadMs);
            first.push_back(figures.firstMs);
            further.push_back(figures.furtherMedianMs);
            furtherMax.push_back(figures.furtherMaxMs);
            heap.push_back(figures.heapBytesPerLive);
            resident.push_back(figures.residentBytesPerLive);
        }
        if (load.empty())
        {
            std::printf("%-14s failed\n", product.name);
            continue;
        }
        std::printf("%-14s %10.2f %12.3f %18.4f %14.3f %16.0f %16.0f\n", product.name, Median(load), Median(first),
                    Median(further), Median(furtherMax), Median(heap), Median(resident));
    }
    return failures == 0 ? 0 : 1;
}
