#pragma once

#include "Vela/AppEngine/SkinUI/ICustomWidgetFactory.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/TOwnership.h"

namespace Vela::AppEngine
{
class CSkinUIElementsHandler;

// The builder of one custom widget tag: the element handlers of both passes for the tag, on
// the factory registered for it. The elements handler owns it, and it owns the factory when
// told so.
// Thread: the one that loads the skin; no lock.
class CCustomWidgetParser
{
public:
    // Borrows the handler; owned has the parser delete the factory.
    CCustomWidgetParser(ICustomWidgetFactory* factory, bool owned, CSkinUIElementsHandler& handler, char const* name);

    // The build pass: in the element's text style, a widget from the factory in a wrapper,
    // its link step queued on the model factory, placed at "width" and "height" or else at
    // the size of its graphics (a side of -1 there makes the widget flexible, and automatic
    // when the element gives no size either), mouse-sensitive by default when it has a mouse
    // handler, and unlinked when the skin model disconnects. False only when the factory made
    // no widget: a failed placement is not the widget's failure.
    bool Open(Containers::IConstNamedAttributes const& attributes);
    // The pre-parse pass: a throw-away widget links through a recording connection, without a
    // log, so that every identifier it asks for is built. False when the factory made no
    // widget.
    bool PreParse(Containers::IConstNamedAttributes const& attributes);
    // The tag's handlers on the handler's parser: the opening and the common widget close in
    // the build pass, the pre-parse in the pre-parse pass.
    void RegisterBuildHandlers();
    void RegisterPreParseHandlers();

    CCustomWidgetParser(CCustomWidgetParser const&) = delete;
    CCustomWidgetParser& operator=(CCustomWidgetParser const&) = delete;

private:
    // Null when there is no factory or it made no widget.
    std::unique_ptr<ICustomWidget> CreateWidget(Containers::IConstNamedAttributes const& attributes) const;

    Core::TOwnership<ICustomWidgetFactory const> m_Factory;
    CSkinUIElementsHandler* m_Handler;
    Core::CCharString m_Name;
};
}
