#include "Vela/GUI/CIsolationWidget.h"

namespace Vela::GUI
{
// Its posted calls are the editor's (undo, redo, a preset step, a history restart): an editor
// invoker's execution lock.
CIsolationWidget::CIsolationWidget()
    : CWidget(Platform::Locks::ELock::EditorInvokerExecution)
{
}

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
