#pragma once

#include "Vela/Audio/Plugin/SkinGUI/OpenEditorBox.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/TCommand.h"
#include "Vela/System/OpenURL.h"

#include <functional>
#include <vector>

namespace Vela::GUI
{
class CIsolationWidget;
}

namespace Vela::System
{
class CCriticalSection;
}

namespace Vela::Audio::Plugin
{
class CEditorTracker;
class CGUIConnections;
class IAudioPluginDataPath;

// What the editor hands the desktop's opener: the maker's web pages, the user manual and the
// legal information of the data folder. A data path the desktop cannot open is told in a box
// that says where it lies. The editor owns it, declared before its isolation view, whose timers
// stop when the view goes.
// Thread: GUI.
class CEditorOpenings
{
public:
    // What the openings ask of their editor. Thread: GUI, without the editor lock.
    struct CEditorCalls
    {
        // The openings' boxes are headed with the product's name.
        COpenEditorBox openBox;
    };
    // The editor's parts that the openings work on; all outlive the openings, and none is used
    // before the first opening.
    struct CParts
    {
        System::CCriticalSection& editorLock;
        CEditorTracker const& editor;
        CGUIConnections const& connections;
        GUI::CIsolationWidget& isolationView;
    };

    CEditorOpenings(CParts const& parts, CEditorCalls calls);
    CEditorOpenings(CEditorOpenings const&) = delete;
    CEditorOpenings& operator=(CEditorOpenings const&) = delete;

    // The maker's web site from the global settings, empty without. The caller holds the GUI
    // lock.
    Core::CCharString GetWebSite() const;
    // The maker's pages ("?plugin", "Skins/?plugin" on the web site) and the data folder's
    // manual and legal folder; nothing without a web site or data paths, and failures of the
    // opener with a web page show nothing. Take the editor lock.
    void OpenPluginWebPage();
    void OpenSkinsWebPage();
    void OpenUserManual();
    void OpenLegalInformation();
    // Forgets the openers that still run and stops the timer: an opener that fails after the
    // editor closed tells nobody.
    void Forget();
    // Whether the timer still looks at an opener: false once each one's exit was seen (and its
    // box, if any, opened), its editor went or it was forgotten.
    bool IsWatching() const { return !m_Openings.empty(); }

private:
    // A data path handed to the desktop's opener, what it is (for the box), and the editor it
    // was opened from.
    struct COpening
    {
        Core::CCharString m_Path;
        char const* m_What = "";
        System::COpenAttempt m_Attempt;
        int m_Connection = 0;
    };

    // Opens the page (a path and query under the web site), when there is a web site. Takes
    // the editor lock.
    void OpenWebPage(char const* page);
    // Opens the data path that the getter names, when there are data paths and it is not empty.
    // When the desktop cannot open it (no opener, or one that fails), a box tells where it is:
    // at once when no opener starts, else once Check sees the opener fail. Takes the editor lock.
    void OpenDataPath(char const* (IAudioPluginDataPath::*getter)() const, char const* what);
    // The timer's look at the openers that still run: a failed one's box opens, and the timer
    // stops once none runs, or once their editor is gone.
    void Check();
    // The box that tells where the file or folder lies that the desktop could not open.
    void TellUnopenedPath(char const* what, Core::CCharString const& path, int connection);

    CParts const m_Parts;
    CEditorCalls const m_Calls;
    std::vector<COpening> m_Openings;
    // On the isolation view's timers while an opening is pending.
    Core::TCommand<CEditorOpenings> m_Check{&CEditorOpenings::Check, this};
};
}
