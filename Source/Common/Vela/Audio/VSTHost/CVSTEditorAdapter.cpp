/*
 * Drives a plug-in's own editor window through dispatcher calls and keeps one current size for
 * listeners. Sizes come from the rectangle the plug-in returns and from its resize requests, and
 * both go through Apply, which stores and announces a size only when it differs. A request made
 * off the thread that called Open is parked in one atomic word, where a newer one replaces an
 * older one, until Open or Idle takes it.
 */
#include "Vela/Audio/VSTHost/CVSTEditorAdapter.h"

#include "Platform/VST2/AEffectOpcodes.h"
#include "Platform/VST2/ERect.h"

#include <algorithm>

namespace Vela::Audio::VSTHost
{
namespace
{
using namespace Platform::VST2;

// No request can pack to this: requests are clamped to sizes of at least 0 x 0.
constexpr std::uint64_t kNoWaitingSize = ~std::uint64_t{0};

std::uint64_t Pack(Core::C2DSize const& size)
{
    // The casts to uint32_t keep a sign from spilling across halves; 800 x 600 packs to
    // 0x0000032000000258.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(size.GetWidth())) << 32) |
           static_cast<std::uint32_t>(size.GetHeight());
}

Core::C2DSize Unpack(std::uint64_t packed)
{
    return Core::C2DSize(static_cast<int>(packed >> 32), static_cast<int>(packed & 0xffffffffu));
}
}

CVSTEditorAdapter::CVSTEditorAdapter(AEffect* effect)
    : m_Effect(effect)
    , m_WaitingSize(kNoWaitingSize)
{
}

CVSTEditorAdapter::~CVSTEditorAdapter()
{
    // This can still notify size listeners, since Close sets the size to 0 x 0.
    Close();
}

Core::C2DSize CVSTEditorAdapter::GetSize() const
{
    return m_Size;
}

Core::IEventProvider& CVSTEditorAdapter::GetSizeChangedEvent()
{
    return m_SizeChanged;
}

bool CVSTEditorAdapter::Open(void* parentView)
{
    if (m_ParentView != nullptr || parentView == nullptr)
        return false;
    // Stored before effEditOpen, so that a resize request made inside that call on this thread
    // applies at once.
    m_OpeningThread.store(std::this_thread::get_id());
    AskRect();
    m_ParentView = parentView;
    m_Effect->dispatcher(m_Effect, effEditOpen, 0, 0, parentView, 0.0f);
    AskRect();
    ApplyWaitingSize();
    return true;
}

void CVSTEditorAdapter::Close()
{
    if (m_ParentView != nullptr)
    {
        m_Effect->dispatcher(m_Effect, effEditClose, 0, 0, nullptr, 0.0f);
        m_ParentView = nullptr;
    }
    // The default id matches no running thread, so requests after closing wait instead of
    // applying.
    m_OpeningThread.store(std::thread::id());
    m_WaitingSize.store(kNoWaitingSize);
    Apply(Core::C2DSize(0, 0));
}

void CVSTEditorAdapter::Idle()
{
    if (m_ParentView == nullptr)
        return;
    m_Effect->dispatcher(m_Effect, effIdle, 0, 0, nullptr, 0.0f);
    m_Effect->dispatcher(m_Effect, effEditIdle, 0, 0, nullptr, 0.0f);
    ApplyWaitingSize();
    if (m_PollSize.load())
        AskRect();
}

void CVSTEditorAdapter::SetSizeWindowSupported(bool supported)
{
    m_PollSize.store(!supported);
}

void CVSTEditorAdapter::SetSize(Core::C2DSize const& request)
{
    Core::C2DSize const size(std::max(request.GetWidth(), 0), std::max(request.GetHeight(), 0));
    // Linux plug-ins often run a GUI thread of their own: their requests wait for ours.
    if (m_OpeningThread.load() == std::this_thread::get_id())
        Apply(size);
    else
        m_WaitingSize.store(Pack(size));
}

void CVSTEditorAdapter::AskRect()
{
    // Stays null when the plug-in does not answer, and the size is then left as it was.
    ERect* rect = nullptr;
    m_Effect->dispatcher(m_Effect, effEditGetRect, 0, 0, &rect, 0.0f);
    if (rect != nullptr)
        Apply(Core::C2DSize(rect->right - rect->left, rect->bottom - rect->top));
}

void CVSTEditorAdapter::Apply(Core::C2DSize const& size)
{
    if (size == m_Size)
        return;
    // Stored before notifying, so that a listener calling GetSize reads the new size.
    m_Size = size;
    m_SizeChanged.Notify();
}

void CVSTEditorAdapter::ApplyWaitingSize()
{
    // Taking and clearing in one step keeps a request that arrives meanwhile for the next call.
    std::uint64_t const waiting = m_WaitingSize.exchange(kNoWaitingSize);
    if (waiting != kNoWaitingSize)
        Apply(Unpack(waiting));
}
}
