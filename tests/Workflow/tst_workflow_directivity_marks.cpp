// The model lists of the insert window as a new user meets them: in a fresh
// home with the default install of loudspeaker data, the flown page's model
// combos mark each model whose directivity the install did not write (grey
// text and a tooltip naming where to get it) and leave the default model and
// the frames unmarked, their texts as the product line names them; once the
// missing file is written, the next fill of a list drops the mark.
#include "tests/SharedSpeakerData.h"
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/Panels/PanelWindowDriving.h"
#include "tests/Workflow/WorkflowWindow.h"

#include "Application/QelConstants.h"
#include "Application/QelInstallation.h"
#include "Application/QelUISettings.h"
#include "Insert/QelFlownLSInsert.h"
#include "MainWindow/QelCellFrame.h"
#include "Prediction/QelPrediction.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <QAbstractItemView>
#include <QBrush>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

namespace {

const QString shotsDirectivityMarks = QStringLiteral(KELD_WORKFLOW_SCREENSHOTS);
const QString tipDirectivityMarks = QStringLiteral(
    "No directivity data installed: predictions need it. Install it from Help > Check For Updates...");
const int modelColumnDirectivityMarks = 1;

bool MarkedDirectivity(const QComboBox *combo, int i)
{
    return combo->itemData(i, Qt::ToolTipRole).toString() == tipDirectivityMarks
           && combo->itemData(i, Qt::ForegroundRole).value<QBrush>().color() == QColor(Qt::gray);
}

bool UnmarkedDirectivity(const QComboBox *combo, int i)
{
    return !combo->itemData(i, Qt::ToolTipRole).isValid() && !combo->itemData(i, Qt::ForegroundRole).isValid();
}

QStringList TextsDirectivityMarks(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; combo && i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Whether a model's list entry must be marked: it is no frame, and the
// Speaker Data folder holds no directivity for it.
bool LacksDirectivity(const QString &model, const QString &speakerData, const QelProductNames &names)
{
    const QelRigConstraints *rig = QelRigConstraintsHash::getRigConstraints(model);
    const bool frame = rig && rig->isGridModel();
    return !frame && !QDir(speakerData).exists(QelPrediction::DirectivityFileName(model, names.filePrefixMap));
}

// The shown model lists under root (combos every entry of which is a model of
// the product definition) checked against the rule: each model marked exactly
// when the Speaker Data folder holds no directivity for it, frames never. An
// empty text when every list keeps it; counts the lists and the marks.
QString CheckedListsDirectivityMarks(QWidget *root, const QString &speakerData, int *lists, int *marked)
{
    const QelProductDefinition &def = QelProductDefinition::BuiltIn();
    const QelProductNames names;
    *lists = 0;
    *marked = 0;
    for (QComboBox *combo : root->findChildren<QComboBox *>()) {
        if (!combo->isVisible() || combo->count() == 0)
            continue;
        bool models = true;
        for (int i = 0; i < combo->count() && models; ++i)
            models = def.Model(combo->itemText(i)) != nullptr;
        if (!models)
            continue;
        ++*lists;
        for (int i = 0; i < combo->count(); ++i) {
            const QString model = combo->itemText(i);
            const bool lacks = LacksDirectivity(model, speakerData, names);
            if (lacks ? !MarkedDirectivity(combo, i) : !UnmarkedDirectivity(combo, i))
                return QStringLiteral("%1 %2 in the list of %3").arg(lacks ? "unmarked" : "marked", model, combo->currentText());
            *marked += lacks ? 1 : 0;
        }
    }
    return QString();
}

} // namespace

class TestWorkflowDirectivityMarks : public QObject
{
    Q_OBJECT

    WorkflowWindow w;
    QString speakerData;
    QelFlownLSInsert *Insert() const { return w.window->loudspeakerInsert; }
    QTableWidget *Table() const { return WorkflowWindow::In<QTableWidget>(Insert(), "systemElements_tableWidget"); }
    QComboBox *ModelCombo(int row) const { return QelCellFrame::ChildAt<QComboBox>(Table(), row, modelColumnDirectivityMarks); }

private slots:
    void initTestCase();
    void flownListsMarkModelsWithoutDirectivity_data();
    void flownListsMarkModelsWithoutDirectivity();
    void writtenDirectivityDropsTheMarkOnTheNextFill();
    void insertPageListsMarkModelsWithoutDirectivity_data();
    void insertPageListsMarkModelsWithoutDirectivity();
    void panelListsMarkModelsWithoutDirectivity_data();
    void panelListsMarkModelsWithoutDirectivity();
};

void TestWorkflowDirectivityMarks::initTestCase()
{
    QVERIFY(QDir().mkpath(shotsDirectivityMarks));
    speakerData = QelUISettings::GetInstance()->getAppSpeakerDataDir();
    QVERIFY(QDir(speakerData).entryList(QDir::Files).isEmpty());
    QelSpeakerDataGenerator generator(QelProductDefinition::BuiltIn(), QelInstallation::FilePassword());
    QelSpeakerDataGenerator::Report report;
    QString error;
    QVERIFY2(KeldSharedSpeakerData::Install(generator, speakerData, QelSpeakerDataGenerator::Directivity::Defaults, &report, &error),
             qPrintable(error));
    QVERIFY(w.Start());
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QVERIFY(w.Open("actionLoudspeaker_System", Insert()));
    auto *pages = WorkflowWindow::In<QComboBox>(Insert(), "pageSwitch");
    QVERIFY(WorkflowWindow::Pick(pages, QelConst::INSERT_PAGE_FLOWN));
    QTRY_COMPARE(Insert()->CurrentPageTitle(), QelConst::INSERT_PAGE_FLOWN);
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QVERIFY(Table() && Table()->rowCount() > 1);
}

void TestWorkflowDirectivityMarks::flownListsMarkModelsWithoutDirectivity_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("marked");
    // Row 0 offers the frames: never marked. Row 1 shows the default cabinet,
    // whose directivity the default install writes; KX15 and KV9 it does not.
    QTest::newRow("default frame") << 0 << QString() << false;
    QTest::newRow("default cabinet KX12") << 1 << QStringLiteral("KX12") << false;
    QTest::newRow("KX15") << 1 << QStringLiteral("KX15") << true;
    QTest::newRow("KV9") << 1 << QStringLiteral("KV9") << true;
}

void TestWorkflowDirectivityMarks::flownListsMarkModelsWithoutDirectivity()
{
    QFETCH(int, row);
    QFETCH(QString, model);
    QFETCH(bool, marked);
    QComboBox *combo = ModelCombo(row);
    QVERIFY(combo);
    if (row == 0) {
        // Every frame offered, under the names the product line gives them.
        QCOMPARE(TextsDirectivityMarks(combo), QelProductNames::GetFlownLoudpeakerDefault());
        for (int i = 0; i < combo->count(); ++i)
            QVERIFY2(UnmarkedDirectivity(combo, i), qPrintable(combo->itemText(i)));
        return;
    }
    if (!marked)
        QCOMPARE(combo->currentText(), model);
    int i = combo->findText(model, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0) {
        // Not offered under the default frame: row 0 picks the first frame it hangs
        // from, and the rows below are listed afresh.
        QComboBox *frames = ModelCombo(0);
        QString frame;
        for (int k = 0; k < frames->count() && frame.isEmpty(); ++k) {
            QelRigConstraints *rig = QelRigConstraintsHash::getRigConstraints(frames->itemText(k));
            if (rig && rig->getallowedNextRiggableObjectsVt().contains(model))
                frame = frames->itemText(k);
        }
        QVERIFY2(!frame.isEmpty(), qPrintable(model));
        QVERIFY(WorkflowWindow::Pick(frames, frame));
        QApplication::processEvents();
        combo = ModelCombo(row);
        QVERIFY(combo);
        i = combo->findText(model, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QVERIFY2(i >= 0, qPrintable(frame + QStringLiteral(": ") + TextsDirectivityMarks(combo).join(QStringLiteral(", "))));
    }
    // The mark follows what the prediction finds in the default install.
    const bool installed = QDir(speakerData).exists(
        QelPrediction::DirectivityFileName(model, QelProductNames().filePrefixMap));
    QCOMPARE(installed, !marked);
    QVERIFY(marked ? MarkedDirectivity(combo, i) : UnmarkedDirectivity(combo, i));
    // Every other row that offers the model shows the same mark.
    for (int r = 2; r < Table()->rowCount(); ++r) {
        QComboBox *other = ModelCombo(r);
        QVERIFY(other);
        const int j = other->findText(model, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (j < 0)
            continue;
        QVERIFY2(marked ? MarkedDirectivity(other, j) : UnmarkedDirectivity(other, j), qPrintable(QString::number(r)));
    }
    if (QTest::currentDataTag() == QByteArray("default cabinet KX12")) {
        // The open list as the user sees it: the default chosen, a model without
        // its directivity (KX12-90 in the default install) in grey.
        combo->showPopup();
        QApplication::processEvents();
        if (QAbstractItemView *view = combo->view())
            view->window()->grab().save(QDir(shotsDirectivityMarks).filePath(QStringLiteral("directivity-marks-popup.png")));
        Insert()->grab().save(QDir(shotsDirectivityMarks).filePath(QStringLiteral("directivity-marks-page.png")));
        combo->hidePopup();
        QApplication::processEvents();
    }
}

void TestWorkflowDirectivityMarks::writtenDirectivityDropsTheMarkOnTheNextFill()
{
    QComboBox *last = ModelCombo(Table()->rowCount() - 1);
    QVERIFY(last);
    QString missing;
    for (int i = 0; i < last->count() && missing.isEmpty(); ++i)
        if (MarkedDirectivity(last, i))
            missing = last->itemText(i);
    QVERIFY2(!missing.isEmpty(), qPrintable(TextsDirectivityMarks(last).join(QStringLiteral(", "))));
    const QelProductModel *model = QelProductDefinition::BuiltIn().Model(missing);
    QVERIFY(model);

    // The model's directivity written into the Speaker Data folder (a sparse
    // file of full size: what the lists look for is the file).
    QelSpeakerDataGenerator generator(QelProductDefinition::BuiltIn(), QelInstallation::FilePassword());
    const QString file =
        QDir(speakerData).filePath(QelPrediction::DirectivityFileName(missing, QelProductNames().filePrefixMap));
    const std::vector<int> directions{0};
    QString error;
    QVERIFY2(generator.WriteDirectivity(*model, file, &directions, &error), qPrintable(error));
    QApplication::processEvents();

    // The next fill: a row appended below the last one lists the model unmarked.
    const int rows = Table()->rowCount();
    QVERIFY(WorkflowWindow::ClickIn(Insert(), "insertElementFlownLS"));
    QTRY_COMPARE(Table()->rowCount(), rows + 1);
    QComboBox *added = ModelCombo(rows);
    QVERIFY(added);
    const int i = added->findText(missing, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(i >= 0, qPrintable(TextsDirectivityMarks(added).join(QStringLiteral(", "))));
    QVERIFY(UnmarkedDirectivity(added, i));
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
}

void TestWorkflowDirectivityMarks::insertPageListsMarkModelsWithoutDirectivity_data()
{
    QTest::addColumn<QString>("page");
    for (const QString &page : {QelConst::INSERT_PAGE_GROUND_STACKED, QelConst::INSERT_PAGE_POINT_SOURCE,
                                QelConst::INSERT_PAGE_N_POINT_SOURCE, QelConst::INSERT_PAGE_GRADIENT,
                                QelConst::INSERT_PAGE_INDIVIDUAL, QelConst::INSERT_PAGE_KOL})
        QTest::newRow(qPrintable(page)) << page;
}

// Every insert page lists its models marked as the flown page does, when the
// page is shown and again after the user picks another model in its first
// list (which lists the rows below afresh where the model's rules say so).
void TestWorkflowDirectivityMarks::insertPageListsMarkModelsWithoutDirectivity()
{
    QFETCH(QString, page);
    auto *pages = WorkflowWindow::In<QComboBox>(Insert(), "pageSwitch");
    QVERIFY(pages);
    if (pages->findText(page) < 0)
        QSKIP("the insert window does not offer this page in this workspace mode");
    QVERIFY(WorkflowWindow::Pick(pages, page));
    QTRY_COMPARE(Insert()->CurrentPageTitle(), page);
    QApplication::processEvents();
    int lists = 0;
    int marked = 0;
    QString fault = CheckedListsDirectivityMarks(Insert(), speakerData, &lists, &marked);
    // The single-loudspeaker page lists the loaded models afresh each time it
    // is shown (UpdateIndividualLsModelList): that fill marks them too.
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY(lists > 0);

    // The first shown model list: another of its models picked.
    QComboBox *first = nullptr;
    const QelProductDefinition &def = QelProductDefinition::BuiltIn();
    for (QComboBox *combo : Insert()->findChildren<QComboBox *>())
        if (!first && combo->isVisible() && combo->count() > 1 && def.Model(combo->currentText()))
            first = combo;
    if (first) {
        const QString shown = first->currentText();
        QString other;
        for (int i = 0; i < first->count() && other.isEmpty(); ++i)
            if (first->itemText(i) != shown)
                other = first->itemText(i);
        const QPointer<QComboBox> picked(first);
        QVERIFY(WorkflowWindow::Pick(first, other));
        QApplication::processEvents();
        w.TakeShown();
        fault = CheckedListsDirectivityMarks(Insert(), speakerData, &lists, &marked);
        QVERIFY2(fault.isEmpty(), qPrintable(page + QStringLiteral(", ") + other + QStringLiteral(": ") + fault));
        QVERIFY(lists > 0);
        // The page's default model back, for the systems inserted later.
        if (picked && picked->findText(shown) >= 0)
            QVERIFY(WorkflowWindow::Pick(picked, shown));
        QApplication::processEvents();
        w.TakeShown();
    }
}

void TestWorkflowDirectivityMarks::panelListsMarkModelsWithoutDirectivity_data()
{
    QTest::addColumn<QString>("page");
    for (const QString &page : {QelConst::INSERT_PAGE_FLOWN, QelConst::INSERT_PAGE_GROUND_STACKED,
                                QelConst::INSERT_PAGE_POINT_SOURCE, QelConst::INSERT_PAGE_N_POINT_SOURCE,
                                QelConst::INSERT_PAGE_GRADIENT, QelConst::INSERT_PAGE_INDIVIDUAL,
                                QelConst::INSERT_PAGE_KOL})
        QTest::newRow(qPrintable(page)) << page;
}

void TestWorkflowDirectivityMarks::panelListsMarkModelsWithoutDirectivity()
{
    QFETCH(QString, page);

    // The page's default system inserted with OK.
    if (!Insert()->isVisible())
        QVERIFY(w.Open("actionLoudspeaker_System", Insert()));
    auto *pages = WorkflowWindow::In<QComboBox>(Insert(), "pageSwitch");
    QVERIFY(pages);
    if (pages->findText(page) < 0)
        QSKIP("the insert window does not offer this page in this workspace mode");
    QVERIFY(WorkflowWindow::Pick(pages, page));
    QTRY_COMPARE(Insert()->CurrentPageTitle(), page);
    QTableWidget *systems = w.ui()->LoudSpeakerTable;
    const QStringList before = InventoryWindow::Names(systems);
    QVERIFY(WorkflowWindow::ClickIn(Insert(), "okBtn"));
    QTRY_VERIFY(!Insert()->isVisible());
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QStringList added = InventoryWindow::Names(systems);
    for (const QString &name : before)
        added.removeAll(name);
    QCOMPARE(added.size(), 1);

    // Picked in the inventory, its settings shown.
    QVERIFY(w.ShowCentralTab(QStringLiteral("Model View")));
    QVERIFY(WorkflowWindow::ClickRow(systems, added.first()));
    QVERIFY(w.ShowCentralTab(QStringLiteral("Object Settings")));
    QWidget *panel = PanelWindowDriving::Panel(w.window.get(), page);
    QVERIFY(panel);
    QTRY_VERIFY(panel->isVisible());
    QCOMPARE(panel->findChild<QLineEdit *>(QStringLiteral("insertObjectName"))->text(), added.first());

    // Every model list of the panel (a combo showing the model of one of the
    // system's cabinets): each model marked exactly when the default install
    // wrote no directivity for it, frames never.
    QelSystemObject *scene = QelSystemObject::FromObject(w.Project()->loudspeakerObjects.value(added.first()));
    QVERIFY(scene && scene->GetLsArray());
    QStringList models;
    for (const QelSystemLoudSpeakerElement *element : scene->GetLsArray()->getLsSystemelement())
        models << element->getModel();
    const QelProductNames names;
    QList<QComboBox *> lists;
    for (QComboBox *combo : panel->findChildren<QComboBox *>())
        if (models.contains(combo->currentText()))
            lists << combo;
    QVERIFY2(!lists.isEmpty(), qPrintable(models.join(QStringLiteral(", "))));
    int marked = 0;
    QComboBox *shown = nullptr;
    for (QComboBox *combo : lists) {
        for (int i = 0; i < combo->count(); ++i) {
            const QString model = combo->itemText(i);
            const bool lacks = LacksDirectivity(model, speakerData, names);
            QVERIFY2(lacks ? MarkedDirectivity(combo, i) : UnmarkedDirectivity(combo, i), qPrintable(model));
            if (lacks) {
                ++marked;
                if (!shown)
                    shown = combo;
            }
        }
    }
    // The default install leaves most of a page's models without their
    // directivity: every panel shows marks.
    QVERIFY2(marked > 0, qPrintable(TextsDirectivityMarks(lists.first()).join(QStringLiteral(", "))));

    // The open list as the user sees it.
    shown->showPopup();
    QApplication::processEvents();
    if (QAbstractItemView *view = shown->view())
        view->window()->grab().save(
            QDir(shotsDirectivityMarks).filePath(QStringLiteral("directivity-marks-panel-%1.png").arg(page)));
    shown->hidePopup();
    QApplication::processEvents();
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());

    // Another model picked in the first list: the lists filled afresh keep the rule.
    QComboBox *first = lists.first();
    QString other;
    for (int i = 0; i < first->count() && other.isEmpty(); ++i)
        if (first->itemText(i) != first->currentText())
            other = first->itemText(i);
    if (!other.isEmpty()) {
        QVERIFY(WorkflowWindow::Pick(first, other));
        QApplication::processEvents();
        w.TakeShown();
        int shownLists = 0;
        int shownMarks = 0;
        const QString fault = CheckedListsDirectivityMarks(panel, speakerData, &shownLists, &shownMarks);
        QVERIFY2(fault.isEmpty(), qPrintable(other + QStringLiteral(": ") + fault));
        QVERIFY(shownLists > 0);
    }
    QVERIFY(w.ShowCentralTab(QStringLiteral("Model View")));
}

KELD_WORKFLOW_TEST_MAIN(TestWorkflowDirectivityMarks)
#include "tst_workflow_directivity_marks.moc"
