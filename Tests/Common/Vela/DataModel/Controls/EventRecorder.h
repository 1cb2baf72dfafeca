#pragma once

#include "Vela/Core/ICommand.h"
#include "Vela/Core/IEventProvider.h"

#include <list>
#include <string>
#include <vector>

namespace Vela::Testing
{
// Records, in one list and in order, the notifications of the providers it listens to, each
// as the name it was given. Declare it after the objects it listens to: it unsubscribes when
// it goes.
class CEventRecorder
{
public:
    CEventRecorder() = default;
    ~CEventRecorder()
    {
        for (CEntry& entry : m_Entries)
            entry.provider->RemoveCommand(&entry);
    }

    void Listen(Vela::Core::IEventProvider& provider, std::string name)
    {
        m_Entries.emplace_back(*this, provider, std::move(name));
        provider.AddCommand(&m_Entries.back());
    }

    // The begin and the end of the object's edit gesture, as the prefix followed by "begin" and
    // by "end".
    template <class Capture>
    void ListenToGesture(Capture& object, std::string const& prefix)
    {
        Listen(object.GetBeginCaptureEventProvider(), prefix + "begin");
        Listen(object.GetEndCaptureEventProvider(), prefix + "end");
    }

    // The notifications so far, starting again from none.
    std::vector<std::string> Take()
    {
        std::vector<std::string> events;
        events.swap(m_Events);
        return events;
    }

    CEventRecorder(CEventRecorder const&) = delete;
    CEventRecorder& operator=(CEventRecorder const&) = delete;

private:
    struct CEntry : Vela::Core::ICommand
    {
        CEntry(CEventRecorder& recorder, Vela::Core::IEventProvider& provider, std::string name)
            : recorder(&recorder)
            , provider(&provider)
            , name(std::move(name))
        {
        }
        void Execute() override { recorder->m_Events.push_back(name); }

        CEventRecorder* recorder;
        Vela::Core::IEventProvider* provider;
        std::string name;
    };

    std::vector<std::string> m_Events;
    // A list keeps the entries where they were subscribed.
    std::list<CEntry> m_Entries;
};

using CEvents = std::vector<std::string>;
}
