/*
 * Provides strings, arrays, data, numbers, threads and run loops as runtime classes whose
 * instances keep their contents in C++ state objects. GetFoundation builds and registers the
 * classes on first use, and the public functions reach them through it. A thread's identity is an
 * NSThread object stored as a thread value; its state holds that thread's run loop.
 * PerformSelectorOnThread and CancelPerformsOnThread find the target's loop through that object,
 * so one thread can hand work to another.
 */
#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/RunLoopState.h"
#include "Platform/Graphics/TextEncoding.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Platform/ObjC/ThreadValues.h"
#include "Platform/ObjC/TypedMethods.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Platform::Cocoa
{
namespace
{
using Platform::ObjC::Class;
using Platform::ObjC::Object;
using Platform::ObjC::Selector;
using Platform::ObjC::Send;

// The text as stored, and its UTF-16 units for length and characterAtIndex:.
class CStringState : public Platform::ObjC::IObjectState
{
public:
    std::string m_Text;
    // Decoded once by the initialiser, so that an index reaches its unit directly. Lengths differ
    // from the bytes of m_Text: an "é" of two bytes is one unit, and a character above U+FFFF is
    // two.
    std::u16string m_Units;
};

// An array's objects, one reference each.
class CArrayState : public Platform::ObjC::IObjectState
{
public:
    ~CArrayState() override
    {
        // Balances the retain that CreateArray or AddObject did for each element.
        for (Object* const object : m_Objects)
            Send<void>(object, Platform::ObjC::RegisterSelector("release"));
    }

    std::vector<Object*> m_Objects;
};

// The bytes of an NSData.
class CDataState : public Platform::ObjC::IObjectState
{
public:
    std::vector<unsigned char> m_Bytes;
};

// An NSNumber's value.
class CNumberState : public Platform::ObjC::IObjectState
{
public:
    int m_Value = 0;
};

// A thread's run loop lives with its identity; its NSRunLoop object is made on first ask.
class CThreadState : public Platform::ObjC::IObjectState
{
public:
    ~CThreadState() override { Send<void>(m_RunLoopObject, Platform::ObjC::RegisterSelector("release")); }

    // GetCurrentRunLoop hands out this member's address, and the NSRunLoop object keeps it too, so
    // both are good only while the NSThread object lives.
    RunLoop m_RunLoop;
    Object* m_RunLoopObject = nullptr;
};

struct FoundationClasses
{
    Class* m_String = nullptr;
    Class* m_Array = nullptr;
    Class* m_MutableArray = nullptr;
    Class* m_Data = nullptr;
    Class* m_Number = nullptr;
    Class* m_Thread = nullptr;
    Class* m_RunLoop = nullptr;
};

// Decodes UTF-8 into UTF-16 units; false for malformed, overlong or surrogate sequences.
bool DecodeUtf8(std::string const& text, std::u16string& units)
{
    // On failure the units decoded so far stay in the output, so the caller must discard it.
    std::size_t index = 0;
    while (index < text.size())
    {
        char32_t code = 0;
        std::size_t length = 0;
        if (!Platform::Graphics::DecodeUTF8Sequence(text.data() + index, text.size() - index, code, length))
            return false;
        if (code >= 0x10000)
        {
            // Splits a character above U+FFFF into a surrogate pair. U+1F600 leaves 0xF600, whose
            // upper bits 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
            code -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (code >> 10U)));
            units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FFU)));
        }
        else
            units.push_back(static_cast<char16_t>(code));
        index += length;
    }
    return true;
}

CStringState& GetStringState(Object* self)
{
    return *static_cast<CStringState*>(Platform::ObjC::GetObjectState(self));
}

Object* InitWithUTF8String(Object* self, Selector, char const* text)
{
    CStringState& state = GetStringState(self);
    // As Cocoa's initialisers do, this one uses up its receiver on failure: it releases it and
    // returns nil. Callers must go on with the returned pointer and not with the one they sent the
    // message to.
    if (text == nullptr || !DecodeUtf8(text, state.m_Units))
    {
        Send<void>(self, Platform::ObjC::RegisterSelector("release"));
        return nullptr;
    }
    state.m_Text = text;
    return self;
}

char const* GetUTF8String(Object* self, Selector)
{
    // The pointer leads into the string's own state, so it is good only while the string lives.
    return GetStringState(self).m_Text.c_str();
}

std::int64_t GetLength(Object* self, Selector)
{
    return static_cast<std::int64_t>(GetStringState(self).m_Units.size());
}

std::uint16_t GetCharacterAtIndex(Object* self, Selector, std::int64_t index)
{
    std::u16string const& units = GetStringState(self).m_Units;
    // An index outside the text answers 0; no exception is raised. The sign is tested first
    // because a negative index would become a huge unsigned one.
    if (index < 0 || static_cast<std::size_t>(index) >= units.size())
        return 0;
    return units[static_cast<std::size_t>(index)];
}

Platform::ObjC::Bool IsEqualString(Object* self, Selector, Object* other)
{
    // The classes must match exactly, which also makes the cast of the other object's state valid.
    // The comparison is by bytes, so an "é" stored as one character differs from an "e" followed
    // by a combining accent.
    if (other == nullptr || Platform::ObjC::GetObjectClass(other) != Platform::ObjC::GetObjectClass(self))
        return Platform::ObjC::kNo;
    return GetStringState(self).m_Text == GetStringState(other).m_Text ? Platform::ObjC::kYes : Platform::ObjC::kNo;
}

CArrayState& GetArrayState(Object* self)
{
    return *static_cast<CArrayState*>(Platform::ObjC::GetObjectState(self));
}

std::int64_t GetCount(Object* self, Selector)
{
    return static_cast<std::int64_t>(GetArrayState(self).m_Objects.size());
}

Object* GetObjectAtIndex(Object* self, Selector, std::int64_t index)
{
    std::vector<Object*> const& objects = GetArrayState(self).m_Objects;
    // An index out of range answers nil. Since CreateArray and AddObject keep nil out of arrays,
    // nil here cannot be an element.
    if (index < 0 || static_cast<std::size_t>(index) >= objects.size())
        return nullptr;
    return objects[static_cast<std::size_t>(index)];
}

std::int64_t GetIndexOfObject(Object* self, Selector, Object* wanted)
{
    Selector const isEqual = Platform::ObjC::RegisterSelector("isEqual:");
    std::vector<Object*> const& objects = GetArrayState(self).m_Objects;
    for (std::size_t index = 0; index < objects.size(); ++index)
    {
        Object* const object = objects[index];
        // An element whose class has no isEqual: is compared by address. Strings have one, so a
        // different NSString object with the same text is found; the first match wins.
        bool const equal = Platform::ObjC::ClassRespondsToSelector(Platform::ObjC::GetObjectClass(object), isEqual)
                               ? Send<Platform::ObjC::Bool>(object, isEqual, wanted) != Platform::ObjC::kNo
                               : object == wanted;
        if (equal)
            return static_cast<std::int64_t>(index);
    }
    return NSNotFound;
}

Object* InitWithCapacity(Object* self, Selector, std::int64_t capacity)
{
    // The capacity only reserves room: the array starts empty and can grow past it. A negative one
    // fails as the string's initialiser does, with the receiver released.
    if (capacity < 0)
    {
        Send<void>(self, Platform::ObjC::RegisterSelector("release"));
        return nullptr;
    }
    GetArrayState(self).m_Objects.reserve(static_cast<std::size_t>(capacity));
    return self;
}

void AddObject(Object* self, Selector, Object* object)
{
    // Nil is ignored, which keeps the rule that every element can be sent messages, such as the
    // release in the state's destructor.
    if (object != nullptr)
        GetArrayState(self).m_Objects.push_back(Send<Object*>(object, Platform::ObjC::RegisterSelector("retain")));
}

CDataState& GetDataState(Object* self)
{
    return *static_cast<CDataState*>(Platform::ObjC::GetObjectState(self));
}

Object* InitWithBytes(Object* self, Selector, void const* bytes, std::int64_t length)
{
    // Null bytes are accepted with a length of 0 and make an empty object. Otherwise the bytes are
    // copied, so the caller's buffer need not outlive the call.
    if (length < 0 || (bytes == nullptr && length > 0))
    {
        Send<void>(self, Platform::ObjC::RegisterSelector("release"));
        return nullptr;
    }
    auto const* const first = static_cast<unsigned char const*>(bytes);
    GetDataState(self).m_Bytes.assign(first, first + length);
    return self;
}

void const* GetBytes(Object* self, Selector)
{
    std::vector<unsigned char> const& bytes = GetDataState(self).m_Bytes;
    // An empty vector may return a pointer that is not null, so the empty case answers null
    // explicitly.
    return bytes.empty() ? nullptr : bytes.data();
}

std::int64_t GetDataLength(Object* self, Selector)
{
    return static_cast<std::int64_t>(GetDataState(self).m_Bytes.size());
}

std::unique_ptr<Platform::ObjC::IObjectState> MakeDataState()
{
    return std::make_unique<CDataState>();
}

std::unique_ptr<Platform::ObjC::IObjectState> MakeArrayState()
{
    return std::make_unique<CArrayState>();
}

std::unique_ptr<Platform::ObjC::IObjectState> MakeStringState()
{
    return std::make_unique<CStringState>();
}

std::unique_ptr<Platform::ObjC::IObjectState> MakeThreadState()
{
    return std::make_unique<CThreadState>();
}

// The NSRunLoop object answers for the thread that asked for it; its state marks it live.
class CRunLoopObjectState : public Platform::ObjC::IObjectState
{
public:
    // Borrowed from the CThreadState that made this object, not owned. Someone who retains the
    // NSRunLoop beyond its thread's NSThread object must not use this pointer any more.
    RunLoop* m_RunLoop = nullptr;
};

void* GetObjectRunLoop(Object* self, Selector)
{
    auto* const state = static_cast<CRunLoopObjectState*>(Platform::ObjC::GetObjectState(self));
    return state == nullptr ? nullptr : state->m_RunLoop;
}

std::unique_ptr<Platform::ObjC::IObjectState> MakeRunLoopObjectState()
{
    return std::make_unique<CRunLoopObjectState>();
}

std::unique_ptr<Platform::ObjC::IObjectState> MakeNumberState()
{
    return std::make_unique<CNumberState>();
}

int GetIntValue(Object* self, Selector)
{
    return static_cast<CNumberState*>(Platform::ObjC::GetObjectState(self))->m_Value;
}

// The class comes back unregistered, so that the caller can add its methods and then register it.
Class* BuildClass(char const* name, Platform::ObjC::ObjectStateMaker maker)
{
    Class* const built = Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSObject"), name);
    Platform::ObjC::SetInstanceStateMaker(built, maker);
    return built;
}

FoundationClasses BuildFoundation()
{
    // Must come first: the classes below derive from NSObject, which is looked up by name in the
    // runtime.
    Platform::ObjC::EnsureRuntime();
    FoundationClasses classes;
    classes.m_String = BuildClass("NSString", MakeStringState);
    Platform::ObjC::AddTypedMethods(classes.m_String, {{"initWithUTF8String:", InitWithUTF8String},
                                                       {"UTF8String", GetUTF8String},
                                                       {"length", GetLength},
                                                       {"characterAtIndex:", GetCharacterAtIndex},
                                                       {"isEqual:", IsEqualString}});
    Platform::ObjC::RegisterClass(classes.m_String);

    classes.m_Array = BuildClass("NSArray", MakeArrayState);
    Platform::ObjC::AddTypedMethods(
        classes.m_Array,
        {{"count", GetCount}, {"objectAtIndex:", GetObjectAtIndex}, {"indexOfObject:", GetIndexOfObject}});
    Platform::ObjC::RegisterClass(classes.m_Array);

    // Sets no state maker of its own. The array methods cast the state to CArrayState, so this
    // class depends on inheriting NSArray's maker.
    classes.m_MutableArray = Platform::ObjC::AllocateClass(classes.m_Array, "NSMutableArray");
    Platform::ObjC::AddTypedMethods(classes.m_MutableArray,
                                    {{"initWithCapacity:", InitWithCapacity}, {"addObject:", AddObject}});
    Platform::ObjC::RegisterClass(classes.m_MutableArray);

    classes.m_Data = BuildClass("NSData", MakeDataState);
    Platform::ObjC::AddTypedMethods(
        classes.m_Data, {{"initWithBytes:length:", InitWithBytes}, {"bytes", GetBytes}, {"length", GetDataLength}});
    Platform::ObjC::RegisterClass(classes.m_Data);

    classes.m_Number = BuildClass("NSNumber", MakeNumberState);
    Platform::ObjC::AddTypedMethods(classes.m_Number, {{"intValue", GetIntValue}});
    Platform::ObjC::RegisterClass(classes.m_Number);

    classes.m_Thread = BuildClass("NSThread", MakeThreadState);
    Platform::ObjC::RegisterClass(classes.m_Thread);

    classes.m_RunLoop = BuildClass("NSRunLoop", MakeRunLoopObjectState);
    Platform::ObjC::AddTypedMethods(classes.m_RunLoop, {{"getCFRunLoop", GetObjectRunLoop}});
    Platform::ObjC::RegisterClass(classes.m_RunLoop);
    return classes;
}

FoundationClasses const& GetFoundation()
{
    // The language runs this initialiser once, and other threads that arrive meanwhile wait for
    // it. BuildFoundation must therefore not call GetFoundation, even indirectly.
    static FoundationClasses const s_Classes = BuildFoundation();
    return s_Classes;
}

void EndThreadRunLoop(void* identity)
{
    static_cast<CThreadState*>(Platform::ObjC::GetObjectState(static_cast<Object*>(identity)))->m_RunLoop.End();
}

void ReleaseIdentity(void* identity)
{
    Send<void>(static_cast<Object*>(identity), Platform::ObjC::RegisterSelector("release"));
}

// Ending the loop and releasing the object are separate steps, since another holder may keep the
// NSThread object alive past the thread's release, and its loop has to end all the same.
Platform::ObjC::ThreadValueKind const kThreadIdentity{EndThreadRunLoop, ReleaseIdentity};

CThreadState* GetThreadState(Object* thread)
{
    // Only an object of exactly the NSThread class has a CThreadState, so nil and objects of other
    // classes are turned away before the cast.
    if (thread == nullptr || Platform::ObjC::GetObjectClass(thread) != GetFoundation().m_Thread)
        return nullptr;
    return static_cast<CThreadState*>(Platform::ObjC::GetObjectState(thread));
}
}

void EnsureFoundation()
{
    GetFoundation();
}

Object* CreateString(char const* text)
{
    // The initialiser decides the result: null or malformed UTF-8 gives nil, with the new instance
    // already released. Otherwise the caller owns the string.
    Object* const string = Platform::ObjC::CreateInstance(GetFoundation().m_String);
    return Send<Object*>(string, Platform::ObjC::RegisterSelector("initWithUTF8String:"), text);
}

Object* CreateArray(Object* const* objects, std::int64_t count)
{
    // The count and the null pointer are tested before the search, which needs a valid range. A
    // nil element refuses the whole array here, before any object has been retained, so there is
    // nothing to undo.
    if (count < 0 || (objects == nullptr && count > 0) ||
        std::find(objects, objects + count, nullptr) != objects + count)
        return nullptr;
    Object* const array = Platform::ObjC::CreateInstance(GetFoundation().m_Array);
    if (array == nullptr)
        return nullptr;
    Platform::ObjC::Selector const retain = Platform::ObjC::RegisterSelector("retain");
    // NSArray has no initialiser that takes objects, so the state is filled directly, with one
    // reference for each element. An object given twice is stored and retained twice.
    for (std::int64_t index = 0; index < count; ++index)
        GetArrayState(array).m_Objects.push_back(Send<Object*>(objects[index], retain));
    return array;
}

Object* CreateData(void const* bytes, std::int64_t length)
{
    Object* const data = Platform::ObjC::CreateInstance(GetFoundation().m_Data);
    return Send<Object*>(data, Platform::ObjC::RegisterSelector("initWithBytes:length:"), bytes, length);
}

Object* GetNumberWithInt(int value)
{
    Object* const number = Platform::ObjC::CreateInstance(GetFoundation().m_Number);
    if (number == nullptr)
        return nullptr;
    static_cast<CNumberState*>(Platform::ObjC::GetObjectState(number))->m_Value = value;
    // Unlike the strings, arrays and data above, the number is autoreleased: the caller does not
    // release it, and must retain it to keep it beyond the current pool.
    return Send<Object*>(number, Platform::ObjC::RegisterSelector("autorelease"));
}

Object* GetCurrentThread()
{
    FoundationClasses const& classes = GetFoundation();
    auto* identity = static_cast<Object*>(Platform::ObjC::GetThreadValue(kThreadIdentity));
    // Made on the thread's first ask. The thread value holds the one reference, so callers get a
    // borrowed object and retain it if they need it longer. If creation fails nothing is stored,
    // and the next call tries again.
    if (identity == nullptr)
    {
        identity = Platform::ObjC::CreateInstance(classes.m_Thread);
        if (identity != nullptr)
            Platform::ObjC::SetThreadValue(kThreadIdentity, identity);
    }
    return identity;
}

RunLoop* GetCurrentRunLoop()
{
    CThreadState* const state = GetThreadState(GetCurrentThread());
    return state == nullptr ? nullptr : &state->m_RunLoop;
}

Object* GetCurrentNSRunLoop()
{
    CThreadState* const state = GetThreadState(GetCurrentThread());
    if (state == nullptr)
        return nullptr;
    // Made once and then returned at each ask, so a thread sees the same NSRunLoop object
    // throughout. The object points at the loop of the thread that made it, so getCFRunLoop gives
    // that loop even when another thread calls it.
    if (state->m_RunLoopObject == nullptr)
    {
        state->m_RunLoopObject = Platform::ObjC::CreateInstance(GetFoundation().m_RunLoop);
        if (auto* const objectState =
                static_cast<CRunLoopObjectState*>(Platform::ObjC::GetObjectState(state->m_RunLoopObject)))
            objectState->m_RunLoop = &state->m_RunLoop;
    }
    return state->m_RunLoopObject;
}

bool PerformSelectorOnThread(Object* receiver, Selector selector, Object* thread, Object* argument, bool wait)
{
    CThreadState* const target = GetThreadState(thread);
    if (receiver == nullptr || target == nullptr)
        return false;
    // Queueing and then waiting on one's own thread would block the thread that has to run the
    // perform, so the message is sent at once. Without wait it is queued even for the current
    // thread, and runs after this function has returned.
    if (wait && thread == GetCurrentThread())
    {
        SendWithArgument(receiver, selector, argument);
        return true;
    }
    // The shared pointer keeps the perform alive for the wait below, whatever the loop does with
    // its own copy. A null one means that the loop did not take it, which is reported as false.
    std::shared_ptr<Perform> const perform = target->m_RunLoop.Queue(receiver, selector, argument);
    if (perform == nullptr)
        return false;
    // Without wait, true says only that the perform was queued, not that it has run.
    return !wait || target->m_RunLoop.WaitUntilDone(*perform);
}

void CancelPerformsOnThread(Object* receiver, Object* thread)
{
    // The loop is given the receiver alone, so the cancelling does not tell selectors or arguments
    // apart. A nil receiver or an object that is not a thread does nothing.
    if (CThreadState* const target = GetThreadState(thread); receiver != nullptr && target != nullptr)
        target->m_RunLoop.Cancel(receiver);
}
}
