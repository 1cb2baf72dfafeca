#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/GUI/MacOSX/CWidget.h"

namespace Vela::GUI
{
// The plain view the plug-in editor puts into the host's view: it keeps the framework's view
// tree apart from the host's, holds the skin window, and can move to another host view.
// Thread: GUI.
class CIsolationWidget : public CWidget
{
public:
    CIsolationWidget();
    ~CIsolationWidget() override;

    // Creates the view directly inside a view that belongs to no widget of ours (the host's),
    // with the stored position, size, shown and enabled state. False for a parent that is no
    // view.
    bool CreateInNativeParent(Platform::ObjC::Object* parentView);

protected:
    // False when the parent has no view.
    bool DoCreateInWidget(IWidget& parent) override;
};
}
