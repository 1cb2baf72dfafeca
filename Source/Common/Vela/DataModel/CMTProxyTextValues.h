#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/System/CCriticalSection.h"

namespace Vela::DataModel
{
// The published and the pending text of a string proxy. The source thread compares its new
// pending text with the published one while the proxy thread may replace it, so both texts
// change, and are compared, under the pending lock; the proxy thread alone reads the
// published text without it. Texts differ byte by byte; an unset text reads as "".
class CMTProxyTextValues
{
public:
    // Thread: source, while the proxy connects. Takes the pending lock.
    void Reset(char const* text);
    // True when the new pending text differs from the published one.
    // Thread: source. Takes the pending lock.
    bool StorePending(char const* text);
    // True when the pending text differed and is now published.
    // Thread: proxy. Takes the pending lock.
    bool PublishPending();
    // Publishes a text written through the proxy (it may lie inside the published text);
    // true when it differed.
    // Thread: proxy. Takes the pending lock.
    bool Publish(char const* text);
    // Never null; valid until the published text is next replaced.
    // Thread: proxy.
    char const* GetPublished() const;

private:
    System::CCriticalSection m_PendingLock{Platform::Locks::ELock::CaptureProxies};
    Core::CCharString m_Published;
    Core::CCharString m_Pending;
};
}
