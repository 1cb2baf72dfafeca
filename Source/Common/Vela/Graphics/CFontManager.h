#pragma once

#include "Platform/Locks/CMutex.h"
#include "Vela/Graphics/CFontDescription.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Platform::ObjC
{
struct Object;
}

namespace Vela::Graphics
{
class CNativeFontHolder;

// One native font per distinct description (as IsSameFont tells them apart), made on first
// use and kept while shared fonts hold references to it. Process-wide; derived classes stand
// in for it in tests.
// Thread: any. Takes the manager's lock: the editors of several effects, and effects closed on
// several host threads at once, share it.
class CFontManager
{
public:
    static CFontManager& GetInstance();

    // Releases the native fonts of entries still held.
    virtual ~CFontManager();
    CFontManager(CFontManager const&) = delete;
    CFontManager& operator=(CFontManager const&) = delete;

    // One more reference to the description's native font, made on first use; it may be
    // null, and a null is kept like any font.
    virtual Platform::ObjC::Object* AcquireFont(IFontDescription const& description);
    // Gives a reference back; the last one releases the native font. Nothing for a
    // description without an entry.
    virtual void ReleaseFont(IFontDescription const& description);

    // The entries alive and the references one holds (0 without an entry).
    int GetEntryCount() const;
    int GetReferenceCount(IFontDescription const& description) const;

protected:
    CFontManager();

private:
    struct CEntry;
    using CBucket = std::vector<std::unique_ptr<CEntry>>;

    CBucket& GetBucket(IFontDescription const& description);
    CBucket const& GetBucket(IFontDescription const& description) const;
    void GrowFor(int count);

    mutable Platform::Locks::CMutex m_Lock{Platform::Locks::ELock::GUITables};
    std::vector<CBucket> m_Buckets;
    int m_EntryCount = 0;
};
}
