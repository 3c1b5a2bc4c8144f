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
    if (!selector || !this->switchTo || !this->kindAt || !holdingAllowed || activeBatch)
        return;
    holding = true;
    activeBatch = this;
    activeSelector = selector;
}

QelExpressSwitchBatch::~QelExpressSwitchBatch()
{
    if (!holding)
        return;
    activeBatch = nullptr;
    activeSelector = nullptr;
    if (!selector || noted.isEmpty())
        return;
    const int shown = selector->currentIndex();
    for (const Switch &made : SwitchesToMake()) {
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
    const QString text = index >= 0 ? selector->itemText(index) : QString();
    activeBatch->noted.append({index, text, index >= 0 ? activeBatch->kindAt(index) : -1});
    return true;
}

void QelExpressSwitchBatch::SetHolding(bool on)
{
    holdingAllowed = on;
}

QVector<QelExpressSwitchBatch::Switch> QelExpressSwitchBatch::SwitchesToMake() const
{
    // Every noted entry must still be where it was noted, showing what it
    // showed then; otherwise the switches are made as they came.
    bool standing = true;
    for (const Switch &made : noted) {
        if (made.index < 0 || made.index >= selector->count() || selector->itemText(made.index) != made.text
            || kindAt(made.index) != made.kind) {
            standing = false;
            break;
        }
    }
    if (!standing)
        return noted;
    QVector<Switch> last;
    for (int i = noted.size() - 1; i >= 0; --i) {
        bool later = false;
        for (const Switch &kept : qAsConst(last))
            later = later || kept.kind == noted[i].kind;
        if (!later)
            last.prepend(noted[i]);
    }
    return last;
}
