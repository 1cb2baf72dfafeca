/*
 * Builds the variables and model objects that a skin is given for the linked product and looks
 * them up by identifier, as text. The data goes from the connected engine into a copy of its
 * connections, and from there into the skin variables and the skin model. The model works with a
 * timer provider that does nothing, so the values seen are those set while the objects were
 * created.
 */
#pragma once

#include "Common/Vela/Audio/Plugin/Support/CNoDataPaths.h"
#include "ConnectedProductEngine.h"
#include "Plugins/Filters/CChorus.h"
#include "Vela/AppEngine/CSkinModel.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/Audio/Plugin/CAudioPluginDescription.h"
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Vela/Audio/Plugin/CGUIConnections.h"
#include "Vela/Audio/Plugin/PluginModelObjects.h"
#include "Vela/Audio/Plugin/PluginSkinModel.h"
#include "Vela/Audio/Plugin/ProductUnit.h"
#include "Vela/Audio/Plugin/TAudioPluginConfig.h"
#include "Vela/Core/Containers/CNamedAttributes.h"
#include "Vela/System/ITimerProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A timer provider whose timers never fire: the checks read what was published at creation.
class CStillTimerProvider : public Vela::System::ITimerProvider
{
public:
    void AddTimer(int, Vela::Core::ICommand*) override {}
    void RemoveTimer(Vela::Core::ICommand* command, bool deleteCommand) override
    {
        // No timer was kept in AddTimer, so there is nothing to look up, but a command handed over
        // for deletion would leak if it were not freed here.
        if (deleteCommand)
            delete command;
    }
};

// The linked product's engine as a skin sees it: "Bypass", then the chorus's parameters, the
// seventh of them named as given.
inline void ExpectSkinContract(char const* seventhFilterParam)
{
    using namespace Vela::Audio::Plugin;
    TAudioPluginConfig<Vela::Testing::CNoDataPaths> settings(GetPluginPackageInfo());
    CConnectedProductEngine connected(settings);
    CAudioPluginInternalsBase& engine = connected.Get();
    CGUIConnections snapshot;
    snapshot.CopyFrom(&engine.GetConnections());

    Vela::Containers::CNamedAttributes variables;
    DefinePluginSkinVariables(snapshot, variables);
    // Bypass comes on top of the chorus's own parameters: with eight of those the count is 9, and
    // the identifiers run from dsp.input0 to dsp.input8.
    int const count = 1 + PluginsFilters::CChorus::kParamCount;
    EXPECT_EQ(std::to_string(count), variables.GetValue("PLUGIN_INPUT_PARAMS_COUNT"));
    EXPECT_STREQ(GetPluginProductInfo()->GetName(), variables.GetValue("PLUGIN_NAME"));

    {
        // Declared before the model, which holds its address, so that it is destroyed after it.
        CStillTimerProvider timers;
        Vela::AppEngine::CSkinModel model(&timers, nullptr, nullptr);
        CreatePluginModelObjects(snapshot, model, nullptr, nullptr, nullptr, nullptr, nullptr);
        auto const info = [&model](std::string const& identifier)
        {
            return Vela::AppEngine::FindModelObject<Vela::AppEngine::ModelObjects::CParamInfo>(
                model.GetAllObjects(), (identifier + ".info").c_str(), false);
        };
        for (int i = 0; i < count; ++i)
        {
            std::string const identifier = "dsp.input" + std::to_string(i);
            SCOPED_TRACE(identifier);
            // Assertions, not expectations, because the name checks below dereference these
            // lookups.
            ASSERT_NE(nullptr, info(identifier));
            ASSERT_NE(nullptr, info(identifier + ".paused"));
            ASSERT_NE(nullptr, info("midi.input" + std::to_string(i) + ".cc"));
        }
        // One past the last index must be absent, which catches a surplus parameter.
        EXPECT_EQ(nullptr, info("dsp.input" + std::to_string(count)));
        EXPECT_STREQ("Bypass", info("dsp.input0")->GetName());
        // Index 0 is Bypass, so index 7 is the chorus's seventh parameter.
        EXPECT_STREQ(seventhFilterParam, info("dsp.input7")->GetName());
        EXPECT_EQ(std::string(seventhFilterParam) + " min", info("midi.input7.min")->GetName());
    }
}
