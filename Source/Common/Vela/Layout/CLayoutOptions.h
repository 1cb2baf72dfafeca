#pragma once

#include "Vela/Core/Align/EHAlign.h"
#include "Vela/Core/Align/EVAlign.h"
#include "Vela/Layout/ILayoutOptions.h"

namespace Vela::Layout
{
class CGroupLayoutCell;

// The options record a group keeps for each child. A setter notifies only on a real change;
// a position counts only once it was set, even to its default 0.
// Thread: GUI.
class CLayoutOptions : public virtual ILayoutOptions
{
public:
    CLayoutOptions() = default;
    // Copies the values, not the listeners.
    CLayoutOptions(CLayoutOptions const& other);
    CLayoutOptions& operator=(CLayoutOptions const&) = delete;

    void SetVAlign(int vAlign) override;
    void SetHAlign(int hAlign) override;
    void SetHPosition(int position) override;
    void SetVPosition(int position) override;
    void SetRelativeWidth(float width) override;
    void SetRelativeHeight(float height) override;
    void SetFlex(float flex) override;
    int GetVAlign() const override { return m_VAlign; }
    int GetHAlign() const override { return m_HAlign; }
    int GetHPosition() const override { return m_HPosition; }
    int GetVPosition() const override { return m_VPosition; }
    float GetRelativeWidth() const override { return m_RelativeWidth; }
    float GetRelativeHeight() const override { return m_RelativeHeight; }
    float GetFlex() const override { return m_Flex; }
    Core::CEventProvider& GetChangedEvent() override { return m_ChangedEvent; }

private:
    // Only groups read whether a position was set, from their own copy of the record.
    friend class CGroupLayoutCell;

    void SetPosition(int& stored, bool& set, int position);
    void SetRatio(float& stored, float value);

    int m_HAlign = static_cast<int>(Core::Align::EHAlign::Center);
    int m_VAlign = static_cast<int>(Core::Align::EVAlign::Center);
    int m_HPosition = 0;
    int m_VPosition = 0;
    bool m_HPositionSet = false;
    bool m_VPositionSet = false;
    float m_RelativeWidth = -1.0f;
    float m_RelativeHeight = -1.0f;
    float m_Flex = 0.0f;
    Core::CEventProvider m_ChangedEvent;
};
}
