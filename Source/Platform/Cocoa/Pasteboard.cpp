/*
 * Puts an NSPasteboard class with one general pasteboard over the window system's clipboard. To
 * write, declareTypes:owner: takes the clipboard with a list of types and no data, and the set
 * messages then fill in bytes for types on that list. Reads use the image's own contents while it
 * owns the clipboard and ask the foreign owner otherwise. The C++ functions at the end serve plain
 * text: copying sends the same messages, while requesting goes to the clipboard directly and
 * answers through a callback.
 */
#include "Platform/Cocoa/Pasteboard.h"
#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"
#include "Platform/Cocoa/Foundation.h"

#include <algorithm>
#include <atomic>

namespace Platform::Cocoa
{
namespace
{
// Set as the objects below are released; it has no destructor, so it outlives them.
std::atomic<bool> s_PasteboardGone{false};

struct PasteboardSelectors
{
    Selector m_UTF8String = Platform::ObjC::RegisterSelector("UTF8String");
    Selector m_Count = Platform::ObjC::RegisterSelector("count");
    Selector m_ObjectAtIndex = Platform::ObjC::RegisterSelector("objectAtIndex:");
    Selector m_Bytes = Platform::ObjC::RegisterSelector("bytes");
    Selector m_Length = Platform::ObjC::RegisterSelector("length");
    Selector m_Autorelease = Platform::ObjC::RegisterSelector("autorelease");
    Selector m_Release = Platform::ObjC::RegisterSelector("release");
};

PasteboardSelectors const& GetPasteboardSelectors()
{
    static PasteboardSelectors const s_Selectors;
    return s_Selectors;
}

// The clipboard of the window system when this thread may use it.
ISystemClipboard* GetUsableClipboard()
{
    IWindowSystem* const windowSystem = GetUsableWindowSystem();
    return windowSystem == nullptr ? nullptr : windowSystem->GetClipboard();
}

// Leaves the name untouched and answers false for anything but an NSString. Also used for the text
// of setString:forType:, as both are read as UTF-8.
bool ReadName(Object* string, std::string& name)
{
    if (!IsInstanceOf(string, Platform::ObjC::FindClass("NSString")))
        return false;
    name = Send<char const*>(string, GetPasteboardSelectors().m_UTF8String);
    return true;
}

// The names of an NSArray's strings, each once, in their order; other elements are left out.
std::vector<std::string> ReadNames(Object* array)
{
    std::vector<std::string> names;
    if (!IsInstanceOf(array, Platform::ObjC::FindClass("NSArray")))
        return names;
    PasteboardSelectors const& selectors = GetPasteboardSelectors();
    std::int64_t const count = Send<std::int64_t>(array, selectors.m_Count);
    for (std::int64_t index = 0; index < count; ++index)
    {
        std::string name;
        // The search keeps the first of equal names: A, B, A gives A, B. Order matters, as the
        // list is passed on as it stands.
        if (ReadName(Send<Object*>(array, selectors.m_ObjectAtIndex, index), name) &&
            std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    }
    return names;
}

// Counts the changes of the image's ownership, as Cocoa's change count does.
std::int64_t s_ChangeCount = 0;

// Starts from fresh contents, so data stored under an earlier declaration is gone even for a type
// that is declared again. The owner argument is ignored. Answers the new change count, or 0
// without raising it when the clipboard can't be had.
std::int64_t DeclareTypes(Object*, Selector, Object* types, Object*)
{
    ISystemClipboard* const clipboard = GetUsableClipboard();
    ClipboardContents contents;
    contents.m_Types = ReadNames(types);
    if (clipboard == nullptr || !clipboard->Own(std::move(contents)))
        return 0;
    return ++s_ChangeCount;
}

std::int64_t AddTypes(Object*, Selector, Object* types, Object*)
{
    ISystemClipboard* const clipboard = GetUsableClipboard();
    if (clipboard == nullptr)
        return 0;
    std::vector<std::string> names = ReadNames(types);
    ClipboardContents* const owned = clipboard->GetOwnedContents();
    // Without ownership there is nothing to add to, so this takes the clipboard with just these
    // names, as declareTypes:owner: would.
    if (owned == nullptr)
    {
        ClipboardContents contents;
        contents.m_Types = std::move(names);
        return clipboard->Own(std::move(contents)) ? ++s_ChangeCount : 0;
    }
    // The image owns the clipboard: new names go to the end of the list, and data already stored
    // stays.
    for (std::string& name : names)
    {
        if (std::find(owned->m_Types.begin(), owned->m_Types.end(), name) == owned->m_Types.end())
            owned->m_Types.push_back(std::move(name));
    }
    // Told after the list is complete, since the contents were changed in place behind the
    // clipboard's back.
    clipboard->OwnedContentsChanged();
    return ++s_ChangeCount;
}

// Stores bytes only while the image owns the clipboard and only for a type on its list;
// setString:forType: with no declaration before it answers NO.
Bool StoreBytes(Object* type, unsigned char const* bytes, std::size_t length)
{
    ISystemClipboard* const clipboard = GetUsableClipboard();
    ClipboardContents* const owned = clipboard == nullptr ? nullptr : clipboard->GetOwnedContents();
    std::string name;
    if (owned == nullptr || !ReadName(type, name) ||
        std::find(owned->m_Types.begin(), owned->m_Types.end(), name) == owned->m_Types.end())
        return Platform::ObjC::kNo;
    // Replaces earlier bytes of the type. A length of 0 still makes an entry, so a later read
    // finds empty data rather than none.
    owned->m_Data[name].assign(bytes, bytes + length);
    clipboard->OwnedContentsChanged();
    return Platform::ObjC::kYes;
}

Bool SetData(Object*, Selector, Object* data, Object* type)
{
    if (!IsInstanceOf(data, Platform::ObjC::FindClass("NSData")))
        return Platform::ObjC::kNo;
    PasteboardSelectors const& selectors = GetPasteboardSelectors();
    auto const* const bytes = static_cast<unsigned char const*>(Send<void const*>(data, selectors.m_Bytes));
    // The length message answers a signed 64-bit number, so it is sent with that type and
    // converted afterwards.
    return StoreBytes(type, bytes, static_cast<std::size_t>(Send<std::int64_t>(data, selectors.m_Length)));
}

Bool SetString(Object*, Selector, Object* string, Object* type)
{
    std::string text;
    if (!ReadName(string, text))
        return Platform::ObjC::kNo;
    return StoreBytes(type, reinterpret_cast<unsigned char const*>(text.data()), text.size());
}

// The bytes of the type, from the local copy or the owner.
bool ReadBytes(Object* type, std::vector<unsigned char>& bytes)
{
    ISystemClipboard* const clipboard = GetUsableClipboard();
    std::string name;
    if (clipboard == nullptr || !ReadName(type, name))
        return false;
    // While the image owns the clipboard its own contents are the whole answer: a type declared
    // but not yet filled reads as missing, and nobody else is asked.
    if (ClipboardContents const* const owned = clipboard->GetOwnedContents())
    {
        auto const found = owned->m_Data.find(name);
        if (found == owned->m_Data.end())
            return false;
        bytes = found->second;
        return true;
    }
    return clipboard->ReadForeignData(name, bytes);
}

Object* GetDataForType(Object*, Selector, Object* type)
{
    std::vector<unsigned char> bytes;
    if (!ReadBytes(type, bytes))
        return nullptr;
    Object* const data = CreateData(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    // CreateData gives a reference that belongs to this function; autorelease passes the object on
    // without the caller having to release it.
    return Send<Object*>(data, GetPasteboardSelectors().m_Autorelease);
}

Object* GetStringForType(Object*, Selector, Object* type)
{
    std::vector<unsigned char> bytes;
    if (!ReadBytes(type, bytes))
        return nullptr;
    // Built from the full range of bytes, so that a NUL inside is still there to be found by the
    // test below.
    std::string const text(bytes.begin(), bytes.end());
    // Text with a NUL inside is no string of the clipboard's.
    if (text.find('\0') != std::string::npos)
        return nullptr;
    return Send<Object*>(CreateString(text.c_str()), GetPasteboardSelectors().m_Autorelease);
}

Object* GetTypes(Object*, Selector)
{
    std::vector<std::string> names;
    if (ISystemClipboard* const clipboard = GetUsableClipboard())
    {
        ClipboardContents const* const owned = clipboard->GetOwnedContents();
        // Own types come in the order of declaration, foreign ones as the clipboard reports them.
        names = owned != nullptr ? owned->m_Types : clipboard->ReadForeignTypes();
    }
    std::vector<Object*> strings;
    for (std::string const& name : names)
    {
        // A name that can't be made into a string is left out, so the array may be shorter than
        // the list of names.
        if (Object* const string = CreateString(name.c_str()))
            strings.push_back(string);
    }
    Object* const array = CreateArray(strings.data(), static_cast<std::int64_t>(strings.size()));
    PasteboardSelectors const& selectors = GetPasteboardSelectors();
    // The array holds its own references by now, so those from CreateString are given up. Doing
    // this before CreateArray would hand it dead strings.
    for (Object* const string : strings)
        Send<void>(string, selectors.m_Release);
    return Send<Object*>(array, selectors.m_Autorelease);
}

// The class, the general pasteboard and the string type; made after the runtime, so released
// before it goes.
class CPasteboardObjects
{
public:
    CPasteboardObjects()
    {
        // Statics are destroyed in the reverse order of their completed construction. What these
        // two calls set up is complete before this constructor ends, so it is still there when the
        // destructor sends its releases. FindClass below needs NSObject registered too.
        Platform::ObjC::EnsureRuntime();
        EnsureFoundation();
        Class* const pasteboardClass =
            Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSObject"), "NSPasteboard");
        Platform::ObjC::AddTypedMethods(pasteboardClass, {{"types", GetTypes},
                                                          {"declareTypes:owner:", DeclareTypes},
                                                          {"addTypes:owner:", AddTypes},
                                                          {"setData:forType:", SetData},
                                                          {"setString:forType:", SetString},
                                                          {"dataForType:", GetDataForType},
                                                          {"stringForType:", GetStringForType}});
        Platform::ObjC::RegisterClass(pasteboardClass);
        m_Pasteboard = Platform::ObjC::CreateInstance(pasteboardClass);
        m_StringType = CreateString(kClipboardStringType);
    }
    ~CPasteboardObjects()
    {
        // Raised before the releases, so that code they run gets nil from GetPasteboardObjects and
        // not objects on their way out.
        s_PasteboardGone = true;
        Send<void>(m_Pasteboard, GetPasteboardSelectors().m_Release);
        Send<void>(m_StringType, GetPasteboardSelectors().m_Release);
    }
    CPasteboardObjects(CPasteboardObjects const&) = delete;
    CPasteboardObjects& operator=(CPasteboardObjects const&) = delete;

    Object* m_Pasteboard = nullptr;
    Object* m_StringType = nullptr;
};

CPasteboardObjects* GetPasteboardObjects()
{
    // Has to come before the static: once that has been destroyed, its address would lead to a
    // dead object.
    if (s_PasteboardGone)
        return nullptr;
    static CPasteboardObjects s_Objects;
    return &s_Objects;
}
}

Object* GetGeneralPasteboard()
{
    CPasteboardObjects const* const objects = GetPasteboardObjects();
    return objects == nullptr ? nullptr : objects->m_Pasteboard;
}

Object* NSStringPboardType()
{
    CPasteboardObjects const* const objects = GetPasteboardObjects();
    return objects == nullptr ? nullptr : objects->m_StringType;
}

// Passes the text, cut to maxBytes, to receive, or null when there is none. Own contents and
// failures are answered before this returns; for foreign text the clipboard decides when to call.
// The pointer is good only during the call, because it names a local of deliver.
void RequestTextFromGeneralPasteboard(std::size_t maxBytes, std::function<void(std::string const* text)> receive)
{
    // Holds a copy of receive, so it can outlive this function inside a foreign request. Null
    // bytes mean no text, while an empty vector arrives as an empty string.
    auto const deliver = [receive](std::vector<unsigned char> const* bytes)
    {
        std::string const text = bytes != nullptr ? std::string(bytes->begin(), bytes->end()) : std::string();
        // Text with a NUL inside is no string of the clipboard's, as stringForType: answers.
        receive(bytes != nullptr && text.find('\0') == std::string::npos ? &text : nullptr);
    };
    // The pasteboard objects are asked for first, so nothing reaches the clipboard once they are
    // released.
    ISystemClipboard* const clipboard = GetPasteboardObjects() != nullptr ? GetUsableClipboard() : nullptr;
    ClipboardContents const* const owned = clipboard != nullptr ? clipboard->GetOwnedContents() : nullptr;
    if (owned != nullptr)
    {
        auto const found = owned->m_Data.find(kClipboardStringType);
        if (found == owned->m_Data.end())
        {
            deliver(nullptr);
            return;
        }
        std::vector<unsigned char> const& whole = found->second;
        // The limit counts bytes: of 10 stored bytes a maxBytes of 4 passes on the first 4, and
        // one of 50 all 10.
        std::vector<unsigned char> const text(whole.begin(),
                                              whole.begin() + std::ptrdiff_t(std::min(maxBytes, whole.size())));
        deliver(&text);
    }
    else if (clipboard != nullptr)
        clipboard->RequestForeignText(maxBytes, deliver);
    else
        deliver(nullptr);
}

// Goes through the messages in the order they need: the type is declared first, because StoreBytes
// refuses one that isn't on the list. The answer is that of the store, so it is false when the
// image doesn't own the clipboard by then.
bool CopyTextToGeneralPasteboard(char const* text)
{
    Object* const pasteboard = GetGeneralPasteboard();
    Object* type = NSStringPboardType();
    if (pasteboard == nullptr || type == nullptr || text == nullptr)
        return false;
    PasteboardSelectors const& selectors = GetPasteboardSelectors();
    Object* const types = CreateArray(&type, 1);
    Send<std::int64_t>(pasteboard, Platform::ObjC::RegisterSelector("declareTypes:owner:"), types,
                       static_cast<Object*>(nullptr));
    // The declaration has copied the names into its own strings, so the array can go before the
    // text is stored.
    Send<void>(types, selectors.m_Release);
    Object* const string = CreateString(text);
    bool const stored =
        Send<Bool>(pasteboard, Platform::ObjC::RegisterSelector("setString:forType:"), string, type) != kNo;
    Send<void>(string, selectors.m_Release);
    return stored;
}
}
