#pragma once

#include "Platform/Cocoa/AppKit.h"
#include "Vela/Core/INotify.h"
#include "Vela/GUI/IMouseEvent.h"
#include "Vela/GUI/IMouseWheelEvent.h"
#include "Vela/GUI/MacOSX/CWidgetAdapter.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/GUI/OpenGL/CGUI3DObjectViewer.h"
#include "Vela/GUI/OpenGL/COpenGLWidget.h"

#include <GL/gl.h>

#include <string>
#include <vector>

// What the 3D view's tests share: mouse events made by hand, a log of the view's events and
// gestures, a 3D view that notes its Reshape and Render calls, and a viewer that counts its
// drawing passes.
namespace Vela::GUI::OpenGL::Testing
{
// The modifier and button indices of the mouse events.
int constexpr kShift = 1;
int constexpr kControl = 2;
int constexpr kLeftButton = 0;
int constexpr kRightButton = 1;

class CTestMouseEvent : public IMouseEvent
{
public:
    explicit CTestMouseEvent(Vela::Core::C2DPoint position, std::vector<int> modifiers = {},
                             std::vector<int> buttons = {kLeftButton})
        : m_Position(position)
        , m_Modifiers(std::move(modifiers))
        , m_Buttons(std::move(buttons))
    {
    }

    INativeEvent* GetNativeEvent() const override { return nullptr; }
    Vela::Core::C2DPoint GetPosition() const override { return m_Position; }
    bool IsModifierDown(int modifier) const override { return Contains(m_Modifiers, modifier); }
    bool IsButtonDown(int button) const override { return Contains(m_Buttons, button); }
    bool IsAnyButtonDown() const override { return !m_Buttons.empty(); }

private:
    static bool Contains(std::vector<int> const& values, int value)
    {
        for (int const held : values)
            if (held == value)
                return true;
        return false;
    }

    Vela::Core::C2DPoint m_Position;
    std::vector<int> m_Modifiers;
    std::vector<int> m_Buttons;
};

class CTestWheelEvent : public IMouseWheelEvent
{
public:
    CTestWheelEvent(int delta, bool shift)
        : m_Delta(delta)
        , m_Shift(shift)
    {
    }

    INativeEvent* GetNativeEvent() const override { return nullptr; }
    int GetWheelDelta() const override { return m_Delta; }
    bool IsModifierDown(int modifier) const override { return m_Shift && modifier == kShift; }

private:
    int m_Delta;
    bool m_Shift;
};

// Writes the name of each event it hears into a shared log.
class CEventLogger : public Vela::Core::INotify
{
public:
    CEventLogger(Vela::Core::IEventProvider& provider, std::string name, std::vector<std::string>& log)
        : m_Provider(provider)
        , m_Name(std::move(name))
        , m_Log(log)
    {
        m_Provider.AddListener(this);
    }
    ~CEventLogger() override
    {
        Vela::Core::INotify* self = this;
        m_Provider.RemoveListener(self, false);
    }
    CEventLogger(CEventLogger const&) = delete;
    CEventLogger& operator=(CEventLogger const&) = delete;

    void OnNotify() override { m_Log.push_back(m_Name); }

private:
    Vela::Core::IEventProvider& m_Provider;
    std::string m_Name;
    std::vector<std::string>& m_Log;
};

// Every event of the view and its gestures, by name ("tx"... "rz", "begin", "end").
class CViewLog
{
public:
    explicit CViewLog(COpenGLWidget& view)
        : m_Loggers{{view.GetTxChangedEvent(), "tx", m_Entries},
                    {view.GetTyChangedEvent(), "ty", m_Entries},
                    {view.GetTzChangedEvent(), "tz", m_Entries},
                    {view.GetRxChangedEvent(), "rx", m_Entries},
                    {view.GetRyChangedEvent(), "ry", m_Entries},
                    {view.GetRzChangedEvent(), "rz", m_Entries},
                    {view.GetCapture().GetBeginCaptureEventProvider(), "begin", m_Entries},
                    {view.GetCapture().GetEndCaptureEventProvider(), "end", m_Entries}}
    {
    }

    // The entries so far, the log starting again empty.
    std::vector<std::string> Take()
    {
        std::vector<std::string> entries;
        entries.swap(m_Entries);
        return entries;
    }

private:
    std::vector<std::string> m_Entries;
    CEventLogger m_Loggers[8];
};

// A 3D view that notes its Reshape, Render and drawRect: calls; it draws the default scene, or
// clears to red when asked, and notes what the frame buffer holds before it is shown.
class CProbeView : public COpenGLWidget
{
public:
    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> calls;
        calls.swap(m_Calls);
        return calls;
    }

    bool m_ClearToRed = false;
    int m_Draws = 0;
    // The middle pixel of the last frame before it was shown, RGBA, and its sample buffers.
    unsigned char m_Middle[4] = {};
    GLint m_SampleBuffers = -1;

protected:
    void Reshape() override
    {
        m_Calls.push_back("Reshape");
        COpenGLWidget::Reshape();
    }
    void Render() override
    {
        m_Calls.push_back("Render");
        if (!m_ClearToRed)
            COpenGLWidget::Render();
        else
        {
            glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        Vela::Core::C2DSize const size = GetSize();
        glReadPixels(size.GetWidth() / 2, size.GetHeight() / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, m_Middle);
        glGetIntegerv(GL_SAMPLE_BUFFERS, &m_SampleBuffers);
    }
    void Draw(Private::COSXNativeDrawEvent& event) override
    {
        ++m_Draws;
        COpenGLWidget::Draw(event);
    }

private:
    std::vector<std::string> m_Calls;
};

// A 3D object viewer that counts its drawing passes and lets the test draw its scene.
class CCountingViewer : public CGUI3DObjectViewer
{
public:
    using CGUI3DObjectViewer::CGUI3DObjectViewer;
    using CGUI3DObjectViewer::DrawScene;

    int m_Draws = 0;

protected:
    void Draw(Private::COSXNativeDrawEvent& event) override
    {
        ++m_Draws;
        CGUI3DObjectViewer::Draw(event);
    }
};
}
