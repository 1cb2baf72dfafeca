#pragma once

#include "Platform/Cocoa/MenuScript.h"

#include <deque>
#include <vector>

// The in-memory window system's answers to pop-up menus: the entries a test queues, taken one
// per menu, and the records of the menus that opened. A menu that finds no entry is dismissed
// at once and recorded as unscripted, so that no menu blocks a test. A test that drives the
// menus by its own input records switches the script off.
namespace Platform::Cocoa
{
class CMemoryMenuScript : public IMenuScript
{
public:
    // Queues a choice of the item at the path (the top menu's index, then the sub-menu's),
    // made once the run loop's clock moved by the wait.
    void Choose(std::vector<int> path, double wait = 0.0);
    // Queues a dismissal, made once the wait is over.
    void Dismiss(double wait = 0.0);
    // With input driven, the window system gives no script: menus open on their surfaces and
    // track the input records that the test delivers.
    void SetInputDriven(bool inputDriven) { m_InputDriven = inputDriven; }
    bool IsInputDriven() const { return m_InputDriven; }
    // Forgets the entries and records, and drives the menus by the script again.
    void Reset();
    // The menus in the order they opened.
    std::vector<MenuRecord> const& GetRecords() const { return m_Records; }

    std::optional<MenuScriptEntry> TakeEntry() override;
    void Record(MenuRecord const& record) override { m_Records.push_back(record); }

private:
    std::deque<MenuScriptEntry> m_Entries;
    std::vector<MenuRecord> m_Records;
    bool m_InputDriven = false;
};
}
