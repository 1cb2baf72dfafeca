#include "Vela/AppEngine/SkinModelUtilities.h"

#include "ModelOnItsThread.h"
#include "Vela/AppEngine/CSkinModelExposure.h"
#include "Vela/Core/CoreUtilities/CMemMessageLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::AppEngine::CreateModelMTProxies;
using Vela::AppEngine::Testing::CModelOnItsThread;
namespace ModelObjects = Vela::AppEngine::ModelObjects;

// Proxies the source into the target on the target's thread.
bool ProxyInto(CModelOnItsThread& target, CModelOnItsThread& source, Vela::AppEngine::ISkinModelExposure const* filter)
{
    // Filled in by the lambda on the target's thread and read here once RunOn is back.
    bool result = false;
    Vela::Testing::RunOn(target.loop, [&] { result = CreateModelMTProxies(target.model, source.model, filter); });
    return result;
}

// The names of the target's objects among the given ones, whatever their kind.
std::vector<std::string> Present(CModelOnItsThread& target, std::vector<std::string> const& names)
{
    // Keeps the order of the names asked for, so expected lists follow the order of the query and
    // are not sorted.
    std::vector<std::string> present;
    Vela::Testing::RunOn(target.loop,
                         [&]
                         {
                             for (std::string const& name : names)
                             {
                                 if (target.model.GetAllObjects().Find(name.c_str()) != nullptr)
                                     present.push_back(name);
                             }
                         });
    return present;
}

TEST(SkinModelUtilitiesThreadsTest, NamedSourceIsProxiedUnderItsNameKindByKind)
{
    CModelOnItsThread source("dsp", true);
    CModelOnItsThread target("skin", false);
    ASSERT_TRUE(ProxyInto(target, source, nullptr));

    EXPECT_NE(nullptr, target.Find<ModelObjects::CParam>("dsp.gain"));
    EXPECT_NE(nullptr, target.Find<ModelObjects::CConstParam>("dsp.level"));
    // The failed lookup is what pins level as read-only; finding it as a CConstParam would not by
    // itself rule out a writable proxy. The same goes for plane below.
    EXPECT_EQ(nullptr, target.Find<ModelObjects::CParam>("dsp.level"));
    EXPECT_NE(nullptr, target.Find<ModelObjects::CCurve>("dsp.shape"));
    EXPECT_NE(nullptr, target.Find<ModelObjects::CConstSurface>("dsp.plane"));
    EXPECT_EQ(nullptr, target.Find<ModelObjects::CSurface>("dsp.plane"));
    EXPECT_NE(nullptr, target.Find<ModelObjects::CString>("dsp.label"));
    EXPECT_NE(nullptr, target.Find<ModelObjects::CCustomProperty>("dsp.setting"));
    // Actions are skipped, objects that are not exposed too.
    EXPECT_TRUE(Present(target, {"dsp.go", "dsp.hidden", "gain", "label"}).empty());
}

TEST(SkinModelUtilitiesThreadsTest, ProxiesRunOnTheTargetThreadAndWriteOnTheSourceThread)
{
    CModelOnItsThread source("dsp", true);
    CModelOnItsThread target("skin", false);
    ASSERT_TRUE(ProxyInto(target, source, nullptr));
    ModelObjects::CParam* const gain = target.Find<ModelObjects::CParam>("dsp.gain");
    ASSERT_NE(nullptr, gain);

    Vela::Testing::RunOn(source.loop, [&] { source.gain.SetValue(42.0); });
    // The new value travels to the proxy as a post to the target's loop. Without draining it
    // first, the read below could still see the old value.
    ASSERT_TRUE(Vela::Testing::DrainPosts(target.loop));
    Vela::Testing::RunOn(target.loop, [&] { EXPECT_EQ(42.0, gain->GetValue()); });

    // This direction needs no drain: the write has reached the source's thread by the time the
    // next RunOn there executes its lambda.
    Vela::Testing::RunOn(target.loop, [&] { gain->SetValue(7.0); });
    Vela::Testing::RunOn(source.loop, [&] { EXPECT_EQ(7.0, source.gain.GetValue()); });
}

TEST(SkinModelUtilitiesThreadsTest, UnnamedSourceKeepsItsIdentifiers)
{
    // Without a name there is no prefix and no leading dot, so the proxies carry the bare
    // identifiers.
    CModelOnItsThread source(nullptr, true);
    CModelOnItsThread target("skin", false);
    ASSERT_TRUE(ProxyInto(target, source, nullptr));
    std::vector<std::string> const names = {"gain", "level", "shape", "plane", "label", "setting"};
    EXPECT_EQ(names, Present(target, names));
}

TEST(SkinModelUtilitiesThreadsTest, FilterProxiesOnlyTheNamesItReferences)
{
    struct Case
    {
        char const* reference;
        std::vector<std::string> proxied;
    };
    // References are matched against the prefixed name, and a trailing * matches any ending:
    // "dsp.s*" takes in shape and setting but not gain.
    Case const cases[] = {
        {"dsp.gain", {"dsp.gain"}},
        {"dsp.label", {"dsp.label"}},
        // Custom properties answer to the curve query.
        {"dsp.s*", {"dsp.shape", "dsp.setting"}},
        {"other", {}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.reference);
        // A new pair for each case, so that proxies made for an earlier filter can't be counted
        // again.
        CModelOnItsThread source("dsp", true);
        CModelOnItsThread target("skin", false);
        Vela::AppEngine::CSkinModelExposure filter;
        filter.AddReference(c.reference);
        // True is expected even for "other", which matches nothing: an empty selection is not a
        // failure.
        EXPECT_TRUE(ProxyInto(target, source, &filter));
        EXPECT_EQ(c.proxied,
                  Present(target, {"dsp.gain", "dsp.level", "dsp.shape", "dsp.plane", "dsp.label", "dsp.setting"}));
    }
}

TEST(SkinModelUtilitiesThreadsTest, SameSourceTwiceReportsEveryDuplicateAndFails)
{
    // Declared before the target, which keeps a pointer to it, so that it is destroyed later.
    Vela::CoreUtilities::CMemMessageLog log;
    CModelOnItsThread source("dsp", true);
    CModelOnItsThread target("skin", false, &log);
    EXPECT_TRUE(ProxyInto(target, source, nullptr));
    EXPECT_EQ(0u, log.GetMessageCount());
    // Six names collide: gain, level, shape, plane, label and setting. The action go and the
    // unexposed hidden got no proxy the first time, so they can't be duplicates.
    EXPECT_FALSE(ProxyInto(target, source, nullptr));
    // One per proxied object; the first proxies stay.
    EXPECT_EQ(6u, log.GetMessagesCountByType(0));
    EXPECT_NE(nullptr, target.Find<ModelObjects::CParam>("dsp.gain"));
}

TEST(SkinModelUtilitiesThreadsTest, SourceWithoutThreadInvokerAddsNothing)
{
    // A plain model that is not tied to any thread, in contrast to the CModelOnItsThread sources
    // above.
    Vela::AppEngine::CSkinModel source(nullptr, nullptr, nullptr);
    Vela::DataModel::Objects::CCaptureString label;
    source.AddString("label", &label, 1, false);
    // Exposed, so that the missing thread is the only reason left for label not to be proxied.
    source.Expose("label");
    CModelOnItsThread target("skin", false);
    // Starts as true, so the false expected below can only come from the call.
    bool result = true;
    Vela::Testing::RunOn(target.loop, [&] { result = CreateModelMTProxies(target.model, source, nullptr); });
    EXPECT_FALSE(result);
    // The source has no name, so a proxy would have appeared as plain "label".
    EXPECT_TRUE(Present(target, {"label"}).empty());
}
}
}
