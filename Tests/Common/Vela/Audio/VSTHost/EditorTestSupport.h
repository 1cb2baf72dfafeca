#pragma once

#include "FakeVSTEffect/CFakeVSTEffect.h"
#include "Platform/VST2/AEffectOpcodes.h"
#include "Vela/Audio/VSTHost/CVSTEditorAdapter.h"
#include "Vela/Core/INotify.h"

#include <gtest/gtest.h>

#include <thread>

// What the editor adapter's tests share: a size-event listener, scripted rectangles and the
// fixture over the fake effect.
namespace Vela::Testing::EditorTest
{
using Vela::Audio::VSTHost::CVSTEditorAdapter;
using Vela::Tests::CFakeVSTEffect;
namespace VST2 = Platform::VST2;

// Counts the size events of an editor and remembers the thread of the last one.
class CSizeListener : public Vela::Core::INotify
{
public:
    explicit CSizeListener(CVSTEditorAdapter& editor)
        : m_Editor(editor)
    {
        m_Editor.GetSizeChangedEvent().AddListener(this);
    }
    ~CSizeListener() override
    {
        Vela::Core::INotify* self = this;
        m_Editor.GetSizeChangedEvent().RemoveListener(self, false);
    }
    CSizeListener(CSizeListener const&) = delete;
    CSizeListener& operator=(CSizeListener const&) = delete;

    void OnNotify() override
    {
        ++m_Count;
        m_Thread = std::this_thread::get_id();
    }
    int Take()
    {
        int const count = m_Count;
        m_Count = 0;
        return count;
    }
    std::thread::id GetThread() const { return m_Thread; }

private:
    CVSTEditorAdapter& m_Editor;
    int m_Count = 0;
    std::thread::id m_Thread;
};

inline VST2::ERect Rect(int width, int height)
{
    return VST2::ERect{0, 0, static_cast<VST2::VstInt16>(height), static_cast<VST2::VstInt16>(width)};
}

// A fake that answers rectAfterOpen from effEditOpen on.
inline CFakeVSTEffect::SScript EditorScript(bool rectBeforeOpen, VST2::ERect before, VST2::ERect afterOpen)
{
    CFakeVSTEffect::SScript script;
    script.m_Flags = VST2::effFlagsHasEditor;
    script.m_Rect = before;
    script.m_HasRect = rectBeforeOpen;
    script.m_OnDispatch = [afterOpen](CFakeVSTEffect& effect, VST2::VstInt32 opcode)
    {
        if (opcode != VST2::effEditOpen)
            return;
        effect.GetScript().m_Rect = afterOpen;
        effect.GetScript().m_HasRect = true;
    };
    return script;
}

inline int s_Parent = 0;
inline void* const kParentView = &s_Parent;

// An open-able editor over a fake whose rectangle is 300 x 200, routed by its host callback.
class CEditorFixture : public testing::Test
{
protected:
    CEditorFixture() { fake.SetEditorAdapter(&editor); }

    CFakeVSTEffect fake{EditorScript(true, Rect(300, 200), Rect(300, 200))};
    CVSTEditorAdapter editor{fake.GetEffect()};
    CSizeListener sized{editor};
};
}
