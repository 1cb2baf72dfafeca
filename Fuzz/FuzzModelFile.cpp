// A model file as the plug-in loads its data folder's "model.model": both passes of the skin
// parser over the chorus's own objects. A file either fails with its errors logged or gives a
// model whose saved state another model from the same file reads and saves the same.
#include "FuzzTargets.h"

#include "CTickedTimers.h"
#include "FuzzSupport.h"
#include "HostedChorus.h"

#include "Vela/AppEngine/CSkinModel.h"
#include "Vela/Audio/Plugin/CGUIConnections.h"
#include "Vela/Audio/Plugin/PluginSkinModel.h"
#include "Vela/Core/CoreUtilities/CMemMessageLog.h"
#include "Vela/Serialization/CMemDataObject.h"
#include "Vela/Serialization/CXmlDataObject.h"
#include "VelaExt/VSTPlugin/CVSTPlug.h"

#include <memory>
#include <string>

namespace Fuzz
{
namespace
{
// The model's saved state as document text.
std::string SavedState(Vela::AppEngine::CSkinModel const& model)
{
    Vela::Serialization::CXmlDataObject document("Model");
    Require(model.SerializeTo(document), "a loaded model saves its state");
    return PrintedText(document);
}
}

void FuzzModelFile(std::uint8_t const* data, std::size_t size)
{
    std::string const path = WriteScratchFile("fuzzed.model", data, size);
    std::unique_ptr<VSTTestHost::CHostedPlugin> const plugin = CreateStarted();
    Vela::Audio::Plugin::CGUIConnections connections;
    connections.CopyFrom(&EffectOf(*plugin).GetEngine().GetConnections());
    Vela::CoreUtilities::CMemMessageLog log;
    CTickedTimers timers;
    auto load = [&](Vela::AppEngine::CSkinModel& model)
    {
        return Vela::Audio::Plugin::LoadPluginSkinModel(path.c_str(), model, connections, &log, nullptr, nullptr,
                                                        nullptr, nullptr);
    };

    Vela::AppEngine::CSkinModel model(&timers, nullptr, &log);
    if (!load(model))
        return;
    // The animations, histories and proxies that the model's timers drive take a step.
    timers.Tick();
    std::string const saved = SavedState(model);

    Vela::AppEngine::CSkinModel again(&timers, nullptr, &log);
    Require(load(again), "a model file that loaded loads again");
    Vela::Serialization::CXmlDataObject document("Model");
    Require(document.ParseText(saved.c_str(), static_cast<std::int32_t>(saved.size())), "a saved state parses");
    again.DeSerializeFrom(document);
    Require(SavedState(again) == saved, "a model's saved state reads into another model and saves the same");
}
}
