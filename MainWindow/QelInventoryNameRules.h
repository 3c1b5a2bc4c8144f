// The naming rules of the loudspeaker and microphone tables of the main
// window, without widgets: the table's item-changed handler gathers what the
// project knows about the old and the new name into a set of facts, asks the
// rule, and then shows the message, restores the cell and applies the rename
// as the verdict says. Static functions only.
#pragma once

#include "MainWindow/QelMessageBox.h"

#include <QString>

// The kind of a loudspeaker-table row, told by its type text (column 1).
enum class QelLoudspeakerRowKind {
    Flown,
    GroundStacked,
    PointSource,
    NPointSource,
    Gradient,
    Single,
    Column,
    Group,
    Unknown
};

// What the loudspeaker table's handler knows when an edit ends.
struct QelLoudspeakerRenameFacts {
    // The cell's text as the edit left it (not yet trimmed).
    QString cellText;
    // The name the row had before the edit; empty when none is remembered.
    QString previousName;
    // The text of the row's type cell; hasTypeCell false when it has none.
    QString typeText;
    bool hasTypeCell = true;
    // The scene object under the previous name lies on a locked layer.
    bool previousOnLockedLayer = false;
    // The project's one name rule says the new name is taken by another
    // loudspeaker system or group.
    bool newNameTaken = false;
    // A processor of the project bears the new name.
    bool newNameIsProcessor = false;
};

// What the handler does with a loudspeaker-table edit.
struct QelLoudspeakerRenameVerdict {
    // The trimmed text: the name the row shows and the system takes.
    QString newName;
    // Put the previous name back into the cell.
    bool restorePrevious = false;
    // Empty the remembered previous name.
    bool forgetPrevious = false;
    // Move the record (or group) to the new name.
    bool apply = false;
    QelLoudspeakerRowKind kind = QelLoudspeakerRowKind::Unknown;
    // Empty: nothing is shown.
    QString message;
    QelMessageType messageKind = QEL_MESSAGE_WARNING;
};

// What the microphone table's handler knows when an edit ends.
struct QelMicrophoneRenameFacts {
    QString cellText;
    QString previousName;
    bool previousOnLockedLayer = false;
    // The scene object under the previous name is a group of microphones.
    bool previousIsGroup = false;
    // A microphone record of the project bears the new (trimmed) name.
    bool newNameIsMicrophoneRecord = false;
    // A microphone scene object (microphone or group) bears the new name.
    bool newNameIsMicrophoneObject = false;
};

struct QelMicrophoneRenameVerdict {
    QString newName;
    bool restorePrevious = false;
    bool forgetPrevious = false;
    bool apply = false;
    // The scene object renamed is a group of microphones (else a microphone
    // record, K-Microphones included).
    bool group = false;
    // The critical "Microphone name is already exists." box.
    bool microphoneNameTaken = false;
    QString message;
    QelMessageType messageKind = QEL_MESSAGE_WARNING;
};

class QelInventoryNameRules
{
public:
    QelInventoryNameRules() = delete;

    // The row kind of a loudspeaker-table type text (whole text, case-sensitive).
    static QelLoudspeakerRowKind LoudspeakerRowKind(const QString &typeText);
    // The type text of a kind; empty for Unknown.
    static QString LoudspeakerTypeText(QelLoudspeakerRowKind kind);

    static QelLoudspeakerRenameVerdict JudgeLoudspeakerRename(const QelLoudspeakerRenameFacts &facts);
    static QelMicrophoneRenameVerdict JudgeMicrophoneRename(const QelMicrophoneRenameFacts &facts);
};
