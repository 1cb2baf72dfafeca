#include "FuzzSupport.h"

#include "Vela/Serialization/CXmlDataObject.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

namespace Fuzz
{
namespace
{
std::string MakeScratchFolder()
{
    char const* const base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && base[0] == '/' ? base : "/tmp") + "/vela-fuzz-XXXXXX";
    Require(mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
    std::filesystem::create_directories(pattern + "/.config");
    std::filesystem::create_directories(pattern + "/vst");
    setenv("HOME", pattern.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (pattern + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (pattern + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (pattern + "/.cache").c_str(), 1);
    unsetenv("XDG_DOCUMENTS_DIR");
    // Hosted plug-ins are looked for here first; the folder stays empty.
    setenv("VST_PATH", (pattern + "/vst").c_str(), 1);
    unsetenv("LXVST_PATH");
    return pattern;
}

void RemoveScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(GetScratchFolder(), ignored);
}
}

// Read by LeakSanitizer at start. Fontconfig loses a block or two while it parses a font
// configuration, which each chorus image loads once. Its own code has no frame pointers, so
// that its allocations are known by its library alone.
extern "C" __attribute__((visibility("default"))) char const* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

void Require(bool holds, char const* promise)
{
    if (holds)
        return;
    std::fprintf(stderr, "Broken promise: %s\n", promise);
    std::abort();
}

std::string const& GetScratchFolder()
{
    static std::string const s_Folder = MakeScratchFolder();
    // Registered once the folder's name is complete, so that the removal runs before the name
    // goes, and after the objects that later calls make (loaded plug-ins write their settings
    // when they go).
    static bool const s_RemovedAtExit = std::atexit(RemoveScratchFolder) == 0;
    static_cast<void>(s_RemovedAtExit);
    return s_Folder;
}

std::string WriteScratchFile(std::string const& name, std::uint8_t const* data, std::size_t size)
{
    std::string const path = GetScratchFolder() + "/" + name;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<char const*>(data), static_cast<std::streamsize>(size));
    file.close();
    Require(!file.fail(), "the scratch file can be written");
    return path;
}

std::string ReadScratchFile(std::string const& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string PrintedText(Vela::Serialization::CXmlDataObject const& document)
{
    char* text = nullptr;
    Require(document.PrintText(text), "a document with a root prints");
    std::unique_ptr<char[]> const owned(text);
    return text;
}

std::string AsText(std::uint8_t const* data, std::size_t size)
{
    std::string text(reinterpret_cast<char const*>(data), size);
    std::size_t const end = text.find('\0');
    if (end != std::string::npos)
        text.resize(end);
    return text;
}
}
