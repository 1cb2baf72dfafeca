#pragma once

#include "Platform/VST2/AEffect.h"
#include "Vela/Audio/Plugin/IPluginEditor.h"
#include "Vela/Core/C2DSize.h"
#include "Vela/Core/CEventProvider.h"

#include <atomic>
#include <cstdint>
#include <thread>

namespace Vela::Audio::VSTHost
{
// The own editor of a hosted VST 2 effect, driven through the editor opcodes. Owned by the
// hosted plug-in, which deletes it before it closes the effect. Its size follows the
// plug-in's rectangle by polling in Idle until the plug-in shows that it asks for its own
// size changes; size events come only from the thread that opened the editor.
class CVSTEditorAdapter : public virtual Plugin::IPluginEditor
{
public:
    // Sends nothing to the plug-in.
    explicit CVSTEditorAdapter(Platform::VST2::AEffect* effect);
    CVSTEditorAdapter(CVSTEditorAdapter const&) = delete;
    CVSTEditorAdapter& operator=(CVSTEditorAdapter const&) = delete;
    // Closes an open editor.
    ~CVSTEditorAdapter() override;

    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeChangedEvent() override;
    // Asks the rectangle, sends effEditOpen with parentView unchanged, asks again and applies
    // a size request that waited. False, with nothing sent, when already open or for a null
    // parent view.
    // Thread: GUI; that thread becomes the one that applies size requests at once.
    bool Open(void* parentView) override;
    // effEditClose when open, then the size 0 x 0; a waiting size request is dropped.
    // Thread: GUI.
    void Close() override;
    // When open: effIdle, effEditIdle, a waiting size request, then the rectangle while
    // polling. Nothing while closed.
    // Thread: GUI.
    void Idle() override;

    // For the host callback: the plug-in asked for "sizeWindow" or sent a size request;
    // polling stops for good.
    // Thread: any; lock-free.
    void SetSizeWindowSupported(bool supported);
    // For the host callback: the plug-in's audioMasterSizeWindow. Applied at once on the
    // thread that opened the editor; from any other thread, or before Open, it waits for the
    // next Open or Idle. Negative extents count as 0.
    // Thread: any; lock-free.
    void SetSize(Core::C2DSize const& size);

private:
    void AskRect();
    void Apply(Core::C2DSize const& size);
    void ApplyWaitingSize();

    std::atomic<bool> m_PollSize{true};
    Platform::VST2::AEffect* m_Effect = nullptr;
    Core::CEventProvider m_SizeChanged;
    Core::C2DSize m_Size;
    void* m_ParentView = nullptr;
    std::atomic<std::thread::id> m_OpeningThread{};
    // A size request from another thread, width and height packed into one word.
    std::atomic<std::uint64_t> m_WaitingSize;
};
}
