/*
 * Tests what happens when the skin parser plays elements back instead of reading them: REPEAT
 * bodies, the bound on how far a skin may expand, and content that a client records and
 * instantiates later. Most tests parse a skin through the fixture, then compare the handlers'
 * events and the logged messages with exact lists. The recording tests give their handlers the
 * parser, so that recording starts or stops while the parse runs. The last test needs no skin and
 * moves the parser's public state through memory streams.
 */
#include "CSkinFolderTest.h"
#include "Vela/AppEngine/IParsedTemplate.h"
#include "Vela/Core/Containers/CNamedAttributes.h"
#include "Vela/Serialization/CIncrementalMemDataObject.h"
#include "Vela/Serialization/CMemDataObject.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using namespace Vela::Containers;
using CSteps = std::vector<std::string>;

class CSkinParserReplayTest : public Vela::Testing::CSkinFolderTest
{
};

// Counts the openings and closings of LEAF, an element without children, cheaply
// enough for a hundred thousand: each opening must be followed by its closing.
struct CLeafCounter
{
    class COpen : public CSkinParser::COpenElementHandler
    {
    public:
        explicit COpen(CLeafCounter& counter)
            : m_Counter(counter)
        {
        }
        bool Execute(IConstNamedAttributes const&) override
        {
            // An opening may only arrive while the counts are equal. A second opening before the
            // first closing finds opened 1 and closed 0 and sets the flag, which then stays set,
            // so a later closing that evens the counts cannot hide it.
            m_Counter.unpaired = m_Counter.unpaired || m_Counter.opened != m_Counter.closed;
            ++m_Counter.opened;
            return true;
        }

    private:
        CLeafCounter& m_Counter;
    };
    class CClose : public CSkinParser::CCloseElementHandler
    {
    public:
        explicit CClose(CLeafCounter& counter)
            : m_Counter(counter)
        {
        }
        bool Execute() override
        {
            // Counted before the comparison, since a proper closing is the one that makes the
            // counts equal; a closing without an opening gives closed 1 against opened 0.
            ++m_Counter.closed;
            m_Counter.unpaired = m_Counter.unpaired || m_Counter.opened != m_Counter.closed;
            return true;
        }

    private:
        CLeafCounter& m_Counter;
    };

    // Ahead of closed by one while a LEAF is open and equal to it otherwise, as long as unpaired
    // is false.
    int opened = 0;
    int closed = 0;
    bool unpaired = false;
};

// LIST records its content for a client: its opening starts the recording, a second
// start with other data is ignored, and its closing takes the content and the
// parser's public state.
class CListOpenHandler : public CSkinParser::COpenElementHandler
{
public:
    CListOpenHandler(CSkinParser& parser, int& first, int& second)
        : m_Parser(parser)
        , m_First(first)
        , m_Second(second)
    {
    }
    bool Execute(IConstNamedAttributes const&) override
    {
        // The address alone serves as the client's data: the int is not read, and the test
        // compares the pointer that StopRecording hands back.
        m_Parser.StartRecording(&m_First);
        m_Parser.StartRecording(&m_Second);
        return true;
    }

private:
    CSkinParser& m_Parser;
    int& m_First;
    int& m_Second;
};

class CListCloseHandler : public CSkinParser::CCloseElementHandler
{
public:
    CListCloseHandler(CSkinParser& parser, std::unique_ptr<IParsedTemplate>& content, void*& userData,
                      Vela::Serialization::CMemDataObject& state)
        : m_Parser(parser)
        , m_Content(content)
        , m_UserData(userData)
        , m_State(state)
    {
    }
    bool Execute() override
    {
        // The closing tag reaches this handler even while LIST's content is being recorded, which
        // lets a client end its own recording here. The content now belongs to the test, and
        // m_UserData receives the pointer given to StartRecording.
        m_Content = m_Parser.StopRecording(&m_UserData);
        // Saved together with the content because recorded file names are resolved only at replay,
        // and another parser needs to know the folder they are relative to.
        return m_Parser.GetPublicState().SerializeTo(m_State);
    }

private:
    CSkinParser& m_Parser;
    std::unique_ptr<IParsedTemplate>& m_Content;
    void*& m_UserData;
    Vela::Serialization::CMemDataObject& m_State;
};

// IMAGE records where its image is.
class CImageHandler : public CSkinParser::COpenElementHandler
{
public:
    CImageHandler(CSkinParser& parser, CSteps& events)
        : m_Parser(parser)
        , m_Events(events)
    {
    }
    bool Execute(IConstNamedAttributes const& attributes) override
    {
        Vela::AppEngine::CSkinFiles::CPath const path = m_Parser.ResolveFileAttribute(attributes, {"image"});
        // A null path is recorded as the word null, since appending a null char pointer to a
        // std::string is undefined.
        m_Events.push_back(std::string("IMAGE ") + (path != nullptr ? path.get() : "null"));
        return true;
    }

private:
    CSkinParser& m_Parser;
    CSteps& m_Events;
};

// The body is replayed once per index with the reference to the index replaced each time. Once
// index_name='k' is given, $k$ is that reference and $index$ is left as written.
TEST_F(CSkinParserReplayTest, RepeatEmitsItsBodyOncePerIndex)
{
    // Count and start are formulas cut to whole numbers: '0-1.5+3.9' is 2.4 and gives 2
    // iterations, '0-2.5' is -2.5 and starts at -2, so the indexes are -2 and -1. An invalid count
    // logs an error and emits nothing, while a missing, zero or negative one emits nothing
    // silently. An error in count does not keep start from being evaluated, so '1/0' and '0/0' are
    // both reported.
    CParseCase const cases[] = {
        {"count",
         "<REPEAT count='3'><LABEL t='item$index$'/></REPEAT>",
         {"LABEL t=item0", "/LABEL", "LABEL t=item1", "/LABEL", "LABEL t=item2", "/LABEL"},
         {}},
        {"start and index name",
         "<REPEAT count='2' start='5' index_name='k'><LABEL t='$k$ $index$'/></REPEAT>",
         {"LABEL t=5 $index$", "/LABEL", "LABEL t=6 $index$", "/LABEL"},
         {}},
        {"index list",
         "<REPEAT index_list='left;right'><LABEL t='$index$'/></REPEAT>",
         {"LABEL t=left", "/LABEL", "LABEL t=right", "/LABEL"},
         {}},
        {"index list over a count",
         "<REPEAT count='4' index_list='left;right'><LABEL t='$index$'/></REPEAT>",
         {"LABEL t=left", "/LABEL", "LABEL t=right", "/LABEL"},
         {"W:REPEAT: index_list attribute overrides count attribute"}},
        // Tokens are taken as written: untrimmed, and empty after a final separator.
        {"index list with a final separator",
         "<REPEAT index_list=' a;b;'><LABEL t='[$index$]'/></REPEAT>",
         {"LABEL t=[ a]", "/LABEL", "LABEL t=[b]", "/LABEL", "LABEL t=[]", "/LABEL"},
         {}},
        {"empty index list over a count",
         "<REPEAT count='2' index_list=''><LABEL/></REPEAT>",
         {},
         {"W:REPEAT: index_list attribute overrides count attribute"}},
        {"formula count",
         "<VARIABLE id='n' value='2'/><REPEAT count='$n$+1'><LABEL t='$index$'/></REPEAT>",
         {"LABEL t=0", "/LABEL", "LABEL t=1", "/LABEL", "LABEL t=2", "/LABEL"},
         {}},
        {"formula truncated toward zero",
         "<REPEAT count='0-1.5+3.9' start='0-2.5'><LABEL t='$index$'/></REPEAT>",
         {"LABEL t=-2", "/LABEL", "LABEL t=-1", "/LABEL"},
         {}},
        {"invalid count on its line",
         "\n\n<REPEAT count='two'>\n<LABEL/></REPEAT>",
         {},
         {"E:Line 3:'two' is an invalid formula."}},
        {"missing, zero and negative counts",
         "<REPEAT><LABEL/></REPEAT><REPEAT count='0'><LABEL/></REPEAT><REPEAT count=' -1'><LABEL/></REPEAT>",
         {},
         {}},
        // The outer replay substitutes the whole recorded inner REPEAT first.
        {"nested with the same index name",
         "<REPEAT count='2'><REPEAT count='2'><LABEL t='$index$'/></REPEAT></REPEAT>",
         {"LABEL t=0", "/LABEL", "LABEL t=0", "/LABEL", "LABEL t=1", "/LABEL", "LABEL t=1", "/LABEL"},
         {}},
        {"nested with distinct index names",
         "<REPEAT count='2' index_name='i'><ROW><REPEAT count='2' index_name='j'><LABEL t='$i$-$j$'/></REPEAT>"
         "</ROW></REPEAT>",
         {"ROW", "LABEL t=0-0", "/LABEL", "LABEL t=0-1", "/LABEL", "/ROW", "ROW", "LABEL t=1-0", "/LABEL",
          "LABEL t=1-1", "/LABEL", "/ROW"},
         {}},
        {"local variable of one iteration",
         "<REPEAT count='2'><LOCAL_VARIABLE id='v' value='$index$'/><LABEL t='$v$'/></REPEAT><LABEL t='$v$'/>",
         {"LABEL t=0", "/LABEL", "LABEL t=1", "/LABEL", "LABEL t=$v$", "/LABEL"},
         {}},
        // Beyond 32 bits: never a wrapped or undefined count.
        {"count beyond 32 bits",
         "<REPEAT count='3000000000'><LABEL/></REPEAT>",
         {},
         {"E:Line 1:'3000000000' is an invalid formula."}},
        {"formula beyond 32 bits",
         "<REPEAT count='1/0' start='0/0'><LABEL/></REPEAT>",
         {},
         {"E:Line 1:'1/0' is an invalid formula.", "E:Line 1:'0/0' is an invalid formula."}},
        {"start at the largest int",
         "<REPEAT count='2' start='2147483647'><LABEL t='$index$'/></REPEAT>",
         {"LABEL t=2147483647", "/LABEL", "LABEL t=2147483648", "/LABEL"},
         {}},
    };
    for (CParseCase const& c : cases)
    {
        SCOPED_TRACE(c.name);
        ExpectParse(c.content, c.events, c.messages);
    }
}

// Expansion is counted over the whole parse, nested replays and template content included, and
// ends once the count would pass 100000.
TEST_F(CSkinParserReplayTest, ExpansionStopsAtTheBoundWithOneErrorAndPairedEvents)
{
    struct Case
    {
        char const* name;
        char const* content;
        int leaves;
    };
    // In the nested case an outer iteration costs 4 for itself and the elements recorded into the
    // bodies below it, plus 100 middle iterations of 203 each, 20304 in all. Four of them use
    // 81216 and leave 18784. The fifth spends 4, runs 92 middle iterations for 18676 and has 104
    // left; the next middle one takes 3 and fits 50 more LEAFs. That makes 40000 + 9200 + 50 =
    // 49250.
    Case const cases[] = {
        // Two counted per iteration: the iteration and its LEAF.
        {"largest count with a body", "<REPEAT count='2147483647'><LEAF/></REPEAT>", 50000},
        {"largest count without a body", "<REPEAT count='2147483647'/>", 0},
        {"three nested REPEATs of 100",
         "<REPEAT count='100'><REPEAT count='100'><REPEAT count='100'><LEAF/></REPEAT></REPEAT></REPEAT>", 49250},
        // Three counted per iteration: the iteration, T and the LEAF that T emits.
        {"template inside a REPEAT", "<TEMPLATE id='T'><LEAF/></TEMPLATE><REPEAT count='2147483647'><T/></REPEAT>",
         33333},
    };
    CLeafCounter leaves;
    parser.RegisterOpenElementHandler("LEAF", std::make_unique<CLeafCounter::COpen>(leaves));
    parser.RegisterCloseElementHandler("LEAF", std::make_unique<CLeafCounter::CClose>(leaves));
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        events.clear();
        log.Clear();
        // Assigned rather than replaced by a new variable: the registered handlers hold references
        // to this very object.
        leaves = CLeafCounter();

        // Elements read from the file itself still dispatch after the bound.
        EXPECT_FALSE(ParseRoot(std::string(c.content) + "<ROW/>"));

        EXPECT_EQ((CSteps{"E:Too many elements: the skin expands to more than 100000 elements."}), LoggedMessages());
        EXPECT_EQ(c.leaves, leaves.opened);
        EXPECT_EQ(c.leaves, leaves.closed);
        EXPECT_FALSE(leaves.unpaired);
        EXPECT_EQ((CSteps{"SKIN", "ROW", "/ROW", "/SKIN"}), events);
    }
    // Every parse counts afresh.
    leaves = CLeafCounter();
    EXPECT_TRUE(ParseRoot("<REPEAT count='3'><LEAF/></REPEAT>"));
    EXPECT_EQ(3, leaves.closed);
}

// Each element of a tag no handler knows leaves a message, so a skin that reaches the bound
// with them logs fifty thousand, and the bound still stops it with one error. That such a
// parse costs the same per element however many came before is SkinParseScalingBenchmark's.
TEST_F(CSkinParserReplayTest, ASkinAtTheBoundIsRefusedSoonEvenWhenEveryElementLogs)
{
    struct Case
    {
        char const* name;
        char const* content;
        // Elements dispatched before the bound, each of which logs one message on its opening and
        // none on its closing.
        int unknown;
    };
    // In the nested case 49 outer iterations of 2003 use 98147 and leave 1853. The next one spends
    // 3 of them and fits 925 inner iterations of 2 into the 1850 left, so 49 * 1000 + 925 = 49925.
    Case const cases[] = {
        // Two counted per iteration: the iteration and its element.
        {"one REPEAT", "<REPEAT count='2147483647'><UNKNOWN/></REPEAT>", 50000},
        // 2,003 counted per outer iteration: the iteration, the inner REPEAT, the element
        // replayed into the inner REPEAT's body, and the inner iterations and elements.
        {"nested REPEATs", "<REPEAT count='1000'><REPEAT count='1000'><UNKNOWN/></REPEAT></REPEAT>", 49925},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        log.Clear();

        EXPECT_FALSE(ParseRoot(c.content));

        CSteps const messages = LoggedMessages();
        EXPECT_EQ(c.unknown, std::count(messages.begin(), messages.end(), "I:Skipping 'UNKNOWN': unknown tag"));
        EXPECT_EQ(1, std::count(messages.begin(), messages.end(),
                                "E:Too many elements: the skin expands to more than 100000 elements."));
        EXPECT_EQ(static_cast<std::size_t>(c.unknown) + 1, messages.size());
    }
}

TEST_F(CSkinParserReplayTest, RecordedContentReplaysLaterThroughAParserThatReadThePublicState)
{
    int first = 0;
    int second = 0;
    std::unique_ptr<IParsedTemplate> content;
    void* userData = nullptr;
    Vela::Serialization::CMemDataObject state;
    parser.RegisterOpenElementHandler("LIST", std::make_unique<CListOpenHandler>(parser, first, second));
    parser.RegisterCloseElementHandler("LIST", std::make_unique<CListCloseHandler>(parser, content, userData, state));
    Write("knob.png", "");

    // LIST's content is recorded after variables, templates and definitions have been applied: $v$
    // is already 1, T has become its LABEL and BIG a LABEL of size 48. $item$ is unknown here and
    // stays for the later parameters. The VARIABLE inside LIST is recorded instead of carried out,
    // so w is still unset at the LABEL after it.
    EXPECT_TRUE(ParseRoot("<TEMPLATE id='T'><LABEL t='template $p$'/></TEMPLATE><VARIABLE id='v' value='1'/>"
                          "<DEFINE><BIG base_type='LABEL' size='48'/></DEFINE>"
                          "<LIST><LABEL t='$v$ $item$'/><T p='x'/><ROW><BIG/><IMAGE image='knob.png'/></ROW>"
                          "<VARIABLE id='w' value='2'/></LIST><LABEL t='after $w$'/>"));

    // Nothing inside LIST reached a handler; the closing tag reached LIST's own.
    EXPECT_EQ((CSteps{"SKIN", "LABEL t=after $w$", "/LABEL", "/SKIN"}), events);
    // The address is that of first, so the second StartRecording did not change the recording's
    // data.
    EXPECT_EQ(&first, userData);
    ASSERT_NE(nullptr, content);

    // Later, with other parameters, into a parser of its own.
    Vela::CoreUtilities::CMemMessageLog replayLog;
    CSkinParser replayParser(&replayLog);
    CSteps replayed;
    // VARIABLE gets recording handlers as well, so the recorded declaration shows up as events
    // instead of setting a variable.
    for (char const* tag : {"ROW", "LABEL", "VARIABLE"})
    {
        replayParser.RegisterOpenElementHandler(
            tag, std::make_unique<Vela::Testing::CRecordingOpenHandler>(replayed, tag, true));
        replayParser.RegisterCloseElementHandler(
            tag, std::make_unique<Vela::Testing::CRecordingCloseHandler>(replayed, tag));
    }
    // IMAGE gets no close handler, which is why no /IMAGE appears among the expected events.
    replayParser.RegisterOpenElementHandler("IMAGE", std::make_unique<CImageHandler>(replayParser, replayed));
    // Read before the replay, because IMAGE resolves 'knob.png' with the help of this state while
    // Instantiate runs.
    EXPECT_TRUE(replayParser.GetPublicState().DeSerializeFrom(state));
    CNamedAttributes parameters;
    parameters.SetValue("item", "A");
    EXPECT_EQ(nullptr, content->Instantiate(parameters, replayParser));

    for (std::string& step : replayed)
        step = InFolder(step);
    EXPECT_EQ((CSteps{"LABEL t=1 A", "/LABEL", "LABEL t=template x", "/LABEL", "ROW", "LABEL base_type=LABEL size=48",
                      "/LABEL", "IMAGE <tmp>/skin/knob.png", "/ROW", "VARIABLE id=w value=2", "/VARIABLE"}),
              replayed);
    EXPECT_EQ(CSteps{}, Vela::Testing::Messages(replayLog));

    // Starts non-null so that clearing it can be seen: with no recording running, StopRecording
    // returns null and sets the client's pointer to null too.
    void* noData = &first;
    EXPECT_EQ(nullptr, parser.StopRecording(&noData));
    EXPECT_EQ(nullptr, noData);
}

TEST_F(CSkinParserReplayTest, ARecordingLeftRunningSurvivesTheParseAndGoesWithTheParser)
{
    class CStartHandler : public CSkinParser::COpenElementHandler
    {
    public:
        explicit CStartHandler(CSkinParser& parser)
            : m_Parser(parser)
        {
        }
        bool Execute(IConstNamedAttributes const&) override
        {
            m_Parser.StartRecording(nullptr);
            return true;
        }

    private:
        CSkinParser& m_Parser;
    };
    // The test gives LIST no close handler, so its closing tag does not end the recording and the
    // LABEL after LIST is recorded as well.
    parser.RegisterOpenElementHandler("LIST", std::make_unique<CStartHandler>(parser));

    EXPECT_TRUE(ParseRoot("<LIST><LABEL t='kept'/></LIST><LABEL t='also kept'/>"));
    EXPECT_EQ((CSteps{"SKIN", "/SKIN"}), events);

    // Stopped after the parse, it holds what it recorded; a second one is left to the
    // destructor.
    std::unique_ptr<IParsedTemplate> const content = parser.StopRecording();
    ASSERT_NE(nullptr, content);
    Vela::Testing::CRecordingElementHandler handler;
    content->Instantiate(CNamedAttributes(), handler);
    EXPECT_EQ((CSteps{"LABEL t=kept", "/LABEL", "LABEL t=also kept", "/LABEL"}), handler.events);
    parser.StartRecording(nullptr);
}

// Reading is not all or nothing: the folder is taken over even when the call returns false for the
// missing file. An incremental stream may lack both fields and still succeed, leaving the earlier
// values in place.
TEST(CSkinParserPublicStateTest, ReadsEachFieldPresentAndSucceedsOnlyWithBoth)
{
    struct Case
    {
        char const* name;
        bool root;
        bool file;
        bool incremental;
        bool result;
        char const* folder;
    };
    Case const cases[] = {
        {"both", true, true, false, true, "/skins/a/"},
        {"root only", true, false, false, false, "/skins/a/"},
        {"neither", false, false, false, false, "/kept/"},
        {"neither from an incremental stream", false, false, true, true, "/kept/"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vela::Serialization::CIncrementalMemDataObject stream(nullptr, c.incremental);
        if (c.root)
            stream.WriteString("rootFilePath", "/skins/a/");
        if (c.file)
            stream.WriteString("currentFile", "/skins/a/parts/b.xml");
        CSkinParser parser(nullptr);
        // Known values are read in first, so a field that the stream lacks can be told from one
        // that was cleared.
        Vela::Serialization::CMemDataObject kept;
        kept.WriteString("rootFilePath", "/kept/");
        kept.WriteString("currentFile", "/kept/x.xml");
        ASSERT_TRUE(parser.GetPublicState().DeSerializeFrom(kept));

        EXPECT_EQ(c.result, parser.GetPublicState().DeSerializeFrom(stream));

        Vela::Serialization::CMemDataObject written;
        EXPECT_TRUE(parser.GetPublicState().SerializeTo(written));
        char* folder = nullptr;
        char* file = nullptr;
        ASSERT_TRUE(written.ReadString("rootFilePath", folder));
        ASSERT_TRUE(written.ReadString("currentFile", file));
        // ReadString hands out arrays that the caller must delete, hence the char[] owners.
        std::unique_ptr<char[]> const ownedFolder(folder);
        std::unique_ptr<char[]> const ownedFile(file);
        EXPECT_STREQ(c.folder, folder);
        EXPECT_STREQ(c.file ? "/skins/a/parts/b.xml" : "/kept/x.xml", file);
    }
}
}
}
