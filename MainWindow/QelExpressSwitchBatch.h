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
// places noted, every noted switch is made, in order. One batch per
// selector at a time (a batch inside another holds nothing itself); GUI
// thread only; not a singleton.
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
    // The switches the end makes: the last of each kind, in order; all of
    // them where an entry moved.
    QVector<Switch> SwitchesToMake() const;

    QPointer<QComboBox> selector;
    std::function<void(int)> switchTo;
    std::function<int(int)> kindAt;
    QVector<Switch> noted;
    bool holding = false;
};
