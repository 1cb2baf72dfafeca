#pragma once

#include "Support/NotificationCounter.h"
#include "Vela/GUI/OpenGL/I3DObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

// What the 3D objects' tests share: tables of changes and the change events they fire.
namespace Vela::DataModel::GUIWidgets::Testing
{
struct C3DChangeStep
{
    char const* name;
    std::function<void()> change;
    int changes;
};

// Runs the steps in order, each firing the object's change event as often as it says.
inline void ExpectChangeEvents(GUI::OpenGL::I3DObject& object, std::initializer_list<C3DChangeStep> steps)
{
    Vela::Testing::CNotificationCounter changes(object.GetChangedEvent());
    for (C3DChangeStep const& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(step.changes, changes.Take());
    }
}
}
