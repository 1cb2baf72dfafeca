/*
 * Carries out clipboard operations by sending Objective-C messages to a retained pasteboard.
 * Clear, SetData and the read operations first fetch the checked pasteboard and give up with false
 * or null when there is none. Writing goes through EnsurePasteboardType, so that a type is
 * declared before bytes are stored under it; reading looks up a temporary name. Autorelease pools
 * bound the temporaries, and a result that must outlive its pool is retained by the buffer or
 * iterator wrapped around it.
 */
#include "Vela/System/MacOSX/CClipboard.h"

#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/Pasteboard.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"
#include "Vela/System/MacOSX/CNSDataBuffer.h"
#include "Vela/System/MacOSX/COSXClipboardFormatsIter.h"

namespace Vela::System
{
namespace
{
using Platform::ObjC::Object;
using Platform::ObjC::Send;

Platform::ObjC::Selector Sel(char const* name)
{
    return Platform::ObjC::RegisterSelector(name);
}

// Whether the pasteboard's types hold the name (an NSString).
bool HasType(Object* pasteboard, Object* name)
{
    Object* const types = Send<Object*>(pasteboard, Sel("types"));
    // A message to nil answers 0, which would read as a match at index 0, so missing types are
    // ruled out first.
    return types != nullptr && Send<std::int64_t>(types, Sel("indexOfObject:"), name) != Platform::Cocoa::NSNotFound;
}

// A new NSString of the UTF-8 name, nil for text that is no UTF-8.
Object* CreateName(char const* name)
{
    // The caller owns the string and must release or autorelease it. The name must not be null;
    // callers test that before they get here.
    return Send<Object*>(Platform::ObjC::CreateInstance(Vela::GUI::OSXGUIUtils::FindRuntimeClass("NSString")),
                         Sel("initWithUTF8String:"), name);
}
}

Object* EnsurePasteboardType(Object* pasteboard, char const* type)
{
    if (type == nullptr)
        return nullptr;
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    Object* const name = CreateName(type);
    // The name is owned, not autoreleased, so it is still valid for the caller after the pool
    // closes.
    if (name == nullptr || HasType(pasteboard, name))
        return name;
    Object* const added =
        Send<Object*>(Platform::ObjC::CreateInstance(Vela::GUI::OSXGUIUtils::FindRuntimeClass("NSMutableArray")),
                      Sel("initWithCapacity:"), std::int64_t{1});
    Send<void>(added, Sel("addObject:"), name);
    // Adding keeps the types already declared and their data; declareTypes:owner:, as Clear uses
    // it, would drop them.
    Send<std::int64_t>(pasteboard, Sel("addTypes:owner:"), added, static_cast<Object*>(nullptr));
    // Balances the creation of the array only; the reference to the name passes to the caller.
    Send<void>(added, Sel("release"));
    return name;
}

CClipboard& CClipboard::GetInstance()
{
    static CClipboard s_Clipboard(Platform::Cocoa::GetGeneralPasteboard());
    return s_Clipboard;
}

CClipboard::CClipboard(Object* pasteboard)
    : m_Pasteboard(Send<Object*>(pasteboard, Sel("retain")))
{
}

CClipboard::~CClipboard()
{
    Send<void>(m_Pasteboard, Sel("release"));
}

Object* CClipboard::GetPasteboard() const
{
    return Vela::GUI::OSXGUIUtils::CastToClass(m_Pasteboard, Vela::GUI::OSXGUIUtils::FindRuntimeClass("NSPasteboard"));
}

bool CClipboard::Clear()
{
    Object* const pasteboard = GetPasteboard();
    if (pasteboard == nullptr)
        return false;
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    Object* const none = Send<Object*>(Platform::Cocoa::CreateArray(nullptr, 0), Sel("autorelease"));
    // Declaring a new list replaces the old types together with their data, so an empty list
    // leaves nothing behind.
    Send<std::int64_t>(pasteboard, Sel("declareTypes:owner:"), none, static_cast<Object*>(nullptr));
    return true;
}

bool CClipboard::SetData(void const* bytes, std::int32_t size, char const* format)
{
    Object* const pasteboard = GetPasteboard();
    if (pasteboard == nullptr || format == nullptr || size < 0 || (bytes == nullptr && size > 0))
        return false;
    // Comes before the store because the pasteboard takes data only for a type it has declared.
    // The name returned is owned here and released below.
    Object* const type = EnsurePasteboardType(pasteboard, format);
    if (type == nullptr)
        return false;
    Object* const data = Platform::Cocoa::CreateData(bytes, size);
    bool const stored =
        Send<Platform::ObjC::Bool>(pasteboard, Sel("setData:forType:"), data, type) != Platform::ObjC::kNo;
    Send<void>(data, Sel("release"));
    Send<void>(type, Sel("release"));
    return stored;
}

bool CClipboard::IsFormatAvailable(char const* format)
{
    Object* const pasteboard = GetPasteboard();
    if (pasteboard == nullptr || format == nullptr)
        return false;
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    // For a format that is no UTF-8 the name is nil, and autorelease on nil gives nil again, so
    // the test below covers it.
    Object* const name = Send<Object*>(CreateName(format), Sel("autorelease"));
    return name != nullptr && HasType(pasteboard, name);
}

std::unique_ptr<Vela::Core::IConstBuffer> CClipboard::GetFormatData(char const* format)
{
    Object* const pasteboard = GetPasteboard();
    if (pasteboard == nullptr || format == nullptr)
        return nullptr;
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    Object* const name = Send<Object*>(CreateName(format), Sel("autorelease"));
    Object* const data = name == nullptr ? nullptr : Send<Object*>(pasteboard, Sel("dataForType:"), name);
    if (data == nullptr)
        return nullptr;
    // The buffer retains the data while the pool is still open, so the bytes outlive this scope.
    return std::make_unique<CNSDataBuffer>(data);
}

std::unique_ptr<Vela::Containers::IConstValueIterator<char const*>> CClipboard::CreateFormatsIterator()
{
    Object* const pasteboard = GetPasteboard();
    if (pasteboard == nullptr)
        return nullptr;
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    // The iterator retains the array before the pool closes. With nil types it is still made, and
    // its walk is at the end from the start.
    return std::make_unique<COSXClipboardFormatsIter>(Send<Object*>(pasteboard, Sel("types")));
}
}
