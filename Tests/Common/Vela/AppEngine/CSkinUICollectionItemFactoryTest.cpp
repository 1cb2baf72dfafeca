/*
 * Builds small skins from markup and checks that a collection's items, with their widgets and
 * model objects, follow the collection's count. Most tests parse a skin, write the parameter that
 * publishes the count, and then read back which parameter each knob is bound to, in the order the
 * knobs stand in the window. The knobs are reached through the light host that the skin data notes
 * while widgets are handed to it, so they can be read only after the parse. The later tests cover
 * FOREACH strips, empty and nested collections, edit gestures, refresh priority and the thread
 * check.
 */
#include "Vela/AppEngine/SkinUI/CSkinUICollectionItemFactory.h"

#include "CRecordingMessageLog.h"
#include "Platform/Cocoa/RunLoop.h"
#include "SkinBuild.h"
#include "SkinUIFakes.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Support/NotificationCounter.h"
#include "Support/TestWindowSystem.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/AppEngine/SkinUI/CSkinUIFactory.h"
#include "Vela/Core/Containers/CNamedAttributes.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "Vela/DataModel/ICollection.h"
#include "Vela/GUI/CLightWidgetAdapter.h"
#include "Vela/GUI/CResourcesManager.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using Vela::AppEngine::Testing::CRecordingSkinWindow;
using Vela::DataModel::ICollection;
using Vela::DataModel::GUIWidgets::CGUIImageParamKnob;
using Vela::Testing::CNotificationCounter;

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

// Skin data that keeps the light widget its skin's adapter hosts: the light parent of every
// light widget of the skin, its collection items' included.
class CHostKeepingSkinData : public CGUISkinData
{
public:
    using CGUISkinData::CGUISkinData;

    // Notes the host of the first light adapter and leaves it alone when further adapters come.
    // The adapter is looked at before the move, because the pointer is empty afterwards.
    void AddWidget(std::unique_ptr<Vela::GUI::IChildCreate> widget) override
    {
        auto const* const adapter = dynamic_cast<Vela::GUI::CLightWidgetAdapter const*>(widget.get());
        if (adapter != nullptr && m_Host == nullptr)
            m_Host = adapter->GetRootLightWidget();
        CGUISkinData::AddWidget(std::move(widget));
    }

    // Borrowed from the adapter, whose ownership goes to the base class. It stays null until a
    // light adapter is added, which Knobs answers with an empty list.
    Vela::GUI::ILightWidget* m_Host = nullptr;
};

// Both GetSkinData overloads answer m_Data, so code that asks the window for its skin data works
// on the data that notes the light host.
class CHostKeepingSkinWindow : public CRecordingSkinWindow
{
public:
    explicit CHostKeepingSkinWindow(Vela::Core::IMessageLog* log)
        : CRecordingSkinWindow(log)
        , m_Data(nullptr, nullptr, log)
    {
    }
    // The release has to happen here: when the base destructor runs, m_Data is already destroyed
    // and the GetSkinData overrides no longer apply.
    ~CHostKeepingSkinWindow() override { m_Data.Release(); }
    ISkinUI& GetSkinData() override { return m_Data; }
    ISkinUI const& GetSkinData() const override { return m_Data; }

    CHostKeepingSkinData m_Data;
};

// Skins of knobs on a 20 × 20 film strip, built by a skin window's factory in light mode;
// their collections' counts are driven through the collections' published counts.
class CSkinUICollectionItemFactoryTest : public testing::Test,
                                         protected Testing::TSkinFolderBuild<CHostKeepingSkinWindow>
{
protected:
    // The alerts belong to the window system and not to the fixture, so they are cleared before
    // and after each test. Tests that expect no alert, or exactly one, count on an empty list at
    // the start.
    void SetUp() override
    {
        system = Vela::Testing::InstallTestWindowSystem();
        ASSERT_NE(nullptr, system);
        system->ResetAlerts();
        // Each knob is 20 wide, and the row widths of 60, 100 and 140 expected below follow from
        // that.
        WritePicture("knob.png", 20, 40);
    }
    void TearDown() override { system->ResetAlerts(); }

    ISkinModel& Model() { return window.m_Data.GetModel(); }
    // Answers null when no such parameter exists. NameOf relies on this to try names that may be
    // absent, and other tests use it to see that an item has gone.
    ModelObjects::CParam* Param(std::string const& identifier)
    {
        return FindModelObject<ModelObjects::CParam>(Model().GetAllObjects(), identifier.c_str(), false);
    }
    // Writes the published count of the collection.
    void SetCount(char const* collection, int count)
    {
        // The skins driven through this helper all name the collection's count in a PARAM_LINK as
        // well. A failed assertion ends only this helper, and the calling test runs on.
        ModelObjects::CParam* const param = Param(std::string(collection) + ".count");
        ASSERT_NE(nullptr, param);
        param->SetValue(count);
    }

    // The knobs in the skin's light host, in the order of their placement.
    std::vector<CGUIImageParamKnob*> Knobs() const
    {
        // Children that are not knobs are passed over by the cast. The pointers are borrowed, so a
        // list taken before a count change may name knobs that have left since.
        std::vector<CGUIImageParamKnob*> knobs;
        if (window.m_Data.m_Host == nullptr)
            return knobs;
        auto const children = window.m_Data.m_Host->CreateChildIterator();
        for (children->First(); !children->IsEnd(); children->Next())
            if (auto* const knob = dynamic_cast<CGUIImageParamKnob*>(&children->Get()))
                knobs.push_back(knob);
        return knobs;
    }
    // The identifier of the parameter each knob is bound to, by the knobs' places from left
    // to right and top to bottom, with "?" for one bound to no named parameter.
    std::vector<std::string> BoundParams()
    {
        std::vector<CGUIImageParamKnob*> knobs = Knobs();
        // Places decide the order, not the time of creation: Y first, then X where Y is equal. In
        // the table test the knob for n exists before item 2 is made, yet it is listed last
        // because it stands in the lower row. Knobs at the same place keep their placement order.
        std::stable_sort(knobs.begin(), knobs.end(),
                         [](CGUIImageParamKnob* left, CGUIImageParamKnob* right)
                         {
                             Vela::Core::C2DPoint const a = left->GetPositionInWindow();
                             Vela::Core::C2DPoint const b = right->GetPositionInWindow();
                             return a.GetY() != b.GetY() ? a.GetY() < b.GetY() : a.GetX() < b.GetX();
                         });
        std::vector<std::string> names;
        for (CGUIImageParamKnob* const knob : knobs)
            names.push_back(NameOf(knob->GetControl().GetParam()));
        return names;
    }
    // Works backwards from the object to its name: each candidate name is looked up and the
    // addresses are compared. The candidates are a, b, n and the gains of items 0 to 7 in c and
    // src. A parameter outside that set gives "?", so a test with a ninth item or another
    // collection has to widen the lists.
    std::string NameOf(Vela::DataModel::Controls::CParamObject const& param)
    {
        for (char const* name : {"a", "b", "n"})
            if (Param(name) == &param)
                return name;
        for (char const* collection : {"c", "src"})
            for (int index = 0; index < 8; ++index)
            {
                std::string const name = std::string(collection) + "[" + std::to_string(index) + "].gain";
                if (Param(name) == &param)
                    return name;
            }
        return "?";
    }

    Platform::Cocoa::CMemoryWindowSystem* system = nullptr;
};

// A row of knobs: "a", the collection's items, then "b".
std::string const kStrip = "<PARAM id='a'/><PARAM id='b'/>"
                           "<ROW id='strip'><IMAGE_PARAM_KNOB image='knob.png' param_id='a'/>"
                           "<COLLECTION id='c' count='3' max_count='6'><PARAM id='$item_id$.gain' max='10'/>"
                           "<IMAGE_PARAM_KNOB image='knob.png' param_id='$item_id$.gain'/></COLLECTION>"
                           "<IMAGE_PARAM_KNOB image='knob.png' param_id='b'/></ROW>"
                           "<PARAM id='width' max='1000'/><PARAM_LINK from='strip.width' to='width'/>"
                           "<PARAM id='count' max='10'/><PARAM_LINK from='c.count' to='count'/>";

TEST_F(CSkinUICollectionItemFactoryTest, ItemsStandWhereTheCollectionStandsEachBoundToItsOwnObjects)
{
    ASSERT_TRUE(Parse(kStrip));
    EXPECT_EQ((std::vector<std::string>{"a", "c[0].gain", "c[1].gain", "c[2].gain", "b"}), BoundParams());
    // Side by side in the row, laid out in the build step.
    std::vector<CGUIImageParamKnob*> const knobs = Knobs();
    // Stops the test unless the row holds a, three items and b. Five knobs of 20 make the width of
    // 100 checked next.
    ASSERT_EQ(5U, knobs.size());
    EXPECT_EQ(100.0, Param("width")->GetValue());
    EXPECT_TRUE(system->GetAlerts().empty());
}

TEST_F(CSkinUICollectionItemFactoryTest, GrowingAppendsItemsAfterTheLastOneAndLaysTheRowOutOnce)
{
    ASSERT_TRUE(Parse(kStrip));
    // Counting starts after the parse, so the width changes of the build step itself are left out.
    CNotificationCounter widths(Param("width")->GetValueChangedEventProvider());

    SetCount("c", 5);

    // Items 3 and 4 start where item 2 ended, before "b".
    EXPECT_EQ((std::vector<std::string>{"a", "c[0].gain", "c[1].gain", "c[2].gain", "c[3].gain", "c[4].gain", "b"}),
              BoundParams());
    EXPECT_EQ(140.0, Param("width")->GetValue());
    // Two new knobs take the row from 100 to 140 in one change. A layout after each item would
    // pass through 120 and count 2.
    EXPECT_EQ(1, widths.GetCount());
}

TEST_F(CSkinUICollectionItemFactoryTest, ShrinkingTakesTheLeavingItemsWidgetsAndObjectsAway)
{
    ASSERT_TRUE(Parse(kStrip));
    SetCount("c", 5);
    // Made after the growth to 5 items, so it sees only the shrink from 140 to 60.
    CNotificationCounter widths(Param("width")->GetValueChangedEventProvider());

    SetCount("c", 1);

    EXPECT_EQ((std::vector<std::string>{"a", "c[0].gain", "b"}), BoundParams());
    // Items 1 to 4 have left, and their parameters must be gone from the model too, not only their
    // knobs from the row.
    for (int index = 1; index < 5; ++index)
        EXPECT_EQ(nullptr, Model().GetAllObjects().Find(("c[" + std::to_string(index) + "].gain").c_str())) << index;
    EXPECT_EQ(60.0, Param("width")->GetValue());
    // Four items leave together, yet the width changes once, straight to the 60 of a, item 0 and
    // b.
    EXPECT_EQ(1, widths.GetCount());

    // Growing again builds from the state item 0 ended in.
    SetCount("c", 2);
    // Item 1 is made a second time under the name its removed predecessor had, and it stands
    // between item 0 and b again.
    EXPECT_EQ((std::vector<std::string>{"a", "c[0].gain", "c[1].gain", "b"}), BoundParams());
}

TEST_F(CSkinUICollectionItemFactoryTest, ACollectionInATableFillsTheRowThatWasCurrentAtTheElement)
{
    ASSERT_TRUE(Parse("<PARAM id='a'/><PARAM id='b'/><PARAM id='n'/>"
                      "<TABLE><TABLE_ROW><IMAGE_PARAM_KNOB image='knob.png' param_id='a'/>"
                      "<COLLECTION id='c' count='2'><PARAM id='$item_id$.gain'/>"
                      "<IMAGE_PARAM_KNOB image='knob.png' param_id='$item_id$.gain'/></COLLECTION>"
                      "<IMAGE_PARAM_KNOB image='knob.png' param_id='b'/></TABLE_ROW>"
                      "<TABLE_ROW><IMAGE_PARAM_KNOB image='knob.png' param_id='n'/></TABLE_ROW></TABLE>"
                      "<PARAM id='count' max='10'/><PARAM_LINK from='c.count' to='count'/>"));
    // The knob b was placed after the collection in the same row, and n in the next row, so the
    // list reads the upper row to its end first.
    EXPECT_EQ((std::vector<std::string>{"a", "c[0].gain", "c[1].gain", "b", "n"}), BoundParams());

    // Later items too: the row below is current by then.
    SetCount("c", 3);
    EXPECT_EQ((std::vector<std::string>{"a", "c[0].gain", "c[1].gain", "c[2].gain", "b", "n"}), BoundParams());
}

TEST_F(CSkinUICollectionItemFactoryTest, AnItemWhoseContentFailsReportsOnceAndKeepsWhatItBuilt)
{
    // Only items 0 and 2 find their parameter.
    ASSERT_TRUE(Parse("<PARAM id='c[0].gain'/><PARAM id='c[2].gain'/>"
                      "<ROW><COLLECTION id='c' count='3'><IMAGE_PARAM_KNOB image='knob.png' "
                      "param_id='$item_id$.gain'/></COLLECTION></ROW>"));
    // Item 1 has no parameter to find, but its knob stays in the row, bound to something without a
    // name. The failure does not stop item 2 from being built.
    EXPECT_EQ((std::vector<std::string>{"c[0].gain", "?", "c[2].gain"}), BoundParams());
    // The report's box opened without waiting; it shows at the next pass.
    EXPECT_TRUE(system->GetAlerts().empty());
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
    // Has to stop the test on a wrong count, because the next line reads the first alert.
    ASSERT_EQ(1U, system->GetAlerts().size());
    std::string const report = system->GetAlerts()[0].m_Content.m_InformativeText;
    EXPECT_NE(std::string::npos, report.find("error: c[1].gain")) << report;
    // Warnings and information are listed too.
    EXPECT_NE(std::string::npos, report.find("info: Building widgets...")) << report;
}

TEST_F(CSkinUICollectionItemFactoryTest, ItemsALinkRemovesBeforeTheBuildStepAreNeverOpened)
{
    // System widgets: each knob has an adapter whose opening is queued.
    ASSERT_TRUE(Parse("<PARAM id='n' default='1' max='5'/><PARAM_LINK from='n' to='c.count'/>"
                      "<ROW><COLLECTION id='c' count='3'><PARAM id='$item_id$.gain'/>"
                      "<IMAGE_PARAM_KNOB image='knob.png' system_widget='true' param_id='$item_id$.gain'/>"
                      "</COLLECTION></ROW>"));
    // The parse makes three items. Then the link carries the 1 of n into c.count, which removes
    // items 1 and 2 while the openings of their adapters are still queued. Those openings must
    // leave the queue with their items, or the build step would open widgets that no longer exist.
    EXPECT_NE(nullptr, Param("c[0].gain"));
    EXPECT_EQ(nullptr, Model().GetAllObjects().Find("c[1].gain"));
    EXPECT_EQ(nullptr, Model().GetAllObjects().Find("c[2].gain"));
    // Items made after the build step open their own widgets.
    Param("n")->SetValue(2);
    // The 2 written to n reaches c.count through the same link, so item 1 exists again.
    EXPECT_NE(nullptr, Param("c[1].gain"));
}

TEST_F(CSkinUICollectionItemFactoryTest, AKnobDragInAnItemIsOneEditGestureOfTheSkin)
{
    ASSERT_TRUE(Parse(kStrip));
    // Both counters listen to the skin the window holds, while the knob belongs to an item. The
    // gesture has to travel from the item up to that skin to be counted.
    CNotificationCounter begins(window.m_Data.GetBeginCaptureEventProvider());
    CNotificationCounter ends(window.m_Data.GetEndCaptureEventProvider());
    std::vector<CGUIImageParamKnob*> const knobs = Knobs();
    // The knob is picked by the parameter it is bound to, so the test does not depend on its index
    // in the host.
    auto const found =
        std::find_if(knobs.begin(), knobs.end(),
                     [this](CGUIImageParamKnob* knob) { return NameOf(knob->GetControl().GetParam()) == "c[1].gain"; });
    ASSERT_NE(knobs.end(), found);
    CGUIImageParamKnob& knob = **found;

    // One capture spans two position changes. The skin must see a single begin and a single end
    // for the pair, and must count as captured in between.
    knob.GetControl().BeginCapture();
    knob.GetControl().SetPosition(0.25);
    knob.GetControl().SetPosition(0.5);
    EXPECT_TRUE(window.m_Data.IsCaptured());
    knob.GetControl().EndCapture();

    EXPECT_EQ(1, begins.GetCount());
    EXPECT_EQ(1, ends.GetCount());
    // Only a value above zero is asked for, so the test does not depend on how positions map to
    // the range up to 10.
    EXPECT_LT(0.0, Param("c[1].gain")->GetValue());
}

TEST_F(CSkinUICollectionItemFactoryTest, ForEachStripsFollowTheirSourceBoundToItsItemsObjects)
{
    ASSERT_TRUE(Parse("<COLLECTION id='src' count='2'><PARAM id='$item_id$.gain'/></COLLECTION>"
                      "<ROW><FOREACH collection_id='src'>"
                      "<IMAGE_PARAM_KNOB image='knob.png' param_id='$src_item_id$.gain'/></FOREACH></ROW>"
                      "<PARAM id='count' max='10'/><PARAM_LINK from='src.count' to='count'/>"));
    // The source items hold parameters only. The knobs come from the FOREACH, where $src_item_id$
    // names the source item, so the first strip is bound to src[0].gain.
    EXPECT_EQ((std::vector<std::string>{"src[0].gain", "src[1].gain"}), BoundParams());

    SetCount("src", 4);
    EXPECT_EQ((std::vector<std::string>{"src[0].gain", "src[1].gain", "src[2].gain", "src[3].gain"}), BoundParams());
    // Source items 1 to 3 leave here, and their strips have to leave with them, since each is
    // bound to an object of its source item.
    SetCount("src", 1);
    EXPECT_EQ((std::vector<std::string>{"src[0].gain"}), BoundParams());
}

TEST_F(CSkinUICollectionItemFactoryTest, ACollectionWithoutContentMakesNoItemFactory)
{
    // An element with nothing between its tags and a self-closing one must be treated alike, so
    // the skin has one of each.
    ASSERT_TRUE(Parse("<COLLECTION id='c' count='2'></COLLECTION><COLLECTION id='d' count='1'/>"));
    for (char const* identifier : {"c", "d"})
    {
        SCOPED_TRACE(identifier);
        ICollection* const collection = FindModelObject<ICollection>(Model().GetAllObjects(), identifier, false);
        ASSERT_NE(nullptr, collection);
        // Without an item factory a count is only stored.
        CNotificationCounter changes(collection->GetCountChangedEvent());
        // The count is set on the collection itself, as this skin links no count parameter.
        collection->SetCount(3);
        EXPECT_EQ(3, collection->GetCount());
        EXPECT_EQ(0, changes.GetCount());
    }
}
TEST_F(CSkinUICollectionItemFactoryTest, NestedItemsOpenTheirWidgetsThroughWhicheverBuilderIsStillBuilding)
{
    ModelObjects::CParam* gain = nullptr;
    // Looks the name up afresh on each call, since nested objects come and go with the two counts.
    auto const find = [this, &gain](char const* identifier)
    {
        gain = Param(identifier);
        return gain != nullptr;
    };
    // System widgets: each knob's adapter has a queued opening.
    ASSERT_TRUE(Parse("<ROW><COLLECTION id='c' count='2'><COLLECTION id='$item_id$.d' count='2' item_name='slot'>"
                      "<PARAM id='$slot$.gain'/>"
                      "<IMAGE_PARAM_KNOB image='knob.png' system_widget='true' param_id='$slot$.gain'/>"
                      "</COLLECTION></COLLECTION></ROW>"
                      "<PARAM id='count' max='10'/><PARAM_LINK from='c.count' to='count'/>"));
    // $item_id$ stands for the outer item and $slot$ for the inner one, so the second slot of the
    // second item is c[1].d[1].
    EXPECT_TRUE(find("c[1].d[1].gain"));

    // An outer item made after the build step, whose inner items are made in its own link pass.
    SetCount("c", 3);
    EXPECT_TRUE(find("c[2].d[1].gain"));
    // Its inner collection grows after its builder is gone.
    auto* const inner = FindModelObject<ICollection>(Model().GetAllObjects(), "c[2].d", false);
    // The inner collection of item 2 is driven directly from here on, as only the outer count is
    // linked in the skin.
    ASSERT_NE(nullptr, inner);
    inner->SetCount(3);
    EXPECT_TRUE(find("c[2].d[2].gain"));
    inner->SetCount(1);
    EXPECT_FALSE(find("c[2].d[1].gain"));
    // Outer items 1 and 2 go together with their inner collections, while item 0 keeps both of its
    // slots.
    SetCount("c", 1);
    EXPECT_FALSE(find("c[1].d[0].gain"));
    EXPECT_TRUE(find("c[0].d[1].gain"));
    EXPECT_TRUE(system->GetAlerts().empty());
}

TEST_F(CSkinUICollectionItemFactoryTest, AnItemsSkinTakesOverItsParentsRefreshPriority)
{
    CGUISkinData parent(nullptr, nullptr, nullptr);
    CGUISkinData child(nullptr, nullptr, nullptr);
    parent.SetRefreshPriority(2);
    CSkinParser itemParser(nullptr);
    // The last argument is the parent skin. The child is never given a priority directly, so the 2
    // it ends up with can only have come through OpenItemModel.
    CSkinUIElementsHandler builder(nullptr, itemParser, child, Vela::GUI::CResourcesManager::GetInstance(), &parent);
    EXPECT_TRUE(builder.OpenItemModel(Vela::Containers::CNamedAttributes()));
    EXPECT_EQ(2, child.GetRefreshPriority());
}

TEST_F(CSkinUICollectionItemFactoryTest, DebugBuildsStopOnACountChangeFromAnotherThread)
{
    // The death test needs the thread check to be there. Without it the statement would simply
    // finish and the expectation would fail.
    if (!kDebugBuild)
        GTEST_SKIP() << "release builds check no thread";
    ASSERT_TRUE(Parse(kStrip));
    // Looked up on this thread, so the write to the count is the only thing the other thread does.
    ModelObjects::CParam* const count = Param("c.count");
    ASSERT_NE(nullptr, count);
    // The statement runs in a child process, so its death leaves this one untouched. The join
    // keeps the thread from being destroyed while still joinable, which would end the process for
    // another reason, and the message has to match as well.
    EXPECT_DEATH(std::thread([count] { count->SetValue(4); }).join(), "on the GUI thread only");
}
}
}
