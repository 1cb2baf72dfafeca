/*
 * Tests the skin parser without reading XML, by calling StartElement and EndElement directly,
 * mostly through CParse, which registers recording handlers, begins the parse and turns short step
 * strings into those calls. The large table follows elements through the root check, definitions,
 * templates and variables to the client's handlers, and compares events, logged messages and
 * overall success. The other tests cover who owns the handlers, what a reset and the end of a
 * parse keep or drop, which tag is the current position, and where a self-instantiating template
 * stops. CParse leaves the parse open, so a test that needs its end calls EndParsing itself.
 */
#include "Vela/AppEngine/CSkinParser.h"

#include "CRecordingElementHandler.h"
#include "CSkinParserRecording.h"
#include "Vela/Core/Containers/CNamedAttributes.h"
#include "Vela/Core/CoreUtilities/CMemMessageLog.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Containers;
using namespace Vela::Testing;
using Vela::AppEngine::CSkinParser;
using Vela::Core::IMessageLog;
using Vela::CoreUtilities::CMemMessageLog;

// Sets a flag when deleted, to see the parser delete the handlers it owns.
class CWatchedHandler : public CSkinParser::COpenElementHandler
{
public:
    // The flag is the test's own variable and must outlive the handler, whose destructor writes to
    // it.
    explicit CWatchedHandler(bool& deleted)
        : m_Deleted(deleted)
    {
    }
    ~CWatchedHandler() override { m_Deleted = true; }
    bool Execute(IConstNamedAttributes const&) override { return true; }

private:
    bool& m_Deleted;
};

// A parse of elements fed as the XML reader would: the client's elements record their
// openings and closings; FAIL's opening fails.
class CParse
{
public:
    // The root name is set before BeginParsing, and the parse is then left open, so Feed may be
    // called at once and more than once. With the default name the first element is not held to be
    // SKIN, and the cases that start with DEFINE or TEMPLATE count on that.
    explicit CParse(char const* root = "")
    {
        for (char const* tag : {"SKIN", "ROW", "KNOB", "BUTTON", "LABEL", "LEAF", "FAIL"})
        {
            // FAIL's handler returns false, yet its opening is recorded like the others. The
            // handlers refer to events, which already exists here because members are built before
            // the constructor body runs.
            parser.RegisterOpenElementHandler(
                tag, std::make_unique<CRecordingOpenHandler>(events, tag, std::string(tag) != "FAIL"));
            parser.RegisterCloseElementHandler(tag, std::make_unique<CRecordingCloseHandler>(events, tag));
        }
        parser.SetRootElementName(root);
        parser.BeginParsing();
    }

    // "TAG a=1 b=" opens TAG with a = "1" and b = ""; "/TAG" closes it.
    void Feed(std::vector<std::string> const& steps)
    {
        for (std::string const& step : steps)
        {
            if (step[0] == '/')
            {
                parser.EndElement(step.c_str() + 1);
                continue;
            }
            std::vector<std::string> words;
            // Splits at each single space. For the last word find gives npos, min turns it into
            // the length, and start becomes length + 1, which ends the loop: "BIG size=" has
            // length 9 and gives BIG from 0 to 3 and size= from 4 to 9. An attribute value
            // therefore cannot contain a space.
            for (std::size_t start = 0; start <= step.size();)
            {
                std::size_t const end = std::min(step.find(' ', start), step.size());
                words.push_back(step.substr(start, end - start));
                start = end + 1;
            }
            CNamedAttributes attributes;
            for (std::size_t i = 1; i < words.size(); ++i)
            {
                // The first equals sign divides name from value, so a value may contain more of
                // them and may be empty. A word without one would become both name and value, as
                // npos + 1 is 0.
                std::size_t const equals = words[i].find('=');
                attributes.SetValue(words[i].substr(0, equals).c_str(), words[i].substr(equals + 1).c_str());
            }
            parser.StartElement(words[0].c_str(), attributes);
        }
    }

    // Declared before the parser that is given its address, so it is built earlier and destroyed
    // later.
    CMemMessageLog log;
    CSkinParser parser{&log};
    std::vector<std::string> events;
};

using CSteps = std::vector<std::string>;

// Definitions are looked up before templates, and templates before registered handlers: a T that
// is both becomes a LABEL, and a template called ROW hides ROW's handlers, although a definition
// of a registered tag is refused. Elements fed between a template's opening and closing tags come
// out where TEMPLATE_INNER_CONTENT stands in the body, or after the whole body when it has no
// marker.
TEST(CSkinParserTest, DispatchesElementsThroughRootCheckDefinitionsAndTemplatesToTheHandlers)
{
    struct Case
    {
        char const* name;
        char const* root;
        CSteps steps;
        // Attributes are expected in name order, not in the order fed: LABEL w=$w$ h=$h$ is
        // recorded as LABEL h=0.25 w=3.
        CSteps events;
        CSteps messages;
        // Separate from the messages: a definition without base_type logs an error and the parse
        // still succeeds, while a client handler that returns false fails it without a message.
        bool success;
    };
    // In the two-level chain the value nearest to the element wins. BIG color=blue takes size=48
    // from BIG rather than 32 from SMALL, keeps blue against SMALL's red, and ends as a KNOB whose
    // base_type is still BIG's own, SMALL. BIG may be defined before SMALL, since the chain is
    // followed only when an element is used. A refused redefinition still removes the earlier
    // definition, so BIG is unknown afterwards.
    Case const cases[] = {
        // The refused root's children are still dispatched; its closing tag reaches the
        // close handler as it always has.
        {"first element not the root",
         "SKIN",
         {"ROW", "KNOB", "/KNOB", "/ROW"},
         {"KNOB", "/KNOB", "/ROW"},
         {"E:Invalid file: root element must be 'SKIN'"},
         false},
        {"second root element",
         "SKIN",
         {"SKIN", "SKIN", "LABEL", "/LABEL", "/SKIN", "/SKIN"},
         {"SKIN", "LABEL", "/LABEL", "/SKIN", "/SKIN"},
         {"E:Invalid file: 'SKIN' is reserved for root element"},
         false},
        {"unknown top element",
         "SKIN",
         {"SKIN", "PANEL", "KNOB", "/KNOB", "/PANEL", "/SKIN"},
         {"SKIN", "KNOB", "/KNOB", "/SKIN"},
         {"I:Skipping 'PANEL': unknown tag"},
         true},
        {"two-level definition chain",
         "",
         {"DEFINE", "BIG base_type=SMALL size=48", "/BIG", "SMALL base_type=KNOB size=32 color=red", "/SMALL",
          "/DEFINE", "BIG color=blue", "/BIG"},
         {"KNOB base_type=SMALL color=blue size=48", "/KNOB"},
         {},
         true},
        {"attribute set empty by the element",
         "",
         {"DEFINE", "BIG base_type=KNOB size=48", "/BIG", "/DEFINE", "BIG size=", "/BIG"},
         {"KNOB base_type=KNOB size=", "/KNOB"},
         {},
         true},
        {"redefinition",
         "",
         {"DEFINE", "BIG base_type=KNOB size=1", "/BIG", "BIG base_type=BUTTON", "/BIG", "/DEFINE", "BIG", "/BIG"},
         {"BUTTON base_type=BUTTON", "/BUTTON"},
         {"W:BIG: this element has already been defined. The new definition overrides the previous one."},
         true},
        {"refused redefinition",
         "",
         {"DEFINE", "BIG base_type=KNOB", "/BIG", "BIG size=2", "/BIG", "/DEFINE", "BIG", "/BIG"},
         {},
         {"E:BIG: invalid definition, the mandatory 'base_type' attribute is not defined",
          "W:BIG: this element has already been defined. The new definition overrides the previous one.",
          "I:Skipping 'BIG': unknown tag"},
         true},
        {"definition based on its own name",
         "",
         {"DEFINE", "BIG base_type=BIG", "/BIG", "/DEFINE", "BIG", "/BIG"},
         {},
         {"E:BIG: base_type cannot be the same as the defined element name.", "I:Skipping 'BIG': unknown tag"},
         true},
        {"undefine",
         "",
         {"DEFINE", "BIG base_type=KNOB", "/BIG", "/DEFINE", "UNDEFINE", "BIG", "/BIG", "NEVER", "/NEVER", "/UNDEFINE",
          "BIG", "/BIG"},
         {},
         {"I:Skipping 'BIG': unknown tag"},
         true},
        {"tags differing in case",
         "",
         {"DEFINE", "big base_type=KNOB", "/big", "/DEFINE", "BIG", "/BIG", "big", "/big"},
         {"KNOB base_type=KNOB", "/KNOB"},
         {"I:Skipping 'BIG': unknown tag"},
         true},
        // Neither the opening nor the closing of A reaches a handler, and the next
        // sibling is dispatched as usual.
        {"two-definition cycle",
         "",
         {"DEFINE", "A base_type=B", "/A", "B base_type=A", "/B", "/DEFINE", "A", "/A", "LABEL", "/LABEL"},
         {"LABEL", "/LABEL"},
         {"E:A: circular element definition."},
         false},
        // Neither the refused definition's opening nor its closing reaches KNOB's handlers.
        {"definition of a registered tag",
         "",
         {"DEFINE", "KNOB base_type=BUTTON", "/KNOB", "/DEFINE", "KNOB", "/KNOB"},
         {"KNOB", "/KNOB"},
         {"E:KNOB: you cannot redefine reserved elements. Please choose another name for your definition"},
         false},
        {"definition beats a template of the same name",
         "",
         {"DEFINE", "T base_type=LABEL", "/T", "/DEFINE", "TEMPLATE id=T", "KNOB", "/KNOB", "/TEMPLATE", "T", "/T"},
         {"LABEL base_type=LABEL", "/LABEL"},
         {},
         true},
        {"template without inner content",
         "",
         {"TEMPLATE id=MYKNOB size=32", "KNOB size=$size$ param=$param$", "/KNOB", "/TEMPLATE", "MYKNOB param=gain",
          "/MYKNOB", "MYKNOB param=gain size=48", "LABEL", "/LABEL", "/MYKNOB"},
         {"KNOB param=gain size=32", "/KNOB", "KNOB param=gain size=48", "/KNOB", "LABEL", "/LABEL"},
         {},
         true},
        // What stands inside the marker in the body is never emitted.
        {"inner content inside a ROW between two elements",
         "",
         {"TEMPLATE id=PANEL", "ROW", "KNOB", "/KNOB", "TEMPLATE_INNER_CONTENT", "BUTTON", "/BUTTON",
          "/TEMPLATE_INNER_CONTENT", "LABEL", "/LABEL", "/ROW", "/TEMPLATE", "PANEL", "LEAF", "/LEAF", "/PANEL"},
         {"ROW", "KNOB", "/KNOB", "LEAF", "/LEAF", "LABEL", "/LABEL", "/ROW"},
         {},
         true},
        // Parameters are substituted before variables; unknown references stay.
        {"body references to parameters, variables and nothing",
         "",
         {"VARIABLE id=w value=10", "/VARIABLE", "TEMPLATE id=T", "LABEL text=$nope$ w=$w$", "/LABEL", "/TEMPLATE", "T",
          "/T", "T w=5", "/T"},
         {"LABEL text=$nope$ w=10", "/LABEL", "LABEL text=$nope$ w=5", "/LABEL"},
         {},
         true},
        // The second marker is a plain element: it reaches the dispatch when emitted.
        {"second inner-content marker",
         "",
         {"TEMPLATE id=T", "TEMPLATE_INNER_CONTENT", "/TEMPLATE_INNER_CONTENT", "TEMPLATE_INNER_CONTENT",
          "/TEMPLATE_INNER_CONTENT", "/TEMPLATE", "T", "LEAF", "/LEAF", "/T"},
         {"LEAF", "/LEAF"},
         {"W:TEMPLATE_INNER_CONTENT: cannot be used multiple times within a TEMPLATE",
          "I:Skipping 'TEMPLATE_INNER_CONTENT': unknown tag"},
         true},
        {"template named like a registered tag",
         "",
         {"TEMPLATE id=ROW", "LABEL", "/LABEL", "/TEMPLATE", "ROW", "/ROW"},
         {"LABEL", "/LABEL"},
         {},
         true},
        // The inner template exists once the outer one is instantiated, and a second
        // instantiation cannot define it again.
        {"template nested in a template body",
         "",
         {"TEMPLATE id=OUTER", "TEMPLATE id=INNER", "LABEL", "/LABEL", "/TEMPLATE", "KNOB", "/KNOB", "/TEMPLATE",
          "INNER", "/INNER", "OUTER", "/OUTER", "INNER", "/INNER", "OUTER", "/OUTER"},
         {"KNOB", "/KNOB", "LABEL", "/LABEL", "KNOB", "/KNOB"},
         {"I:Skipping 'INNER': unknown tag", "E:'INNER': template already defined."},
         false},
        {"template without id",
         "",
         {"TEMPLATE", "KNOB", "/KNOB", "/TEMPLATE", "LABEL", "/LABEL"},
         {"LABEL", "/LABEL"},
         {"E:id attribute missing in template definition."},
         false},
        {"template defined twice",
         "",
         {"TEMPLATE id=T", "KNOB", "/KNOB", "/TEMPLATE", "TEMPLATE id=T", "LABEL", "/LABEL", "/TEMPLATE", "T", "/T"},
         {"KNOB", "/KNOB"},
         {"E:'T': template already defined."},
         false},
        {"local variable inside a ROW",
         "",
         {"ROW", "LOCAL_VARIABLE id=v value=1", "/LOCAL_VARIABLE", "LABEL t=$v$", "/LABEL", "/ROW", "LABEL t=$v$",
          "/LABEL"},
         {"ROW", "LABEL t=1", "/LABEL", "/ROW", "LABEL t=$v$", "/LABEL"},
         {},
         true},
        // The template's own local variable is gone before the element's children.
        {"local variable at the top of a template",
         "",
         {"TEMPLATE id=T", "LOCAL_VARIABLE id=v value=1", "/LOCAL_VARIABLE", "LABEL t=$v$", "/LABEL", "/TEMPLATE",
          "ROW", "T", "LEAF t=$v$", "/LEAF", "/T", "/ROW"},
         {"ROW", "LABEL t=1", "/LABEL", "LEAF t=$v$", "/LEAF", "/ROW"},
         {},
         true},
        {"variables and scripts",
         "",
         {"VARIABLE value=1", "/VARIABLE", "VARIABLE id=w value=1", "/VARIABLE", "VARIABLE id=w value=2", "/VARIABLE",
          "VARIABLE id=w value=3 override=true", "/VARIABLE", "VARIABLE id=h formula=1/4", "/VARIABLE",
          "LABEL w=$w$ h=$h$", "/LABEL", "SCRIPT", "/SCRIPT"},
         {"LABEL h=0.25 w=3", "/LABEL"},
         {"E:mandatory id for VARIABLE attribute empty or missing",
          "W:w variable already in use. New definition will overwrite previous one.",
          "E:SCRIPT: missing mandatory src attribute."},
         false},
        {"handler that fails",
         "SKIN",
         {"SKIN", "FAIL", "/FAIL", "LABEL", "/LABEL", "/SKIN"},
         {"SKIN", "FAIL", "/FAIL", "LABEL", "/LABEL", "/SKIN"},
         {},
         false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A parser of its own keeps one case's definitions, templates and failure out of the next.
        CParse parse(c.root);
        parse.Feed(c.steps);
        EXPECT_EQ(c.events, parse.events);
        EXPECT_EQ(c.messages, Messages(parse.log));
        EXPECT_EQ(c.success, parse.parser.IsParseSuccessful());
    }
}

TEST(CSkinParserTest, RegisteringReplacesAndDeletesTheEarlierHandlerAndANullTagDeletesTheNewOne)
{
    CMemMessageLog log;
    CSkinParser parser(&log);
    bool firstDeleted = false;
    bool secondDeleted = false;
    bool refusedDeleted = false;

    EXPECT_TRUE(parser.RegisterOpenElementHandler("KNOB", std::make_unique<CWatchedHandler>(firstDeleted)));
    EXPECT_TRUE(parser.RegisterOpenElementHandler("KNOB", std::make_unique<CWatchedHandler>(secondDeleted)));
    // The replaced handler goes during the second registration, not with the parser.
    EXPECT_TRUE(firstDeleted);
    EXPECT_FALSE(secondDeleted);
    // The handler has been moved into the call, so it must be deleted there even though it is
    // refused.
    EXPECT_FALSE(parser.RegisterOpenElementHandler(nullptr, std::make_unique<CWatchedHandler>(refusedDeleted)));
    EXPECT_TRUE(refusedDeleted);

    // This also leaves the parser without a watched handler. The flags are declared after the
    // parser and are gone before its destructor runs, so a handler still registered then would
    // write to a dead variable.
    parser.UnregisterOpenElementHandler("KNOB");
    EXPECT_TRUE(secondDeleted);
}

TEST(CSkinParserTest, ResetLeavesExactlyTheBuiltInElements)
{
    CParse parse;
    parse.parser.ResetElementHandlers();
    // Built-in elements still work; the client's are gone.
    parse.Feed({"DEFINE", "BIG base_type=KNOB", "/BIG", "/DEFINE", "BIG", "/BIG", "INCLUDE file=a.xml", "/INCLUDE",
                "SCRIPT src=x.js", "/SCRIPT"});

    // BIG still turns into KNOB, which shows that DEFINE survived; the message names KNOB, since
    // it is the resolved tag that has no handler. INCLUDE and SCRIPT answer with messages of their
    // own instead of being skipped as unknown.
    EXPECT_TRUE(parse.events.empty());
    EXPECT_EQ((CSteps{"I:Skipping 'KNOB': unknown tag", "E:a.xml: file does not exist",
                      "W:SCRIPT: current engine does not supports scripts."}),
              Messages(parse.log));
}

TEST(CSkinParserTest, CurrentPositionNamesTheLastStartTagReadNotTheReplayedOnes)
{
    CMemMessageLog log;
    CSkinParser parser(&log);
    std::vector<std::string> positions;
    class CPositionHandler : public CSkinParser::COpenElementHandler
    {
    public:
        CPositionHandler(CSkinParser const& parser, std::vector<std::string>& positions)
            : m_Parser(parser)
            , m_Positions(positions)
        {
        }
        bool Execute(IConstNamedAttributes const&) override
        {
            // Copied into a string at once, because the position changes with later start tags.
            m_Positions.push_back(m_Parser.GetCurrentPosition());
            return true;
        }

    private:
        CSkinParser const& m_Parser;
        std::vector<std::string>& m_Positions;
    };
    parser.RegisterOpenElementHandler("LABEL", std::make_unique<CPositionHandler>(parser, positions));
    parser.BeginParsing();
    CNamedAttributes none;
    CNamedAttributes id;
    id.SetValue("id", "T");

    // The LABEL in the body is recorded for the template, so its handler does not run and no
    // position is noted here.
    parser.StartElement("TEMPLATE", id);
    parser.StartElement("LABEL", none);
    parser.EndElement("LABEL");
    parser.EndElement("TEMPLATE");
    parser.StartElement("LABEL", none);
    parser.EndElement("LABEL");
    // Instantiating T runs LABEL's handler for the replayed element, while the position still
    // names T, the tag fed to the parser.
    parser.StartElement("T", none);
    parser.EndElement("T");

    EXPECT_EQ((CSteps{"LABEL", "T"}), positions);
    EXPECT_STREQ("T", parser.GetCurrentPosition());
}

TEST(CSkinParserTest, SelfInstantiationStopsAtTwoHundredFiftySixNestedInstances)
{
    CParse parse;
    // T's body opens T again before it emits anything else, so the instances nest until the 257th
    // is refused. Only then do the LEAFs come out, first from the innermost running instance and
    // then from each one around it, which gives 256.
    parse.Feed({"TEMPLATE id=T", "T", "LEAF", "/LEAF", "/T", "/TEMPLATE", "T", "/T", "LABEL", "/LABEL"});

    // Every running instance emits one LEAF; the refused 257th emits none of its own.
    EXPECT_EQ(256, std::count(parse.events.begin(), parse.events.end(), "LEAF"));
    EXPECT_EQ(256, std::count(parse.events.begin(), parse.events.end(), "/LEAF"));
    // Logged only as a warning and only once, yet the parse counts as failed.
    EXPECT_EQ((CSteps{"W:Recursion detected: 'T has been recursively instantiated more than 256 times."}),
              Messages(parse.log));
    EXPECT_FALSE(parse.parser.IsParseSuccessful());
    // The refused instance's null was popped by its closing tag: the next element is
    // not taken for template content.
    EXPECT_EQ((CSteps{"LABEL", "/LABEL"}), CSteps(parse.events.end() - 2, parse.events.end()));
}

TEST(CSkinParserTest, EndOfAParseDropsDefinitionsTemplatesVariablesAndKeepsTheHandlers)
{
    CParse parse;
    // Set from outside rather than by a VARIABLE element; it is dropped at the end of the parse
    // all the same, so $w$ stays unresolved in the second one.
    parse.parser.SetVariable("w", "10");
    parse.Feed({"DEFINE", "BIG base_type=KNOB", "/BIG", "/DEFINE", "TEMPLATE id=T", "LABEL", "/LABEL", "/TEMPLATE",
                "FAIL", "/FAIL"});
    parse.parser.EndParsing();
    parse.log.Clear();
    parse.events.clear();

    EXPECT_TRUE(parse.parser.BeginParsing());
    // FAIL left the first parse unsuccessful, so this shows that BeginParsing restores success.
    EXPECT_TRUE(parse.parser.IsParseSuccessful());
    parse.Feed({"BIG", "/BIG", "T", "/T", "KNOB size=$w$", "/KNOB"});

    EXPECT_EQ((CSteps{"KNOB size=$w$", "/KNOB"}), parse.events);
    EXPECT_EQ((CSteps{"I:Skipping 'BIG': unknown tag", "I:Skipping 'T': unknown tag"}), Messages(parse.log));
}

TEST(CSkinParserTest, ContentLeftWaitingAtTheEndOfAParseIsDroppedWithItsTemplate)
{
    CParse parse;
    // The instance emits ROW, stops at the marker and holds back /ROW until T's closing tag, which
    // is not fed.
    parse.Feed({"TEMPLATE id=T", "ROW", "TEMPLATE_INNER_CONTENT", "/TEMPLATE_INNER_CONTENT", "/ROW", "/TEMPLATE", "T"});
    parse.parser.EndParsing();

    // The instance waiting for T's closing tag went with the parse; it emits nothing more.
    EXPECT_EQ((CSteps{"ROW"}), parse.events);
}
}
}
