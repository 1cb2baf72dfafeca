#pragma once

#include "Platform/ObjC/Types.h"

// NSScrollView and NSClipView as classes of this image's runtime, built with the AppKit
// classes (GetAppKitClass("NSScrollView")). The README maps every message.
//   NSClipView: "documentView", "setDocumentView:" (the view moves into the clip view; nil
//   removes the old one), "scrollToPoint:" and "setBoundsOrigin:" (the bounds origin, clamped
//   to the document's extent), "documentRect", "documentVisibleRect". Scrolling is the bounds
//   origin, and a new document shows from its frame's origin: its top left in a flipped clip
//   view (a run-time subclass answering isFlipped YES), its bottom left in an unflipped one.
//   The clip view follows its document's frame changes.
//   NSScrollView: "contentView", "setContentView:" (any NSClipView, also of a run-time
//   subclass; the old one goes), "documentView", "setDocumentView:", "hasHorizontalScroller",
//   "setHasHorizontalScroller:", "hasVerticalScroller", "setHasVerticalScroller:",
//   "autohidesScrollers", "setAutohidesScrollers:", "horizontalLineScroll",
//   "setHorizontalLineScroll:", "verticalLineScroll", "setVerticalLineScroll:", "contentSize",
//   "documentVisibleRect", "tile". Scrollers are no views: the scroll view draws their track
//   and thumb beside the clip view, on the right and at the bottom, where they are enabled
//   and, with auto-hiding, only along an axis where the document is larger than the clip view.
//   A wheel notch scrolls by the line scroll (up and left positive) and goes on to the next
//   responder when the document cannot move that way; a click in a track scrolls by a page
//   (the visible extent less kPageContext), dragging the thumb scrolls along.
// Thread: GUI, like every view in a window.
namespace Platform::Cocoa
{
// The width of a vertical scroller and the height of a horizontal one, in points.
inline constexpr double kScrollerWidth = 15.0;
// The least length of a thumb.
inline constexpr double kMinimumThumbLength = 20.0;
// What stays in sight of the old page when a click in the track scrolls by a page.
inline constexpr double kPageContext = 10.0;
// The line scroll of a new scroll view.
inline constexpr double kDefaultLineScroll = 10.0;

// What the scroll view draws, as grey levels from 0 to 255: the track, the line between the
// track and the clip view, and the thumb.
inline constexpr int kScrollerTrackGrey = 0xF0;
inline constexpr int kScrollerEdgeGrey = 0xC8;
inline constexpr int kScrollerThumbGrey = 0x80;
}
