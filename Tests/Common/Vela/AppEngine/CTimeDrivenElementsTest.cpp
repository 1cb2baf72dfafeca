/*
 * Loads small XML models that hold parameter animators, animated links and recorded curve or
 * surface histories, and checks how each reacts to bad attributes, to ticks and to writes. A load
 * takes the model text and a list of identifiers treated as referred to from outside, since some
 * elements are made only on demand. The tests then read the reported problems, look objects up by
 * identifier and compare their values. Those that need time to pass call Tick on the provider
 * handed to the loader. Table tests build a new loader for each row, so that no objects or
 * problems carry over.
 */
#include "Vela/AppEngine/CTimeDrivenElements.h"

#include "ModelFileLoad.h"
#include "SkinModelFakes.h"
#include "Support/CTemporaryFolder.h"
#include "Support/NotificationCounter.h"
#include "Support/ValueText.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/Math/CSweptValues.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using CStrings = std::vector<std::string>;
using Testing::CModelFileLoad;
using Vela::Testing::CNotificationCounter;

// Closes the problem list of each failed load below, after the messages that give the reason. A
// list that holds only this line means the element failed without a message of its own.
char const* const kFatal = "0 0 Fatal error: model parsing failed";

// A parameter g (0..1 at 0.3) and a curve c.
std::string const kSources = "<PARAM id='g' max='1' default='0.3'/><CURVE id='c'/>";

// Formats the current value with the parameter's own converter. The converter is dereferenced
// unchecked, so this suits only parameters that have one, such as a paused state.
std::string Text(ModelObjects::CParam const& param)
{
    return Vela::Testing::ValueText(*param.GetInfo().GetValueToText(), param.GetValue());
}

// Model files parsed through both passes into a model whose timers the test ticks.
class CTimeDrivenElementsTest : public testing::Test
{
protected:
    // Puts kSources in front, so g and c exist for the elements under test. The references stand
    // for identifiers used outside the model file; without one, an animator is left out
    // altogether.
    bool Load(std::string const& elements, CStrings const& references = {})
    {
        return load.Load(folder / "model.xml", kSources + elements, references);
    }

    // A missing parameter is recorded as a failure, but the caller still gets a usable reference:
    // the model's placeholder stands in, so the rest of the test runs instead of dereferencing
    // null.
    ModelObjects::CParam& Param(char const* identifier)
    {
        auto* const param = load.Find<ModelObjects::CParam>(identifier);
        EXPECT_NE(nullptr, param) << identifier;
        return param != nullptr ? *param : load.model.GetPlaceholderParam();
    }

    Vela::Testing::CTemporaryFolder folder;
    // Must stay declared before the loader, which is given its address. Members are destroyed in
    // reverse order, so the provider outlives the model that uses it.
    Testing::CTickingTimerProvider timers;
    CModelFileLoad load{&timers};
};

// No object is called "nothing", so a lookup would have to report a problem. The empty problem
// list shows that none took place, and the empty list of periods that no timer was asked for.
TEST_F(CTimeDrivenElementsTest, AnAnimatorNobodyRefersToIsNotMadeAndItsParameterNeverLookedUp)
{
    EXPECT_TRUE(Load("<PARAM_ANIMATOR id='move' param_id='nothing'/>"));
    EXPECT_EQ(CStrings{}, load.Problems());
    EXPECT_EQ(nullptr, load.model.GetAllObjects().Find("move"));
    EXPECT_TRUE(timers.periods.empty());
}

TEST_F(CTimeDrivenElementsTest, AnAnimatorMovesItsParameterOverItsDuration)
{
    struct Case
    {
        char const* attributes;
        bool atOnce; // g reaches the goal without a tick
    };
    // Only a duration of exactly 0 or a disabled animator jumps straight to the goal. The other
    // rows need at least one tick before g can arrive.
    Case const cases[] = {
        {"duration_ms='0'", true},
        // -1 and a text that is no number keep the animator's 250 ms.
        {"duration_ms='-1'", false},
        {"duration_ms='soon'", false},
        {"", false},
        // Disabled, every goal is reached in one step.
        {"enabled='false'", true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        // Each row has its own provider, so the tick below drives this row's animator and none
        // left from an earlier row. It is declared before the loader for the same reason as in the
        // fixture.
        Testing::CTickingTimerProvider runTimers;
        CModelFileLoad run(&runTimers);
        EXPECT_TRUE(run.Load(folder / "model.xml",
                             kSources + "<PARAM_ANIMATOR id='move' param_id='g' " + c.attributes + "/>", {"move"}));
        EXPECT_EQ(CStrings{}, run.Problems());
        auto* const move = run.Find<ModelObjects::CParam>("move");
        auto* const g = run.Find<ModelObjects::CParam>("g");
        // Stops the test here, because both pointers are dereferenced from now on.
        ASSERT_TRUE(move != nullptr && g != nullptr);
        // It shows where its parameter stands.
        EXPECT_DOUBLE_EQ(0.3, move->GetValue());
        // Writing to the animator sets the goal; g is what moves. With duration 0, g is 0.8 on the
        // next line already, while with 250 ms it still differs from 0.8 until a tick.
        move->SetValue(0.8);
        EXPECT_EQ(c.atOnce, g->GetValue() == 0.8);
        runTimers.Tick();
        EXPECT_GT(g->GetValue(), 0.3);
        // Both bounds hold for both kinds of row: a jump stays at 0.8, and an animation lies above
        // 0.3 and at most at the goal, however much of the way one tick covers.
        EXPECT_LE(g->GetValue(), 0.8);
    }
}

// An absent attribute and an empty one count alike, and a missing param_id gives the same message
// as a missing id. The reference to "move" is needed: without it the animator would be skipped,
// and the load would succeed.
TEST_F(CTimeDrivenElementsTest, AnAnimatorWithoutItsIdentifierOrItsParameterIsRefused)
{
    for (char const* const element : {"<PARAM_ANIMATOR param_id='g'/>", "<PARAM_ANIMATOR id='' param_id='g'/>",
                                      "<PARAM_ANIMATOR id='move'/>", "<PARAM_ANIMATOR id='move' param_id=''/>"})
    {
        SCOPED_TRACE(element);
        // The fixture's provider can be shared between the rows, since nothing here ticks.
        CModelFileLoad run(&timers);
        EXPECT_FALSE(run.Load(folder / "model.xml", kSources + element, {"move"}));
        EXPECT_EQ((CStrings{"0 0 Cannot create parameter animator, id field is empty.", kFatal}), run.Problems());
        EXPECT_EQ(nullptr, run.model.GetAllObjects().Find("move"));
    }
}

// Refusal comes while the object is being made, so the load fails and nothing is left under the
// identifier. Each kind of object has its own message.
TEST_F(CTimeDrivenElementsTest, TimeDrivenObjectsAreRefusedByAModelWithoutTimers)
{
    struct Case
    {
        char const* element;
        char const* message;
    };
    Case const cases[] = {
        {"<PARAM_ANIMATOR id='t' param_id='g'/>",
         "0 0 Cannot create parameter animator, the model has no timer provider."},
        {"<PARAM_ANIMATED_LINK from='g' to='g'/>", "0 0 Cannot create animated link, the model has no timer provider."},
        {"<CURVE_FROM_PARAM_OVER_TIME id='t' param_id='g'/>",
         "0 0 Cannot create curve, the model has no timer provider."},
        {"<SURFACE_FROM_CURVE_OVER_TIME id='t' curve_id='c'/>",
         "0 0 Cannot create surface, the model has no timer provider."},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.element);
        // Built without a provider, unlike the loaders in the other tests; this is the condition
        // under test.
        CModelFileLoad run;
        // The reference to "t" gets the animator and both histories made. The link has no
        // identifier and is tried without being referred to.
        EXPECT_FALSE(run.Load(folder / "model.xml", kSources + c.element, {"t"}));
        EXPECT_EQ((CStrings{c.message, kFatal}), run.Problems());
        EXPECT_EQ(nullptr, run.model.GetAllObjects().Find("t"));
    }
}

TEST_F(CTimeDrivenElementsTest, AnAnimatedLinkMovesItsTargetTowardsItsSource)
{
    struct Case
    {
        char const* attributes;
        double loaded; // h once the model is loaded
        double moved;  // h once g moved to 0.7 (after a tick for a link that takes its time)
    };
    // With duration 0 no tick is needed. By default the link brings h to g's 0.3 during the load;
    // with "modify" it waits for a change, so h stays 0.0 until g becomes 0.7; disabled, it passes
    // on neither.
    Case const cases[] = {
        {"duration_ms='0'", 0.3, 0.7},
        {"duration_ms='0' trigger_condition='modify'", 0.0, 0.7},
        {"duration_ms='0' enabled='false'", 0.0, 0.0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        CModelFileLoad run(&timers);
        EXPECT_TRUE(run.Load(
            folder / "model.xml",
            kSources + "<PARAM id='h' max='1'/><PARAM_ANIMATED_LINK from='g' to='h' " + c.attributes + "/>", {}));
        EXPECT_EQ(CStrings{}, run.Problems());
        auto* const g = run.Find<ModelObjects::CParam>("g");
        auto* const h = run.Find<ModelObjects::CParam>("h");
        ASSERT_TRUE(g != nullptr && h != nullptr);
        EXPECT_DOUBLE_EQ(c.loaded, h->GetValue());
        // The only change to the source after the load. The enabled links have to carry it over
        // within this call, as h is read right after it.
        g->SetValue(0.7);
        EXPECT_DOUBLE_EQ(c.moved, h->GetValue());
    }
}

// A duration of -1 falls back to the default, so the link is animated, not immediate. Its goal is
// g's 0.3: h is 0.0 after the load and lies above 0 and at most at 0.3 after one tick.
TEST_F(CTimeDrivenElementsTest, AnAnimatedLinkTakesItsDefaultDurationStepByStep)
{
    ASSERT_TRUE(Load("<PARAM id='h' max='1'/><PARAM_ANIMATED_LINK from='g' to='h' duration_ms='-1'/>"));
    // Nothing moves before the first step.
    EXPECT_DOUBLE_EQ(0.0, Param("h").GetValue());
    timers.Tick();
    EXPECT_GT(Param("h").GetValue(), 0.0);
    EXPECT_LE(Param("h").GetValue(), 0.3);
}

// The order of the messages shows the order of the lookups. With x as source both ends fail, x
// first, and the first failure does not keep the second from being reported. With r as source only
// the target fails.
TEST_F(CTimeDrivenElementsTest, AnAnimatedLinkQueuesItsSourceBeforeItsTarget)
{
    struct Case
    {
        char const* from;
        CStrings problems;
    };
    // r is a derived value: it takes no writes, though it may be read.
    Case const cases[] = {
        {"x",
         {"0 0 x: Unknown identifier (object does not exist).",
          "0 0 r: Unknown parameter identifier (wrong object type).", kFatal}},
        {"r", {"0 0 r: Unknown parameter identifier (wrong object type).", kFatal}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.from);
        CModelFileLoad run(&timers);
        EXPECT_FALSE(run.Load(
            folder / "model.xml",
            kSources + "<FORMULA_PARAM id='r' formula='1'/><PARAM_ANIMATED_LINK from='" + c.from + "' to='r'/>", {}));
        EXPECT_EQ(c.problems, run.Problems());
    }
}

TEST_F(CTimeDrivenElementsTest, ADisabledModelHoldsItsAnimatorsAndAnimatedLinks)
{
    ASSERT_TRUE(Load("<PARAM id='h' max='1'/><PARAM id='k' max='1'/><PARAM_ANIMATOR id='move' param_id='h' "
                     "duration_ms='0'/><PARAM_ANIMATED_LINK from='g' to='k' duration_ms='0'/>",
                     {"move"}));
    // Comes after the load on purpose. The link has already run once by then, which is why k is
    // expected at 0.3 and not at 0.0.
    load.model.SetEnabled(false);
    // Neither write gets through: h stays at 0.0 although its animator was told 0.8, and k keeps
    // the 0.3 from the load although g is now 0.9.
    Param("move").SetValue(0.8);
    Param("g").SetValue(0.9);
    EXPECT_DOUBLE_EQ(0.0, Param("h").GetValue());
    EXPECT_DOUBLE_EQ(0.3, Param("k").GetValue());
}

// One reference to "h.paused" is enough to create the history behind it. The curve itself is not
// published under "h", so the lookup gives null, yet a single timer is in use.
TEST_F(CTimeDrivenElementsTest, AHistoryReferredToOnlyByItsPausedStateIsMadeAndPublishesOnlyThatState)
{
    ASSERT_TRUE(Load("<CURVE_FROM_PARAM_OVER_TIME id='h' param_id='g'/>", {"h.paused"}));
    EXPECT_EQ(CStrings{}, load.Problems());
    EXPECT_EQ(nullptr, load.Find<ModelObjects::CConstCurve>("h"));
    // Its sampling runs.
    EXPECT_EQ(1u, timers.periods.size());
    ModelObjects::CParam& paused = Param("h.paused");
    EXPECT_EQ(0.0, paused.GetValue());
    EXPECT_EQ("running", Text(paused));
    EXPECT_EQ(Vela::DataModel::Objects::kParamTypeBoolean, paused.GetInfo().GetType());
    EXPECT_EQ(1.0, paused.GetInfo().GetMax());
    // The history announces no pause: each write is announced, changed or not.
    CNotificationCounter writes(paused.GetValueChangedEventProvider());
    paused.SetValue(1.0);
    paused.SetValue(1.0);
    // Two writes of the same value count as two, so a listener cannot take an announcement as
    // proof of a change. Take also sets the count back to zero.
    EXPECT_EQ(2, writes.Take());
    EXPECT_EQ(1.0, paused.GetValue());
    EXPECT_EQ("paused", Text(paused));
}

TEST_F(CTimeDrivenElementsTest, ThePausedStateStopsAndResumesTheRecording)
{
    struct Case
    {
        char const* element;
        // Curve and surface have different types, so each row brings its own lookup and returns
        // the one interface the test needs, the source of change events.
        std::function<Vela::Core::IValueChangedEventProvider*(CModelFileLoad&)> find;
    };
    Case const cases[] = {
        {"<CURVE_FROM_PARAM_OVER_TIME id='h' param_id='g' paused='true'/>",
         [](CModelFileLoad& run) { return run.Find<ModelObjects::CConstCurve>("h"); }},
        {"<SURFACE_FROM_CURVE_OVER_TIME id='h' curve_id='c' paused='true'/>",
         [](CModelFileLoad& run) { return run.Find<ModelObjects::CConstSurface>("h"); }},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.element);
        Testing::CTickingTimerProvider runTimers;
        CModelFileLoad run(&runTimers);
        // Both names are referred to, because the test listens to the history and writes to its
        // paused state.
        EXPECT_TRUE(run.Load(folder / "model.xml", kSources + c.element, {"h", "h.paused"}));
        EXPECT_EQ(CStrings{}, run.Problems());
        Vela::Core::IValueChangedEventProvider* const history = c.find(run);
        auto* const paused = run.Find<ModelObjects::CParam>("h.paused");
        ASSERT_TRUE(history != nullptr && paused != nullptr);
        // The attribute paused='true' sets the default of the published parameter, so the
        // recording starts out stopped.
        EXPECT_EQ(1.0, paused->GetInfo().GetDefault());
        {
            // The three counts follow the state: 0 for a tick while paused from the start, 1 once
            // 0.0 is written and a tick follows, 0 again after 1.0. Each Take starts the next
            // count from zero.
            CNotificationCounter samples(history->GetValueChangedEventProvider());
            runTimers.Tick();
            EXPECT_EQ(0, samples.Take());
            paused->SetValue(0.0);
            runTimers.Tick();
            EXPECT_EQ(1, samples.Take());
            paused->SetValue(1.0);
            runTimers.Tick();
            EXPECT_EQ(0, samples.Take());
        }
    }
}

// A capped history is a report and not a failure: the load still succeeds, and no fatal error
// follows the message.
TEST_F(CTimeDrivenElementsTest, AHistoryIsSizedFromItsDurationAndReportsWhenThatSizeWasCapped)
{
    struct Case
    {
        char const* attributes;
        int slots;
        double from; // the x axis' minimum, in seconds
        CStrings problems;
    };
    // The first three rows all need about 100 samples, 5000 / 50 or 1000 / 10, and get 128 slots,
    // the next power of two. The last is cut to 1 << 20 = 1048576 slots, while its axis still
    // starts at the full -2000000 seconds.
    Case const cases[] = {
        // 5 s every 50 ms, unless the duration starts with a number.
        {"", 128, -5.0, {}},
        {"duration_ms='long'", 128, -5.0, {}},
        {"duration_ms='1000' refresh_time_ms='10'", 128, -1.0, {}},
        // Two billion milliseconds every millisecond would ask for 2^31 points.
        {"duration_ms='2000000000' refresh_time_ms='1'",
         1 << 20,
         -2000000.0,
         {"0 0 h: the history that \"duration_ms\" and \"refresh_time_ms\" ask for is too long; it is capped at "
          "1048576 points."}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        CModelFileLoad run(&timers);
        EXPECT_TRUE(run.Load(folder / "model.xml",
                             kSources +
                                 "<CURVE_FROM_PARAM_OVER_TIME id='h' param_id='g' name='Level' comment='recent' " +
                                 c.attributes + "/>",
                             {"h"}));
        EXPECT_EQ(c.problems, run.Problems());
        auto* const curve = run.Find<ModelObjects::CConstCurve>("h");
        ASSERT_NE(nullptr, curve);
        // The cast to a reference throws if the curve is not backed by swept values, so a wrong
        // type fails the test instead of yielding a null pointer.
        auto const& history = dynamic_cast<Vela::Math::CSweptValues const&>(curve->GetValue());
        EXPECT_EQ(c.slots, history.GetHistory().GetSlotCount());
        EXPECT_DOUBLE_EQ(c.from, curve->GetInfo().GetXAxisInfo().GetMin());
        EXPECT_STREQ("Level", curve->GetInfo().GetName());
        EXPECT_STREQ("recent", curve->GetInfo().GetComment());
    }
}

// A missing identifier prevents the object, whereas a missing or unsuitable source fails the load
// but leaves the object in place. In the third row nothing stands before the colon because the
// identifier looked up is empty.
TEST_F(CTimeDrivenElementsTest, AHistoryWithoutItsIdentifierOrItsSourceFails)
{
    struct Case
    {
        char const* element;
        CStrings problems;
        bool made; // h exists
    };
    Case const cases[] = {
        {"<CURVE_FROM_PARAM_OVER_TIME param_id='g'/>", {"0 0 Cannot create curve, id field is empty.", kFatal}, false},
        // The surface says nothing of it.
        {"<SURFACE_FROM_CURVE_OVER_TIME id='' curve_id='c'/>", {kFatal}, false},
        // Made all the same: it shows its placeholder's history.
        {"<CURVE_FROM_PARAM_OVER_TIME id='h'/>", {"0 0 : Unknown identifier (object does not exist).", kFatal}, true},
        {"<SURFACE_FROM_CURVE_OVER_TIME id='h' curve_id='g'/>",
         {"0 0 g: Unknown read only curve identifier (wrong object type).", kFatal},
         true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.element);
        CModelFileLoad run(&timers);
        EXPECT_FALSE(run.Load(folder / "model.xml", kSources + c.element, {"h"}));
        EXPECT_EQ(c.problems, run.Problems());
        EXPECT_EQ(c.made, run.model.GetAllObjects().Find("h") != nullptr);
    }
}

// References collected in the first pass decide what the second one makes. Here p exists because
// the animator names it, although the animator itself is not made. The two histories appear
// without being referred to, one marked persistent and the other exposed.
TEST_F(CTimeDrivenElementsTest, ThePreParsePassReferencesTheSourcesOfTimeDrivenObjects)
{
    // Nothing is referenced beforehand: only what the elements refer to is made.
    ASSERT_TRUE(load.Load(folder / "model.xml",
                          "<PARAM id='a'/><PARAM id='b'/><PARAM id='p'/><PARAM id='q'/><CURVE id='c'/>"
                          "<PARAM_ANIMATED_LINK from='a' to='b'/><PARAM_ANIMATOR id='move' param_id='p'/>"
                          "<CURVE_FROM_PARAM_OVER_TIME id='h' param_id='q' persistent='true'/>"
                          "<SURFACE_FROM_CURVE_OVER_TIME id='s' curve_id='c' exposed='true'/>",
                          {}));
    EXPECT_EQ(CStrings{}, load.Problems());
    struct Case
    {
        char const* identifier;
        bool made;
    };
    Case const cases[] = {{"a", true}, {"b", true}, {"p", true}, {"q", true},
                          {"c", true}, {"h", true}, {"s", true}, {"move", false}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.identifier);
        EXPECT_EQ(c.made, load.model.GetAllObjects().Find(c.identifier) != nullptr);
    }
}
}
}
