#pragma once

#include "Vela/Core/IDisconnect.h"
#include "Vela/Core/IRefreshTime.h"
#include "Vela/DataModel/IDisconnectAndPause.h"
#include "Vela/DataModel/IProxyValueUpdate.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/TICaptureObject.h"
#include "Vela/System/ITimerProvider.h"

#include <map>
#include <string>
#include <vector>

namespace Vela::AppEngine::Testing
{
// What the model did to the fakes, as "<name> <call>" lines in call order.
using CJournal = std::vector<std::string>;

// Records every call of the roles a model object may have, and its destruction.
class CJournalingRoles : public virtual Core::IDisconnect,
                         public virtual DataModel::IProxyValueUpdate,
                         public virtual Core::IRefreshTime
{
public:
    CJournalingRoles(CJournal& journal, std::string name)
        : m_Journal(journal)
        , m_Name(std::move(name))
    {
    }
    ~CJournalingRoles() override { Record("destroyed"); }

    void Disconnect() override { Record("disconnect"); }
    void UpdateValue() override { Record("update"); }
    void SetUpdateEnabled(bool enabled) override { Record(enabled ? "update on" : "update off"); }
    void SetRefreshTime(int) override {}
    int GetRefreshTime() const override { return 50; }

    CJournalingRoles(CJournalingRoles const&) = delete;
    CJournalingRoles& operator=(CJournalingRoles const&) = delete;

protected:
    void Record(char const* call) { m_Journal.push_back(m_Name + " " + call); }

private:
    CJournal& m_Journal;
    std::string m_Name;
};

// A pausable link.
class CJournalingLink : public DataModel::IDisconnectAndPause
{
public:
    CJournalingLink(CJournal& journal, std::string name)
        : m_Journal(journal)
        , m_Name(std::move(name))
    {
    }
    ~CJournalingLink() override { m_Journal.push_back(m_Name + " destroyed"); }

    void Disconnect() override { m_Journal.push_back(m_Name + " disconnect"); }
    void Pause(bool paused) override { m_Journal.push_back(m_Name + (paused ? " pause" : " resume")); }

private:
    CJournal& m_Journal;
    std::string m_Name;
};

// A model's own parameter, recording its destruction.
class CJournalingCaptureParam : public DataModel::Objects::CCaptureParam
{
public:
    CJournalingCaptureParam(CJournal& journal, std::string name)
        : m_Journal(journal)
        , m_Name(std::move(name))
    {
    }
    ~CJournalingCaptureParam() override { m_Journal.push_back(m_Name + " destroyed"); }

private:
    CJournal& m_Journal;
    std::string m_Name;
};

// The value of a real capture object (Real, writable, of the kind Value and Info), forwarded.
template <class Real, class Value, class Info>
class TForwardedValue : public virtual DataModel::TICaptureObject<Value, Info>
{
public:
    Core::IEventProvider& GetValueChangedEventProvider() override { return real.GetValueChangedEventProvider(); }
    Value GetValue() const override { return real.GetValue(); }
    void SetValue(Value value) override { real.SetValue(value); }
    DataModel::IConstObjectInfo const& GetObjectInfo() const override { return real.GetObjectInfo(); }
    Info const& GetInfo() const override { return real.GetInfo(); }
    Core::IEventProvider& GetBeginCaptureEventProvider() override { return real.GetBeginCaptureEventProvider(); }
    Core::IEventProvider& GetEndCaptureEventProvider() override { return real.GetEndCaptureEventProvider(); }
    bool IsCaptured() const override { return real.IsCaptured(); }
    void BeginCapture() override { real.BeginCapture(); }
    void EndCapture() override { real.EndCapture(); }

    Real real;
};

// A model object in any role (Role: the interface an Add operation takes).
template <class Role, class Real, class Value, class Info>
class TJournalingObject : public virtual Role, public TForwardedValue<Real, Value, Info>, public CJournalingRoles
{
public:
    TJournalingObject(CJournal& journal, std::string name)
        : CJournalingRoles(journal, std::move(name))
    {
    }
};

// A timer provider whose timers fire when the test ticks them: every registered command once
// per Tick, in no particular order.
class CTickingTimerProvider : public System::ITimerProvider
{
public:
    void AddTimer(int periodMilliseconds, Core::ICommand* command) override { periods[command] = periodMilliseconds; }
    void RemoveTimer(Core::ICommand* command, bool deleteCommand) override
    {
        periods.erase(command);
        if (deleteCommand)
            delete command;
    }
    // A command removed by one that ran before it in the same tick does not run.
    void Tick()
    {
        std::map<Core::ICommand*, int> const registered = periods;
        for (auto const& registration : registered)
        {
            if (periods.count(registration.first) != 0)
                registration.first->Execute();
        }
    }

    std::map<Core::ICommand*, int> periods;
};

// A timer provider whose timers never fire.
class CStoppedTimerProvider : public System::ITimerProvider
{
public:
    void AddTimer(int, Core::ICommand*) override {}
    void RemoveTimer(Core::ICommand* command, bool deleteCommand) override
    {
        if (deleteCommand)
            delete command;
    }
};
}
