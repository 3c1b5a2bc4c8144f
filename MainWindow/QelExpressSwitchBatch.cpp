/*
 * Postpones a combo box's page switches and replays fewer of them. A batch claims a file-wide slot
 * on construction, and the static Hold finds it there, so the caller needs no reference to the
 * batch. Notes pile up in the batch until its destructor frees the slot and replays them, by index
 * or, when switchToEntry was given, by kind and text.
 */
#include "MainWindow/QelExpressSwitchBatch.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <utility>

namespace {

bool holdingAllowed = true;
QelExpressSwitchBatch *activeBatch = nullptr;
const QComboBox *activeSelector = nullptr;

} // namespace

QelExpressSwitchBatch::QelExpressSwitchBatch(QComboBox *selector, std::function<void(int)> switchTo,
                                             std::function<int(int)> kindAt)
    : selector(selector), switchTo(std::move(switchTo)), kindAt(std::move(kindAt))
{
    // A batch that fails here keeps holding false, so its destructor leaves the outer batch's slot
    // alone.
    if (!selector || !this->switchTo || !this->kindAt || !holdingAllowed || activeBatch)
        return;
    holding = true;
    activeBatch = this;
    activeSelector = selector;
}

QelExpressSwitchBatch::QelExpressSwitchBatch(QComboBox *selector, std::function<void(int)> switchTo,
                                             std::function<int(int)> kindAt,
                                             std::function<void(int, const QString &)> switchToEntry,
                                             std::function<bool(int)> holds)
    : QelExpressSwitchBatch(selector, std::move(switchTo), std::move(kindAt))
{
    if (!switchToEntry || !holds) {
        // Without both, nothing may wait.
        if (holding) {
            // The delegated constructor may already have claimed the slot; with holding false the
            // destructor would not release it, leaving a dangling pointer.
            activeBatch = nullptr;
            activeSelector = nullptr;
        }
        holding = false;
        return;
    }
    this->switchToEntry = std::move(switchToEntry);
    this->holds = std::move(holds);
}

QelExpressSwitchBatch::~QelExpressSwitchBatch()
{
    if (!holding)
        return;
    // Released before the replay, so a Hold reached from switchTo returns false and cannot append
    // to the list being walked.
    activeBatch = nullptr;
    activeSelector = nullptr;
    if (!selector || noted.isEmpty())
        return;
    if (switchToEntry) {
        // Removals move and take out entries: each switch is made from what
        // was noted of its entry, and the selector keeps what it shows.
        MakeHeldByEntry();
        return;
    }
    const bool standing = Standing();
    const int shown = selector->currentIndex();
    for (const Switch &made : standing ? LastOfEachKind() : noted) {
        {
            // The handler reads the entry's text from the selector.
            const QSignalBlocker quiet(selector);
            selector->setCurrentIndex(made.index);
        }
        switchTo(made.index);
        if (!selector)
            return;
    }
    // The selector shows what it showed when the batch ended, which its
    // last noted switch came to.
    if (selector->currentIndex() != shown) {
        const QSignalBlocker quiet(selector);
        selector->setCurrentIndex(shown);
    }
}

bool QelExpressSwitchBatch::Hold(const QComboBox *selector, int index)
{
    if (!activeBatch || !selector || selector != activeSelector)
        return false;
    // Text and kind are read now, since the index may name another entry by the time of the
    // replay.
    const QString text = index >= 0 ? selector->itemText(index) : QString();
    const int kind = index >= 0 ? activeBatch->kindAt(index) : -1;
    if (activeBatch->holds && !activeBatch->holds(kind)) {
        // The switches held come first, as they came before this one.
        activeBatch->MakeHeldByEntry();
        return false;
    }
    activeBatch->noted.append({index, text, kind});
    return true;
}

void QelExpressSwitchBatch::MakeHeldByEntry()
{
    const QVector<Switch> made = LastOfEachKind();
    // Emptied before the calls, so a switch noted during them is kept for later and none is made
    // twice.
    noted.clear();
    for (const Switch &one : made) {
        switchToEntry(one.kind, one.text);
        if (!selector)
            return;
    }
}

void QelExpressSwitchBatch::SetHolding(bool on)
{
    // Read only at construction: a batch already holding goes on holding.
    holdingAllowed = on;
}

bool QelExpressSwitchBatch::Standing() const
{
    for (const Switch &made : noted) {
        // A noted index of -1 also fails, so one cleared selection makes the destructor replay
        // every note.
        if (made.index < 0 || made.index >= selector->count() || selector->itemText(made.index) != made.text
            || kindAt(made.index) != made.kind)
            return false;
    }
    return true;
}

QVector<QelExpressSwitchBatch::Switch> QelExpressSwitchBatch::LastOfEachKind() const
{
    QVector<Switch> last;
    // Walks backwards so the first note met of a kind is its last: kinds 2, 5, 2 at indexes 0, 1,
    // 2 give index 1, then index 2.
    for (int i = noted.size() - 1; i >= 0; --i) {
        bool later = false;
        for (const Switch &kept : qAsConst(last))
            later = later || kept.kind == noted[i].kind;
        if (!later)
            last.prepend(noted[i]);
    }
    return last;
}
