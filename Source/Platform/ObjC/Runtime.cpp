/*
 * Keeps the tables of run-time classes and selectors, and makes, reads and destroys instances. A
 * class is allocated under a registered superclass, extended, then registered, which merges its
 * own methods into a copy of the superclass's sorted table and closes it to changes. Instances get
 * one slot per variable name, found by the name's index in the class. Class building is guarded by
 * one lock and selectors by another, while lookups on a registered class take none and rely on its
 * registered flag. The free functions at the end either forward to the one runtime or work
 * directly on the class or object given.
 */
#include "Platform/ObjC/Runtime.h"

#include "Platform/Locks/CMutex.h"

#include "Platform/ObjC/RuntimeState.h"

#include <algorithm>
#include <functional>

namespace Platform::ObjC
{
namespace
{
// Instance variables are back pointers: one pointer wide, aligned on 2^3 bytes.
constexpr std::size_t kVariableSize = sizeof(void*);
constexpr unsigned kVariableAlignmentExponent = 3;

// The acquire pairs with the release store in RegisterClass: a thread that reads true here also
// sees the finished method table, variables and state maker. Null counts as unregistered, which
// spares callers a separate check.
bool IsRegistered(Class const* runtimeClass)
{
    return runtimeClass != nullptr && runtimeClass->m_Registered.load(std::memory_order_acquire);
}

bool LessBySelector(MethodEntry const& left, MethodEntry const& right)
{
    // std::less gives a total order even for pointers to unrelated objects, which the built-in
    // comparison does not promise. The order is by address, not by name.
    return std::less<Selector>()(left.m_Selector, right.m_Selector);
}

// The index found is also the slot in an instance's variable array. A null class or name gives -1,
// so the callers that pass GetObjectClass(object) cover a null object too.
int FindVariable(Class const* runtimeClass, char const* name)
{
    if (runtimeClass == nullptr || name == nullptr)
        return -1;
    auto const& names = runtimeClass->m_Variables;
    for (std::size_t index = 0; index < names.size(); ++index)
    {
        if (names[index] == name)
            return static_cast<int>(index);
    }
    return -1;
}
}

CRuntime& GetRuntime()
{
    // Built by the first call; the language makes other threads that arrive meanwhile wait until
    // the constructor is done.
    static CRuntime s_Runtime;
    return s_Runtime;
}

CRuntime::CRuntime()
{
    // The root is made by hand because AllocateClass needs a registered superclass. It is the one
    // class whose m_Superclass stays null, which ends every walk up the hierarchy.
    auto root = std::make_unique<Class>();
    root->m_Name = "NSObject";
    m_RootClass = root.get();
    m_Classes.emplace(root->m_Name, std::move(root));
    BuildRootClasses(*this, m_RootClass, m_RootSelectors);
}

CRuntime::~CRuntime()
{
    // Per-thread values may still release objects: they go while every class lives.
    m_Threads.Shutdown();
}

Class* CRuntime::FindClass(char const* name)
{
    if (name == nullptr)
        return nullptr;
    std::lock_guard<Platform::Locks::CMutex> const lock(m_ClassesLock);
    auto const found = m_Classes.find(name);
    // A class still being built is in the table to hold its name, but is not handed out.
    if (found == m_Classes.end() || !IsRegistered(found->second.get()))
        return nullptr;
    return found->second.get();
}

Class* CRuntime::AllocateClass(Class* superclass, char const* name)
{
    if (name == nullptr || !IsRegistered(superclass))
        return nullptr;
    std::lock_guard<Platform::Locks::CMutex> const lock(m_ClassesLock);
    if (m_Classes.count(name) != 0)
        return nullptr;
    auto made = std::make_unique<Class>();
    made->m_Name = name;
    made->m_Superclass = superclass;
    // Copying is sound because the superclass is registered: its variables and state maker can no
    // longer change. With the inherited names in front, a variable has the same index in the
    // subclass as in the superclass.
    made->m_Variables = superclass->m_Variables;
    made->m_MakeState = superclass->m_MakeState;
    // Keeps DisposeClass from freeing the superclass while this class points to it.
    ++superclass->m_SubclassCount;
    Class* const result = made.get();
    m_Classes.emplace(result->m_Name, std::move(made));
    return result;
}

bool CRuntime::AddMethod(Class* runtimeClass, Selector selector, Implementation implementation, char const* types)
{
    if (runtimeClass == nullptr || selector == nullptr || implementation == nullptr || types == nullptr)
        return false;
    std::lock_guard<Platform::Locks::CMutex> const lock(m_ClassesLock);
    if (IsRegistered(runtimeClass))
        return false;
    auto& own = runtimeClass->m_OwnMethods;
    // Looks at the class's own methods only, so an inherited selector passes and is overridden at
    // registration.
    if (std::any_of(own.begin(), own.end(),
                    [selector](MethodEntry const& entry) { return entry.m_Selector == selector; }))
        return false;
    // Equal encodings share one string. The set's elements keep their address when it grows, so
    // the pointer stays good in the tables of subclasses that copy the entry.
    char const* const encoding = m_Encodings.emplace(types).first->c_str();
    own.push_back(MethodEntry{selector, implementation, encoding});
    return true;
}

bool CRuntime::AddInstanceVariable(Class* runtimeClass, char const* name, std::size_t size, unsigned alignmentExponent)
{
    if (runtimeClass == nullptr || name == nullptr || size != kVariableSize ||
        alignmentExponent != kVariableAlignmentExponent)
        return false;
    std::lock_guard<Platform::Locks::CMutex> const lock(m_ClassesLock);
    if (IsRegistered(runtimeClass) || FindVariable(runtimeClass, name) >= 0)
        return false;
    // Appending gives the next free slot: under a superclass with two variables, the first one
    // added here has index 2.
    runtimeClass->m_Variables.emplace_back(name);
    return true;
}

bool CRuntime::SetInstanceStateMaker(Class* runtimeClass, ObjectStateMaker maker)
{
    if (runtimeClass == nullptr || maker == nullptr)
        return false;
    std::lock_guard<Platform::Locks::CMutex> const lock(m_ClassesLock);
    if (IsRegistered(runtimeClass))
        return false;
    // Replaces the maker copied from the superclass. An instance has a single state object, so the
    // inherited maker is then not run for this class.
    runtimeClass->m_MakeState = maker;
    return true;
}

bool CRuntime::RegisterClass(Class* runtimeClass)
{
    if (runtimeClass == nullptr)
        return false;
    std::lock_guard<Platform::Locks::CMutex> const lock(m_ClassesLock);
    if (IsRegistered(runtimeClass))
        return false;
    // The superclass is registered, hence unchanging: its table is the start of this one.
    std::vector<MethodEntry> methods;
    if (runtimeClass->m_Superclass != nullptr)
        methods = runtimeClass->m_Superclass->m_Methods;
    for (MethodEntry const& entry : runtimeClass->m_OwnMethods)
    {
        // Keeps the table sorted at each step, as ClassRespondsToSelector's binary search needs.
        // With inherited selectors at addresses 10, 20 and 30 and own ones at 20 and 25, the entry
        // at 20 is overwritten and 25 goes in before 30, giving four entries.
        auto const at = std::lower_bound(methods.begin(), methods.end(), entry, LessBySelector);
        if (at != methods.end() && at->m_Selector == entry.m_Selector)
            *at = entry;
        else
            methods.insert(at, entry);
    }
    runtimeClass->m_Methods = std::move(methods);
    // Must follow the filling of m_Methods: readers take no lock and trust the table as soon as
    // they see this flag.
    runtimeClass->m_Registered.store(true, std::memory_order_release);
    return true;
}

bool CRuntime::DisposeClass(Class* runtimeClass)
{
    if (runtimeClass == nullptr)
        return false;
    std::lock_guard<Platform::Locks::CMutex> const lock(m_ClassesLock);
    // Found by address: a class disposed before must not be read.
    auto const found = std::find_if(m_Classes.begin(), m_Classes.end(),
                                    [runtimeClass](auto const& entry) { return entry.second.get() == runtimeClass; });
    // The end test comes first so that the pointer is not followed unless the table still holds
    // it. A class that was allocated but never registered can be disposed of as well.
    if (found == m_Classes.end() || runtimeClass->m_SubclassCount != 0 || runtimeClass == m_RootClass)
        return false;
    // Lets the superclass be disposed of in turn: with B under A, disposing of A fails until B has
    // gone and A's count is back at 0.
    if (runtimeClass->m_Superclass != nullptr)
        --runtimeClass->m_Superclass->m_SubclassCount;
    m_Classes.erase(found);
    return true;
}

Selector CRuntime::RegisterSelector(char const* name)
{
    if (name == nullptr)
        return nullptr;
    std::lock_guard<Platform::Locks::CMutex> const lock(m_SelectorsLock);
    // A new name gets an empty slot, filled just below; a known one yields its existing record.
    // One record per name lets selectors be compared by pointer, and as each record is allocated
    // by itself, its address survives growth of the table.
    auto& selector = m_Selectors[name];
    if (selector == nullptr)
        selector.reset(new SelectorName{name});
    return selector.get();
}

void EnsureRuntime()
{
    GetRuntime();
}

void ShutdownThreadValues()
{
    GetRuntime().GetThreads().Shutdown();
}

Class* FindClass(char const* name)
{
    return GetRuntime().FindClass(name);
}

Class* AllocateClass(Class* superclass, char const* name)
{
    return GetRuntime().AllocateClass(superclass, name);
}

bool AddMethod(Class* runtimeClass, Selector selector, Implementation implementation, char const* types)
{
    return GetRuntime().AddMethod(runtimeClass, selector, implementation, types);
}

bool AddInstanceVariable(Class* runtimeClass, char const* name, std::size_t size, unsigned alignmentExponent)
{
    return GetRuntime().AddInstanceVariable(runtimeClass, name, size, alignmentExponent);
}

bool SetInstanceStateMaker(Class* runtimeClass, ObjectStateMaker maker)
{
    return GetRuntime().SetInstanceStateMaker(runtimeClass, maker);
}

bool RegisterClass(Class* runtimeClass)
{
    return GetRuntime().RegisterClass(runtimeClass);
}

bool DisposeClass(Class* runtimeClass)
{
    return GetRuntime().DisposeClass(runtimeClass);
}

char const* GetClassName(Class* runtimeClass)
{
    return runtimeClass != nullptr ? runtimeClass->m_Name.c_str() : nullptr;
}

Class* GetSuperclass(Class* runtimeClass)
{
    return runtimeClass != nullptr ? runtimeClass->m_Superclass : nullptr;
}

bool ClassRespondsToSelector(Class* runtimeClass, Selector selector)
{
    if (!IsRegistered(runtimeClass) || selector == nullptr)
        return false;
    auto const& methods = runtimeClass->m_Methods;
    // The probe entry carries only a selector, the one field the comparison reads. lower_bound
    // answers the first entry not below it, so the match still has to be checked.
    auto const at = std::lower_bound(methods.begin(), methods.end(), MethodEntry{selector}, LessBySelector);
    return at != methods.end() && at->m_Selector == selector;
}

Selector RegisterSelector(char const* name)
{
    return GetRuntime().RegisterSelector(name);
}

char const* GetSelectorName(Selector selector)
{
    return selector != nullptr ? selector->m_Name.c_str() : nullptr;
}

Object* CreateInstance(Class* runtimeClass)
{
    if (!IsRegistered(runtimeClass))
        return nullptr;
    // Held by a unique_ptr until the end, so that the object is freed if an allocation or the
    // state maker throws.
    auto object = std::make_unique<Object>();
    object->m_Class.store(runtimeClass, std::memory_order_release);
    std::size_t const count = runtimeClass->m_Variables.size();
    if (count != 0)
    {
        // Before C++20 a new array of atomics starts with no defined values, so each slot is set
        // to null. Relaxed stores do, as no other thread knows the object yet.
        object->m_Variables.reset(new std::atomic<void*>[count]);
        for (std::size_t index = 0; index < count; ++index)
            object->m_Variables[index].store(nullptr, std::memory_order_relaxed);
    }
    if (runtimeClass->m_MakeState != nullptr)
        object->m_State = runtimeClass->m_MakeState();
    return object.release();
}

void DestroyInstance(Object* object)
{
    // Deletes the C++ state and the variable array with the object. The variables are plain
    // pointers, and what they point to gets no release.
    delete object;
}

Class* GetObjectClass(Object* object)
{
    return object != nullptr ? object->m_Class.load(std::memory_order_acquire) : nullptr;
}

Class* SetObjectClass(Object* object, Class* runtimeClass)
{
    if (object == nullptr || !IsRegistered(runtimeClass))
        return nullptr;
    Class* const previous = object->m_Class.load(std::memory_order_acquire);
    // The instance's variables were made for the old layout; another one would read past them.
    if (previous->m_Variables != runtimeClass->m_Variables)
        return nullptr;
    object->m_Class.store(runtimeClass, std::memory_order_release);
    return previous;
}

bool SetInstanceVariable(Object* object, char const* name, void* value)
{
    int const index = FindVariable(GetObjectClass(object), name);
    if (index < 0)
        return false;
    // Pairs with the acquire load in GetInstanceVariable: a thread that reads this pointer also
    // sees what was written to its target before the store.
    object->m_Variables[index].store(value, std::memory_order_release);
    return true;
}

bool GetInstanceVariable(Object* object, char const* name, void*& value)
{
    int const index = FindVariable(GetObjectClass(object), name);
    if (index < 0)
        return false;
    value = object->m_Variables[index].load(std::memory_order_acquire);
    return true;
}

IObjectState* GetObjectState(Object* object)
{
    return object != nullptr ? object->m_State.get() : nullptr;
}
}
