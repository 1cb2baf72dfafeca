#pragma once

#include "Support/ThreadInvokerProbes.h"
#include "Vela/AppEngine/CSkinModel.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/DataModel/Objects/CAction.h"
#include "Vela/DataModel/Objects/CCaptureCurve.h"
#include "Vela/DataModel/Objects/CCaptureCustomProperty.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/Objects/CCaptureString.h"
#include "Vela/DataModel/Objects/CCaptureSurface.h"
#include "Vela/System/CMessageLoopThread.h"

#include <initializer_list>

namespace Vela::AppEngine::Testing
{
// A skin model served by a message loop thread of its own. With objects it holds, exposed:
// "gain" (writable parameter, 0 to 100), "level" (read-only parameter), "shape" (writable
// curve), "plane" (read-only surface), "label" (writable string, "initial"), "setting"
// (writable custom property) and "go" (an action); and "hidden", a writable string that is
// not exposed. Everything is touched on the model's thread only.
class CModelOnItsThread
{
public:
    // A null name leaves the model unnamed; the log receives the model's duplicates.
    CModelOnItsThread(char const* name, bool withObjects, Core::IMessageLog* log = nullptr)
        : model(nullptr, &loop, log)
    {
        Vela::Testing::RunOn(loop,
                             [&]
                             {
                                 if (name != nullptr)
                                     model.SetName(name);
                                 if (withObjects)
                                     AddObjects();
                             });
    }

    // The model's objects go on its own thread, so proxies among them end there.
    ~CModelOnItsThread()
    {
        Vela::Testing::RunOn(loop, [&] { model.DeleteAllObjects(); });
    }

    // The object filed under the identifier as the interface, or null, looked up on the
    // model's thread.
    template <class Interface>
    Interface* Find(char const* identifier)
    {
        Interface* found = nullptr;
        Vela::Testing::RunOn(loop,
                             [&] { found = FindModelObject<Interface>(model.GetAllObjects(), identifier, false); });
        return found;
    }

    System::CMessageLoopThread loop;
    DataModel::Objects::CCaptureParam gain;
    DataModel::Objects::CCaptureParam level;
    DataModel::Objects::CCaptureCurve shape;
    DataModel::Objects::CCaptureSurface plane;
    DataModel::Objects::CCaptureString label;
    DataModel::Objects::CCaptureString hidden;
    DataModel::Objects::CCaptureCustomProperty setting;
    DataModel::Objects::CAction go{nullptr, false};
    CSkinModel model;

private:
    void AddObjects()
    {
        gain.GetWritableInfo().SetMax(100.0);
        label.SetValue("initial");
        hidden.SetValue("secret");
        model.AddCaptureParam("gain", &gain, 1, false);
        model.AddConstParam("level", &level, 1, false);
        model.AddCurve("shape", &shape, 1, false);
        model.AddConstSurface("plane", &plane, 1, false);
        model.AddString("label", &label, 1, false);
        model.AddString("hidden", &hidden, 1, false);
        model.AddCustomProperty("setting", &setting, 1, false);
        model.AddAction("go", &go, false);
        for (char const* identifier : {"gain", "level", "shape", "plane", "label", "setting", "go"})
            model.Expose(identifier);
    }
};
}
