#pragma once

#include "Support/C3DRecordingDrawing.h"
#include "Vela/GUI/OpenGL/C3DObjectBase.h"

#include <sstream>
#include <string>

namespace Vela::GUI::OpenGL::Testing
{
// A 3D object that writes its name and opacity into a recording drawing's log when it draws
// (nothing into any other drawing), and counts its deletion.
class C3DProbeObject : public C3DObjectBase
{
public:
    C3DProbeObject(std::string name, int& deleted)
        : m_Name(std::move(name))
        , m_Deleted(deleted)
    {
    }
    ~C3DProbeObject() override { ++m_Deleted; }

protected:
    void DrawContent(I3DDrawing& drawing) override
    {
        auto* const recording = dynamic_cast<Vela::Testing::C3DRecordingDrawing*>(&drawing);
        if (recording == nullptr)
            return;
        std::ostringstream entry;
        entry << m_Name << ' ' << GetOpacity();
        recording->m_Calls.push_back(entry.str());
    }

private:
    std::string m_Name;
    int& m_Deleted;
};
}
