// What the main window's insert commands decide before an insert window
// opens, without any widget of the window: whether the current layer may
// take the new object, whether the window is to start from the point last
// stored from a model view, which page's position check applies and the
// texts and window frames the commands use. Static operations only.
#pragma once

#include <QString>
#include <Qt>

class QObject;
class QWidget;
class QelProject;

// The refusal texts of the layer rule come in three families.
enum class QelInsertTarget {
    LoudspeakerSystem,
    // Free-draw geometry and multilevel visual aids.
    Drawing,
    Microphone,
};

// The insert pages whose reference position is checked against the model
// view axis limits before the loudspeaker window opens.
enum class QelCheckedInsertPage {
    None,
    Flown,
    GroundStacked,
    PointSource,
    NPointSource,
    Gradient,
    Individual,
    KOL,
};

class QelInsertGate
{
public:
    QelInsertGate() = delete;

    // The value the Insert menu's own loudspeaker and microphone actions
    // carry in their "LoudSpeakerAction" and "MicrophoneAction" properties.
    static QString LoudspeakerMenuValue() { return QStringLiteral("   Loudspeaker..."); }
    static QString MicrophoneMenuValue() { return QStringLiteral("Microphone"); }

    // The warning that refuses an insert into the project's current layer:
    // a layer holding an imported DXF drawing, then one holding a SketchUp
    // model, then a locked one (the first that holds). Empty when the layer
    // may take the object, and without a project or a current layer.
    static QString LayerRefusal(const QelProject *project, QelInsertTarget target);

    // True when the command came from elsewhere than the Insert menu's own
    // action: the sender's property, read as a string, differs from the
    // menu's value (case-sensitively). Without a sender the pages keep
    // their own positions, as they do for the menu.
    static bool TakesStoredPosition(const QObject *sender, const char *property, const QString &menuValue);

    // The page of the loudspeaker window's page title whose position check
    // applies; None for the titles without one ("Uncoupled Array").
    static QelCheckedInsertPage CheckedPageOf(const QString &pageTitle);
    static QString OutsideLimitsWarning()
    {
        return QStringLiteral("Objects cannot be inserted outside Model View Axis Limits");
    }

    // The loudspeaker window's current label for the project's mains
    // voltage index (0 100 V, 1 115 V, 2 230 V); empty for another index,
    // which leaves the label as it is.
    static QString MainsCurrentLabel(int voltageIndex);

    // The processor window's frame: a title bar with a close button only.
    static Qt::WindowFlags ProcessorWindowFlags();
    // Shows the window normal with the processor window's frame.
    static void ShowWithCloseButtonOnly(QWidget *window);
    // Shows the window normal, blocking the rest of the application until
    // it is closed (the free-draw and multilevel visual aid windows).
    static void ShowApplicationModal(QWidget *window);
};
