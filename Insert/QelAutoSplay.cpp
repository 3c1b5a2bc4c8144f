#include "Insert/QelAutoSplay.h"

#include "Application/QelUnitManager.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelProjectManager.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "ui_QelAutoSplay.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace {

const char kAutoSplayRowProperty[] = "Row";
const int kAutoSplayModelUnit = 2;
const QString kAutoSplayPlaceholder = QStringLiteral("Select Prediction Plane");
const QString kAutoSplayErrorTitle = QStringLiteral("Autosplay error");

// Columns of the prediction-plane table.
enum AutoSplayColumn {
    kAutoSplayPlaneColumn = 0,
    kAutoSplayAssignedColumn = 1,
    kAutoSplayAimingColumn = 2,
    kAutoSplaySmallestColumn = 3,
    kAutoSplayLargestColumn = 4,
    kAutoSplayCoverageColumn = 5
};

const char kAutoSplayComboStyle[] =
    "QComboBox{background-color:#6a6a6a;color:#dedede;padding-left:10px;border:1px solid #404040;font-size:11px;}"
    "QComboBox::drop-down{border:none;}QComboBox::down-arrow{image:url(:/Images/drop_down_arrow.png);}"
    "QComboBox QAbstractItemView{background-color:#404040;color:#dedede;selection-background-color:#5a85d6;"
    "selection-color:#ffffff;}";
const char kAutoSplaySystemComboStyle[] =
    "QComboBox{background-color:#6a6a6a;color:#dedede;padding-left:10px;border:1px solid #404040;font-size:11px;}"
    "QComboBox::drop-down{border:none;}QComboBox::down-arrow{image:url(:/Images/drop_down_arrow.png);}"
    "QComboBox QAbstractItemView{background-color:#404040;color:#dedede;selection-background-color:#5a85d6;}";

// Every cell widget sits centred in a frame of its own; the widget is found
// again as the frame's child.
QFrame *AutoSplayCellFrame(QWidget *child, const QMargins &margins, const QString &style)
{
    auto *frame = new QFrame;
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(margins);
    layout->setSpacing(0);
    layout->addWidget(child, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    if (!style.isEmpty())
        frame->setStyleSheet(style);
    return frame;
}

// The shortest text of a number ("0", "0.5", "4.5"); -0 is written "0".
QString AutoSplayShortText(double value)
{
    return QStringLiteral("%1").arg(value == 0.0 ? 0.0 : value, 0, 'g', -1);
}

double AutoSplayDistanceToShown()
{
    return QelUnitManager::GetUnitFactor(kAutoSplayModelUnit, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE),
                                         QEL_UNIT_DISTANCE);
}

double AutoSplayDistanceToModel()
{
    return QelUnitManager::GetUnitFactor(QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), kAutoSplayModelUnit,
                                         QEL_UNIT_DISTANCE);
}

double AutoSplayDistance(const double *a, const double *b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

} // namespace

QelAutoSplay::QelAutoSplay(QWidget *parent) : QWidget(parent), ui(new Ui::QelAutoSplay)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                   | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);

    QHeaderView *systemHeader = ui->loudspeakerTable->horizontalHeader();
    systemHeader->setSectionResizeMode(0, QHeaderView::Fixed);
    systemHeader->setSectionResizeMode(1, QHeaderView::Fixed);
    systemHeader->setSectionResizeMode(2, QHeaderView::Stretch);
    ui->loudspeakerTable->setColumnWidth(0, 300);
    ui->loudspeakerTable->setColumnWidth(1, 161);
    QHeaderView *planeHeader = ui->predictionPlaneTable->horizontalHeader();
    planeHeader->setSectionResizeMode(kAutoSplayPlaneColumn, QHeaderView::Stretch);
    for (int column = kAutoSplayAssignedColumn; column <= kAutoSplayLargestColumn; ++column) {
        planeHeader->setSectionResizeMode(column, QHeaderView::Fixed);
        ui->predictionPlaneTable->setColumnWidth(column, 80);
    }

    ui->errorMessageWidget->hide();
    ui->rearReferenceNote->hide();

    auto *systemCombo = new QelCustomComboBox;
    systemCombo->setObjectName(QStringLiteral("systemCombo"));
    systemCombo->setFixedSize(292, 28);
    systemCombo->setStyleSheet(QLatin1String(kAutoSplaySystemComboStyle));
    ui->loudspeakerTable->setCellWidget(0, 0, AutoSplayCellFrame(systemCombo, QMargins(), QString()));
    connect(systemCombo, &QComboBox::currentTextChanged, this, &QelAutoSplay::OnSpeakerSystemSelected);
    for (int column = 1; column <= 2; ++column) {
        auto *count = new QLabel(QStringLiteral("0"));
        count->setObjectName(column == 1 ? QStringLiteral("unassignedElements") : QStringLiteral("totalElements"));
        count->setAlignment(Qt::AlignCenter);
        count->setStyleSheet(QStringLiteral("padding:0px;padding-bottom:4px;"));
        count->setFixedSize(151, 20);
        ui->loudspeakerTable->setCellWidget(0, column, AutoSplayCellFrame(count, QMargins(), QString()));
    }

    ui->okBtn->setFocus(Qt::OtherFocusReason);
    ui->zRot->installEventFilter(this);
    currentSystemIndex = -1;
    tabWrap = true;
}

QelAutoSplay::~QelAutoSplay()
{
    delete ui;
}

void QelAutoSplay::UpdateCurrentSpeaker(const QString &name)
{
    currentSpeakerName = name;
}

void QelAutoSplay::SetIsRearLoudspeakerFound(bool found)
{
    rearLoudspeakerFound = found;
}

int QelAutoSplay::ElementCountOf(const QelObject *system)
{
    const QelSpeakerSystemMathModel *model = system ? system->GetMathModel() : nullptr;
    if (!model)
        return 0;
    const int count = int(model->GetNumberOfSpeakers()) - model->GetNumberOfIntermediateGrids() - 1;
    return std::max(0, count);
}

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

std::vector<QelAutoSplayPlaneSetting> *QelAutoSplay::ShownRecords()
{
    if (currentSystemIndex < 0)
        return nullptr;
    const auto entry = planeSettings.find(currentSystemIndex);
    return entry == planeSettings.end() ? nullptr : &entry->second;
}

QelObject *QelAutoSplay::ShownSystem() const
{
    return currentSystemIndex >= 0 && currentSystemIndex < int(systems.size()) ? systems[size_t(currentSystemIndex)]
                                                                                : nullptr;
}

void QelAutoSplay::ClearApplied()
{
    if (!applied)
        return;
    applied = false;
    ui->applyBtn->setEnabled(true);
}

void QelAutoSplay::ForgetSystems()
{
    systems.clear();
    intersectionMap.clear();
    elementCounts.clear();
    planeSettings.clear();
    selectedPlanes.clear();
    currentSystemIndex = -1;
    currentSpeakerName.clear();
    applied = false;
    if (QComboBox *combo = SystemCombo()) {
        const QSignalBlocker quiet(combo);
        combo->clear();
    }
    for (int column = 1; column <= 2; ++column) {
        if (QLabel *label = SystemCountLabel(column))
            label->setText(QStringLiteral("0"));
    }
    ui->predictionPlaneTable->setRowCount(0);
    ui->okBtn->setEnabled(false);
    ui->applyBtn->setEnabled(false);
    hide();
}

// ------------------------------------------------------------------ population

void QelAutoSplay::PopulateData(const ListOfObjects &speakerSystems, SpeakerSysLSIntersectionDataMap &iDataMap)
{
    ui->rearReferenceNote->setVisible(rearLoudspeakerFound);
    systems = speakerSystems;
    intersectionMap = iDataMap;

    QComboBox *combo = SystemCombo();
    const QString shownName = combo->currentText();
    bool keep = false;
    if (!shownName.isEmpty()) {
        for (const QelObject *system : systems)
            keep = keep || (system && system->GetName() == shownName);
    }

    QLabel *unassigned = SystemCountLabel(1);
    QLabel *total = SystemCountLabel(2);
    unassigned->setFixedWidth(20);
    total->setFixedWidth(20);

    elementCounts.clear();
    planeSettings.clear();
    {
        const QSignalBlocker quiet(combo);
        combo->clear();
    }
    unassigned->setText(QStringLiteral("0"));
    total->setText(QStringLiteral("0"));

    for (int j = 0; j < int(systems.size()); ++j) {
        QelObject *system = systems[size_t(j)];
        if (!system)
            continue;
        const QString name = system->GetName();
        {
            const QSignalBlocker quiet(combo);
            combo->addItem(name);
        }
        const int n = ElementCountOf(system);
        elementCounts[j].totalElements = n;
        const auto planes = intersectionMap.find(name);
        if (planes != intersectionMap.end()) {
            std::vector<QelAutoSplayPlaneSetting> &records = planeSettings[j];
            for (const LSIntersectionData &plane : planes->second) {
                QelAutoSplayPlaneSetting record;
                record.planeName = plane.name;
                record.linearCoverage = AutoSplayDistance(plane.firstPoint, plane.secondPoint);
                records.push_back(record);
            }
        }
        if (system->GetMathModel()) {
            unassigned->setText(QString::number(n));
            total->setText(QString::number(n));
            {
                const QSignalBlocker quiet(combo);
                combo->setCurrentIndex(combo->count() - 1);
            }
            currentSystemIndex = j;
            UpdatePredictionTable(system, !keep);
        }
    }

    for (QelObject *system : systems) {
        if (system && system->GetName() == combo->currentText()) {
            ShowPosition(system);
            break;
        }
    }
    if (!currentSpeakerName.isEmpty()) {
        const int index = combo->findText(currentSpeakerName);
        if (index >= 0)
            combo->setCurrentIndex(index);
    }
}

void QelAutoSplay::ShowPosition(QelObject *system)
{
    const QelPrimitiveProperties *properties = system ? system->GetPrimitiveProperties() : nullptr;
    if (!properties)
        return;
    const double factor = AutoSplayDistanceToShown();
    const QSignalBlocker quietX(ui->xPos), quietY(ui->yPos), quietZ(ui->zPos), quietRotation(ui->zRot);
    ui->xPos->setValue(properties->getX() * factor);
    ui->yPos->setValue(properties->getY() * factor);
    ui->zPos->setValue(properties->getZ() * factor);
    ui->xRot->setText(QString::number(properties->getRotX(), 'g', 6));
    ui->yRot->setText(QString::number(properties->getRotY(), 'g', 6));
    ui->zRot->setValue(properties->getRotZ());
}

void QelAutoSplay::OnSpeakerSystemSelected(const QString &speakerSystem)
{
    ClearApplied();
    int index = -1;
    for (int j = 0; j < int(systems.size()) && index < 0; ++j) {
        if (systems[size_t(j)] && systems[size_t(j)]->GetName() == speakerSystem)
            index = j;
    }
    if (index < 0)
        return;
    currentSystemIndex = index;
    QelObject *system = systems[size_t(index)];
    ShowPosition(system);
    UpdatePredictionTable(system, false);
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

// ------------------------------------------------------------------ position

void QelAutoSplay::PositionEdited()
{
    ClearApplied();
    currentSpeakerName = SystemCombo()->currentText();
    emit UpdateSpeakerFromAutosplay(currentSpeakerName, ui->xPos->value(), ui->yPos->value(), ui->zPos->value(),
                                    ui->zRot->value());
}

void QelAutoSplay::on_xPos_valueChanged(double)
{
    PositionEdited();
}

void QelAutoSplay::on_yPos_valueChanged(double)
{
    PositionEdited();
}

void QelAutoSplay::on_zPos_valueChanged(double)
{
    PositionEdited();
}

void QelAutoSplay::on_zRot_valueChanged(double)
{
    PositionEdited();
}

void QelAutoSplay::On_propertiesUpdated()
{
    const QString name = SystemCombo()->currentText();
    for (QelObject *system : systems) {
        if (!system || system->GetName() != name)
            continue;
        QelPrimitiveProperties *properties = system->GetPrimitiveProperties();
        if (!properties)
            return;
        const double factor = AutoSplayDistanceToModel();
        properties->setX(static_cast<float>(ui->xPos->value() * factor));
        properties->setY(static_cast<float>(ui->yPos->value() * factor));
        properties->setZ(static_cast<float>(ui->zPos->value() * factor));
        properties->setRotZ(static_cast<float>(ui->zRot->value()));
        system->ApplyPrimitiveProperties(true, false);
        return;
    }
}

// ------------------------------------------------------------------ Apply and OK

void QelAutoSplay::ApplyClicked(bool fromApply)
{
    if (applied && !fromApply) {
        ClearApplied();
        hide();
        return;
    }
    int counted = 0;
    int total = 0;
    if (const std::vector<QelAutoSplayPlaneSetting> *records = ShownRecords()) {
        for (const QelAutoSplayPlaneSetting &record : *records) {
            if (record.planeName == kAutoSplayPlaceholder)
                continue;
            ++counted;
            total += record.assignedElements;
        }
    }
    if (counted == 0) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                                   QStringLiteral("No surfaces are selected. Please select at least one surface to splay"),
                                   kAutoSplayErrorTitle);
        return;
    }
    if (total == 0) {
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                                   QStringLiteral("No speakers are assigned to the selected surfaces"),
                                   kAutoSplayErrorTitle);
        return;
    }

    for (int j = 0; j < int(systems.size()); ++j) {
        if (!systems[size_t(j)])
            continue;
        std::vector<LSIntersectionData> &planes = intersectionMap[systems[size_t(j)]->GetName()];
        for (LSIntersectionData &plane : planes)
            plane.autoSplayIndex = 0;
        for (const QelAutoSplayPlaneSetting &record : planeSettings[j]) {
            for (LSIntersectionData &plane : planes) {
                if (plane.name != record.planeName)
                    continue;
                plane.autoSplayIndex = record.assignedElements;
                plane.autoSplayFactor1 = record.smallestSplayLimit;
                plane.autoSplayFactor2 = record.largestSplayLimit;
                plane.autoSplayValue = record.aimingFactor;
            }
        }
    }
    ListOfObjects toSplay;
    const QString shown = SystemCombo()->currentText();
    for (QelObject *system : systems) {
        if (system && system->GetName() == shown)
            toSplay.push_back(system);
    }
    On_propertiesUpdated();
    emit PerformAutosplay(toSplay, intersectionMap);
    if (fromApply) {
        applied = true;
        ui->applyBtn->setEnabled(false);
    } else {
        hide();
    }
}

void QelAutoSplay::on_applyBtn_clicked()
{
    ApplyClicked(true);
}

void QelAutoSplay::on_okBtn_clicked()
{
    ApplyClicked(false);
}

void QelAutoSplay::on_cancelBtn_clicked()
{
    ClearApplied();
    hide();
}

void QelAutoSplay::on_autoSplayPredict_clicked()
{
    emit AutoSplayPredictBtnClicked();
}

// ------------------------------------------------------------------ events

void QelAutoSplay::keyPressEvent(QKeyEvent *event)
{
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    if (!manager || !manager->GetActiveProject())
        return;
    const bool plainReturn = event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier;
    const bool shiftEnter = event->key() == Qt::Key_Enter && (event->modifiers() & Qt::ShiftModifier);
    if (plainReturn || shiftEnter)
        ApplyClicked(false);
}

bool QelAutoSplay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->zRot
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease
            || event->type() == QEvent::ShortcutOverride)
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab) {
        if (event->type() == QEvent::KeyPress && tabWrap) {
            ui->xPos->setFocus(Qt::OtherFocusReason);
            tabWrap = false;
        } else {
            tabWrap = true;
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void QelAutoSplay::mousePressEvent(QMouseEvent *event)
{
    windowDrag.Press(event);
}

void QelAutoSplay::mouseMoveEvent(QMouseEvent *event)
{
    windowDrag.Move(this, event);
}

void QelAutoSplay::mouseReleaseEvent(QMouseEvent *event)
{
    windowDrag.Release(event);
}

void QelAutoSplay::closeEvent(QCloseEvent *event)
{
    ClearApplied();
    hide();
    event->ignore();
}
