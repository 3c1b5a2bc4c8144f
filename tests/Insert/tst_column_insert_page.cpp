// The column-array page of the Insert Loudspeaker window, built alone and
// hosted by the window: its constructed state without a project, without and
// with processors; the column models, their tool tip and the marks of those
// without directivity; the processor list with "Direct" and without column
// processors, the outputs per processor type and "N/A" for "Direct"; the
// rebuild from an element list; the figures;
// the reference points; the Tab wrap; the hosted title and the relay of its
// inserted signal as a single loudspeaker's.
#include "tests/Systems/SpeakerDataFixture.h"
#include "tests/Systems/SystemObjectFixture.h"

#include "Application/QelConstants.h"
#include "Application/QelInstallation.h"
#include "Application/QelUISettings.h"
#include "Application/QelUnitManager.h"
#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelInsertPageSupport.h"
#include "Insert/QelKOLLSInsert.h"
#include "MainWindow/QelCustomComboBox.h"
#include "Project/QelProjectSettings.h"
#include "Prediction/QelPrediction.h"
#include "SpeakerData/QelProductNames.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "ui_QelKOLLSInsert.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBrush>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

// A null combo gives an empty list, because the loop condition tests the pointer before it asks
// for the count. A combo that was not found therefore fails the comparison in the calling test
// instead of crashing it.
QStringList ColumnPageItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Picks by popup and mouse click, so that the box emits what it emits for a user; setting the
// index in code would not emit activated(). The box has to be in a shown window. A failed check
// returns from this helper only, so the calling test runs on to its own comparisons.
void ColumnPagePick(QComboBox *box, const QString &text)
{
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(index >= 0, qPrintable(text));
    box->showPopup();
    QAbstractItemView *view = box->view();
    // The popup may take a few event loop turns to appear, so visibility is polled. An item's
    // rectangle is only useful for a click once the view is laid out.
    QTRY_VERIFY(view->isVisible());
    const QModelIndex item = view->model()->index(index, box->modelColumn(), view->rootIndex());
    // An item further down a long list lies outside the viewport until it is scrolled in, and a
    // click at its position would then miss it.
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(box->currentText(), text);
}

} // namespace

// The order within a test is fixture, then processors, then page, because the page lists the
// project's processors while it is being constructed. Qt Test runs init() and cleanup() around
// every test function, so a processor or setting made in one test does not reach the next.
class TestColumnInsertPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<SystemObjectFixture> fixture;

    // The page gets no parent, so the returned pointer is its only owner and the page goes at the
    // end of the test, before cleanup() takes the fixture away.
    std::unique_ptr<QelKOLLSInsert> makePage()
    {
        return std::unique_ptr<QelKOLLSInsert>(new QelKOLLSInsert(nullptr));
    }

private slots:
    void init() { fixture.reset(new SystemObjectFixture); }
    void cleanup() { fixture.reset(); }

    void constructedWithoutProject()
    {
        // Both the fixture and the project manager have to go before the page is built, or the
        // constructor would still find a project. cleanup() later resets a pointer that is already
        // empty, which does nothing.
        fixture.reset();
        QelProjectManager::DeleteInstance();
        auto page = makePage();
        QCOMPARE(ColumnPageItems(page->ProcessorCombo()), QStringList{"Select Processor"});
        QCOMPARE(ColumnPageItems(page->OutputChannelCombo()), QStringList{"N/A"});
        // Without a project the refresh leaves the list with no entry at all, not even the
        // placeholder that the constructor puts there.
        page->UpdateProcessorList();
        QCOMPARE(page->ProcessorCombo()->count(), 0);
    }

    void constructedState()
    {
        for (const char *name : {"One", "Two"})
            QVERIFY(fixture->project->CreateProcessor(QelConst::PROCESSOR_CIRROX_408, QString::fromLatin1(name)));
        auto page = makePage();
        Ui::QelKOLLSInsert *form = page->Form();
        QVERIFY(page->isHidden());
        // Construction lists the placeholder and the processor names but no "Direct"; that entry
        // comes with UpdateProcessorList() or a rebuild from elements.
        QCOMPARE(ColumnPageItems(page->ProcessorCombo()), (QStringList{"Select Processor", "One", "Two"}));
        QCOMPARE(page->ProcessorCombo()->currentText(), QStringLiteral("Select Processor"));
        QCOMPARE(ColumnPageItems(page->OutputChannelCombo()), QStringList{"N/A"});
        const QStringList columns = QelProductNames::GetKolLoudspeakerDefault();
        QVERIFY(!columns.isEmpty());
        QCOMPARE(ColumnPageItems(page->ModelCombo()), columns);
        QCOMPARE(page->ModelCombo()->currentText(), columns.first());
        QCOMPARE(page->ModelCombo()->toolTip(), columns.first());
        QCOMPARE(page->ModelName(), columns.first());
        // Ties the default list to the product definition: a model put on the column list whose
        // kind is not "column" fails here.
        for (const QString &model : columns)
            QCOMPARE(def().Model(model)->kind, QStringLiteral("column"));
        QVERIFY(form->centreLine->isChecked());
        QVERIFY(form->okBtn->isDefault());
        QCOMPARE(form->kolLoudspeakerWidget->focusPolicy(), Qt::ClickFocus);
        // The indices run from 0 to 13. Entry 13 is only required to have some text, while 0 and
        // 12 are compared word for word.
        QCOMPARE(form->referencePointComboBox->count(), 14);
        QCOMPARE(form->referencePointComboBox->itemText(0), QStringLiteral("Front of Loudspeaker"));
        QCOMPARE(form->referencePointComboBox->itemText(12), QStringLiteral("Rear Right Bottom"));
        QVERIFY(!form->referencePointComboBox->itemText(13).isEmpty());
        QCOMPARE(form->xRefPos->minimum(), -99999.99);
        QCOMPARE(form->toeAngle->maximum(), 360.0);
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("widget_9")));
    }

    // The column list marks each model whose directivity is not installed
    // (grey text, the tooltip naming where to get it); a written directivity
    // file takes the mark off at the next fill.
    void modelListMarksColumnsWithoutDirectivity()
    {
        // Two models are the least that can show both states in one list: in the second pass the
        // first model has its file and the others are still marked.
        const QStringList columns = QelProductNames::GetKolLoudspeakerDefault();
        QVERIFY(columns.size() > 1);
        const QString speakerData = QelUISettings::GetInstance()->getAppSpeakerDataDir();
        const QString written =
            QDir(speakerData).filePath(QelPrediction::DirectivityFileName(columns.first(), QelProductNames().filePrefixMap));
        // A file left over from an earlier run would make the first model count as installed in
        // the pass that expects every model to be marked. The result is ignored because normally
        // there is nothing to remove.
        QFile::remove(written);
        QApplication::processEvents();
        // The pass without the file has to come first, since the file written in the second pass
        // stays until the end of the test.
        for (const bool withFile : {false, true}) {
            if (withFile) {
                QelSpeakerDataGenerator generator(def(), QelInstallation::FilePassword());
                // The braces make a vector with one element of value 0; with parentheses it would
                // be an empty vector.
                const std::vector<int> directions{0};
                QString error;
                QVERIFY2(generator.WriteDirectivity(*def().Model(columns.first()), written, &directions, &error),
                         qPrintable(error));
                QApplication::processEvents();
            }
            // A new page is built in each pass because the marks are set while the list is filled;
            // a page from the first pass would still show the old ones.
            auto page = makePage();
            QComboBox *models = page->ModelCombo();
            QCOMPARE(ColumnPageItems(models), columns);
            for (int i = 0; i < models->count(); ++i) {
                const QString model = models->itemText(i);
                const bool lacks = !QelPrediction::DirectivityInstalled(model);
                // In the first pass the right side is true for every row. In the second it is
                // false for row 0, whose file now exists, and true for the rest.
                QCOMPARE(lacks, !(withFile && i == 0));
                const QVariant tip = models->itemData(i, Qt::ToolTipRole);
                const QVariant brush = models->itemData(i, Qt::ForegroundRole);
                // An installed model must have no tool tip and no brush set at all, which is an
                // invalid QVariant and not merely an empty text or a default colour.
                QVERIFY2(lacks ? tip.toString() == QLatin1String(QelInsertPageSupport::kNoDirectivityTip)
                                     && brush.value<QBrush>().color() == QColor(Qt::gray)
                               : !tip.isValid() && !brush.isValid(),
                         qPrintable(model));
            }
        }
        // Here the removal is checked: it proves that the file was at the expected path, and it
        // leaves the data folder without it for the tests that follow.
        QVERIFY(QFile::remove(written));
        QApplication::processEvents();
    }

    // Choosing a model as a user does applies it.
    void modelChoice()
    {
        const QStringList columns = QelProductNames::GetKolLoudspeakerDefault();
        QVERIFY(columns.size() >= 2);
        auto page = makePage();
        // The popup needs a window that is really on screen, so the page is shown and its exposure
        // awaited before the pick.
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // The last model differs from the preselected first one, so name and tool tip can only
        // match if the pick was applied.
        ColumnPagePick(page->ModelCombo(), columns.last());
        QCOMPARE(page->ModelName(), columns.last());
        QCOMPARE(page->ModelCombo()->toolTip(), columns.last());
        QCOMPARE(page->Form()->ec_Qty_Total->text(), QStringLiteral("1"));
    }

    void processorListWithoutProcessors()
    {
        auto page = makePage();
        // Without processors the refresh adds "Direct" but leaves the placeholder chosen. As soon
        // as the project has a usable processor, "Direct" becomes the choice, as the next test
        // shows.
        page->UpdateProcessorList();
        QCOMPARE(ColumnPageItems(page->ProcessorCombo()), (QStringList{"Select Processor", "Direct"}));
        QCOMPARE(page->ProcessorCombo()->currentText(), QStringLiteral("Select Processor"));
        QCOMPARE(ColumnPageItems(page->OutputChannelCombo()), QStringList{"N/A"});
    }

    void processorListWithDirect()
    {
        // The column processor is created first, so the list would start with it if
        // UpdateProcessorList() did not leave it out.
        QVERIFY(fixture->project->CreateProcessor(QelConst::PROCESSOR_KOL_64, QStringLiteral("Column")));
        QVERIFY(fixture->project->CreateProcessor(QelConst::PROCESSOR_CIRROX_408, QStringLiteral("Small")));
        QVERIFY(fixture->project->CreateProcessor(QelConst::PROCESSOR_ZEPHAN_616_AES, QStringLiteral("Wide")));
        auto page = makePage();
        page->UpdateProcessorList();
        QCOMPARE(ColumnPageItems(page->ProcessorCombo()), (QStringList{"Select Processor", "Direct", "Small", "Wide"}));
        QCOMPARE(page->ProcessorCombo()->currentText(), QStringLiteral("Direct"));
        QCOMPARE(ColumnPageItems(page->OutputChannelCombo()), QStringList{"N/A"});

        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        ColumnPagePick(page->ProcessorCombo(), QStringLiteral("Small"));
        // One placeholder plus the eight outputs of this type. The first real output, index 1, is
        // preselected rather than the placeholder.
        QCOMPARE(page->OutputChannelCombo()->count(), 1 + 8);
        QCOMPARE(page->OutputChannelCombo()->itemText(0), QStringLiteral("Select Channel"));
        QCOMPARE(page->OutputChannelCombo()->currentIndex(), 1);
        ColumnPagePick(page->ProcessorCombo(), QStringLiteral("Wide"));
        QCOMPARE(page->OutputChannelCombo()->count(), 1 + 16);
        ColumnPagePick(page->ProcessorCombo(), QStringLiteral("Direct"));
        // Going back to "Direct" has to take out the 16 outputs of "Wide" as well, not just select
        // another text.
        QCOMPARE(ColumnPageItems(page->OutputChannelCombo()), QStringList{"N/A"});
        QCOMPARE(page->OutputChannelCombo()->currentText(), QStringLiteral("N/A"));
    }

    void rebuildFromAnElementList()
    {
        QVERIFY(fixture->project->CreateProcessor(QelConst::PROCESSOR_KOL_32, QStringLiteral("Column")));
        QVERIFY(fixture->project->CreateProcessor(QelConst::PROCESSOR_CIRROX_816, QStringLiteral("Large")));
        const QStringList columns = QelProductNames::GetKolLoudspeakerDefault();
        auto page = makePage();
        QelSystemLoudSpeakerElement element(columns.last(), QString(), false, QStringLiteral("Direct"),
                                            QStringLiteral("N/A"));
        // The element lives on the test's stack and is only lent to the page for the call.
        page->UpdateElementsTable(1, {&element});
        // A rebuild from elements lists the column processor too, whereas UpdateProcessorList() in
        // the test above leaves it out.
        QCOMPARE(ColumnPageItems(page->ProcessorCombo()),
                 (QStringList{"Select Processor", "Direct", "Column", "Large"}));
        QCOMPARE(page->ProcessorCombo()->currentText(), QStringLiteral("Direct"));
        QCOMPARE(ColumnPageItems(page->OutputChannelCombo()), QStringList{"N/A"});
        QCOMPARE(page->ModelCombo()->currentText(), columns.last());
        QCOMPARE(page->ModelName(), columns.last());
        // A QPointer turns null when its object is destroyed, so this shows that deleting the page
        // takes its widgets along.
        QPointer<QWidget> models = page->ModelCombo();
        page.reset();
        QVERIFY(models.isNull());
    }

    void figures()
    {
        const QString column = QelProductNames::GetKolLoudspeakerDefault().first();
        QVERIFY(LoadDataOnly(column));
        // The pointer leads to the loaded data itself, so the values written here are the ones the
        // calculator reads. They are set to other values at the end of the test.
        LoudSpeakerData *data = PhysicalData(column);
        data->weight = 18.25;
        data->ecMc230 = 0.8;
        // With this setting the label names 230 V and the figure is taken from ecMc230.
        fixture->project->projectSettings->electricalVoltage = 2;
        auto page = makePage();
        page->RigCalculator();
        QCOMPARE(page->Form()->weight->text(), QStringLiteral("18.25 kg"));
        QCOMPARE(page->Form()->ec_label->text(), QStringLiteral("Current @ 230 V"));
        QCOMPARE(page->Form()->ec_Max->text(), QStringLiteral("0.80"));
        // 0.8 + 0.3 x 0.8 = 1.04.
        QCOMPARE(page->Form()->ec_Max_30->text(), QStringLiteral("1.04"));
        // The two globals hold the plain numbers behind the labels: 0.8 here against the text
        // "0.80" with its two decimals.
        QCOMPARE(weight_KolIndividual, 18.25);
        QCOMPARE(ecVal_230_KolIndividual, 0.8);
        data->weight = 1.0;
        data->ecMc230 = 0.0;
    }

    void tabInToeAngleWrapsToThePositionPanel()
    {
        auto page = makePage();
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // Keyboard focus exists only in an active window; without this, focusWidget() would be
        // null and the key clicks would have no target.
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        Ui::QelKOLLSInsert *form = page->Form();
        form->tiltAngle->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->toeAngle);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // After the toe angle, Tab leads back to the panel widget_2 and not to whichever control
        // would be next in the form.
        QCOMPARE(QApplication::focusWidget(), form->widget_2);
    }

    void hostedAsTheColumnTitle()
    {
        QelFlownLSInsert window;
        QelKOLLSInsert *page = window.KolPage();
        QVERIFY(page);
        window.resize(1300, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *titles = window.findChild<QComboBox *>(QStringLiteral("pageSwitch"));
        auto *name = window.findChild<QLineEdit *>(QStringLiteral("insertObjectName"));
        ColumnPagePick(titles, QelConst::INSERT_PAGE_KOL);
        QWidget *content = page->Form()->kolLoudspeakerWidget;
        QTRY_VERIFY(content->isVisible());
        // It is the content widget that is placed in the window, so its top-level window must be
        // the host and no longer the page it was built in.
        QCOMPARE(content->window(), &window);
        QCOMPARE(name->text(), QStringLiteral("KOL Loudspeaker 1"));
        QCOMPARE(content->property("InsertObjectName").toString(), QStringLiteral("KOL Loudspeaker 1"));
        QCOMPARE(page->Form()->ec_Qty_Total->text(), QStringLiteral("1"));
        // A picture is saved only when the variable names a folder; an ordinary run writes
        // nothing.
        const QString folder = qEnvironmentVariable("KELD_INSERT_SHOTS");
        if (!folder.isEmpty())
            window.grab().save(folder + QStringLiteral("/column-page.png"));
        // A column is recorded as a single loudspeaker.
        QSignalSpy inserted(&window, &QelFlownLSInsert::individualLoudspeakerInserted);
        // A spy records only what is emitted after it is constructed, so both are set up before
        // the page's signals are sent.
        QSignalSpy processor(&window, &QelFlownLSInsert::insertKOLSignalProcessor);
        // The signals are emitted straight from the page, so that only the relay is tested. A
        // count of exactly 1 also catches a relay that is connected twice.
        emit page->individualLSInserted(QStringLiteral("KOL Loudspeaker 1"), QStringLiteral("Individual"), true,
                                        QEL_INVENTORY_TYPE_SINGLE);
        emit page->insertKOLSignalProcessor(QStringLiteral("KOL 32"), QStringLiteral("KOL Loudspeaker 1"));
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.first().value(0).toString(), QStringLiteral("KOL Loudspeaker 1"));
        QCOMPARE(processor.count(), 1);
        QCOMPARE(processor.first().value(0).toString(), QStringLiteral("KOL 32"));
        ColumnPagePick(titles, QelConst::INSERT_PAGE_FLOWN);
        QVERIFY(!content->isVisible());
    }
};

// Makes the application object and runs the private slots. The class is declared in a .cpp file,
// so its generated meta-object code has to be included below it.
QTEST_MAIN(TestColumnInsertPage)
#include "tst_column_insert_page.moc"
