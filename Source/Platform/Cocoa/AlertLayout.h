#pragma once

#include "Platform/Cocoa/WindowSystem.h"

#include <string>
#include <vector>

namespace Platform::Graphics
{
class CNativeContext;
}

// Where an alert panel's mark, texts and buttons go, and how they are drawn: one layout for
// every backend. Internal to this module.
namespace Platform::Cocoa
{
// One line of the panel's text, its baseline in the panel's pixels (top-left origin).
struct AlertTextLine
{
    std::string m_Text;
    double m_Baseline = 0.0;
    bool m_Bold = false;
};

struct AlertLayout
{
    int m_Width = 0;
    int m_Height = 0;
    PixelRect m_Mark;
    int m_TextLeft = 0;
    // The headline's lines (bold), then the body's.
    std::vector<AlertTextLine> m_Lines;
    // In the order of the titles: the first at the right.
    std::vector<PixelRect> m_Buttons;
};

// The layout of the panel of those texts and button titles: a fixed width (wider only when
// the buttons need it), the texts wrapped to it, and a height that grows with the text up to
// maximumHeight; text that does not fit ends after the last whole line with "…".
// Thread: GUI.
AlertLayout LayOutAlert(AlertContent const& content, int maximumHeight);

// Draws the panel into a context whose user space is the panel's pixels, top-down, inside a dark
// edge of one pixel. The pressed button (-1 for none) shows held down, the default button
// filled with the accent colour.
// Thread: GUI.
void DrawAlert(Platform::Graphics::CNativeContext* context, AlertContent const& content, AlertLayout const& layout,
               int pressedButton, int defaultButton);
}
