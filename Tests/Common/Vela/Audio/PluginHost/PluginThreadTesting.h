#pragma once

#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Vela/AppEngine/CSkinModel.h"
#include "Vela/AppEngine/CSkinModelFactory.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/Audio/PluginHost/CLoadAudioPluginActionFactory.h"

#include "LoadPluginActionTesting.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>

// What the load-plug-in action's thread tests share: a skin model whose posted commands wait
// for the test's thread, and the hosted plug-in's own thread that goes on after the unlink.
namespace Vela::Audio::PluginHost::Testing
{
// A skin model with the load-plug-in action's factory registered and the action "load"
// exposed; the commands posted to it wait in the queue for the test's Pump.
struct CThreadedLoadModel
{
    explicit CThreadedLoadModel(CLoadAudioPluginReferences const& references)
        : actionFactory(references)
    {
        modelFactory.RegisterCustomAction("load_plugin_action", &actionFactory, false);
        model.GetExposure().AddReference("load");
    }

    // Parses the model's text; false when it does not parse.
    bool Parse(char const* text)
    {
        std::string const path = folder / "model.xml";
        Vela::Testing::WriteFileText(path, text);
        return modelFactory.Parse(path.c_str(), true);
    }

    Vela::Testing::CTemporaryFolder folder;
    CLockedQueue queue;
    CLoadAudioPluginActionFactory actionFactory;
    Vela::AppEngine::CSkinModel model{nullptr, &queue, nullptr};
    Vela::AppEngine::CSkinParser parser{nullptr};
    Vela::AppEngine::CSkinModelFactory modelFactory{nullptr, parser, model, nullptr};
};

// The hosted plug-in's own thread: it runs its gestures, then, once the test has unlinked the
// action, ten moves more, which must reach nothing.
class CPluginThread
{
public:
    static int constexpr kMovesAfterUnlink = 10;

    CPluginThread(std::function<void()> gestures, std::function<void(int move)> moveAfterUnlink)
        : m_Thread(
              [this, gestures = std::move(gestures), moveAfterUnlink = std::move(moveAfterUnlink)]
              {
                  gestures();
                  while (!m_Unlinked.load())
                      std::this_thread::yield();
                  for (int move = 0; move < kMovesAfterUnlink; ++move)
                  {
                      moveAfterUnlink(move);
                      m_AfterUnlink.fetch_add(1);
                  }
              })
    {
    }
    // A test that stopped early still lets the thread end.
    ~CPluginThread()
    {
        m_Unlinked.store(true);
        if (m_Thread.joinable())
            m_Thread.join();
    }
    CPluginThread(CPluginThread const&) = delete;
    CPluginThread& operator=(CPluginThread const&) = delete;

    // Unlinks the action by clearing the model, then waits for the plug-in's moves after it and
    // for its thread's end.
    void UnlinkAndJoin(Vela::AppEngine::CSkinModel& model)
    {
        model.Clear();
        m_Unlinked.store(true);
        while (m_AfterUnlink.load() < kMovesAfterUnlink)
            std::this_thread::yield();
        m_Thread.join();
    }

private:
    std::atomic<bool> m_Unlinked{false};
    std::atomic<int> m_AfterUnlink{0};
    // Last: the thread starts once the flags above exist.
    std::thread m_Thread;
};
}
