#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/Core/CCharString.h"

#include <cstdint>
#include <functional>

namespace Vela::GUI
{
class IObject;
}

namespace Vela::GUI::Dialogs
{
// What the file-open and file-save dialogs share: a Cocoa file panel (of the class the derived
// class names), its title, initial folder and file, its allowed file types and the default
// extension of the answer. Callers make one for one run: on the stack for Show, kept until its
// end for Begin.
// Thread: GUI (Show blocks in the panel's modal run, Begin returns at once); the setters any
// thread before Show or Begin.
class CFileDialog
{
public:
    virtual ~CFileDialog();
    CFileDialog(CFileDialog const&) = delete;
    CFileDialog& operator=(CFileDialog const&) = delete;

    // UTF-8; null for none.
    void SetTitle(char const* title);
    // Normalised ("\" becomes "/", doubled separators collapse); null empties it.
    void SetFolder(char const* path);
    // The initial file name or path, normalised as the folder; null empties it.
    void SetFileName(char const* path);
    // Without the dot: appended to an answer whose last component has no "." at all.
    void SetDefaultExtension(char const* extension);
    // Stored and applied when the dialog runs (every folder is browsable here anyway).
    void SetTreatPackagesAsFolders(int treat);
    // Has no effect on this platform.
    void SetExtraOption(bool option);
    // The window (an editor's) that the next Begin's panel opens over and belongs to while it
    // runs, as a child: its run holds that window's editor only. Null for none (the editor opened
    // last, or the screen's middle, and every window held). Not retained: set it just before
    // Begin, which takes it.
    void SetParentWindow(Platform::ObjC::Object* window);
    // Allows the patterns' types ("*.preset;*.xml"): split at ";", "*." removed; "*" or an
    // empty pattern allows all files and ends this call. Filters accumulate over calls, a call
    // after an all-files filter starting again. The description is not shown here.
    void AddFilter(char const* description, char const* patterns);
    // Runs the dialog. True when the user confirmed, with path a new[] UTF-8 text that the
    // caller frees with delete[]; false with path null when cancelled. The parent is not used.
    // Thread: GUI.
    bool Show(IObject* parent, char*& path);
    // The form of Show for code inside the host's calls (Platform::Cocoa::BeginFilePanel): the
    // panel opens and the call returns at once; onEnded gets the path that Show answers, empty
    // when cancelled, once the panel closed, at a later run-loop pass, or inside End. False,
    // nothing run, while the panel runs and where no panel can open (no display). The dialog
    // may be deleted inside onEnded; deleted before, it ends its panel and drops onEnded.
    // Thread: GUI.
    bool Begin(std::function<void(Core::CCharString const& path)> onEnded);
    // Ends the panel of Begin inside the call as its Cancel does. Nothing without one.
    void End();

protected:
    // Makes a panel of that Cocoa class ("NSOpenPanel", "NSSavePanel"), released with the dialog.
    explicit CFileDialog(char const* panelClassName);

    // The panel-specific run: true when the user confirmed.
    // Thread: GUI.
    virtual bool RunModal() = 0;

    Platform::ObjC::Object* GetPanel() const { return m_Panel; }
    // NSStrings of the strings, nil for empty ones.
    Platform::ObjC::Object* GetAllowedTypes() const { return m_AllowedTypes; }
    // The folder and the file name a run starts at, as NSStrings (nil for empty texts) that
    // live as long as this object: without a folder, a file name that has one is split into its
    // folder (up to the last "/", included) and its name.
    class CRunTexts
    {
    public:
        explicit CRunTexts(CFileDialog const& dialog);
        ~CRunTexts();
        CRunTexts(CRunTexts const&) = delete;
        CRunTexts& operator=(CRunTexts const&) = delete;

        Platform::ObjC::Object* GetFolder() const { return m_Folder; }
        Platform::ObjC::Object* GetFileName() const { return m_FileName; }

    private:
        Platform::ObjC::Object* m_Folder = nullptr;
        Platform::ObjC::Object* m_FileName = nullptr;
    };

private:
    // The panel's answer after OK, with the default extension; empty without one.
    Core::CCharString TakeChosenPath() const;

    Platform::ObjC::Object* m_Panel;
    Platform::ObjC::Object* m_ParentWindow = nullptr;
    // While Begin's panel runs: what runs at its end.
    bool m_Running = false;
    std::function<void(Core::CCharString const& path)> m_OnEnded;
    Platform::ObjC::Object* m_AllowedTypes = nullptr;
    Core::CCharString m_Folder;
    Core::CCharString m_FileName;
    Core::CCharString m_DefaultExtension;
    std::int32_t m_TreatPackagesAsFolders = 1;
};
}
