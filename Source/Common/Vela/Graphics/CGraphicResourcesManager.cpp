/*
 * Answers paths with shared pictures from two maps, one for images and one for the grey bitmaps
 * derived from them. A request looks its key up first; on a miss it loads or builds the picture,
 * leaves a share in the map and hands the caller a share of its own. Masked images and bitmaps get
 * their source files through the plain GetImage, so those files are cached under their own paths
 * too. The caller's checks are wrapped on the way to the decoder, so that a refused or stopped
 * load can be told from a failed one.
 */
#include "Vela/Graphics/CGraphicResourcesManager.h"

#include "Vela/Graphics/CDIBBitmap.h"
#include "Vela/Graphics/CSharedImage.h"
#include "Vela/Graphics/ImageHelpers.h"
#include "Vela/Graphics/NativeImage.h"

#include <vector>

namespace Vela::Graphics
{
namespace
{
// Only the starting size; the maps add buckets by themselves as they fill.
constexpr std::size_t kBucketCount = 193;
// The depth the bitmaps know as 8-bit grey, and its bits.
constexpr int kGreyDepth = 1;
constexpr int kGreyBitsPerPixel = 8;

char const* TextOf(char const* path)
{
    return path != nullptr ? path : "";
}

Core::CCharString JoinKey(char const* first, char const* separator, char const* second)
{
    Core::CCharString key(first);
    key.Append(separator, false);
    key.Append(second, false);
    return key;
}

// The check, with refused set once it refused a picture: a refusal is no failed load to
// remember.
PictureSizeCheck NotingRefusal(PictureSizeCheck const& mayDecode, bool& refused)
{
    // Holds references to the check and the flag, so it may be called only while both live, which
    // the load call it is passed to ensures.
    return [&mayDecode, &refused](Core::C2DSize const& size, int bitsPerPixel)
    {
        if (mayDecode && !mayDecode(size, bitsPerPixel))
            refused = true;
        // One refusal holds for the rest of the load, even if the check would take a later
        // picture.
        return !refused;
    };
}

// The check, with refused set once it stopped a decode: a picture cut short is no failed load
// to remember either.
PictureStopCheck NotingStop(PictureStopCheck const& shouldStop, bool& refused)
{
    // An empty check stays empty instead of becoming a wrapper, so a second NotingStop around it
    // still sees that there is none.
    if (!shouldStop)
        return {};
    return [&shouldStop, &refused]
    {
        // Once the flag is set the caller's check is not asked again, and every later question is
        // answered with stop.
        refused = refused || shouldStop();
        return refused;
    };
}

template <class Map, class IsHeld>
void EraseUnheld(Map& map, IsHeld isHeld)
{
    // The keys are copied first, because erasing inside the loop would invalidate the iterator it
    // stands on.
    std::vector<Core::CCharString> keys;
    for (auto const& [key, value] : map)
        if (!isHeld(value))
            keys.push_back(key);
    for (Core::CCharString const& key : keys)
        map.erase(key);
}
}

// For the text ab the hash is 5 × 97 + 98 = 583. A byte above 127 counts as negative and wraps
// around in unsigned arithmetic. Null hashes like the empty text, to 0.
std::size_t HashKeyText(char const* text)
{
    std::size_t hash = 0;
    for (char const* byte = TextOf(text); *byte != '\0'; ++byte)
        hash = 5 * hash + static_cast<std::size_t>(static_cast<signed char>(*byte));
    return hash;
}

CGraphicResourcesManager::CGraphicResourcesManager()
    : m_Images(kBucketCount)
    , m_Bitmaps(kBucketCount)
{
}

CGraphicResourcesManager::~CGraphicResourcesManager()
{
    Clear(true);
}

ISharedImage* CGraphicResourcesManager::GetImage(char const* path, bool* hasAlpha, PictureSizeCheck const& mayDecode,
                                                 PictureStopCheck const& shouldStop)
{
    // Cleared before the first return, so each null answer leaves it false.
    if (hasAlpha != nullptr)
        *hasAlpha = false;
    path = TextOf(path);
    if (*path == '\0')
        return nullptr;
    Core::CCharString const key(path);
    auto const found = m_Images.find(key);
    if (found != m_Images.end())
        return Answer(found->second, hasAlpha);
    bool loadedAlpha = false;
    bool refused = false;
    Platform::Graphics::CNativeImage* const native =
        LoadNativeImage(path, &loadedAlpha, NotingRefusal(mayDecode, refused), NotingStop(shouldStop, refused));
    ISharedImage* const image = native != nullptr ? new CSharedImage(native) : nullptr;
    // A null image is stored as well; the next request then finds the entry and leaves the file
    // alone. After a refusal nothing is stored, so a later request with another check can still
    // load it.
    if (!refused)
        Store(key, image, loadedAlpha);
    if (hasAlpha != nullptr)
        *hasAlpha = loadedAlpha;
    return image;
}

ISharedImage* CGraphicResourcesManager::GetImage(char const* path, char const* maskPath, bool* hasAlpha,
                                                 PictureSizeCheck const& mayDecode, PictureStopCheck const& shouldStop)
{
    maskPath = TextOf(maskPath);
    if (*maskPath == '\0')
        return GetImage(path, hasAlpha, mayDecode, shouldStop);
    path = TextOf(path);
    if (*path == '\0')
        return nullptr;
    Core::CCharString const key = JoinKey(path, "<+>", maskPath);
    auto const found = m_Images.find(key);
    if (found != m_Images.end())
        return Answer(found->second, hasAlpha);
    bool maskMissing = false;
    bool loadedAlpha = false;
    bool refused = false;
    ISharedImage* const image = LoadMaskedImage(path, maskPath, &maskMissing, &loadedAlpha,
                                                NotingRefusal(mayDecode, refused), NotingStop(shouldStop, refused));
    // Without its mask the result is just the plain picture, which must not be kept under the
    // joined key. A null for a plain picture that failed to load is kept.
    if (!maskMissing && !refused)
        Store(key, image, loadedAlpha);
    if (hasAlpha != nullptr)
        *hasAlpha = loadedAlpha;
    return image;
}

ISharedImage* CGraphicResourcesManager::Answer(CImageEntry const& entry, bool* hasAlpha)
{
    if (entry.m_Image == nullptr)
        return nullptr;
    if (hasAlpha != nullptr)
        *hasAlpha = entry.m_HasAlpha;
    return entry.m_Image->Share();
}

void CGraphicResourcesManager::Store(Core::CCharString const& key, ISharedImage const* image, bool hasAlpha)
{
    CImageEntry& entry = m_Images[key];
    // The map takes a share of its own, so the caller may delete its image while the cached one
    // lives on.
    entry.m_Image.reset(image != nullptr ? image->Share() : nullptr);
    entry.m_HasAlpha = hasAlpha;
}

ISharedImage* CGraphicResourcesManager::LoadMaskedImage(char const* path, char const* maskPath, bool* maskMissing,
                                                        bool* hasAlpha, PictureSizeCheck const& mayDecode,
                                                        PictureStopCheck const& shouldStop)
{
    if (maskMissing != nullptr)
        *maskMissing = false;
    // Set only by a stop, not by a refused size. That tells a mask cut short, which makes the
    // answer null, from one refused for its size, which counts as missing.
    bool stopped = false;
    PictureStopCheck const noting = NotingStop(shouldStop, stopped);
    // Both shares are held by smart pointers, so the early returns and the combination below give
    // them back.
    std::unique_ptr<ISharedImage> image(GetImage(path, hasAlpha, mayDecode, noting));
    if (image == nullptr)
        return nullptr;
    std::unique_ptr<ISharedImage> const mask(GetImage(maskPath, nullptr, mayDecode, noting));
    if (mask == nullptr && stopped)
    {
        // The plain picture is not what was asked for, and the mask was no missing file.
        if (hasAlpha != nullptr)
            *hasAlpha = false;
        return nullptr;
    }
    if (mask == nullptr)
    {
        if (maskMissing != nullptr)
            *maskMissing = true;
        // The flag keeps what the plain picture reported, as the mask added nothing.
        return image.release();
    }
    // The combined picture counts as having alpha, whatever the plain one reported.
    if (hasAlpha != nullptr)
        *hasAlpha = true;
    return CreateMaskedImage(*image, *mask).release();
}

ISharedBitmap* CGraphicResourcesManager::GetAlphaBitmap(char const* path)
{
    path = TextOf(path);
    if (*path == '\0')
        return nullptr;
    Core::CCharString key(path);
    // The mask bitmap of the same file lies in this map under the bare path; the suffix keeps the
    // two from answering for each other.
    key.Append(":alpha", false);
    auto const found = m_Bitmaps.find(key);
    if (found != m_Bitmaps.end())
        return found->second->CreateShared();
    bool hasAlpha = false;
    std::unique_ptr<ISharedImage> const image(GetImage(path, &hasAlpha));
    if (image == nullptr || !hasAlpha)
        return nullptr;
    std::unique_ptr<ISharedBitmap> bitmap = CreateAlphaBitmap(*image);
    // A null must not reach m_Bitmaps: the lookups and Clear call through the stored pointer
    // without a test.
    if (bitmap == nullptr)
        return nullptr;
    m_Bitmaps[key].reset(bitmap->CreateShared());
    return bitmap.release();
}

ISharedBitmap* CGraphicResourcesManager::GetMaskBitmap(char const* path, PictureSizeCheck const& mayDecode,
                                                       PictureStopCheck const& shouldStop)
{
    path = TextOf(path);
    if (*path == '\0')
        return nullptr;
    Core::CCharString const key(path);
    auto const found = m_Bitmaps.find(key);
    if (found != m_Bitmaps.end())
        return found->second->CreateShared();
    // Asked as the bitmap that the caller holds, whatever the depth of the picture drawn into it.
    auto const mayDecodeGrey = [&mayDecode](Core::C2DSize const& size, int)
    { return !mayDecode || mayDecode(size, kGreyBitsPerPixel); };
    std::unique_ptr<ISharedImage> const image(GetImage(path, nullptr, mayDecodeGrey, shouldStop));
    if (image == nullptr)
        return nullptr;
    auto bitmap = std::make_unique<CDIBBitmap>(image->GetSize(), kGreyDepth);
    // A bitmap without bits has nothing to draw into, so it is neither cached nor returned.
    if (bitmap->GetBits() == nullptr)
        return nullptr;
    DrawImageIntoBitmap(*image, *bitmap, Core::C2DPoint(0, 0));
    m_Bitmaps[key].reset(bitmap->CreateShared());
    return bitmap.release();
}

void CGraphicResourcesManager::Clear(bool all)
{
    if (all)
    {
        // This forgets the failed loads too, so the next request tries those files again.
        m_Images.clear();
        m_Bitmaps.clear();
        return;
    }
    // A failed load has no image and counts as held, so that it stays remembered.
    EraseUnheld(m_Images, [](CImageEntry const& entry)
                { return entry.m_Image == nullptr || entry.m_Image->GetReferenceCount() != 1; });
    // A count of 1 means that the map's own share is the last one.
    EraseUnheld(m_Bitmaps, [](std::unique_ptr<ISharedBitmap> const& bitmap) { return bitmap->GetShareCount() != 1; });
}
}
