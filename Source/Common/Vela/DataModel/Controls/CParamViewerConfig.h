#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Controls/IParamViewerConfig.h"

namespace Vela::DataModel::Controls
{
// The viewer configuration that parameter viewers, controls and the axes of curve and surface
// viewers hold by value. It follows the viewed description, which must outlive it or be
// replaced through SetParamInfo first; the response functions are borrowed.
// Thread: GUI; every notification runs synchronously in the caller.
class CParamViewerConfig : public virtual IParamViewerConfig
{
public:
    // Continuous, not reversed, linear response, zoom 1 at offset 0, through the position mapper.
    explicit CParamViewerConfig(Objects::IConstParamInfo const& paramInfo);

    // Follows another description: refreshes from it (config-changed), then notifies
    // param-info-changed.
    void SetParamInfo(Objects::IConstParamInfo const& paramInfo);
    // Takes the description's steps count and range again; always notifies config-changed.
    void RefreshFromParamInfo();
    // Real: -1; integer: max + 1 - min, truncated and saturated to 32 bits; boolean and
    // two-state: 2; other types: -1.
    int GetParamStepsCount() const;
    // The zoom factor the positions are multiplied by: 1 unless quantisation is on, then the
    // largest power of the base (or integer, for a base of 1 or less) not above the zoom,
    // limited to the maximum and never below 1.
    double GetQuantizedZoom() const;

    void SetReverse(bool reversed) override;
    bool IsReversed() const override;
    Core::IEventProvider& GetReverseChangedEventProvider() override;
    Objects::IConstParamInfo const& GetParamInfo() const override;
    void SetResponse(int responseCode) override;
    void SetResponseFunctions(Math::IFunction const* response, Math::IFunction const* inverse) override;
    void SetLogarithmic(bool logarithmic) override;
    void SetUsePositionMapper(bool use) override;
    void SetZoom(double zoom) override;
    double GetZoom() const override;
    void SetZoomOffset(double offset) override;
    double GetZoomOffset() const override;
    void SetZoomQuantized(bool quantized) override;
    bool IsZoomQuantized() const override;
    void SetZoomQuantizationBase(int base) override;
    void SetMaxQuantizedZoom(int maximum) override;
    void SetStepsCount(int count) override;
    int GetStepsCount() const override;
    int GetZoomedStepsCount() const override;
    double GetZoomedStepsCountReal() const override;
    void ResetStepsCount() override;
    double GetDefaultPosition(bool clamp) const override;
    double GetStartPosition(bool clamp) const override;
    double GetEndPosition(bool clamp) const override;
    double ValueToPosition(double value, bool clamp) const override;
    double PositionToValue(double position) const override;
    Core::IEventProvider& GetConfigChangedEventProvider() override;
    Core::IEventProvider& GetZoomChangedEventProvider() override;
    Core::IEventProvider& GetZoomOffsetChangedEventProvider() override;
    Core::IEventProvider& GetParamInfoChangedEventProvider() override;

    CParamViewerConfig(CParamViewerConfig const&) = delete;
    CParamViewerConfig& operator=(CParamViewerConfig const&) = delete;

protected:
    // Stores the count by the rules of SetStepsCount, without notifying.
    virtual void ApplyStepsCount(int count);

private:
    double Response(double t) const;
    double InverseResponse(double t) const;
    double SnapToType(double value) const;
    void UpdateZoomTerms();

    int m_StepsCount = -1;
    bool m_Reversed = false;
    bool m_Logarithmic = false;
    Objects::IConstParamInfo const* m_ParamInfo;
    Core::CEventProvider m_ReverseChanged;
    Core::CEventProvider m_ZoomChanged;
    Core::CEventProvider m_ZoomOffsetChanged;
    Core::CEventProvider m_ConfigChanged;
    Core::CEventProvider m_ParamInfoChanged;
    Math::IFunction const* m_Response = nullptr;
    Math::IFunction const* m_InverseResponse = nullptr;
    double m_Zoom = 1.0;
    double m_ZoomOffset = 0.0;
    double m_ZoomQuantizationBase = 1.0;
    double m_MaxQuantizedZoom = -1.0;
    double m_Min = 0.0;
    double m_Max = 0.0;
    double m_InverseRange = 0.0;
    double m_InverseLogRatio = 0.0;
    double m_Ratio = 1.0;
    double m_ZoomOffsetTerm = 0.0;
    double m_InverseZoom = 1.0;
    Core::TCommand<CParamViewerConfig> m_RefreshCommand{&CParamViewerConfig::RefreshFromParamInfo, this};
    Core::CSubscription m_RefreshSubscription;
    bool m_ZoomQuantized = false;
    bool m_UsePositionMapper = true;
};
}
