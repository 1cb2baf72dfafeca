/*
 * Keeps an NSTabView and a stored tab index in step. AddTab and SelectTab drive the view;
 * selections come back through a delegate object whose instance variable points at m_IndexCommand,
 * which runs OnTabSelected. The delegate is made in the constructor, attached when the view is
 * created, and detached during RemoveAllTabs and in the destructor. Tabs belong to the view, so
 * they are added after creation.
 */
#include "Vela/GUI/MacOSX/Widgets/CTabWidget.h"

#include "Platform/Cocoa/AppKit.h"
#include "Vela/Core/CCharString.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"

#include <climits>
#include <cstdint>

namespace Vela::GUI::Widgets
{
namespace
{
using OSXGUIUtils::SendNamed;
using Platform::ObjC::Object;

constexpr char kTargetClassName[] = "CTabWidget_COSXTabWidgetTarget";
// Setting, reading and declaring the variable all go by this name, so they must share the
// constant.
constexpr char kCallbackMember[] = "m_callbackMember";

// Registered once, as the image loads.
Platform::ObjC::Selector const s_DidSelect = OSXGUIUtils::GetSelector(Selectors::kTabViewDidSelectTabViewItem);

// The tab view's index as the framework's: -1 for none (NSNotFound) and for what an int
// cannot hold.
int ToTabIndex(std::int64_t index)
{
    // Index 2 stays 2, while NSNotFound, the largest 64-bit signed integer, lies above INT_MAX and
    // becomes -1.
    return index >= 0 && index <= INT_MAX ? static_cast<int>(index) : -1;
}

std::int64_t CountTabs(Object* tabView)
{
    return SendNamed<std::int64_t>(tabView, Selectors::kNumberOfTabViewItems);
}
}

CTabWidget::CTabWidget()
{
    m_TabTarget = Platform::ObjC::CreateInstance(GetTargetClass());
    // The variable stores an untyped pointer that the delegate method casts back to
    // TIArgCommand<int>*. The cast to that exact base here keeps both sides in agreement, even if
    // the base sits at another address than the whole command.
    Platform::ObjC::SetInstanceVariable(m_TabTarget, kCallbackMember,
                                        static_cast<Vela::Core::TIArgCommand<int>*>(&m_IndexCommand));
    SetSize({200, 200});
    SetAcceptsFocus(true);
}

CTabWidget::~CTabWidget()
{
    // The view may outlive the widget in somebody's hands; its delegate must not.
    SendNamed<void>(m_NativeView, Selectors::kSetDelegate, static_cast<Object*>(nullptr));
    // A tab view does not retain its delegate, so this release may free the target; the delegate
    // has to be cleared first.
    SendNamed<void>(m_TabTarget, Selectors::kRelease);
}

Platform::ObjC::Class* CTabWidget::GetTargetClass()
{
    Vela::Core::CCharString name;
    name.Attach(OSXGUIUtils::GetUniqueClassName(kTargetClassName));
    // A class name can be registered only once per process, so later widgets reuse the class that
    // the first one built.
    if (Platform::ObjC::Class* const found = OSXGUIUtils::FindRuntimeClass(name.GetString()))
        return found;
    Platform::ObjC::Class* const built = OSXGUIUtils::AllocateRuntimeClass(name.GetString(), nullptr);
    OSXGUIUtils::AddObjCMethod(built, s_DidSelect, &CTabWidget::ObjC_didSelectTabViewItem);
    // Instance variables can be added only between allocation and registration. The alignment is
    // given as a power of two: 3 means 8 bytes, that of a pointer.
    Platform::ObjC::AddInstanceVariable(built, kCallbackMember, sizeof(void*), 3);
    return OSXGUIUtils::RegisterRuntimeClass(built) ? built : nullptr;
}

void CTabWidget::ObjC_didSelectTabViewItem(Object* self, Platform::ObjC::Selector, Object* tabView, Object* item)
{
    void* command = nullptr;
    Platform::ObjC::GetInstanceVariable(self, kCallbackMember, command);
    if (command != nullptr && tabView != nullptr)
        static_cast<Vela::Core::TIArgCommand<int>*>(command)->Execute(
            ToTabIndex(SendNamed<std::int64_t>(tabView, Selectors::kIndexOfTabViewItem, item)));
}

bool CTabWidget::DoCreateInWidget(IWidget& parent)
{
    OSXGUIUtils::CAutoreleasePool const pool;
    bool const created = CreateView(parent.GetNativeView(), Platform::Cocoa::GetAppKitClass("NSTabView"), "CTabWidget");
    SendNamed<void>(m_NativeView, Selectors::kSetDelegate, m_TabTarget);
    // The index must name an existing tab: a stored 2 needs at least three tabs, and the initial
    // -1 fails the first test.
    if (m_SelectedIndex >= 0 && m_SelectedIndex < CountTabs(m_NativeView))
        SendNamed<void>(m_NativeView, Selectors::kSelectTabViewItemAtIndex, static_cast<std::int64_t>(m_SelectedIndex));
    return created;
}

void CTabWidget::AddTab(ICreatableWidget& widget, char const* label)
{
    if (m_NativeView == nullptr)
        return;
    OSXGUIUtils::CAutoreleasePool const pool;
    Object* const item =
        SendNamed<Object*>(Platform::ObjC::CreateInstance(Platform::Cocoa::GetAppKitClass("NSTabViewItem")),
                           Selectors::kInitWithIdentifier, static_cast<Object*>(nullptr));
    Object* const text = OSXGUIUtils::ToNSString(label);
    SendNamed<void>(item, Selectors::kSetLabel, text);
    SendNamed<void>(text, Selectors::kRelease);
    if (widget.GetNativeView() == nullptr)
        widget.CreateInWidget(*this);
    // Leaving its superview drops a reference to the view, perhaps the last one; this one bridges
    // the gap until the tab item holds it.
    Object* const view = SendNamed<Object*>(widget.GetNativeView(), Selectors::kRetain);
    SendNamed<void>(view, Selectors::kRemoveFromSuperview);
    SendNamed<void>(item, Selectors::kSetView, view);
    SendNamed<void>(view, Selectors::kRelease);
    SendNamed<void>(m_NativeView, Selectors::kAddTabViewItem, item);
    if (CountTabs(m_NativeView) == 1)
        SendNamed<void>(m_NativeView, Selectors::kSelectTabViewItem, item);
    widget.SetPosition({0, 0});
    SendNamed<void>(item, Selectors::kRelease);
}

void CTabWidget::RemoveAllTabs()
{
    if (m_NativeView == nullptr)
        return;
    OSXGUIUtils::CAutoreleasePool const pool;
    // Removing the selected tab makes the view select another; with the delegate attached, that
    // would overwrite m_SelectedIndex.
    SendNamed<void>(m_NativeView, Selectors::kSetDelegate, static_cast<Object*>(nullptr));
    for (std::int64_t count = CountTabs(m_NativeView); count > 0;)
    {
        // The remaining tabs move down after each removal, so index 0 is always the next one:
        // three tabs give counts of 3, 2, 1 and 0.
        SendNamed<void>(m_NativeView, Selectors::kRemoveTabViewItem,
                        SendNamed<Object*>(m_NativeView, Selectors::kTabViewItemAtIndex, std::int64_t{0}));
        // A tab view that keeps its item would keep this loop going for ever.
        std::int64_t const left = CountTabs(m_NativeView);
        if (left >= count)
            break;
        count = left;
    }
    SendNamed<void>(m_NativeView, Selectors::kSetDelegate, m_TabTarget);
}

void CTabWidget::SelectTab(int index)
{
    m_SelectedIndex = index;
    // A successful selection also comes back through the delegate to OnTabSelected, which stores
    // the same index again.
    if (index >= 0 && index < CountTabs(m_NativeView))
        SendNamed<void>(m_NativeView, Selectors::kSelectTabViewItemAtIndex, static_cast<std::int64_t>(index));
}

int CTabWidget::GetSelectedTab()
{
    // The view is asked first and the member refreshed from it; with no selected item the last
    // stored index is the answer.
    if (Object* const selected = SendNamed<Object*>(m_NativeView, Selectors::kSelectedTabViewItem))
        m_SelectedIndex = ToTabIndex(SendNamed<std::int64_t>(m_NativeView, Selectors::kIndexOfTabViewItem, selected));
    return m_SelectedIndex;
}

void CTabWidget::OnTabSelected(int index)
{
    m_SelectedIndex = index;
}
}
