/*
 * Calls one elements handler directly, with no skin file, and reads what it did from a journal
 * that the fake widgets, cells, links and the log all write to in order. Opening a widget only
 * queues work. The build step then runs the link commands, switches the root layout and opens the
 * widgets. The other tests follow the stacks of hosts, cells, fonts, colours and tables: what each
 * close pops, what an empty stack falls back to and what a reset drops. The handler keeps plain
 * addresses, so tests that lend it a local root cell set an empty state before that cell goes.
 */
#include "Vela/AppEngine/SkinUI/CSkinUIElementsHandler.h"
#include "SkinUIFakes.h"
#include "Support/TestWindowSystem.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/SkinUI/CGUISkinData.h"
#include "Vela/Core/TIReturnCommand.h"
#include "Vela/GUI/CResourcesManager.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/Graphics/DefaultFont.h"
#include "Vela/Layout/CTableLayoutCell.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine::Testing;
using Vela::AppEngine::CSkinUIElementsHandler;
using CHost = CSkinUIElementsHandler::CHost;
using CHandlerState = CSkinUIElementsHandler::CHandlerState;

// A link command that records its run and answers a set result.
class CRecordingLink : public Vela::Core::TIReturnCommand<bool>
{
public:
    CRecordingLink(CSkinJournal& journal, bool result)
        : m_Journal(journal)
        , m_Result(result)
    {
    }
    // The deletion is recorded as well, so a test can tell a link that ran and was dropped from
    // one that was dropped without running.
    ~CRecordingLink() override { m_Journal.push_back("link deleted"); }

    bool Execute() override
    {
        m_Journal.push_back("link ran");
        return m_Result;
    }

private:
    CSkinJournal& m_Journal;
    bool m_Result;
};

// A handler on a skin data, with recording widgets to open: "host" and "light host" are
// parents, "a" and "b" the widgets of two sibling elements.
class CSkinUIElementsHandlerTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(nullptr, Vela::Testing::InstallTestWindowSystem()); }

    // The "Building widgets..." step, with only the fakes' lines and that message kept.
    CSkinJournal Build(bool* result = nullptr)
    {
        // Starts from an empty journal, so the answer holds this step's lines only. A test that
        // cares about earlier lines has to read them before it calls this.
        journal.clear();
        bool const built = handler.BuildWidgets();
        if (result != nullptr)
            *result = built;
        // rfind at position 0 is a prefix test: a line that starts with "log " is dropped unless
        // it is the building message, and the lines of the fakes are kept.
        CSkinJournal kept;
        for (std::string const& line : journal)
            if (line.rfind("log ", 0) != 0 || line == "log Building widgets...")
                kept.push_back(line);
        return kept;
    }

    // The order of these members counts, as they are destroyed from the bottom up. The pool is
    // drained last, the journal outlives everything that writes to it, and the handler goes before
    // the log, parser and data it was given.
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    CSkinJournal journal;
    CJournalLog log{journal};
    Vela::AppEngine::CSkinParser parser{&log};
    Vela::AppEngine::CGUISkinData data{nullptr, nullptr, &log};
    CSkinUIElementsHandler handler{&log, parser, data, Vela::GUI::CResourcesManager::GetInstance(), nullptr};
    CRecordingWidget host{journal, "host"};
    CRecordingLightWidget lightHost{journal, "light"};
    CRecordingWidget a{journal, "a"};
    CRecordingWidget b{journal, "b"};
};

TEST_F(CSkinUIElementsHandlerTest, SiblingNativeWidgetsOpenInDocumentOrderEachAboveThePreviousOne)
{
    CHandlerState state;
    state.defaultNativeParent = &host;
    handler.SetState(state);
    for (CRecordingWidget* widget : {&a, &b})
    {
        // These three calls are the life of one element. The widget is opened in the host current
        // at that moment, then becomes the host for its own content, and the close pops it and
        // leaves it as the anchor. The next sibling opens above that anchor, hence "b above a".
        handler.OpenWidget(*widget);
        handler.PushHost({widget, nullptr});
        handler.CloseWidget();
    }
    // Up to here the openings are only queued, and no widget has been touched.
    EXPECT_TRUE(journal.empty());

    EXPECT_EQ((CSkinJournal{"log Building widgets...", "a in host", "b in host", "b above a"}), Build());
    // The first build used up the queue, so a second one logs its message and opens nothing.
    EXPECT_EQ(CSkinJournal{"log Building widgets..."}, Build());
}

TEST_F(CSkinUIElementsHandlerTest, WidgetsAndChildrenOpenInTheLightHalfOfTheirHostFirst)
{
    struct Case
    {
        char const* name;
        CHost host;
        // Whether the host comes from the root state instead of the stack.
        bool fromRootState;
        CSkinJournal opened;
    };
    // When a host has both halves the light one is used, whether it comes from the stack or from
    // the root state. With neither half, nothing is opened.
    Case const cases[] = {
        {"native", {&host, nullptr}, false, {"a in host", "b in host"}},
        {"light", {nullptr, &lightHost}, false, {"a in light light", "b in light light"}},
        {"both", {&host, &lightHost}, false, {"a in light light", "b in light light"}},
        {"both by default", {&host, &lightHost}, true, {"a in light light", "b in light light"}},
        {"none", {nullptr, nullptr}, false, {}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CHandlerState state;
        if (c.fromRootState)
        {
            state.defaultNativeParent = c.host.native;
            state.defaultLightParent = c.host.light;
        }
        handler.SetState(state);
        // Clears the host that the case before left on the stack. The state set just above
        // survives it, which the case that takes its host from the root state needs.
        handler.Reset();
        if (!c.fromRootState)
            handler.PushHost(c.host);
        handler.OpenWidget(a);
        handler.OpenChild(b);

        CSkinJournal expected{"log Building widgets..."};
        expected.insert(expected.end(), c.opened.begin(), c.opened.end());
        EXPECT_EQ(expected, Build());
    }
}

TEST_F(CSkinUIElementsHandlerTest, AWidgetWithdrawnBeforeTheBuildStepIsNeverOpened)
{
    // a is queued, then b, then a again. Withdrawing a takes out its first entry only, so b and
    // then a are left, in that order. Withdrawing host, which was never queued, changes nothing.
    handler.PushHost({&host, nullptr});
    handler.OpenWidget(a);
    handler.OpenWidget(b);
    handler.OpenWidget(a);
    handler.RemoveOpenedWidget(a);
    handler.RemoveOpenedWidget(host);

    // The skin data withdraws what it owns, as a collection item does before it goes.
    auto owned = std::make_unique<CRecordingWidget>(journal, "owned");
    // The reference is taken before the move and stays good after it, because the widget itself
    // does not move and data now owns it.
    CRecordingWidget& ownedWidget = *owned;
    data.AddWidget(std::move(owned));
    handler.OpenWidget(ownedWidget);
    data.CloseOpenedWidgets(handler);

    EXPECT_EQ((CSkinJournal{"log Building widgets...", "b in host", "a in host"}), Build());
}

// Records the entries it is given and runs their commands on demand.
class CRecordingOpenList : public Vela::AppEngine::ISkinWidgetOpenList
{
public:
    // Takes over the command without running it. The widget need not be kept, as the command opens
    // it on its own when executed.
    void AddOpenedWidget(Vela::GUI::IChildCreate&, std::unique_ptr<Vela::Core::ICommand> command) override
    {
        m_Commands.push_back(std::move(command));
    }
    void RemoveOpenedWidget(Vela::GUI::IChildCreate&) override {}

    std::vector<std::unique_ptr<Vela::Core::ICommand>> m_Commands;
};

TEST_F(CSkinUIElementsHandlerTest, AnotherOpenListTakesTheOpeningsUntilItIsUnset)
{
    CRecordingOpenList list;
    handler.PushHost({&host, nullptr});
    // From here openings go to the list. Setting null later brings back the handler's own queue,
    // so a lands in the list and b in the queue.
    handler.SetWidgetOpenList(&list);
    handler.OpenWidget(a);
    handler.SetWidgetOpenList(nullptr);
    handler.OpenWidget(b);

    EXPECT_EQ((CSkinJournal{"log Building widgets...", "b in host"}), Build());
    ASSERT_EQ(1u, list.m_Commands.size());
    journal.clear();
    // The command still opens a in the host that was current when it was queued, though the
    // handler's build step is over.
    list.m_Commands[0]->Execute();
    EXPECT_EQ(CSkinJournal{"a in host"}, journal);
}

TEST_F(CSkinUIElementsHandlerTest, BuildStepLinksSwitchesTheRootLayoutThenOpens)
{
    struct Case
    {
        bool linked;
        bool layoutOnBuild;
    };
    for (Case const c : {Case{true, true}, Case{false, false}})
    {
        SCOPED_TRACE(c.linked);
        CRecordingCell root(journal, "root");
        CHandlerState state;
        state.rootCell = &root;
        state.defaultNativeParent = &host;
        handler.SetState(state);
        handler.SetLayoutOnBuild(c.layoutOnBuild);
        handler.GetModelFactory().AddLinkCommand(std::make_unique<CRecordingLink>(journal, c.linked));
        handler.OpenWidget(a);

        // Starts as the opposite of the expected answer, so a result that was never written would
        // fail the check.
        bool built = !c.linked;
        CSkinJournal const steps = Build(&built);
        // The widgets open even when a binding failed.
        EXPECT_EQ((CSkinJournal{"link ran", "link deleted", c.layoutOnBuild ? "root layout on" : "root layout off",
                                "log Building widgets...", "a in host"}),
                  steps);
        // A link that answers false makes the whole step answer false, though the steps after it
        // still ran.
        EXPECT_EQ(c.linked, built);
        // root ends with this pass of the loop, so the handler has to let go of its address first.
        handler.SetState(CHandlerState());
    }
}

TEST_F(CSkinUIElementsHandlerTest, ResetDeletesTheQueuedWorkUnrunAndEmptiesTheStacks)
{
    CRecordingCell cell(journal, "cell");
    handler.PushHost({&host, nullptr});
    handler.PushParentCell(cell);
    handler.PushTextColor(0x123456);
    handler.OpenWidget(a);
    handler.GetModelFactory().AddLinkCommand(std::make_unique<CRecordingLink>(journal, true));

    // Drops the lines written so far, so what follows comes from Reset alone.
    journal.clear();
    handler.Reset();
    // "link ran" must not appear: the reset deletes the queued link without executing it.
    EXPECT_EQ(CSkinJournal{"link deleted"}, journal);
    // No state was set in this test, so the emptied stacks fall back to null and to colour 0.
    EXPECT_EQ(nullptr, handler.GetHost().native);
    EXPECT_EQ(nullptr, handler.GetParentCell());
    EXPECT_EQ(0u, handler.GetTextColor());
    EXPECT_EQ(CSkinJournal{"log Building widgets..."}, Build());
}

// Two entries on every stack the tests can fill; each close handler must pop exactly the
// stacks of its element's row.
TEST_F(CSkinUIElementsHandlerTest, EachCloseHandlerPopsItsElementsWholeRow)
{
    using CClose = std::function<void(CSkinUIElementsHandler&)>;
    struct Case
    {
        char const* name;
        CClose close;
        // True where the close pops that stack. The entry of level 1 then goes and the entry of
        // level 0 shows, which the checks below tell apart by index or value.
        bool host, cell, font, color, table;
    };
    Case const cases[] = {
        {"PopHost", [](CSkinUIElementsHandler& h) { h.PopHost(); }, true, false, false, false, false},
        {"PopElement", [](CSkinUIElementsHandler& h) { h.PopElement(); }, false, true, true, true, false},
        {"CloseWidget", [](CSkinUIElementsHandler& h) { h.CloseWidget(); }, true, true, true, true, false},
        {"CloseLayout", [](CSkinUIElementsHandler& h) { h.CloseLayout(); }, false, true, true, true, false},
        {"CloseTable", [](CSkinUIElementsHandler& h) { h.CloseTable(); }, false, true, true, true, true},
        {"CloseTableRow", [](CSkinUIElementsHandler& h) { h.CloseTableRow(); }, false, false, true, true, false},
        {"CloseView3D", [](CSkinUIElementsHandler& h) { h.CloseView3D(); }, true, true, true, true, false},
        {"Close3DObject", [](CSkinUIElementsHandler& h) { h.Close3DObject(); }, false, false, false, false, false},
    };
    CRecordingCell cells[] = {{journal, "c0"}, {journal, "c1"}};
    Vela::Layout::CTableLayoutCell tables[] = {{-1, -1, 0, 0, 0, 0}, {-1, -1, 0, 0, 0, 0}};
    Vela::GUI::IWidget* const hosts[] = {&a, &b};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        handler.Reset();
        // A pop on the empty host stack puts the default anchor back, so the anchor left by one
        // case cannot be mistaken for the result of the next.
        handler.PopHost();
        for (int level = 0; level < 2; ++level)
        {
            handler.PushHost({hosts[level], nullptr});
            handler.PushParentCell(cells[level]);
            // The font starts as a copy of the current one and only its height differs: 10 at
            // level 0 and 11 at level 1. The text colours are 0 and 1 in the same way.
            Vela::Graphics::CSharedFont font(handler.GetFont());
            font.SetHeight(10 + level);
            handler.PushFont(font);
            handler.PushTextColor(level);
            handler.PushTable(tables[level]);
        }
        c.close(handler);

        EXPECT_EQ(hosts[c.host ? 0 : 1], handler.GetHost().native);
        // The host that was popped becomes the anchor, here b from level 1. A close that leaves
        // the host stack alone leaves the anchor null.
        EXPECT_EQ(c.host ? &b : nullptr, handler.GetAnchor().native);
        EXPECT_EQ(&cells[c.cell ? 0 : 1], handler.GetParentCell());
        EXPECT_EQ(c.font ? 10 : 11, handler.GetFont().GetHeight());
        EXPECT_EQ(c.color ? 0u : 1u, handler.GetTextColor());
        EXPECT_EQ(&tables[c.table ? 0 : 1], handler.GetTable());
    }
}

TEST_F(CSkinUIElementsHandlerTest, ClosesOnEmptyStacksChangeNothingAndRestoreTheDefaultAnchor)
{
    CRecordingCell root(journal, "root");
    CHandlerState state;
    state.rootCell = &root;
    state.defaultNativeParent = &host;
    state.defaultAnchor = {&a, nullptr};
    state.textColor = 0xff;
    handler.SetState(state);
    handler.PushHost({&b, nullptr});
    // Leaves b as the anchor, so the check for a further down shows that the closes really
    // replaced it.
    handler.PopHost();
    ASSERT_EQ(&b, handler.GetAnchor().native);

    // The list can hold all six because they share one signature. Each runs on empty stacks and
    // must still answer true.
    for (auto close : {&CSkinUIElementsHandler::CloseWidget, &CSkinUIElementsHandler::CloseLayout,
                       &CSkinUIElementsHandler::CloseTable, &CSkinUIElementsHandler::CloseTableRow,
                       &CSkinUIElementsHandler::CloseView3D, &CSkinUIElementsHandler::Close3DObject})
        EXPECT_TRUE((handler.*close)());

    EXPECT_EQ(&a, handler.GetAnchor().native);
    // With nothing on the stacks, host, cell and colour come from the root state. The state has no
    // table, so that one is null.
    EXPECT_EQ(&host, handler.GetHost().native);
    EXPECT_EQ(&root, handler.GetParentCell());
    EXPECT_EQ(nullptr, handler.GetTable());
    EXPECT_EQ(0xffu, handler.GetTextColor());
    handler.SetState(CHandlerState());
}

// A new state holds no font: the root font is made when the handler first falls back on it, and
// a state captured afterwards carries it.
TEST_F(CSkinUIElementsHandlerTest, TheRootFontIsTheDefaultFaceAtNormalWeightMadeWhenFirstAskedFor)
{
    EXPECT_FALSE(CHandlerState().font.has_value());
    Vela::Graphics::IFontDescription const& system = Vela::Graphics::GetDefaultFontDescription();
    Vela::Graphics::CSharedFont const& font = handler.GetFont();
    // Name and height must match the system's default description, while the weight is checked
    // against a fixed 400, the usual number for normal weight.
    EXPECT_STREQ(system.GetName(), font.GetName());
    EXPECT_EQ(system.GetHeight(), font.GetHeight());
    EXPECT_EQ(400, font.GetWeight());
    EXPECT_FALSE(font.IsUnderline());
    // Captured after the GetFont call above, which is what gives the state a font to carry.
    CHandlerState const captured = handler.CaptureState();
    ASSERT_TRUE(captured.font.has_value());
    EXPECT_EQ(400, captured.font->GetWeight());
}
}
}
