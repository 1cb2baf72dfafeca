#pragma once

// The runtime's records, shared by its source files only: nothing outside this folder
// includes this header.
#include "Platform/Locks/CMutex.h"
#include "Platform/ObjC/ThreadValues.h"
#include "Platform/ObjC/Types.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Platform::ObjC
{
struct SelectorName
{
    std::string m_Name;
};

struct MethodEntry
{
    Selector m_Selector = nullptr;
    Implementation m_Code = nullptr;
    // Interned by the runtime, so that entries stay valid when the class that added them goes.
    char const* m_Encoding = nullptr;
};

struct Class
{
    std::string m_Name;
    Class* m_Superclass = nullptr;
    std::vector<MethodEntry> m_OwnMethods;
    // Own and inherited methods sorted by selector, built at registration and read by sends
    // without a lock: nothing changes them once the class is registered.
    std::vector<MethodEntry> m_Methods;
    // Inherited names first; a variable's index is its slot in the instance.
    std::vector<std::string> m_Variables;
    ObjectStateMaker m_MakeState = nullptr;
    int m_SubclassCount = 0;
    std::atomic<bool> m_Registered{false};
};

struct Object
{
    std::atomic<Class*> m_Class{nullptr};
    // Counts may change on any thread (callback objects are made on one thread and released
    // on another).
    std::atomic<long> m_References{1};
    std::unique_ptr<IObjectState> m_State;
    std::unique_ptr<std::atomic<void*>[]> m_Variables;
};

// One thread's entry: its open autorelease pools, innermost last, and the values that the
// layers above keep for it. Only its own thread touches it until the unload.
class CThreadTable;

struct ThreadRecord
{
    CThreadTable* m_Table = nullptr;
    std::vector<Object*> m_Pools;
    std::vector<std::pair<ThreadValueKind const*, void*>> m_Values;
};

// The image's per-thread table. A thread finds its record through a POSIX key, whose
// destructor tells the values that the thread ended; the key is deleted at the unload, so
// that threads ending later call nothing of the image.
class CThreadTable
{
public:
    CThreadTable();
    // Destroys whatever Shutdown has not.
    ~CThreadTable();
    // The calling thread's record, made on first use.
    ThreadRecord& GetCurrentRecord();
    // Deletes the key, destroys every value and frees the records; what is made after it (a
    // value released during the unload) goes with the table.
    void Shutdown();

    CThreadTable(CThreadTable const&) = delete;
    CThreadTable& operator=(CThreadTable const&) = delete;

private:
    static void OnThreadEnded(void* record);

    pthread_key_t m_Key{};
    bool m_HasKey = false;
    Platform::Locks::CMutex m_Lock{Platform::Locks::ELock::PlatformTables};
    std::vector<std::unique_ptr<ThreadRecord>> m_Records;
};

// The selectors of the root class that the runtime sends itself.
struct RootSelectors
{
    Selector m_Init = nullptr;
    Selector m_Retain = nullptr;
    Selector m_Release = nullptr;
    Selector m_Autorelease = nullptr;
    Selector m_Dealloc = nullptr;
    Selector m_Class = nullptr;
    Selector m_IsKindOfClass = nullptr;
    Selector m_RespondsToSelector = nullptr;
    Selector m_PerformSelector = nullptr;
    Selector m_Drain = nullptr;
};

// The image's runtime, a function-local static: its teardown destroys the per-thread values
// first (they may still release objects), then every class and selector.
class CRuntime
{
public:
    CRuntime();
    ~CRuntime();

    Class* FindClass(char const* name);
    Class* AllocateClass(Class* superclass, char const* name);
    bool AddMethod(Class* runtimeClass, Selector selector, Implementation implementation, char const* types);
    bool AddInstanceVariable(Class* runtimeClass, char const* name, std::size_t size, unsigned alignmentExponent);
    bool SetInstanceStateMaker(Class* runtimeClass, ObjectStateMaker maker);
    bool RegisterClass(Class* runtimeClass);
    bool DisposeClass(Class* runtimeClass);
    Selector RegisterSelector(char const* name);

    RootSelectors const& GetRootSelectors() const { return m_RootSelectors; }
    Class* GetRootClass() const { return m_RootClass; }
    CThreadTable& GetThreads() { return m_Threads; }

    CRuntime(CRuntime const&) = delete;
    CRuntime& operator=(CRuntime const&) = delete;

private:
    Platform::Locks::CMutex m_ClassesLock{Platform::Locks::ELock::PlatformTables};
    std::unordered_map<std::string, std::unique_ptr<Class>> m_Classes;
    std::unordered_set<std::string> m_Encodings;
    Platform::Locks::CMutex m_SelectorsLock{Platform::Locks::ELock::PlatformTables};
    std::unordered_map<std::string, std::unique_ptr<SelectorName>> m_Selectors;
    RootSelectors m_RootSelectors;
    Class* m_RootClass = nullptr;
    CThreadTable m_Threads;
};

CRuntime& GetRuntime();

// Gives the allocated root class NSObject its methods, registers it and builds
// NSAutoreleasePool under it, for a runtime under construction.
void BuildRootClasses(CRuntime& runtime, Class* root, RootSelectors& selectors);

// Frees an object whose last reference is gone: the root class's dealloc.
void DestroyInstance(Object* object);

// A programming error of the caller: debug builds print the message and stop; release
// builds go on (the caller then answers zero).
void ReportProgrammingError(char const* format, ...) __attribute__((format(printf, 1, 2)));
// Release builds' word on an error they survive, printed once per flag and image.
void LogProgrammingErrorOnce(std::atomic<bool>& logged, char const* message);
}
