/*
 * Holds what one loaded skin is built of and takes it apart in a fixed order. The Add methods keep
 * the cells, widgets and commands in the order they come. Clear takes them out of use while they
 * still exist; Release calls it before it deletes them. Gestures of the capture sources reach one
 * count through two commands, which turns overlapping gestures into one begin and one end event.
 */
#include "Vela/AppEngine/SkinUI/CGUISkinData.h"

#include "Vela/AppEngine/SkinUI/ISkinWidgetOpenList.h"
#include "Vela/GUI/IChildCreate.h"
#include "Vela/GUI/ILightWidget.h"
#include "Vela/Graphics/FontFiles.h"
#include "Vela/Layout/ILayoutCell.h"

#include <algorithm>

namespace Vela::AppEngine
{
namespace
{
// Deletes the owned objects last to first: later ones may point into earlier ones. Each
// leaves the list before it dies.
template <class Object>
void DeleteLastToFirst(std::vector<std::unique_ptr<Object>>& objects)
{
    // A plain clear would not do: the standard leaves open in which order a vector destroys its
    // elements.
    while (!objects.empty())
    {
        std::unique_ptr<Object> const last = std::move(objects.back());
        objects.pop_back();
    }
}
}

CGUISkinData::CGUISkinData(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
                           Core::IMessageLog* log)
    : m_Model(timerProvider, threadInvoker, log)
{
}

CGUISkinData::~CGUISkinData()
{
    // Destroying the members alone would neither run the reset commands nor unload the font files.
    Release();
}

void CGUISkinData::BeginCapture()
{
    // Two overlapping gestures take the count through 1, 2, 1, 0: the begin event fires at 1 on
    // the way up, the end event at 0.
    if (++m_GestureCount == 1)
        m_BeginCaptureEvent.Notify();
}

void CGUISkinData::EndCapture()
{
    // Without this test a stray end would take the count to -1, and the next begin would reach 0
    // and notify nobody.
    if (m_GestureCount < 1)
        return;
    if (--m_GestureCount == 0)
        m_EndCaptureEvent.Notify();
}

void CGUISkinData::AddFontFile(char const* path)
{
    m_FontFiles.emplace_back(path != nullptr ? path : "");
}

void CGUISkinData::AddWidget(std::unique_ptr<GUI::IChildCreate> widget)
{
    m_Widgets.push_back(std::move(widget));
}

void CGUISkinData::AddLightWidget(std::unique_ptr<GUI::ILightWidget> widget)
{
    m_LightWidgets.push_back(std::move(widget));
}

void CGUISkinData::AddLayoutCell(std::unique_ptr<Layout::ILayoutCell> cell)
{
    m_LayoutCells.push_back(std::move(cell));
}

void CGUISkinData::AddDisconnectable(Core::IDisconnect& object)
{
    m_Disconnectables.push_back(&object);
}

void CGUISkinData::AddResetCommand(std::unique_ptr<Core::ICommand> command)
{
    m_ResetCommands.push_back(std::move(command));
}

void CGUISkinData::AddCaptureSource(Core::IConstCapture& source)
{
    // A source added twice has two hooks and counts twice; RemoveCaptureSource drops both.
    m_CaptureHooks.push_back({&source,
                              {&source.GetBeginCaptureEventProvider(), &m_CountUp},
                              {&source.GetEndCaptureEventProvider(), &m_CountDown}});
}

void CGUISkinData::RemoveCaptureSource(Core::IConstCapture& source)
{
    m_CaptureHooks.erase(std::remove_if(m_CaptureHooks.begin(), m_CaptureHooks.end(),
                                        [&source](CCaptureHook const& hook) { return hook.source == &source; }),
                         m_CaptureHooks.end());
}

void CGUISkinData::Clear()
{
    m_Model.Clear();
    for (auto cell = m_LayoutCells.rbegin(); cell != m_LayoutCells.rend(); ++cell)
        (*cell)->SetLayoutActive(false);
    for (auto cell = m_LayoutCells.rbegin(); cell != m_LayoutCells.rend(); ++cell)
        (*cell)->Detach();
    // Owned by the skin data, not by the parent: the parent must not delete it.
    for (auto widget = m_LightWidgets.rbegin(); widget != m_LightWidgets.rend(); ++widget)
        (*widget)->SetParent(nullptr, true);
    // Taken out first, so that a reset command that clears the skin again finds none to run.
    auto commands = std::move(m_ResetCommands);
    // A moved-from vector's content is unspecified; emptied here, it can take commands added
    // during the run, which wait for the next Clear.
    m_ResetCommands.clear();
    for (std::unique_ptr<Core::ICommand>& command : commands)
    {
        command->Execute();
        command.reset();
    }
}

void CGUISkinData::Release()
{
    // The hooks go first, so that a gesture ending during the teardown no longer reaches
    // EndCapture.
    m_CaptureHooks.clear();
    m_GestureCount = 0;
    Clear();
    m_Model.DeleteAllObjects();
    DeleteLastToFirst(m_LayoutCells);
    while (!m_Disconnectables.empty())
    {
        // The pointers are borrowed: each object must still be alive here, and none is deleted.
        Core::IDisconnect* const object = m_Disconnectables.back();
        m_Disconnectables.pop_back();
        object->Disconnect();
    }
    DeleteLastToFirst(m_Widgets);
    DeleteLastToFirst(m_LightWidgets);
    for (Core::CCharString const& path : m_FontFiles)
        Graphics::UnloadFontFile(path.GetString());
    m_FontFiles.clear();
    m_PictureBudget.Clear();
}

void CGUISkinData::CloseOpenedWidgets(ISkinWidgetOpenList& list)
{
    for (std::unique_ptr<GUI::IChildCreate> const& widget : m_Widgets)
        list.RemoveOpenedWidget(*widget);
}
}
