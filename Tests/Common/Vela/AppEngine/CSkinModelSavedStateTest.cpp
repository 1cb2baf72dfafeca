/*
 * Checks how a skin model's persistent objects are written to a data stream, read back and reset.
 * The fixture fills one model with a parameter, a string and a collection. The tests then push a
 * state into it, either built in code or parsed from XML, and compare the resulting values or the
 * journal of side effects. The journal is shared by the fakes and the probe, so its order shows
 * when each object acted relative to the others. Reading is tried both from a complete stream and
 * through a view that presents the same stream as incremental.
 */
#include "SkinModelFakes.h"
#include "Support/CIncrementalView.h"
#include "Support/XmlText.h"
#include "Vela/AppEngine/CSkinModel.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/ICommand.h"
#include "Vela/Core/TArgEventProvider.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/Objects/CCaptureString.h"
#include "Vela/Serialization/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Testing::XmlText;
using namespace Vela::AppEngine::ModelObjects;
using namespace Vela::AppEngine::Testing;
using namespace Vela::DataModel::Objects;
using namespace Vela::Serialization;
using Vela::AppEngine::CSkinModel;

using CParamProxyFake = TJournalingObject<CParamProxy, CCaptureParam, double, IConstParamInfo>;

// A collection that only keeps its count.
class CCountOnlyCollection final : public Vela::DataModel::ICollection
{
public:
    int GetCount() const override { return count; }
    // Raises neither event, so a change of the count goes unnoticed by listeners.
    void SetCount(int newCount) override { count = newCount; }
    void Disconnect() override {}
    Vela::Core::TIArgEventProvider<int>& GetCountChangingEvent() override { return m_Changing; }
    Vela::Core::IEventProvider& GetCountChangedEvent() override { return m_Changed; }

    // Public so that a test can reset and read the count directly.
    int count = 2;

private:
    Vela::Core::TArgEventProvider<int> m_Changing;
    Vela::Core::CEventProvider m_Changed;
};

// Records in the journal, on every change of the value it listens to, whether the model was
// enabled then.
class CEnabledProbe final : public Vela::Core::ICommand
{
public:
    CEnabledProbe(CSkinModel const& model, CJournal& journal)
        : m_Model(model)
        , m_Journal(journal)
    {
    }
    void Execute() override { m_Journal.push_back(m_Model.IsEnabled() ? "knob1 set, enabled" : "knob1 set, disabled"); }

private:
    CSkinModel const& m_Model;
    CJournal& m_Journal;
};

// A skin's model with a persistent parameter knob1 ([0, 1], default 0.25, at 0.5), a
// persistent string title (default "Init", at "Warm") and a persistent collection of two items.
class CSkinModelSavedStateTest : public testing::Test
{
protected:
    CSkinModelSavedStateTest()
    {
        // The last argument of the Add calls, true here, hands the object to the model. The
        // fixture keeps plain pointers that stay usable as long as the model holds the objects.
        auto* const param = new CCaptureParam();
        param->GetWritableInfo().SetMax(1.0);
        param->GetWritableInfo().SetDefault(0.25);
        param->SetValue(0.5);
        knob = param;
        model.AddCaptureParam("knob1", param, CSkinModel::kReferenceObject, true);
        model.MakePersistent("knob1", false);

        auto* const string = new CCaptureString();
        string->GetWritableInfo().SetDefault("Init");
        string->SetValue("Warm");
        title = string;
        model.AddString("title", string, CSkinModel::kReferenceObject, true);
        model.MakePersistent("title", false);

        // Passed with false because the collection is a member of the fixture and must not be
        // deleted by the model.
        model.AddCollection("voices", &voices, false);
        model.MakePersistent("voices", false);
    }

    // Joins the three values into one line, so that a single comparison covers them and a failure
    // shows them together. A fresh fixture gives "knob1=0.5 title=Warm voices=2".
    std::string Values() const
    {
        std::ostringstream values;
        values << "knob1=" << knob->GetValue() << " title=" << title->GetValue() << " voices=" << voices.count;
        return values.str();
    }

    // Declared before the model and therefore destroyed after it: the model keeps a pointer to the
    // collection, and the fakes it owns keep a reference to the journal.
    CCountOnlyCollection voices;
    CJournal journal;
    CSkinModel model{nullptr, nullptr, nullptr};
    CCaptureParam* knob = nullptr;
    CCaptureString* title = nullptr;
};

TEST_F(CSkinModelSavedStateTest, OneWritableParameterIsSavedInTheDocumentedXmlLayout)
{
    // A model of its own: the example holds nothing but the parameter.
    CSkinModel alone(nullptr, nullptr, nullptr);
    auto* const knob = new CCaptureParam();
    knob->GetWritableInfo().SetMax(1.0);
    knob->SetValue(0.5);
    alone.AddCaptureParam("knob1", knob, CSkinModel::kReferenceObject, true);
    alone.MakePersistent("knob1", false);
    // A read-only object made persistent is not saved.
    alone.AddConstParam("meter", new CCaptureParam(), CSkinModel::kReferenceObject, true);
    alone.MakePersistent("meter", false);

    CXmlDataObject document("Skin");
    // SerializeTo adds the "state" element itself, below the root "Skin" that the document was
    // created with.
    ASSERT_TRUE(alone.SerializeTo(document));
    // Lists without elements are still written, with a count of 0. The elements of a list are
    // numbered from 0, hence p0 for the single parameter.
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\" ?><Skin><state version=\"3\"><params pCount=\"1\">"
              "<p0 name=\"knob1\" value=\"0.5\" /></params><curves cCount=\"0\" /><surfaces sCount=\"0\" />"
              "<strings sCount=\"0\" /><collectionCounts cCount=\"0\" /><properties pCount=\"0\" /></state></Skin>",
              XmlText(document));
}

TEST_F(CSkinModelSavedStateTest, AnEnabledModelIsDisabledWhileAStateIsAppliedAndRefreshesItsProxiesAfter)
{
    model.AddDisconnectAndPause(new CJournalingLink(journal, "link"), true);
    model.AddParamProxy("proxy", new CParamProxyFake(journal, "proxy"), CSkinModel::kReferenceObject, true);
    CEnabledProbe probe(model, journal);
    // The probe is a local while the parameter belongs to the fixture, so it has to be removed
    // before the test returns.
    knob->GetValueChangedEventProvider().AddCommand(&probe);
    CSkinModel::CState state;
    state.AddParam("knob1", 0.75);

    model.SetEnabled(true);
    // Drops the lines written while the objects were added and the model was enabled, leaving what
    // SetState causes.
    journal.clear();
    model.SetState(state, false);
    EXPECT_TRUE(model.IsEnabled());
    // The link is paused before the value changes and resumed after the proxy has caught up, so it
    // does not run on a half applied state.
    EXPECT_EQ((CJournal{"link pause", "knob1 set, disabled", "proxy update", "link resume"}), journal);

    model.SetEnabled(false);
    journal.clear();
    // The emptied state no longer names knob1, yet the parameter still changes from 0.75: an
    // object that the state lacks is not skipped here. The model was already disabled, so nothing
    // is paused, refreshed or resumed.
    state.Clear();
    model.SetState(state, false);
    EXPECT_FALSE(model.IsEnabled());
    EXPECT_EQ((CJournal{"knob1 set, disabled"}), journal);
    knob->GetValueChangedEventProvider().RemoveCommand(&probe);
}

TEST_F(CSkinModelSavedStateTest, ReadingRestoresTheStateOrTheDefaultsAndKeepsValuesAnIncrementalStreamLacks)
{
    std::string const knobList = "<params pCount=\"1\"><p0 name=\"knob1\" value=\"0.875\" /></params>";
    // The strings are kept apart so that one case can leave them out. In the first case they come
    // last, although saving puts them before the collection counts, so reading does not depend on
    // the order of the lists.
    std::string const otherLists = "<curves cCount=\"0\" /><surfaces sCount=\"0\" />"
                                   "<collectionCounts cCount=\"1\"><c0 name=\"voices.count\" value=\"3\" />"
                                   "</collectionCounts><properties pCount=\"0\" />";
    std::string const titleList = "<strings sCount=\"1\"><s0 name=\"title\" value=\"Saved\" /></strings>";
    struct Case
    {
        char const* name;
        std::string xml;
        bool incremental;
        bool read;
        char const* values;
    };
    Case const cases[] = {
        {"a saved state", "<Skin><state version=\"3\">" + knobList + otherLists + titleList + "</state></Skin>", false,
         true, "knob1=0.875 title=Saved voices=3"},
        // Every writable persistent object goes back to its default; counts stay.
        {"no state", "<Skin />", false, false, "knob1=0.25 title=Init voices=2"},
        {"a state without its strings", "<Skin><state version=\"3\">" + knobList + otherLists + "</state></Skin>",
         false, false, "knob1=0.25 title=Init voices=2"},
        {"no state, incremental", "<Skin />", true, false, "knob1=0.5 title=Warm voices=2"},
        {"only the parameters, incremental", "<Skin><state>" + knobList + "</state></Skin>", true, true,
         "knob1=0.875 title=Warm voices=2"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one model, so each must start from the same values; the first one leaves
        // 0.875, "Saved" and 3 behind.
        knob->SetValue(0.5);
        title->SetValue("Warm");
        voices.count = 2;
        CXmlDataObject document("Skin");
        ASSERT_TRUE(document.ParseText(c.xml.c_str(), static_cast<std::int32_t>(c.xml.size())));
        Vela::Testing::CIncrementalView const view(document);
        // The cast gives both branches a common type, as the view and the document are different
        // classes.
        IReadDataStream const& source = c.incremental ? static_cast<IReadDataStream const&>(view) : document;
        // The result and the values are checked separately, because a failed read can still change
        // the model: without a state, a complete stream resets knob1 to 0.25, while an incremental
        // one leaves it at 0.5.
        EXPECT_EQ(c.read, model.DeSerializeFrom(source));
        EXPECT_EQ(c.values, Values());
    }
}
}
}
