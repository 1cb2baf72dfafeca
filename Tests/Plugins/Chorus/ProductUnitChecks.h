/*
 * Compares what the linked product unit answers with the values of one deliverable. The unit is
 * reached through free functions, so the caller picks the expectations but the link decides what
 * is tested. One check reads the descriptions and settings, the other creates filters and GUIs and
 * owns what it gets. Null results stop a check before anything is read through them.
 */
#pragma once

#include "Vela/Audio/DSP/IConstFilterProductInfo.h"
#include "Vela/Audio/DSP/IFilter.h"
#include "Vela/Audio/Plugin/IPackageInfo.h"
#include "Vela/Audio/Plugin/ProductUnit.h"
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <typeinfo>

// The answers that set the two deliverables apart; everything else they share.
struct CExpectedProduct
{
    char const* name;
    char const* shortName;
    char const* edition;
    std::int32_t uniqueID;
};

// Checks everything the linked product unit answers against the expected values.
inline void ExpectProductAnswers(CExpectedProduct const& expected)
{
    using namespace Vela::Audio::Plugin;

    // Kept until the end of the check, where a second call must return this same address.
    Vela::Audio::DSP::IConstFilterProductInfo const* const product = GetPluginProductInfo();
    ASSERT_NE(nullptr, product);
    EXPECT_STREQ("Harrow Audio", product->GetVendor());
    EXPECT_STREQ(expected.name, product->GetName());
    EXPECT_STREQ(expected.shortName, product->GetShortName());
    EXPECT_STREQ("4.1", product->GetVersion());
    EXPECT_STREQ("\xC2\xA9 2026 Harrow Audio. MIT License.", product->GetRightsNotice());
    EXPECT_STREQ("A classic chorus, from a subtle doubling to a deep vibrato.", product->GetComment());
    EXPECT_EQ(5, product->GetCategory());

    IPackageInfo const* const package = GetPluginPackageInfo();
    ASSERT_NE(nullptr, package);
    EXPECT_STREQ("Harrow Audio", package->GetVendor());
    EXPECT_STREQ("Harrow's Chorus 4", package->GetFamilyTitle());
    EXPECT_STREQ(expected.edition, package->GetEdition());

    EXPECT_EQ(expected.uniqueID, GetPluginUniqueID());
    EXPECT_EQ(50.0, GetPluginDefaultOutputRefreshRate());
    CPluginOptions const options = GetPluginOptions();
    // Compared by index, so the order here is part of the contract: the first four options are on
    // and the fifth is off.
    bool const flags[CPluginOptions::kCount] = {true, true, true, true, false};
    for (int i = 0; i < CPluginOptions::kCount; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(flags[i], options.flags[i]);
    }
    EXPECT_TRUE(options.IsStateSavingEnabled());

    // Every instance shares the descriptions.
    EXPECT_EQ(product, GetPluginProductInfo());
    EXPECT_EQ(package, GetPluginPackageInfo());
}

// Each call gives the instance a filter of its own, of the product's kind, and a skin GUI of
// its own.
inline void ExpectNewObjectsPerInstance(std::type_info const& filterType)
{
    using namespace Vela::Audio::Plugin;

    // Both filters stay alive together, since a freed first one could lend its address to the
    // second and spoil the comparison.
    std::unique_ptr<Vela::Audio::DSP::IFilter> const first(CreatePluginFilter());
    std::unique_ptr<Vela::Audio::DSP::IFilter> const second(CreatePluginFilter());
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first.get(), second.get());
    Vela::Audio::DSP::IFilter const& firstFilter = *first;
    // typeid on a reference to a polymorphic object gives its dynamic type, and the match is
    // exact: a class derived from the expected one fails.
    EXPECT_TRUE(typeid(firstFilter) == filterType);
    std::unique_ptr<IPluginGUI> const firstGUI(CreatePluginGUI());
    std::unique_ptr<IPluginGUI> const secondGUI(CreatePluginGUI());
    ASSERT_NE(nullptr, firstGUI);
    ASSERT_NE(nullptr, secondGUI);
    EXPECT_NE(firstGUI.get(), secondGUI.get());
    // Looser than the filter's check: a class derived from the skin GUI would pass too.
    EXPECT_NE(nullptr, dynamic_cast<CAudioPluginSkinGUI*>(firstGUI.get()));
}
