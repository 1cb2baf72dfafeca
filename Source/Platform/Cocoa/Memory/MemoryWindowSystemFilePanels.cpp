/*
 * Answers file panels from a script and records what each one showed and how it ended.
 * BeginFilePanel stores the opening state, then hands steps to Perform until the run stops;
 * EndFilePanel fills in the answer and the path. An open entry pairs the address of a run with the
 * index of its record. The script is separate from the one for alerts.
 */
#include "Platform/Cocoa/Memory/MemoryWindowSystem.h"

namespace Platform::Cocoa
{
FilePanelScriptEntry ChooseInFilePanel(std::string path)
{
    FilePanelScriptEntry entry;
    entry.m_Kind = FilePanelScriptEntry::Kind::Choose;
    entry.m_Path = std::move(path);
    return entry;
}

FilePanelScriptEntry CancelFilePanel()
{
    FilePanelScriptEntry entry;
    entry.m_Kind = FilePanelScriptEntry::Kind::Cancel;
    return entry;
}

FilePanelScriptEntry CloseFilePanel()
{
    FilePanelScriptEntry entry;
    entry.m_Kind = FilePanelScriptEntry::Kind::Close;
    return entry;
}

FilePanelScriptEntry ActInFilePanel(std::function<void(CMemorySurface& panel, IFilePanelRun& run)> action)
{
    FilePanelScriptEntry entry;
    entry.m_Kind = FilePanelScriptEntry::Kind::Act;
    entry.m_Action = std::move(action);
    return entry;
}

void CMemoryWindowSystem::ScriptFilePanels(std::vector<FilePanelScriptEntry> entries)
{
    // Added at the end, after steps that no panel has used yet.
    for (FilePanelScriptEntry& entry : entries)
        m_FilePanelScript.push_back(std::move(entry));
}

void CMemoryWindowSystem::ResetFilePanels()
{
    m_FilePanelScript.clear();
    m_FilePanels.clear();
    m_OpenFilePanels.clear();
}

void CMemoryWindowSystem::BeginFilePanel(IFilePanelRun& run)
{
    // Filled before the first step runs, so the record keeps the content and listing the panel
    // opened with, whatever the steps change.
    FilePanelRecord record;
    record.m_Content = run.GetContent();
    record.m_Start = run.GetListing();
    m_FilePanels.push_back(std::move(record));
    std::size_t const index = m_FilePanels.size() - 1;
    m_OpenFilePanels.emplace_back(&run, index);
    while (run.IsRunning())
    {
        if (m_FilePanelScript.empty())
        {
            // The mark tells this cancel, made because the script ran out, from one that the
            // script asked for.
            m_FilePanels[index].m_Unscripted = true;
            run.Cancel();
            return;
        }
        // Removed before it is performed, since an action may itself open a panel or add steps,
        // and either changes the script.
        FilePanelScriptEntry const entry = std::move(m_FilePanelScript.front());
        m_FilePanelScript.erase(m_FilePanelScript.begin());
        Perform(entry, run);
    }
}

void CMemoryWindowSystem::Perform(FilePanelScriptEntry const& entry, IFilePanelRun& run)
{
    switch (entry.m_Kind)
    {
    case FilePanelScriptEntry::Kind::Choose:
        run.Choose(entry.m_Path);
        break;
    case FilePanelScriptEntry::Kind::Cancel:
        run.Cancel();
        break;
    case FilePanelScriptEntry::Kind::Close:
        // This window system made every surface there is.
        if (auto* const surface = static_cast<CMemorySurface*>(run.GetSurface()))
            surface->RequestClose();
        break;
    case FilePanelScriptEntry::Kind::Act:
        // Without a surface, or with an empty function, the step is used up and does nothing.
        if (auto* const surface = static_cast<CMemorySurface*>(run.GetSurface()); surface != nullptr && entry.m_Action)
            entry.m_Action(*surface, run);
        break;
    }
}

// Finds the entry by the address of the run; a run that is not in the list leaves the records
// alone.
void CMemoryWindowSystem::EndFilePanel(IFilePanelRun const& run, std::int64_t answer, std::string const& path)
{
    for (auto open = m_OpenFilePanels.begin(); open != m_OpenFilePanels.end(); ++open)
    {
        if (open->first != &run)
            continue;
        FilePanelRecord& record = m_FilePanels[open->second];
        record.m_Answer = answer;
        record.m_Filename = path;
        record.m_Ended = true;
        m_OpenFilePanels.erase(open);
        return;
    }
}
}
