#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/Core/TArgCommand.h"
#include "Vela/GUI/MacOSX/CWidget.h"

namespace Vela::GUI::Widgets
{
// A native tab container over an NSTabView: each tab shows one framework widget (the
// caller's) under a text label, and the first tab added is selected. The index of the
// selected tab follows every selection through a delegate object of its own run-time class,
// whose "m_callbackMember" holds the index command; owners ask for it when they need it.
// Thread: GUI.
class CTabWidget : public CWidget
{
public:
    // 200 by 200, taking the focus by Tab.
    CTabWidget();
    // Detaches the delegate from the view before letting it go.
    ~CTabWidget() override;

    // Adds a tab of that label showing the widget, which stays the caller's: a widget without
    // a view is created inside this one first; its view then moves into the tab, at (0, 0) of
    // the content area. The first tab is selected. Nothing without a view.
    void AddTab(ICreatableWidget& widget, char const* label);
    // Removes every tab without a selection call meanwhile; the widgets are not destroyed, and
    // the stored index stays. Nothing without a view.
    void RemoveAllTabs();
    // Stores the index and selects that tab when there is one; an index out of range, or given
    // before the view or the tabs exist, selects nothing now (a later view applies it).
    void SelectTab(int index);
    // The index of the tab shown, stored; the stored index while none is shown.
    int GetSelectedTab();
    // The delegate's selection of the tab at the index.
    void OnTabSelected(int index);

    // The delegate's class "CTabWidget_COSXTabWidgetTarget", built on first use: an NSObject
    // with "tabView:didSelectTabViewItem:" and the variable "m_callbackMember". Null when it
    // cannot be built.
    static Platform::ObjC::Class* GetTargetClass();
    // tabView:didSelectTabViewItem: of the delegate: runs the command in "m_callbackMember"
    // with the item's index (-1 for an item the tab view does not hold).
    static void ObjC_didSelectTabViewItem(Platform::ObjC::Object* self, Platform::ObjC::Selector selector,
                                          Platform::ObjC::Object* tabView, Platform::ObjC::Object* item);

protected:
    // An NSTabView with the delegate, showing the stored index when it is in range.
    bool DoCreateInWidget(IWidget& parent) override;

private:
    int m_SelectedIndex = -1;
    Vela::Core::TArgCommand<CTabWidget, int> m_IndexCommand{&CTabWidget::OnTabSelected, this};
    // The view's delegate, owned (one reference).
    Platform::ObjC::Object* m_TabTarget = nullptr;
};
}
