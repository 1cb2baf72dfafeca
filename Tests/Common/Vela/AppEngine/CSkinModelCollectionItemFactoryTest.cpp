/*
 * Checks that objects built for the items of a COLLECTION element are filed in the model that
 * encloses it, and that they go when their item goes. The tests load model text through the
 * fixture, change the count through ICollection, then look identifiers up again in the same model.
 * The last test sends item values through a preset, where the count has to come back first.
 */
#include "Vela/AppEngine/CSkinModelCollectionItemFactory.h"

#include "ModelFileLoad.h"
#include "ModelFileTest.h"
#include "Support/CTemporaryFolder.h"
#include "Vela/DataModel/ICollection.h"
#include "Vela/Serialization/CMemDataObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using CStrings = std::vector<std::string>;
using Testing::CModelFileTest;
using Vela::DataModel::ICollection;

// A model file whose collections' items are built by the model's item factory.
class CSkinModelCollectionItemFactoryTest : public CModelFileTest
{
protected:
    ModelObjects::CParam* Param(std::string const& identifier)
    {
        return load.Find<ModelObjects::CParam>(identifier.c_str());
    }

    bool IsPersistent(std::string const& identifier)
    {
        return load.model.GetPersistentObjects().Find(identifier.c_str()) != nullptr;
    }
};

TEST_F(CSkinModelCollectionItemFactoryTest, ItemObjectsJoinTheEnclosingModelAndLeaveItWithTheirItem)
{
    ASSERT_TRUE(Load("<COLLECTION id='c' count='3'><PARAM id='$item_id$.gain' max='10' persistent='true'/>"
                     "</COLLECTION>"));
    for (char const* identifier : {"c[0].gain", "c[1].gain", "c[2].gain"})
    {
        SCOPED_TRACE(identifier);
        ASSERT_NE(nullptr, Param(identifier));
        EXPECT_EQ(10.0, Param(identifier)->GetInfo().GetMax());
        EXPECT_TRUE(IsPersistent(identifier));
    }

    // Items go from the end: with 3 items cut to 1, c[0] stays while c[1] and c[2] must vanish
    // from both dictionaries.
    load.Find<ICollection>("c")->SetCount(1);

    EXPECT_NE(nullptr, Param("c[0].gain"));
    for (char const* identifier : {"c[1].gain", "c[2].gain"})
    {
        SCOPED_TRACE(identifier);
        EXPECT_EQ(nullptr, load.model.GetAllObjects().Find(identifier));
        EXPECT_FALSE(IsPersistent(identifier));
    }
    EXPECT_EQ(CStrings{}, load.Problems());
}

TEST_F(CSkinModelCollectionItemFactoryTest, ItemsOfANestedCollectionJoinTheOutermostModel)
{
    // The outer replay fills every $item_id$ of its content, so the inner one names its own.
    ASSERT_TRUE(Load("<COLLECTION id='c' count='2'><COLLECTION id='$item_id$.d' count='2' item_name='slot'>"
                     "<PARAM id='$slot$.x' persistent='true'/></COLLECTION></COLLECTION>"));
    for (char const* identifier : {"c[0].d[0].x", "c[0].d[1].x", "c[1].d[0].x", "c[1].d[1].x"})
        EXPECT_NE(nullptr, Param(identifier)) << identifier;
    ASSERT_NE(nullptr, load.Find<ICollection>("c[1].d"));

    // Dropping outer item 1 has to take the inner collection c[1].d along, together with the
    // parameters that collection had made.
    load.Find<ICollection>("c")->SetCount(1);

    EXPECT_NE(nullptr, Param("c[0].d[1].x"));
    for (char const* identifier : {"c[1].d", "c[1].d[0].x", "c[1].d[1].x"})
        EXPECT_EQ(nullptr, load.model.GetAllObjects().Find(identifier)) << identifier;
}

TEST_F(CSkinModelCollectionItemFactoryTest, APresetRestoresTheItemCountBeforeTheValuesOfTheItems)
{
    ASSERT_TRUE(Load("<COLLECTION id='c' count='2' persistent='true'>"
                     "<PARAM id='$item_id$.gain' max='10' persistent='true'/></COLLECTION>"));
    auto* const collection = load.Find<ICollection>("c");
    collection->SetCount(4);
    // Gives the items 1.5, 2.5, 3.5 and 4.5, so a value restored to the wrong item would show.
    for (int index = 0; index < 4; ++index)
        Param("c[" + std::to_string(index) + "].gain")->SetValue(index + 1.5);
    Vela::Serialization::CMemDataObject preset;
    ASSERT_TRUE(load.model.SerializeTo(preset));

    // Leaves the preset with more items than the model has: c[1] to c[3] must be rebuilt before
    // 2.5, 3.5 and 4.5 have a parameter to land in.
    collection->SetCount(1);
    Param("c[0].gain")->SetValue(9.0);
    ASSERT_TRUE(load.model.DeSerializeFrom(preset));

    EXPECT_EQ(4, collection->GetCount());
    for (int index = 0; index < 4; ++index)
    {
        SCOPED_TRACE(index);
        // Looked up afresh, because the parameters of items 1 to 3 went with the cut to one item
        // and earlier pointers to them would dangle.
        ModelObjects::CParam* const gain = Param("c[" + std::to_string(index) + "].gain");
        ASSERT_NE(nullptr, gain);
        EXPECT_EQ(index + 1.5, gain->GetValue());
    }
}
}
}
