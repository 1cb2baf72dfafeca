#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/System/IClipboard.h"

namespace Vela::System
{
// The system clipboard on a pasteboard (the general NSPasteboard for the image's own): each
// format is a pasteboard type of the same name holding its bytes as NSData. An operation on an
// object that is no NSPasteboard fails.
// Thread: GUI.
class CClipboard : public virtual IClipboard
{
public:
    // The image's clipboard over the general pasteboard, made on first use under a thread-safe
    // guard; it lives until the image unloads and is released before the Cocoa runtime goes.
    // Thread: any; its operations GUI.
    static CClipboard& GetInstance();

    // Retains the pasteboard while it lives.
    explicit CClipboard(Platform::ObjC::Object* pasteboard);
    ~CClipboard() override;
    CClipboard(CClipboard const&) = delete;
    CClipboard& operator=(CClipboard const&) = delete;

    // Declares no types, which empties the pasteboard; true on a pasteboard.
    bool Clear() override;
    // Adds the format to the pasteboard's types unless it is there, then stores a copy of the
    // bytes under it; false for a null format, negative size or null bytes with a size, and
    // when the pasteboard refuses.
    bool SetData(void const* bytes, std::int32_t size, char const* format) override;
    bool IsFormatAvailable(char const* format) override;
    std::unique_ptr<Vela::Core::IConstBuffer> GetFormatData(char const* format) override;
    std::unique_ptr<Vela::Containers::IConstValueIterator<char const*>> CreateFormatsIterator() override;

private:
    // The pasteboard, or null when the object held is none.
    Platform::ObjC::Object* GetPasteboard() const;

    Platform::ObjC::Object* m_Pasteboard;
};

// A new NSString of the type name that the caller releases, after adding the name to the
// pasteboard's types (addTypes:owner: with a one-element array, no owner) when they lack it;
// nil, touching nothing, for a null name or one that is no UTF-8. Opens its own pool scope.
// Thread: GUI.
Platform::ObjC::Object* EnsurePasteboardType(Platform::ObjC::Object* pasteboard, char const* type);
}
