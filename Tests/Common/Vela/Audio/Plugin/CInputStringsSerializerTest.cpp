/*
 * Checks that a plugin's input texts can be written to a data stream and read back, and what
 * happens to a text the stream does not hold. The string factories are built from descriptions
 * that carry the defaults; the fixture then sets other values, so "d0" in a result means a reset
 * and "v0" an untouched text.
 */
#include "Vela/Audio/Plugin/CInputStringsSerializer.h"

#include "Support/CIncrementalView.h"
#include "Vela/Audio/Plugin/CaptureObjectFactoryKinds.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"
#include "Vela/Serialization/CMemDataObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Audio::Plugin;
using Vela::Serialization::CMemDataObject;
using CInfos =
    Vela::CoreUtilities::TDynamicCollection<Vela::DataModel::Objects::CStringInfo,
                                            Vela::DataModel::Objects::IConstStringInfo,
                                            Vela::Containers::IConstVector<Vela::DataModel::Objects::IConstStringInfo>>;

// Three texts whose defaults are "d0", "d1", "d2", set to "v0", "v1", "v2".
class CInputStringsSerializerTest : public testing::Test
{
protected:
    CInputStringsSerializerTest()
        : m_Infos(MakeInfos())
        , m_Strings(m_Infos, nullptr)
    {
        for (int i = 0; i < m_Strings.GetCount(); ++i)
            m_Strings.GetItem(i).SetValue(("v" + std::to_string(i)).c_str());
    }

    static CInfos MakeInfos()
    {
        CInfos infos;
        infos.SetCount(3, false);
        for (int i = 0; i < 3; ++i)
            infos.GetItem(i).SetDefault(("d" + std::to_string(i)).c_str());
        return infos;
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        // CreateValue returns an array owned by the caller; the temporary unique_ptr frees it at
        // the end of the statement, after push_back has made its std::string.
        for (int i = 0; i < m_Strings.GetCount(); ++i)
            texts.push_back(std::unique_ptr<char[]>(m_Strings.GetAt(i).CreateValue()).get());
        return texts;
    }

    // Declared before m_Strings, whose constructor takes it: members are initialised in the order
    // of their declaration.
    CInfos m_Infos;
    Vela::Audio::Plugin::CMTRefCountStringFactories m_Strings;
};

TEST_F(CInputStringsSerializerTest, TextsSurviveAWriteAndRead)
{
    CMemDataObject stream;
    ASSERT_TRUE(CInputStringsSerializer(m_Strings).SerializeTo(stream));
    // Without this change a read that did nothing would still pass the test.
    m_Strings.GetItem(1).SetValue("changed");

    EXPECT_TRUE(CInputStringsDeSerializer(m_Strings).DeSerializeFrom(stream));
    EXPECT_EQ((std::vector<std::string>{"v0", "v1", "v2"}), Texts());
}

TEST_F(CInputStringsSerializerTest, AbsentTextIsResetInACompleteStreamAndKeptInAnIncrementalOne)
{
    CMemDataObject stream;
    stream.WriteString("s1", "new");

    EXPECT_TRUE(CInputStringsDeSerializer(m_Strings).DeSerializeFrom(Vela::Testing::CIncrementalView(stream)));
    EXPECT_EQ((std::vector<std::string>{"v0", "new", "v2"}), Texts());

    // The same stream, now read as a complete one, puts s0 and s2 back to their defaults and
    // returns false, yet s1 has the stream's text.
    EXPECT_FALSE(CInputStringsDeSerializer(m_Strings).DeSerializeFrom(stream));
    EXPECT_EQ((std::vector<std::string>{"d0", "new", "d2"}), Texts());
}
}
}
