/*
 * Keeps the style word and creates the widget as a plain view inside its parent.
 */
#include "Vela/GUI/CCustomWidget.h"

namespace Vela::GUI
{
CCustomWidget::CCustomWidget(std::uint32_t style)
    : m_Style(style)
{
}

CCustomWidget::~CCustomWidget() = default;

bool CCustomWidget::DoCreateInWidget(IWidget& parent)
{
    return CreatePlainViewInWidget(parent);
}
}
