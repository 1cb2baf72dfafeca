/*
 * Checks how the custom actions behind ACTION elements are made, linked, run and discarded when a
 * model file is loaded. A recording factory, registered for the type "Rec", makes actions that
 * write their calls into the fixture's journal, and the tests compare that journal with the order
 * they expect. A load makes an action twice: the pre-parse pass links a throw-away one to learn
 * which identifiers it asks for, then the build pass makes the one that stays, which is linked in
 * the link pass. Messages are compared separately, through the fixture's log.
 */
#include "ModelFileLoad.h"
#include "Support/CTemporaryFolder.h"
#include "Vela/AppEngine/CBaseCustomAction.h"
#include "Vela/AppEngine/CBaseCustomActionFactory.h"
#include "Vela/AppEngine/CCustomActionParser.h"
#include "Vela/DataModel/Objects/IAction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using CStrings = std::vector<std::string>;

// Looks up the identifier of its "target" attribute when it links, and journals its calls.
class CRecordingAction : public CBaseCustomAction
{
public:
    CRecordingAction(CStrings& journal, std::string name, std::string target)
        : m_Journal(journal)
        , m_Name(std::move(name))
        , m_Target(std::move(target))
    {
    }
    ~CRecordingAction() override { Record("destroyed"); }

    // The lookup is also what tells the loader that the target is wanted, so it has to be made
    // even in the pre-parse pass, where the object does not exist yet.
    bool Link(IAppModelConnect& connection) override
    {
        bool const found = connection.GetObject(m_Target.c_str()) != nullptr;
        Record(found ? "linked" : "not linked");
        if (!found && GetMessageLog() != nullptr)
            GetMessageLog()->AddMessage(Vela::Core::IMessageLog::kError, (m_Target + ": not found").c_str(), 0);
        return found;
    }
    void Unlink() override { Record("unlinked"); }
    void Execute() override { Record("executed"); }

private:
    void Record(char const* call) { m_Journal.push_back(m_Name + " " + call); }

    CStrings& m_Journal;
    std::string m_Name;
    std::string m_Target;
};

// Makes a recording action named after the element's "id" unless "make" is "no".
class CRecordingFactory : public CBaseCustomActionFactory
{
public:
    CRecordingFactory(CStrings& journal, std::string name)
        : m_Journal(journal)
        , m_Name(std::move(name))
    {
    }
    ~CRecordingFactory() override { m_Journal.push_back(m_Name + " destroyed"); }

    // A refusal returns before anything is journaled and so leaves no trace. A missing id is
    // journaled as "?", and a missing target becomes the empty identifier that Link then looks up.
    std::unique_ptr<ICustomAction> CreateAction(
        Vela::Containers::IConstNamedAttributes const& attributes) const override
    {
        char const* const make = attributes.GetValue("make");
        if (make != nullptr && std::string(make) == "no")
            return nullptr;
        char const* const identifier = attributes.GetValue("id");
        char const* const target = attributes.GetValue("target");
        m_Journal.push_back(m_Name + " created");
        return std::make_unique<CRecordingAction>(m_Journal, identifier != nullptr ? identifier : "?",
                                                  target != nullptr ? target : "");
    }
    using CBaseCustomActionFactory::GetMessageLog;

private:
    CStrings& m_Journal;
    std::string m_Name;
};

class CustomActionsTest : public testing::Test
{
protected:
    CustomActionsTest() { factory.RegisterCustomAction("Rec", recording, true); }

    // The references are the identifiers asked for from outside the model file. An action that is
    // not among them, and that nothing else asks for, is left out of the model.
    bool Load(std::string const& elements, CStrings const& references)
    {
        return load.Load(folder / "model.xml", elements, references);
    }

    CStrings Problems() { return load.Problems(); }

    // The action is looked up under its read-only interface and then cast to the one that has
    // Execute. A failed lookup stays null through the dynamic_cast.
    Vela::DataModel::Objects::IAction* FindAction(char const* identifier)
    {
        auto* const action = load.Find<Vela::DataModel::Objects::IConstAction>(identifier);
        return dynamic_cast<Vela::DataModel::Objects::IAction*>(action);
    }

    Vela::Testing::CTemporaryFolder folder;
    // Declared before load, so it outlives the factory and the actions, whose destructors still
    // write into it.
    CStrings journal;
    Testing::CModelFileLoad load;
    Vela::Testing::CRecordingMessageLog& log = load.log;
    CSkinModel& model = load.model;
    CSkinModelFactory& factory = load.factory;
    // The constructor hands this factory over to the skin factory; the pointer is kept only so
    // that tests can look at it.
    CRecordingFactory* recording = new CRecordingFactory(journal, "first");
};

TEST_F(CustomActionsTest, ASecondRegistrationOfANameIsRefusedAndTheFirstStays)
{
    EXPECT_EQ(&log, recording->GetMessageLog());
    CRecordingFactory borrowed(journal, "borrowed");
    EXPECT_FALSE(factory.RegisterCustomAction("Rec", &borrowed, false));
    // Registration sets the log even on a factory whose name is then refused.
    EXPECT_EQ(&log, borrowed.GetMessageLog());
    // A refused owned factory is not leaked.
    EXPECT_FALSE(factory.RegisterCustomAction("Rec", new CRecordingFactory(journal, "owned"), true));
    // Only the factory passed as owned is destroyed; the borrowed one, refused just before, is
    // left to its scope.
    EXPECT_EQ(CStrings{"owned destroyed"}, journal);
    // Names differ by case.
    CRecordingFactory other(journal, "other");
    EXPECT_TRUE(factory.RegisterCustomAction("rec", &other, false));
    EXPECT_NE(factory.FindCustomAction("Rec"), factory.FindCustomAction("rec"));
    EXPECT_EQ(nullptr, factory.FindCustomAction("REC"));

    // Drops the "owned destroyed" entry, so that the front of the journal names the factory that
    // served the load.
    journal.clear();
    EXPECT_TRUE(Load("<ACTION type='Rec' id='a' target='a'/>", {"a"}));
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ("first created", journal.front());
}

TEST_F(CustomActionsTest, AnIdentifierAskedOnlyByTheActionGetsItsObjectBuilt)
{
    // The reference list names only a, so s is built for no other reason than that the action
    // asked for it in Link.
    EXPECT_TRUE(Load("<ACTION type='Rec' id='a' target='s'/><STRING id='s' default='x'/>", {"a"}));
    EXPECT_NE(nullptr, model.GetAllObjects().Find("s"));
    // The pre-parse pass links a throw-away action; the build pass's links in the link pass.
    EXPECT_EQ((CStrings{"first created", "a not linked", "a unlinked", "a destroyed", "first created", "a linked"}),
              journal);
    EXPECT_EQ(CStrings{}, Problems());
}

TEST_F(CustomActionsTest, LinkFailuresReachTheLogOnlyInTheLinkPass)
{
    EXPECT_FALSE(Load("<ACTION type='Rec' id='a' target='missing'/>", {"a"}));
    // The lookup fails in both passes, but "not found" appears once. The load then fails as a
    // whole, and yet the action stays in the model.
    EXPECT_EQ((CStrings{"0 0 missing: not found", "0 0 Fatal error: model parsing failed"}), Problems());
    ASSERT_NE(nullptr, FindAction("a"));
}

TEST_F(CustomActionsTest, ActionsWithoutIdentifierOrReferenceAreDiscarded)
{
    struct Case
    {
        char const* element;
        CStrings problems;
    };
    // A missing and an empty id are both reported without failing the load. An unreferenced action
    // and one the factory refuses are dropped silently.
    Case const cases[] = {
        {"<ACTION type='Rec' target='s'/>", {"0 0 Cannot create action of type Rec: id field is empty."}},
        {"<ACTION type='Rec' id='' target='s'/>", {"0 0 Cannot create action of type Rec: id field is empty."}},
        {"<ACTION type='Rec' id='unused' target='s'/>", {}},
        {"<ACTION type='Rec' id='a' make='no'/>", {}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.element);
        EXPECT_TRUE(Load(c.element, {"a"}));
        EXPECT_EQ(c.problems, Problems());
        EXPECT_EQ(nullptr, FindAction("a"));
        EXPECT_EQ(nullptr, FindAction("unused"));
        // Empties the model so that the next case cannot find what this one left behind.
        model.DeleteAllObjects();
    }
}

TEST_F(CustomActionsTest, TheModelActionRunsTheCustomActionOnlyWhileEnabled)
{
    // The reference to a.enabled gets the flag published as a parameter that the test can set. The
    // action names itself as its target, so linking succeeds.
    EXPECT_TRUE(
        Load("<ACTION type='Rec' id='a' target='a' enabled='false' name='Open' comment='opens'/>", {"a", "a.enabled"}));
    Vela::DataModel::Objects::IAction* const action = FindAction("a");
    ASSERT_NE(nullptr, action);
    EXPECT_STREQ("Open", action->GetInfo().GetName());
    EXPECT_STREQ("opens", action->GetInfo().GetComment());
    journal.clear();
    action->Execute();
    EXPECT_EQ(CStrings{}, journal);
    auto* const enabled = load.Find<ModelObjects::CParam>("a.enabled");
    ASSERT_NE(nullptr, enabled);
    // The flag is a numeric parameter. It starts as off from enabled='false', and 1.0 turns it on.
    enabled->SetValue(1.0);
    action->Execute();
    EXPECT_EQ(CStrings{"a executed"}, journal);
}

TEST_F(CustomActionsTest, ClearingTheModelUnlinksTheCustomAction)
{
    EXPECT_TRUE(Load("<ACTION type='Rec' id='a' target='a'/>", {"a"}));
    journal.clear();
    // Clear only unlinks, and the action lives on until DeleteAllObjects. The journal is emptied
    // in between to see the two steps apart.
    model.Clear();
    EXPECT_EQ(CStrings{"a unlinked"}, journal);
    journal.clear();
    model.DeleteAllObjects();
    EXPECT_EQ(CStrings{"a destroyed"}, journal);
}
}
}
