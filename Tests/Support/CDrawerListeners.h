#pragma once

#include "Vela/Core/C2DRectangle.h"
#include "Vela/Core/INotify.h"
#include "Vela/Core/TIArgNotify.h"

#include <vector>

namespace Vela::Testing
{
// Counts the notifications of an event without argument.
class CCounter : public Core::INotify
{
public:
    void OnNotify() override { ++m_Count; }
    int m_Count = 0;
};

// Writes down the rectangles of a drawer's redraw event.
class CRedrawRecorder : public Core::TIArgNotify<Core::C2DRectangle const&>
{
public:
    void OnNotify(Core::C2DRectangle const& rectangle) override { m_Rectangles.push_back(rectangle); }
    std::vector<Core::C2DRectangle> m_Rectangles;
};
}
