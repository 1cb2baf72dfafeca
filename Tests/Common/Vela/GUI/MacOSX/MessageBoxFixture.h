/*
 * Keeps one message-box test from touching the next: records are reset before and after each test,
 * and the global tick source is taken back at the end. A test scripts the user's answers, opens a
 * box built by MakeBox, then reads the records it left.
 */
#pragma once

#include "Platform/Cocoa/Memory/MemoryWindowSystem.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Support/TestWindowSystem.h"
#include "Vela/GUI/CMessageBoxDescription.h"

#include <gtest/gtest.h>

#include <vector>

// What the message-box tests share: the in-memory window system answering the boxes from the
// test's script, its scripted waits stepping the clock the run loops read.
namespace Vela::GUI::Testing
{
using Platform::Cocoa::AlertRecord;
using Platform::Cocoa::AlertScriptEntry;

class CMessageBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_System = Vela::Testing::InstallTestWindowSystem();
        ASSERT_NE(nullptr, m_System);
        m_System->ResetAlerts();
        Platform::Cocoa::SetTickSource(&Platform::Cocoa::CMemoryWindowSystem::ReadAlertClock);
    }

    void TearDown() override
    {
        // A failed ASSERT in SetUp skips the test body but TearDown still runs, so the pointer can
        // be null here.
        if (m_System != nullptr)
            m_System->ResetAlerts();
        Platform::Cocoa::SetTickSource(nullptr);
    }

    void Script(std::vector<AlertScriptEntry> entries) { m_System->ScriptAlerts(std::move(entries)); }

    std::vector<AlertRecord> const& GetAlerts() const { return m_System->GetAlerts(); }

    static CMessageBoxDescription MakeBox(std::int32_t buttonCount, std::int32_t timeOut = 0, std::int32_t style = 1)
    {
        CMessageBoxDescription box;
        box.m_Message = "The body";
        box.m_Title = "The headline";
        box.m_ButtonTitles[0] = "First";
        box.m_ButtonTitles[1] = "Second";
        box.m_ButtonTitles[2] = "Third";
        box.m_ButtonTitles[3] = "Fourth";
        // The count is set apart from the four titles, so a test can ask for 6, 0 or -3 buttons.
        box.m_ButtonCount = buttonCount;
        box.m_TimeOut = timeOut;
        box.m_Style = style;
        return box;
    }

    Platform::Cocoa::CMemoryWindowSystem* m_System = nullptr;
};
}
