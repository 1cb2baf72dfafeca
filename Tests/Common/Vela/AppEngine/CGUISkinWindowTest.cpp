/*
 * Exercises the skin window from creation to destruction: loading and unloading, error reports,
 * saved model state, undo snapshots, opacity, right clicks and the thread that runs the model's
 * timers. Creating the view loads the skin and destroying it unloads it, while the window object
 * keeps the user's parameter values in between. Most tests write a small skin with one persistent
 * parameter, gain, whose default of 0.25 is easy to tell from the values they set. Alerts are
 * posted, so they are read after a turn of the run loop. Tests that replace the fixture's window
 * must register the custom action type again if their skin uses it.
 */
#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"

#include "CountingHistory.h"
#include "SkinWindowTest.h"
#include "Support/CIncrementalView.h"
#include "Support/NotificationCounter.h"
#include "Support/ThreadCount.h"
#include "Vela/AppEngine/CBaseCustomAction.h"
#include "Vela/AppEngine/CBaseCustomActionFactory.h"
#include "Vela/Core/CCapture.h"
#include "Vela/Core/ICommand.h"
#include "Vela/Core/IRefreshTime.h"
#include "Vela/Core/TOwnership.h"
#include "Vela/DataModel/Objects/CAction.h"
#include "Vela/Graphics/CColorDrawer.h"
#include "Vela/Runtime/Guids.h"
#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/SkinEngine/CFormulaParse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using Vela::AppEngine::Testing::CCountingHistory;
using Vela::Core::C2DSize;
using Vela::Serialization::CMemDataObject;
using Vela::Testing::CNotificationCounter;

// A persistent parameter, which is also tracked: its edits count as the user's.
char const* const kGainSkin = "<SKIN><MODEL><PARAM id='gain' persistent='true' max='1' default='0.25'/></MODEL></SKIN>";
// The XML and every element parse, but the action complains (see CComplainingActions).
char const* const kOneErrorSkin = "<SKIN><MODEL><ACTION type='Complaining' id='a'/>"
                                  "<PARAM id='gain' persistent='true' max='1' default='0.25'/></MODEL></SKIN>";
// The root is no SKIN: the parse fails.
char const* const kBrokenSkin = "<MODEL/>";

// Links successfully and does nothing, so the one error in a skin that uses it is the one its
// factory logs.
class CSilentAction final : public Vela::AppEngine::CBaseCustomAction
{
public:
    bool Link(Vela::AppEngine::IAppModelConnect&) override { return true; }
    void Unlink() override {}
    void Execute() override {}
};

// An action type that logs an error for every action it makes, which still builds.
class CComplainingActions final : public Vela::AppEngine::CBaseCustomActionFactory
{
public:
    std::unique_ptr<Vela::AppEngine::ICustomAction> CreateAction(
        Vela::Containers::IConstNamedAttributes const&) const override
    {
        // The log is optional, so an action can also be made when nobody collects messages.
        if (GetMessageLog() != nullptr)
            GetMessageLog()->AddMessage(Vela::Core::IMessageLog::kError, "complaint", 0);
        // A valid action is returned in spite of the logged error. That separates a skin with an
        // error from a skin that could not be parsed.
        return std::make_unique<CSilentAction>();
    }
};

// Counts its runs. The tests keep it on the stack and pass it with an ownership flag of false, or
// by plain address, and read the count afterwards.
class CCounter final : public Vela::Core::ICommand
{
public:
    void Execute() override { ++count; }

    int count = 0;
};

class CGUISkinWindowTest : public Vela::AppEngine::Testing::CSkinWindowTest
{
protected:
    void SetUp() override
    {
        // The base class comes first, because the registration below needs the window.
        CSkinWindowTest::SetUp();
        RegisterActions();
    }

    void RegisterActions()
    {
        // Registered in this window's own model factory, so a window made later does not know the
        // type until this runs again.
        m_Window->GetModelFactory().RegisterCustomAction("Complaining", new CComplainingActions, true);
    }

    // Gives -1 when no such parameter exists, for instance while nothing is loaded. No test sets
    // that value, so it cannot be mistaken for a real one.
    double Gain()
    {
        auto* const gain = FindParam("gain");
        return gain != nullptr ? gain->GetValue() : -1.0;
    }

    void SetGain(double value)
    {
        auto* const gain = FindParam("gain");
        // A fatal assertion in a helper leaves the helper alone; the calling test goes on with the
        // failure recorded.
        ASSERT_NE(nullptr, gain);
        gain->SetValue(value);
    }

    // The model state as the window writes it: gain's value, or -1 when it holds none.
    double SavedGain() const
    {
        // Goes through the window's own serialization rather than the live model, so it also works
        // when the view is destroyed and the parameter object no longer exists.
        CMemDataObject stream;
        m_Window->SerializeTo(stream);
        CSkinModel::CState state;
        stream.ReadObject("state", state);
        for (auto const& param : state.GetParams())
            if (param.name == "gain")
                return param.value;
        return -1.0;
    }

    std::size_t AlertsTitled(char const* title) const
    {
        std::size_t count = 0;
        for (Platform::Cocoa::AlertRecord const& alert : m_WindowSystem->GetAlerts())
            count += alert.m_Content.m_MessageText == title ? 1 : 0;
        return count;
    }
};

TEST_F(CGUISkinWindowTest, ANewWindowReportsErrorsAndWarningsAtFullOpacityWithNothingLoaded)
{
    EXPECT_TRUE(m_Window->GetShowWarnings());
    EXPECT_FALSE(m_Window->GetShowInfos());
    EXPECT_TRUE(m_Window->GetShowReport());
    EXPECT_EQ(1.0, m_Window->GetOpacity());
    EXPECT_FALSE(m_Window->IsLoaded());
    EXPECT_EQ(0, m_Window->GetSkinData().GetRefreshPriority());
    // The model is enabled by a load, not by the construction of the window.
    EXPECT_FALSE(m_Window->GetSkinData().GetModel().IsEnabled());
    // The model and the UI builder work on the window's skin data.
    EXPECT_EQ(&m_Window->GetSkinData().GetModel(), &m_Window->GetModelFactory().GetModel());
    EXPECT_EQ(&m_Window->GetSkinData(), &m_Window->GetUIFactory().GetElementsHandler().GetSkinData());
    EXPECT_NE(nullptr, m_Window->GetSkinData().GetModel().GetTimerProvider());
    EXPECT_NE(nullptr, m_Window->GetSkinData().GetModel().GetThreadInvoker());
    // There is no view yet, hence nothing to draw on.
    EXPECT_EQ(nullptr, m_Window->GetGraphics());
}

TEST_F(CGUISkinWindowTest, TheTextsAreEmptyUntilSet)
{
    using Getter = char const* (CGUISkinWindow::*)() const;
    using Setter = void (CGUISkinWindow::*)(char const*);
    struct Case
    {
        char const* name;
        Getter get;
        Setter set;
    };
    Case const cases[] = {
        {"author", &CGUISkinWindow::GetAuthor, &CGUISkinWindow::SetAuthor},
        {"comment", &CGUISkinWindow::GetComment, &CGUISkinWindow::SetComment},
        {"name", &CGUISkinWindow::GetName, &CGUISkinWindow::SetName},
        {"language version", &CGUISkinWindow::GetLanguageVersion, &CGUISkinWindow::SetLanguageVersion},
        {"engine language version", &CGUISkinWindow::GetEngineLanguageVersion,
         &CGUISkinWindow::SetEngineLanguageVersion},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The raw pointer is needed because a unique_ptr has no operator for calling through a
        // pointer to member.
        EXPECT_STREQ("", (m_Window.get()->*c.get)());
        (m_Window.get()->*c.set)("1.9.2");
        EXPECT_STREQ("1.9.2", (m_Window.get()->*c.get)());
        (m_Window.get()->*c.set)(nullptr);
        // Setting null empties the text again; the getter still returns a string and not null.
        EXPECT_STREQ("", (m_Window.get()->*c.get)());
    }
}

TEST_F(CGUISkinWindowTest, CreatingTheViewLoadsTheSkinAndDestroyingItUnloadsIt)
{
    CNotificationCounter const loadedChanged(m_Window->GetLoadedChangedEvent());
    // A size the load has to override, so that the fallback of 20 by 20 cannot be a leftover.
    m_Window->SetSize({120, 80});
    ASSERT_TRUE(Create(WriteSkin(kGainSkin)));
    EXPECT_TRUE(m_Window->IsLoaded());
    EXPECT_EQ(1, loadedChanged.GetCount());
    EXPECT_TRUE(m_Window->GetSkinData().GetModel().IsEnabled());
    EXPECT_DOUBLE_EQ(0.25, Gain());
    // The skin does not declare this object; the load adds it and the unload takes it away again.
    EXPECT_NE(nullptr, m_Window->GetSkinData().GetModel().GetAllObjects().Find("model_thread"));
    // A skin without a size follows its content, here none: the window takes the fallback size.
    EXPECT_EQ(C2DSize(20, 20), m_Window->GetSize());
    EXPECT_FALSE(m_Window->GetFocusOnHover());
    // A successful load shows no report while only warnings and errors are asked for.
    EXPECT_TRUE(m_WindowSystem->GetAlerts().empty());

    m_Window->Destroy();
    EXPECT_FALSE(m_Window->IsLoaded());
    // The same event serves both directions: one notification for the load, a second for the
    // unload.
    EXPECT_EQ(2, loadedChanged.GetCount());
    EXPECT_EQ(nullptr, FindParam("gain"));
    EXPECT_EQ(nullptr, m_Window->GetSkinData().GetModel().GetAllObjects().Find("model_thread"));
}

TEST_F(CGUISkinWindowTest, CreatingTheViewAgainRestoresTheUsersValuesWithoutAnEditOrASnapshot)
{
    CCountingHistory history;
    m_Window->SetHistoryManager(&history);
    CNotificationCounter const edits(m_Window->GetEditEvent());
    std::string const path = WriteSkin(kGainSkin);
    ASSERT_TRUE(Create(path));
    SetGain(0.75);
    m_Window->Destroy();
    // The unload keeps the user's value: it is read here with no view and no model object left.
    EXPECT_DOUBLE_EQ(0.75, SavedGain());

    ASSERT_TRUE(Create(path));
    // The saved 0.75 wins over the skin's default of 0.25.
    EXPECT_DOUBLE_EQ(0.75, Gain());
    // A gesture after the restore finds nothing tracked changed.
    m_Window->GetSkinData().BeginCapture();
    m_Window->GetSkinData().EndCapture();
    EXPECT_EQ(0, edits.GetCount());
    EXPECT_EQ(0, history.saves);
}

TEST_F(CGUISkinWindowTest, AFailedLoadReportsOnceShrinksToTheFallbackSizeAndKeepsTheSavedState)
{
    struct Case
    {
        char const* name;
        char const* skin;
        bool showReport;
        std::size_t errorBoxes;
        // Whether the parse itself failed.
        bool fatal;
    };
    Case const cases[] = {
        {"one error, the XML parsed", kOneErrorSkin, true, 1, false},
        {"one error, no report", kOneErrorSkin, false, 0, false},
        {"a broken skin", kBrokenSkin, true, 1, true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts with a fresh window, so no saved state or report setting carries over
        // from the one before.
        m_Window = std::make_unique<CGUISkinWindow>();
        RegisterActions();
        ASSERT_TRUE(Create(WriteSkin(kGainSkin, "good.xml")));
        SetGain(0.75);
        // Unloading now leaves 0.75 as the saved state, which the failed load below must not
        // overwrite.
        m_Window->Destroy();
        m_WindowSystem->ResetAlerts();

        m_Window->SetShowReport(c.showReport);
        CNotificationCounter const loadedChanged(m_Window->GetLoadedChangedEvent());
        // Zero in one direction and 50 in the other: neither may survive, as a failed load ends at
        // 20 by 20.
        m_Window->SetSize({0, 50});
        EXPECT_FALSE(Create(WriteSkin(c.skin)));
        EXPECT_FALSE(m_Window->IsCreated());
        EXPECT_FALSE(m_Window->IsLoaded());
        // Nothing was loaded before the attempt or after it, so there is no change to announce.
        EXPECT_EQ(0, loadedChanged.GetCount());
        EXPECT_EQ(C2DSize(20, 20), m_Window->GetSize());
        // The report's box opened without waiting; it shows at the next pass.
        EXPECT_TRUE(m_WindowSystem->GetAlerts().empty());
        RunGUIPass();
        EXPECT_EQ(c.errorBoxes, m_WindowSystem->GetAlerts().size());
        // Compared with the total above, this shows that the parsing report is the sole box: one
        // failure must not open one for the pre-parse and another for the build.
        EXPECT_EQ(c.errorBoxes, AlertsTitled("Skin Parsing Error"));
        for (Platform::Cocoa::AlertRecord const& alert : m_WindowSystem->GetAlerts())
            EXPECT_EQ(c.fatal, alert.m_Content.m_InformativeText.find("Fatal error") != std::string::npos);
        // The user's values survive the failed attempt and come back with a good skin.
        EXPECT_DOUBLE_EQ(0.75, SavedGain());
        ASSERT_TRUE(Create(WriteSkin(kGainSkin, "good.xml")));
        EXPECT_DOUBLE_EQ(0.75, Gain());
    }
}

TEST_F(CGUISkinWindowTest, PreParsingAnswersTheModelsExposureOnlyWithoutErrors)
{
    struct Case
    {
        char const* name;
        char const* skin;
        bool exposed;
        std::size_t boxes;
    };
    Case const cases[] = {
        {"good", kGainSkin, true, 0},
        {"one error", kOneErrorSkin, false, 1},
        {"broken", kBrokenSkin, false, 1},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_WindowSystem->ResetAlerts();
        Vela::AppEngine::CSkinModelExposure* const exposure = m_Window->PreParseSkin(WriteSkin(c.skin).c_str());
        // The answer is the model's own exposure and not a copy, so the addresses are compared. A
        // single logged error is enough to get null instead.
        EXPECT_EQ(c.exposed ? &m_Window->GetSkinData().GetModel().GetExposure() : nullptr, exposure);
        RunGUIPass();
        EXPECT_EQ(c.boxes, AlertsTitled("Skin Parsing Error"));
    }
    // The pre-parse of the good skin is kept for its load.
    m_Window->PreParseSkin(WriteSkin(kGainSkin).c_str());
    ASSERT_TRUE(Create(WriteSkin(kGainSkin)));
    EXPECT_DOUBLE_EQ(0.25, Gain());
}

// A build reads its file twice, a pre-parse and the build proper: ten thousand deep formulas
// took seconds to parse again. Both the editor's way (a pre-parse of its own first) and a
// plain creation parse each formula once a build, and the values still reach the model.
TEST_F(CGUISkinWindowTest, EachBuildParsesEachFormulaOnce)
{
    int const kVariables = 20;
    // Variable number i evaluates to (i + 1) / 100, so v0 is 0.01 and v19 is 0.2.
    std::string skin = "<SKIN>";
    for (int i = 0; i < kVariables; ++i)
        skin += "<VARIABLE id='v" + std::to_string(i) + "' formula='(" + std::to_string(i) + " + 1) / 100'/>";
    // A count given as a formula, and a variable's formula naming the one before it.
    skin += "<VARIABLE id='last' formula='$v19$ * 2'/>"
            "<MODEL><REPEAT count='1 + 1'><PARAM id='p$index$' persistent='true' max='1' default='$last$'/></REPEAT></MODEL></SKIN>";
    // The twenty numbered variables, the one called last, and the repeat count make 22 formulas.
    // The parameter's default only substitutes a variable and is not counted.
    std::uint64_t const kFormulas = kVariables + 2;
    std::string const path = WriteSkin(skin);
    for (bool const preParsed : {true, false})
    {
        SCOPED_TRACE(preParsed ? "pre-parsed first" : "created at once");
        // The second round shows that a build leaves nothing behind that would change the number
        // for the next one.
        for (int build = 1; build <= 2; ++build)
        {
            SCOPED_TRACE(build);
            // The counter belongs to the class and not to a window, so only the difference across
            // one build means anything.
            std::uint64_t const before = Vela::SkinEngine::CFormulaParse::GetParseCount();
            if (preParsed)
            {
                ASSERT_NE(nullptr, m_Window->PreParseSkin(path.c_str()));
            }
            ASSERT_TRUE(Create(path));
            EXPECT_EQ(kFormulas, Vela::SkinEngine::CFormulaParse::GetParseCount() - before);
            auto* const param = FindParam("p1");
            ASSERT_NE(nullptr, param);
            // v19 is (19 + 1) / 100 = 0.2, and last doubles it to 0.4, which the repeated
            // parameter takes as its default.
            EXPECT_DOUBLE_EQ(0.4, param->GetValue());
            m_Window->Destroy();
        }
    }
}

TEST_F(CGUISkinWindowTest, TheWindowStateCarriesTheModelStateWhateverItsVersion)
{
    enum class EStream
    {
        kComplete,
        kIncremental,
    };
    struct Case
    {
        char const* name;
        EStream stream;
        bool withVersion;
        std::int32_t version;
        bool withState;
        // The gain once read and applied to the loaded skin, where the user had set 0.75.
        double gain;
    };
    Case const cases[] = {
        {"complete, version 2", EStream::kComplete, true, 2, true, 0.5},
        {"complete, version 1", EStream::kComplete, true, 1, true, 0.5},
        {"complete, no version", EStream::kComplete, false, 0, true, 0.5},
        // An empty state puts every persistent object back to its default.
        {"complete, no state", EStream::kComplete, true, 2, false, 0.25},
        {"incremental, version 2", EStream::kIncremental, true, 2, true, 0.5},
        {"incremental, no state", EStream::kIncremental, true, 2, false, 0.75},
    };
    std::string const path = WriteSkin(kGainSkin);
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Window = std::make_unique<CGUISkinWindow>();
        ASSERT_TRUE(Create(path));
        SetGain(0.75);

        CMemDataObject stream;
        // The version is left out of the stream altogether in one case, which must read the same
        // as versions 1 and 2.
        if (c.withVersion)
            stream.WriteInt("version", c.version);
        CSkinModel::CState written;
        written.AddParam("gain", 0.5);
        if (c.withState)
            stream.WriteObject("state", written);
        // The view presents the same data as an incremental stream. There a missing state means no
        // change, whereas in a complete stream it means an empty state, so the results are 0.75
        // and 0.25.
        if (c.stream == EStream::kIncremental)
            EXPECT_TRUE(m_Window->DeSerializeFrom(Vela::Testing::CIncrementalView(stream)));
        else
            EXPECT_TRUE(m_Window->DeSerializeFrom(stream));
        EXPECT_DOUBLE_EQ(c.gain, Gain());

        // What the window writes is the state a window without a view keeps for its load.
        CMemDataObject copy;
        EXPECT_TRUE(m_Window->SerializeTo(copy));
        std::int32_t version = 0;
        EXPECT_TRUE(copy.ReadInt("version", version));
        // Writing uses version 2, whatever version was read before.
        EXPECT_EQ(2, version);
        // The new window reads the state before it has a view, so it has to hold it until the load
        // below applies it.
        m_Window = std::make_unique<CGUISkinWindow>();
        EXPECT_TRUE(m_Window->DeSerializeFrom(copy));
        ASSERT_TRUE(Create(path));
        EXPECT_DOUBLE_EQ(c.gain, Gain());
    }
}

TEST_F(CGUISkinWindowTest, OverlappingGesturesThatChangedTrackedStateTakeOneSnapshotAtTheLastEnd)
{
    CCountingHistory history;
    m_Window->SetHistoryManager(&history);
    CNotificationCounter const edits(m_Window->GetEditEvent());
    ASSERT_TRUE(Create(WriteSkin(kGainSkin)));
    Vela::Core::CCapture first;
    Vela::Core::CCapture second;
    m_Window->GetSkinData().AddCaptureSource(first);
    m_Window->GetSkinData().AddCaptureSource(second);

    first.BeginCapture();
    second.BeginCapture();
    // Changed while both sources are captured. The end of the first one is not the end of the
    // gesture, so no snapshot may be taken there.
    SetGain(0.5);
    first.EndCapture();
    EXPECT_EQ(0, history.saves);
    second.EndCapture();
    EXPECT_EQ(1, history.saves);
    EXPECT_EQ(1, edits.GetCount());

    // A change outside a gesture is forgotten when the next one begins.
    SetGain(0.6);
    first.BeginCapture();
    first.EndCapture();
    // Still one: the change to 0.6 came before this gesture began, and nothing changed during it.
    EXPECT_EQ(1, history.saves);
    EXPECT_EQ(1, edits.GetCount());

    // Without a history the edit is still announced.
    m_Window->SetHistoryManager(nullptr);
    first.BeginCapture();
    SetGain(0.7);
    first.EndCapture();
    // The detached history stays at one save while the edit count goes on to two.
    EXPECT_EQ(1, history.saves);
    EXPECT_EQ(2, edits.GetCount());
    // The unload lets the sources go before they do.
    m_Window->Destroy();
}

TEST_F(CGUISkinWindowTest, AStateAppliedByTheOwnerIsNoEdit)
{
    CCountingHistory history;
    m_Window->SetHistoryManager(&history);
    ASSERT_TRUE(Create(WriteSkin(kGainSkin)));
    Vela::Core::CCapture gesture;
    m_Window->GetSkinData().AddCaptureSource(gesture);
    gesture.BeginCapture();
    CSkinModel::CState state;
    state.AddParam("gain", 0.5);
    // Applied in the middle of a gesture, where a change made through the parameter itself would
    // count as the user's edit when the gesture ends.
    m_Window->SetModelState(state, true);
    gesture.EndCapture();
    EXPECT_DOUBLE_EQ(0.5, Gain());
    EXPECT_EQ(0, history.saves);

    // The tracked-change command is back in place afterwards.
    gesture.BeginCapture();
    SetGain(0.6);
    gesture.EndCapture();
    // The next change by hand is recorded again, so the owner's state was kept out of tracking for
    // that one call.
    EXPECT_EQ(1, history.saves);
    m_Window->Destroy();
}

TEST_F(CGUISkinWindowTest, OpacityIsStoredAndAnnouncedOnlyInAWindowWithoutTouchingItsAlpha)
{
    ASSERT_TRUE(Create(WriteSkin(kGainSkin)));
    // Attached after the creation, because a load sets the opacity itself.
    CNotificationCounter const changed(m_Window->GetOpacityChangedEvent());
    struct Case
    {
        double opacity;
        int notifications;
    };
    // The expected counts add up over the cases: setting 0.5 a second time leaves the total at 2,
    // so an unchanged value is not announced.
    Case const cases[] = {{0.0, 1}, {0.5, 2}, {0.5, 2}, {1.0, 3}, {0.0, 4}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.opacity);
        m_Window->SetOpacity(c.opacity);
        EXPECT_EQ(c.opacity, m_Window->GetOpacity());
        EXPECT_EQ(c.notifications, changed.GetCount());
        // The embedding window is the host's.
        EXPECT_EQ(1.0, Vela::AppEngine::Testing::SendTo<double>(m_Host.Get(), "alphaValue"));
    }
    m_Window->ApplyOpacity();
    // Applying the stored opacity again is no change of value, so the total stays at four.
    EXPECT_EQ(4, changed.GetCount());

    // Without an owning window the value is only stored.
    CGUISkinWindow unshown;
    CNotificationCounter const unshownChanged(unshown.GetOpacityChangedEvent());
    unshown.SetOpacity(0.5);
    EXPECT_EQ(0.5, unshown.GetOpacity());
    // The value is kept, but without an owning window nobody is told.
    EXPECT_EQ(0, unshownChanged.GetCount());
}

TEST_F(CGUISkinWindowTest, ALoadStartsAtFullOpacity)
{
    // Set before the load, which must put it back to full opacity.
    m_Window->SetOpacity(0.5);
    ASSERT_TRUE(Create(WriteSkin(kGainSkin)));
    EXPECT_EQ(1.0, m_Window->GetOpacity());
}

TEST_F(CGUISkinWindowTest, ARightClickRunsTheSkinsActionElseTheOwnersCommand)
{
    using Platform::Cocoa::InputKind;
    using Platform::Cocoa::InputRecord;
    CCounter owners;
    CCounter skins;
    // The false leaves the counter with the test, which reads it after the action has run.
    Vela::DataModel::Objects::CAction action(&skins, false);
    m_Window->SetDefaultRightClickCommand(&owners);
    // The skin's background lets the clicks through to the window.
    ASSERT_TRUE(Create(WriteSkin("<SKIN width='100' height='100'/>")));
    // Confirms that the click position of 50, 50 used below lies inside the window.
    ASSERT_EQ(C2DSize(100, 100), m_Window->GetSize());
    Platform::Cocoa::CMemorySurface* const surface = m_WindowSystem->GetTopLevelSurfaces().back();
    // Each event moves the clock on by a second, so the presses of successive cases are two
    // seconds apart and do not merge into a double click.
    static double s_Time = 5000.0;
    auto const click = [&](int button, Platform::Cocoa::ModifierSet modifiers)
    {
        for (InputKind const kind : {InputKind::PointerPress, InputKind::PointerRelease})
        {
            InputRecord record;
            record.m_Kind = kind;
            record.m_Position = {50, 50};
            record.m_Button = button;
            record.m_Modifiers = modifiers;
            record.m_Time = (s_Time += 1.0);
            surface->Deliver(record);
        }
    };
    Platform::Cocoa::ModifierSet const control = Platform::Cocoa::ToModifierSet(Platform::Cocoa::ModifierKey::Control);
    struct Case
    {
        char const* name;
        bool skinAction;
        int button;
        Platform::Cocoa::ModifierSet modifiers;
        int owner;
        int skin;
    };
    // In each case at most one of the two counters moves: the skin's action replaces the owner's
    // command instead of adding to it, and a plain left click reaches neither.
    Case const cases[] = {
        {"right click", false, Platform::Cocoa::kRightButton, 0, 1, 0},
        {"Control-click", false, Platform::Cocoa::kLeftButton, control, 1, 0},
        {"plain click", false, Platform::Cocoa::kLeftButton, 0, 0, 0},
        {"right click with the skin's action", true, Platform::Cocoa::kRightButton, 0, 0, 1},
        {"Control-click with the skin's action", true, Platform::Cocoa::kLeftButton, control, 0, 1},
        {"plain click with the skin's action", true, Platform::Cocoa::kLeftButton, 0, 0, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        owners.count = 0;
        skins.count = 0;
        // Null takes the skin's action away, which brings the owner's command back into play.
        m_Window->SetRightClickAction(c.skinAction ? &action : nullptr);
        click(c.button, c.modifiers);
        EXPECT_EQ(c.owner, owners.count);
        EXPECT_EQ(c.skin, skins.count);
    }
}

TEST_F(CGUISkinWindowTest, TheModelThreadObjectSetsTheModelQueuesPeriod)
{
    struct Case
    {
        char const* name;
        char const* model;
        int period;
    };
    // With neither attribute the period is 50. Each of the other two cases sets one attribute
    // alone, so the table says nothing about which wins when both are present.
    Case const cases[] = {
        {"no attribute", "<MODEL/>", 50},
        {"its own attribute", "<MODEL model_thread_refresh_time='120'/>", 120},
        {"the model's period", "<MODEL refresh_time_ms='30'/>", 30},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Window = std::make_unique<CGUISkinWindow>();
        ASSERT_TRUE(Create(WriteSkin(std::string("<SKIN>") + c.model + "</SKIN>")));
        Vela::Runtime::IDynamicObject* const object =
            m_Window->GetSkinData().GetModel().GetAllObjects().Find("model_thread");
        ASSERT_NE(nullptr, object);
        // The property comes back untyped, so the identifier asked for and the type of the cast
        // must name the same interface.
        auto* const period =
            static_cast<Vela::Core::IRefreshTime*>(object->GetProperty(Vela::Runtime::InterfaceGuid::IRefreshTime));
        ASSERT_NE(nullptr, period);
        EXPECT_EQ(c.period, period->GetRefreshTime());
    }
}

TEST_F(CGUISkinWindowTest, ANonZeroPriorityRunsTheModelsTimersOnTheWindowsThreadWhileLoaded)
{
    std::string const path = WriteSkin(kGainSkin);
    // Taken before the first load as the baseline for the later counts, since the process may
    // already run other threads.
    std::ptrdiff_t const threads = Vela::Testing::CountThreads();
    ASSERT_TRUE(Create(path));
    // At the default priority of 0 the model's timers add no thread.
    EXPECT_EQ(threads, Vela::Testing::CountThreads());
    m_Window->Destroy();

    // Set while the skin is unloaded, so that the next creation starts with it.
    m_Window->SetRefreshPriority(1);
    EXPECT_EQ(1, m_Window->GetSkinData().GetRefreshPriority());
    ASSERT_TRUE(Create(path));
    // Exactly one more thread while the skin is loaded.
    EXPECT_EQ(threads + 1, Vela::Testing::CountThreads());
    // A command posted to the model's thread still runs on the GUI thread, at the queue's tick.
    CCounter posted;
    m_Window->GetSkinData().GetModel().GetThreadInvoker()->Post(&posted, false);
    // The run loop is turned here until the command has run. It counts without a lock, which
    // relies on the command running on this thread.
    Platform::Cocoa::RunUntil(Platform::Cocoa::kCFRunLoopDefaultMode, [&] { return posted.count > 0; });
    EXPECT_EQ(1, posted.count);
    m_Window->Destroy();
    // A thread may take a moment to vanish from the process's count after the unload, so this
    // check does not compare at once as the others do.
    EXPECT_TRUE(Vela::Testing::ThreadCountReturnsTo(threads));

    // Back on the GUI thread's timers.
    m_Window->SetRefreshPriority(0);
    ASSERT_TRUE(Create(path));
    m_Window->GetSkinData().GetModel().GetThreadInvoker()->Post(&posted, false);
    // The counter is not reset between the two halves, so the second run is seen as a count above
    // one.
    Platform::Cocoa::RunUntil(Platform::Cocoa::kCFRunLoopDefaultMode, [&] { return posted.count > 1; });
    EXPECT_EQ(2, posted.count);
    EXPECT_EQ(threads, Vela::Testing::CountThreads());
}
}
}
