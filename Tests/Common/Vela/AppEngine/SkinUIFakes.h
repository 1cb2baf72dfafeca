#pragma once

#include "Vela/AppEngine/SkinUI/CGUISkinData.h"
#include "Vela/AppEngine/SkinUI/ISkinWindow.h"
#include "Vela/Core/ICommand.h"
#include "Vela/Core/IDisconnect.h"
#include "Vela/Core/IMessageLog.h"
#include "Vela/GUI/CLightWidget.h"
#include "Vela/GUI/MacOSX/CWidget.h"
#include "Vela/Graphics/CColorDrawer.h"
#include "Vela/Graphics/I2DGraphics.h"
#include "Vela/Layout/CGroupLayoutCell.h"

#include <memory>
#include <string>
#include <vector>

// Fakes of the objects a skin build creates and releases, each writing "<name> <call>" lines
// into one journal, so that tests read the order of openings, unhookings and deletions.
namespace Vela::AppEngine::Testing
{
using CSkinJournal = std::vector<std::string>;

// The items of that class, in order.
template <class Item, class Base>
std::vector<Item*> OfClass(std::vector<Base*> const& items)
{
    std::vector<Item*> found;
    for (Base* const item : items)
        if (auto* const typed = dynamic_cast<Item*>(item))
            found.push_back(typed);
    return found;
}

// A native widget that records its openings and stacking instead of making a view.
class CRecordingWidget : public GUI::CWidget
{
public:
    CRecordingWidget(CSkinJournal& journal, std::string name)
        : m_Journal(journal)
        , m_Name(std::move(name))
    {
    }
    ~CRecordingWidget() override { m_Journal.push_back(m_Name + " deleted"); }

    bool CreateInWidget(GUI::IWidget& parent) override
    {
        m_Journal.push_back(m_Name + " in " + NameOf(parent));
        return true;
    }
    bool CreateInLightWidget(GUI::ILightWidget& parent) override
    {
        m_Journal.push_back(m_Name + " in light " + NameOf(parent));
        return true;
    }
    void PlaceAbove(GUI::IWidget& sibling) override { m_Journal.push_back(m_Name + " above " + NameOf(sibling)); }

    std::string const& GetName() const { return m_Name; }

protected:
    // A plain view, for the tests that show what a skin put into its window.
    bool DoCreateInWidget(GUI::IWidget& parent) override { return CreatePlainViewInWidget(parent); }

private:
    template <class Object>
    static std::string NameOf(Object& object);

    CSkinJournal& m_Journal;
    std::string m_Name;
};

// A light widget that records being taken out of its parent and its deletion.
class CRecordingLightWidget : public GUI::CLightWidget
{
public:
    CRecordingLightWidget(CSkinJournal& journal, std::string name)
        : m_Journal(journal)
        , m_Name(std::move(name))
    {
    }
    ~CRecordingLightWidget() override { m_Journal.push_back(m_Name + " deleted"); }

    Graphics::I2DGraphics* GetDrawer() override { return &m_Drawer; }
    void SetParent(GUI::ILightWidget* parent, bool owned) override
    {
        if (parent == nullptr && GetParent() != nullptr)
            m_Journal.push_back(m_Name + " unparented");
        CLightWidget::SetParent(parent, owned);
    }

    std::string const& GetName() const { return m_Name; }

private:
    CSkinJournal& m_Journal;
    std::string m_Name;
    Graphics::CColorDrawer m_Drawer{Graphics::CRGBColor(0, 0, 0), true};
};

template <class Object>
std::string CRecordingWidget::NameOf(Object& object)
{
    if (auto const* const widget = dynamic_cast<CRecordingWidget const*>(&object))
        return widget->GetName();
    if (auto const* const widget = dynamic_cast<CRecordingLightWidget const*>(&object))
        return widget->GetName();
    return "?";
}

// A group cell that records its layout switch, its detachment and its deletion.
class CRecordingCell : public Layout::CGroupLayoutCell
{
public:
    CRecordingCell(CSkinJournal& journal, std::string name)
        : CGroupLayoutCell(-1, -1, 0, 0, 0, Layout::kLayoutVertical)
        , m_Journal(journal)
        , m_Name(std::move(name))
    {
    }
    ~CRecordingCell() override { m_Journal.push_back(m_Name + " deleted"); }

    void SetLayoutActive(bool active) override
    {
        m_Journal.push_back(m_Name + (active ? " layout on" : " layout off"));
        CGroupLayoutCell::SetLayoutActive(active);
    }
    void Detach() override
    {
        m_Journal.push_back(m_Name + " detached");
        CGroupLayoutCell::Detach();
    }

private:
    CSkinJournal& m_Journal;
    std::string m_Name;
};

// Records "<name> <call>" when run, disconnected or deleted.
class CRecordingCommand : public Core::ICommand, public Core::IDisconnect
{
public:
    CRecordingCommand(CSkinJournal& journal, std::string name)
        : m_Journal(journal)
        , m_Name(std::move(name))
    {
    }
    ~CRecordingCommand() override { m_Journal.push_back(m_Name + " deleted"); }

    void Execute() override { m_Journal.push_back(m_Name + " ran"); }
    void Disconnect() override { m_Journal.push_back(m_Name + " disconnected"); }

private:
    CSkinJournal& m_Journal;
    std::string m_Name;
};

// Writes each message as "log <text>" into the journal, between the fakes' lines.
class CJournalLog : public Core::IMessageLog
{
public:
    explicit CJournalLog(CSkinJournal& journal)
        : m_Journal(journal)
    {
    }

    void AddMessage(unsigned, char const* text, unsigned) override
    {
        m_Journal.push_back(std::string("log ") + (text != nullptr ? text : ""));
    }

private:
    CSkinJournal& m_Journal;
};

// Releases the skin data as it goes: declared after the objects that its model's wrappers
// read (refused ones too) and that its widgets live in, it goes before them.
class CSkinDataRelease
{
public:
    explicit CSkinDataRelease(CGUISkinData& data)
        : m_Data(data)
    {
    }
    ~CSkinDataRelease() { m_Data.Release(); }
    CSkinDataRelease(CSkinDataRelease const&) = delete;
    CSkinDataRelease& operator=(CSkinDataRelease const&) = delete;

private:
    CGUISkinData& m_Data;
};

// A skin window that keeps its skin data and counts the requests for it; it never makes a
// view.
class CRecordingSkinWindow : public GUI::CWidget, public ISkinWindow
{
public:
    explicit CRecordingSkinWindow(Core::IMessageLog* log)
        : m_SkinData(nullptr, nullptr, log)
    {
    }
    // The model's wrappers of the window's properties go before the window's events.
    ~CRecordingSkinWindow() override { m_SkinData.Release(); }

    void SetAuthor(char const*) override {}
    void SetComment(char const*) override {}
    void SetName(char const*) override {}
    void SetLanguageVersion(char const*) override {}
    void SetEngineLanguageVersion(char const*) override {}
    void SetShowInfos(bool) override {}
    void SetShowWarnings(bool) override {}
    ISkinUI& GetSkinData() override
    {
        ++m_SkinDataRequests;
        return m_SkinData;
    }
    ISkinUI const& GetSkinData() const override { return m_SkinData; }
    void SetRefreshPriority(int) override {}
    bool IsLoaded() const override { return false; }
    Core::IEventProvider& GetLoadedChangedEvent() override { return m_LoadedChanged; }
    void SetBackground(std::unique_ptr<Graphics::I2DGraphics>) override {}
    void SetOpacity(double) override {}
    double GetOpacity() const override { return 1.0; }
    void SetRightClickAction(DataModel::Objects::IConstAction*) override {}

    CGUISkinData m_SkinData;
    int m_SkinDataRequests = 0;

protected:
    // A plain view, for the tests that show what a skin put into its window.
    bool DoCreateInWidget(GUI::IWidget& parent) override { return CreatePlainViewInWidget(parent); }

private:
    Core::CEventProvider m_LoadedChanged;
};
}
