/*
 * Checks that CPluginPresets does not hold its lock while a preset is being applied. Each fake
 * preset, when applied, starts a second thread that asks the same CPluginPresets for its current
 * name, and waits for the reply up to a time limit. The reply, or a marker when none came, is
 * recorded in the preset, and the test compares it after each way of selecting.
 */
#include "Support/ThreadInvokerProbes.h"
#include "Vela/Audio/Plugin/CPluginPresets.h"
#include "Vela/Audio/Plugin/IPresetOwner.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::CPluginPresets;
using Vela::Audio::Plugin::IPreset;

class CQuietOwner : public Vela::Audio::Plugin::IPresetOwner
{
public:
    Vela::Audio::Plugin::CPresetResult ApplyPresetFile(int, char const*) override { return {true, {}}; }
};

// A preset whose loading waits for another thread of the host's, as the GUI thread waits for
// a skin's message box: that thread asks for the current preset's name meanwhile (a host saving
// the chunk) and must get it.
class CWaitingPreset : public IPreset
{
public:
    CWaitingPreset(std::string name, CPluginPresets*& presets)
        : m_Name(std::move(name))
        , m_Presets(presets)
    {
    }
    char const* GetName() const override { return m_Name.c_str(); }
    Vela::Audio::Plugin::CPresetResult Apply() override
    {
        std::packaged_task<std::string()> ask(
            [this]
            {
                std::unique_ptr<char[]> const current(m_Presets->GetCurrentName());
                return std::string(current.get());
            });
        // A future from a packaged_task does not block when destroyed, unlike one from std::async,
        // so Apply can return after a timeout even if the thread is still stuck.
        std::future<std::string> name = ask.get_future();
        std::thread host(std::move(ask));
        bool const answered = name.wait_for(Vela::Testing::kThreadWaitLimit) == std::future_status::ready;
        // Left to finish alone: held by the presets lock, it would answer only after this returns.
        host.detach();
        // get() is called only once the result is ready; otherwise it would wait without limit and
        // the test would hang instead of failing.
        answers.push_back(answered ? name.get() : "(no answer)");
        return {true, {}};
    }

    std::vector<std::string> answers;

private:
    std::string m_Name;
    CPluginPresets*& m_Presets;
};

class CWaitingPresets : public Vela::Containers::IVector<IPreset>
{
public:
    explicit CWaitingPresets(CPluginPresets*& presets)
        : m_Presets{{"First", presets}, {"Second", presets}}
    {
    }
    int GetCount() const override { return static_cast<int>(m_Presets.size()); }
    IPreset const& GetAt(int index) const override { return m_Presets[static_cast<std::size_t>(index)]; }
    IPreset& GetAt(int index) override { return m_Presets[static_cast<std::size_t>(index)]; }

    std::vector<CWaitingPreset> m_Presets;
};

TEST(CPluginPresetsThreadsTest, APresetIsAppliedWithThePresetsLockReleased)
{
    CQuietOwner owner;
    CPluginPresets presets(owner);
    CPluginPresets* reachable = &presets;
    auto list = std::make_unique<CWaitingPresets>(reachable);
    // Taken before the move empties list; the object stays at the same heap address, so the
    // reference still reaches the presets afterwards.
    CWaitingPresets& waiting = *list;
    presets.UseBuiltInPresets(std::move(list));
    presets.SetCurrentName("Before");

    struct Step
    {
        char const* name;
        Vela::Audio::Plugin::CPresetResult (CPluginPresets::*step)();
        // Index of the preset the step should apply: with two presets, next reaches 0, previous
        // wraps from there to 1, and ApplyIndex applies 1 again.
        std::size_t preset;
    };
    Step const steps[] = {
        {"next", &CPluginPresets::SelectNext, 0},
        {"previous", &CPluginPresets::SelectPrevious, 1},
        {"index", &CPluginPresets::ApplyIndex, 1},
    };
    for (Step const& step : steps)
    {
        SCOPED_TRACE(step.name);
        std::vector<std::string>& answers = waiting.m_Presets[step.preset].answers;
        // The second and third steps both use preset 1, so without this the third would find two
        // answers.
        answers.clear();
        (presets.*step.step)();
        EXPECT_EQ((std::vector<std::string>{"Before"}), answers);
    }
}
}
}
