/*
 * Keeps one NSCursor object for each CursorShape and records which one was set last.
 * BuildCursorClasses registers the class, and the first call that gets past the check in
 * GetCursorObjects creates the instances from it. A -set message arrives in SetCursor, which moves
 * the retained current reference to the new cursor and hands its shape to the window system. Once
 * the shared objects are being destroyed, the lookups answer nullptr and -set does nothing.
 */
#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"

#include <array>
#include <atomic>

namespace Platform::Cocoa
{
namespace
{
// Counts on CursorShape running without gaps from 0 to OpenHand; for a shape added after OpenHand,
// GetSystemCursor would answer nullptr.
constexpr std::size_t kShapeCount = static_cast<std::size_t>(CursorShape::OpenHand) + 1;

class CCursorState : public Platform::ObjC::IObjectState
{
public:
    CursorShape m_Shape = CursorShape::Arrow;
};

std::unique_ptr<Platform::ObjC::IObjectState> MakeCursorState()
{
    return std::make_unique<CCursorState>();
}

// Set as the objects below are released; it has no destructor, so it outlives them.
std::atomic<bool> s_CursorsGone{false};

// The shared cursors, one per shape, and the one set last (retained); made after the runtime,
// so released before it goes.
class CCursorObjects
{
public:
    CCursorObjects()
    {
        Platform::ObjC::EnsureRuntime();
        Class* const cursorClass = GetAppKitClasses().m_Cursor;
        for (std::size_t index = 0; index < kShapeCount; ++index)
        {
            m_Cursors[index] = Platform::ObjC::CreateInstance(cursorClass);
            if (m_Cursors[index] != nullptr)
                static_cast<CCursorState*>(Platform::ObjC::GetObjectState(m_Cursors[index]))->m_Shape =
                    static_cast<CursorShape>(index);
        }
        // A reference of its own besides the array's, so the destructor releases this cursor both
        // as m_Current and in its loop.
        m_Current = Send<Object*>(m_Cursors[0], GetSelectors().m_Retain);
    }
    ~CCursorObjects()
    {
        s_CursorsGone = true;
        Send<void>(m_Current, GetSelectors().m_Release);
        for (Object* const cursor : m_Cursors)
            Send<void>(cursor, GetSelectors().m_Release);
    }
    CCursorObjects(CCursorObjects const&) = delete;
    CCursorObjects& operator=(CCursorObjects const&) = delete;

    std::array<Object*, kShapeCount> m_Cursors{};
    Object* m_Current = nullptr;
};

CCursorObjects* GetCursorObjects()
{
    // Tested before the static below is touched, which would otherwise be handed out after its
    // destruction.
    if (s_CursorsGone)
        return nullptr;
    static CCursorObjects s_Objects;
    return &s_Objects;
}

void SetCursor(Object* self, Selector)
{
    CCursorObjects* const objects = GetCursorObjects();
    if (objects == nullptr)
        return;
    // Retain comes before release, so setting the cursor that is already current cannot drop its
    // last reference.
    Send<Object*>(self, GetSelectors().m_Retain);
    Send<void>(objects->m_Current, GetSelectors().m_Release);
    objects->m_Current = self;
    if (IWindowSystem* const windowSystem = GetUsableWindowSystem())
        windowSystem->SetCursor(static_cast<CCursorState*>(Platform::ObjC::GetObjectState(self))->m_Shape);
}
}

void BuildCursorClasses(AppKitClasses& classes)
{
    classes.m_Cursor = Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSObject"), "NSCursor");
    Platform::ObjC::SetInstanceStateMaker(classes.m_Cursor, MakeCursorState);
    Platform::ObjC::AddTypedMethods(classes.m_Cursor, {{"set", SetCursor}});
    Platform::ObjC::RegisterClass(classes.m_Cursor);
}

Object* GetSystemCursor(CursorShape shape)
{
    auto const index = static_cast<std::size_t>(shape);
    CCursorObjects const* const objects = GetCursorObjects();
    return objects == nullptr || index >= kShapeCount ? nullptr : objects->m_Cursors[index];
}

Object* GetCurrentCursor()
{
    CCursorObjects const* const objects = GetCursorObjects();
    return objects == nullptr ? nullptr : objects->m_Current;
}
}
