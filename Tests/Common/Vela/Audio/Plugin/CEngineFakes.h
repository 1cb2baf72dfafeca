/*
 * Test doubles for what the engine works with: a filter, a GUI and a custom-property value. Each
 * keeps what it is given in public members, which a test compares once the engine has run. A test
 * shapes the filter through its Add methods, which grow the describing lists and, for outputs, the
 * matching values, so that one index fits them all. The filter's recorded calls mostly pass on to
 * the base class, while the GUI and the value answer with fixed results.
 */
#pragma once

#include "Common/Vela/Audio/Plugin/Support/CNoDataPaths.h"
#include "Vela/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Vela/Audio/DSP/CFilterProductInfo.h"
#include "Vela/Audio/DSP/CProcessInfo.h"
#include "Vela/Audio/DSP/IAudioInit.h"
#include "Vela/Audio/Plugin/IPluginGUI.h"
#include "Vela/Audio/Plugin/IPluginGUIConnections.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/CDirty.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/Containers/ValueVector.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"
#include "Vela/DataModel/Objects/IDynamicPropertyValue.h"

#include <cstring>
#include <string>
#include <vector>

namespace Vela::Testing
{
// A filter that describes as many inputs and outputs as a test asks for and logs what the
// engine calls on it. Its destruction is counted in a flag the test owns.
class CEngineFakeFilter : public Vela::Audio::DSP::CBaseCoreDSPFilter
{
public:
    struct CUpdate
    {
        // Values copied by index at the time of the call, so a later change in the engine leaves
        // the entry as it was.
        std::vector<double> params;
        // Flags set per kind, in kind order.
        std::vector<int> flagCounts;
    };

    // The flag may be null; otherwise it must outlive the filter, because the destructor writes to
    // it. It is only ever set to true, so the test starts it at false.
    CEngineFakeFilter(int inputChannels, int outputChannels, bool* destroyed = nullptr)
        : m_ProcessInfo(inputChannels, outputChannels)
        , m_Destroyed(destroyed)
    {
    }
    ~CEngineFakeFilter() override
    {
        if (m_Destroyed != nullptr)
            *m_Destroyed = true;
    }

    // Defaults tell the parameters apart by position: a count of 3 gives 0, 10 and 20. The
    // numbering starts at 0 again with each call, and up to eleven parameters stay within the
    // maximum of 100 that AddParam sets.
    void AddInputParams(int count)
    {
        for (int i = 0; i < count; ++i)
            AddParam(m_InputParamsInfo, "in", 10.0 * i);
    }
    void AddExtraParams(int count)
    {
        for (int i = 0; i < count; ++i)
            AddParam(m_ExtraParamsInfo, "extra", 0.0);
    }
    // Description and value grow in the same call, so that an index into one is valid in the
    // other. The value starts at the described default.
    void AddOutputParam(double defaultValue)
    {
        AddParam(m_OutputParamsInfo, "out", defaultValue);
        m_OutputValues.SetCount(m_OutputValues.GetCount() + 1);
        m_OutputValues.SetValue(m_OutputValues.GetCount() - 1, defaultValue);
    }
    // The filter's text starts out changed, so the first publication takes it.
    void AddOutputString(char const* text)
    {
        // Taken before anything grows, this is the slot of the new text in all three lists: with
        // two texts present it is 2, and each list then goes to 3.
        int const index = m_OutputStringsInfo.GetCount();
        m_OutputStringsInfo.SetCount(index + 1, false);
        m_OutputTexts.SetCount(index + 1);
        m_OutputTexts.SetValue(index, text);
        m_OutputTextFlags.SetCount(index + 1, false);
        m_OutputTextFlags.GetItem(index).SetDirty();
    }
    // Needs an index that AddOutputString has made. The flag is set without comparing texts, so
    // giving the same text again counts as a change too.
    void SetOutputText(int index, char const* text)
    {
        m_OutputTexts.SetValue(index, text);
        m_OutputTextFlags.GetItem(index).SetDirty();
    }
    // Only a description is kept here, since input values reach the filter from outside, through
    // UpdateProperties.
    void AddInputString(char const* defaultText)
    {
        int const index = m_InputStringsInfo.GetCount();
        m_InputStringsInfo.SetCount(index + 1, false);
        m_InputStringsInfo.GetItem(index).SetDefault(defaultText);
    }
    void AddInputCustomProperty()
    {
        m_InputCustomPropertiesInfo.SetCount(m_InputCustomPropertiesInfo.GetCount() + 1, false);
    }

    // Gives no copy, so this filter suits only tests whose path does not need one.
    Vela::Audio::DSP::IFilter* Clone() const override { return nullptr; }
    Vela::Audio::DSP::IConstFilterProductInfo const& GetProductInfo() const override { return m_ProductInfo; }
    Vela::Audio::DSP::IProcessInfo const& GetProcessInfo() const override { return m_ProcessInfo; }
    // Hands out the live list: a value set through SetOutputValue shows here at once.
    Vela::Containers::IConstValueVector<double> const& GetOutputParamsValues() const override { return m_OutputValues; }

    Vela::Containers::IConstValueVector<char const*> const& GetOutputStringsValues() const override
    {
        return m_OutputTexts;
    }
    IDirtyFlags& GetOutputStringsDirtyFlags() override { return m_OutputTextFlags; }

    void Initialize(Vela::Audio::DSP::CProcessSetup const& setup, double sampleRate) override
    {
        // Logged before the base class runs, so anything the base calls back on this object comes
        // later in the log.
        log.push_back("Initialize");
        lastSetup = setup;
        CBaseCoreDSPFilter::Initialize(setup, sampleRate);
    }
    // Logs only; unlike the other logged calls, this one does not go on to the base class.
    void Suspend() override { log.push_back("Suspend"); }
    void UpdateProperties(Vela::Audio::DSP::IConstFilterProperties const& properties) override
    {
        log.push_back("UpdateProperties");
        // The record is complete before the base class sees the properties, so it shows them as
        // the engine passed them.
        CUpdate update;
        for (int i = 0; i < properties.GetParamsValues().GetCount(); ++i)
            update.params.push_back(properties.GetParamsValues().GetValue(i));
        for (int kind = 0; kind < Vela::Audio::DSP::kPropertyKindCount; ++kind)
        {
            // One total per kind, even when it is 0, so flagCounts can be indexed by kind. With
            // the first and third of three flags dirty, the entry is 2.
            int count = 0;
            for (int i = 0; i < properties.GetDirtyFlags(kind).GetCount(); ++i)
                count += properties.GetDirtyFlags(kind).GetAt(i).IsDirty() ? 1 : 0;
            update.flagCounts.push_back(count);
        }
        updates.push_back(update);
        CBaseCoreDSPFilter::UpdateProperties(properties);
    }
    void OnSetupDone() override
    {
        log.push_back("OnSetupDone");
        CBaseCoreDSPFilter::OnSetupDone();
    }

    // The index must come from an earlier AddOutputParam. No dirty flag goes with it, unlike
    // SetOutputText.
    void SetOutputValue(int index, double value) { m_OutputValues.SetValue(index, value); }

    std::vector<std::string> log;
    std::vector<CUpdate> updates;
    Vela::Audio::DSP::CProcessSetup lastSetup{};

private:
    // Appends one entry to whichever list is given, with a range of -100 to 100 for inputs, extras
    // and outputs alike.
    static void AddParam(CParamsInfo& list, char const* name, double defaultValue)
    {
        int const index = list.GetCount();
        list.SetCount(index + 1, false);
        list.GetItem(index) = Vela::DataModel::Objects::CParamInfo(2, name, nullptr, nullptr, nullptr, nullptr, -100.0,
                                                                   100.0, defaultValue);
    }

    Vela::Audio::DSP::CFilterProductInfo m_ProductInfo{"Filter Maker", "Fake Filter"};
    Vela::Audio::DSP::CProcessInfo m_ProcessInfo;
    Vela::Containers::ValueVector<double, double> m_OutputValues;
    Vela::Containers::ValueVector<char const*, Vela::Core::CCharString> m_OutputTexts;
    Vela::CoreUtilities::TDynamicCollection<Vela::Core::CDirty, Vela::Core::IDirty, IDirtyFlags> m_OutputTextFlags;
    // Owned by the test and possibly null.
    bool* m_Destroyed;
};

// A GUI that logs the connections it is given.
class CEngineFakeGUI : public Vela::Audio::Plugin::IPluginGUI
{
public:
    explicit CEngineFakeGUI(bool* destroyed = nullptr)
        : m_Destroyed(destroyed)
    {
    }
    ~CEngineFakeGUI() override
    {
        if (m_Destroyed != nullptr)
            *m_Destroyed = true;
    }

    // Reports success without writing or reading, so the GUI adds nothing to a saved state and
    // never makes a load fail.
    bool SerializeTo(Vela::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(Vela::Serialization::IReadDataStream const&) override { return true; }
    void SetConnections(Vela::Audio::Plugin::IPluginGUIConnections const* given) override
    {
        // Null is logged like any other pointer. The entries are never followed here, and a test
        // should compare them only, as the objects may be gone by then.
        connections.push_back(given);
    }
    // Always answers false, and no native view exists, so the tests need no window.
    bool Open(void*) override { return false; }
    void Close() override {}
    void Show(bool) override {}
    void SetRectangle(CRectangle const&) override {}
    void Redraw() override {}
    Vela::Core::C2DSize GetSize() const override { return Vela::Core::C2DSize(); }
    char const* GetText() const override { return ""; }
    void* GetNativeView() const override { return nullptr; }
    // The three event getters share one provider: a command added through one is also seen through
    // the others. Nothing in this class raises it.
    Vela::Core::IEventProvider& GetSizeChangedEvent() override { return m_Events; }
    Vela::Core::IEventProvider& GetRefreshEvent() override { return m_Events; }
    double GetOpacity() const override { return 1.0; }
    Vela::Core::IEventProvider& GetOpacityChangedEvent() override { return m_Events; }
    void BeginStateLoad() override {}
    void EndStateLoad() override {}
    void RestartHistory() override {}

    std::vector<Vela::Audio::Plugin::IPluginGUIConnections const*> connections;

private:
    Vela::Core::CEventProvider m_Events;
    bool* m_Destroyed;
};

// A custom-property value that needs the engine's audio set-up and keeps the last one it got.
class CAudioInitValue : public Vela::DataModel::Objects::IDynamicPropertyValue, public Vela::Audio::DSP::IAudioInit
{
public:
    void* GetProperty(char const* name) override
    {
        // The cast matters because the class has two bases: a plain conversion of this to void*
        // need not give the address of the IAudioInit part, which the caller expects behind this
        // name. Names are compared by content and must not be null.
        return std::strcmp(name, Vela::Runtime::InterfaceGuid::IAudioInit) == 0
                   ? static_cast<Vela::Audio::DSP::IAudioInit*>(this)
                   : nullptr;
    }
    void const* GetConstProperty(char const* name) const override
    {
        // Dropping const is sound because GetProperty only computes an address and changes
        // nothing.
        return const_cast<CAudioInitValue*>(this)->GetProperty(name);
    }
    // The copy takes the set-up and the count along, so it equals its source until one of them
    // gets another InitAudio. It is made with new, so someone must delete it.
    IDynamicPropertyValue* Clone() const override { return new CAudioInitValue(*this); }
    bool IsEqual(IDynamicPropertyValue const& other) const override
    {
        // A value of another class gives null here and so compares unequal. The count takes part
        // as well: the same set-up given once and given twice makes two different values.
        auto const* value = dynamic_cast<CAudioInitValue const*>(&other);
        return value != nullptr && std::memcmp(&value->setup, &setup, sizeof(setup)) == 0 &&
               value->initCount == initCount;
    }
    char const* GetClassGUID() const override { return nullptr; }
    bool SerializeTo(Vela::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(Vela::Serialization::IReadDataStream const&) override { return true; }
    void InitAudio(Vela::Audio::DSP::CAudioSetup const& given) override
    {
        setup = given;
        ++initCount;
    }

    Vela::Audio::DSP::CAudioSetup setup{};
    int initCount = 0;
};
}
