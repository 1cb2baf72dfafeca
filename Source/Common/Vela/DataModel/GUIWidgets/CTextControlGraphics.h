#pragma once

#include "Vela/Core/TArgCommand.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TIValue.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Vela/Graphics/C2DGraphicsBase.h"
#include "Vela/Graphics/CRGBColor.h"
#include "Vela/Graphics/CTextDrawer.h"

#include <vector>

namespace Vela::DataModel::GUIWidgets
{
// The drawer of a parameter text control: a text drawer whose text colour is the colour set
// for the current pushable state value, and whose size it always takes. The text source and
// the state value belong to the widget, which outlives the drawer; the skin builder sets the
// font, the format and the colours.
// Thread: GUI.
class CTextControlGraphics : public Graphics::C2DGraphicsBase
{
public:
    static int constexpr kStateCount = 5;

    // Every state colour black; the text drawer shows the current state's colour.
    CTextControlGraphics(Core::TIConstValue<char const*>& text, Core::TIConstValue<PushableWidget::EStateValue>& state);

    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
    // True everywhere.
    bool HitTest(Core::C2DPoint point) override;
    // The text drawer's transparent background.
    bool IsTransparent() override;
    // The text drawer's size, then this drawer's, each changed and announced once when it
    // differs from the request; negative sides are stored as 0.
    void SetSize(Core::C2DSize size) override;

    // The colour of a state value (0 to 4); other indexes are ignored. A change of the current
    // state's colour redraws the text.
    void SetStateTextColor(int state, Graphics::CRGBColor const& color);
    // Black for an index outside 0 to 4.
    Graphics::CRGBColor GetStateTextColor(int state) const;

    // For the font, format, background and shortening.
    Graphics::CTextDrawer& GetTextDrawer() { return m_TextDrawer; }

    CTextControlGraphics(CTextControlGraphics const&) = delete;
    CTextControlGraphics& operator=(CTextControlGraphics const&) = delete;

private:
    void OnStateChanged();
    // Follows the text drawer's automatic size.
    void OnDrawerSizeChanged();

    Graphics::CTextDrawer m_TextDrawer;
    Graphics::CRGBColor m_StateTextColors[kStateCount];
    Core::TArgCommand<Graphics::C2DGraphicsBase, Core::C2DRectangle const&> m_RedrawForwarder{
        &CTextControlGraphics::InvalidateRect, this};
    Core::TCommand<CTextControlGraphics> m_StateCommand{&CTextControlGraphics::OnStateChanged, this};
    Core::TCommand<CTextControlGraphics> m_SizeCommand{&CTextControlGraphics::OnDrawerSizeChanged, this};
    std::vector<Core::CSubscription> m_Subscriptions;
    Graphics::CRedrawSubscription m_RedrawSubscription;
    Core::TIConstValue<PushableWidget::EStateValue>& m_State;
    bool m_SettingSize = false;
};
}
