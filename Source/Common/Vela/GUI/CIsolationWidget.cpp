#include "Vela/GUI/CIsolationWidget.h"

namespace Vela::GUI
{
CIsolationWidget::CIsolationWidget() = default;

CIsolationWidget::~CIsolationWidget() = default;

bool CIsolationWidget::CreateInNativeParent(Platform::ObjC::Object* parentView)
{
    return CreatePlainViewInNativeParent(parentView);
}

bool CIsolationWidget::DoCreateInWidget(IWidget& parent)
{
    return CreatePlainViewInWidget(parent);
}
}
