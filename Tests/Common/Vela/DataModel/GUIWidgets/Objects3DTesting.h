#pragma once

#include "Support/C3DRecordingDrawing.h"
#include "Support/NotificationCounter.h"
#include "Vela/GUI/OpenGL/I3DObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// What the 3D objects' tests share: the recorded drawing they draw into, tables of changes and
// the change events they fire.
namespace Vela::DataModel::GUIWidgets::Testing
{
using GUI::OpenGL::I3DDrawing;
using Strings = std::vector<std::string>;
using Vela::Testing::C3DRecordedVertex;
using Vela::Testing::C3DRecordingDrawing;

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
