// Lookups of cached pictures, plain and with a mask, beside the first load of a 256 × 256
// picture with its mask that they save.
#include "Support/PNG/PNGFiles.h"
#include "Vela/Graphics/CGraphicResourcesManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>

namespace
{
using Vela::Graphics::CGraphicResourcesManager;
using Vela::Graphics::ISharedImage;

constexpr int kSide = 256;

// A picture and its mask written once into a folder of their own, removed at the end.
class CPictureFiles
{
public:
    CPictureFiles()
        : m_Folder(std::filesystem::temp_directory_path() /
                   ("vela-resources-benchmark-" + std::to_string(std::random_device()())))
    {
        std::filesystem::create_directory(m_Folder);
        Vela::Testing::CPNGPicture picture;
        picture.width = kSide;
        picture.height = kSide;
        picture.colorType = PNG_COLOR_TYPE_RGBA;
        for (int i = 0; i < kSide * kSide * 4; ++i)
            picture.samples.push_back(static_cast<std::uint8_t>((i * 2654435761u) >> 24));
        m_Image = (m_Folder / "image.png").string();
        Vela::Testing::WritePNG(m_Image, picture);
        picture.colorType = PNG_COLOR_TYPE_RGB;
        picture.samples.resize(std::size_t(kSide) * kSide * 3);
        m_Mask = (m_Folder / "mask.png").string();
        Vela::Testing::WritePNG(m_Mask, picture);
    }
    ~CPictureFiles()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }
    CPictureFiles(CPictureFiles const&) = delete;
    CPictureFiles& operator=(CPictureFiles const&) = delete;

    char const* GetImage() const { return m_Image.c_str(); }
    char const* GetMask() const { return m_Mask.c_str(); }

private:
    std::filesystem::path const m_Folder;
    std::string m_Image;
    std::string m_Mask;
};

CPictureFiles const& GetFiles()
{
    static CPictureFiles const s_Files;
    return s_Files;
}

// maskless: the plain form, whose mask argument is empty.
void RunCachedLookups(benchmark::State& state, char const* mask)
{
    CGraphicResourcesManager cache;
    char const* const path = GetFiles().GetImage();
    std::unique_ptr<ISharedImage> const first(cache.GetImage(path, mask, nullptr));
    if (first == nullptr)
    {
        state.SkipWithError("the picture did not load");
        return;
    }
    for (auto _ : state)
    {
        std::unique_ptr<ISharedImage> const image(cache.GetImage(path, mask, nullptr));
        benchmark::DoNotOptimize(image.get());
    }
    state.SetItemsProcessed(state.iterations());
}

void CachedImage(benchmark::State& state)
{
    RunCachedLookups(state, nullptr);
}
BENCHMARK(CachedImage);

void CachedImageWithMask(benchmark::State& state)
{
    RunCachedLookups(state, GetFiles().GetMask());
}
BENCHMARK(CachedImageWithMask);

// A fresh cache each time: both files decoded and combined, then dropped with the cache.
void FirstLoadWithMask(benchmark::State& state)
{
    for (auto _ : state)
    {
        CGraphicResourcesManager cache;
        std::unique_ptr<ISharedImage> const image(cache.GetImage(GetFiles().GetImage(), GetFiles().GetMask(), nullptr));
        benchmark::DoNotOptimize(image.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FirstLoadWithMask)->Unit(benchmark::kMillisecond);
}
