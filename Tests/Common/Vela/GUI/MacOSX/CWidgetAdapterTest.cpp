/*
 * Follows a view that no framework widget made through the life of its adapter: GetWidgetForView
 * makes one on the first request, while FindAdapter only looks one up. Adapting swaps the view's
 * Objective-C class, so the tests read the class name to see whether a view is adapted. An adapter
 * ended by Detach or Destroy stays as an object, whereas deallocation of the view and the teardown
 * of the live list delete it. Parent lookup, child iteration and reparenting are then tested
 * against the same lookup.
 */
#include "Vela/GUI/MacOSX/CWidgetAdapter.h"

#include "CTestWidget.h"
#include "CocoaTestObjects.h"
#include "Vela/Core/CCharString.h"
#include "Vela/GUI/CLockedList.h"
#include "Vela/GUI/MacOSX/CWidgetIterator.h"
#include "Vela/GUI/NativeViewParent.h"

#include <gtest/gtest.h>

#include <string>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
std::string GetClassName(Object* object)
{
    return Platform::ObjC::GetClassName(Platform::ObjC::GetObjectClass(object));
}

// Forms the expected name with GetUniqueClassName, so the test holds no prefix of its own. The
// std::string is made before prefixed ends and does not depend on its buffer.
std::string GetPrefixedName(char const* name)
{
    Vela::Core::CCharString prefixed;
    prefixed.Attach(OSXGUIUtils::GetUniqueClassName(name));
    return prefixed.GetString();
}

// Counts the notifications of a provider that may end first: it never leaves it.
class CLastingCounter : public Vela::Core::INotify
{
public:
    // Nothing here removes the listener again, so the counter must still exist at the provider's
    // last notification. The tests let the adapter go inside the counter's scope.
    explicit CLastingCounter(Vela::Core::IEventProvider& provider) { provider.AddListener(this); }
    void OnNotify() override { ++m_Count; }
    int GetCount() const { return m_Count; }

private:
    int m_Count = 0;
};

class CWidgetAdapterTest : public CCocoaTest
{
protected:
    // A foreign view in the content view, as the host's view that the editor opens in.
    Object* AddForeignView(Rect const& frame)
    {
        Object* const view = CreatePlainView(frame);
        // From here the content view holds the only reference, which is why a later
        // removeFromSuperview deallocates the view.
        AddSubview(m_Window.GetContentView(), view);
        return view;
    }

    CTestWindow m_Window{MakeRect(100, 100, 300, 300)};
};

TEST_F(CWidgetAdapterTest, AForeignViewGetsOneAdapterAndAFrameworkViewItsWidget)
{
    Object* const view = AddForeignView(MakeRect(0, 0, 50, 50));
    IWidget* const adapter = CWidgetAdapter::GetWidgetForView(view);
    ASSERT_NE(nullptr, adapter);
    EXPECT_EQ(adapter, CWidgetAdapter::GetWidgetForView(view));
    EXPECT_EQ(adapter, CWidgetAdapter::FindAdapter(view));
    EXPECT_EQ(view, adapter->GetNativeView());

    CTestWidget widget;
    ASSERT_TRUE(widget.Create(m_Window.GetContentView(), {0, 0, 10, 10}));
    // The view of a framework widget answers with that widget, and asking must not make an adapter
    // for it.
    EXPECT_EQ(&widget, CWidgetAdapter::GetWidgetForView(widget.GetNativeView()));
    EXPECT_EQ(nullptr, CWidgetAdapter::FindAdapter(widget.GetNativeView()));
    EXPECT_EQ(nullptr, CWidgetAdapter::GetWidgetForView(nullptr));
    // A window is an Objective-C object but not a view, so it gets no adapter.
    EXPECT_EQ(nullptr, CWidgetAdapter::GetWidgetForView(m_Window.Get()));
    SendTo<void>(view, "removeFromSuperview");
}

TEST_F(CWidgetAdapterTest, ForeignViewsOfOneClassShareOnePrefixedAdapterClass)
{
    Object* const first = AddForeignView(MakeRect(0, 0, 50, 50));
    Object* const second = AddForeignView(MakeRect(60, 0, 50, 50));
    CWidgetAdapter::GetWidgetForView(first);
    CWidgetAdapter::GetWidgetForView(second);
    EXPECT_EQ(GetPrefixedName("GUIWidgetAdapter_NSView"), GetClassName(first));
    // The class is named after the view's original class, so the second NSView has to reuse the
    // registered class instead of making another.
    EXPECT_EQ(Platform::ObjC::GetObjectClass(first), Platform::ObjC::GetObjectClass(second));
    SendTo<void>(first, "removeFromSuperview");
    SendTo<void>(second, "removeFromSuperview");
}

TEST_F(CWidgetAdapterTest, DetachGivesTheViewItsClassBackAndForgetsIt)
{
    Object* const view = AddForeignView(MakeRect(0, 0, 50, 50));
    auto* const adapter = dynamic_cast<CWidgetAdapter*>(CWidgetAdapter::GetWidgetForView(view));
    adapter->Detach();
    EXPECT_EQ("NSView", GetClassName(view));
    EXPECT_EQ(nullptr, OSXGUIUtils::GetWidgetFromView(view));
    EXPECT_FALSE(adapter->IsCreated());
    // The view goes without reaching the adapter.
    SendTo<void>(view, "removeFromSuperview");
    // Detach cut the tie from the view, so the view's end did not delete the adapter and the test
    // has to.
    delete adapter;
}

TEST_F(CWidgetAdapterTest, DestroyingAnAdapterLeavesTheForeignViewInItsHost)
{
    Object* const view = AddForeignView(MakeRect(0, 0, 50, 50));
    IWidget* const adapter = CWidgetAdapter::GetWidgetForView(view);
    CLastingCounter const destroyed(adapter->GetDestroyEvent());
    adapter->Destroy();
    EXPECT_EQ(1, destroyed.GetCount());
    EXPECT_FALSE(adapter->IsCreated());
    // Unlike a framework widget, whose view goes with it, an adapter leaves the view in the
    // hierarchy.
    EXPECT_EQ(m_Window.GetContentView(), SendTo<Object*>(view, "superview"));
    EXPECT_EQ("NSView", GetClassName(view));
    SendTo<void>(view, "removeFromSuperview");
    delete adapter;
}

TEST_F(CWidgetAdapterTest, DeallocatingAnAdaptedViewDeletesItsAdapter)
{
    Object* const view = AddForeignView(MakeRect(0, 0, 50, 50));
    auto* const adapter = dynamic_cast<CWidgetAdapter*>(CWidgetAdapter::GetWidgetForView(view));
    // Both counters are registered before the removal, because the adapter is deleted during it
    // and cannot be asked afterwards.
    CLastingCounter const deleted(adapter->GetDeletingEvent());
    CLastingCounter const destroyed(adapter->GetDestroyEvent());
    SendTo<void>(view, "removeFromSuperview");
    EXPECT_EQ(1, destroyed.GetCount());
    EXPECT_EQ(1, deleted.GetCount());
    // A lookup entry left behind could pair the dead adapter with a later view at the same
    // address.
    EXPECT_EQ(nullptr, CWidgetAdapter::FindAdapter(view));
}

// What the image's unload does with the live adapters, before its classes are disposed of.
TEST_F(CWidgetAdapterTest, TheUnloadTeardownGivesAttachedViewsTheirClassBackAndDeletesTheAdapters)
{
    Object* const view = AddForeignView(MakeRect(0, 0, 50, 50));
    IWidget* const adapter = CWidgetAdapter::GetWidgetForView(view);
    CLastingCounter const deleted(dynamic_cast<CWidgetAdapter*>(adapter)->GetDeletingEvent());
    CLockedList::GetLiveWidgetAdapters().DestroyAllLiveObjects();
    EXPECT_EQ(1, deleted.GetCount());
    EXPECT_EQ("NSView", GetClassName(view));
    EXPECT_EQ(nullptr, OSXGUIUtils::GetWidgetFromView(view));
    // The view outlived its adapter, so it must answer this message with its original class.
    SendTo<void>(view, "removeFromSuperview");
}

TEST_F(CWidgetAdapterTest, AWidgetInAForeignViewHasItsAdapterAsParentAndAContentViewNone)
{
    Object* const host = AddForeignView(MakeRect(0, 0, 200, 200));
    CTestWidget widget;
    ASSERT_TRUE(widget.Create(host, {5, 5, 20, 20}));
    IWidget* const parent = widget.GetParent();
    ASSERT_NE(nullptr, parent);
    EXPECT_EQ(parent, CWidgetAdapter::FindAdapter(host));
    IWidget* const content = CWidgetAdapter::GetWidgetForView(m_Window.GetContentView());
    ASSERT_NE(nullptr, content);
    EXPECT_EQ(nullptr, content->GetParent());
    dynamic_cast<CWidgetAdapter*>(content)->Detach();
    // The widget goes first, so that the host leaves the window without a framework child.
    widget.Destroy();
    SendTo<void>(host, "removeFromSuperview");
}

TEST_F(CWidgetAdapterTest, ChildrenComeInSubviewOrderAForeignOneAsItsAdapter)
{
    CTestWidget parent;
    ASSERT_TRUE(parent.Create(m_Window.GetContentView(), {0, 0, 200, 200}));
    CTestWidget first;
    ASSERT_TRUE(first.Create(parent.GetNativeView(), {0, 0, 10, 10}));
    Object* const foreign = CreatePlainView(MakeRect(20, 0, 10, 10));
    AddSubview(parent.GetNativeView(), foreign);
    CTestWidget last;
    ASSERT_TRUE(last.Create(parent.GetNativeView(), {40, 0, 10, 10}));

    // Adding a foreign view makes no adapter; the iteration below does when it comes to this
    // child.
    EXPECT_EQ(nullptr, CWidgetAdapter::FindAdapter(foreign));
    std::unique_ptr<Vela::Containers::I2WaysIterator<IWidget>> children = parent.CreateChildIterator();
    std::vector<IWidget*> forwards;
    for (children->First(); !children->IsEnd(); children->Next())
        forwards.push_back(&children->Get());
    ASSERT_EQ(3u, forwards.size());
    EXPECT_EQ(&first, forwards[0]);
    EXPECT_EQ(CWidgetAdapter::FindAdapter(foreign), forwards[1]);
    // Rules out that the comparison above held only because both sides were null.
    EXPECT_NE(nullptr, forwards[1]);
    EXPECT_EQ(&last, forwards[2]);

    std::vector<IWidget*> backwards;
    // The same iterator starts again from the other end after it ran out, and IsEnd stops the
    // backward walk too.
    for (children->Last(); !children->IsEnd(); children->Previous())
        backwards.push_back(&children->Get());
    EXPECT_EQ((std::vector<IWidget*>{forwards[2], forwards[1], forwards[0]}), backwards);
}

TEST_F(CWidgetAdapterTest, SetNativeViewParentKeepsThePositionInTheParent)
{
    CTestWidget from;
    ASSERT_TRUE(from.Create(m_Window.GetContentView(), {0, 0, 100, 100}));
    CTestWidget to;
    ASSERT_TRUE(to.Create(m_Window.GetContentView(), {100, 100, 150, 150}));
    Object* const foreignParent = AddForeignView(MakeRect(0, 0, 90, 90));

    CTestWidget child;
    ASSERT_TRUE(child.Create(from.GetNativeView(), {7, 8, 10, 10}));
    // Positions count from the parent's top, but Cocoa's y from the bottom of these unflipped
    // views. At height 100 the child sits at 100 - 8 - 10 = 82, and at height 150 it must move to
    // 132 to stay at (7, 8).
    SetNativeViewParent(child.GetNativeView(), to.GetNativeView());
    EXPECT_EQ(to.GetNativeView(), SendTo<Object*>(child.GetNativeView(), "superview"));
    EXPECT_EQ(C2DPoint(7, 8), child.GetPosition());

    // Into a view of no widget, natively.
    SetNativeViewParent(child.GetNativeView(), foreignParent);
    EXPECT_EQ(foreignParent, SendTo<Object*>(child.GetNativeView(), "superview"));
    EXPECT_EQ(C2DPoint(7, 8), child.GetPosition());
    // Moving a widget into a foreign view does not by itself adapt that view.
    EXPECT_EQ(nullptr, CWidgetAdapter::FindAdapter(foreignParent));
}
}
}
}
