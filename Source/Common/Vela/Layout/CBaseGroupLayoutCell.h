#pragma once

#include "Vela/Core/TCommand.h"
#include "Vela/Layout/CLayoutCell.h"
#include "Vela/Layout/IGroupLayoutCell.h"

namespace Vela::Layout
{
// What every group shares: margins, a fixed size for the dimensions that do not follow the
// content, the internal alignment, and the command that relays out on a child's option change.
// Each setter invalidates the layout only on a real change.
// Thread: GUI.
class CBaseGroupLayoutCell : public CLayoutCell, public virtual IGroupLayoutCell
{
public:
    CBaseGroupLayoutCell(int hMargin, int vMargin);
    CBaseGroupLayoutCell(CBaseGroupLayoutCell const&) = delete;
    CBaseGroupLayoutCell& operator=(CBaseGroupLayoutCell const&) = delete;

    void UpdateSize() override;

    void SetInternalAlignment(int hAlign, int vAlign) override;
    void SetHAlign(int hAlign) override;
    int GetHAlign() const override { return m_InternalHAlign; }
    void SetVAlign(int vAlign) override;
    int GetVAlign() const override { return m_InternalVAlign; }
    void SetAutoWidth(bool autoWidth) override;
    virtual void SetAutoSize(bool autoSize);
    void SetAutoHeight(bool autoHeight) override;
    void SetFixedGroupSize(Core::C2DSize const& size) override;
    void SetHMargin(int margin) override;
    int GetHMargin() const override { return m_Margins.GetWidth(); }
    void SetVMargin(int margin) override;
    int GetVMargin() const override { return m_Margins.GetHeight(); }
    // Stores the result as the content size; with updateChildren it first brings the
    // children's own sizes up to date.
    virtual void ComputeContentSize(bool updateChildren) = 0;

protected:
    Core::ICommand& GetRelayoutCommand() { return m_RelayoutCommand; }
    Core::C2DSize GetFixedGroupSize() const { return m_FixedGroupSize; }
    bool IsAutoWidth() const { return m_AutoWidth; }
    bool IsAutoHeight() const { return m_AutoHeight; }
    Core::C2DSize GetContentSize() const { return m_ContentSize; }
    void SetContentSize(Core::C2DSize const& size) { m_ContentSize = size; }

private:
    void OnChildOptionsChanged() { InvalidateLayout(); }

    Core::TCommand<CBaseGroupLayoutCell> m_RelayoutCommand{&CBaseGroupLayoutCell::OnChildOptionsChanged, this};
    // Width is the horizontal margin, height the vertical one.
    Core::C2DSize m_Margins;
    Core::C2DSize m_FixedGroupSize;
    int m_InternalHAlign = static_cast<int>(Core::Align::EHAlign::Left);
    int m_InternalVAlign = static_cast<int>(Core::Align::EVAlign::Top);
    bool m_AutoWidth = true;
    bool m_AutoHeight = true;
    Core::C2DSize m_ContentSize;
};
}
