#pragma once

#include "Vela/Core/COwnedText.h"

namespace Vela::System
{
// The loaded image (the plug-in's shared object, a hosted plug-in, the host) that
// holds a given address: its load address, which makes names unique per image, and
// its file, beside which a plug-in's data folder lies.
class CModuleInfo
{
public:
    // The image holding the address; when no image holds it, the base address stays
    // the given one and the path is the running executable's.
    explicit CModuleInfo(void const* address);

    // The image holding the address; null means the image holding this framework, so
    // that a plug-in finds its own file. When no image holds the address, the base
    // address is null and the path is the running executable's.
    // Thread: any.
    static CModuleInfo FromAddress(void const* address = nullptr);

    // The image's real file path (links resolved); the empty text when unknown.
    char const* GetPath() const;
    void* GetBaseAddress() const { return m_BaseAddress; }
    // The path after its last '/', pointing into the path; the empty text when unknown.
    char const* GetFileName() const;

private:
    CModuleInfo(void* baseAddress, char* path);
    // Asks the loader and resolves the file's links.
    static CModuleInfo Find(void const* address);

    void* m_BaseAddress = nullptr;
    Core::COwnedText m_Path;
};
}
