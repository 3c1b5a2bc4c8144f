// One row of the main window's table of object-settings panels: the panel of
// one kind, how it is filled for an item's name, which of the window's name
// members remembers that name, what a show flag of false does, where the
// panel's object is looked up and the name the panel shows. The window owns
// the table; a row whose panel is not part of the program is empty, and every
// request routed to it does nothing. GUI thread only.
#pragma once

#include <QString>

#include <functional>

class QWidget;

// The object-settings panels, in the order the window checks them against
// hidden layers; the advanced (per-face) properties of venue objects last.
enum class QelSettingsPanel {
    Flown,
    GroundStacked,
    PointSource,
    NPointSource,
    Gradient,
    Individual,
    Kol,
    GroupedLoudspeakers,
    GroupedMicrophones,
    Microphone,
    AdvancedProperties,
    Count
};

// What a request with the show flag false does.
enum class QelPanelShowRule {
    // The panel is shown whatever the flag says.
    FlagIgnored,
    // The panel is hidden and the request ends.
    FalseHides,
    // The panel is hidden, the "Model View" page comes forward, the request ends.
    FalseHidesToModelView
};

// Where the object of a panel's name is looked up.
enum class QelPanelObjects { Loudspeakers, Microphones, Geometry };

struct QelSettingsPanelRow
{
    QWidget *panel = nullptr;
    // Fills the panel for the item of that name.
    std::function<void(const QString &)> fill;
    // The window's member that remembers the name last requested; may be null.
    QString *name = nullptr;
    QelPanelShowRule showRule = QelPanelShowRule::FlagIgnored;
    QelPanelObjects objects = QelPanelObjects::Loudspeakers;
    // The name shown in the panel's name field.
    std::function<QString()> shownName;
};
