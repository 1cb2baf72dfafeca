/*
 * Checks how model objects are looked up by identifier and interface, and what is logged when a
 * lookup fails. The fixture fills a dictionary with objects offered as writable, read-only or
 * description interfaces, and its Find helper turns each result into a plain address. A table of
 * lookups then compares address and log text case by case. Two smaller tests cover a dictionary
 * without a log and an entry given the same interface twice.
 */
#include "Vela/AppEngine/FindModelObject.h"

#include "CRecordingMessageLog.h"
#include "ModelEntries.h"
#include "Vela/AppEngine/CDynamicObjectsDictionary.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TArgEventProvider.h"
#include "Vela/DataModel/Objects/CAction.h"
#include "Vela/DataModel/Objects/CCaptureCurve.h"
#include "Vela/DataModel/Objects/CCaptureCustomProperty.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/Objects/CCaptureString.h"
#include "Vela/DataModel/Objects/CCaptureSurface.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using namespace Vela::DataModel;
using namespace Vela::DataModel::Objects;
using namespace Vela::AppEngine::Testing;
using Vela::Testing::CRecordingMessageLog;
using CStrings = std::vector<std::string>;
using CParam = TICaptureObject<double, IConstParamInfo>;
using CConstParam = TIConstCaptureObject<double, IConstParamInfo>;
using CCurve = TICaptureObject<Vela::Math::IFunction const&, IConstCurveInfo>;
using CConstCurve = TIConstCaptureObject<Vela::Math::IFunction const&, IConstCurveInfo>;
using CSurface = TICaptureObject<Vela::Math::IBinaryFunction const&, IConstSurfaceInfo>;
using CConstSurface = TIConstCaptureObject<Vela::Math::IBinaryFunction const&, IConstSurfaceInfo>;
using CString = TICaptureObject<char const*, IConstStringInfo>;
using CConstString = TIConstCaptureObject<char const*, IConstStringInfo>;
using CProperty = TICaptureObject<IDynamicPropertyValue const&, IConstCustomPropertyInfo>;
using CConstProperty = TIConstCaptureObject<IDynamicPropertyValue const&, IConstCustomPropertyInfo>;

// A collection with nothing in it.
class CEmptyCollection : public ICollection
{
public:
    // Stays zero whatever SetCount is given; the two events exist only so that the getters have
    // something to refer to.
    int GetCount() const override { return 0; }
    void SetCount(int) override {}
    void Disconnect() override {}
    Vela::Core::TIArgEventProvider<int>& GetCountChangingEvent() override { return m_Changing; }
    Vela::Core::IEventProvider& GetCountChangedEvent() override { return m_Changed; }

private:
    Vela::Core::TArgEventProvider<int> m_Changing;
    Vela::Core::CEventProvider m_Changed;
};

// The model a skin would hold: one object of each kind, a parameter offered only read-only and
// a description.
class FindModelObjectTest : public testing::Test
{
protected:
    FindModelObjectTest()
    {
        // Offers the one object under both interfaces, so "gain" can be found as CParam and as
        // CConstParam.
        AddWritable<CParam, CConstParam>(dictionary, "gain", param);
        // Offers the read-only interface alone, so asking for "meter" as CParam fails as a wrong
        // type although the entry exists.
        AddOnly<CConstParam>(dictionary, "meter", meter);
        AddWritable<CCurve, CConstCurve>(dictionary, "curve", curve);
        AddWritable<CSurface, CConstSurface>(dictionary, "surface", surface);
        AddWritable<CString, CConstString>(dictionary, "title", string);
        AddWritable<CProperty, CConstProperty>(dictionary, "property", property);
        AddWritable<ICollection, IConstCollection>(dictionary, "voices", collection);
        // The description is the parameter's own info object under a separate identifier, so a
        // lookup must give back the very address that GetInfo refers to.
        AddOnly<IConstParamInfo const>(dictionary, "gain.info", param.GetInfo());
        AddOnly<IConstAction>(dictionary, "reset", action);
    }

    // Answers an untyped address so that lookups of unrelated interfaces fit one table. The
    // address is that of the interface asked for, which within an object with several bases may
    // differ from the object's own.
    template <class Interface>
    void const* Find(char const* identifier, bool report = true)
    {
        return FindModelObject<Interface>(dictionary, identifier, report);
    }

    CCaptureParam param;
    CCaptureParam meter;
    CCaptureCurve curve;
    CCaptureSurface surface;
    CCaptureString string;
    CCaptureCustomProperty property;
    CEmptyCollection collection;
    CAction action{nullptr, false};
    // Declared before the dictionary, which takes its address: members are built in this order and
    // destroyed in reverse, so the log and the objects above outlive the dictionary that refers to
    // them.
    CRecordingMessageLog log;
    CDynamicObjectsDictionary dictionary{&log};
};

TEST_F(FindModelObjectTest, FindsEachKindAsItsInterfaceAndReportsWrongKindsAndAbsentIdentifiers)
{
    struct Case
    {
        char const* what;
        // Kept as a callable so that the lookup runs inside the loop. Run while the table was
        // being built, all the messages would land in the log before the first comparison.
        std::function<void const*()> find;
        // Cast to the interface being looked up before it becomes untyped, since only then do both
        // sides name the same base within the object.
        void const* expected;
        // The one line the lookup must log, or null when it must log nothing.
        char const* message;
    };
    // The successes come first, including writable objects found through their read-only
    // interface. Then come the failures: a wrong type names the kind that was asked for, as with
    // "gain" sought as a curve, whereas an absent identifier gets a message without a kind. A null
    // identifier counts as absent and leaves the name in the message empty. The last two cases
    // repeat failures with reporting off and expect silence.
    Case const cases[] = {
        {"parameter", [this] { return Find<CParam>("gain"); }, static_cast<CParam*>(&param), nullptr},
        {"curve", [this] { return Find<CCurve>("curve"); }, static_cast<CCurve*>(&curve), nullptr},
        {"surface", [this] { return Find<CSurface>("surface"); }, static_cast<CSurface*>(&surface), nullptr},
        {"string", [this] { return Find<CString>("title"); }, static_cast<CString*>(&string), nullptr},
        {"custom property", [this] { return Find<CProperty>("property"); }, static_cast<CProperty*>(&property),
         nullptr},
        {"collection", [this] { return Find<ICollection>("voices"); }, static_cast<ICollection*>(&collection), nullptr},
        {"read only parameter", [this] { return Find<CConstParam>("meter"); }, static_cast<CConstParam*>(&meter),
         nullptr},
        {"writable parameter as read only", [this] { return Find<CConstParam>("gain"); },
         static_cast<CConstParam*>(&param), nullptr},
        {"read only curve", [this] { return Find<CConstCurve>("curve"); }, static_cast<CConstCurve*>(&curve), nullptr},
        {"read only surface", [this] { return Find<CConstSurface>("surface"); }, static_cast<CConstSurface*>(&surface),
         nullptr},
        {"read only string", [this] { return Find<CConstString>("title"); }, static_cast<CConstString*>(&string),
         nullptr},
        {"read only custom property", [this] { return Find<CConstProperty>("property"); },
         static_cast<CConstProperty*>(&property), nullptr},
        {"read only collection", [this] { return Find<IConstCollection>("voices"); },
         static_cast<IConstCollection*>(&collection), nullptr},
        {"parameter info", [this] { return Find<IConstParamInfo const>("gain.info"); }, &param.GetInfo(), nullptr},
        {"action", [this] { return Find<IConstAction>("reset"); }, static_cast<IConstAction*>(&action), nullptr},
        {"read only parameter as writable", [this] { return Find<CParam>("meter"); }, nullptr,
         "0 0 meter: Unknown parameter identifier (wrong object type)."},
        {"parameter as curve", [this] { return Find<CConstCurve>("gain"); }, nullptr,
         "0 0 gain: Unknown read only curve identifier (wrong object type)."},
        {"action as description", [this] { return Find<IConstParamInfo const>("reset"); }, nullptr,
         "0 0 reset: Unknown parameter info identifier (wrong object type)."},
        {"absent", [this] { return Find<IConstAction>("undo"); }, nullptr,
         "0 0 undo: Unknown identifier (object does not exist)."},
        {"null identifier", [this] { return Find<CParam>(nullptr); }, nullptr,
         "0 0 : Unknown identifier (object does not exist)."},
        {"wrong kind unreported", [this] { return Find<CParam>("meter", false); }, nullptr, nullptr},
        {"absent unreported", [this] { return Find<CParam>("undo", false); }, nullptr, nullptr},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expected, c.find());
        // Compares the whole list, so an extra message fails as surely as a missing one. Take also
        // empties the log, which lets each failing case expect exactly one line.
        EXPECT_EQ(c.message != nullptr ? CStrings{c.message} : CStrings(), log.Take());
    }
}

TEST_F(FindModelObjectTest, WithoutALogAFailedLookupOnlyAnswersNull)
{
    // Detaches the log the fixture passed in. The lookups below still ask for a report, one for a
    // wrong type and one for an absent identifier, and must cope with having nowhere to send it.
    dictionary.SetMessageLog(nullptr);
    EXPECT_EQ(nullptr, Find<CParam>("meter"));
    EXPECT_EQ(nullptr, Find<CParam>("undo"));
    // The log still exists in the fixture, so this shows that nothing reached it after it was
    // detached.
    EXPECT_EQ(CStrings(), log.Take());
}

TEST_F(FindModelObjectTest, AnEntryOffersEachInterfaceOnce)
{
    // A fresh entry outside the dictionary, so the first add meets no earlier interface. The
    // second add, with the same interface and even the same object, is refused with false.
    Vela::Runtime::CDynamicObject entry;
    EXPECT_TRUE(AddModelInterface<IConstAction>(entry, &action));
    EXPECT_FALSE(AddModelInterface<IConstAction>(entry, &action));
}
}
}
