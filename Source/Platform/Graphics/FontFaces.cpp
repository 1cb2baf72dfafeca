#include "Platform/Graphics/FontFaces.h"

#include "Platform/System/FileStatus.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>

namespace Platform::Graphics
{
namespace
{
// The family every unknown name falls back to, which the system UI font uses too.
char const* const kDefaultFamily = "DejaVu Sans";

struct CConfigDeleter
{
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

struct CPatternDeleter
{
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};

using CPattern = std::unique_ptr<FcPattern, CPatternDeleter>;

// Everything kept between calls. Destroyed when the module is unloaded: Cairo's faces are
// given back (Cairo may keep them in its own caches, but they hold only what Cairo opened)
// and the private configuration is destroyed. Fontconfig itself is never finalised: the
// host may use it.
class CFaceCache
{
public:
    CFaceCache() = default;
    CFaceCache(CFaceCache const&) = delete;
    CFaceCache& operator=(CFaceCache const&) = delete;
    ~CFaceCache() { Clear(); }

    FcConfig* GetConfig()
    {
        if (m_Config == nullptr)
            m_Config.reset(FcInitLoadConfigAndFonts());
        return m_Config.get();
    }
    void SetConfig(FcConfig* config)
    {
        Clear();
        m_Config.reset(config);
    }

    std::map<std::tuple<std::string, bool, bool, bool>, CFontFace const*> m_Resolved;
    std::set<std::string> m_AddedFiles;
    std::map<std::pair<std::string, int>, std::unique_ptr<CFontFace>> m_Faces;

private:
    void Clear()
    {
        m_Resolved.clear();
        m_AddedFiles.clear();
        for (auto& face : m_Faces)
            cairo_font_face_destroy(face.second->cairoFace);
        m_Faces.clear();
    }

    std::unique_ptr<FcConfig, CConfigDeleter> m_Config;
};

CFaceCache& GetCache()
{
    static CFaceCache s_Cache;
    return s_Cache;
}

bool HasTraits(FcPattern* match, CFontTraits const& traits)
{
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    return (weight >= FC_WEIGHT_BOLD) == traits.bold && (slant != FC_SLANT_ROMAN) == traits.italic;
}

// Cairo's face for the matched file, made once per file and face index.
CFontFace const* GetFace(FcPattern* match)
{
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetString(match, FC_FAMILY, 0, &family) != FcResultMatch)
        return nullptr;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    auto key = std::make_pair(std::string(reinterpret_cast<char const*>(file)), index);
    auto& faces = GetCache().m_Faces;
    auto const found = faces.find(key);
    if (found != faces.end())
        return found->second.get();

    CPattern const pattern(FcPatternCreate());
    if (pattern == nullptr || !FcPatternAddString(pattern.get(), FC_FILE, file) ||
        !FcPatternAddInteger(pattern.get(), FC_INDEX, index))
        return nullptr;
    cairo_font_face_t* const cairoFace = cairo_ft_font_face_create_for_pattern(pattern.get());
    if (cairo_font_face_status(cairoFace) != CAIRO_STATUS_SUCCESS)
    {
        cairo_font_face_destroy(cairoFace);
        return nullptr;
    }
    auto face = std::make_unique<CFontFace>();
    face->family = reinterpret_cast<char const*>(family);
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    face->traits = {weight >= FC_WEIGHT_BOLD, slant != FC_SLANT_ROMAN};
    face->cairoFace = cairoFace;
    return faces.emplace(std::move(key), std::move(face)).first->second.get();
}

CFontFace const* Resolve(std::string const& family, CFontTraits const& traits, bool exact)
{
    FcConfig* const config = GetCache().GetConfig();
    CPattern const pattern(FcPatternCreate());
    if (config == nullptr || pattern == nullptr)
        return nullptr;
    auto const* const name = reinterpret_cast<FcChar8 const*>(family.c_str());
    FcPatternAddString(pattern.get(), FC_FAMILY, name);
    // After the name and its aliases, ahead of the configuration's generic fallbacks, so that
    // an unknown family gives the default face on every machine.
    if (!exact)
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<FcChar8 const*>(kDefaultFamily));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, traits.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, traits.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if (!FcConfigSubstitute(config, pattern.get(), FcMatchPattern))
        return nullptr;
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    CPattern const match(FcFontMatch(config, pattern.get(), &result));
    if (match == nullptr)
        return nullptr;
    if (exact)
    {
        FcChar8* matched = nullptr;
        if (FcPatternGetString(match.get(), FC_FAMILY, 0, &matched) != FcResultMatch ||
            FcStrCmpIgnoreCase(matched, name) != 0 || !HasTraits(match.get(), traits))
            return nullptr;
    }
    return GetFace(match.get());
}
}

CFontFace const* FindFontFace(std::string const& family, CFontTraits const& traits, bool exact)
{
    auto key = std::make_tuple(family, traits.bold, traits.italic, exact);
    auto& resolved = GetCache().m_Resolved;
    auto const found = resolved.find(key);
    if (found != resolved.end())
        return found->second;
    CFontFace const* const face = Resolve(family, traits, exact);
    resolved.emplace(std::move(key), face);
    return face;
}

bool UseFontFiles(std::vector<std::string> const& files)
{
    FcConfig* const config = FcConfigCreate();
    if (config == nullptr)
        return false;
    for (std::string const& file : files)
    {
        if (!FcConfigAppFontAddFile(config, reinterpret_cast<FcChar8 const*>(file.c_str())))
        {
            FcConfigDestroy(config);
            return false;
        }
    }
    GetCache().SetConfig(config);
    return true;
}

bool AddFontFile(std::string const& file)
{
    CFaceCache& cache = GetCache();
    if (cache.m_AddedFiles.count(file) != 0)
        return true;
    // FreeType opens what it is given and reads it to the end: a pipe would block the caller
    // (an editor opening in a host's call) until someone writes to it.
    System::FileStatus status;
    if (!System::ReadFileStatus(file.c_str(), status) || status.kind != System::EFileKind::File)
        return false;
    FcConfig* const config = cache.GetConfig();
    auto const* const path = reinterpret_cast<FcChar8 const*>(file.c_str());
    // Fontconfig accepts a readable file without any font in it; count the faces first.
    int faces = 0;
    FcPattern* const first = FcFreeTypeQuery(path, 0, nullptr, &faces);
    if (first == nullptr)
        return false;
    FcPatternDestroy(first);
    if (config == nullptr || faces <= 0 || !FcConfigAppFontAddFile(config, path))
        return false;
    cache.m_AddedFiles.insert(file);
    // A family that fell back to the default face before may now have a face of its own.
    cache.m_Resolved.clear();
    return true;
}
}
