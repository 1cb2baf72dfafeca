/*
 * Keeps lists of observers and calls those that match when a notification is posted, through two
 * Objective-C classes built at run time. Adding and removing change a center's list under its
 * lock; a post copies the matching entries under that lock, then calls the observers with it
 * dropped, on the posting thread and before the post returns. Entries are shared between the list
 * and the deliveries under way, and a flag in each tells a delivery that it was removed. The
 * classes, the default center and the name strings are made together on first use, and the
 * accessors return nil once they are released.
 */
#include "Platform/Cocoa/NotificationCenter.h"

#include "Platform/Locks/CMutex.h"

#include "Platform/Cocoa/Foundation.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Platform/ObjC/TypedMethods.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform::Cocoa
{
namespace
{
using Platform::ObjC::Class;
using Platform::ObjC::Object;
using Platform::ObjC::Selector;
using Platform::ObjC::Send;

// Also called with nil, since a registration for any name has no string to release.
void ReleaseObject(Object* object)
{
    Send<void>(object, Platform::ObjC::RegisterSelector("release"));
}

// One addObserver:selector:name:object:. m_Removed tells a delivery under way that the
// registration went after the delivery took its list.
struct Registration
{
    // Not retained, so an observer has to be removed before it goes away.
    Object* m_Observer = nullptr;
    Selector m_Selector = nullptr;
    Object* m_Name = nullptr; // retained; nil for any name
    // Not retained and compared by address only; nil for any object.
    Object* m_Object = nullptr;
    // Set under the center's lock but read by a delivery without it, hence atomic.
    std::atomic<bool> m_Removed{false};
};

class CCenterState : public Platform::ObjC::IObjectState
{
public:
    ~CCenterState() override
    {
        for (auto const& registration : m_Registrations)
            ReleaseObject(registration->m_Name);
    }

    // Guards the list below. Observers are called and removed names released only after it is
    // dropped.
    Platform::Locks::CMutex m_Lock{Platform::Locks::ELock::PlatformTables};
    // In the order of adding, which is also the order of delivery. Shared, so that a delivery can
    // go on using an entry that was erased here meanwhile.
    std::vector<std::shared_ptr<Registration>> m_Registrations;
};

class CNotificationState : public Platform::ObjC::IObjectState
{
public:
    // Balances the retains that PostNotification makes on the name and the object.
    ~CNotificationState() override
    {
        ReleaseObject(m_Name);
        ReleaseObject(m_Object);
    }

    Object* m_Name = nullptr;
    Object* m_Object = nullptr;
};

// Equal text matches even when the strings are different objects; the same pointer skips the
// comparison. Neither may be nil, as strcmp needs both texts: the callers test for nil first.
bool HaveSameText(Object* first, Object* second)
{
    // Once: a post compares its name with every registration's.
    static Selector const utf8 = Platform::ObjC::RegisterSelector("UTF8String");
    return first == second || std::strcmp(Send<char const*>(first, utf8), Send<char const*>(second, utf8)) == 0;
}

// The cast is unchecked: self must be an instance of the class whose state maker is
// MakeCenterState, the only one these methods are added to.
CCenterState& GetCenterState(Object* self)
{
    return *static_cast<CCenterState*>(Platform::ObjC::GetObjectState(self));
}

CNotificationState& GetNotificationState(Object* self)
{
    return *static_cast<CNotificationState*>(Platform::ObjC::GetObjectState(self));
}

// Without an observer or a selector nothing is added. Duplicates are not looked for: the same
// registration added twice is called twice for each post.
void AddObserver(Object* self, Selector, Object* observer, Selector selector, Object* name, Object* object)
{
    if (observer == nullptr || selector == nullptr)
        return;
    auto registration = std::make_shared<Registration>();
    registration->m_Observer = observer;
    registration->m_Selector = selector;
    registration->m_Name = Send<Object*>(name, Platform::ObjC::RegisterSelector("retain"));
    registration->m_Object = object;
    CCenterState& state = GetCenterState(self);
    std::lock_guard<Platform::Locks::CMutex> const lock(state.m_Lock);
    state.m_Registrations.push_back(std::move(registration));
}

// A nil name or object here matches every registration of the observer. A given one must match
// exactly: with one registration for the name "A" and one for any name, removing "A" takes the
// first and keeps the second.
void RemoveObserverForName(Object* self, Selector, Object* observer, Object* name, Object* object)
{
    std::vector<std::shared_ptr<Registration>> removed;
    {
        CCenterState& state = GetCenterState(self);
        std::lock_guard<Platform::Locks::CMutex> const lock(state.m_Lock);
        // The predicate is true for what stays. The stable partition keeps the survivors in their
        // delivery order and gathers the rest at the end, to be copied out and erased in one
        // piece.
        auto const kept =
            std::stable_partition(state.m_Registrations.begin(), state.m_Registrations.end(),
                                  [&](std::shared_ptr<Registration> const& registration)
                                  {
                                      return registration->m_Observer != observer ||
                                             (name != nullptr && (registration->m_Name == nullptr ||
                                                                  !HaveSameText(name, registration->m_Name))) ||
                                             (object != nullptr && object != registration->m_Object);
                                  });
        removed.assign(kept, state.m_Registrations.end());
        state.m_Registrations.erase(kept, state.m_Registrations.end());
        // Marked for the deliveries that copied these entries before the erase; they look at the
        // flag before each call.
        for (auto const& registration : removed)
            registration->m_Removed = true;
    }
    // Outside the lock, so that no release runs under it. A delivery that still holds an entry no
    // longer reads its name, only its flag, observer and selector.
    for (auto const& registration : removed)
        ReleaseObject(registration->m_Name);
}

void RemoveObserver(Object* self, Selector selector, Object* observer)
{
    RemoveObserverForName(self, selector, observer, nullptr, nullptr);
}

// Because the lock is dropped before the calls, an observer may add, remove or post from its
// handler. One added during a delivery does not hear that notification, since the list was already
// taken.
void PostNotification(Object* self, Selector, Object* name, Object* object)
{
    if (name == nullptr)
        return;
    std::vector<std::shared_ptr<Registration>> matching;
    {
        CCenterState& state = GetCenterState(self);
        std::lock_guard<Platform::Locks::CMutex> const lock(state.m_Lock);
        for (auto const& registration : state.m_Registrations)
        {
            if ((registration->m_Name == nullptr || HaveSameText(name, registration->m_Name)) &&
                (registration->m_Object == nullptr || registration->m_Object == object))
                matching.push_back(registration);
        }
    }
    // With nobody listening, no notification object is made.
    if (matching.empty())
        return;
    Class* const notificationClass = Platform::ObjC::FindClass("NSNotification");
    Object* const notification = Platform::ObjC::CreateInstance(notificationClass);
    if (notification == nullptr)
        return;
    Selector const retain = Platform::ObjC::RegisterSelector("retain");
    GetNotificationState(notification).m_Name = Send<Object*>(name, retain);
    GetNotificationState(notification).m_Object = Send<Object*>(object, retain);
    for (auto const& registration : matching)
    {
        // Tested right before each call, so a handler that removes a later observer keeps it from
        // being called.
        if (!registration->m_Removed)
            Send<void>(registration->m_Observer, registration->m_Selector, notification);
    }
    // Gives up the reference from the creation; the name and the object are released with the
    // notification's state.
    ReleaseObject(notification);
}

// Not retained for the caller: valid as long as the notification holds it.
Object* GetNotificationName(Object* self, Selector)
{
    return GetNotificationState(self).m_Name;
}

Object* GetNotificationObject(Object* self, Selector)
{
    return GetNotificationState(self).m_Object;
}

std::unique_ptr<Platform::ObjC::IObjectState> MakeCenterState()
{
    return std::make_unique<CCenterState>();
}

std::unique_ptr<Platform::ObjC::IObjectState> MakeNotificationState()
{
    return std::make_unique<CNotificationState>();
}

// Indexes both kNames and m_Names; the last entry is their size, so a new name goes before it and
// at the same place in kNames.
enum ENotificationName : std::size_t
{
    kWindowDidResize,
    kWindowDidMove,
    kWindowWillClose,
    kViewFrameDidChange,
    kNameCount
};

// In the order of ENotificationName.
constexpr std::array<char const*, kNameCount> kNames = {"NSWindowDidResizeNotification", "NSWindowDidMoveNotification",
                                                        "NSWindowWillCloseNotification",
                                                        "NSViewFrameDidChangeNotification"};

// Set as the objects below are released; it has no destructor, so it outlives them.
std::atomic<bool> s_NotificationObjectsGone{false};

// The center and the names, made once and released as the image unloads, before the
// runtime and the Foundation classes go (it builds them first).
class CNotificationObjects
{
public:
    CNotificationObjects()
    {
        EnsureFoundation();
        Class* const center =
            Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSObject"), "NSNotificationCenter");
        Platform::ObjC::SetInstanceStateMaker(center, MakeCenterState);
        Platform::ObjC::AddTypedMethods(center, {{"addObserver:selector:name:object:", AddObserver},
                                                 {"removeObserver:name:object:", RemoveObserverForName},
                                                 {"removeObserver:", RemoveObserver},
                                                 {"postNotificationName:object:", PostNotification}});
        Platform::ObjC::RegisterClass(center);

        Class* const notification =
            Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSObject"), "NSNotification");
        Platform::ObjC::SetInstanceStateMaker(notification, MakeNotificationState);
        Platform::ObjC::AddTypedMethods(notification,
                                        {{"name", GetNotificationName}, {"object", GetNotificationObject}});
        Platform::ObjC::RegisterClass(notification);

        // Only after the class is registered with its state maker, as the center's methods need
        // the state.
        m_DefaultCenter = Platform::ObjC::CreateInstance(center);
        for (std::size_t index = 0; index < kNames.size(); ++index)
            m_Names[index] = CreateString(kNames[index]);
    }

    ~CNotificationObjects()
    {
        // Set before the releases, so that a call they lead to gets nil instead of an object that
        // is going away.
        s_NotificationObjectsGone = true;
        for (Object* const name : m_Names)
            ReleaseObject(name);
        ReleaseObject(m_DefaultCenter);
    }

    CNotificationObjects(CNotificationObjects const&) = delete;
    CNotificationObjects& operator=(CNotificationObjects const&) = delete;

    Object* m_DefaultCenter = nullptr;
    std::array<Object*, kNameCount> m_Names{};
};

// The first call builds the objects, and the language makes concurrent first calls wait for it.
// The flag is tested first, so the static is not touched after its destructor began.
CNotificationObjects const* GetNotificationObjects()
{
    if (s_NotificationObjectsGone)
        return nullptr;
    static CNotificationObjects const s_Objects;
    return &s_Objects;
}

Object* GetName(ENotificationName index)
{
    CNotificationObjects const* const objects = GetNotificationObjects();
    return objects == nullptr ? nullptr : objects->m_Names[index];
}
}

// Not retained for the caller.
Object* GetDefaultCenter()
{
    CNotificationObjects const* const objects = GetNotificationObjects();
    return objects == nullptr ? nullptr : objects->m_DefaultCenter;
}

// Like the other names, a string owned here. Observers may register with their own string of the
// same text, since names are compared by text.
Object* NSWindowDidResizeNotification()
{
    return GetName(kWindowDidResize);
}

Object* NSWindowDidMoveNotification()
{
    return GetName(kWindowDidMove);
}

Object* NSWindowWillCloseNotification()
{
    return GetName(kWindowWillClose);
}

Object* NSViewFrameDidChangeNotification()
{
    return GetName(kViewFrameDidChange);
}
}
