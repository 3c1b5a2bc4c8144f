// The rules by which the main window accepts or refuses a processor's new
// name, without widgets: the in-place edit of the processor table, the name
// sent by the processor window and the name typed in the shared rename
// pop-up. Each rule answers with the refusal it found first (its message
// kind and text exactly as the user sees them) or with what to do; the
// window's handlers gather the input, ask, and show or apply the answer.
#pragma once

#include "MainWindow/QelMessageBox.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace QelProcessorNameRules {

// The processor types of the column arrays ("KOL 32", "KOL 64", "KOL 96"):
// such a processor belongs to one column array and bears its name.
bool IsColumnArrayType(const QString &type);
// The loudspeaker-system type names a name may not take in the pop-up.
const QStringList &PopUpLoudspeakerTypes();
// The processor type names a name may not take in the pop-up.
const QStringList &PopUpProcessorTypes();

// A refusal and its message; shown is false for a silent one.
struct Refusal
{
    bool refused = false;
    bool shown = false;
    QelMessageType kind = QEL_MESSAGE_WARNING;
    QString text;
};

// One change of a processor table cell.
struct TableEdit
{
    // The cell's text after the change, as typed.
    QString cellText;
    // The name the rename started from; empty while no rename is under way.
    QString rememberedName;
    // A column array's rename writes the cell itself and renames the rest.
    bool skipRename = false;
    bool projectActive = true;
    // Whether a cell of the loudspeaker table reads exactly the name.
    std::function<bool(const QString &)> loudspeakerCellReads;
    // Whether the project holds a processor of the name.
    std::function<bool(const QString &)> processorExists;
};

struct TableVerdict
{
    enum Outcome { NoRename, Refused, Rename };
    Outcome outcome = NoRename;
    // The trimmed cell text: the name a rename gives.
    QString newName;
    // What the cell shows once the rule is applied: the remembered name
    // after a refusal, the trimmed text otherwise.
    QString cellText;
    Refusal refusal;
};

// Refusals in this order: an empty name (silent), a loudspeaker's name, a
// column-array processor type, a processor's name. No rename is due while
// nothing is remembered, the name did not change, a column array writes the
// cell or no project is active.
TableVerdict JudgeTableEdit(const TableEdit &edit);

// The processor window's new name (trimmed by the window): it may not be
// the column-array loudspeaker type.
Refusal JudgeWindowName(const QString &newName);

struct PopUpVerdict
{
    enum Outcome {
        // The name is the entry's own: the pop-up closes, nothing changes.
        Close,
        // The pop-up shows the old name again and stays open.
        Refused,
        // The entry is renamed to trimmed.
        Apply,
        // Not a rename of an inventory entry, or an empty name.
        Ignore
    };
    Outcome outcome = Ignore;
    QString trimmed;
    Refusal refusal;
};

// The pop-up's name for the entry the express-settings selector shows
// (selectorText): the type-name refusals hold for every kind of request;
// only an object-name request (kind 0) renames.
PopUpVerdict JudgePopUpName(const QString &name, const QString &selectorText, int kind);

} // namespace QelProcessorNameRules
