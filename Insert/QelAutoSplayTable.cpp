// The auto-splay window's prediction-plane table: its cells, the rows filled
// from the planes an array's vertical plane cuts, the splay limits offered, and
// the slots of a row's choices.
#include "Insert/QelAutoSplay.h"
#include "Insert/QelAutoSplayCells.h"

#include "Graphics/QelObject.h"
#include "MainWindow/QelCustomComboBox.h"
#include "ui_QelAutoSplay.h"

#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>
#include <functional>

using namespace QelAutoSplayCells;

// ------------------------------------------------------------------ cells

QComboBox *QelAutoSplay::SystemCombo() const
{
    QWidget *frame = ui->loudspeakerTable->cellWidget(0, 0);
    return frame ? frame->findChild<QComboBox *>() : nullptr;
}

QLabel *QelAutoSplay::SystemCountLabel(int column) const
{
    QWidget *frame = ui->loudspeakerTable->cellWidget(0, column);
    return frame ? frame->findChild<QLabel *>() : nullptr;
}

QelCustomComboBox *QelAutoSplay::RowCombo(int row, int column) const
{
    QWidget *frame = ui->predictionPlaneTable->cellWidget(row, column);
    return frame ? frame->findChild<QelCustomComboBox *>() : nullptr;
}

QLabel *QelAutoSplay::RowLabel(int row, int column) const
{
    QWidget *frame = ui->predictionPlaneTable->cellWidget(row, column);
    return frame ? frame->findChild<QLabel *>() : nullptr;
}

QelCustomComboBox *QelAutoSplay::MakeRowCombo(int row, int column)
{
    auto *combo = new QelCustomComboBox;
    combo->setProperty(kAutoSplayRowProperty, row);
    combo->setStyleSheet(QLatin1String(kAutoSplayComboStyle));
    QFrame *frame = nullptr;
    if (column == kAutoSplayPlaneColumn) {
        combo->setFixedHeight(28);
        combo->setMinimumWidth(180);
        combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        frame = AutoSplayCellFrame(combo, QMargins(3, 0, 3, 0),
                                   QStringLiteral("border:none;border-right:1px solid #000000;"));
        connect(combo, &QComboBox::currentTextChanged, this, &QelAutoSplay::OnPredcitionPlaneSelected);
    } else {
        combo->setFixedSize(72, 28);
        frame = AutoSplayCellFrame(combo, QMargins(), QStringLiteral("border:none; border-right:1px solid #000000;"));
        switch (column) {
        case kAutoSplayAssignedColumn:
            connect(combo, &QComboBox::currentTextChanged, this, &QelAutoSplay::OnAssignedElementsChanged);
            break;
        case kAutoSplayAimingColumn:
            connect(combo, &QComboBox::currentTextChanged, this, &QelAutoSplay::OnAimingFactorChanged);
            break;
        case kAutoSplaySmallestColumn:
            connect(combo, &QComboBox::currentTextChanged, this, &QelAutoSplay::OnSmallSplayLimitChanged);
            break;
        default:
            connect(combo, &QComboBox::currentTextChanged, this, &QelAutoSplay::OnLargeSplayLimitChanged);
            break;
        }
    }
    ui->predictionPlaneTable->setCellWidget(row, column, frame);
    return combo;
}

QLabel *QelAutoSplay::MakeCoverageLabel(int row)
{
    auto *label = new QLabel(QStringLiteral("3.0"));
    label->setProperty(kAutoSplayRowProperty, row);
    label->setStyleSheet(QStringLiteral("border:none;"));
    label->setFixedHeight(28);
    label->setAlignment(Qt::AlignCenter);
    ui->predictionPlaneTable->setCellWidget(row, kAutoSplayCoverageColumn,
                                            AutoSplayCellFrame(label, QMargins(), QString()));
    return label;
}

int QelAutoSplay::SenderRow() const
{
    const QObject *from = sender();
    if (!from)
        return -1;
    bool ok = false;
    const int row = from->property(kAutoSplayRowProperty).toInt(&ok);
    return ok ? row : -1;
}

// ------------------------------------------------------------------ the table

bool QelAutoSplay::RefreshSplayAngleUnion(QelObject *system)
{
    QList<double> set;
    for (const QList<double> &list : system->GetAllowedSplayLists()) {
        if (list.isEmpty() || (list.size() == 1 && list.first() == 0.0))
            continue;
        for (double value : list) {
            const double angle = value == 0.0 ? 0.0 : value;
            if (!set.contains(angle))
                set.append(angle);
        }
    }
    std::sort(set.begin(), set.end(), std::greater<double>());
    const bool unchanged = set == splayAngleUnion;
    splayAngleUnion = set;
    return unchanged;
}

void QelAutoSplay::FillLimitCombos(QComboBox *smallest, QComboBox *largest, const QString &rememberedSmallest,
                                   const QString &rememberedLargest, bool unchanged)
{
    const bool filter = unchanged && !rememberedSmallest.isEmpty() && !rememberedLargest.isEmpty();
    const double smallestShown = rememberedSmallest.toDouble();
    const double largestShown = rememberedLargest.toDouble();
    for (double stored : splayAngleUnion) {
        const QString text = AutoSplayShortText(-stored);
        const double shown = text.toDouble();
        if (!filter || shown < largestShown)
            smallest->addItem(text);
        if (!filter || shown > smallestShown)
            largest->addItem(text);
    }
    if (filter) {
        largest->setCurrentIndex(largest->findText(rememberedLargest));
        smallest->setCurrentIndex(smallest->findText(rememberedSmallest));
        return;
    }
    if (smallest->count() > 0)
        smallest->removeItem(smallest->count() - 1);
    if (largest->count() > 0)
        largest->removeItem(0);
    largest->setCurrentIndex(largest->count() - 1);
    smallest->setCurrentIndex(smallest->count() > 0 ? 0 : -1);
}

void QelAutoSplay::UpdatePredictionTable(QelObject *system, bool clear)
{
    QTableWidget *table = ui->predictionPlaneTable;
    const QString name = system->GetName();
    const auto entry = intersectionMap.find(name);
    if (clear || (entry != intersectionMap.end() && entry->second.empty()))
        table->setRowCount(0);

    const int n = ElementCountOf(system);
    SystemCountLabel(1)->setText(QString::number(n));
    SystemCountLabel(2)->setText(QString::number(n));

    if (entry != intersectionMap.end()) {
        const std::vector<LSIntersectionData> &planes = entry->second;
        const int count = int(planes.size());
        if (table->rowCount() != count)
            table->setRowCount(0);
        selectedPlanes.clear();
        const bool unchanged = RefreshSplayAngleUnion(system);

        QList<int> rememberedIndexes;
        for (int r = 0; r < count; ++r) {
            if (r >= table->rowCount())
                table->insertRow(r);
            QString remembered[5];
            QelCustomComboBox *combos[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
            for (int column = kAutoSplayPlaneColumn; column <= kAutoSplayLargestColumn; ++column) {
                QelCustomComboBox *combo = RowCombo(r, column);
                if (!combo) {
                    combo = MakeRowCombo(r, column);
                } else if (resetSelections) {
                    const QSignalBlocker quiet(combo);
                    combo->clear();
                }
                remembered[column] = combo->currentText();
                const QSignalBlocker quiet(combo);
                combo->clear();
                combos[column] = combo;
            }
            {
                QelCustomComboBox *plane = combos[kAutoSplayPlaneColumn];
                const QSignalBlocker quiet(plane);
                plane->addItem(kAutoSplayPlaceholder);
                for (const LSIntersectionData &p : planes)
                    plane->addItem(p.name);
                rememberedIndexes << std::max(0, plane->findText(remembered[kAutoSplayPlaneColumn]));
                selectedPlanes << plane->currentText();
            }
            {
                QelCustomComboBox *assigned = combos[kAutoSplayAssignedColumn];
                const QSignalBlocker quiet(assigned);
                for (int k = 0; k <= n; ++k)
                    assigned->addItem(QString::number(k));
                const int index = assigned->findText(remembered[kAutoSplayAssignedColumn]);
                if (index >= 0)
                    assigned->setCurrentIndex(index);
            }
            {
                QelCustomComboBox *aiming = combos[kAutoSplayAimingColumn];
                const QSignalBlocker quiet(aiming);
                for (int k = 0; k < 10; ++k)
                    aiming->addItem(AutoSplayShortText(0.5 * k));
                const int index = aiming->findText(remembered[kAutoSplayAimingColumn]);
                if (index >= 0)
                    aiming->setCurrentIndex(index);
            }
            {
                QelCustomComboBox *smallest = combos[kAutoSplaySmallestColumn];
                QelCustomComboBox *largest = combos[kAutoSplayLargestColumn];
                const QSignalBlocker quietSmallest(smallest), quietLargest(largest);
                FillLimitCombos(smallest, largest, remembered[kAutoSplaySmallestColumn],
                                remembered[kAutoSplayLargestColumn], unchanged);
            }
            if (QLabel *coverage = RowLabel(r, kAutoSplayCoverageColumn))
                coverage->clear();
            else
                MakeCoverageLabel(r);
        }
        for (int k = 0; k < count; ++k) {
            const int s = rememberedIndexes.value(k);
            QelCustomComboBox *plane = RowCombo(k, kAutoSplayPlaneColumn);
            if (s >= 1 && s <= count) {
                const int index = plane->findText(planes[size_t(s - 1)].name);
                plane->setCurrentIndex(std::max(0, index));
            } else {
                plane->setCurrentIndex(0);
            }
        }
        ui->okBtn->setEnabled(count > 0);
        ui->applyBtn->setEnabled(count > 0);
    }

    if (std::vector<QelAutoSplayPlaneSetting> *records = ShownRecords()) {
        for (int i = 0; i < table->rowCount() && i < int(records->size()); ++i) {
            QelAutoSplayPlaneSetting &record = (*records)[size_t(i)];
            record.planeName = RowCombo(i, kAutoSplayPlaneColumn)->currentText();
            record.assignedElements = RowCombo(i, kAutoSplayAssignedColumn)->currentText().toInt();
            record.aimingFactor = RowCombo(i, kAutoSplayAimingColumn)->currentText().toDouble();
            record.smallestSplayLimit = RowCombo(i, kAutoSplaySmallestColumn)->currentText().toDouble();
            record.largestSplayLimit = RowCombo(i, kAutoSplayLargestColumn)->currentText().toDouble();
        }
        UpdateAssignedElements();
    }
    resetSelections = false;
}

void QelAutoSplay::UpdatePredictionTableElements(const QString &plane, int row)
{
    if (plane.isEmpty())
        return;
    while (selectedPlanes.size() <= row)
        selectedPlanes << kAutoSplayPlaceholder;
    selectedPlanes[row] = plane;
    QStringList names;
    if (QelObject *system = ShownSystem()) {
        const auto entry = intersectionMap.find(system->GetName());
        if (entry != intersectionMap.end()) {
            for (const LSIntersectionData &p : entry->second)
                names << p.name;
        }
    }
    int lowest = 0;
    for (int n = 0; n < names.size() && n < ui->predictionPlaneTable->rowCount(); ++n) {
        QelCustomComboBox *combo = RowCombo(n, kAutoSplayPlaneColumn);
        if (!combo)
            continue;
        {
            const QSignalBlocker quiet(combo);
            const QString noted = combo->currentText();
            combo->clear();
            combo->addItem(kAutoSplayPlaceholder);
            for (int i = lowest; i < names.size(); ++i) {
                const int k = selectedPlanes.indexOf(names[i]);
                if (k > n)
                    break;
                if (k == -1 || k == n)
                    combo->addItem(names[i]);
            }
            combo->setCurrentIndex(std::max(0, combo->findText(noted)));
        }
        const int chosen = names.indexOf(selectedPlanes.value(n));
        lowest = std::max(lowest, chosen);
    }
}

void QelAutoSplay::UpdateAssignedElements()
{
    if (currentSystemIndex == -1)
        return;
    QelAutoSplayElementCount &count = elementCounts[currentSystemIndex];
    std::vector<QelAutoSplayPlaneSetting> *records = ShownRecords();
    if (!records)
        return;
    QTableWidget *table = ui->predictionPlaneTable;
    QList<int> assigned;
    int sum = 0;
    for (int i = 0; i < table->rowCount(); ++i) {
        QelCustomComboBox *combo = RowCombo(i, kAutoSplayAssignedColumn);
        assigned << (combo ? combo->currentText().toInt() : 0);
        sum += assigned.last();
    }
    // Rows kept from a population can together hold more than the system
    // has: the lowest rows give cabinets back until the sum fits.
    for (int i = assigned.size() - 1; i >= 0 && sum > count.totalElements; --i) {
        const int back = std::min(assigned[i], sum - count.totalElements);
        assigned[i] -= back;
        sum -= back;
    }
    count.assignedElements = sum;
    const int left = count.totalElements - sum;
    for (int i = 0; i < table->rowCount(); ++i) {
        const int h = assigned[i];
        if (QelCustomComboBox *combo = RowCombo(i, kAutoSplayAssignedColumn)) {
            const QSignalBlocker quiet(combo);
            combo->clear();
            for (int k = 0; k <= h + left; ++k)
                combo->addItem(QString::number(k));
            combo->setCurrentIndex(combo->findText(QString::number(h)));
        }
        if (i < int(records->size()))
            (*records)[size_t(i)].assignedElements = h;
        if (QLabel *coverage = RowLabel(i, kAutoSplayCoverageColumn)) {
            const double length = i < int(records->size()) ? (*records)[size_t(i)].linearCoverage : 0.0;
            coverage->setText(h <= 1 ? QStringLiteral("0") : AutoSplayShortText(length / h));
        }
    }
    SystemCountLabel(1)->setText(QString::number(left));
}

void QelAutoSplay::RebuildLimitCombo(int row, bool largest)
{
    QelCustomComboBox *changed = RowCombo(row, largest ? kAutoSplaySmallestColumn : kAutoSplayLargestColumn);
    QelCustomComboBox *other = RowCombo(row, largest ? kAutoSplayLargestColumn : kAutoSplaySmallestColumn);
    if (!changed || !other)
        return;
    const double bound = changed->currentText().toDouble();
    const QSignalBlocker quiet(other);
    const QString noted = other->currentText();
    other->clear();
    // The stored angles run descending, so the shown ones ascend.
    for (double stored : splayAngleUnion) {
        const double shown = stored == 0.0 ? 0.0 : -stored;
        if (largest ? shown > bound : shown < bound)
            other->addItem(QString::number(shown, 'g', 6));
    }
    const int index = other->findText(noted);
    if (index >= 0)
        other->setCurrentIndex(index);
}

// ------------------------------------------------------------------ row slots

void QelAutoSplay::OnPredcitionPlaneSelected(const QString &selectedPredictionPlane)
{
    ClearApplied();
    const int row = SenderRow();
    std::vector<QelAutoSplayPlaneSetting> *records = ShownRecords();
    if (!records || row < 0 || row >= int(records->size()))
        return;
    UpdatePredictionTableElements(selectedPredictionPlane, row);
    if (auto *combo = qobject_cast<QComboBox *>(sender())) {
        if (combo->currentIndex() == 0) {
            if (QelCustomComboBox *assigned = RowCombo(row, kAutoSplayAssignedColumn))
                assigned->setCurrentIndex(assigned->findText(QStringLiteral("0")));
        }
    }
    // The bookkeeping above may have rebuilt the records' owner: look again.
    records = ShownRecords();
    if (records && row < int(records->size()))
        (*records)[size_t(row)].planeName = selectedPredictionPlane;
}

void QelAutoSplay::OnAssignedElementsChanged(const QString &)
{
    ClearApplied();
    UpdateAssignedElements();
}

void QelAutoSplay::OnAimingFactorChanged(const QString &selectedAimingFactor)
{
    ClearApplied();
    const int row = SenderRow();
    std::vector<QelAutoSplayPlaneSetting> *records = ShownRecords();
    if (!records || row < 0 || row >= int(records->size()))
        return;
    (*records)[size_t(row)].aimingFactor = selectedAimingFactor.toDouble();
}

void QelAutoSplay::OnSmallSplayLimitChanged(const QString &selectedSmallSplayAngle)
{
    ClearApplied();
    const int row = SenderRow();
    std::vector<QelAutoSplayPlaneSetting> *records = ShownRecords();
    if (!records || row < 0 || row >= int(records->size()))
        return;
    (*records)[size_t(row)].smallestSplayLimit = selectedSmallSplayAngle.toDouble();
    RebuildLimitCombo(row, true);
}

void QelAutoSplay::OnLargeSplayLimitChanged(const QString &selectedLargerSplayAngle)
{
    ClearApplied();
    const int row = SenderRow();
    std::vector<QelAutoSplayPlaneSetting> *records = ShownRecords();
    if (!records || row < 0 || row >= int(records->size()))
        return;
    (*records)[size_t(row)].largestSplayLimit = selectedLargerSplayAngle.toDouble();
    RebuildLimitCombo(row, false);
}

