/*
 * Drives the skin model factory through its passes and checks what ends up in the model, the log
 * and the command journals. A parse may begin with a pre-parse pass that collects referenced
 * names, goes on to build objects, and ends in a link pass that runs queued commands, applies the
 * persistent and exposed lists and enables the model. Tests either write a small model file and
 * parse it, or queue work by hand and call CloseModel. The fixture's parser, log and models are
 * shared with further factories that some tests create, so handlers and messages can meet there.
 */
#include "Vela/AppEngine/CSkinModelFactory.h"

#include "CRecordingMessageLog.h"
#include "ModelReferences.h"
#include "SkinModelFakes.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Vela/AppEngine/CSkinModel.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/Core/Containers/CNamedAttributes.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/Objects/CConstCaptureParamTimerProxy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using Vela::Containers::CNamedAttributes;
using Vela::DataModel::Objects::CCaptureParam;
using CStrings = std::vector<std::string>;

// MODEL has no handler in the pre-parse pass.
char const* const kPreParse[] = {"2 0 Pre-Parsing the model...", "2 0 Skipping 'MODEL': unknown tag"};
// The link pass logs these five lines in this order even when no command is queued, so a change of
// wording or phase order shows up in several tests at once.
char const* const kLinkPass[] = {
    "2 0 Pre-Linking objects (managing dynamic collections)...",
    "2 0 Setting up collections count...",
    "2 0 Linking objects...",
    "2 0 Storing objects information...",
    "2 0 Cleaning...",
};

// The information lines and the fatal error, which tell the passes apart.
CStrings PassLines(CStrings const& messages)
{
    CStrings lines;
    // rfind with position 0 is a prefix test. Other "0 0 " errors are dropped, so a case does not
    // depend on how the parser words its own complaint about a bad file.
    std::copy_if(messages.begin(), messages.end(), std::back_inserter(lines),
                 [](std::string const& line)
                 { return line.rfind("2 0 ", 0) == 0 || line == "0 0 Fatal error: model parsing failed"; });
    return lines;
}

// Takes the lines by value, so a caller can pass a braced list of what comes before the link pass,
// or an empty one for a bare CloseModel.
CStrings WithLinkPass(CStrings lines)
{
    lines.insert(lines.end(), std::begin(kLinkPass), std::end(kLinkPass));
    return lines;
}

// Writes "<name> run" and "<name> destroyed" into a journal.
class CJournalEntry
{
public:
    CJournalEntry(CStrings& journal, std::string name)
        : m_Journal(journal)
        , m_Name(std::move(name))
    {
    }
    ~CJournalEntry() { m_Journal.push_back(m_Name + " destroyed"); }

    void Ran() const { m_Journal.push_back(m_Name + " run"); }

private:
    // Held by reference and written to from the destructor, so the journal must outlive the
    // command. The fixture's factory lives longer than a journal local to a test: a test that
    // queues commands there has to let a pass or a clear use them up before it returns.
    CStrings& m_Journal;
    std::string m_Name;
};

class CLinkCommand : public Vela::Core::TIReturnCommand<bool>
{
public:
    CLinkCommand(CStrings& journal, std::string name, bool result)
        : m_Entry(journal, std::move(name))
        , m_Result(result)
    {
    }
    // Journals the run before answering, so a command that reports failure still leaves its "run"
    // line.
    bool Execute() override
    {
        m_Entry.Ran();
        return m_Result;
    }

private:
    CJournalEntry m_Entry;
    bool m_Result;
};

// Has no result to return, unlike a link command, so a count step cannot make the pass fail
// through its answer.
class CCountCommand : public Vela::Core::ICommand
{
public:
    CCountCommand(CStrings& journal, std::string name)
        : m_Entry(journal, std::move(name))
    {
    }
    void Execute() override { m_Entry.Ran(); }

private:
    CJournalEntry m_Entry;
};

// A model, a parser and a factory reporting to one log, and a model file to parse.
class CSkinModelFactoryTest : public testing::Test
{
protected:
    // Writes the file and answers its path.
    std::string Write(std::string const& text, char const* name = "model.xml") const
    {
        // Calls that leave out the name share one path, so a test that needs two files side by
        // side must give the second its own name.
        std::string const path = folder / name;
        Vela::Testing::WriteFileText(path, text);
        return path;
    }

    // Adds parameters under the identifiers, owned by the model.
    void AddParams(ISkinModel& target, std::initializer_list<char const*> identifiers)
    {
        for (char const* identifier : identifiers)
            target.AddCaptureParam(identifier, new CCaptureParam(), 1, true);
    }

    Vela::Testing::CTemporaryFolder folder;
    // Timers that never tick: the refresh times are what matters.
    Testing::CStoppedTimerProvider timers;
    // Sources of the timer proxies, which outlive the model.
    std::vector<std::unique_ptr<CCaptureParam>> sources;
    Vela::Testing::CRecordingMessageLog log;
    CSkinModel model{&timers, nullptr, &log};
    CSkinModel second{&timers, nullptr, &log};
    CSkinParser parser{&log};
    // Declared last, so that it is destroyed first: the log, the parser and the model it was given
    // are still alive while it takes its handlers off and deletes what is queued.
    CSkinModelFactory factory{&log, parser, model, nullptr};
};

TEST_F(CSkinModelFactoryTest, PassesRunAsAskedAndSayWhatTheyDo)
{
    enum EStart
    {
        kParse,
        kPreParseThenParse,
        kParseWithoutPreParse,
    };
    struct Case
    {
        char const* what;
        char const* text;
        EStart start;
        bool result;
        CStrings lines;
        // Whether a name that no file mentions counts as referenced. Only a pre-parse pass that
        // Parse runs itself narrows the exposure to the names found; after a separate PreParse, or
        // with no such pass, the test expects every name to pass.
        bool everythingReferenced;
    };
    // "<MODEL>" fails at its missing end tag, after the line about skipping MODEL is out.
    // "<SKIN/>" is refused without that line, so its list is one shorter.
    Case const cases[] = {
        {"both passes from Parse", "<MODEL/>", kParse, true,
         WithLinkPass({kPreParse[0], kPreParse[1], "2 0 Parsing the model..."}), false},
        {"the build pass after an explicit pre-parse pass", "<MODEL/>", kPreParseThenParse, true,
         WithLinkPass({kPreParse[0], kPreParse[1], "2 0 Parsing the model..."}), true},
        {"no pre-parse pass", "<MODEL/>", kParseWithoutPreParse, true, WithLinkPass({"2 0 Parsing the model..."}),
         true},
        {"a file the pre-parse pass cannot read",
         "<MODEL>",
         kParse,
         false,
         {kPreParse[0], kPreParse[1], "0 0 Fatal error: model parsing failed"},
         false},
        {"another root",
         "<SKIN/>",
         kParse,
         false,
         {"2 0 Pre-Parsing the model...", "0 0 Fatal error: model parsing failed"},
         false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string const path = Write(c.text);
        // Log, model, parser and factory are new for each case, since enabling and exposure would
        // otherwise carry over from the case before.
        Vela::Testing::CRecordingMessageLog runLog;
        CSkinModel runModel(nullptr, nullptr, &runLog);
        CSkinParser runParser(&runLog);
        CSkinModelFactory runFactory(&runLog, runParser, runModel, nullptr);
        if (c.start == kPreParseThenParse)
        {
            EXPECT_TRUE(runFactory.PreParse(path.c_str()));
        }
        // The second argument stays true after an explicit PreParse, yet the expected lines hold a
        // single pre-parse pass: Parse must notice that it has been done and go straight to
        // building.
        EXPECT_EQ(c.result, runFactory.Parse(path.c_str(), c.start != kParseWithoutPreParse));
        EXPECT_EQ(c.lines, PassLines(runLog.Take()));
        EXPECT_EQ(c.everythingReferenced, runModel.GetExposure().IsReferenced("anything"));
        // Equals the result here because both failing files stop before the link pass, which is
        // what enables the model. A failure inside the link pass is different and leaves the model
        // enabled.
        EXPECT_EQ(c.result, runModel.IsEnabled());
    }
}

TEST_F(CSkinModelFactoryTest, TheLinkPassRunsEveryCommandInItsPhaseAndEnablesTheModelWhateverFailed)
{
    CStrings journal;
    // Queued in the reverse of the phase order, link before count before pre-link, so the journal
    // below can only come from the phases. Within the link phase the queue order counts.
    factory.AddLinkCommand(std::make_unique<CLinkCommand>(journal, "link 1", true));
    factory.AddLinkCommand(std::make_unique<CLinkCommand>(journal, "link 2", false));
    factory.AddLinkCommand(std::make_unique<CLinkCommand>(journal, "link 3", true));
    factory.AddCollectionCountCommand(std::make_unique<CCountCommand>(journal, "count"));
    factory.AddPreLinkCommand(std::make_unique<CLinkCommand>(journal, "pre-link", true));
    // A null command is accepted: the pass must neither crash on it nor count it as a failure of
    // its own.
    factory.AddLinkCommand(nullptr);
    // False because of "link 2" alone. "link 3" still runs, since a failure is remembered and does
    // not cut the pass short.
    EXPECT_FALSE(factory.CloseModel());
    // Each command is destroyed right after its run and before the next one starts, so a command
    // must not rely on an earlier one still being there.
    EXPECT_EQ((CStrings{"pre-link run", "pre-link destroyed", "count run", "count destroyed", "link 1 run",
                        "link 1 destroyed", "link 2 run", "link 2 destroyed", "link 3 run", "link 3 destroyed"}),
              journal);
    EXPECT_TRUE(model.IsEnabled());
    EXPECT_EQ(WithLinkPass({}), log.Take());

    // The lists are empty afterwards.
    journal.clear();
    // True this time: the failure of the first pass is not carried over to the next.
    EXPECT_TRUE(factory.CloseModel());
    EXPECT_TRUE(journal.empty());
}

TEST_F(CSkinModelFactoryTest, SwitchedOffTheLinkPassLeavesTheModelDisabledAndStaysSoForLaterPasses)
{
    factory.SetEnableAfterLink(false);
    // The result speaks for the work of the pass, not for the model's state: it is true although
    // the model stays disabled.
    EXPECT_TRUE(factory.CloseModel());
    EXPECT_FALSE(model.IsEnabled());
    // A clear of the factory keeps the switch.
    factory.Clear();
    EXPECT_TRUE(factory.CloseModel());
    EXPECT_FALSE(model.IsEnabled());

    factory.SetEnableAfterLink(true);
    EXPECT_TRUE(factory.CloseModel());
    EXPECT_TRUE(model.IsEnabled());
}

TEST_F(CSkinModelFactoryTest, AFailingCommandFailsTheParse)
{
    CStrings journal;
    factory.AddLinkCommand(std::make_unique<CLinkCommand>(journal, "link", false));
    EXPECT_FALSE(factory.Parse(Write("<MODEL/>").c_str(), false));
    CStrings lines = WithLinkPass({"2 0 Parsing the model..."});
    // The fatal line comes after the whole link pass, because the failure is only reported once
    // all phases have run.
    lines.push_back("0 0 Fatal error: model parsing failed");
    EXPECT_EQ(lines, PassLines(log.Take()));
    // A false result from Parse therefore does not imply a disabled model.
    EXPECT_TRUE(model.IsEnabled());
}

TEST_F(CSkinModelFactoryTest, ClearAndDestructionDeleteQueuedCommandsUnrun)
{
    CStrings journal;
    {
        CSkinModelFactory other(&log, parser, model, nullptr);
        // Goes into a list of its own, next to the command queues, and Clear has to empty both.
        other.AddPersistentId("a");
        other.AddLinkCommand(std::make_unique<CLinkCommand>(journal, "cleared", true));
        other.Clear();
        other.AddPreLinkCommand(std::make_unique<CLinkCommand>(journal, "left", true));
        other.AddCollectionCountCommand(std::make_unique<CCountCommand>(journal, "left count"));
        // Nothing remains of the cleared list.
        AddParams(model, {"a"});
        // Runs the two commands queued after the clear. The object "a" exists by now, so only a
        // forgotten identifier explains why it is not persistent afterwards.
        EXPECT_TRUE(other.CloseModel());
        EXPECT_EQ(nullptr, model.GetPersistentObjects().Find("a"));
        // Discards what the earlier commands wrote, which leaves the final comparison to the
        // command queued next.
        journal.clear();
        // No pass follows, so this command is deleted by the factory's destructor at the end of
        // the scope and must leave no "run" line.
        other.AddLinkCommand(std::make_unique<CLinkCommand>(journal, "destroyed unrun", true));
    }
    EXPECT_EQ(CStrings{"destroyed unrun destroyed"}, journal);
}

TEST_F(CSkinModelFactoryTest, AFactoryThatWentLeavesOnlyTheBuiltInHandlersOnItsParser)
{
    std::string const path = Write("<MODEL><PARAM id='gone'/></MODEL>");
    {
        // Uses the same parser as the fixture's factory but builds into the second model, so an
        // object made by a leftover handler would turn up there.
        CSkinModelFactory other(&log, parser, second, nullptr);
    }
    // The parser alone: AddressSanitizer stops here should a handler of the factory that went
    // still be called.
    parser.ParseFile(path.c_str());
    // The file names a PARAM, but with no factory handler on the parser nothing may build it.
    EXPECT_EQ(nullptr, second.GetAllObjects().Find("gone"));
    // The factory that stays registers its own again.
    EXPECT_TRUE(factory.Parse(Write("<MODEL><PARAM id='kept'/></MODEL>", "kept.xml").c_str(), false));
    EXPECT_NE(nullptr, model.GetAllObjects().Find("kept"));
}

TEST_F(CSkinModelFactoryTest, RefreshTimesReachTheTimerDrivenObjectsThatExistWhenTheModelOpens)
{
    struct Case
    {
        char const* what;
        char const* attributes;
        int gain;
        int level;
    };
    // An object's own attribute, its identifier followed by "_refresh_time", wins over
    // refresh_time_ms. In the first case gain takes 10 and level falls back to 40. With neither
    // given, a proxy keeps the 50 it has from the start. Zero is a real value; only -1 stands for
    // absent.
    Case const cases[] = {
        {"a default and an object's own", "refresh_time_ms='40' gain_refresh_time='10'", 10, 40},
        {"neither", "", 50, 50},
        {"only an object's own", "level_refresh_time='20'", 50, 20},
        {"0 applies", "refresh_time_ms='0'", 0, 0},
        {"-1 means not given", "refresh_time_ms='-1' gain_refresh_time='-1'", 50, 50},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CSkinModel timed(&timers, nullptr, &log);
        // Plain pointers for reading the results; the model owns the proxies, so they are valid
        // only as long as the model of this round.
        std::vector<Vela::DataModel::Objects::CConstCaptureParamTimerProxy*> proxies;
        for (char const* identifier : {"gain", "level"})
        {
            // Kept in the fixture because a proxy is given a raw pointer to its source. The vector
            // may grow in later rounds without moving the parameters, as it holds them through
            // unique_ptr.
            sources.push_back(std::make_unique<CCaptureParam>());
            proxies.push_back(
                new Vela::DataModel::Objects::CConstCaptureParamTimerProxy(sources.back().get(), &timers));
            timed.AddConstParamTimerProxy(identifier, proxies.back(), 1, true);
        }
        // An object without a refresh time is passed over.
        AddParams(timed, {"plain"});
        CSkinParser timedParser(&log);
        CSkinModelFactory timedFactory(&log, timedParser, timed, nullptr);
        // The proxies were added before the parse, so they are already there when the MODEL
        // element opens the model and hands out the refresh times.
        EXPECT_TRUE(timedFactory.Parse(Write(std::string("<MODEL ") + c.attributes + "/>").c_str(), true));
        EXPECT_EQ(c.gain, proxies[0]->GetRefreshTime());
        EXPECT_EQ(c.level, proxies[1]->GetRefreshTime());
    }
}

TEST_F(CSkinModelFactoryTest, TheModelIsNamedByItsIdentifierAndVariablesReachTheFile)
{
    factory.GetVariables().SetValue("kind", "dsp");
    factory.GetVariables().SetValue("index", "2");
    // The two variables stand side by side: $kind$ gives "dsp" and $index$ gives "2", so the name
    // becomes "dsp2".
    EXPECT_TRUE(factory.Parse(Write("<MODEL id='$kind$$index$'/>").c_str(), true));
    EXPECT_STREQ("dsp2", model.GetName());
    // Without an id the name is emptied, not left as it was, so a reopened model does not keep a
    // stale name.
    model.SetName("old");
    EXPECT_TRUE(factory.Parse(Write("<MODEL/>").c_str(), true));
    EXPECT_STREQ("", model.GetName());
}

TEST_F(CSkinModelFactoryTest, AliveIsPublishedOnlyWhenReferencedAndWithoutASecondModel)
{
    // The pre-parse pass references the free names of a formula that nothing uses.
    std::string const path = Write("<MODEL><FORMULA_PARAM id='unused' formula='alive'/></MODEL>");
    EXPECT_TRUE(factory.Parse(path.c_str(), true));
    auto* const alive = FindModelObject<ModelObjects::CConstParam>(model.GetAllObjects(), "alive", true);
    ASSERT_NE(nullptr, alive);
    // The value follows the model's enabled state: 1 after the link pass has enabled it, 0 once
    // SetEnabled(false) is called, read through the same pointer both times.
    EXPECT_EQ(1.0, alive->GetValue());
    EXPECT_NE(nullptr, model.GetAllObjects().Find("alive.info"));
    EXPECT_NE(nullptr, model.GetAllObjects().Find("alive.default"));
    // ValueToText hands over an array that the caller must release with delete[], once for each
    // call.
    char* text = nullptr;
    alive->GetInfo().GetValueToText()->ValueToText(alive->GetValue(), text);
    EXPECT_STREQ("alive", text);
    delete[] text;
    model.SetEnabled(false);
    EXPECT_EQ(0.0, alive->GetValue());
    alive->GetInfo().GetValueToText()->ValueToText(alive->GetValue(), text);
    EXPECT_STREQ("asleep", text);
    delete[] text;
    EXPECT_EQ(0, alive->GetInfo().GetType());

    struct Case
    {
        char const* what;
        char const* text;
        bool withSecondModel;
    };
    Case const cases[] = {
        {"not referenced", "<MODEL><FORMULA_PARAM id='unused' formula='gain'/></MODEL>", false},
        {"with a second model", "<MODEL><FORMULA_PARAM id='unused' formula='alive'/></MODEL>", true},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        CSkinModel other(nullptr, nullptr, &log);
        CSkinModel enclosing(nullptr, nullptr, &log);
        // The second case does reference "alive", so the second model alone must be what holds the
        // publication back, in both models.
        CSkinModelFactory otherFactory(&log, parser, other, c.withSecondModel ? &enclosing : nullptr);
        EXPECT_TRUE(otherFactory.Parse(Write(c.text).c_str(), true));
        EXPECT_EQ(nullptr, other.GetAllObjects().Find("alive"));
        EXPECT_EQ(nullptr, enclosing.GetAllObjects().Find("alive"));
    }
}

TEST_F(CSkinModelFactoryTest, AModelOpenedTwicePublishesAliveOnce)
{
    // As a skin does: its SKIN element opens the model, then its MODEL element again.
    model.GetExposure().AddReference("alive");
    EXPECT_TRUE(factory.OpenModel(CNamedAttributes()));
    EXPECT_TRUE(factory.OpenModel(CNamedAttributes()));
    EXPECT_NE(nullptr, FindModelObject<ModelObjects::CConstParam>(model.GetAllObjects(), "alive", true));
    // The second opening must skip the publication quietly: a repeated attempt to file "alive"
    // would be an identifier clash, and the log has to stay empty.
    EXPECT_EQ(std::vector<std::string>{}, log.Take());
}

TEST_F(CSkinModelFactoryTest, PersistenceAndExposureListsApplyAtTheEndOfTheLinkPass)
{
    AddParams(model, {"a", "b", "c", "d", "e"});
    CNamedAttributes flags;
    flags.SetValue("persistent", "true");
    flags.SetValue("exposed", "true");
    factory.RecordObjectFlags("c", flags);
    CNamedAttributes almost;
    // Only the exact text "true" sets a flag. "True" and "yes" are passed over, which is why "d"
    // ends up neither persistent nor exposed.
    almost.SetValue("persistent", "True");
    almost.SetValue("exposed", "yes");
    factory.RecordObjectFlags("d", almost);
    // The persistent identifiers queue up as c, a, b, e, a, so the second "a" finds the object
    // already persistent and warns. PERSISTENT_PARAMS reads param_ids and EXPOSED_OBJECTS reads
    // object_ids; "d" stands under the other attribute both times and is not picked up.
    std::string const path = Write("<MODEL>"
                                   "<PERSISTENT_OBJECTS object_ids='a;b'/>"
                                   "<PERSISTENT_PARAMS param_ids='e;a;' object_ids='d'/>"
                                   "<EXPOSED_OBJECTS object_ids='b;missing' param_ids='d'/>"
                                   "<PERSISTENT_OBJECTS object_ids=''/>"
                                   "</MODEL>");
    // Unknown or repeated identifiers give warnings and do not fail the parse.
    EXPECT_TRUE(factory.Parse(path.c_str(), false));
    for (char const* identifier : {"a", "b", "c", "e"})
    {
        SCOPED_TRACE(identifier);
        EXPECT_NE(nullptr, model.GetPersistentObjects().Find(identifier));
    }
    EXPECT_EQ(nullptr, model.GetPersistentObjects().Find("d"));
    EXPECT_NE(nullptr, model.GetExposedObjects().Find("b"));
    EXPECT_NE(nullptr, model.GetExposedObjects().Find("c"));
    EXPECT_EQ(nullptr, model.GetExposedObjects().Find("d"));
    CStrings warnings;
    for (std::string const& line : log.Take())
    {
        if (line.rfind("1 0 ", 0) == 0)
            warnings.push_back(line);
    }
    // The flags recorded before the parse come first; a trailing ";" names the empty identifier.
    EXPECT_EQ((CStrings{"1 0 a: cannot make object persistent (already persistent or unknown object).",
                        "1 0 : cannot make object persistent (already persistent or unknown object).",
                        "1 0 missing: cannot expose object (already exposed or unknown object)."}),
              warnings);
}

TEST_F(CSkinModelFactoryTest, PreParseHandlersReferenceWhatTheElementsNameAndNeverFail)
{
    // PARAM elements count only when flagged persistent or exposed with the exact "true". Links
    // and connections reference both ends, but nothing at all when one end is missing, so "lonely"
    // and "c3" stay out. A value parameter references its inputs, v2 and v3, and its own
    // identifier only when exposed, as s1 is. EXPOSED_OBJECTS references param_ids here as well,
    // although the link pass exposes only its object_ids.
    std::string const path = Write("<MODEL>"
                                   "<PARAM id='kept' persistent='true'/>"
                                   "<PARAM id='shown' exposed='true'/>"
                                   "<STRING id='almost' persistent='True'/>"
                                   "<CURVE id='plain'/>"
                                   "<PARAM_LINK from='l1' to='l2'/>"
                                   "<CURVE_LINK from='lonely'/>"
                                   "<PARAM_CONNECTION id1='c1' id2='c2'/>"
                                   "<PARAM_CONNECTION id2='c3'/>"
                                   "<CURVE_VALUE_PARAM id='v1' curve_id='v2' x_param_id='v3'/>"
                                   "<SURFACE_VALUE_PARAM id='s1' surface_id='s2' x_param_id='s3' y_param_id='s4' "
                                   "exposed='true'/>"
                                   "<EXPOSED_OBJECTS object_ids='o1;o2' param_ids='p1'/>"
                                   "</MODEL>");
    // True in spite of the two errors logged below: a bad link is reported and the pass moves on.
    EXPECT_TRUE(factory.PreParse(path.c_str()));
    CStrings const named{"kept", "shown", "l1", "l2", "c1", "c2", "v2", "v3", "s1", "s2", "s3", "s4", "o1", "o2", "p1"};
    CStrings names = named;
    // Names that must not come back. "anything" would betray an exposure that lets every name
    // through.
    names.insert(names.end(), {"almost", "plain", "lonely", "c3", "v1", "", "anything"});
    EXPECT_EQ(named, Testing::Referenced(model.GetExposure(), names));
    CStrings errors;
    for (std::string const& line : log.Take())
    {
        if (line.rfind("0 0 ", 0) == 0)
            errors.push_back(line);
    }
    EXPECT_EQ((CStrings{"0 0 CURVE_LINK: invalid link, missing to attribute.",
                        "0 0 PARAM_CONNECTION: invalid connection, missing id1 attribute."}),
              errors);
}

TEST_F(CSkinModelFactoryTest, ASecondModelTakesTheLookupsReferencesAndObjects)
{
    // From here on lookups and references go to the second model, while objects are still created
    // in the first and handed over when the model closes.
    factory.SetSecondModel(&second);
    EXPECT_EQ(&second.GetAllObjects(), &factory.GetLookupDictionary());
    CNamedAttributes attributes;
    attributes.SetValue("id", "gain");
    factory.AddReferencedId(attributes, "id");
    factory.AddReferencedId(attributes, "absent");
    EXPECT_TRUE(second.GetExposure().IsReferenced("gain"));
    EXPECT_FALSE(model.GetExposure().IsReferenced("gain"));

    // "a" is free in the second model and "b" is not, so one hand-over succeeds and one clashes in
    // the same pass.
    AddParams(model, {"a", "b"});
    AddParams(second, {"b"});
    factory.AddPersistentId("a");
    CStrings journal;
    factory.AddLinkCommand(std::make_unique<CLinkCommand>(journal, "link", true));
    // "b" is taken in the second model: the pass fails but runs to its end.
    EXPECT_FALSE(factory.CloseModel());
    EXPECT_EQ((CStrings{"link run", "link destroyed"}), journal);
    // Both dictionaries hold the same object, not a copy. The clash over "b" does not keep "a"
    // from being handed over.
    EXPECT_EQ(model.GetAllObjects().Find("a"), second.GetAllObjects().Find("a"));
    // One persistent identifier is applied to both models.
    EXPECT_NE(nullptr, model.GetPersistentObjects().Find("a"));
    EXPECT_NE(nullptr, second.GetPersistentObjects().Find("a"));
    EXPECT_TRUE(model.IsEnabled());
    // Being the first line in the log, the clash is reported before any phase of the link pass
    // announces itself.
    EXPECT_EQ("0 0 'b' : this object identifier already exists, use another identifier.", log.Take().front());

    // Null switches back to the factory's own model for lookups and references.
    factory.SetSecondModel(nullptr);
    EXPECT_EQ(&model.GetAllObjects(), &factory.GetLookupDictionary());
    factory.AddReferencedId(attributes, "id");
    EXPECT_TRUE(model.GetExposure().IsReferenced("gain"));
}

TEST_F(CSkinModelFactoryTest, AnEnumerationStringIsFiledInTheModel)
{
    CNamedAttributes attributes;
    attributes.SetValue("id", "wave");
    attributes.SetValue("type", "enumeration");
    attributes.SetValue("enum_values", "Sine;Triangle");
    Vela::DataModel::Objects::CParamInfo first;
    Vela::DataModel::Objects::CParamInfo second;
    // Files the list under the id plus ".enum_values". The second call has the same id, finds
    // "wave.enum_values" taken and answers false, so an id with an enumeration can be parsed into
    // one model only once.
    EXPECT_TRUE(factory.ParseParamInfo(first, attributes, nullptr));
    EXPECT_FALSE(factory.ParseParamInfo(second, attributes, nullptr));
    auto* const items = FindModelObject<ModelObjects::CString>(model.GetAllObjects(), "wave.enum_values", true);
    ASSERT_NE(nullptr, items);
    // The string keeps the whole list, separators included, as it was given in the attribute.
    EXPECT_STREQ("Sine;Triangle", items->GetValue());
}
}
}
