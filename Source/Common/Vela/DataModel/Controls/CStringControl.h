#pragma once

#include "Vela/Core/TIConnect.h"
#include "Vela/DataModel/Controls/CBaseStringViewer.h"

namespace Vela::DataModel::Controls
{
// The string of editable text views and edit boxes; their widget owns it. Its gesture reaches
// the object once per begin and end; reconnecting or destroying it does not end the object's.
// Thread: GUI.
class CStringControl : public CBaseStringViewer, public virtual CStringObject, public Core::TIConnect<CStringObject>
{
public:
    explicit CStringControl(CStringObject& string);

    // The object decides whether the text changed and notifies.
    void SetValue(char const* text) override;
    void BeginCapture() override;
    void EndCapture() override;
    void Connect(CStringObject& string) override;

private:
    CStringObject* m_WritableString;
};
}
