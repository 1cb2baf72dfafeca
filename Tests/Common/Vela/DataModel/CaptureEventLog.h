#pragma once

#include "Vela/Core/ICapture.h"
#include "Vela/Core/INotify.h"
#include "Vela/Core/IValueChangedEventProvider.h"

#include <list>
#include <string>
#include <utility>
#include <vector>

namespace Vela::Testing
{
// Records, in one shared list and in order, the begin-capture, value-changed and
// end-capture notifications of the capture objects it watches, as "name:begin",
// "name:value" and "name:end".
class CCaptureEventLog
{
public:
    CCaptureEventLog() = default;
    ~CCaptureEventLog()
    {
        for (CWatch& watch : m_Watches)
        {
            for (CEntry& entry : watch.entries)
            {
                Vela::Core::INotify* listener = &entry;
                entry.provider->RemoveListener(listener, false);
            }
        }
    }

    // The object must outlive the log.
    template <class CaptureValue>
    void Watch(CaptureValue& object, std::string const& name)
    {
        Vela::Core::IConstCapture& capture = object;
        Vela::Core::IValueChangedEventProvider& value = object;
        m_Watches.push_back(CWatch{{CEntry(this, name + ":begin", capture.GetBeginCaptureEventProvider()),
                                    CEntry(this, name + ":value", value.GetValueChangedEventProvider()),
                                    CEntry(this, name + ":end", capture.GetEndCaptureEventProvider())}});
        for (CEntry& entry : m_Watches.back().entries)
            entry.provider->AddListener(&entry);
    }

    // The events so far, starting again from none.
    std::vector<std::string> Take()
    {
        std::vector<std::string> events;
        events.swap(m_Events);
        return events;
    }

    CCaptureEventLog(CCaptureEventLog const&) = delete;
    CCaptureEventLog& operator=(CCaptureEventLog const&) = delete;

private:
    struct CEntry : Vela::Core::INotify
    {
        CEntry(CCaptureEventLog* log, std::string text, Vela::Core::IEventProvider& provider)
            : log(log)
            , text(std::move(text))
            , provider(&provider)
        {
        }
        void OnNotify() override { log->m_Events.push_back(text); }

        CCaptureEventLog* log;
        std::string text;
        Vela::Core::IEventProvider* provider;
    };
    struct CWatch
    {
        CEntry entries[3];
    };

    std::vector<std::string> m_Events;
    // A list keeps the entries where they were subscribed.
    std::list<CWatch> m_Watches;
};
}
