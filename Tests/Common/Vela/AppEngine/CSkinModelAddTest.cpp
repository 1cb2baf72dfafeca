/*
 * Runs the typed Add operations of CSkinModel through one table and checks what each files, which
 * lists the object joins and who destroys it. MakeAdd gives the differently typed member functions
 * a common signature, and a CAddCase joins such a function with the kind and role that decide the
 * expected results. The objects write to a journal when they are updated, disconnected or
 * destroyed, so a test enables, clears and destroys the model and then counts lines. Two further
 * tests cover null objects and null identifiers.
 */
#include "CRecordingMessageLog.h"
#include "SkinModelFakes.h"
#include "Vela/AppEngine/CSkinModel.h"
#include "Vela/Core/CoreUtilities/TDestroyAdapter.h"
#include "Vela/DataModel/Objects/CCaptureCustomProperty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using namespace Vela::AppEngine::ModelObjects;
using namespace Vela::DataModel::Objects;
using namespace Vela::AppEngine::Testing;
using Vela::Core::IDestroy;
using Vela::CoreUtilities::TDestroyAdapter;
using Vela::Testing::CRecordingMessageLog;
namespace InterfaceGuid = Vela::Runtime::InterfaceGuid;
using CKept = std::vector<std::unique_ptr<IDestroy>>;

// These aliases fix everything but the role, so a table row names its class by role alone.
// AddCaptureParam is the exception and uses CJournalingCaptureParam.
template <class Role>
using TParam = TJournalingObject<Role, CCaptureParam, double, IConstParamInfo>;
template <class Role>
using TCurve = TJournalingObject<Role, CCaptureCurve, Vela::Math::IFunction const&, IConstCurveInfo>;
template <class Role>
using TString = TJournalingObject<Role, CCaptureString, char const*, IConstStringInfo>;
template <class Role>
using TSurface = TJournalingObject<Role, CCaptureSurface, Vela::Math::IBinaryFunction const&, IConstSurfaceInfo>;
template <class Role>
using TProperty =
    TJournalingObject<Role, CCaptureCustomProperty, IDynamicPropertyValue const&, IConstCustomPropertyInfo>;

// The role decides how the model treats an object it has listed. Proxies and timer proxies are
// updated when the model is enabled, wrappers are disconnected when it is cleared, and plain
// objects get neither. A timer proxy also offers IRefreshTime.
enum ERole
{
    kPlain,
    kWrapper,
    kProxy,
    kTimerProxy,
};

// Makes an object named after the identifier, adds it, and keeps it unless the model took it;
// answers the Add's result and the object's value-changed provider.
using CAdd = std::function<bool(ISkinModel& model, CJournal& journal, char const* identifier, int flags, bool owned,
                                CKept& kept, Vela::Core::IValueChangedEventProvider*& made)>;

// Argument is deduced from the member function pointer, so a row spells out only Object. The
// pointer to Object must convert implicitly to the Argument pointer that the operation takes.
template <class Object, class Argument>
CAdd MakeAdd(bool (ISkinModel::*operation)(char const*, Argument*, int, bool))
{
    return [operation](ISkinModel& model, CJournal& journal, char const* identifier, int flags, bool owned, CKept& kept,
                       Vela::Core::IValueChangedEventProvider*& made)
    {
        auto object = std::make_unique<Object>(journal, identifier);
        // Noted before ownership moves on, so that a test can later check whether a filed entry is
        // this very object. It must not be used once the object's owner has destroyed it.
        made = object.get();
        bool const result = (model.*operation)(identifier, object.get(), flags, owned);
        // Ownership follows the owned argument and not the result: an object passed as owned
        // belongs to the model even when the Add is refused. Otherwise the adapter in kept
        // destroys it, so kept has to outlive the model's use of the object.
        if (owned)
            object.release();
        else
            kept.push_back(std::make_unique<TDestroyAdapter<Object>>(object.release()));
        return result;
    };
}

// What the tests expect of the objects of one kind, whichever operation added them.
struct CKind
{
    // Interface that each filed object of the kind must offer. The writable one below is expected
    // only where the case is marked writable.
    char const* readOnly = nullptr;
    char const* writable = nullptr;
    // Suffixes of the info entries, appended to the identifier: "k" with ".x_info" is looked up as
    // "k.x_info".
    std::vector<char const*> infos;
    // Whether the kind can also file ".default", ".min" and ".max" entries. Only parameters do.
    bool derived = false;
};

CKind const kParamKind{InterfaceGuid::TIConstCaptureObjectParam, InterfaceGuid::TICaptureObjectParam, {".info"}, true};
CKind const kCurveKind{
    InterfaceGuid::TIConstCaptureObjectCurve, InterfaceGuid::TICaptureObjectCurve, {".x_info", ".y_info"}, false};
// With no info suffixes and no derived entries, a string can be filed only under its own
// identifier, whatever the flags ask.
CKind const kStringKind{InterfaceGuid::TIConstCaptureObjectString, InterfaceGuid::TICaptureObjectString, {}, false};
CKind const kSurfaceKind{InterfaceGuid::TIConstCaptureObjectSurface,
                         InterfaceGuid::TICaptureObjectSurface,
                         {".x_info", ".y_info", ".z_info"},
                         false};
CKind const kPropertyKind{
    InterfaceGuid::TIConstCaptureObjectCustomProperty, InterfaceGuid::TICaptureObjectCustomProperty, {}, false};

struct CAddCase
{
    char const* operation;
    // A reference, so the kind must outlive the table; the constants above do.
    CKind const& kind;
    bool writable;
    ERole role;
    CAdd add;
};

std::vector<CAddCase> const& AddCases()
{
    // Built on the first call, when the kind constants it refers to are already initialised. A new
    // row needs the kind, writability and role that match its operation, because the expected
    // results are computed from these.
    static std::vector<CAddCase> const cases = {
        {"AddCaptureParam", kParamKind, true, kPlain, MakeAdd<CJournalingCaptureParam>(&ISkinModel::AddCaptureParam)},
        {"AddParamWrapper", kParamKind, true, kWrapper, MakeAdd<TParam<CParamWrapper>>(&ISkinModel::AddParamWrapper)},
        {"AddParamProxy", kParamKind, true, kProxy, MakeAdd<TParam<CParamProxy>>(&ISkinModel::AddParamProxy)},
        {"AddParamTimerProxy", kParamKind, true, kTimerProxy,
         MakeAdd<TParam<CParamTimerProxy>>(&ISkinModel::AddParamTimerProxy)},
        {"AddConstParam", kParamKind, false, kPlain, MakeAdd<TParam<CConstParam>>(&ISkinModel::AddConstParam)},
        {"AddConstParamWrapper", kParamKind, false, kWrapper,
         MakeAdd<TParam<CConstParamWrapper>>(&ISkinModel::AddConstParamWrapper)},
        {"AddConstParamProxy", kParamKind, false, kProxy,
         MakeAdd<TParam<CConstParamProxy>>(&ISkinModel::AddConstParamProxy)},
        {"AddConstParamTimerProxy", kParamKind, false, kTimerProxy,
         MakeAdd<TParam<CConstParamTimerProxy>>(&ISkinModel::AddConstParamTimerProxy)},

        {"AddCurve", kCurveKind, true, kPlain, MakeAdd<TCurve<CCurve>>(&ISkinModel::AddCurve)},
        {"AddCurveProxy", kCurveKind, true, kProxy, MakeAdd<TCurve<CCurveProxy>>(&ISkinModel::AddCurveProxy)},
        {"AddCurveTimerProxy", kCurveKind, true, kTimerProxy,
         MakeAdd<TCurve<CCurveTimerProxy>>(&ISkinModel::AddCurveTimerProxy)},
        {"AddConstCurve", kCurveKind, false, kPlain, MakeAdd<TCurve<CConstCurve>>(&ISkinModel::AddConstCurve)},
        {"AddConstCurveWrapper", kCurveKind, false, kWrapper,
         MakeAdd<TCurve<CConstCurveWrapper>>(&ISkinModel::AddConstCurveWrapper)},
        {"AddConstCurveProxy", kCurveKind, false, kProxy,
         MakeAdd<TCurve<CConstCurveProxy>>(&ISkinModel::AddConstCurveProxy)},
        {"AddConstCurveTimerProxy", kCurveKind, false, kTimerProxy,
         MakeAdd<TCurve<CConstCurveTimerProxy>>(&ISkinModel::AddConstCurveTimerProxy)},

        {"AddString", kStringKind, true, kPlain, MakeAdd<TString<CString>>(&ISkinModel::AddString)},
        {"AddStringWrapper", kStringKind, true, kWrapper,
         MakeAdd<TString<CStringWrapper>>(&ISkinModel::AddStringWrapper)},
        {"AddStringProxy", kStringKind, true, kProxy, MakeAdd<TString<CStringProxy>>(&ISkinModel::AddStringProxy)},
        {"AddStringTimerProxy", kStringKind, true, kTimerProxy,
         MakeAdd<TString<CStringTimerProxy>>(&ISkinModel::AddStringTimerProxy)},
        {"AddConstString", kStringKind, false, kPlain, MakeAdd<TString<CConstString>>(&ISkinModel::AddConstString)},
        {"AddConstStringWrapper", kStringKind, false, kWrapper,
         MakeAdd<TString<CConstStringWrapper>>(&ISkinModel::AddConstStringWrapper)},
        {"AddConstStringProxy", kStringKind, false, kProxy,
         MakeAdd<TString<CConstStringProxy>>(&ISkinModel::AddConstStringProxy)},
        {"AddConstStringTimerProxy", kStringKind, false, kTimerProxy,
         MakeAdd<TString<CConstStringTimerProxy>>(&ISkinModel::AddConstStringTimerProxy)},

        {"AddSurfaceProxy", kSurfaceKind, true, kProxy, MakeAdd<TSurface<CSurfaceProxy>>(&ISkinModel::AddSurfaceProxy)},
        {"AddSurfaceTimerProxy", kSurfaceKind, true, kTimerProxy,
         MakeAdd<TSurface<CSurfaceTimerProxy>>(&ISkinModel::AddSurfaceTimerProxy)},
        {"AddConstSurface", kSurfaceKind, false, kPlain,
         MakeAdd<TSurface<CConstSurface>>(&ISkinModel::AddConstSurface)},
        {"AddConstSurfaceWrapper", kSurfaceKind, false, kWrapper,
         MakeAdd<TSurface<CConstSurfaceWrapper>>(&ISkinModel::AddConstSurfaceWrapper)},
        {"AddConstSurfaceProxy", kSurfaceKind, false, kProxy,
         MakeAdd<TSurface<CConstSurfaceProxy>>(&ISkinModel::AddConstSurfaceProxy)},
        {"AddConstSurfaceTimerProxy", kSurfaceKind, false, kTimerProxy,
         MakeAdd<TSurface<CConstSurfaceTimerProxy>>(&ISkinModel::AddConstSurfaceTimerProxy)},

        {"AddCustomProperty", kPropertyKind, true, kPlain,
         MakeAdd<TProperty<CCustomProperty>>(&ISkinModel::AddCustomProperty)},
        {"AddCustomPropertyProxy", kPropertyKind, true, kProxy,
         MakeAdd<TProperty<CCustomPropertyProxy>>(&ISkinModel::AddCustomPropertyProxy)},
        {"AddCustomPropertyTimerProxy", kPropertyKind, true, kTimerProxy,
         MakeAdd<TProperty<CCustomPropertyTimerProxy>>(&ISkinModel::AddCustomPropertyTimerProxy)},
        {"AddConstCustomProperty", kPropertyKind, false, kPlain,
         MakeAdd<TProperty<CConstCustomProperty>>(&ISkinModel::AddConstCustomProperty)},
        {"AddConstCustomPropertyProxy", kPropertyKind, false, kProxy,
         MakeAdd<TProperty<CConstCustomPropertyProxy>>(&ISkinModel::AddConstCustomPropertyProxy)},
        {"AddConstCustomPropertyTimerProxy", kPropertyKind, false, kTimerProxy,
         MakeAdd<TProperty<CConstCustomPropertyTimerProxy>>(&ISkinModel::AddConstCustomPropertyTimerProxy)},
    };
    return cases;
}

// False both when nothing is filed under the identifier and when the entry lacks the interface. A
// test that has to tell the two apart must look at Find itself.
bool Offers(ISkinModel& model, std::string const& identifier, char const* interface)
{
    Vela::Runtime::IDynamicObject* const entry = model.GetAllObjects().Find(identifier.c_str());
    return entry != nullptr && entry->GetConstProperty(interface) != nullptr;
}

// Counts whole lines only, so "k" does not match "k update". The cast lets the result be compared
// with plain int values.
int Count(CJournal const& journal, std::string const& line)
{
    return static_cast<int>(std::count(journal.begin(), journal.end(), line));
}

TEST(CSkinModelAddTest, EveryAddFilesTheObjectItsSubObjectsAndListsAsTheFlagsAsk)
{
    // Keeps the table complete: 8 parameter, 7 curve, 8 string, 6 surface and 6 custom property
    // operations. It has to change together with the rows.
    ASSERT_EQ(35u, AddCases().size());
    for (CAddCase const& add : AddCases())
    {
        // The values cover no flag, the two lowest bits alone and together, those with ".default"
        // added (7), and all five bits (31).
        for (int const flags : {0, 1, 2, 3, 7, 31})
        {
            for (bool const owned : {false, true})
            {
                SCOPED_TRACE(std::string(add.operation) + " flags " + std::to_string(flags) + (owned ? " owned" : ""));
                // The journal comes first so that it is destroyed last, because objects still
                // write to it while kept and the model are going away.
                CJournal journal;
                CKept kept;
                // Held by pointer so that the model can be destroyed inside the loop and the
                // destroyed lines counted afterwards.
                auto model = std::make_unique<CSkinModel>(nullptr, nullptr, nullptr);
                Vela::Core::IValueChangedEventProvider* made = nullptr;
                // Adding succeeds even with flags 0, when nothing is filed.
                EXPECT_TRUE(add.add(*model, journal, "k", flags, owned, kept, made));

                bool const filed = (flags & ISkinModel::kReferenceObject) != 0;
                Vela::Runtime::IDynamicObject* const entry = model->GetAllObjects().Find("k");
                // An assertion that stops the test, because the entry is dereferenced below.
                ASSERT_EQ(filed, entry != nullptr);
                if (filed)
                {
                    // Compares addresses: the entry must lead to the added object itself and not
                    // to another one with the same interfaces.
                    EXPECT_EQ(made, entry->GetProperty(InterfaceGuid::IValueChangedEventProvider));
                    EXPECT_TRUE(Offers(*model, "k", add.kind.readOnly));
                    EXPECT_EQ(add.writable, Offers(*model, "k", add.kind.writable));
                    EXPECT_EQ(add.role == kTimerProxy, Offers(*model, "k", InterfaceGuid::IRefreshTime));
                }
                // Info entries depend on their own flag alone, so they can be filed while the
                // object itself is not.
                for (char const* info : add.kind.infos)
                    EXPECT_EQ((flags & ISkinModel::kReferenceInfo) != 0,
                              Offers(*model, std::string("k") + info, InterfaceGuid::IConstParamInfo))
                        << info;
                // Only parameters use the plain ".info" suffix; the other kinds must not file an
                // entry under it.
                if (!add.kind.derived)
                {
                    EXPECT_EQ(nullptr, model->GetAllObjects().Find("k.info"));
                }
                // Pairs each flag bit with its suffix. With flags 7, bit 4 is set and "k.default"
                // is expected, while bits 8 and 16 are clear, so "k.min" and "k.max" must be
                // absent.
                for (auto const& [flag, suffix] : {std::pair{4, ".default"}, {8, ".min"}, {16, ".max"}})
                {
                    bool const derived = add.kind.derived && (flags & flag) != 0;
                    EXPECT_EQ(derived, Offers(*model, std::string("k") + suffix, add.kind.readOnly)) << suffix;
                    // Of all rows only AddCaptureParam is a plain, writable parameter, so only its
                    // derived entries can be written. Those of wrappers, proxies and const
                    // parameters are read-only.
                    EXPECT_EQ(derived && add.role == kPlain && add.writable,
                              Offers(*model, std::string("k") + suffix, add.kind.writable))
                        << suffix;
                }

                // Any flag puts the object on the lists of its role, even one that files only an
                // info entry. With flags 0 the model may own the object but neither updates nor
                // disconnects it.
                bool const listed = flags != 0;
                model->SetEnabled(true);
                EXPECT_EQ(listed && (add.role == kProxy || add.role == kTimerProxy) ? 1 : 0,
                          Count(journal, "k update"));
                model->Clear();
                EXPECT_EQ(listed && add.role == kWrapper ? 1 : 0, Count(journal, "k disconnect"));
                model.reset();
                // Counted while kept still holds the objects the model does not own, so 0 shows
                // that the model left them alone.
                EXPECT_EQ(owned ? 1 : 0, Count(journal, "k destroyed"));
            }
        }
    }
}

TEST(CSkinModelAddTest, ADuplicateIdentifierIsReportedOnceAndKeepsTheFirstObject)
{
    for (CAddCase const& add : AddCases())
    {
        SCOPED_TRACE(add.operation);
        CJournal journal;
        CKept kept;
        CRecordingMessageLog log;
        auto model = std::make_unique<CSkinModel>(nullptr, nullptr, &log);
        Vela::Core::IValueChangedEventProvider* first = nullptr;
        Vela::Core::IValueChangedEventProvider* second = nullptr;
        // Flags 31 ask for every entry the kind can have, so the second Add could collide on
        // several names at once.
        ASSERT_TRUE(add.add(*model, journal, "k", 31, true, kept, first));
        EXPECT_FALSE(add.add(*model, journal, "k", 31, true, kept, second));

        // One line only, although a parameter added with 31 asks for five names: k, k.info,
        // k.default, k.min and k.max.
        EXPECT_EQ(std::vector<std::string>{"0 0 'k' : this object identifier already exists, use another identifier."},
                  log.Take());
        EXPECT_EQ(first, model->GetAllObjects().Find("k")->GetProperty(InterfaceGuid::IValueChangedEventProvider));
        // The refused object joins no list, but the model still owns it.
        model->SetEnabled(true);
        model->Clear();
        // Both objects write as "k", so a count of 1 shows that only one of them was listed.
        EXPECT_EQ(add.role == kProxy || add.role == kTimerProxy ? 1 : 0, Count(journal, "k update"));
        EXPECT_EQ(add.role == kWrapper ? 1 : 0, Count(journal, "k disconnect"));
        model.reset();
        // Two lines: the first object and the refused one, which was passed as owned as well.
        EXPECT_EQ(2, Count(journal, "k destroyed"));
    }
}

TEST(CSkinModelAddTest, ANullObjectIsRefusedAndFilesNothing)
{
    CSkinModel model(nullptr, nullptr, nullptr);
    EXPECT_FALSE(model.AddCaptureParam("n", nullptr, 31, true));
    EXPECT_FALSE(model.AddConstCurve("n", nullptr, 3, true));
    EXPECT_FALSE(model.AddAction("n", nullptr, true));
    EXPECT_FALSE(model.AddCollection("n", nullptr, true));
    // These three return nothing, so the calls can only show that null is tolerated here and in
    // the steps below.
    model.AddDisconnectAndPause(nullptr, true);
    model.AddDisconnect(nullptr, true);
    model.AddOwnedObject(nullptr);
    EXPECT_EQ(nullptr, model.GetAllObjects().Find("n"));
    EXPECT_EQ(nullptr, model.GetAllObjects().Find("n.info"));
    // Enabling and clearing go through the listed objects, so a null that had slipped into a list
    // would show up here.
    model.SetEnabled(true);
    model.Clear();
}

TEST(CSkinModelAddTest, ANullIdentifierIsRefusedWheneverSomethingIsToBeFiled)
{
    CSkinModel model(nullptr, nullptr, nullptr);
    // A local object, so each Add below passes false for owned; the model must not destroy it.
    CCaptureParam param;
    // With flags 0 no name is needed, so a null identifier is accepted.
    EXPECT_TRUE(model.AddConstParam(nullptr, &param, 0, false));
    // Each value sets a single bit, showing that one requested entry is enough to make the
    // identifier necessary.
    for (int const flags : {1, 2, 8})
    {
        SCOPED_TRACE(flags);
        EXPECT_FALSE(model.AddConstParam(nullptr, &param, flags, false));
        EXPECT_FALSE(model.AddCaptureParam(nullptr, &param, flags, false));
    }
    // AddAction takes no flags and refuses a null identifier outright. The action passed is the
    // model's own placeholder, hence not handed over as owned.
    EXPECT_FALSE(model.AddAction(nullptr, &model.GetPlaceholderAction(), false));
}
}
}
