/*
 * Checks where the elements handler puts the widgets of a skin: straight into a light parent, or
 * into a native adapter made for them. The first fixture attaches recording widgets over a bare
 * layer stack and inspects the handler's host stack, its parent cell and the journal of deletions.
 * An attached widget becomes the host of what follows, so a test either pops it or uses it to nest
 * the next one. The second fixture adds a real window, because an adapter's position has to be
 * checked against views that exist.
 */
#include "CRecordingMessageLog.h"
#include "ElementAttributes.h"
#include "SkinUIElementsTest.h"
#include "SkinUIFakes.h"
#include "SkinWindowTest.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/SkinUI/CSkinUIFactory.h"
#include "Vela/GUI/CLightWidgetAdapter.h"
#include "Vela/GUI/CLightWidgetLayoutCell.h"
#include "Vela/GUI/CResourcesManager.h"
#include "Vela/GUI/CWidgetLayoutCell.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using namespace Vela::AppEngine::Testing;
using namespace Vela::Core;
using namespace Vela::GUI;

// A skin window's elements handler over a root layer stack of 300 by 200, in which the tests
// place their widgets.
class WidgetPlacementTest : public CSkinUIElementsTest
{
protected:
    void SetUp() override
    {
        CSkinUIElementsTest::SetUp();
        root.SetLayoutType(Vela::Layout::kLayoutStack);
        UseRoot(C2DSize(300, 200), true);
    }

    // A new recording light widget of 40 by 30, placed with the attributes.
    CRecordingLightWidget& Place(char const* name, CAttributeList attributes, bool mouseSensitive = true)
    {
        auto widget = std::make_unique<CRecordingLightWidget>(journal, name);
        widget->SetSize({40, 30});
        // Taken before the pointer is moved away. The skin data owns the widget from then on, so
        // the reference is good until that data is released.
        CRecordingLightWidget& placed = *widget;
        // A non-fatal check, because the fatal kind can't be used in a function that returns a
        // value. The call leaves one host entry and one element on the handler's stacks, for the
        // caller to pop or build on.
        EXPECT_TRUE(Handler().AttachLightWidget(std::move(widget), Element(attributes), mouseSensitive, {40, 30}, false,
                                                false, true));
        return placed;
    }
    // The adapter that hosts the widget as its root, or null.
    CLightWidgetAdapter* AdapterOf(ILightWidget const& widget)
    {
        auto* const adapter = dynamic_cast<CLightWidgetAdapter*>(widget.GetHostWidget());
        // Comparing the root tells a widget that has its own adapter from one nested deeper in
        // somebody else's, which gives null.
        return adapter != nullptr && adapter->GetRootLightWidget() == &widget ? adapter : nullptr;
    }
};

TEST_F(WidgetPlacementTest, ALightWidgetGoesIntoItsLightParentUnlessSomethingAsksForAnAdapter)
{
    // Both parents are declared before the release guard, so the skin data lets go of the placed
    // widgets while these still exist.
    CRecordingWidget nativeHost(journal, "host");
    CRecordingLightWidget lightParent(journal, "parent");
    CSkinDataRelease const release(window.m_SkinData);
    struct Case
    {
        char const* name;
        bool lightMode;
        CAttributeList attributes;
        bool lightParentPresent;
        bool adapted;
    };
    // An adapter is expected when light mode is off, when system_widget is exactly true, or when
    // there is no light parent. The word is case-sensitive: TRUE leaves the widget in its light
    // parent.
    Case const cases[] = {
        {"light parent in light mode", true, {}, true, false},
        {"light mode off", false, {}, true, true},
        {"system_widget true", true, {{"system_widget", "true"}}, true, true},
        {"system_widget TRUE", true, {{"system_widget", "TRUE"}}, true, false},
        {"no light parent", true, {}, false, true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetLightMode(c.lightMode);
        Handler().PushHost({&nativeHost, c.lightParentPresent ? &lightParent : nullptr});
        CRecordingLightWidget& widget = Place(c.name, c.attributes);
        CSkinUIElementsHandler::CHost const host = Handler().GetHost();
        // Either way the placed widget is the light host for its children; what differs is the
        // native host and the kind of layout cell.
        EXPECT_EQ(&widget, host.light);
        if (c.adapted)
        {
            CLightWidgetAdapter* const adapter = AdapterOf(widget);
            ASSERT_NE(nullptr, adapter);
            EXPECT_EQ(adapter, host.native);
            EXPECT_NE(nullptr, dynamic_cast<Vela::GUI::CWidgetLayoutCell*>(Handler().GetParentCell()));
        }
        else
        {
            // The new entry doesn't repeat the native host of the entry below it, although
            // nativeHost is still there.
            EXPECT_EQ(nullptr, host.native);
            EXPECT_EQ(&lightParent, widget.GetParent());
            EXPECT_NE(nullptr, dynamic_cast<Vela::GUI::CLightWidgetLayoutCell*>(Handler().GetParentCell()));
        }
        // One host entry per placed widget.
        Handler().PopHost();
        // One pop must uncover the entry pushed by the test; a second entry left by the placement
        // would show here.
        EXPECT_EQ(&nativeHost, Handler().GetHost().native);
        Handler().PopHost();
        Handler().PopElement();
    }
    // Nothing may be deleted or unparented before the guard releases the data at the end of the
    // scope. The message is evaluated only on failure, so front() isn't called on an empty
    // journal.
    EXPECT_TRUE(journal.empty()) << journal.front();
}

TEST_F(WidgetPlacementTest, NestedLightWidgetsJoinTheirAdaptersWidgetButNotANativeWidget)
{
    CRecordingLightWidget lightParent(journal, "parent");
    CSkinDataRelease const release(window.m_SkinData);
    Handler().PushHost({nullptr, &lightParent});
    // Nothing is popped in this test: each placement is the host of the next one.
    CRecordingLightWidget& system = Place("system", {{"system_widget", "true"}});
    CRecordingLightWidget& nested = Place("nested", {});
    EXPECT_NE(nullptr, AdapterOf(system));
    EXPECT_EQ(&system, nested.GetParent());

    auto native = std::make_unique<CRecordingWidget>(journal, "native");
    CRecordingWidget& view = *native;
    EXPECT_TRUE(Handler().AttachWidget(std::move(native), Element({}), {50, 50}, false, false, true));
    EXPECT_EQ(&view, Handler().GetHost().native);
    // A native widget hides the light widgets further down the stack, so the next light widget
    // needs an adapter of its own.
    EXPECT_EQ(nullptr, Handler().GetHost().light);
    CRecordingLightWidget& inside = Place("inside", {});
    EXPECT_NE(nullptr, AdapterOf(inside));

    // The skin data owns them all: the light widgets leave their parents first, the adapters
    // delete their widgets.
    window.m_SkinData.Release();
    // Leaves out the lines of the fixture's root cell, which writes to the same journal.
    CSkinJournal found;
    for (std::string const& line : journal)
        if (line.find("root") == std::string::npos)
            found.push_back(line);
    // Only nested had a light parent, so it alone is unparented. It has left system by then, so
    // deleting system doesn't take it along and it is deleted last.
    EXPECT_EQ(
        (CSkinJournal{"nested unparented", "inside deleted", "native deleted", "system deleted", "nested deleted"}),
        found);
}

TEST_F(WidgetPlacementTest, OnlyTheExactWordsChangeTheBuildersMouseSensitivity)
{
    CRecordingLightWidget lightParent(journal, "parent");
    CSkinDataRelease const release(window.m_SkinData);
    struct Case
    {
        char const* text;
        bool byDefault;
        bool sensitive;
    };
    // Only an exact false turns a sensitive builder off and only an exact true turns an
    // insensitive one on; other words and spellings keep the builder's default.
    Case const cases[] = {
        {nullptr, true, true},   {"false", true, false}, {"FALSE", true, true},  {"no", true, true},
        {nullptr, false, false}, {"true", false, true},  {"TRUE", false, false}, {"yes", false, false},
    };
    for (bool const adapted : {false, true})
        for (Case const& c : cases)
        {
            SCOPED_TRACE(std::string(c.text != nullptr ? c.text : "absent") + (c.byDefault ? ", on" : ", off") +
                         (adapted ? ", adapted" : ""));
            // Leaving out the light parent is what forces an adapter, so each word is tried along
            // both paths.
            Handler().PushHost({nullptr, adapted ? nullptr : &lightParent});
            Vela::Containers::CNamedAttributes attributes;
            // A null text leaves the attribute out altogether, which is not the same as setting it
            // to an empty string.
            if (c.text != nullptr)
                attributes.SetValue("mouse_sensitive", c.text);
            auto widget = std::make_unique<CRecordingLightWidget>(journal, "w");
            CRecordingLightWidget& placed = *widget;
            Handler().AttachLightWidget(std::move(widget), attributes, c.byDefault, {10, 10}, false, false, true);
            EXPECT_EQ(c.sensitive, placed.GetBehaviorFlag());
            // Pops the placed widget's host, then the one pushed by this loop, then the element,
            // so that the next round starts level.
            Handler().PopHost();
            Handler().PopHost();
            Handler().PopElement();
        }
}

// A shown window whose content holds an isolation widget at its origin, and in it a light
// host at (40, 25) whose root holds a light parent at (10, 5).
class WidgetPlacementInViewsTest : public Vela::AppEngine::Testing::CSkinWindowTest
{
protected:
    WidgetPlacementInViewsTest()
    {
        m_LightRoot.SetSize({200, 150});
        m_LightParent.SetSize({100, 100});
        m_LightParent.SetPosition({10, 5});
        // The child is a member of the fixture, so the root must not delete it.
        m_LightRoot.AddChild(&m_LightParent, false);
        m_LightHost.SetPosition({40, 25});
    }
    // Members are destroyed in reverse order, m_LightParent before m_LightRoot. Emptying the root
    // first keeps it from holding a child that is already gone.
    ~WidgetPlacementInViewsTest() override { m_LightRoot.RemoveAllChildren(); }

    // Must stay the first member: the recording widgets and the cell write their deletion into it
    // from their destructors.
    CSkinJournal m_Journal;
    CRecordingLightWidget m_LightRoot{m_Journal, "root"};
    CRecordingLightWidget m_LightParent{m_Journal, "parent"};
    CLightWidgetAdapter m_LightHost{m_LightRoot, false};
    CRecordingCell m_Root{m_Journal, "cells"};
    Vela::Testing::CRecordingMessageLog m_Log;
    CSkinParser m_SkinParser{&m_Log};
    CRecordingSkinWindow m_SkinWindow{&m_Log};
    CSkinUIFactory m_Factory{&m_Log, m_SkinParser, m_SkinWindow, Vela::GUI::CResourcesManager::GetInstance()};
};

TEST_F(WidgetPlacementInViewsTest, AnAdapterInsideALightWidgetLiesWhereItsCellPutsItInThatLightWidget)
{
    // The host gets its view before the skin's widgets are built, so the adapter has a native
    // parent to go into.
    ASSERT_TRUE(m_LightHost.CreateInWidget(m_Parent));
    CSkinDataRelease const release(m_SkinWindow.m_SkinData);
    CSkinUIElementsHandler& handler = m_Factory.GetElementsHandler();
    m_Root.SetLayoutType(Vela::Layout::kLayoutStack);
    CSkinUIElementsHandler::CHandlerState state;
    state.rootCell = &m_Root;
    handler.SetState(state);
    handler.PushHost({&m_LightHost, &m_LightParent});
    auto widget = std::make_unique<CRecordingLightWidget>(m_Journal, "placed");
    CRecordingLightWidget& placed = *widget;
    ASSERT_TRUE(handler.AttachLightWidget(
        std::move(widget), Element({{"system_widget", "true"}, {"h_position", "30"}, {"v_position", "20"}}), true,
        {40, 30}, false, false, true));
    CLightWidgetAdapter* const adapter = dynamic_cast<CLightWidgetAdapter*>(placed.GetHostWidget());
    ASSERT_NE(nullptr, adapter);

    // Past this call the adapter must have its view and its parent.
    handler.BuildWidgets();
    ASSERT_NE(nullptr, adapter->GetNativeView());
    EXPECT_EQ(&m_LightHost, adapter->GetParent());
    // The cell's (30, 20) plus the light parent's offset (10, 5) gives (40, 25) within
    // m_LightHost. That m_LightHost itself lies at (40, 25) in its own parent is a coincidence of
    // the numbers.
    EXPECT_EQ(C2DPoint(40, 25), adapter->GetPosition());
    // Laid out again with its view in place, it stays there.
    m_Root.Relayout();
    // Adding the light parent's offset a second time would give (50, 30).
    EXPECT_EQ(C2DPoint(40, 25), adapter->GetPosition());
    EXPECT_EQ(C2DSize(40, 30), adapter->GetSize());
}
}
}
