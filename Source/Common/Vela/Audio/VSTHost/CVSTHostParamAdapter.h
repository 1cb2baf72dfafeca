#pragma once

#include "Platform/VST2/AEffect.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/DataModel/Objects/CLinearPositionMapper.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/DataModel/TICaptureObject.h"
#include "Vela/System/CMTEventProvider.h"

#include <atomic>

namespace Vela::Audio::VSTHost
{
// One parameter of a hosted VST 2 plug-in seen as a framework parameter. It keeps no value:
// the plug-in is the only store, and changes made here are announced through the host
// callback like the plug-in's own. Owned by CVSTHostParamsAdapter, which sets it up.
class CVSTHostParamAdapter : public virtual DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>
{
public:
    // The description and text formatter of the owner's parameter. Names and unit are read
    // once; display texts are asked of the plug-in only for the parameter's current value.
    class CVSTParamInfoAdapter : public virtual DataModel::Objects::IConstParamInfo,
                                 public virtual DataModel::Objects::IParamValueToText
    {
    public:
        explicit CVSTParamInfoAdapter(CVSTHostParamAdapter const& owner);
        CVSTParamInfoAdapter(CVSTParamInfoAdapter const&) = delete;
        CVSTParamInfoAdapter& operator=(CVSTParamInfoAdapter const&) = delete;

        char const* GetName() const override;
        char const* GetComment() const override;
        Core::IEventProvider& GetInfoChangedEventProvider() const override;
        int GetType() const override;
        char const* GetUnit() const override;
        DataModel::Objects::IParamValueToText const* GetValueToText() const override;
        DataModel::Objects::IParamPositionMapper const* GetPositionMapper() const override;
        double GetMin() const override;
        double GetDefault() const override;
        double GetMax() const override;
        // The plug-in's display text when value is the live one (compared as float);
        // otherwise the value formatted here, so the plug-in's parameter never moves for a
        // text. Null without an effect.
        // Thread: GUI; calls the plug-in's dispatcher.
        void ValueToText(double value, char*& text) const override;
        bool TextToValue(char const* text, double& value) const override;
        // Same owner, empty texts.
        DataModel::Objects::IParamValueToText* Clone() const override;

        // Asks the plug-in for name and unit.
        // Thread: GUI; calls the plug-in's dispatcher.
        void ReadTexts();

    private:
        CVSTHostParamAdapter const& m_Owner;
        Core::CCharString m_Unit;
        Core::CCharString m_Name;
        Core::CCharString m_Comment;
        // Never notified: the texts are read once.
        mutable Core::CEventProvider m_InfoChanged;
        DataModel::Objects::CLinearPositionMapper m_PositionMapper;
    };

    CVSTHostParamAdapter();
    CVSTHostParamAdapter(CVSTHostParamAdapter const&) = delete;
    CVSTHostParamAdapter& operator=(CVSTHostParamAdapter const&) = delete;
    ~CVSTHostParamAdapter() override = default;

    // Binds the adapter to parameter index of effect and reads the texts.
    // Thread: GUI, before other threads use the adapter.
    void Attach(Platform::VST2::AEffect* effect, Platform::VST2::audioMasterCallback hostCallback, int index);

    Core::IEventProvider& GetValueChangedEventProvider() override;
    // Thread: any; calls the plug-in's getParameter.
    double GetValue() const override;
    DataModel::IConstObjectInfo const& GetObjectInfo() const override;
    DataModel::Objects::IConstParamInfo const& GetInfo() const override;
    // Nothing for the live value; otherwise setParameter, then audioMasterAutomate through
    // the host callback, which notifies the value-changed event.
    // Thread: GUI or state restoring; the listeners run here under the provider's lock.
    void SetValue(double value) override;
    // Once per gesture: audioMasterBeginEdit, audioMasterEndEdit through the host callback.
    // Thread: GUI.
    void BeginCapture() override;
    void EndCapture() override;
    bool IsCaptured() const override;
    Core::IEventProvider& GetBeginCaptureEventProvider() override;
    Core::IEventProvider& GetEndCaptureEventProvider() override;

    // Entry points of the host callback for what the plug-in reports about this parameter;
    // every report is announced, also a second begin in a row.
    // Thread: any (the plug-in's audio or GUI thread). Takes the event provider's lock.
    void OnAutomate();
    void OnBeginEdit();
    void OnEndEdit();

    int GetIndex() const;
    Platform::VST2::AEffect* GetEffect() const;

private:
    int m_Index = 0;
    Platform::VST2::AEffect* m_Effect = nullptr;
    System::CMTEventProvider m_ValueChanged;
    System::CMTEventProvider m_BeginCapture;
    System::CMTEventProvider m_EndCapture;
    std::atomic<bool> m_Captured{false};
    Platform::VST2::audioMasterCallback m_HostCallback = nullptr;
    CVSTParamInfoAdapter m_Info;
};
}
