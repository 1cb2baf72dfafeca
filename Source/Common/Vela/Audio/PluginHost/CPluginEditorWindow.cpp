#include "Vela/Audio/PluginHost/CPluginEditorWindow.h"

#include "Vela/Core/TScopedValue.h"
#include "Vela/GUI/MacOSX/OSXViewUtils.h"

#include <cstdint>

namespace Vela::Audio::PluginHost
{
namespace
{
char const* const kLoadingTitle = "Loading...";
char const* const kUnnamedPlugin = "Plug-In";
}

CPluginEditorWindow::CPluginEditorWindow() = default;

CPluginEditorWindow::~CPluginEditorWindow()
{
    // The base's destructor closes the native window without telling the events target: the
    // editor goes first, so that the plug-in takes its own windows out of ours.
    DetachEditor();
}

void CPluginEditorWindow::SetTitlePrefix(char const* prefix)
{
    if (m_TitlePrefix == prefix)
        return;
    m_TitlePrefix = prefix;
    ApplyTitle();
}

bool CPluginEditorWindow::SetEditor(Plugin::IPluginEditor* editor, DSP::IConstFilterProductInfo const* productInfo,
                                    Platform::ObjC::Object* parent)
{
    if (m_Editor != nullptr)
    {
        DetachEditor();
        Destroy();
    }
    m_Editor = editor;
    if (m_Editor == nullptr)
        return false;
    m_SizeSubscription.Subscribe(&m_Editor->GetSizeChangedEvent(), &m_SizeCommand);
    SetTitle(kLoadingTitle);
    bool const opened = CreateInNativeParent(parent);
    m_PluginName = productInfo != nullptr ? productInfo->GetName() : kUnnamedPlugin;
    ApplyTitle();
    return opened;
}

void CPluginEditorWindow::Destroy()
{
    CloseEditor();
    CFrameWindow::Destroy();
}

void CPluginEditorWindow::CloseEditor()
{
    if (m_Editor == nullptr)
        return;
    // A closed editor reports the size 0 x 0, which is no size for the window that goes.
    Core::TScopedValue<bool> const closing(m_ClosingEditor, true);
    m_Editor->Close();
}

void CPluginEditorWindow::DetachEditor()
{
    if (m_Editor == nullptr)
        return;
    m_SizeSubscription.Reset();
    CloseEditor();
    m_Editor = nullptr;
}

void CPluginEditorWindow::OnIdle()
{
    if (m_Editor != nullptr)
        m_Editor->Idle();
}

void CPluginEditorWindow::OnEditorSizeChanged()
{
    GUI::IWidget* const content = GetContentWidget();
    if (content != nullptr && m_Editor != nullptr && !m_ClosingEditor)
        content->SetSize(m_Editor->GetSize());
}

void CPluginEditorWindow::ApplyTitle()
{
    Core::CCharString title(m_TitlePrefix);
    title.Append(m_PluginName, false);
    SetTitle(title.GetString());
}

CPluginEditorWindow::CWindowEvents::CWindowEvents(GUI::IWidgetEventsTarget& forward, CPluginEditorWindow& window)
    : CWidgetEventsTarget(forward)
    , m_Window(window)
{
}

CPluginEditorWindow::CWindowEvents::~CWindowEvents()
{
    StopIdleTimer();
}

bool CPluginEditorWindow::CWindowEvents::OnQuery(GUI::IEvent const&)
{
    // A window created again over a running timer keeps that one: never two.
    if (m_IdleCommand == nullptr)
    {
        m_IdleCommand = new Core::TCommand<CPluginEditorWindow>(&CPluginEditorWindow::OnIdle, &m_Window);
        m_Window.GetTimerProvider().AddTimer(kIdlePeriodMilliseconds, m_IdleCommand);
    }
    Plugin::IPluginEditor* const editor = m_Window.m_Editor;
    GUI::IWidget* const content = m_Window.GetContentWidget();
    if (editor == nullptr || content == nullptr)
        return false;
    std::uintptr_t const parentView = GUI::OSXGUIUtils::GetViewWindowSystemId(content->GetNativeView());
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the editor takes the window system's id as its parent view.
    return editor->Open(reinterpret_cast<void*>(parentView));
}

void CPluginEditorWindow::CWindowEvents::OnNotify(GUI::IEvent const&)
{
    m_Window.CloseEditor();
    StopIdleTimer();
}

void CPluginEditorWindow::CWindowEvents::StopIdleTimer()
{
    if (m_IdleCommand == nullptr)
        return;
    m_Window.GetTimerProvider().RemoveTimer(m_IdleCommand, true);
    m_IdleCommand = nullptr;
}
}
