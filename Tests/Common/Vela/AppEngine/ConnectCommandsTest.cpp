/*
 * Checks the three command kinds that look an identifier up in a dictionary of model objects and
 * pass what they find to a member function of a target: by pointer, by reference, or by reference
 * together with the identifier. The lookup happens in Execute and not in the constructor, so an
 * entry may be filed after its command is made. The template's second argument decides which
 * interface the entry must offer, CParam for a writable parameter or CConstParam for a read-only
 * one. A failed lookup returns false, leaves the target uncalled and puts one message into the
 * dictionary's log, if it has one.
 */
#include "Vela/AppEngine/TConnectByRefCommand.h"
#include "Vela/AppEngine/TConnectByRefWithIdCommand.h"
#include "Vela/AppEngine/TConnectCommand.h"

#include "CRecordingMessageLog.h"
#include "Vela/AppEngine/CDynamicObjectsDictionary.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/Objects/CCaptureParamLink.h"
#include "Vela/DataModel/Objects/CCaptureString.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using namespace Vela::DataModel::Objects;
using CStrings = std::vector<std::string>;
using CParam = ModelObjects::CParam;
using CConstParam = ModelObjects::CConstParam;

// Records what it was connected to; Bind is virtual so that an override must run.
class CTarget
{
public:
    virtual ~CTarget() = default;
    virtual void Bind(CConstParam& param) { calls.push_back("base " + Name(param)); }
    // The identifier comes first and the parameter's own name second, so gain looked up as "gain"
    // is recorded as "gain gain".
    void BindNamed(char const* identifier, CConstParam& param) { calls.push_back(identifier + (" " + Name(param))); }
    void SetParam(CConstParam* param) { calls.push_back("set " + Name(*param)); }

    CStrings calls;

private:
    static std::string Name(CConstParam const& param) { return param.GetInfo().GetName(); }
};

// Only Bind is overridden, so a "derived" entry shows that the base class's member pointer was
// dispatched to the target's own class.
class CDerivedTarget : public CTarget
{
public:
    void Bind(CConstParam& param) override { calls.push_back(std::string("derived ") + param.GetInfo().GetName()); }
};

// A dictionary that reports to a log, and parameters to file in it: "gain" writable, "meter"
// read-only, "title" a string.
class ConnectCommandsTest : public testing::Test
{
protected:
    ConnectCommandsTest()
    {
        gain.GetWritableInfo().SetName("gain");
        meter.GetWritableInfo().SetName("meter");
    }

    // The same parameter is filed under both interfaces, so that it answers a command asking for
    // CParam as well as one asking for CConstParam.
    void FileGain()
    {
        auto* const entry = new Vela::Runtime::CDynamicObject();
        AddModelInterface<CParam>(*entry, &gain);
        AddModelInterface<CConstParam>(*entry, &gain);
        dictionary.Add("gain", entry, true);
    }

    void FileOthers()
    {
        auto* const meterEntry = new Vela::Runtime::CDynamicObject();
        // Filed under the read-only interface alone; this is what makes a lookup of meter as
        // CParam fail although the identifier exists.
        AddModelInterface<CConstParam>(*meterEntry, &meter);
        dictionary.Add("meter", meterEntry, true);
        auto* const titleEntry = new Vela::Runtime::CDynamicObject();
        AddModelInterface<ModelObjects::CString>(*titleEntry, &title);
        dictionary.Add("title", titleEntry, true);
    }

    Vela::Testing::CRecordingMessageLog log;
    // Declared after the log whose address it takes, so the log is constructed before the
    // dictionary and destroyed after it.
    CDynamicObjectsDictionary dictionary{&log};
    CCaptureParam gain;
    CCaptureParam meter;
    CCaptureString title;
};

TEST_F(ConnectCommandsTest, AnIdentifierFiledAfterTheCommandWasMadeConnects)
{
    CCaptureParamLink link(nullptr, nullptr);
    std::string identifier = "gain";
    // The source is only read, so it is asked for as CConstParam; the target below is written to
    // and needs CParam.
    TConnectCommand<CCaptureParamLink, CConstParam> source(dictionary, link, &CCaptureParamLink::SetSource,
                                                           identifier.c_str());
    TConnectCommand<CCaptureParamLink, CParam> target(dictionary, link, &CCaptureParamLink::SetTarget, "gain");
    // The command keeps its own copy of the text.
    identifier = "none";
    FileGain();
    EXPECT_TRUE(source.Execute());
    EXPECT_TRUE(target.Execute());
    EXPECT_EQ(&gain, link.GetSource());
    EXPECT_EQ(&gain, link.GetTarget());
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(ConnectCommandsTest, AReadOnlyTargetIsRefusedWhileTheSourceSideConnects)
{
    FileGain();
    FileOthers();
    CCaptureParamLink link(nullptr, nullptr);
    TConnectCommand<CCaptureParamLink, CConstParam> source(dictionary, link, &CCaptureParamLink::SetSource, "gain");
    TConnectCommand<CCaptureParamLink, CParam> target(dictionary, link, &CCaptureParamLink::SetTarget, "meter");
    EXPECT_TRUE(source.Execute());
    EXPECT_FALSE(target.Execute());
    EXPECT_EQ(&gain, link.GetSource());
    EXPECT_EQ(nullptr, link.GetTarget());
    // The text names the interface that was asked for: "parameter" for CParam here, "read only
    // parameter" for CConstParam in the next test.
    EXPECT_EQ(CStrings{"0 0 meter: Unknown parameter identifier (wrong object type)."}, log.Take());
}

TEST_F(ConnectCommandsTest, FailedLookupsAreReportedAndLeaveTheTargetUnconnected)
{
    FileGain();
    FileOthers();
    // Something filed under the empty identifier must not answer for an absent one.
    auto* const emptyEntry = new Vela::Runtime::CDynamicObject();
    AddModelInterface<CConstParam>(*emptyEntry, &meter);
    dictionary.Add("", emptyEntry, true);
    struct Case
    {
        char const* identifier;
        char const* message;
    };
    // A null identifier is reported with an empty name, and "Gain" shows that case matters. The
    // title entry exists but holds a string, so it gets the message about the type instead of the
    // one about existence.
    Case const cases[] = {
        {nullptr, "0 0 : Unknown identifier (object does not exist)."},
        {"missing", "0 0 missing: Unknown identifier (object does not exist)."},
        {"Gain", "0 0 Gain: Unknown identifier (object does not exist)."},
        {"title", "0 0 title: Unknown read only parameter identifier (wrong object type)."},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.identifier != nullptr ? c.identifier : "(absent)");
        CTarget target;
        TConnectCommand<CTarget, CConstParam> pointer(dictionary, target, &CTarget::SetParam, c.identifier);
        TConnectByRefCommand<CTarget, CConstParam> reference(dictionary, target, &CTarget::Bind, c.identifier);
        TConnectByRefWithIdCommand<CTarget, CConstParam> named(dictionary, target, &CTarget::BindNamed, c.identifier);
        EXPECT_FALSE(pointer.Execute());
        EXPECT_FALSE(reference.Execute());
        EXPECT_FALSE(named.Execute());
        EXPECT_TRUE(target.calls.empty());
        // Three commands fail alike, so the case leaves three equal messages. Take also empties
        // the log; otherwise the second case would find six.
        EXPECT_EQ(CStrings(3, c.message), log.Take());
    }
}

TEST_F(ConnectCommandsTest, WithoutALogTheDictionaryFailsLookupsQuietly)
{
    // With the log detached, an unknown identifier and a null one must both still fail by their
    // return value alone.
    dictionary.SetMessageLog(nullptr);
    CTarget target;
    TConnectByRefCommand<CTarget, CConstParam> missing(dictionary, target, &CTarget::Bind, "gain");
    TConnectByRefCommand<CTarget, CConstParam> absent(dictionary, target, &CTarget::Bind, nullptr);
    EXPECT_FALSE(missing.Execute());
    EXPECT_FALSE(absent.Execute());
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(ConnectCommandsTest, EachKindCallsItsOperationOnTheTargetsOwnClass)
{
    FileGain();
    FileOthers();
    CDerivedTarget target;
    TConnectCommand<CTarget, CConstParam>(dictionary, target, &CTarget::SetParam, "gain").Execute();
    // The command is made for CTarget and given CTarget's Bind, while the object is a
    // CDerivedTarget; the override has to run all the same.
    TConnectByRefCommand<CTarget, CConstParam>(dictionary, target, &CTarget::Bind, "meter").Execute();
    TConnectByRefWithIdCommand<CTarget, CConstParam>(dictionary, target, &CTarget::BindNamed, "gain").Execute();
    // The inner parentheses keep the preprocessor from splitting the braced list into several
    // macro arguments at its commas.
    EXPECT_EQ((CStrings{"set gain", "derived meter", "gain gain"}), target.calls);
}

TEST_F(ConnectCommandsTest, DestroyingACommandLeavesItsTargetAlone)
{
    FileGain();
    auto target = std::make_unique<CTarget>();
    auto command =
        std::make_unique<TConnectByRefCommand<CTarget, CConstParam>>(dictionary, *target, &CTarget::Bind, "gain");
    // The model may destroy the target first; the sanitizer catches any later touch.
    target.reset();
    command.reset();
    // A command only looks entries up, so the entry it names has to outlive it as well.
    EXPECT_NE(nullptr, dictionary.Find("gain"));
}
}
}
