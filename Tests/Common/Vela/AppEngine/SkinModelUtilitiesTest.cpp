/*
 * Exercises loading a model file into a skin model, linking one model's exposed objects into
 * another, and taking them out again. The tests share a source model with three parameters, two of
 * them exposed, an empty target, and one log that both models write to. A test fills or links a
 * model, then compares its sorted identifiers with a literal list. Link tests also compare object
 * pointers, which shows that the receiving model holds the source's own objects and not copies.
 */
#include "Vela/AppEngine/SkinModelUtilities.h"

#include "CRecordingMessageLog.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Vela/AppEngine/CSkinModel.h"
#include "Vela/AppEngine/CSkinModelExposure.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using Vela::DataModel::Objects::CCaptureParam;
using CStrings = std::vector<std::string>;

// Adds parameters under the identifiers, owned by the model.
void AddParams(ISkinModel& model, std::initializer_list<char const*> identifiers)
{
    for (char const* identifier : identifiers)
        model.AddCaptureParam(identifier, new CCaptureParam(), 1, true);
}

// Sorts the result so that comparisons don't depend on the dictionary's iteration order. Expected
// lists must therefore be written in ascending order; an empty dictionary gives an empty list.
CStrings Identifiers(ISkinDynamicObjectsDictionary const& dictionary)
{
    CStrings identifiers;
    auto const walk = dictionary.CreateIdentifierIterator();
    for (walk->First(); !walk->IsEnd(); walk->Next())
        identifiers.emplace_back(walk->GetValue());
    std::sort(identifiers.begin(), identifiers.end());
    return identifiers;
}

// A source model "dsp" that exposes gain and mix and keeps level to itself.
class SkinModelUtilitiesTest : public testing::Test
{
protected:
    SkinModelUtilitiesTest()
    {
        // All three are added but level is never exposed, so a link that took every object would
        // show up as an extra "dsp.level".
        AddParams(source, {"gain", "mix", "level"});
        source.Expose("gain");
        source.Expose("mix");
        source.SetName("dsp");
    }

    // Files of one test land side by side in the same folder, which lets an INCLUDE name its
    // neighbour by the bare file name.
    std::string Write(char const* name, std::string const& text) const
    {
        std::string const path = folder / name;
        Vela::Testing::WriteFileText(path, text);
        return path;
    }

    Vela::Testing::CTemporaryFolder folder;
    // Declared before both models, so it is destroyed after them and the pointer they were given
    // stays valid to their end.
    Vela::Testing::CRecordingMessageLog log;
    CSkinModel source{nullptr, nullptr, &log};
    CSkinModel target{nullptr, nullptr, &log};
};

TEST_F(SkinModelUtilitiesTest, AModelFileIsLoadedWithItsIncludesAndLinkPass)
{
    AddParams(target, {"gain", "mix"});
    Write("lists.xml", "<PERSISTENT_OBJECTS object_ids='gain'/>");
    std::string const path = Write("model.xml", "<MODEL id='shared'><INCLUDE file='lists.xml'/>"
                                                "<EXPOSED_OBJECTS object_ids='mix'/></MODEL>");
    EXPECT_TRUE(LoadSkinModelFile(path.c_str(), target, &log));
    EXPECT_STREQ("shared", target.GetName());
    EXPECT_TRUE(target.IsEnabled());
    // Only lists.xml names gain as persistent, so finding it here proves that the include was
    // followed, relative to the including file's folder.
    EXPECT_NE(nullptr, target.GetPersistentObjects().Find("gain"));
    EXPECT_NE(nullptr, target.GetExposedObjects().Find("mix"));
    // Both passes ran, so only what the file refers to counts as referenced.
    EXPECT_TRUE(target.GetExposure().IsReferenced("gain"));
    EXPECT_FALSE(target.GetExposure().IsReferenced("level"));
}

TEST_F(SkinModelUtilitiesTest, AFileThatCannotBeReadFailsWithTheMessagesInTheLog)
{
    struct Case
    {
        char const* what;
        char const* text;
    };
    Case const cases[] = {
        {"broken XML", "<MODEL><PERSISTENT_OBJECTS></MODEL>"},
        {"another root", "<SKIN/>"},
        {"no file", nullptr},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A null text marks the case without a file: nothing is written, and no case creates
        // absent.xml.
        std::string const path = c.text != nullptr ? Write("model.xml", c.text) : folder / "absent.xml";
        EXPECT_FALSE(LoadSkinModelFile(path.c_str(), target, &log));
        // Only the last message is compared, which leaves the ones before it free to differ
        // between the kinds of failure.
        EXPECT_EQ("0 0 Fatal error: model parsing failed", log.Take().back());
        // The same failure must also end in false when no log is passed.
        EXPECT_FALSE(LoadSkinModelFile(path.c_str(), target, nullptr));
    }
}

TEST_F(SkinModelUtilitiesTest, ExposedObjectsAreLinkedUnderTheSourcesName)
{
    struct Case
    {
        char const* what;
        char const* sourceName;
        std::initializer_list<char const*> filter;
        // Whether a filter is passed at all. The first two cases pass null, which lets every
        // exposed object through.
        bool useFilter;
        CStrings linked;
    };
    // Filters are matched against the prefixed name. "dsp.level" matches one but stays out because
    // level is not exposed, and "dsp.mix.y_info" lets the whole of dsp.mix in.
    Case const cases[] = {
        {"a named source", "dsp", {}, false, {"dsp.gain", "dsp.mix"}},
        {"an unnamed source", "", {}, false, {"gain", "mix"}},
        {"a filter", "dsp", {"dsp.gain", "dsp.level"}, true, {"dsp.gain"}},
        {"a filter's axis names", "dsp", {"dsp.mix.y_info"}, true, {"dsp.mix"}},
        {"a filter of patterns", "dsp", {"dsp.*"}, true, {"dsp.gain", "dsp.mix"}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh receiver: "dsp.gain" occurs in several of them and would be
        // refused as a duplicate the second time.
        CSkinModel linked(nullptr, nullptr, &log);
        source.SetName(c.sourceName);
        CSkinModelExposure filter;
        for (char const* name : c.filter)
            filter.AddReference(name);
        EXPECT_TRUE(LinkModelObjects(linked, source, c.useFilter ? &filter : nullptr));
        EXPECT_EQ(c.linked, Identifiers(linked.GetAllObjects()));
        for (std::string const& name : c.linked)
        {
            // Strips the prefix to find the original: in "dsp.gain" the dot is at 3, so the name
            // starts at 4. In "gain" find returns npos, and npos + 1 wraps to 0, which keeps the
            // whole name.
            EXPECT_EQ(source.GetAllObjects().Find(name.substr(name.find('.') + 1).c_str()),
                      linked.GetAllObjects().Find(name.c_str()));
        }
    }
}

TEST_F(SkinModelUtilitiesTest, LinkingTwiceReportsEveryNameAndKeepsTheObjects)
{
    EXPECT_TRUE(LinkModelObjects(target, source, nullptr));
    log.Take();
    EXPECT_FALSE(LinkModelObjects(target, source, nullptr));
    CStrings messages = log.Take();
    // Sorted because the order in which the duplicates are reported is not part of what is tested.
    std::sort(messages.begin(), messages.end());
    EXPECT_EQ((CStrings{"0 0 'dsp.gain' : this object identifier already exists, use another identifier.",
                        "0 0 'dsp.mix' : this object identifier already exists, use another identifier."}),
              messages);
    // The refused second link must neither replace the object linked first nor remove anything
    // from the source.
    EXPECT_EQ(source.GetAllObjects().Find("gain"), target.GetAllObjects().Find("dsp.gain"));
    EXPECT_NE(nullptr, source.GetAllObjects().Find("mix"));
}

TEST_F(SkinModelUtilitiesTest, DisconnectingRemovesTheSourcesIdentifiersThatTheTargetHolds)
{
    // The target's gain is a parameter of its own, not the source's, and still goes: removal
    // matches the plain identifier, without the "dsp." prefix.
    AddParams(target, {"gain", "other"});
    target.Expose("gain");
    DisconnectModelObjects(target, source);
    EXPECT_EQ(CStrings{"other"}, Identifiers(target.GetAllObjects()));
    EXPECT_TRUE(Identifiers(target.GetExposedObjects()).empty());
    // The source's mix and level are absent from the target, and that is not reported.
    EXPECT_TRUE(log.Take().empty());
    // The source keeps everything.
    EXPECT_EQ((CStrings{"gain", "level", "mix"}), Identifiers(source.GetAllObjects()));

    // With one model in both roles the dictionary that supplies the identifiers is also the one
    // that shrinks, and it must still end up empty.
    DisconnectModelObjects(source, source);
    EXPECT_TRUE(Identifiers(source.GetAllObjects()).empty());
}
}
}
