#pragma once

#include "Vela/Core/ICommand.h"

#include <memory>

namespace Vela::GUI
{
class IChildCreate;
}

namespace Vela::AppEngine
{
// Where a skin pass queues the openings of the native widgets, adapters and tooltips it
// creates, until its "Building widgets..." step runs them. Entries are keyed by the object
// that the command creates.
// Thread: GUI, the thread that loads the skin; no lock.
class ISkinWidgetOpenList
{
public:
    // Appends the entry; the list owns the command.
    virtual void AddOpenedWidget(GUI::IChildCreate& widget, std::unique_ptr<Core::ICommand> command) = 0;
    // Deletes the command of the first entry of the widget unrun and forgets the entry;
    // nothing for a widget without one.
    virtual void RemoveOpenedWidget(GUI::IChildCreate& widget) = 0;
    virtual ~ISkinWidgetOpenList() = default;
};
}
