// The page switches of the express-settings selector, held back while many
// entries are added to it in one go (the inventory's refill lists every
// system, and each one made the selector switch its page to it and fill it).
// While a batch stands, the selector's change handler notes each switch
// (Hold) instead of making it; when the batch ends, the last switch to each
// inventory kind is made, in the order those switches came. A page's
// fields, tables and looks are written by a switch from the entry alone, the
// same for every entry of a kind, and the shared looks (which page shows,
// the splay table, its spacer) by the last switch: so the pages end filled
// from the entries they last came to, and the selector shows its last, as
// had every switch been made. Where the noted entries no longer stand at the
// places noted, every noted switch is made, in order. A batch given a way
// to switch to an entry by its text and kind alone (a batch over removals,
// which move and take out the entries noted) makes the last switch to each
// kind that way, in order, whether or not the entry still stands. Such a
// batch holds only the kinds it is told to: a switch to another kind (one
// that reads what the removals change) makes the switches held so far, then
// is made at once, as it comes. One batch per selector at a time (a batch
// inside another holds nothing itself); GUI thread only; not a singleton.
#pragma once

#include <QPointer>
#include <QString>
#include <QVector>

#include <functional>

class QComboBox;

class QelExpressSwitchBatch
{
public:
    // switchTo makes the switch to the entry at an index, as the selector's
    // change handler makes it; kindAt tells an entry's inventory kind.
    QelExpressSwitchBatch(QComboBox *selector, std::function<void(int)> switchTo, std::function<int(int)> kindAt);
    // A batch over removals: switchToEntry(kind, text) makes the switch the
    // handler made to an entry of that kind and text (kind -1, no entry);
    // holds(kind) tells the kinds whose switches may wait.
    QelExpressSwitchBatch(QComboBox *selector, std::function<void(int)> switchTo, std::function<int(int)> kindAt,
                          std::function<void(int, const QString &)> switchToEntry, std::function<bool(int)> holds);
    ~QelExpressSwitchBatch();
    QelExpressSwitchBatch(const QelExpressSwitchBatch &) = delete;
    QelExpressSwitchBatch &operator=(const QelExpressSwitchBatch &) = delete;

    // True, and the switch to index noted, while a batch holds selector's
    // switches; false where the caller is to switch now.
    static bool Hold(const QComboBox *selector, int index);

    // Off, no batch holds anything and every switch is made as it comes;
    // on by default. Tests compare the two.
    static void SetHolding(bool on);

private:
    struct Switch
    {
        int index;
        QString text;
        int kind;
    };
    // Whether every noted entry is still where it was noted, showing what
    // it showed then.
    bool Standing() const;
    // The last noted switch to each kind, in the order they came.
    QVector<Switch> LastOfEachKind() const;
    // A batch over removals makes the last switch to each kind noted so
    // far, by entry, and notes afresh.
    void MakeHeldByEntry();

    QPointer<QComboBox> selector;
    std::function<void(int)> switchTo;
    std::function<int(int)> kindAt;
    std::function<void(int, const QString &)> switchToEntry;
    std::function<bool(int)> holds;
    QVector<Switch> noted;
    bool holding = false;
};
