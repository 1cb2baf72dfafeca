#pragma once

namespace Vela::CoreUtilities
{
class CMemMessageLog;
}

namespace Vela::GUI
{
class IWidget;
}

// Shows the user what loading a skin logged: the skin window calls it after a load, and
// the builder of content made later calls it when that content logged an error.
namespace Vela::AppEngine
{
// The message boxes the report shows: the GUI's boxes (CSkinReportBoxes), or a test's
// recording double. Each returns at once.
// Thread: GUI.
class ISkinReportBoxes
{
public:
    // The parent only supplies the native view the box is shown over; it may be null.
    virtual void ShowErrorMessageBox(Vela::GUI::IWidget* parent, char const* message, char const* title) = 0;
    virtual void ShowWarningMessageBox(Vela::GUI::IWidget* parent, char const* message, char const* title) = 0;
    virtual void ShowInformationMessageBox(Vela::GUI::IWidget* parent, char const* message, char const* title) = 0;
    virtual ~ISkinReportBoxes() = default;
};

// One box for the log, through boxes: with an error, the error box listing the errors (and the
// warnings and information when asked for); else, with a warning and warnings asked for,
// the warning box; else "Skin parsing successful" is logged as information and, when
// information is asked for, the information box lists every information. Returns once the box
// shows.
// Thread: GUI.
void ShowSkinParsingReport(Vela::CoreUtilities::CMemMessageLog& log, Vela::GUI::IWidget* parent, bool showWarnings,
                           bool showInformation, ISkinReportBoxes& boxes);
}
