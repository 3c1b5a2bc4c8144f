// The model lists of the insert window as a new user meets them: in a fresh
// home with the default install of loudspeaker data, the flown page's model
// combos mark each model whose directivity the install did not write (grey
// text and a tooltip naming where to get it) and leave the default model and
// the frames unmarked, their texts as the product line names them; once the
// missing file is written, the next fill of a list drops the mark.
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

#include <QAbstractItemView>
#include <QBrush>
#include <QComboBox>
#include <QDir>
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
};

void TestWorkflowDirectivityMarks::initTestCase()
{
    QVERIFY(QDir().mkpath(shotsDirectivityMarks));
    speakerData = QelUISettings::GetInstance()->getAppSpeakerDataDir();
    QVERIFY(QDir(speakerData).entryList(QDir::Files).isEmpty());
    QelSpeakerDataGenerator generator(QelProductDefinition::BuiltIn(), QelInstallation::FilePassword());
    QelSpeakerDataGenerator::Report report;
    QString error;
    QVERIFY2(generator.Install(speakerData, QelSpeakerDataGenerator::Directivity::Defaults, false, &report, &error),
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

KELD_WORKFLOW_TEST_MAIN(TestWorkflowDirectivityMarks)
#include "tst_workflow_directivity_marks.moc"
