#pragma once

#include "Vela/Core/TOwnership.h"
#include "Vela/GUI/CKeyboardTarget.h"
#include "Vela/GUI/CMouseTarget.h"
#include "Vela/GUI/MacOSX/CWidget.h"

namespace Vela::GUI::Widgets
{
// A native scroll view that shows one content widget, which may be larger than the pane, with
// the framework's top-left coordinates: its clip view is flipped, so the content starts at the
// pane's top and grows downwards. Scroll bars hide while the content fits. The content's view
// is made by the caller inside the pane, then handed over with SetContent; the pane may own
// the content widget and then deletes it. The settings dialog's pages derive from it; its
// mouse and keyboard target bases pass everything on to the widget's default targets.
// Thread: GUI.
class CScrollablePane : public CWidget, public CMouseTarget, public CKeyboardTarget
{
public:
    CScrollablePane();
    // Deletes an owned content widget, then the view goes with the widget.
    ~CScrollablePane() override;

    // Shows the widget (null: nothing) as the scroll view's document. An owned content that is
    // not the new one is deleted first; setting the same widget again keeps it. Owners of a
    // content they delete themselves clear it with (null, false) first.
    void SetContent(IWidget* content, bool owned);
    // The distance of one arrow step or wheel notch, in points; kept for a view made later.
    void SetHorizontalLineScroll(int points);
    void SetVerticalLineScroll(int points);
    // On the existing scroll view only: set them after creation.
    void SetHasHorizontalScroller(bool has);
    void SetHasVerticalScroller(bool has);

protected:
    // An NSScrollView whose clip view is replaced by a flipped one, its document kept, with
    // auto-hiding scrollers and the stored line steps.
    bool DoCreateInWidget(IWidget& parent) override;

private:
    int m_HorizontalLineScroll = 1;
    int m_VerticalLineScroll = 1;
    Vela::Core::TOwnership<IWidget> m_Content{nullptr, false};
};
}
