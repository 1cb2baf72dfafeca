#include "VelaExt/VSTPlugin/CChunkTexts.h"

#include "Vela/Core/CAutoLock.h"

namespace VelaExt::VSTPlugin
{
CChunkTexts::CChunkTexts()
    : m_ThreadEnds([this] { Release(); })
{
}

char const* CChunkTexts::Keep(char* text, int& size)
{
    Vela::System::CThreadEndSubscription::MarkCallingThread();
    Vela::Core::CAutoLock const lock(&m_Lock);
    Vela::Core::CCharString& kept = m_Texts[std::this_thread::get_id()];
    kept.Clear(true);
    kept.Attach(text);
    size = kept.GetLength() + 1;
    return kept.GetString();
}

void CChunkTexts::Release()
{
    Vela::Core::CAutoLock const lock(&m_Lock);
    m_Texts.erase(std::this_thread::get_id());
}

int CChunkTexts::GetCount() const
{
    Vela::Core::CAutoLock const lock(&m_Lock);
    return static_cast<int>(m_Texts.size());
}
}
