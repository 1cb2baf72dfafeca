#include "VelaExt/VSTPlugin/Editor/CreateVSTPlug.h"

#include "VelaExt/VSTPlugin/CVSTPlug.h"
#include "VelaExt/VSTPlugin/Editor/VSTPlugEditor.h"

#include "Platform/Cocoa/GUILock.h"
#include "Platform/Locks/LockOrder.h"
#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Vela/Audio/DSP/CProcessSetup.h"
#include "Vela/Audio/DSP/IFilter.h"
#include "Vela/Audio/Plugin/IPluginGUI.h"

#include <optional>

namespace VelaExt::VSTPlugin
{
namespace
{
// The rate that every effect starts at until the host sets its own.
constexpr double kFactorySampleRate = 44100.0;

// The GUI lock over an effect's destruction, from its first step to its last (a base before
// the effect: it goes after it).
struct CDestructionGUILock
{
    std::optional<Platform::Cocoa::CGUILock> m_Lock;
};

// An effect with an editor: its close, on whatever thread the host makes it, releases the
// editor's views, then the engine shuts down and releases the GUI it owns, whose skin shares
// pictures with the image's other effects, all with the GUI lock held (Platform/Cocoa/GUILock.h):
// closes on several threads take turns, and none runs under a pass of the GUI thread. The wait
// for the preset files that the engine writes (a save asked for just before the close) comes
// first, without the lock. Its calls to the host made meanwhile are held (the GUI lock's row of
// the lock table holds host calls), and those of the closing effect never reach the host.
class CEditedVSTPlug final : private CDestructionGUILock, public CVSTPlug
{
public:
    using CVSTPlug::CVSTPlug;
    // Thread: host. Waits for the preset files asked for before it takes the GUI lock: the
    // image's other editors idle on meanwhile.
    ~CEditedVSTPlug() override
    {
        GetEngine().FinishFileJobs();
        // A skin that the GUI thread builds meanwhile gives way (it may be this effect's).
        m_Lock.emplace(Platform::Cocoa::CGUILock::EWait::kRelease);
    }
    CEditedVSTPlug(CEditedVSTPlug const&) = delete;
    CEditedVSTPlug& operator=(CEditedVSTPlug const&) = delete;
};
}

CVSTPlug* CreateVSTPlug(Platform::VST2::audioMasterCallback audioMaster, std::int32_t uniqueID,
                        Vela::Audio::Plugin::CAudioPluginDescription const& description)
{
    if (description.filter == nullptr || audioMaster == nullptr)
        return nullptr;
    if (audioMaster(nullptr, Platform::VST2::audioMasterVersion, 0, 0, nullptr, 0.0f) == 0)
        return nullptr;
    Vela::Audio::DSP::CProcessSetup setup;
    setup.applyDefaults = true;
    setup.variationsOrder = 2;
    description.filter->Initialize(setup, kFactorySampleRate);
    CVSTPlug* const effect = description.gui == nullptr ? new CVSTPlug(audioMaster, description)
                                                        : new CEditedVSTPlug(audioMaster, description);
    effect->setUniqueID(uniqueID);
    // The calls held while a thread holds the GUI lock or a state lock (their rows hold host calls;
    // effects without an editor too: a load on a host thread holds the state lock) reach the host
    // as it lets the last of them go.
    Platform::Locks::SetHostCallsReleaseHook(&Platform::VST2::AudioEffect::DeliverHeldHostCalls);
    if (description.gui != nullptr)
    {
        effect->setEditor(new VSTPlugEditor(effect, description.gui));
        description.gui->SetConnections(&effect->GetEngine().GetConnections());
    }
    return effect;
}
}
