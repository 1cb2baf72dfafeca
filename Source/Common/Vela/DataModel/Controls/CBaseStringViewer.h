#pragma once

#include "Vela/Core/CCapture.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Objects/IConstStringInfo.h"
#include "Vela/DataModel/TICaptureObject.h"

namespace Vela::DataModel::Controls
{
using CConstStringObject = TIConstCaptureObject<char const*, Objects::IConstStringInfo>;
using CStringObject = TICaptureObject<char const*, Objects::IConstStringInfo>;

// A string object that stands for another one and can be switched to a third without its
// users seeing more than a changed text. Text and description are the connected object's;
// the capture state is the viewer's own. The object is borrowed and must outlive the viewer
// or be replaced first.
// Thread: GUI.
class CBaseStringViewer : public virtual CConstStringObject
{
public:
    // Notified for every change of the connected object, and by a connection to an object
    // whose text differs.
    Core::IEventProvider& GetValueChangedEventProvider() override;
    char const* GetValue() const override;
    IConstObjectInfo const& GetObjectInfo() const override;
    Objects::IConstStringInfo const& GetInfo() const override;
    Core::IEventProvider& GetBeginCaptureEventProvider() override;
    Core::IEventProvider& GetEndCaptureEventProvider() override;
    // The widget's own gesture, not the object's: always false for a plain viewer.
    bool IsCaptured() const override;

protected:
    explicit CBaseStringViewer(CConstStringObject& string);

    void ConnectString(CConstStringObject& string);
    // The widget's own gesture, for the control.
    Core::CCapture& GetGesture();

private:
    Core::CCapture m_Gesture;
    Core::CEventProvider m_ValueChanged;
    CConstStringObject* m_String;
    Core::TCommand<Core::CEventProvider> m_ValueListener{&Core::CEventProvider::OnNotify, &m_ValueChanged};
    Core::CSubscription m_ValueSubscription;
};
}
