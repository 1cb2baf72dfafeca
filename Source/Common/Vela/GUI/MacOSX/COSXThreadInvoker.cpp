#include "Vela/GUI/MacOSX/COSXThreadInvoker.h"

#include "Platform/Locks/CMutex.h"

#include "Platform/Cocoa/Foundation.h"
#include "Platform/ObjC/Messaging.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/TOwnership.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"

#include <memory>
#include <mutex>

namespace Vela::GUI
{
namespace
{
constexpr char kCallbackClassName[] = "COSXThreadInvoker_ObjCCallback";
constexpr char kCallbackData[] = "ObjCCallbackClass_callbackData";

// Registered once, as the image loads.
Platform::ObjC::Selector const s_OnCallback = OSXGUIUtils::GetSelector(Selectors::kOnCallback);

// Guards the link from a callback object to its record, with the invoker's set lock where the
// link goes: the bound thread reads the link before it knows the invoker, whose cancel on
// another thread may unlink and free the record meanwhile.
Platform::Locks::CMutex& LinkLock()
{
    static Platform::Locks::CMutex s_Lock{Platform::Locks::ELock::InvokerLink};
    return s_Lock;
}
}

struct COSXThreadInvoker::CallbackStruct
{
    CallbackStruct(Vela::Core::ICommand* command, bool owned, std::shared_ptr<CState> state)
        : m_Command(command, owned)
        , m_State(std::move(state))
    {
    }

    Vela::Core::TOwnership<Vela::Core::ICommand> m_Command;
    // The creation reference, given back when the record is freed; a queued perform holds
    // its own, so a call dropped with its thread's run loop leaves nothing behind. It points
    // back at the record while the call is pending, and never again once unlinked.
    Platform::ObjC::Object* m_CallbackObject = nullptr;
    std::shared_ptr<CState> m_State;
    // The thread whose run loop holds the perform, for cancelling it there.
    Platform::ObjC::Object* m_Thread = nullptr;
    // A waiting caller's answer, set once the command ran; null for a post.
    bool* m_Ran = nullptr;
};

COSXThreadInvoker::COSXThreadInvoker(Platform::ObjC::Object* thread, Platform::Locks::ELock executionRank)
    : m_State(std::make_shared<CState>(executionRank))
    , m_Thread(thread)
{
    Platform::Cocoa::EnsureFoundation();
}

COSXThreadInvoker::~COSXThreadInvoker()
{
    CancelAll();
}

bool COSXThreadInvoker::Invoke(Vela::Core::ICommand* command, bool deleteAfter)
{
    return Call(command, deleteAfter, true);
}

bool COSXThreadInvoker::Post(Vela::Core::ICommand* command, bool deleteAfter)
{
    return Call(command, deleteAfter, false);
}

void COSXThreadInvoker::SetThread(Platform::ObjC::Object* thread)
{
    m_Thread = thread;
}

Platform::ObjC::Object* COSXThreadInvoker::GetThread() const
{
    return m_Thread;
}

void COSXThreadInvoker::CancelAll()
{
    Vela::Core::CAutoLock const execution(&m_State->m_ExecutionLock);
    std::set<CallbackStruct*> pending;
    {
        Vela::Core::CAutoLock const set(&m_State->m_SetLock);
        pending.swap(m_State->m_Pending);
        for (CallbackStruct* record : pending)
        {
            ClearLink(record);
            // The run loop gives back its reference now rather than at a pass that may come
            // only after the image's classes are gone.
            Platform::Cocoa::CancelPerformsOnThread(record->m_CallbackObject, record->m_Thread);
        }
    }
    // Unlinked, the records are the canceller's alone: their commands go without the set lock,
    // since a dropped command's destructor may post (a file job's end hands its turn back to
    // the file worker, a message loop).
    for (CallbackStruct* record : pending)
        Discard(record);
}

void COSXThreadInvoker::Stop()
{
    SetThread(nullptr);
    CancelAll();
}

bool COSXThreadInvoker::Call(Vela::Core::ICommand* command, bool deleteAfter, bool wait)
{
    if (command == nullptr)
        return false;
    auto record = std::make_unique<CallbackStruct>(command, deleteAfter, m_State);
    Platform::ObjC::Object* const thread =
        OSXGUIUtils::CastToClass(m_Thread.load(), OSXGUIUtils::FindRuntimeClass("NSThread"));
    if (thread == nullptr)
        return false;
    // Without a callback object the call could never run: refuse it rather than keep it.
    record->m_CallbackObject = Platform::ObjC::CreateInstance(GetCallbackClass());
    if (record->m_CallbackObject == nullptr)
        return false;
    Platform::ObjC::SetInstanceVariable(record->m_CallbackObject, kCallbackData, record.get());
    record->m_Thread = thread;
    // The caller waits until the call ran or was dropped, so the record may point into its frame.
    bool ran = false;
    if (wait)
        record->m_Ran = &ran;
    Platform::ObjC::Object* const callbackObject = record->m_CallbackObject;
    // Held through the perform: the bound thread may run or cancel the call, freeing the
    // record and its reference, before the perform returns.
    Platform::ObjC::Send<Platform::ObjC::Object*>(callbackObject, OSXGUIUtils::GetSelector(Selectors::kRetain));
    CallbackStruct* const pending = record.release();
    {
        Vela::Core::CAutoLock const set(&m_State->m_SetLock);
        m_State->m_Pending.insert(pending);
    }
    bool const handed = Platform::Cocoa::PerformSelectorOnThread(callbackObject, s_OnCallback, thread, nullptr, wait);
    if (!handed)
    {
        // The thread's run loop has ended: the call was refused, or dropped unrun while the
        // caller waited.
        bool unlinked = false;
        {
            Vela::Core::CAutoLock const set(&m_State->m_SetLock);
            unlinked = Unlink(*m_State, pending);
        }
        if (unlinked)
            Discard(pending);
    }
    Platform::ObjC::Send<void>(callbackObject, OSXGUIUtils::GetSelector(Selectors::kRelease));
    // A waited-for call that CancelAll dropped before it ran has not run either.
    return handed && (!wait || ran);
}

void COSXThreadInvoker::Run(CState& state, Platform::ObjC::Object* callbackObject)
{
    Vela::Core::CAutoLock const execution(&state.m_ExecutionLock);
    CallbackStruct* record = nullptr;
    {
        // Still linked, the record is still pending: each callback object carries one call.
        Vela::Core::CAutoLock const set(&state.m_SetLock);
        void* data = nullptr;
        Platform::ObjC::GetInstanceVariable(callbackObject, kCallbackData, data);
        record = static_cast<CallbackStruct*>(data);
        if (record == nullptr || !Unlink(state, record))
            return;
    }
    if (Vela::Core::ICommand* const command = record->m_Command.GetPointer())
        command->Execute();
    if (record->m_Ran != nullptr)
        *record->m_Ran = true;
    Discard(record);
}

bool COSXThreadInvoker::Unlink(CState& state, CallbackStruct* record)
{
    if (state.m_Pending.erase(record) == 0)
        return false;
    ClearLink(record);
    return true;
}

void COSXThreadInvoker::ClearLink(CallbackStruct* record)
{
    std::lock_guard<Platform::Locks::CMutex> const link(LinkLock());
    Platform::ObjC::SetInstanceVariable(record->m_CallbackObject, kCallbackData, nullptr);
}

void COSXThreadInvoker::Discard(CallbackStruct* record)
{
    Platform::ObjC::Send<void>(record->m_CallbackObject, OSXGUIUtils::GetSelector(Selectors::kRelease));
    delete record;
}

void COSXThreadInvoker::OnCallback(Platform::ObjC::Object* self, Platform::ObjC::Selector)
{
    // The perform holds the callback object through this call; the record may go as soon as
    // the link lock is let go, its state not before this call ends.
    std::shared_ptr<CState> state;
    {
        std::lock_guard<Platform::Locks::CMutex> const link(LinkLock());
        void* data = nullptr;
        Platform::ObjC::GetInstanceVariable(self, kCallbackData, data);
        if (auto const* const record = static_cast<CallbackStruct const*>(data))
            state = record->m_State;
    }
    if (state != nullptr)
        Run(*state, self);
}

Platform::ObjC::Class* COSXThreadInvoker::GetCallbackClass()
{
    // Calls come from any thread: one of them builds the class.
    static Platform::Locks::CMutex s_BuildLock{Platform::Locks::ELock::GUITables};
    std::lock_guard<Platform::Locks::CMutex> const lock(s_BuildLock);
    Vela::Core::CCharString name;
    name.Attach(OSXGUIUtils::GetUniqueClassName(kCallbackClassName));
    if (Platform::ObjC::Class* const found = OSXGUIUtils::FindRuntimeClass(name.GetString()))
        return found;
    Platform::ObjC::Class* const built = OSXGUIUtils::AllocateRuntimeClass(name.GetString(), nullptr);
    if (built == nullptr)
        return nullptr;
    OSXGUIUtils::AddObjCMethod(built, s_OnCallback, &COSXThreadInvoker::OnCallback);
    Platform::ObjC::AddInstanceVariable(built, kCallbackData, sizeof(void*), 3);
    return OSXGUIUtils::RegisterRuntimeClass(built) ? built : nullptr;
}
}
