#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Graphics/ISharedBitmap.h"
#include "Vela/Graphics/ISharedImage.h"
#include "Vela/Graphics/NativeImage.h"

#include <cstddef>
#include <memory>
#include <unordered_map>

namespace Vela::Graphics
{
// The classic text hash: h becomes 5 × h + each byte taken as signed.
// Thread: any.
std::size_t HashKeyText(char const* text);

// Hashes key texts with HashKeyText.
struct CKeyTextHash
{
    std::size_t operator()(Core::CCharString const& key) const { return HashKeyText(key); }
};

// The cache of a skin's pictures, held by the GUI resources manager: it loads each file once
// and builds each derived picture once, keeps a share of everything and answers new shares,
// which the caller deletes. Failed loads of plain images are remembered. A null path counts as
// empty, and an empty path answers null without touching the cache. A file not loaded yet is
// decoded only when mayDecode takes its size from its header (an empty check takes all), and
// only until shouldStop stops the decode between two rows (an empty check never stops); a
// picture refused or stopped answers null and is not remembered, and a cached one is asked of
// neither.
// Thread: GUI.
class CGraphicResourcesManager
{
public:
    CGraphicResourcesManager();
    ~CGraphicResourcesManager();
    CGraphicResourcesManager(CGraphicResourcesManager const&) = delete;
    CGraphicResourcesManager& operator=(CGraphicResourcesManager const&) = delete;

    // The picture of the file; hasAlpha, when given, says whether it has alpha (false first).
    ISharedImage* GetImage(char const* path, bool* hasAlpha, PictureSizeCheck const& mayDecode = {},
                           PictureStopCheck const& shouldStop = {});
    // The picture with the mask's grey levels as its alpha; the plain picture for an empty mask
    // path or a missing (or refused) mask file, which is tried again on the next request.
    ISharedImage* GetImage(char const* path, char const* maskPath, bool* hasAlpha,
                           PictureSizeCheck const& mayDecode = {}, PictureStopCheck const& shouldStop = {});
    // An 8-bit grey bitmap of the picture's alpha; null for a missing or opaque picture.
    ISharedBitmap* GetAlphaBitmap(char const* path);
    // The picture drawn as 8-bit grey over black; mayDecode is asked for the file at the
    // bitmap's depth, 8 bits.
    ISharedBitmap* GetMaskBitmap(char const* path, PictureSizeCheck const& mayDecode = {},
                                 PictureStopCheck const& shouldStop = {});
    // Everything with all, otherwise only what no caller holds any more; failed loads stay
    // remembered unless all.
    void Clear(bool all);
    // The uncached combination: the plain picture with maskMissing (when given) set when the
    // mask file gives no picture; null when shouldStop stopped either decode.
    ISharedImage* LoadMaskedImage(char const* path, char const* maskPath, bool* maskMissing, bool* hasAlpha,
                                  PictureSizeCheck const& mayDecode = {}, PictureStopCheck const& shouldStop = {});

private:
    struct CImageEntry
    {
        // None for a failed load.
        std::unique_ptr<ISharedImage> m_Image;
        bool m_HasAlpha = false;
    };
    using CImageMap = std::unordered_map<Core::CCharString, CImageEntry, CKeyTextHash>;
    using CBitmapMap = std::unordered_map<Core::CCharString, std::unique_ptr<ISharedBitmap>, CKeyTextHash>;

    // A share of the stored image with its flag; null, the flag untouched, for a failed load.
    static ISharedImage* Answer(CImageEntry const& entry, bool* hasAlpha);
    // Keeps a share of the image, or none for a failed load, under the key.
    void Store(Core::CCharString const& key, ISharedImage const* image, bool hasAlpha);

    CImageMap m_Images;
    CBitmapMap m_Bitmaps;
};
}
