/*
 * Wraps an NSPopUpButton whose menu items all send their action to one shared item target, which
 * leads through the index command to OnItemSelected. That method first brings the button up to
 * date and then tells the derived class's handler. Items and selection live only in the view, so
 * they can be set only once it exists; the font is kept here and applied on creation.
 */
#include "Vela/GUI/MacOSX/Widgets/CDropDownListWidgetBase.h"

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Foundation.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/CPopupMenu.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"
#include "Vela/Graphics/IFont.h"

#include <cstdint>

namespace Vela::GUI::Widgets
{
namespace
{
using OSXGUIUtils::SendNamed;
using Platform::ObjC::Object;
}

CDropDownListWidgetBase::CDropDownListWidgetBase()
{
    m_ItemTarget = CPopupMenu::CreateItemTarget(&m_IndexCommand, nullptr);
    SetSize({80, 25});
    SetAcceptsFocus(true);
}

CDropDownListWidgetBase::~CDropDownListWidgetBase()
{
    // Items do not retain their target, so each one is cleared before the release. Three items are
    // visited as 2, 1, 0; without a view the count is 0 and the loop does not run.
    for (std::int64_t index = SendNamed<std::int64_t>(m_NativeView, Selectors::kNumberOfItems); index-- > 0;)
        SendNamed<void>(SendNamed<Object*>(m_NativeView, Selectors::kItemAtIndex, index), Selectors::kSetTarget,
                        static_cast<Object*>(nullptr));
    SendNamed<void>(m_ItemTarget, Selectors::kRelease);
}

int CDropDownListWidgetBase::AddItem(char const* title)
{
    int const index = GetItemsCount();
    // The count is 0 without a view, so the call then answers 0 and adds nothing.
    if (m_NativeView == nullptr)
        return index;
    OSXGUIUtils::CAutoreleasePool const pool;
    Object* const text = OSXGUIUtils::ToNSString(title);
    SendNamed<void>(m_NativeView, Selectors::kAddItemWithTitle, text);
    Object* const item = SendNamed<Object*>(m_NativeView, Selectors::kItemAtIndex, static_cast<std::int64_t>(index));
    SendNamed<void>(item, Selectors::kSetTarget, m_ItemTarget);
    SendNamed<void>(item, Selectors::kSetAction, OSXGUIUtils::GetSelector(Selectors::kMenuItemSelected));
    SendNamed<void>(text, Selectors::kRelease);
    return index;
}

int CDropDownListWidgetBase::GetItemsCount() const
{
    return static_cast<int>(SendNamed<std::int64_t>(m_NativeView, Selectors::kNumberOfItems));
}

int CDropDownListWidgetBase::GetSelectedIndex() const
{
    // A nil view would answer 0, the first item.
    if (m_NativeView == nullptr)
        return -1;
    return static_cast<int>(SendNamed<std::int64_t>(m_NativeView, Selectors::kIndexOfSelectedItem));
}

void CDropDownListWidgetBase::SelectItem(int index)
{
    // Selecting in code sends no item action, so the handler hears nothing. An index of -1 clears
    // the selection.
    SendNamed<void>(m_NativeView, Selectors::kSelectItemAtIndex, static_cast<std::int64_t>(index));
}

void CDropDownListWidgetBase::SetFont(Vela::Graphics::IFont const* font)
{
    // The clone is owned here, so the caller's font need not outlive the call and a view made
    // later can still take it.
    m_Font.reset(font != nullptr ? font->Clone() : nullptr);
    SendNamed<void>(m_NativeView, Selectors::kSetFont, m_Font != nullptr ? m_Font->GetNativeFont() : nullptr);
}

int CDropDownListWidgetBase::SetListHeight(int rows, int)
{
    return rows;
}

void CDropDownListWidgetBase::OnItemSelected(int index)
{
    {
        // The inner scope drains this pool before the handler runs, so the handler's autoreleased
        // objects do not land in it.
        OSXGUIUtils::CAutoreleasePool const pool;
        // A pop-up button's object value is the index of its selected item; the shown title is
        // brought into line separately.
        SendNamed<void>(m_NativeView, Selectors::kSetObjectValue, Platform::Cocoa::GetNumberWithInt(index));
        SendNamed<void>(m_NativeView, Selectors::kSynchronizeTitleAndSelectedItem);
    }
    IDropDownListEventsHandler* const handler = GetEventsHandler();
    if (handler == nullptr)
        return;
    handler->OnBeginSelection();
    handler->OnSelection(index);
    handler->OnEndSelection();
}

bool CDropDownListWidgetBase::DoCreateInWidget(IWidget& parent)
{
    OSXGUIUtils::CAutoreleasePool const pool;
    bool const created =
        CreateView(parent.GetNativeView(), Platform::Cocoa::GetAppKitClass("NSPopUpButton"), "CDropDownListWidgetBase");
    SendNamed<void>(m_NativeView, Selectors::kSetPullsDown, Platform::ObjC::kNo);
    // Otherwise Cocoa would decide by itself, from target and action, which items are enabled.
    SendNamed<void>(m_NativeView, Selectors::kSetAutoenablesItems, Platform::ObjC::kNo);
    if (m_Font != nullptr)
        SendNamed<void>(m_NativeView, Selectors::kSetFont, m_Font->GetNativeFont());
    // The target was created with a null menu because the button's menu exists only now.
    CPopupMenu::SetItemTargetMenu(m_ItemTarget, SendNamed<Object*>(m_NativeView, Selectors::kMenu));
    return created;
}
}
