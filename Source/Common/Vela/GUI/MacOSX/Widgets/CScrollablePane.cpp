/*
 * Wraps an NSScrollView around one content widget. Creation replaces the scroll view's clip view
 * with a flipped one and applies the stored line steps; the caller then makes the content's view
 * inside the pane and hands the widget to SetContent, which installs that view as the document.
 * The line steps live in members as well as in the view, while the scroller switches go to the
 * view alone.
 */
#include "Vela/GUI/MacOSX/Widgets/CScrollablePane.h"

#include "Platform/Cocoa/AppKit.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/OSXFlippedViews.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"

namespace Vela::GUI::Widgets
{
namespace
{
using OSXGUIUtils::SendNamed;
using Platform::ObjC::Object;
}

// CWidget is the first base, so the default targets already exist when the two target bases take
// their addresses; the base order matters here.
CScrollablePane::CScrollablePane()
    : CMouseTarget(&m_DefaultMouseTarget)
    , CKeyboardTarget(&m_DefaultKeyboardTarget)
{
}

CScrollablePane::~CScrollablePane() = default;

void CScrollablePane::SetContent(IWidget* content, bool owned)
{
    m_Content.Set(content, owned);
    // Creation does not read m_Content, so a widget set before the view exists is only recorded
    // here and never becomes the document by itself.
    if (m_NativeView != nullptr)
        SendNamed<void>(m_NativeView, Selectors::kSetDocumentView,
                        content != nullptr ? content->GetNativeView() : nullptr);
}

void CScrollablePane::SetHorizontalLineScroll(int points)
{
    m_HorizontalLineScroll = points;
    // AppKit takes line steps as CGFloat, a double on 64-bit macOS; an int would travel in a
    // different argument register.
    SendNamed<void>(m_NativeView, Selectors::kSetHorizontalLineScroll, static_cast<double>(points));
}

void CScrollablePane::SetVerticalLineScroll(int points)
{
    m_VerticalLineScroll = points;
    SendNamed<void>(m_NativeView, Selectors::kSetVerticalLineScroll, static_cast<double>(points));
}

void CScrollablePane::SetHasHorizontalScroller(bool has)
{
    SendNamed<void>(m_NativeView, Selectors::kSetHasHorizontalScroller,
                    has ? Platform::ObjC::kYes : Platform::ObjC::kNo);
}

void CScrollablePane::SetHasVerticalScroller(bool has)
{
    SendNamed<void>(m_NativeView, Selectors::kSetHasVerticalScroller, has ? Platform::ObjC::kYes : Platform::ObjC::kNo);
}

bool CScrollablePane::DoCreateInWidget(IWidget& parent)
{
    OSXGUIUtils::CAutoreleasePool const pool;
    bool const created =
        CreateView(parent.GetNativeView(), Platform::Cocoa::GetAppKitClass("NSScrollView"), "CScrollablePane");
    Object* const scrollView = m_NativeView;
    // The old clip view holds the document, so this extra reference keeps it alive while the clip
    // view is replaced.
    Object* const document =
        SendNamed<Object*>(SendNamed<Object*>(scrollView, Selectors::kDocumentView), Selectors::kRetain);
    // The flipped clip view keeps the content's top at the pane's top, as the framework counts.
    Object* const oldClip = SendNamed<Object*>(scrollView, Selectors::kContentView);
    // The flipped class is asked for by the old clip view's own class, and the new clip view
    // starts with the old frame.
    Platform::ObjC::Class* const clipClass =
        OSXGUIUtils::GetFlippedViewClass(oldClip != nullptr ? Platform::ObjC::GetObjectClass(oldClip) : nullptr);
    Object* const clip = SendNamed<Object*>(Platform::ObjC::CreateInstance(clipClass), Selectors::kInitWithFrame,
                                            SendNamed<Platform::ObjC::Rect>(oldClip, Selectors::kFrame));
    SendNamed<void>(scrollView, Selectors::kSetContentView, clip);
    // Gives up the creation reference; the scroll view holds the clip view from here on.
    SendNamed<void>(clip, Selectors::kRelease);
    // The document hangs in the clip view, so it can go back only after the new clip view is in
    // place.
    SendNamed<void>(scrollView, Selectors::kSetDocumentView, document);
    SendNamed<void>(document, Selectors::kRelease);
    SendNamed<void>(scrollView, Selectors::kSetAutohidesScrollers, Platform::ObjC::kYes);
    SendNamed<void>(scrollView, Selectors::kSetVerticalLineScroll, static_cast<double>(m_VerticalLineScroll));
    SendNamed<void>(scrollView, Selectors::kSetHorizontalLineScroll, static_cast<double>(m_HorizontalLineScroll));
    return created;
}
}
