/*
 * Wraps a text drawer and keeps redraws, size and colour in step with it. Its redraw requests are
 * passed on as this drawer's own, and its size changes are copied here. A new state value, or a
 * new colour for a state, picks the text colour again from the table. Size flows both ways, so a
 * flag stops the text drawer's event from re-entering while this drawer sets the size.
 */
#include "Vela/DataModel/GUIWidgets/CTextControlGraphics.h"

#include "Vela/Core/TScopedValue.h"

namespace Vela::DataModel::GUIWidgets
{
namespace
{
bool IsState(int state)
{
    return state >= 0 && state < CTextControlGraphics::kStateCount;
}
}

CTextControlGraphics::CTextControlGraphics(Core::TIConstValue<char const*>& text,
                                           Core::TIConstValue<PushableWidget::EStateValue>& state)
    : m_TextDrawer(text)
    , m_State(state)
{
    m_RedrawSubscription.Subscribe(&m_TextDrawer.GetRedrawEvent(), &m_RedrawForwarder);
    m_Subscriptions.emplace_back(&m_TextDrawer.GetSizeChangedEvent(), &m_SizeCommand);
    m_Subscriptions.emplace_back(&m_State.GetValueChangedEventProvider(), &m_StateCommand);
    // The subscriptions report only later changes, so the size and colour of the moment are taken
    // over by hand.
    SetSize(m_TextDrawer.GetSize());
    OnStateChanged();
}

void CTextControlGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region)
{
    m_TextDrawer.Draw(surface, region);
}

bool CTextControlGraphics::HitTest(Core::C2DPoint)
{
    return true;
}

bool CTextControlGraphics::IsTransparent()
{
    return m_TextDrawer.IsTransparent();
}

void CTextControlGraphics::SetSize(Core::C2DSize size)
{
    // The text drawer's size event would set this drawer's size on its own, clamped: the
    // request itself follows, so that one call announces at most one change.
    {
        Core::TScopedValue<bool> const settingSize(m_SettingSize, true);
        m_TextDrawer.SetSize(size);
    }
    // Runs after the flag's scope has closed, so later size events of the text drawer are followed
    // again.
    C2DGraphicsBase::SetSize(size);
}

void CTextControlGraphics::SetStateTextColor(int state, Graphics::CRGBColor const& color)
{
    if (!IsState(state) || m_StateTextColors[state] == color)
        return;
    m_StateTextColors[state] = color;
    // Looks up the current state's colour again; after a change to another state's entry this
    // hands the text drawer the colour it already had.
    OnStateChanged();
}

Graphics::CRGBColor CTextControlGraphics::GetStateTextColor(int state) const
{
    return IsState(state) ? m_StateTextColors[state] : Graphics::CRGBColor();
}

void CTextControlGraphics::OnStateChanged()
{
    int const state = m_State.GetValue();
    // A state value outside 0 to 4 keeps the last colour instead of reading past the table.
    if (IsState(state))
        m_TextDrawer.SetTextColor(m_StateTextColors[state]);
}

void CTextControlGraphics::OnDrawerSizeChanged()
{
    // Drops the event that SetSize itself caused; a size the text drawer took on its own goes
    // through to SetSize below.
    if (m_SettingSize)
        return;
    SetSize(m_TextDrawer.GetSize());
}
}
