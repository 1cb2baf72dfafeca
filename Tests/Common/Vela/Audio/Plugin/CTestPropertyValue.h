#pragma once

#include "Vela/DataModel/Objects/IDynamicPropertyValue.h"

#include <atomic>

namespace Vela::Testing
{
// A custom-property value with a number for content, equal to another of the same number. It
// counts the live values and the values destroyed on a thread that called MarkAudioThread, so
// tests can see that nothing is leaked and nothing is freed where it must not be.
class CTestPropertyValue : public Vela::DataModel::Objects::IDynamicPropertyValue
{
public:
    explicit CTestPropertyValue(int content)
        : m_Content(content)
    {
        s_Live.fetch_add(1);
    }

    ~CTestPropertyValue() override
    {
        s_Live.fetch_sub(1);
        if (t_IsAudioThread)
            s_FreedOnAudioThread.fetch_add(1);
    }

    void* GetProperty(char const*) override { return nullptr; }
    void const* GetConstProperty(char const*) const override { return nullptr; }
    IDynamicPropertyValue* Clone() const override { return new CTestPropertyValue(m_Content); }
    bool IsEqual(IDynamicPropertyValue const& other) const override
    {
        auto const* value = dynamic_cast<CTestPropertyValue const*>(&other);
        return value != nullptr && value->m_Content == m_Content;
    }
    char const* GetClassGUID() const override { return nullptr; }
    bool SerializeTo(Vela::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(Vela::Serialization::IReadDataStream const&) override { return true; }

    int GetContent() const { return m_Content; }

    static int GetLiveCount() { return s_Live.load(); }
    static int GetFreedOnAudioThreadCount() { return s_FreedOnAudioThread.load(); }
    static void MarkAudioThread() { t_IsAudioThread = true; }

    // The content of a value known to be one of these, -1 for any other.
    static int ContentOf(IDynamicPropertyValue const& value)
    {
        auto const* test = dynamic_cast<CTestPropertyValue const*>(&value);
        return test != nullptr ? test->m_Content : -1;
    }

private:
    int m_Content;

    static inline std::atomic<int> s_Live{0};
    static inline std::atomic<int> s_FreedOnAudioThread{0};
    static inline thread_local bool t_IsAudioThread = false;
};
}
