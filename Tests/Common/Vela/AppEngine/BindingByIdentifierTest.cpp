/*
 * Checks how widget targets get the model objects they name. A Connect call on the elements
 * handler only queues a target with an element's attributes; BuildWidgets later looks the
 * identifiers up, connects the objects of the right kind and logs an error for the others.
 * Clearing the skin data then hands the queued targets the placeholder of their kind, so a target
 * on a test's stack has to live until that call. The first fixture drives the handler directly,
 * through Link; the second loads skins through a window, where a failed binding fails the load.
 */
#include "CRecordingMessageLog.h"
#include "ElementAttributes.h"
#include "SkinWindowTest.h"
#include "Support/TestWindowSystem.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/SkinUI/CGUISkinData.h"
#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"
#include "Vela/AppEngine/SkinUI/CSkinUIElementsHandler.h"
#include "Vela/Core/TIConnect.h"
#include "Vela/DataModel/Controls/CParamViewerConfig.h"
#include "Vela/DataModel/Objects/CAction.h"
#include "Vela/DataModel/Objects/CCaptureCurve.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/Objects/CCaptureString.h"
#include "Vela/DataModel/Objects/CCaptureSurface.h"
#include "Vela/GUI/CResourcesManager.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine::ModelObjects;
using namespace Vela::AppEngine::Testing;
using namespace Vela::DataModel::Objects;
using Vela::AppEngine::CSkinUIElementsHandler;
using CStrings = std::vector<std::string>;

// A widget part that keeps what it was connected to.
template <class Object>
class TTarget final : public Vela::Core::TIConnect<Object>
{
public:
    // Keeps the address without owning the object. A later call overwrites it, so a test that sets
    // the field to null can tell whether Connect ran again.
    void Connect(Object& object) override { connected = &object; }

    Object* connected = nullptr;
};

// A handler on a skin data whose model holds a writable parameter "gain", a read-only one
// "meter", a curve "shape", a string "title", a read-only surface "plane" and an action "go".
class BindingByIdentifierTest : public testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, as the expected bindings mean nothing
    // without all six objects. The last Take drops what the setup logged, so that Link sees only
    // the messages of its own pass.
    void SetUp() override
    {
        ASSERT_NE(nullptr, Vela::Testing::InstallTestWindowSystem());
        Vela::AppEngine::ISkinModel& model = data.GetModel();
        ASSERT_TRUE(model.AddCaptureParam("gain", gain, 7, true));
        // The same class as gain, yet read-only: the adding call decides that, and a writable
        // target that names meter gets a wrong-type error.
        ASSERT_TRUE(model.AddConstParam("meter", meter, 7, true));
        ASSERT_TRUE(model.AddCurve("shape", shape, 7, true));
        ASSERT_TRUE(model.AddString("title", title, 7, true));
        ASSERT_TRUE(model.AddConstSurface("plane", plane, 7, true));
        ASSERT_TRUE(model.AddAction("go", go, true));
        log.Take();
    }

    // The link pass; the errors it logged.
    CStrings Link()
    {
        handler.BuildWidgets();
        CStrings errors;
        // Keeps the lines that start with "0 0 " and cuts those four characters: "0 0 nope:
        // Unknown identifier" is compared as "nope: Unknown identifier". Other messages of the
        // pass are dropped.
        for (std::string const& line : log.Take())
            if (line.rfind("0 0 ", 0) == 0)
                errors.push_back(line.substr(4));
        return errors;
    }

    // The order of the members matters, as they are destroyed in reverse: the pool goes last, the
    // log outlives the parser, the data and the handler that hold its address, and the handler
    // goes before the parser and the data it was built on.
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    Vela::Testing::CRecordingMessageLog log;
    Vela::AppEngine::CSkinParser parser{&log};
    Vela::AppEngine::CGUISkinData data{nullptr, nullptr, &log};
    CSkinUIElementsHandler handler{&log, parser, data, Vela::GUI::CResourcesManager::GetInstance(), nullptr};
    // The fixture has no delete for these objects: SetUp hands them to the model, and the pointers
    // stay here only to compare addresses with.
    Vela::DataModel::Objects::CCaptureParam* const gain = new Vela::DataModel::Objects::CCaptureParam;
    Vela::DataModel::Objects::CCaptureParam* const meter = new Vela::DataModel::Objects::CCaptureParam;
    Vela::DataModel::Objects::CCaptureCurve* const shape = new Vela::DataModel::Objects::CCaptureCurve;
    Vela::DataModel::Objects::CCaptureString* const title = new Vela::DataModel::Objects::CCaptureString;
    Vela::DataModel::Objects::CCaptureSurface* const plane = new Vela::DataModel::Objects::CCaptureSurface;
    Vela::DataModel::Objects::CAction* const go = new Vela::DataModel::Objects::CAction(nullptr, false);
};

// Runs a table of elements through one handler. Each row queues a target, checks that nothing was
// connected yet, runs the link pass and compares both the target and the complete list of errors.
TEST_F(BindingByIdentifierTest, EachKindBindsItsObjectAndReportsAnythingElseAtTheLinkPass)
{
    // One target for each interface, shared by the rows and alive until the final Clear. Those
    // that several rows use are set back before each row.
    TTarget<CParam> param;
    TTarget<CConstParam> constParam;
    TTarget<CString> string;
    TTarget<CConstString> constString;
    TTarget<CConstCurve> curve;
    TTarget<CConstSurface> surface;
    TTarget<IConstAction> action;
    // Starts on the placeholder's info rather than on null, which is why the parameter info row
    // has a "before" value of its own.
    Vela::DataModel::Controls::CParamViewerConfig config(data.GetModel().GetPlaceholderParam().GetInfo());

    using CQueue = std::function<void(Vela::Containers::IConstNamedAttributes const&)>;
    // The prefix is captured by value: it is a parameter of the outer lambda and is gone when the
    // returned one runs.
    auto const queueParam = [&](char const* prefix)
    { return [&, prefix](auto const& element) { handler.ConnectParam(param, element, prefix); }; };
    CQueue const queueConstParam = [&](auto const& element) { handler.ConnectConstParam(constParam, element); };
    CQueue const queueString = [&](auto const& element) { handler.ConnectString(string, element, nullptr); };
    CQueue const queueConstString = [&](auto const& element)
    { handler.ConnectConstString(constString, element, nullptr); };
    auto const queueCurve = [&](char const* prefix)
    { return [&, prefix](auto const& element) { handler.ConnectConstCurve(curve, element, prefix); }; };
    CQueue const queueSurface = [&](auto const& element) { handler.ConnectConstSurface(surface, element); };
    CQueue const queueAction = [&](auto const& element) { handler.ConnectAction(action, element); };
    CQueue const queueInfo = [&](auto const& element) { handler.ConnectParamInfo(config, element, nullptr); };

    // Where each target points now, seen as the interface it was connected through.
    std::function<void const*()> const paramOf = [&] { return param.connected; };
    std::function<void const*()> const constParamOf = [&] { return constParam.connected; };
    std::function<void const*()> const stringOf = [&] { return string.connected; };
    std::function<void const*()> const constStringOf = [&] { return constString.connected; };
    std::function<void const*()> const curveOf = [&] { return curve.connected; };
    std::function<void const*()> const surfaceOf = [&] { return surface.connected; };
    std::function<void const*()> const actionOf = [&] { return action.connected; };
    std::function<void const*()> const infoOf = [&] { return &config.GetParamInfo(); };

    void const* const placeholderInfo = &data.GetModel().GetPlaceholderParam().GetInfo();
    struct Case
    {
        char const* name;
        CAttributeList attributes;
        CQueue queue;
        std::function<void const*()> const& connected;
        // What the target shows while the request is queued, and still shows after a pass that
        // could not bind it.
        void const* before;
        // Null stands for a binding that must fail.
        void const* expected;
        // Empty when the pass must log nothing; otherwise the one error it must log.
        char const* error;
    };
    // The casts matter because addresses are compared as void pointers, and an object's base
    // classes may lie at different addresses. Some rows prove a choice by a decoy: under "x_" the
    // plain curve_id names a string, and in "action before action_id" action_id does, so reading
    // the wrong attribute would log a wrong-type error. An action that is present but empty still
    // wins over action_id, and a missing prefixed attribute does not fall back to the plain one;
    // both end as an empty identifier, hence the errors that begin with a colon.
    Case const cases[] = {
        {"parameter", {{"param_id", "gain"}}, queueParam(nullptr), paramOf, nullptr, static_cast<CParam*>(gain), ""},
        {"parameter, read only",
         {{"param_id", "gain"}},
         queueConstParam,
         constParamOf,
         nullptr,
         static_cast<CConstParam*>(gain),
         ""},
        {"read-only parameter",
         {{"param_id", "meter"}},
         queueConstParam,
         constParamOf,
         nullptr,
         static_cast<CConstParam*>(meter),
         ""},
        {"read-only parameter for a writable target",
         {{"param_id", "meter"}},
         queueParam(nullptr),
         paramOf,
         nullptr,
         nullptr,
         "meter: Unknown parameter identifier (wrong object type)."},
        {"curve for a writable parameter",
         {{"param_id", "shape"}},
         queueParam(nullptr),
         paramOf,
         nullptr,
         nullptr,
         "shape: Unknown parameter identifier (wrong object type)."},
        {"curve for a read-only parameter",
         {{"param_id", "shape"}},
         queueConstParam,
         constParamOf,
         nullptr,
         nullptr,
         "shape: Unknown read only parameter identifier (wrong object type)."},
        {"curve", {{"curve_id", "shape"}}, queueCurve(nullptr), curveOf, nullptr, static_cast<CConstCurve*>(shape), ""},
        {"curve under a prefix",
         {{"curve_id", "title"}, {"x_curve_id", "shape"}},
         queueCurve("x_"),
         curveOf,
         nullptr,
         static_cast<CConstCurve*>(shape),
         ""},
        {"string", {{"string_id", "title"}}, queueString, stringOf, nullptr, static_cast<CString*>(title), ""},
        {"string, read only",
         {{"string_id", "title"}},
         queueConstString,
         constStringOf,
         nullptr,
         static_cast<CConstString*>(title),
         ""},
        {"surface",
         {{"surface_id", "plane"}},
         queueSurface,
         surfaceOf,
         nullptr,
         static_cast<CConstSurface*>(plane),
         ""},
        {"action", {{"action", "go"}}, queueAction, actionOf, nullptr, static_cast<IConstAction*>(go), ""},
        {"action before action_id",
         {{"action_id", "title"}, {"action", "go"}},
         queueAction,
         actionOf,
         nullptr,
         static_cast<IConstAction*>(go),
         ""},
        {"action_id", {{"action_id", "go"}}, queueAction, actionOf, nullptr, static_cast<IConstAction*>(go), ""},
        {"an empty action hides action_id",
         {{"action", ""}, {"action_id", "go"}},
         queueAction,
         actionOf,
         nullptr,
         nullptr,
         ": Unknown identifier (object does not exist)."},
        {"parameter info",
         {{"param_info_id", "gain.info"}},
         queueInfo,
         infoOf,
         placeholderInfo,
         static_cast<IConstParamInfo const*>(&gain->GetInfo()),
         ""},
        {"unknown identifier",
         {{"param_id", "nope"}},
         queueParam(nullptr),
         paramOf,
         nullptr,
         nullptr,
         "nope: Unknown identifier (object does not exist)."},
        {"no attribute",
         {},
         queueParam(nullptr),
         paramOf,
         nullptr,
         nullptr,
         ": Unknown identifier (object does not exist)."},
        {"no attribute under the prefix",
         {{"param_id", "gain"}},
         queueParam("x_"),
         paramOf,
         nullptr,
         nullptr,
         ": Unknown identifier (object does not exist)."},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without these resets a row that expects null would still see the object an earlier row
        // bound.
        param.connected = nullptr;
        constParam.connected = nullptr;
        curve.connected = nullptr;
        action.connected = nullptr;
        config.SetParamInfo(data.GetModel().GetPlaceholderParam().GetInfo());
        c.queue(Element(c.attributes));
        // Queued, not yet bound.
        EXPECT_EQ(c.before, c.connected());
        // The exact comparison below also shows that a pass uses up its queue: a failed request
        // left in it would be reported again in the next row.
        CStrings const errors = Link();
        EXPECT_EQ(c.expected != nullptr ? c.expected : c.before, c.connected());
        EXPECT_EQ(*c.error == '\0' ? CStrings{} : CStrings{c.error}, errors);
    }
    // The resets run while the targets live.
    data.Clear();
}

// The identifier is looked up in the pass and not when the target is queued, so a skin may declare
// an object after the widget that names it. Two targets may wait for the same identifier.
TEST_F(BindingByIdentifierTest, AnObjectDeclaredAfterItsWidgetIsBoundAtTheLinkPass)
{
    TTarget<CParam> first;
    TTarget<CParam> second;
    handler.ConnectParam(first, Element({{"param_id", "late"}}), nullptr);
    handler.ConnectParam(second, Element({{"param_id", "late"}}), nullptr);
    auto* const late = new Vela::DataModel::Objects::CCaptureParam;
    ASSERT_TRUE(data.GetModel().AddCaptureParam("late", late, 7, true));
    EXPECT_EQ(CStrings{}, Link());
    // No cast is needed here: both sides are typed pointers, so the compiler converts late to the
    // interface before comparing.
    EXPECT_EQ(late, first.connected);
    EXPECT_EQ(late, second.connected);
    // Clear connects the queued targets once more, so it has to run before first and second leave
    // the scope; the fixture's data outlives them.
    data.Clear();
}

TEST_F(BindingByIdentifierTest, ClearingTheSkinHandsEveryTargetThePlaceholderOfItsKindOnce)
{
    TTarget<CParam> bound;
    TTarget<CParam> failed;
    TTarget<CConstCurve> curve;
    TTarget<IConstAction> action;
    handler.ConnectParam(bound, Element({{"param_id", "gain"}}), nullptr);
    handler.ConnectParam(failed, Element({{"param_id", "nope"}}), nullptr);
    handler.ConnectConstCurve(curve, Element({{"curve_id", "shape"}}), nullptr);
    handler.ConnectAction(action, Element({{"action", "go"}}));
    // The errors are left unread: "nope" is meant to fail, and the next check shows that its
    // target stayed untouched.
    Link();
    EXPECT_EQ(nullptr, failed.connected);

    data.Clear();
    Vela::AppEngine::ISkinModel& model = data.GetModel();
    EXPECT_EQ(&model.GetPlaceholderParam(), bound.connected);
    // A target whose binding failed gets the placeholder too: the reset belongs to the request,
    // not to its success.
    EXPECT_EQ(&model.GetPlaceholderParam(), failed.connected);
    EXPECT_EQ(static_cast<CConstCurve*>(&model.GetPlaceholderCurve()), curve.connected);
    EXPECT_EQ(&model.GetPlaceholderAction(), action.connected);

    // Run once: a second clear finds no reset left.
    bound.connected = nullptr;
    data.Clear();
    EXPECT_EQ(nullptr, bound.connected);
}

// Adds nothing to its base; it gives these tests a suite name of their own, since GoogleTest wants
// one fixture class for each suite.
class BindingByIdentifierWindowTest : public Vela::AppEngine::Testing::CSkinWindowTest
{
};

TEST_F(BindingByIdentifierWindowTest, AFailedBindingFailsTheLoadAndItsErrorReachesTheReport)
{
    TTarget<CParam> target;
    Vela::AppEngine::CSkinUIElementsHandler& handler = m_Window->GetUIFactory().GetElementsHandler();
    // Both loads use this one file, so only the identifier queued before each of them decides
    // between failure and success.
    std::string const path = WriteSkin("<SKIN><MODEL><PARAM id='gain' persistent='true' max='1'/></MODEL></SKIN>");
    handler.ConnectParam(target, Element({{"param_id", "gane"}}), nullptr);
    EXPECT_FALSE(Create(path));
    RunGUIPass();
    // Fatal, because the next line reads the first alert.
    ASSERT_EQ(1U, m_WindowSystem->GetAlerts().size());
    std::string const& report = m_WindowSystem->GetAlerts()[0].m_Content.m_InformativeText;
    EXPECT_NE(std::string::npos, report.find("error: gane: Unknown identifier (object does not exist)."));

    // Bound where the identifier is right.
    m_WindowSystem->ResetAlerts();
    handler.ConnectParam(target, Element({{"param_id", "gain"}}), nullptr);
    // Succeeds only if the failed request for "gane" did not survive the first load.
    ASSERT_TRUE(Create(path));
    EXPECT_EQ(FindParam("gain"), target.connected);
    RunGUIPass();
    EXPECT_TRUE(m_WindowSystem->GetAlerts().empty());
    // The unload hands the target the placeholder.
    m_Window->Destroy();
    EXPECT_EQ(&m_Window->GetSkinData().GetModel().GetPlaceholderParam(), target.connected);
}
}
}
