#pragma once

#include "Vela/Core/TIArgEventProvider.h"

#include <iterator>
#include <list>
#include <memory>

namespace Vela::Core
{
// An event that hands one value to each listener and command, in subscription order. It has
// no enabled state. Each walk keeps its own position, which always stands on the record in
// call: records in call are only marked when removed and freed by the walk that called them,
// so a listener may remove itself or any other listener, and a nested notification does not
// cut the outer walk short. A record in call is never re-entered.
// Thread: one thread at a time.
template <class Argument>
class TArgEventProvider : public virtual TIArgEventProvider<Argument>, public virtual TIArgNotify<Argument>
{
public:
    TArgEventProvider() = default;
    // Frees the records only; the listeners are never touched.
    ~TArgEventProvider() override = default;

    void AddListener(TIArgNotify<Argument>* listener) override
    {
        m_Records.push_back(CRecord{listener, listener, nullptr, false, false});
    }

    void AddCommand(TIArgCommand<Argument>* command) override
    {
        m_Records.push_back(CRecord{command, nullptr, command, false, false});
    }

    void RemoveListener(TIArgNotify<Argument>*& listener, bool destroy) override
    {
        if (listener == nullptr)
            return;
        RemoveAll(listener);
        if (destroy)
        {
            delete listener;
            listener = nullptr;
        }
    }

    void RemoveCommand(TIArgCommand<Argument>* command) override { RemoveAll(command); }

    // Allocates the handle at the first call only: most providers never meet a subscription.
    std::weak_ptr<TIArgEventProvider<Argument>> GetLifetime() override
    {
        if (m_Lifetime == nullptr)
            m_Lifetime = std::shared_ptr<TIArgEventProvider<Argument>>(this, [](TIArgEventProvider<Argument>*) {});
        return m_Lifetime;
    }

    virtual void Notify(Argument argument)
    {
        typename CRecords::iterator record = m_Records.begin();
        while (record != m_Records.end())
        {
            if (!record->inCall && !record->removed)
            {
                record->inCall = true;
                if (record->listener != nullptr)
                    record->listener->OnNotify(argument);
                else
                    record->command->Execute(argument);
                record->inCall = false;
            }
            // Taken after the call, so that records removed or added meanwhile count.
            typename CRecords::iterator next = std::next(record);
            if (record->removed && !record->inCall)
                m_Records.erase(record);
            record = next;
        }
    }

    void OnNotify(Argument argument) override { Notify(argument); }

    TArgEventProvider(TArgEventProvider const&) = delete;
    TArgEventProvider& operator=(TArgEventProvider const&) = delete;

private:
    struct CRecord
    {
        void const* key;
        TIArgNotify<Argument>* listener;
        TIArgCommand<Argument>* command;
        bool inCall;
        bool removed;
    };
    using CRecords = std::list<CRecord>;

    void RemoveAll(void const* key)
    {
        typename CRecords::iterator record = m_Records.begin();
        while (record != m_Records.end())
        {
            typename CRecords::iterator next = std::next(record);
            if (!record->removed && record->key == key)
            {
                if (record->inCall)
                {
                    record->removed = true;
                    record->key = nullptr;
                }
                else
                {
                    m_Records.erase(record);
                }
            }
            record = next;
        }
    }

    CRecords m_Records;
    // Points at this provider and deletes nothing; its expiry is what subscriptions watch.
    std::shared_ptr<TIArgEventProvider<Argument>> m_Lifetime;
};
}
