/*
 * Checks the life cycle of a skin model: filing objects by identifier, enabling and disabling,
 * persistence, clearing and destruction. Most of the tests let fakes and listeners write into one
 * shared journal and compare it with an exact list of lines, so the order of the model's calls is
 * part of what is fixed here. The model under test holds some objects that it owns and others that
 * belong to the fixture or the test. Which of them it disconnects, and which it destroys, is read
 * from the same journal. The last tests build owned objects that depend on each other and delete
 * them in one go.
 */
#include "Vela/AppEngine/CSkinModel.h"

#include "CRecordingMessageLog.h"
#include "SkinModelFakes.h"
#include "Support/NotificationCounter.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/Core/CoreUtilities/TDestroyAdapter.h"
#include "Vela/Core/TArgEventProvider.h"
#include "Vela/DataModel/Objects/CConstCaptureParamTimerProxy.h"
#include "Vela/DataModel/Objects/CParamTextEnumValueBuilderString.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/DataModel/TCaptureValueWrapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using namespace Vela::AppEngine::ModelObjects;
using Vela::AppEngine::Testing::CStoppedTimerProvider;
using namespace Vela::DataModel::Objects;
using namespace Vela::AppEngine::Testing;
using namespace Vela::Testing;
using CStrings = std::vector<std::string>;
using CJournalingProxy = TJournalingObject<CParamProxy, CCaptureParam, double, IConstParamInfo>;
using CJournalingWrapper = TJournalingObject<CParamWrapper, CCaptureParam, double, IConstParamInfo>;

// Records the notifications of one provider for as long as it lives.
class CJournalingListener : public Vela::Core::INotify
{
public:
    // Subscribes at once and unsubscribes in the destructor, so the provider has to outlive the
    // listener.
    CJournalingListener(Vela::Core::IEventProvider& provider, CJournal& journal, std::string line)
        : m_Provider(provider)
        , m_Journal(journal)
        , m_Line(std::move(line))
    {
        m_Provider.AddListener(this);
    }
    ~CJournalingListener() override
    {
        Vela::Core::INotify* self = this;
        m_Provider.RemoveListener(self, false);
    }

    void OnNotify() override { m_Journal.push_back(m_Line); }

private:
    Vela::Core::IEventProvider& m_Provider;
    CJournal& m_Journal;
    std::string m_Line;
};

class CJournalingCollection : public Vela::DataModel::ICollection
{
public:
    CJournalingCollection(CJournal& journal, std::string name)
        : m_Journal(journal)
        , m_Name(std::move(name))
    {
    }
    ~CJournalingCollection() override { m_Journal.push_back(m_Name + " destroyed"); }

    int GetCount() const override { return m_Count; }
    void SetCount(int count) override
    {
        // Announces the new count while GetCount still returns the old one; the second event
        // follows once the count is stored. A call thus raises two events, even for an unchanged
        // count.
        m_Changing.Notify(count);
        m_Count = count;
        m_Changed.Notify();
    }
    void Disconnect() override { m_Journal.push_back(m_Name + " disconnect"); }
    Vela::Core::TIArgEventProvider<int>& GetCountChangingEvent() override { return m_Changing; }
    Vela::Core::IEventProvider& GetCountChangedEvent() override { return m_Changed; }

private:
    CJournal& m_Journal;
    std::string m_Name;
    int m_Count = 0;
    Vela::Core::TArgEventProvider<int> m_Changing;
    Vela::Core::CEventProvider m_Changed;
};

class CJournalingAction : public CAction
{
public:
    CJournalingAction(CJournal& journal, std::string name)
        : CAction(nullptr, false)
        , m_Journal(journal)
        , m_Name(std::move(name))
    {
    }
    ~CJournalingAction() override { m_Journal.push_back(m_Name + " destroyed"); }

    void Disconnect() override
    {
        // Writes its line before the base class disconnects, and leaves that work to the base
        // class.
        m_Journal.push_back(m_Name + " disconnect");
        CAction::Disconnect();
    }

private:
    CJournal& m_Journal;
    std::string m_Name;
};

// A switch that a value wrapper publishes as a parameter.
class CSwitch
{
public:
    bool IsOn() const { return m_On; }
    // Notifies even if the switch already has that value.
    void SetOn(bool on)
    {
        m_On = on;
        changed.Notify();
    }

    // Public because the wrapper is given the address of this event.
    Vela::Core::CEventProvider changed;

private:
    bool m_On = false;
};

using CSwitchWrapper =
    Vela::DataModel::TConstCaptureValueWrapper<CSwitch, IConstParamInfo, Vela::DataModel::Objects::CParamInfo, bool,
                                               Vela::Core::CEventProvider>;

// A model whose events and objects record into one journal; the objects outlive the model.
class CSkinModelTest : public testing::Test
{
protected:
    // Members are destroyed in reverse order, so the order here matters. The journal comes first
    // because the others refer to it, the objects come before the model that keeps pointers to
    // them, and the listener comes last because it unsubscribes from the model.
    CJournal journal;
    CJournalingProxy proxy1{journal, "p1"};
    CJournalingProxy proxy2{journal, "p2"};
    CJournalingWrapper wrapper{journal, "w"};
    CJournalingLink link1{journal, "l1"};
    CJournalingLink link2{journal, "l2"};
    CCaptureParam param;
    CSkinModel model{nullptr, nullptr, nullptr};
    CJournalingListener enableChanged{model.GetEnableChangedEventProvider(), journal, "enable changed"};

    // Returns the lines written since the last call and leaves the journal empty, so each
    // expectation covers just the steps before it. Some tests call it without using the result, to
    // discard what their setup wrote.
    CStrings TakeJournal()
    {
        CStrings taken;
        taken.swap(journal);
        return taken;
    }
};

TEST_F(CSkinModelTest, ANewModelIsDisabledUnnamedAndEmptyWithPlaceholdersNamedQuestionMark)
{
    CStoppedTimerProvider timers;
    // Hides the fixture's model, which was created without a timer provider.
    CSkinModel model(&timers, nullptr, nullptr);
    EXPECT_FALSE(model.IsEnabled());
    EXPECT_STREQ("", model.GetName());
    EXPECT_EQ(&timers, model.GetTimerProvider());
    EXPECT_EQ(nullptr, model.GetThreadInvoker());
    for (ISkinDynamicObjectsDictionary* dictionary :
         {&model.GetAllObjects(), &model.GetPersistentObjects(), &model.GetExposedObjects()})
    {
        auto const entries = dictionary->CreateConstIterator();
        entries->First();
        EXPECT_TRUE(entries->IsEnd());
    }

    // A placeholder stands in for an object that is not found, so it has to be usable like a real
    // one: it has a type, texts, a range and a value.
    IConstParamInfo const& param = model.GetPlaceholderParam().GetInfo();
    EXPECT_EQ(kParamTypeReal, param.GetType());
    EXPECT_STREQ("?", param.GetName());
    EXPECT_STREQ("?", param.GetUnit());
    EXPECT_STREQ("Parameter not found", param.GetComment());
    EXPECT_EQ(0.0, param.GetMin());
    EXPECT_EQ(0.0, param.GetMax());
    EXPECT_EQ(0.0, model.GetPlaceholderParam().GetValue());

    IConstCurveInfo const& curve = model.GetPlaceholderCurve().GetInfo();
    EXPECT_STREQ("?", curve.GetName());
    EXPECT_STREQ("Curve not found", curve.GetComment());
    IConstSurfaceInfo const& surface = model.GetPlaceholderSurface().GetInfo();
    EXPECT_STREQ("?", surface.GetName());
    EXPECT_STREQ("Surface not found", surface.GetComment());
    // The axes of the placeholders are checked as parameters of their own, five in total: two of
    // the curve and three of the surface.
    for (IConstParamInfo const* axis : {&curve.GetXAxisInfo(), &curve.GetYAxisInfo(), &surface.GetXAxisInfo(),
                                        &surface.GetYAxisInfo(), &surface.GetZAxisInfo()})
    {
        EXPECT_STREQ("?", axis->GetName());
        EXPECT_STREQ("?", axis->GetUnit());
        EXPECT_EQ(0.0, axis->GetMax());
    }

    EXPECT_STREQ("?", model.GetPlaceholderString().GetInfo().GetName());
    EXPECT_STREQ("String not found", model.GetPlaceholderString().GetInfo().GetComment());
    EXPECT_STREQ("?", model.GetPlaceholderString().GetValue());
    EXPECT_STREQ("?", model.GetPlaceholderAction().GetInfo().GetName());
    EXPECT_STREQ("Action not found", model.GetPlaceholderAction().GetInfo().GetComment());
    // Nothing is expected of the call except that it returns.
    model.GetPlaceholderAction().Execute();

    model.SetName("knobs");
    EXPECT_STREQ("knobs", model.GetName());
}

TEST_F(CSkinModelTest, EnablingRefreshesTheProxiesBeforeResumingThePausedObjectsAndNotifiesOnce)
{
    ASSERT_TRUE(model.AddParamProxy("p1", &proxy1, 1, false));
    ASSERT_TRUE(model.AddParamProxy("p2", &proxy2, 1, false));
    model.AddDisconnectAndPause(&link1, false);
    model.AddDisconnectAndPause(&link2, false);
    // The model starts disabled, so both links are paused as they are added. The proxies write
    // nothing at this point.
    EXPECT_EQ((CStrings{"l1 pause", "l2 pause"}), TakeJournal());
    // Subscribed after the fixture's listener, hence "state" follows "enable changed" in the lists
    // below.
    CJournalingListener state{model.GetEnableChangedEventProvider(), journal, "state"};

    model.SetEnabled(true);
    EXPECT_TRUE(model.IsEnabled());
    // The proxies are brought up to date before the links run again, so a resumed link does not
    // meet stale values. Listeners are told last, when the model is ready.
    EXPECT_EQ((CStrings{"p1 update", "p2 update", "l1 resume", "l2 resume", "enable changed", "state"}), TakeJournal());
    // Asking for the state the model is already in does nothing and notifies nobody.
    model.SetEnabled(true);
    EXPECT_EQ(CStrings{}, TakeJournal());

    model.SetEnabled(false);
    EXPECT_FALSE(model.IsEnabled());
    // Disabling is not the mirror image of enabling: the listeners hear of it first, and the links
    // are paused afterwards, in the order they were added.
    EXPECT_EQ((CStrings{"enable changed", "state", "l1 pause", "l2 pause"}), TakeJournal());
    model.SetEnabled(false);
    EXPECT_EQ(CStrings{}, TakeJournal());
}

TEST_F(CSkinModelTest, TheFlagIsSetBeforeEnablingNotifiesAndClearedBeforeDisablingNotifies)
{
    std::vector<bool> seen;
    // Reads the flag from inside the notification; checking it after SetEnabled returns would not
    // show when it changed.
    struct CProbe : Vela::Core::INotify
    {
        CSkinModel* model;
        std::vector<bool>* seen;
        void OnNotify() override { seen->push_back(model->IsEnabled()); }
    } probe;
    probe.model = &model;
    probe.seen = &seen;
    model.GetEnableChangedEventProvider().AddListener(&probe);
    model.SetEnabled(true);
    model.SetEnabled(false);
    Vela::Core::INotify* listener = &probe;
    // The fixture's model outlives the probe, so the probe must not stay subscribed.
    model.GetEnableChangedEventProvider().RemoveListener(listener, false);
    EXPECT_EQ((std::vector<bool>{true, false}), seen);
}

TEST_F(CSkinModelTest, AnObjectToPauseIsPausedAtOnceOnlyWhileTheModelIsDisabled)
{
    model.AddDisconnectAndPause(&link1, false);
    model.SetEnabled(true);
    TakeJournal();
    model.AddDisconnectAndPause(&link2, false);
    // An object added to an enabled model is neither paused nor resumed; it joins the list and is
    // paused the next time the model is disabled.
    EXPECT_EQ(CStrings{}, TakeJournal());
    model.SetEnabled(false);
    EXPECT_EQ((CStrings{"enable changed", "l1 pause", "l2 pause"}), TakeJournal());
}

TEST_F(CSkinModelTest, ProxyUpdatesAreSwitchedOnEveryListedProxyInOrder)
{
    // p2 is added first, and with another flag value than p1, so the expected order can only come
    // from the order of adding.
    ASSERT_TRUE(model.AddParamProxy("p2", &proxy2, 8, false));
    ASSERT_TRUE(model.AddParamProxy("p1", &proxy1, 1, false));
    model.SetProxiesUpdateEnabled(false);
    model.SetProxiesUpdateEnabled(true);
    EXPECT_EQ((CStrings{"p2 update off", "p1 update off", "p2 update on", "p1 update on"}), TakeJournal());
}

TEST_F(CSkinModelTest, SetMessageLogReturnsThePreviousLogAndDuplicatesGoToTheNewOne)
{
    CRecordingMessageLog first;
    CRecordingMessageLog second;
    EXPECT_EQ(nullptr, model.SetMessageLog(&first));
    EXPECT_EQ(&first, model.SetMessageLog(&second));
    ASSERT_TRUE(model.AddCaptureParam("gain", &param, 1, false));
    EXPECT_FALSE(model.AddCaptureParam("gain", &param, 1, false));
    EXPECT_EQ(CStrings{}, first.Take());
    // The one line comes from the refused second call: adding "gain" the first time was reported
    // to neither log.
    EXPECT_EQ(1u, second.Take().size());
    // Takes the local log out again, since the fixture's model lives longer than it does.
    EXPECT_EQ(&second, model.SetMessageLog(nullptr));
}

TEST_F(CSkinModelTest, MakePersistentHooksTheStateEventsOnceAndRefusesASecondCall)
{
    auto* const marked = new CCaptureParam();
    auto* const items = new CJournalingCollection(journal, "items");
    ASSERT_TRUE(model.AddCaptureParam("gain", &param, 1, false));
    ASSERT_TRUE(model.AddCaptureParam("mix", marked, 1, true));
    ASSERT_TRUE(model.AddCollection("items", items, true));
    // Counts the event raised for any persistent object; the counter below follows the event
    // raised just for those made persistent with true.
    CNotificationCounter state(model.GetStateChangedEvent());
    CNotificationCounter markedState(model.GetMarkedStateChangedEvent());

    EXPECT_TRUE(model.MakePersistent("gain", false));
    // The refused call does not turn "gain" into a marked object either, as the marked counter
    // below stays at 0.
    EXPECT_FALSE(model.MakePersistent("gain", true));
    EXPECT_TRUE(model.MakePersistent("mix", true));
    EXPECT_TRUE(model.MakePersistent("items", false));
    EXPECT_FALSE(model.MakePersistent("missing", false));

    param.GetWritableInfo().SetMax(1.0);
    param.SetValue(0.5);
    // Changing the maximum and the value gives one notification, so the new maximum is not counted
    // as a change of state.
    EXPECT_EQ(1, state.Take());
    EXPECT_EQ(0, markedState.Take());
    marked->GetWritableInfo().SetMax(1.0);
    marked->SetValue(0.5);
    EXPECT_EQ(1, state.Take());
    EXPECT_EQ(1, markedState.Take());
    items->SetCount(3);
    // The collection raises an event before and another after the change, but the state event
    // follows once.
    EXPECT_EQ(1, state.Take());
    // Both dictionaries return the same entry, not a copy. Persistence and exposure are separate:
    // "gain" is persistent here without being exposed.
    EXPECT_EQ(model.GetAllObjects().Find("gain"), model.GetPersistentObjects().Find("gain"));
    EXPECT_EQ(nullptr, model.GetExposedObjects().Find("gain"));
}

TEST_F(CSkinModelTest, ExposeSharesTheEntryOnceAndRefusesMissingIdentifiers)
{
    ASSERT_TRUE(model.AddCaptureParam("gain", &param, 1, false));
    EXPECT_TRUE(model.Expose("gain"));
    EXPECT_FALSE(model.Expose("gain"));
    EXPECT_FALSE(model.Expose("missing"));
    // The exposed entry leads to the very object that was added.
    EXPECT_EQ(&param, FindModelObject<CParam>(model.GetExposedObjects(), "gain", false));
    EXPECT_EQ(nullptr, model.GetPersistentObjects().Find("gain"));
}

TEST_F(CSkinModelTest, RemovingAPersistentObjectUnhooksItAndTakesItOutOfEveryDictionary)
{
    auto* const owned = new CJournalingCaptureParam(journal, "owned");
    ASSERT_TRUE(model.AddCaptureParam("gain", owned, 1, true));
    ASSERT_TRUE(model.MakePersistent("gain", true));
    ASSERT_TRUE(model.Expose("gain"));
    CNotificationCounter state(model.GetStateChangedEvent());
    CNotificationCounter markedState(model.GetMarkedStateChangedEvent());

    // Removal takes the entry out of the three dictionaries and unhooks its events but does not
    // destroy the object, which is why the test may go on using the pointer below.
    model.RemoveObject("gain");
    // An unknown identifier is ignored.
    model.RemoveObject("missing");
    EXPECT_EQ(nullptr, model.GetAllObjects().Find("gain"));
    EXPECT_EQ(nullptr, model.GetPersistentObjects().Find("gain"));
    EXPECT_EQ(nullptr, model.GetExposedObjects().Find("gain"));
    owned->GetWritableInfo().SetMax(1.0);
    owned->SetValue(1.0);
    // The value did change, so a hook left behind would have been counted here.
    EXPECT_EQ(0, state.GetCount());
    EXPECT_EQ(0, markedState.GetCount());
    // Still the model's to destroy.
    EXPECT_EQ(CStrings{}, TakeJournal());
    model.DeleteAllObjects();
    // Ownership is kept apart from the dictionaries: the object is destroyed here although no
    // dictionary has known it since RemoveObject.
    EXPECT_EQ(CStrings{"owned destroyed"}, TakeJournal());
}

TEST_F(CSkinModelTest, ClearDisablesUnhooksAndDisconnectsOnceAndKeepsEveryLookup)
{
    ASSERT_TRUE(model.AddParamProxy("p1", &proxy1, 1, false));
    ASSERT_TRUE(model.AddParamWrapper("w", &wrapper, 1, false));
    ASSERT_TRUE(model.AddCaptureParam("gain", &param, 1, false));
    model.AddDisconnectAndPause(&link1, false);
    model.AddDisconnect(&link2, false);
    ASSERT_TRUE(model.MakePersistent("gain", true));
    ASSERT_TRUE(model.Expose("gain"));
    model.SetEnabled(true);
    TakeJournal();
    CNotificationCounter state(model.GetStateChangedEvent());

    model.Clear();
    EXPECT_FALSE(model.IsEnabled());
    // The model is disabled first, so listeners are told and l1 is paused before anything is
    // disconnected. The wrapper goes before the links, and l2 before l1 although it was added
    // later. The proxy writes no line.
    EXPECT_EQ((CStrings{"enable changed", "l1 pause", "w disconnect", "l2 disconnect", "l1 disconnect"}),
              TakeJournal());
    model.Clear();
    // The first call emptied the lists of objects to disconnect, so a second one finds nothing to
    // do.
    EXPECT_EQ(CStrings{}, TakeJournal());

    param.GetWritableInfo().SetMax(1.0);
    param.SetValue(1.0);
    // Clear cuts the state events even though "gain" can still be found in the persistent
    // dictionary, so an entry there does not prove that its changes are reported.
    EXPECT_EQ(0, state.GetCount());
    EXPECT_EQ(&param, FindModelObject<CParam>(model.GetAllObjects(), "gain", false));
    EXPECT_EQ(&param, FindModelObject<CParam>(model.GetPersistentObjects(), "gain", false));
    EXPECT_EQ(&param, FindModelObject<CParam>(model.GetExposedObjects(), "gain", false));
    // Objects that the model no longer refreshes or disconnects keep their entries as well.
    EXPECT_NE(nullptr, FindModelObject<CParam>(model.GetAllObjects(), "p1", false));
    // The lists are empty: enabling refreshes and resumes nothing.
    model.SetEnabled(true);
    EXPECT_EQ(CStrings{"enable changed"}, TakeJournal());
}

TEST_F(CSkinModelTest, DeleteAllObjectsEmptiesTheDictionariesAndDestroysTheLastAddedFirst)
{
    // AddOwnedObject only hands over the destruction, which is why "a" has no disconnect line
    // below; the adapter wraps the link for that purpose.
    model.AddOwnedObject(new Vela::CoreUtilities::TDestroyAdapter<CJournalingLink>(new CJournalingLink(journal, "a")));
    model.AddDisconnectAndPause(new CJournalingLink(journal, "b"), true);
    ASSERT_TRUE(model.AddCaptureParam("gain", new CJournalingCaptureParam(journal, "c"), 1, true));
    ASSERT_TRUE(model.MakePersistent("gain", false));
    ASSERT_TRUE(model.Expose("gain"));
    TakeJournal();

    model.DeleteAllObjects();
    // Disconnecting is finished before the first object is destroyed. Destruction then runs
    // against the order of adding a, b, c, across the different Add methods.
    EXPECT_EQ((CStrings{"b disconnect", "c destroyed", "b destroyed", "a destroyed"}), TakeJournal());
    EXPECT_EQ(nullptr, model.GetAllObjects().Find("gain"));
    EXPECT_EQ(nullptr, model.GetPersistentObjects().Find("gain"));
    EXPECT_EQ(nullptr, model.GetExposedObjects().Find("gain"));
    // An empty model that can be filled again.
    EXPECT_TRUE(model.AddCaptureParam("gain", &param, 1, false));
    model.DeleteAllObjects();
    EXPECT_EQ(CStrings{}, TakeJournal());
}

TEST_F(CSkinModelTest, AnActionIsAlwaysFiledAndAnActionWrapperAsItsFlagsAsk)
{
    auto* const action = new CJournalingAction(journal, "a");
    // Both wrappers belong to the test and die before the fixture's model does. The
    // DeleteAllObjects call below makes the model let go of them in time.
    CJournalingAction hidden{journal, "h"};
    CJournalingAction shown{journal, "s"};
    EXPECT_TRUE(model.AddAction("a", action, true));
    // With flags of 0 the call succeeds without filing the wrapper, so true does not mean that the
    // identifier can be looked up.
    EXPECT_TRUE(model.AddActionWrapper("h", &hidden, 0, false));
    EXPECT_TRUE(model.AddActionWrapper("s", &shown, 1, false));
    // The identifier is taken, so the call is refused and "s" keeps leading to the first wrapper.
    EXPECT_FALSE(model.AddActionWrapper("s", &hidden, 1, false));

    EXPECT_EQ(action, FindModelObject<IConstAction>(model.GetAllObjects(), "a", false));
    EXPECT_EQ(nullptr, model.GetAllObjects().Find("h"));
    EXPECT_EQ(&shown, FindModelObject<IConstAction>(model.GetAllObjects(), "s", false));
    model.DeleteAllObjects();
    // The unfiled wrapper is not disconnected. The action added with AddAction is destroyed
    // without a disconnect, while the filed wrapper is disconnected and left to its owner.
    EXPECT_EQ((CStrings{"s disconnect", "a destroyed"}), TakeJournal());
}

TEST_F(CSkinModelTest, ACollectionIsAlwaysFiledAndDisconnectedByClearOnlyWhenFiled)
{
    auto* const items = new CJournalingCollection(journal, "items");
    auto* const clash = new CJournalingCollection(journal, "clash");
    // Belongs to the test and is gone before the fixture's model is, so the model has to drop it
    // through DeleteAllObjects first.
    CJournalingCollection rows{journal, "rows"};
    EXPECT_TRUE(model.AddCollection("items", items, true));
    EXPECT_TRUE(model.AddConstCollection("rows", &rows, false));
    // The model becomes the owner even when it refuses the identifier, so the caller must not
    // delete the object after a false result.
    EXPECT_FALSE(model.AddCollection("items", clash, true));

    EXPECT_EQ(items, FindModelObject<Vela::DataModel::ICollection>(model.GetAllObjects(), "items", false));
    EXPECT_EQ(items, FindModelObject<Vela::DataModel::IConstCollection>(model.GetAllObjects(), "items", false));
    // A collection added as const is found through the const interface alone, whereas "items" is
    // found through both.
    EXPECT_EQ(nullptr, FindModelObject<Vela::DataModel::ICollection>(model.GetAllObjects(), "rows", false));
    EXPECT_EQ(&rows, FindModelObject<Vela::DataModel::IConstCollection>(model.GetAllObjects(), "rows", false));
    model.DeleteAllObjects();
    // The refused collection is destroyed like the others but not disconnected, as it was not
    // filed. It comes before "items" because it was added later.
    EXPECT_EQ((CStrings{"items disconnect", "rows disconnect", "clash destroyed", "items destroyed"}), TakeJournal());
}

TEST_F(CSkinModelTest, AModelDestroyedWhileEnabledDisablesDisconnectsAndDestroysItsObjects)
{
    // Subscribed for good: the provider dies with the model.
    struct CLine : Vela::Core::INotify
    {
        CJournal* journal;
        void OnNotify() override { journal->push_back("owned enable changed"); }
    } line;
    line.journal = &journal;
    // A model on the heap, so that the test can destroy it while the journal and the listener are
    // still there to record the destructor's work.
    auto owned = std::make_unique<CSkinModel>(nullptr, nullptr, nullptr);
    owned->GetEnableChangedEventProvider().AddListener(&line);
    ASSERT_TRUE(owned->AddParamWrapper("w", &wrapper, 1, false));
    owned->AddDisconnectAndPause(new CJournalingLink(journal, "l"), true);
    ASSERT_TRUE(owned->AddCaptureParam("gain", new CJournalingCaptureParam(journal, "c"), 1, true));
    ASSERT_TRUE(owned->MakePersistent("gain", true));
    owned->SetEnabled(true);
    TakeJournal();

    owned.reset();
    // The destructor goes through the same steps as Clear followed by the destruction of the owned
    // objects: notify, pause, disconnect, then destroy in reverse order of adding. The wrapper
    // belongs to the fixture and is only disconnected.
    EXPECT_EQ(
        (CStrings{"owned enable changed", "l pause", "w disconnect", "l disconnect", "c destroyed", "l destroyed"}),
        TakeJournal());
}

// Objects that listen to other owned objects are added after them; destroyed in the order
// they were added, each would unsubscribe from an object already freed (AddressSanitizer).
TEST_F(CSkinModelTest, AnOwnedParameterDiesAfterItsDerivedParameters)
{
    CSkinModel model(nullptr, nullptr, nullptr);
    auto* const gain = new CCaptureParam();
    gain->GetWritableInfo().SetMax(10.0);
    ASSERT_TRUE(model.AddCaptureParam("gain", gain, 31, true));
    ASSERT_TRUE(model.AddConstParam("meter", new CCaptureParam(), 28, true));
    // Proves that the model has created and filed a derived parameter; without one, the deletion
    // below would not exercise the order.
    ASSERT_NE(nullptr, FindModelObject<CConstParam>(model.GetAllObjects(), "meter.max", false));

    model.DeleteAllObjects();
    // The derived parameters leave the dictionary along with the parameter they were made from.
    EXPECT_EQ(nullptr, model.GetAllObjects().Find("gain.max"));
}

TEST_F(CSkinModelTest, AnOwnedEnumerationParameterDiesBeforeTheStringThatNamesItsItems)
{
    CSkinModel model(nullptr, nullptr, nullptr);
    auto* const shape = new CCaptureParam();
    // Built on the info of shape, so the two objects are tied together before either is in the
    // model.
    auto* const items = new CParamTextEnumValueBuilderString(shape->GetWritableInfo());
    // The string is added before the parameter, and as the last added is destroyed first, the
    // parameter dies while the string still exists. Swapping the two Add calls would reverse that.
    ASSERT_TRUE(model.AddString("shape.items", items, 1, true));
    // Two item names for an integer parameter whose maximum is set to 1 below.
    items->SetValue("Sine;Triangle");
    shape->GetWritableInfo().SetType(kParamTypeInteger);
    shape->GetWritableInfo().SetMax(1.0);
    ASSERT_TRUE(model.AddCaptureParam("shape", shape, 31, true));

    model.DeleteAllObjects();
    EXPECT_EQ(nullptr, model.GetAllObjects().Find("shape"));
}

TEST_F(CSkinModelTest, AnOwnedTimerProxyDiesBeforeTheOwnedWrapperItRepublishes)
{
    // The switch and the timers are declared before the model, so they outlive it and what it
    // owns.
    CSwitch power;
    CStoppedTimerProvider timers;
    CSkinModel model(&timers, nullptr, nullptr);
    // Reads the switch through IsOn and follows it through its changed event, so it depends on the
    // switch for as long as it lives.
    auto* const wrapper = new CSwitchWrapper(&power, &CSwitch::IsOn, &power.changed);
    ASSERT_TRUE(model.AddConstParamWrapper("power", wrapper, 1, true));
    // The proxy points to the wrapper and is therefore added after it; deleting in reverse order
    // frees the proxy first.
    ASSERT_TRUE(
        model.AddConstParamTimerProxy("power.view", new CConstCaptureParamTimerProxy(wrapper, &timers), 1, true));
    model.SetEnabled(true);
    power.SetOn(true);

    model.DeleteAllObjects();
    EXPECT_EQ(nullptr, model.GetAllObjects().Find("power.view"));
    // Notifies once more after the deletion: a subscription left on the switch would now call into
    // a freed object.
    power.SetOn(false);
}
}
}
