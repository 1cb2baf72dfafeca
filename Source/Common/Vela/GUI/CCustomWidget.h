#pragma once

#include "Vela/GUI/MacOSX/CWidget.h"

#include <cstdint>

namespace Vela::GUI
{
// The base of native widgets that draw everything themselves through their graphics and
// targets, above all the skin window: a plain view inside its parent widget's view.
// Thread: GUI.
class CCustomWidget : public CWidget
{
public:
    // The style word is kept for the widget's kind; this backend's plain view does not consult
    // it.
    explicit CCustomWidget(std::uint32_t style);
    ~CCustomWidget() override;

    std::uint32_t GetStyle() const { return m_Style; }

protected:
    // False when the parent has no view.
    bool DoCreateInWidget(IWidget& parent) override;

private:
    std::uint32_t m_Style;
};
}
