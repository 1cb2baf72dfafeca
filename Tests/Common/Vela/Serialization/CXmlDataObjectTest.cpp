/*
 * Tests whole XML documents: creating, parsing and printing them, and saving them to and loading
 * them from files. A failed parse or load must leave the object without a root, so that nothing
 * can be read from it, written to it or saved over a good file; ExpectNoRoot checks that state
 * throughout. Much of the work goes into nesting depth, since documents deeper than kMaxNesting
 * must be refused before a recursive parser sees them. The file tests use a temporary folder and
 * also check what is left in it.
 */
#include "Vela/Serialization/CXmlDataObject.h"

#include "Support/XmlText.h"
#include "Vela/Serialization/ISerialize.h"
#include "Vela/Serialization/IWriteDataStream.h"

#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Support/SmallStack.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Serialization::CXmlDataObject;
using Vela::Testing::XmlText;
namespace fs = std::filesystem;

// Writes one double under "D" as a child object.
class CDepth : public Vela::Serialization::ISerialize
{
public:
    bool SerializeTo(Vela::Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteDouble("D", 0.5);
    }
};

char const kEmptyPreset[] = "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Preset />";

bool Parse(CXmlDataObject& object, std::string const& text)
{
    // The size is passed separately, so NUL characters inside the text count as part of the
    // document.
    return object.ParseText(text.data(), static_cast<std::int32_t>(text.size()));
}

// Expects the object to hold no document: every read and write fails.
void ExpectNoRoot(CXmlDataObject& object)
{
    EXPECT_FALSE(object.HasRoot());
    // The 7 must survive the failed read, which shows that the target is not touched.
    std::int32_t value = 7;
    EXPECT_FALSE(object.ReadInt("A", value));
    EXPECT_EQ(7, value);
    EXPECT_FALSE(object.WriteInt("A", 1));
    EXPECT_FALSE(object.HasValue("A"));
    EXPECT_EQ("<failed>", XmlText(object));
}

TEST(CXmlDataObjectTest, ANewPresetPrintsTheDeclarationAndAnEmptyRootInCompactForm)
{
    CXmlDataObject preset("Preset");
    EXPECT_TRUE(preset.HasRoot());
    EXPECT_EQ(kEmptyPreset, XmlText(preset));

    // A root name that is not a valid XML name leaves the object without a document from the
    // start.
    CXmlDataObject unnamed("not a name");
    ExpectNoRoot(unnamed);
}

TEST(CXmlDataObjectTest, BrokenTextFailsToParseAndLeavesNoDocument)
{
    struct Case
    {
        char const* why;
        std::string text;
    };
    // The length 24 in the NUL case is needed because a string built from the bare literal would
    // end at the NUL. It is made up of 14 characters for the start tag, the NUL itself and 9 for
    // the end tag.
    Case const cases[] = {
        {"not XML", "Gain = 0.5"},
        {"empty", ""},
        {"truncated", "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Preset A=\"1\"><C D=\"0."},
        {"unclosed root", "<Preset A=\"1\"><C D=\"0.5\" />"},
        // TinyXML has built the root before it meets the bad attribute.
        {"malformed attribute inside the root", "<Preset A=\"1\"><C D /></Preset>"},
        {"attribute given twice", "<Preset A=\"1\"><C D=\"1\" D=\"2\" /></Preset>"},
        {"mismatched end tag", "<Preset><C></D></Preset>"},
        {"NUL inside the root", std::string("<Preset A=\"1\">\0</Preset>", 24)},
        {"comment only", "<!-- nothing -->"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Starts with a usable root, so the check after the parse proves that the failure dropped
        // the old document.
        CXmlDataObject object("Preset");
        EXPECT_FALSE(Parse(object, c.text));
        ExpectNoRoot(object);
    }
    CXmlDataObject object("Preset");
    EXPECT_FALSE(object.ParseText(nullptr, 3));
    EXPECT_FALSE(object.ParseText("<Preset />", -1));
}

TEST(CXmlDataObjectTest, AChunkEndingInANulOrWhiteSpaceParses)
{
    CXmlDataObject source("Preset");
    ASSERT_TRUE(source.WriteInt("A", 3));
    std::string const chunk = XmlText(source);
    // The host hands the chunk back with the NUL that its size counted.
    std::string const suffixes[] = {std::string(1, '\0'), "\n", " \r\n\t"};
    for (std::string const& suffix : suffixes)
    {
        // The suffixes cannot be printed legibly, so a failure is identified by their length.
        SCOPED_TRACE(suffix.size());
        CXmlDataObject object("Preset");
        ASSERT_TRUE(Parse(object, chunk + suffix));
        std::int32_t a = 0;
        EXPECT_TRUE(object.ReadInt("A", a));
        EXPECT_EQ(3, a);
        // The same text comes out again, so the suffix has not become part of the document.
        EXPECT_EQ(chunk, XmlText(object));
    }
}

TEST(CXmlDataObjectTest, ADocumentWithAnotherRootTagIsTakenAsItIs)
{
    CXmlDataObject object("Preset");
    ASSERT_TRUE(Parse(object, "<GlobalSettings Skin=\"Dark\" />"));
    char* skin = nullptr;
    ASSERT_TRUE(object.ReadString("Skin", skin));
    std::unique_ptr<char[]> const owned(skin);
    EXPECT_STREQ("Dark", skin);
    // The root tag given to the constructor is replaced by the parsed one. The text had no
    // declaration, and none is added when it is printed.
    EXPECT_EQ("<GlobalSettings Skin=\"Dark\" />", XmlText(object));
}

TEST(CXmlDataObjectTest, NestingPastTheLimitIsRefusedWithoutRecursingIntoIt)
{
    // Each level also carries a /> inside quotes, a tag inside a comment and one inside CDATA.
    // None of these opens or closes an element, so at the limit the text must still parse.
    auto nested = [](int depth)
    {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "<a x=\"/>\"><!-- <b> --><![CDATA[<c>]]>";
        for (int i = 0; i < depth; ++i)
            text += "</a>";
        return text;
    };
    CXmlDataObject object("Preset");
    EXPECT_TRUE(Parse(object, nested(CXmlDataObject::kMaxNesting)));
    // Reuses the object that has just parsed successfully, so the final check also shows that its
    // earlier document is gone.
    EXPECT_FALSE(Parse(object, nested(CXmlDataObject::kMaxNesting + 1)));
    // Deep enough to overflow a thread's stack if it reached the parser.
    EXPECT_FALSE(Parse(object, std::string(2000000, '<')));
    ExpectNoRoot(object);
}

std::string Repeat(char const* text, int count)
{
    std::string repeated;
    for (int i = 0; i < count; ++i)
        repeated += text;
    return repeated;
}

// Elements nested depth deep, each opened and closed as given.
std::string Nested(int depth, char const* open = "<a>", char const* close = "</a>")
{
    // A depth of 2 gives <a><a></a></a>, so an open text that holds more than the tag repeats all
    // of it at every level.
    return Repeat(open, depth) + Repeat(close, depth);
}

TEST(CXmlDataObjectTest, NoShapeOfMarkupLetsNestingPastTheLimitReachTheParser)
{
    int const limit = CXmlDataObject::kMaxNesting;
    // Far deeper than a small stack holds once the parser recurses into it.
    int const deep = 100 * limit;
    struct Case
    {
        char const* why;
        std::string text;
        bool parses;
    };
    // The refused cases labelled "behind" put something before the deep part that could mislead a
    // depth count. If stray end tags were counted below zero, as many start tags would only bring
    // the count back to zero. Others hide the nesting in quotes or comments that never end. The
    // byte F0 announces a four-byte character, so a reader that trusts it skips the closing quote
    // and sees different tags from one that goes byte by byte.
    Case const cases[] = {
        {"at the limit", Nested(limit), true},
        {"at the limit, with attributes, comments and CDATA",
         Nested(limit, "<a x=\"/>\" y='</a>'><!-- <b> --><![CDATA[<c></a>]]>"), true},
        {"one past the limit", Nested(limit + 1), false},
        {"behind stray end tags", Repeat("</a>", deep) + Nested(deep), false},
        {"behind end tags quoted in a declaration", "<?xml version=\"" + Repeat("></a>", deep) + "\"?>" + Nested(deep),
         false},
        {"behind end tags in an unknown declaration", "<!DOCTYPE x [" + Repeat("</a>", deep) + "]>" + Nested(deep),
         false},
        {"behind an unterminated tag", "<r x=\"1\"" + Nested(deep), false},
        {"behind an unterminated comment", "<r><!-- " + Nested(deep), false},
        {"behind a processing instruction", "<r><?pi " + Repeat("</a>", deep) + "?>" + Nested(deep) + "</r>", false},
        {"behind a character reference that runs on", "<r>&#x" + Nested(deep, "<a x=\"1;\">") + "</r>", false},
        {"behind a UTF-8 lead byte that swallows a quote", "<r x=\"\xF0\"><b y=\"" + Nested(deep) + "\"/></r>", false},
        {"only opened", std::string(2000000, '<'), false},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Hosts restore projects on worker threads with small stacks.
        bool parsed = !c.parses;
        // The variable parsed starts out as the wrong answer, so a body that never ran would fail
        // the comparison below. The stack has 256 KiB.
        ASSERT_TRUE(Vela::Testing::RunOnStackOf(256 * 1024,
                                                [&]
                                                {
                                                    // Created inside the function so that parsing, the
                                                    // checks and the destruction of the element tree all
                                                    // happen on the small stack.
                                                    CXmlDataObject object("Preset");
                                                    parsed = Parse(object, c.text);
                                                    if (!parsed)
                                                        ExpectNoRoot(object);
                                                }));
        EXPECT_EQ(c.parses, parsed);
    }
}

TEST(CXmlDataObjectTest, DocumentsOfEveryPlainFormStillParse)
{
    // These guard the nesting check against refusing too much. They cover a byte order mark,
    // comments around the root, an upper-case XML declaration, blanks around = and before >,
    // references, CDATA, text after the root and names with unusual characters.
    char const* const texts[] = {
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<!-- saved -->\n<Preset A=\"1\" />\n<!-- end -->\n",
        "<?XML version='1.0'?><Preset><C D=\"&lt;&#60;&#x3C;\xC3\xA9\">text &amp; more<![CDATA[<raw>]]></C></Preset>",
        "<Preset\n  A = \"1\"\tB='2'><C/><C ></C ></Preset>trailing text is ignored",
        "<_x.y-z:w \xC3\xA9=\"1\"/>",
    };
    for (char const* text : texts)
    {
        SCOPED_TRACE(text);
        CXmlDataObject object("Preset");
        EXPECT_TRUE(Parse(object, text));
    }
}

// Whatever encoding a document's declaration names, its character references read as UTF-8,
// and the value read writes into a document that reads the same again: a host's chunk or a
// preset file declared in another encoding must not give a state that cannot be loaded back.
TEST(CXmlDataObjectTest, CharacterReferencesReadAsUTF8WhateverTheDeclarationSays)
{
    char const* const declarations[] = {
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>",
        "<?xml version=\"1.0\" encoding=\"ute-8\" ?>",
        "",
    };
    for (char const* declaration : declarations)
    {
        SCOPED_TRACE(declaration);
        CXmlDataObject object("Preset");
        // 233 in decimal and E9 in hexadecimal are the same character, which UTF-8 stores as C3
        // A9. 8364 is 20AC in hexadecimal and becomes E2 82 AC.
        ASSERT_TRUE(Parse(object, std::string(declaration) + "<Preset A=\"&#233;t&#xE9; &#8364;\" />"));
        char* read = nullptr;
        ASSERT_TRUE(object.ReadString("A", read));
        std::unique_ptr<char[]> const owned(read);
        EXPECT_STREQ("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC", read);

        // The value moves into a new document, which is printed and parsed once more. Bytes in any
        // encoding other than the one written out would not come back equal here.
        CXmlDataObject again("Preset");
        ASSERT_TRUE(again.WriteString("A", read));
        CXmlDataObject reread("Preset");
        ASSERT_TRUE(Parse(reread, XmlText(again)));
        char* rereadValue = nullptr;
        ASSERT_TRUE(reread.ReadString("A", rereadValue));
        std::unique_ptr<char[]> const rereadOwned(rereadValue);
        EXPECT_STREQ(read, rereadValue);
    }
}

// Gives each file test its own temporary folder, since GoogleTest creates a new fixture object for
// every test. PathOf turns a plain name into a path inside it.
class CXmlDataObjectFileTest : public ::testing::Test
{
protected:
    std::string PathOf(char const* name) const { return (m_Folder / name).string(); }

    Vela::Testing::CTemporaryFolder m_Temporary;
    // Must stay declared after m_Temporary: members are initialised in the order of their
    // declaration, and this one takes its path from the other.
    fs::path m_Folder{m_Temporary.GetPath()};
};

TEST_F(CXmlDataObjectFileTest, SaveWritesTheIndentedDocumentThatLoadReadsBack)
{
    CXmlDataObject preset("Preset");
    ASSERT_TRUE(preset.WriteInt("A", 3));
    ASSERT_TRUE(preset.WriteString("B", "Warm \"Pad\""));
    ASSERT_TRUE(preset.WriteObject("C", CDepth()));
    std::string const path = PathOf("Warm Pad.preset");
    ASSERT_TRUE(preset.SaveToFile(path.c_str()));

    // Unlike the printed form, the file has line breaks and an indent of four blanks. A value that
    // contains a double quote is enclosed in single quotes, with its own quotes escaped as well.
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
              "<Preset A=\"3\" B='Warm &quot;Pad&quot;'>\n"
              "    <C D=\"0.5\" />\n"
              "</Preset>\n",
              Vela::Testing::ReadFileText(path));
    // The target must be the sole entry, so a temporary file left behind by the save would fail
    // here.
    EXPECT_EQ(std::vector<std::string>{"Warm Pad.preset"}, Vela::Testing::FolderEntryNames(m_Folder.string()));
    // The file has to be readable for all users and writable for its owner alone.
    EXPECT_EQ(static_cast<fs::perms>(0644), fs::status(path).permissions());

    CXmlDataObject loaded("Preset");
    ASSERT_TRUE(loaded.LoadFromFile(path.c_str()));
    // Compares the compact forms, so the line breaks and indents of the file must not have become
    // content.
    EXPECT_EQ(XmlText(preset), XmlText(loaded));
}

TEST_F(CXmlDataObjectFileTest, AFailedSaveLeavesTheTargetAsItWasAndNoTemporaryFile)
{
    std::string const existing = PathOf("keep.preset");
    // Stands in for a good file from an earlier save; its content and the folder listing are
    // compared after all the failed saves.
    Vela::Testing::WriteFileText(existing, "kept");

    // The paths that the atomic write itself refuses are tried on it, beside its code.
    CXmlDataObject preset("Preset");
    // The parent folder does not exist, and the save must fail without creating it, as the listing
    // at the end confirms.
    EXPECT_FALSE(preset.SaveToFile(PathOf("missing/x.preset").c_str()));
    EXPECT_FALSE(preset.SaveToFile(""));
    EXPECT_FALSE(preset.SaveToFile(nullptr));

    // A document whose load failed must not overwrite a good file with nothing.
    CXmlDataObject broken("Preset");
    // The failed parse takes the root away, and without a root SaveToFile must refuse before it
    // touches the target.
    EXPECT_FALSE(Parse(broken, "garbage"));
    EXPECT_FALSE(broken.SaveToFile(existing.c_str()));

    EXPECT_EQ("kept", Vela::Testing::ReadFileText(existing));
    EXPECT_EQ(std::vector<std::string>{"keep.preset"}, Vela::Testing::FolderEntryNames(m_Folder.string()));
}

TEST_F(CXmlDataObjectFileTest, LoadFailsOnWhatIsNotAReadableDocumentAndLeavesNoRoot)
{
    // The files fail for different reasons: no content, no markup, and an attribute without a
    // value inside an otherwise complete root.
    Vela::Testing::WriteFileText(PathOf("empty.preset"), "");
    Vela::Testing::WriteFileText(PathOf("text.preset"), "Gain 0.5");
    Vela::Testing::WriteFileText(PathOf("broken.preset"), "<Preset><C D /></Preset>");
    fs::create_directory(PathOf("folder.preset"));
    // A FIFO would block a plain open until a writer came.
    ASSERT_EQ(0, mkfifo(PathOf("fifo.preset").c_str(), 0600));
    for (char const* name :
         {"missing.preset", "empty.preset", "text.preset", "broken.preset", "folder.preset", "fifo.preset"})
    {
        SCOPED_TRACE(name);
        CXmlDataObject object("Preset");
        EXPECT_FALSE(object.LoadFromFile(PathOf(name).c_str()));
        ExpectNoRoot(object);
    }
    CXmlDataObject object("Preset");
    EXPECT_FALSE(object.LoadFromFile(nullptr));
}

TEST_F(CXmlDataObjectFileTest, LoadTakesAnyRootAndWindowsLineBreaks)
{
    std::string const path = PathOf("global.pref");
    // The line breaks between the elements are mere white space, but the two character references
    // in Name are content and must arrive as a carriage return and a line feed.
    Vela::Testing::WriteFileText(
        path, "<?xml version=\"1.0\" ?>\r\n<Global Name=\"a&#x0D;&#x0A;b\">\r\n<Child X=\"1\" />\r\n</Global>\r\n");
    CXmlDataObject object("Preset");
    ASSERT_TRUE(object.LoadFromFile(path.c_str()));
    char* name = nullptr;
    ASSERT_TRUE(object.ReadString("Name", name));
    std::unique_ptr<char[]> const owned(name);
    EXPECT_STREQ("a\r\nb", name);
    EXPECT_TRUE(object.HasValue("Child"));

    // A later successful load after a failed one gives a usable document again.
    EXPECT_FALSE(object.LoadFromFile(PathOf("missing").c_str()));
    EXPECT_TRUE(object.LoadFromFile(path.c_str()));
    // Writing needs a root, so this shows that the object has fully recovered from the failed
    // load.
    EXPECT_TRUE(object.WriteInt("A", 1));
}
}
}
