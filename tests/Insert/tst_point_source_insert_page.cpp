// The point-source page in the Insert Loudspeaker window, opened from the
// main window's Insert menu and picked in the page switch as a user picks it:
// the new page's rows, reference list and form; adding within, at and beyond
// the total-splay cap of each cap group with the reference first and last;
// deleting at two and three rows; every path of a model change (rows kept,
// reset with the fifth item, removed, a model without constraints) and the
// rear reference point following a reset; reference moves between cabinets
// and mid-points and back; a refused splay choice; the rig figures at each
// mains voltage, in pounds and without a project; and the table rebuilt from
// one, three and seven records with whole and mid-point references. Boxes
// are answered by the hook.
#include "tests/Insert/InsertWindowFocus.h"
#include "tests/Insert/LoudspeakerInsertState.h"
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/Systems/CabinetChainFixture.h"
#include "tests/Systems/SpeakerDataFixture.h"

#include "Application/QelConstants.h"
#include "Application/QelUnitManager.h"
#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelPointSourceLSInsert.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"
#include "Panels/QelPointSourceRules.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

enum PsPageTestColumn { kPsPageModel = 1, kPsPageSplay = 2, kPsPageCentre = 3, kPsPageProcessor = 4, kPsPageOutput = 5 };

QString PsPageDeg(double a)
{
    return QelPointSourceRules::SplayText(a);
}

// The point-source list's entry (1-based, as the cap table counts them).
QString PsPageEntry(int entry)
{
    return QelProductNames::GetPointSourceLoudpeakerDefault().value(entry - 1);
}

QStringList PsPageItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// The model's point-source contexts below above, as stored (degrees).
QVector<double> PsPageAngles(const QString &model, const QString &above)
{
    QVector<double> angles;
    if (QelRigConstraints *rig = QelRigConstraintsHash::getRigConstraints(model)) {
        for (const QelRigContext &context : rig->GetRigContextMapPS().value(above))
            angles << context.getSplayAngleDegrees();
    }
    return angles;
}

// The items a row below the reference offers: the stored contexts, flipped.
QStringList PsPageBelowItems(const QString &model, const QString &above)
{
    QStringList items;
    for (double a : PsPageAngles(model, above))
        items << PsPageDeg(-a);
    return items;
}

// A registry row with point-source tables only.
QJsonObject PsPageRow(const QStringList &next, const QStringList &after, const QList<double> &angles)
{
    QJsonArray contexts;
    if (!after.isEmpty()) {
        QJsonArray degrees;
        for (double a : angles)
            degrees << a;
        contexts << QJsonObject{{"after", QJsonArray::fromStringList(after)}, {"angles", degrees}};
    }
    return QJsonObject{{"grid", false},
                       {"pointSource", QJsonObject{{"next", QJsonArray::fromStringList(next)}, {"contexts", contexts}}}};
}

} // namespace

class TestPointSourceInsertPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;
    // What a case could see of the shared window's insert window as built,
    // and the models' data as loaded (cases change a model's figures).
    LoudspeakerInsertState::AsBuilt insertAsBuilt;
    LoudspeakerInsertState::LoadedModels loaded;

    // The never-hosted page the form-text rows read (they only read it): one
    // for all of them.
    std::unique_ptr<QelPointSourceLSInsert> standalonePage;

    QelFlownLSInsert *insertWindow() const { return f->window->loudspeakerInsert; }
    QelProject *project() const { return f->project; }
    QelPointSourceLSInsert *page() const { return insertWindow()->findChild<QelPointSourceLSInsert *>(); }
    template <typename T>
    T *own(const char *name) const
    {
        QWidget *content = page()->Content();
        if (content && content->objectName() == QLatin1String(name))
            return qobject_cast<T *>(content);
        T *widget = content ? content->findChild<T *>(QLatin1String(name)) : nullptr;
        return widget ? widget : page()->findChild<T *>(QLatin1String(name));
    }
    template <typename T>
    T *part(const char *name) const
    {
        return insertWindow()->findChild<T *>(QLatin1String(name));
    }
    QTableWidget *table() const { return own<QTableWidget>("systemElements_tableWidget"); }
    QComboBox *reference() const { return own<QComboBox>("referenceLS"); }
    QComboBox *modelAt(int row) const { return QelCellFrame::ChildAt<QComboBox>(table(), row, kPsPageModel); }
    QComboBox *splayAt(int row) const { return QelCellFrame::ChildAt<QComboBox>(table(), row, kPsPageSplay); }
    QelSystemObject *preview() const { return project()->GetPointObjectForPreview(); }
    QStringList shownSplays() const
    {
        QStringList splays;
        for (int row = 0; row < table()->rowCount(); ++row)
            splays << (splayAt(row) ? splayAt(row)->currentText() : QString());
        return splays;
    }
    QStringList shownModels() const
    {
        QStringList models;
        for (int row = 0; row < table()->rowCount(); ++row)
            models << (modelAt(row) ? modelAt(row)->currentText() : QString());
        return models;
    }
    QStringList warnings() const
    {
        QStringList texts;
        for (const QelShownMessage &m : f->shown) {
            if (m.kind != QEL_MESSAGE_INFORMATION)
                texts << QString::number(int(m.kind)) + QLatin1Char('|') + m.text;
        }
        return texts;
    }

    // A list's item chosen as a user chooses it: the closed list stepped by
    // keys would not activate, so the pop-up is clicked.
    static void Pick(QComboBox *box, const QString &text)
    {
        QVERIFY2(box, qPrintable(text));
        const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QVERIFY2(index >= 0, qPrintable(text + QStringLiteral(" not in ") + PsPageItems(box).join(QLatin1Char(','))));
        box->showPopup();
        QAbstractItemView *view = box->view();
        QTRY_VERIFY(view->isVisible());
        const QModelIndex item = view->model()->index(index, box->modelColumn(), view->rootIndex());
        view->scrollTo(item);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(box->currentText(), text);
    }
    void click(QAbstractButton *button)
    {
        QVERIFY(button);
        const bool radio = qobject_cast<QRadioButton *>(button) != nullptr;
        QTest::mouseClick(button, Qt::LeftButton, {}, radio ? QPoint(8, button->height() / 2) : QPoint());
        QApplication::processEvents();
    }
    void add() { click(own<QPushButton>("insertElementpoitSourceArray")); }
    void remove() { click(own<QPushButton>("deleteElementpoitSourceArray")); }
    bool openFromMenu() { return InsertWindowFocus::OpenFromMenu(f->window.get()); }
    void openPage()
    {
        QVERIFY(openFromMenu());
        Pick(part<QComboBox>("pageSwitch"), QelConst::INSERT_PAGE_POINT_SOURCE);
        QVERIFY(page());
        QTRY_VERIFY(own<QWidget>("pointSourceArrayWidget")->isVisible());
    }
    // The window closed and opened again: the page keeps its rows and takes
    // a new snapshot of them.
    void reopenPage()
    {
        insertWindow()->close();
        QApplication::processEvents();
        openPage();
    }
    // count rows of the default model, row 1 on the splay step, each added
    // row taking it over.
    void rowsOf(int count, double step)
    {
        if (!splayAt(1)->currentText().isEmpty() && splayAt(1)->currentText() != PsPageDeg(step))
            Pick(splayAt(1), PsPageDeg(step));
        while (table()->rowCount() < count)
            add();
        QCOMPARE(table()->rowCount(), count);
    }

    static void SetUnits()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_WEIGHT, 1);
    }
    // The case that checks the page without a project closes the window
    // itself and ends with a plain window of its own.
    // The form-text rows read a page of their own and leave the shared window
    // as it is: it is made ready again for the next case that uses it.
    static bool WithAPageOfItsOwn() { return QLatin1String(QTest::currentTestFunction()) == "formTexts"; }
    static bool WithoutTheSharedWindow()
    {
        return QLatin1String(QTest::currentTestFunction()) == "withoutAProjectTheDefaultRowsStandAndTheLabelsStay";
    }
    // The window shared by the cases, with the point-source models loaded,
    // its insert window described after loading them.
    void BuildWindow()
    {
        SetUnits();
        f.reset(new InventoryWindow);
        loaded = {};
        for (const QString &model : QelProductNames::GetPointSourceLoudpeakerDefault()) {
            QVERIFY2(LoadModel(model), qPrintable(model));
            FillPoints(PhysicalData(model));
        }
        loaded.Keep(QelProductNames::GetPointSourceLoudpeakerDefault());
        LoudspeakerInsertState::TakeAsBuilt(*f, insertAsBuilt);
    }
    void CloseWindow() { LoudspeakerInsertState::Release(f); }

private slots:
    void initTestCase()
    {
        LoadChainRegistry();
    }
    void cleanupTestCase()
    {
        standalonePage.reset();
        CloseWindow();
        SetUnits();
        ReleaseChainRegistry();
    }

    void init()
    {
        if (!WithAPageOfItsOwn())
            standalonePage.reset();
        loaded.Restore();
        if (WithoutTheSharedWindow()) {
            CloseWindow();
            SetUnits();
            return;
        }
        if (!f) {
            BuildWindow();
            return;
        }
        if (WithAPageOfItsOwn())
            return;
        // The page moves its rows with the reference only while shown.
        LoudspeakerInsertState::StartNextCase(*f, insertAsBuilt, {}, {QelConst::INSERT_PAGE_POINT_SOURCE});
    }

    void cleanup()
    {
        if (f && insertWindow()->isVisible())
            insertWindow()->close();
        // The registry a case replaced, as loaded, before the next case's
        // reset picks the page's models again.
        QelRigConstraintsHash::ResetForTests();
        QelRigConstraintsHash::UpdaterigConstraints();
        SetUnits();
        // The plain window of that case goes; the next case builds the shared one.
        if (WithoutTheSharedWindow())
            CloseWindow();
    }

    // ---- A new page.

    void newPageShowsItsDefaultRows()
    {
        openPage();
        const QString first = PsPageEntry(1);
        const QString below = QelRigConstraintsHash::getRigConstraints(first)->GetallowedNextRiggableObjectsPS().value(0);
        QCOMPARE(table()->rowCount(), 2);
        QCOMPARE(page()->ElementRowCount(), 2);
        QCOMPARE(modelAt(0)->currentText(), first);
        QCOMPARE(PsPageItems(modelAt(0)), QelProductNames::GetPointSourceLoudpeakerDefault());
        QCOMPARE(PsPageItems(splayAt(0)), QStringList{PsPageDeg(0)});
        QCOMPARE(modelAt(1)->currentText(), below);
        // Row 1's list: its own model's contexts keyed by itself, made positive.
        QCOMPARE(PsPageItems(splayAt(1)), PsPageBelowItems(below, below));
        for (const QString &item : PsPageItems(splayAt(1)))
            QVERIFY2(!item.startsWith(QLatin1Char('-')), qPrintable(item));
        QCOMPARE(splayAt(1)->currentIndex(), 0);
        QCOMPARE(PsPageItems(reference()), (QStringList{"1", "1.5", "2"}));
        QCOMPARE(reference()->currentText(), QStringLiteral("1"));
        QVERIFY(own<QRadioButton>("frontRefPt")->isChecked());
        QVERIFY(!own<QRadioButton>("rearRefPt")->isChecked());
        QVERIFY(own<QPushButton>("centreLine")->isChecked());
        for (const char *name : {"xRefPos", "yRefPos", "zRefPos", "rollAngle", "tiltAngle", "toeAngle"})
            QCOMPARE(own<QelCustomDoubleSpinBox>(name)->value(), 0.0);
        QVERIFY(own<QPushButton>("okBtn")->isDefault());
        // The header strip stays in the hidden page window.
        for (const char *name : {"pageSwitch", "pageLabel", "layersComboBox"}) {
            QWidget *hidden = page()->findChild<QWidget *>(QLatin1String(name));
            QVERIFY2(hidden && !hidden->isVisible(), name);
        }
        QVERIFY(!page()->isVisible());
        // The name comes from the window, the snapshot and preview are made.
        QCOMPARE(part<QLineEdit>("insertObjectName")->text(), QStringLiteral("Point Source Array System 1"));
        QCOMPARE(own<QWidget>("pointSourceArrayWidget")->property("InsertObjectName").toString(),
                 QStringLiteral("Point Source Array System 1"));
        QVERIFY(page()->RevertSnapshot());
        QVERIFY(preview());
        QCOMPARE(page()->PreviewRecord()->getAnchor()->getName(), QStringLiteral("POINT_PREVIEW"));
        QCOMPARE(page()->RevertSnapshot()->getPointSourceAnchor()->getReferenceLs(), QStringLiteral("1"));
        QCOMPARE(own<QLabel>("RefPosLabel")->text(), QStringLiteral("Reference Point Position (m)"));
        QCOMPARE(own<QLabel>("ecCountTotal")->text(), QStringLiteral("2"));
        for (const auto *map : project()->SystemRecordMaps())
            QVERIFY(!map->contains(QStringLiteral("POINT_PREVIEW")));
        // A picture for a reviewer, in the program's own style.
        QFile style(QStringLiteral(":/QSS/MacStylesheet.qss"));
        if (style.open(QIODevice::ReadOnly))
            qApp->setStyleSheet(QString::fromUtf8(style.readAll()));
        QApplication::processEvents();
        const QString shot = QDir::temp().filePath(QStringLiteral("point-source-page.png"));
        insertWindow()->grab().save(shot);
        qApp->setStyleSheet(QString());
        qInfo("screenshot: %s", qPrintable(shot));
    }

    void formTexts_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("accessible");
        QTest::newRow("pageLabel") << "pageLabel" << "Point Source Array " << "";
        QTest::newRow("preview_label") << "preview_label" << "Preview" << "preview_access";
        QTest::newRow("label_3") << "label_3" << "Reference Point" << "table1_header";
        QTest::newRow("frontRefPt") << "frontRefPt" << "Front " << "table1_Radio";
        QTest::newRow("rearRefPt") << "rearRefPt" << "Rear" << "table1_Radio";
        QTest::newRow("label_5") << "label_5" << "X" << "table1_Label";
        QTest::newRow("label_13") << "label_13" << "x" << "table1_Label";
        QTest::newRow("label_12") << "label_12" << QString::fromUtf8("Rotation About Reference (\u00b0)") << "table1_header";
        QTest::newRow("label_16") << "label_16" << "Center Lines" << "table1_centerline_header";
        QTest::newRow("label_18") << "label_18" << "<html><head/><body><p>Total Splay Angle </p></body></html>"
                                  << "table1_Label";
        QTest::newRow("label") << "label" << "Loudspeaker System Elements" << "loudspeakerSystemLabel";
        QTest::newRow("label_10") << "label_10" << "Rigging" << "rigging_Header";
        QTest::newRow("label_19") << "label_19" << "<html><head/><body><p>Array <br/>Span</p></body></html>"
                                  << "header_1";
        QTest::newRow("label_27") << "label_27" << "<html><head/><body><p>Total<br/>Weight</p></body></html>"
                                  << "header_1end";
        QTest::newRow("label_11") << "label_11" << "Electrical Consumption" << "electrical_Consumptionheader";
        QTest::newRow("label_37") << "label_37" << "Totals" << "electrical_consumptiondata";
        QTest::newRow("label_38") << "label_38" << "Totals+30%" << "electrical_consumptiondatabottom";
        QTest::newRow("label_39") << "label_39" << "Qty." << "electrical_consumptionheader";
        QTest::newRow("label_43") << "label_43" << " Max Continuous (A)" << "electrical_consumptionheaderendbelow";
        QTest::newRow("cancel") << "cancel" << "Cancel" << "Push_Btn";
        QTest::newRow("revert") << "revert" << "Revert" << "Push_Btn";
        QTest::newRow("apply") << "apply" << "Apply" << "Push_Btn";
        QTest::newRow("okBtn") << "okBtn" << "OK" << "Push_Btn";
        QTest::newRow("centreLine") << "centreLine" << "" << "pointsourceInsert_centerlineBtn";
        QTest::newRow("insert") << "insertElementpoitSourceArray" << "" << "pointsourceInsert_insertBtn";
    }
    void formTexts()
    {
        QFETCH(QString, object);
        QFETCH(QString, text);
        QFETCH(QString, accessible);
        // A page that was never hosted holds its whole form.
        if (!standalonePage)
            standalonePage = std::make_unique<QelPointSourceLSInsert>();
        const QelPointSourceLSInsert &standalone = *standalonePage;
        QWidget *widget = standalone.findChild<QWidget *>(object);
        QVERIFY2(widget, qPrintable(object));
        const QString shown = widget->property("text").toString();
        QCOMPARE(shown, text);
        if (!accessible.isEmpty())
            QCOMPARE(widget->accessibleName(), accessible);
        QCOMPARE(standalone.windowTitle(), QStringLiteral("Insert Loudspeaker"));
        QStringList headers;
        auto *table = standalone.findChild<QTableWidget *>(QStringLiteral("systemElements_tableWidget"));
        for (int c = 0; c < table->columnCount(); ++c)
            headers << table->horizontalHeaderItem(c)->text();
        QCOMPARE(headers, (QStringList{"ID", "Model", "Splay", "Center Line", "Processor Name", "Output Channel"}));
        auto *pages = standalone.findChild<QComboBox *>(QStringLiteral("pageSwitch"));
        QCOMPARE(PsPageItems(pages), (QStringList{" Ground Stacked Loudspeaker System", "Individual Loudspeaker",
                                                  "Point Source Array", "KOL Loudspeaker System", "Uncoupled Array"}));
    }

    void tabWalksTheFieldsThenThePositionPanel()
    {
        openPage();
        const char *order[] = {"xRefPos", "yRefPos", "zRefPos", "rollAngle", "tiltAngle", "toeAngle"};
        own<QWidget>(order[0])->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), own<QWidget>(order[0]));
        for (int i = 1; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), own<QWidget>(order[i]));
        }
        // One more Tab stays in the strip: the position panel.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), own<QWidget>("widget_2"));
    }

    void fieldEditsRunTheRigSlotOnce()
    {
        openPage();
        auto *x = own<QelCustomDoubleSpinBox>("xRefPos");
        QSignalSpy spy(x, QOverload<double>::of(&QDoubleSpinBox::valueChanged));
        QVERIFY(InsertWindowFocus::TakeKeyboardFocus(x));
        x->selectAll();
        QTest::keyClicks(x, QStringLiteral("2.5"));
        QCOMPARE(spy.count(), 0);
        // Leaving the field commits the edit (Return would be the window's OK).
        QTest::keyClick(x, Qt::Key_Tab);
        QApplication::processEvents();
        QCOMPARE(spy.count(), 1);
        // The slot moved the preview's anchor with the field.
        QCOMPARE(page()->PreviewRecord()->getAnchor()->getX(), 2.5);
        // A typed value beyond the range does not get in.
        QVERIFY(InsertWindowFocus::TakeKeyboardFocus(x));
        x->selectAll();
        QTest::keyClicks(x, QStringLiteral("100000"));
        QTest::keyClick(x, Qt::Key_Tab);
        QVERIFY(x->value() <= 99999.99);
    }

    // ---- Adding against the total-splay cap.

    void addingChecksTheCapWithTheLastSplay_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<double>("cap");
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("steps");
        QTest::addColumn<double>("last");
        // Row 0, steps rows of the step and one of last: the addition counts
        // steps*step + 2*last, exactly the cap.
        QTest::newRow("340: entry 1") << 1 << 340.0 << 45.0 << 6 << 35.0;
        QTest::newRow("330: entry 11") << 11 << 330.0 << 30.0 << 10 << 15.0;
        QTest::newRow("320: entry 3") << 3 << 320.0 << 45.0 << 6 << 25.0;
    }
    void addingChecksTheCapWithTheLastSplay()
    {
        QFETCH(int, entry);
        QFETCH(double, cap);
        QFETCH(double, step);
        QFETCH(int, steps);
        QFETCH(double, last);
        const QString model = PsPageEntry(entry);
        QCOMPARE(def().PointSourceSplayCapDeg(model), cap);
        openPage();
        if (modelAt(0)->currentText() != model)
            Pick(modelAt(0), model);
        QCOMPARE(modelAt(1)->currentText(), model);
        rowsOf(steps + 2, step);
        Pick(splayAt(steps + 1), PsPageDeg(last));
        QCOMPARE(page()->MaxAngle(), cap);
        QCOMPARE(QelPointSourceRules::AbsoluteTotal(shownSplays()) + last, cap);
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join(QLatin1Char(';'))));
        // Exactly at the cap: accepted, the new row repeating the last splay.
        add();
        QCOMPARE(table()->rowCount(), steps + 3);
        QCOMPARE(splayAt(steps + 2)->currentText(), PsPageDeg(last));
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join(QLatin1Char(';'))));
        // One more would count the last splay twice past the cap.
        add();
        QCOMPARE(table()->rowCount(), steps + 3);
        QCOMPARE(warnings(), QStringList{QStringLiteral("0|Maximum angle exceeded      ")});
        QCOMPARE(PsPageItems(reference()).size(), 2 * (steps + 3) - 1);
    }

    void addingWithTheReferenceFirstTakesTheLastRowOver()
    {
        QVERIFY(project()->CreateProcessor(QelConst::PROCESSOR_CIRROX_408, QStringLiteral("Amp A")));
        QVERIFY(project()->CreateProcessor(QelConst::PROCESSOR_CIRROX_408, QStringLiteral("Amp B")));
        openPage();
        insertWindow()->UpdateProcessorList();
        auto *lastCentre = QelCellFrame::ChildAt<QPushButton>(table(), 1, kPsPageCentre);
        click(lastCentre);
        QVERIFY(!lastCentre->isChecked());
        Pick(QelCellFrame::ChildAt<QComboBox>(table(), 1, kPsPageProcessor), QStringLiteral("Amp B"));
        auto *lastOutput = QelCellFrame::ChildAt<QComboBox>(table(), 1, kPsPageOutput);
        QCOMPARE(lastOutput->count(), 9);
        Pick(lastOutput, lastOutput->itemText(3));
        Pick(splayAt(1), PsPageDeg(15));
        add();
        QCOMPARE(table()->rowCount(), 3);
        QCOMPARE(splayAt(2)->currentText(), PsPageDeg(15));
        QVERIFY(PsPageItems(splayAt(2)).first().left(1) != QLatin1String("-"));
        QVERIFY(!QelCellFrame::ChildAt<QPushButton>(table(), 2, kPsPageCentre)->isChecked());
        QCOMPARE(QelCellFrame::ChildAt<QComboBox>(table(), 2, kPsPageProcessor)->currentText(), QStringLiteral("Amp B"));
        QCOMPARE(QelCellFrame::ChildAt<QComboBox>(table(), 2, kPsPageOutput)->currentText(), lastOutput->itemText(3));
        QCOMPARE(PsPageItems(reference()), (QStringList{"1", "1.5", "2", "2.5", "3"}));
    }

    void addingWithTheReferenceLastKeepsTheFirstItem()
    {
        openPage();
        rowsOf(3, 10);
        Pick(reference(), QStringLiteral("3"));
        QCOMPARE(shownSplays(), (QStringList{PsPageDeg(-10), PsPageDeg(-10), PsPageDeg(0)}));
        add();
        QCOMPARE(table()->rowCount(), 4);
        // "0°" is not offered below: the new row keeps its first, positive item.
        QCOMPARE(splayAt(3)->currentIndex(), 0);
        QCOMPARE(splayAt(3)->currentText(), PsPageBelowItems(modelAt(3)->currentText(), modelAt(2)->currentText()).first());
        QCOMPARE(reference()->currentText(), QStringLiteral("3"));
    }

    // ---- Deleting.

    void deletingKeepsTwoRowsAndMovesALostReference()
    {
        openPage();
        remove();
        QCOMPARE(table()->rowCount(), 2);
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join(QLatin1Char(';'))));
        rowsOf(3, 10);
        Pick(reference(), QStringLiteral("3"));
        QCOMPARE(shownSplays(), (QStringList{PsPageDeg(-10), PsPageDeg(-10), PsPageDeg(0)}));
        remove();
        QCOMPARE(table()->rowCount(), 2);
        QCOMPARE(PsPageItems(reference()), (QStringList{"1", "1.5", "2"}));
        // The new last item became the reference, and the change ran.
        QCOMPARE(reference()->currentText(), QStringLiteral("2"));
        QCOMPARE(page()->RevertSnapshot()->getPointSourceAnchor()->getReferenceLs(), QStringLiteral("2"));
        QCOMPARE(splayAt(1)->currentText(), PsPageDeg(0));
        QCOMPARE(splayAt(0)->currentText(), PsPageDeg(-10));
        QCOMPARE(page()->PreviewRecord()->getAnchor()->getSpeakerIndex(), 1);
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join(QLatin1Char(';'))));
    }

    // ---- Model changes.

    void modelChangeKeepsOrResetsTheRowsBelow()
    {
        openPage();
        const QString hub = PsPageEntry(6);
        Pick(modelAt(0), hub);
        const QStringList hubNext = QelRigConstraintsHash::getRigConstraints(hub)->GetallowedNextRiggableObjectsPS();
        QCOMPARE(modelAt(1)->currentText(), hubNext.first());
        add();
        QCOMPARE(table()->rowCount(), 3);
        const QString row2Model = modelAt(2)->currentText();
        const QString row0Splays = PsPageItems(splayAt(0)).join(',');
        // Kept: row 1 takes another model that still allows row 2's.
        Pick(modelAt(1), hub);
        QCOMPARE(modelAt(0)->currentText(), hub);
        QCOMPARE(PsPageItems(splayAt(0)).join(','), row0Splays);
        QCOMPARE(modelAt(2)->currentText(), row2Model);
        QCOMPARE(PsPageItems(modelAt(2)), hubNext);
        QCOMPARE(PsPageItems(splayAt(1)), PsPageBelowItems(hub, hub));
        // Reset: a model that does not allow row 2's model below it.
        const QString other = hubNext.value(1);
        const QStringList otherNext = QelRigConstraintsHash::getRigConstraints(other)->GetallowedNextRiggableObjectsPS();
        QVERIFY(!otherNext.contains(row2Model));
        Pick(modelAt(1), other);
        QCOMPARE(modelAt(0)->currentText(), hub);
        QCOMPARE(modelAt(2)->currentText(), otherNext.first());
        QCOMPARE(PsPageItems(modelAt(2)), otherNext);
        QCOMPARE(PsPageItems(splayAt(2)), PsPageBelowItems(otherNext.first(), other));
    }

    void resetRowsTakeTheFifthItemFor330Models()
    {
        openPage();
        rowsOf(3, 45);
        const QString small = PsPageEntry(11);
        QCOMPARE(def().PointSourceSplayCapDeg(small), 330.0);
        Pick(modelAt(0), small);
        QCOMPARE(shownModels(), (QStringList{small, small, small}));
        // 45 degrees is not offered below it: the fifth item.
        const QStringList items = PsPageBelowItems(small, small);
        QCOMPARE(splayAt(1)->currentText(), items.at(4));
        QCOMPARE(splayAt(2)->currentText(), items.at(4));
        // A change that keeps the rows keeps their splays.
        Pick(splayAt(1), items.at(1));
        Pick(modelAt(0), small);
        QCOMPARE(splayAt(1)->currentText(), items.at(1));
        // A reset row takes its recorded splay where the new list offers it.
        const QString plain = PsPageEntry(3);
        Pick(splayAt(1), items.last());
        Pick(modelAt(0), plain);
        QCOMPARE(shownModels(), (QStringList{plain, plain, plain}));
        QCOMPARE(splayAt(1)->currentText(), items.last());
        // A 320-degree model falls back to the first item, not the fifth.
        const QString narrow = PsPageEntry(2);
        QCOMPARE(def().PointSourceSplayCapDeg(narrow), 320.0);
        Pick(modelAt(0), narrow);
        QCOMPARE(splayAt(1)->currentText(), PsPageBelowItems(narrow, narrow).first());
        QCOMPARE(splayAt(1)->currentIndex(), 0);
    }

    void modelChangePathsOfATestRegistry_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("models");
        QTest::newRow("nothing below: rows removed") << "removed" << QStringList{PsPageEntry(1)};
        QTest::newRow("no constraints: nothing changes") << "none" << QStringList{PsPageEntry(1), PsPageEntry(1), PsPageEntry(1)};
        QTest::newRow("reset to a model without constraints") << "unconstrained" << QStringList{PsPageEntry(1), PsPageEntry(4)};
        QTest::newRow("reset to a model allowing nothing") << "ends" << QStringList{PsPageEntry(1), PsPageEntry(3)};
    }
    void modelChangePathsOfATestRegistry()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, models);
        openPage();
        rowsOf(3, 10);
        Pick(reference(), QStringLiteral("3"));
        const QString first = PsPageEntry(1);
        const QString plain = PsPageEntry(3);
        const QString loose = PsPageEntry(4);
        QVector<QPair<QString, QJsonObject>> rows;
        if (path == QLatin1String("removed"))
            rows = {{first, PsPageRow({}, {first}, {-10})}};
        else if (path == QLatin1String("unconstrained"))
            rows = {{first, PsPageRow({loose}, {first}, {-10})}};
        else if (path == QLatin1String("ends"))
            rows = {{first, PsPageRow({plain}, {first}, {-10})}, {plain, PsPageRow({}, {first}, {-5, -10})}};
        else
            rows = {{plain, PsPageRow({plain}, {plain}, {-5})}};
        QelRigConstraintsHash::ResetForTests();
        QelRigConstraintsHash::UpdaterigConstraints(rows);
        const QStringList splaysBefore = shownSplays();
        Pick(modelAt(0), first);
        QCOMPARE(shownModels(), models);
        QCOMPARE(page()->ElementRowCount(), models.size());
        QCOMPARE(PsPageItems(reference()), QelPointSourceRules::ReferenceList(models.size()));
        if (path == QLatin1String("none")) {
            QCOMPARE(shownSplays(), splaysBefore);
            QCOMPARE(reference()->currentText(), QStringLiteral("3"));
        } else {
            // The reference on a removed row went to the new last one.
            QCOMPARE(reference()->currentText(), QString::number(models.size()));
            QCOMPARE(splayAt(models.size() - 1)->currentText(), PsPageDeg(0));
        }
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join(QLatin1Char(';'))));
    }

    void resetWithTheRearReferenceKeepsThePosition()
    {
        PhysicalData(PsPageEntry(1))->depth = 420.0;
        PhysicalData(PsPageEntry(3))->depth = 360.0;
        openPage();
        rowsOf(3, 10);
        auto *x = own<QelCustomDoubleSpinBox>("xRefPos");
        auto *z = own<QelCustomDoubleSpinBox>("zRefPos");
        x->setValue(2.0);
        z->setValue(5.0);
        click(own<QRadioButton>("rearRefPt"));
        QCOMPARE(page()->PreviewRecord()->getAnchor()->getAnchorPoint(), QelAnchorPoints(14));
        QVERIFY(std::abs(preview()->GetReferencePoint(false)[0] + 0.42) < 1e-9);
        const double kept[3] = {x->value(), own<QelCustomDoubleSpinBox>("yRefPos")->value(), z->value()};
        // A first-row change that keeps the rows: the reference point stays.
        Pick(modelAt(0), PsPageEntry(1));
        QVERIFY(std::abs(preview()->GetReferencePoint(false)[0] + 0.42) < 1e-9);
        // A first-row change that resets them: it follows the new cabinet,
        // the fields keep the anchor position.
        Pick(modelAt(0), PsPageEntry(3));
        QCOMPARE(shownModels(), (QStringList{PsPageEntry(3), PsPageEntry(3), PsPageEntry(3)}));
        QVERIFY(std::abs(preview()->GetReferencePoint(false)[0] + 0.36) < 1e-9);
        QCOMPARE(x->value(), kept[0]);
        QCOMPARE(own<QelCustomDoubleSpinBox>("yRefPos")->value(), kept[1]);
        QCOMPARE(z->value(), kept[2]);
        const QelSystemLoudSpeakerAnchor *anchor = page()->PreviewRecord()->getAnchor();
        QVERIFY(std::abs(anchor->getX() - kept[0]) < 1e-9 && std::abs(anchor->getZ() - kept[2]) < 1e-9);
    }

    // A mid-point pair keeps its halves through a model change below it.
    void modelChangeAtAMidPointHalvesOnce()
    {
        openPage();
        rowsOf(4, 10);
        Pick(reference(), QStringLiteral("1.5"));
        QCOMPARE(shownSplays(), (QStringList{PsPageDeg(-5), PsPageDeg(5), PsPageDeg(10), PsPageDeg(10)}));
        Pick(modelAt(3), modelAt(3)->currentText());
        QCOMPARE(shownSplays(), (QStringList{PsPageDeg(-5), PsPageDeg(5), PsPageDeg(10), PsPageDeg(10)}));
        Pick(modelAt(0), modelAt(0)->currentText());
        QCOMPARE(shownSplays(), (QStringList{PsPageDeg(-5), PsPageDeg(5), PsPageDeg(10), PsPageDeg(10)}));
    }

    // ---- Reference moves.

    void referenceMovesAndComesBack()
    {
        openPage();
        rowsOf(3, 5);
        Pick(splayAt(2), PsPageDeg(10));
        QCOMPARE(shownSplays(), (QStringList{PsPageDeg(0), PsPageDeg(5), PsPageDeg(10)}));
        Pick(reference(), QStringLiteral("3"));
        QCOMPARE(shownSplays(), (QStringList{PsPageDeg(-5), PsPageDeg(-10), PsPageDeg(0)}));
        QCOMPARE(page()->PreviewRecord()->getAnchor()->getSpeakerIndex(), 2);
        QCOMPARE(page()->RevertSnapshot()->getPointSourceAnchor()->getReferenceLs(), QStringLiteral("3"));
        QCOMPARE(own<QLabel>("splayAngle")->text(), QStringLiteral("15"));
        Pick(reference(), QStringLiteral("1"));
        QCOMPARE(shownSplays(), (QStringList{PsPageDeg(0), PsPageDeg(5), PsPageDeg(10)}));
        // Cabinet to the mid-point below it and back.
        Pick(reference(), QStringLiteral("1.5"));
        QCOMPARE(shownSplays(), (QStringList{PsPageDeg(-2.5), PsPageDeg(2.5), PsPageDeg(10)}));
        QCOMPARE(page()->PreviewRecord()->getAnchor()->getAnchorPoint(), QelAnchorPoints(15));
        QCOMPARE(page()->PreviewRecord()->getAnchor()->getSpeakerIndex(), 0);
        QCOMPARE(own<QLabel>("splayAngle")->text(), QStringLiteral("15"));
        // Choosing an item of the pair selects the same position in the other.
        Pick(splayAt(1), PsPageDeg(5));
        QCOMPARE(splayAt(0)->currentText(), PsPageDeg(-5));
        Pick(splayAt(0), PsPageDeg(-2.5));
        QCOMPARE(splayAt(1)->currentText(), PsPageDeg(2.5));
        Pick(reference(), QStringLiteral("1"));
        QCOMPARE(shownSplays(), (QStringList{PsPageDeg(0), PsPageDeg(5), PsPageDeg(10)}));
        QCOMPARE(page()->PreviewRecord()->getAnchor()->getAnchorPoint(), QelAnchorPoints(0));
        // "2" to "2.5" moves no entry: rows 1 and 2 become the mirrored pair.
        Pick(reference(), QStringLiteral("2"));
        QCOMPARE(shownSplays(), (QStringList{PsPageDeg(-5), PsPageDeg(0), PsPageDeg(10)}));
        Pick(reference(), QStringLiteral("2.5"));
        QCOMPARE(shownSplays(), (QStringList{PsPageDeg(-5), PsPageDeg(-5), PsPageDeg(5)}));
        QCOMPARE(own<QLabel>("splayAngle")->text(), QStringLiteral("15"));
        Pick(reference(), QStringLiteral("2"));
        QCOMPARE(shownSplays(), (QStringList{PsPageDeg(-5), PsPageDeg(0), PsPageDeg(10)}));
        // A mid-point to a far cabinet and back.
        Pick(reference(), QStringLiteral("1.5"));
        QCOMPARE(shownSplays(), (QStringList{PsPageDeg(-2.5), PsPageDeg(2.5), PsPageDeg(10)}));
        Pick(reference(), QStringLiteral("3"));
        QCOMPARE(shownSplays(), (QStringList{PsPageDeg(-5), PsPageDeg(-10), PsPageDeg(0)}));
        // The current entry chosen again changes nothing.
        const QelSystemLoudSpeakerArray *record = page()->PreviewRecord();
        const QList<QelSystemLoudSpeakerElement *> before = record->getLsSystemelement();
        Pick(reference(), QStringLiteral("3"));
        QCOMPARE(record->getLsSystemelement(), before);
        QCOMPARE(shownSplays(), (QStringList{PsPageDeg(-5), PsPageDeg(-10), PsPageDeg(0)}));
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join(QLatin1Char(';'))));
    }

    void rearButtonAtAMidPointHandsOverToTheMidPoint()
    {
        openPage();
        rowsOf(3, 10);
        Pick(reference(), QStringLiteral("2.5"));
        click(own<QRadioButton>("rearRefPt"));
        QCOMPARE(page()->PreviewRecord()->getAnchor()->getAnchorPoint(), QelAnchorPoints(16));
        double a[3], b[3];
        preview()->GetPsMidRefPoint(1.0, a);
        preview()->GetPsMidRefPoint(2.0, b);
        const double *point = preview()->GetReferencePoint(false);
        for (int i = 0; i < 3; ++i)
            QVERIFY(std::abs(point[i] - (a[i] + b[i]) / 2.0) < 1e-9);
        click(own<QRadioButton>("frontRefPt"));
        QCOMPARE(page()->PreviewRecord()->getAnchor()->getAnchorPoint(), QelAnchorPoints(15));
        // Clicking the checked button again changes nothing.
        click(own<QRadioButton>("frontRefPt"));
        QCOMPARE(page()->PreviewRecord()->getAnchor()->getAnchorPoint(), QelAnchorPoints(15));
    }

    void refusedSplayChoiceComesBack()
    {
        openPage();
        rowsOf(8, 45);
        QCOMPARE(QelPointSourceRules::AbsoluteTotal(shownSplays()), 315.0);
        // 315 + 45 is past the cap of 340.
        add();
        QCOMPARE(table()->rowCount(), 8);
        QCOMPARE(warnings(), QStringList{QStringLiteral("0|Maximum angle exceeded      ")});
        f->shown.clear();
        Pick(splayAt(7), PsPageDeg(20));
        add();
        QCOMPARE(table()->rowCount(), 9);
        QCOMPARE(QelPointSourceRules::AbsoluteTotal(shownSplays()), 310.0);
        Pick(splayAt(8), PsPageDeg(45));
        // Exactly the cap is taken.
        Pick(splayAt(7), PsPageDeg(25));
        QCOMPARE(QelPointSourceRules::AbsoluteTotal(shownSplays()), 340.0);
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join(QLatin1Char(';'))));
        const QStringList kept = shownSplays();
        QCOMPARE(page()->SplayList(), kept);
        // Beyond it every row shows the splays of the last rig run again.
        QComboBox *seventh = splayAt(7);
        seventh->showPopup();
        QTRY_VERIFY(seventh->view()->isVisible());
        const QModelIndex item = seventh->view()->model()->index(seventh->findText(PsPageDeg(30)), 0);
        QTest::mouseClick(seventh->view()->viewport(), Qt::LeftButton, {}, seventh->view()->visualRect(item).center());
        QTRY_VERIFY(!seventh->view()->isVisible());
        QCOMPARE(shownSplays(), kept);
        QCOMPARE(warnings(), QStringList{QStringLiteral("0|Maximum angle exceeded      ")});
        QCOMPARE(page()->SplayList(), kept);
    }

    // ---- Rig figures.

    void rigFiguresAtEachMainsVoltage_data()
    {
        QTest::addColumn<int>("mains");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("withMargin");
        // Two cabinets of 2.0 A, 1.5 A and 0.75 A at 100, 115 and 230 V.
        QTest::newRow("100 V") << 0 << "Current @ 100 V" << "4.00" << "5.20";
        QTest::newRow("115 V") << 1 << "Current @ 115 V" << "3.00" << "3.90";
        QTest::newRow("230 V") << 2 << "Current @ 230 V" << "1.50" << "1.95";
    }
    void rigFiguresAtEachMainsVoltage()
    {
        QFETCH(int, mains);
        QFETCH(QString, caption);
        QFETCH(QString, current);
        QFETCH(QString, withMargin);
        LoudSpeakerData *data = PhysicalData(PsPageEntry(1));
        data->weight = 25.0;
        data->ecMc100 = 2.0;
        data->ecMc115 = 1.5;
        data->ecMc230 = 0.75;
        project()->projectSettings->electricalVoltage = mains;
        openPage();
        page()->RigCalculator();
        QCOMPARE(own<QLabel>("totalWeightLabel")->text(), QStringLiteral("50.00 kg"));
        QCOMPARE(own<QLabel>("label_42")->text(), caption);
        QCOMPARE(own<QLabel>("ecTotals")->text(), current);
        QCOMPARE(own<QLabel>("ecTotals_30_percent")->text(), withMargin);
        QCOMPARE(own<QLabel>("ecCountTotal")->text(), QStringLiteral("2"));
        QCOMPARE(own<QLabel>("ecCountTotal_30Percent")->text(), QStringLiteral("2"));
        QVERIFY(own<QLabel>("arraySpanLabel")->text().endsWith(QLatin1String(" m")));
        const QelRigCalculatorResult &r = page()->RigResult();
        QCOMPARE(r.ecTotalVal_100, 4.0);
        QCOMPARE(r.ecTotalVal_115, 3.0);
        QCOMPARE(r.ecTotalVal_230, 1.5);
        QCOMPARE(r.xCog, 0.0);
        QCOMPARE(r.yCog, 0.0);
        QCOMPARE(r.rearRiggingLoad, 0.0);
        QCOMPARE(r.frontRiggingLoad, 0.0);
        QVERIFY(r.individualModelWeight.isEmpty());
        QVERIFY(r.elementCoG.isEmpty());
    }

    void rigFiguresInPoundsAndFeet()
    {
        PhysicalData(PsPageEntry(1))->weight = 50.0;
        openPage();
        QelUnitManager::SetCurrentUnit(QEL_UNIT_WEIGHT, 3);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 5);
        page()->RigCalculator();
        // 100 kg at 2.20462 lb per kg.
        QCOMPARE(own<QLabel>("totalWeightLabel")->text(), QStringLiteral("220.46 lb"));
        QCOMPARE(own<QLabel>("RefPosLabel")->text(), QStringLiteral("Reference Point Position (ft)"));
        QVERIFY(own<QLabel>("arrayDepthLabel")->text().endsWith(QLatin1String(" ft")));
    }

    // The total splay shown is the quantity the cap checks: the splays'
    // magnitudes summed, in the general format.
    void rigTotalSplaySumsMagnitudes()
    {
        openPage();
        rowsOf(3, 10);
        QCOMPARE(own<QLabel>("splayAngle")->text(), QStringLiteral("20"));
        // A fan symmetric about a central reference (-10, 0, +10) turns 20.
        Pick(reference(), QStringLiteral("2"));
        QCOMPARE(shownSplays(), (QStringList{PsPageDeg(-10), PsPageDeg(0), PsPageDeg(10)}));
        QCOMPARE(own<QLabel>("splayAngle")->text(), QStringLiteral("20"));
        // With KELD_INSERT_SHOTS set, a picture of the read-out for a reviewer.
        const QString shots = qEnvironmentVariable("KELD_INSERT_SHOTS");
        if (!shots.isEmpty())
            insertWindow()->grab().save(QDir(shots).filePath(QStringLiteral("point-source-symmetric-fan.png")));
        // Both halves of a pair count.
        Pick(reference(), QStringLiteral("1.5"));
        QCOMPARE(shownSplays(), (QStringList{PsPageDeg(-5), PsPageDeg(5), PsPageDeg(10)}));
        QCOMPARE(own<QLabel>("splayAngle")->text(), QStringLiteral("20"));
        Pick(splayAt(2), PsPageDeg(15));
        Pick(splayAt(1), PsPageDeg(2.5));
        QCOMPARE(splayAt(0)->currentText(), PsPageDeg(-2.5));
        QCOMPARE(own<QLabel>("splayAngle")->text(), QStringLiteral("20"));
    }

    void withoutAProjectTheDefaultRowsStandAndTheLabelsStay()
    {
        f.reset();
        QVERIFY(!QelProjectManager::GetCurrentInstance()->GetActiveProject());
        QelPointSourceLSInsert standalone;
        auto *table = standalone.findChild<QTableWidget *>(QStringLiteral("systemElements_tableWidget"));
        QCOMPARE(table->rowCount(), 2);
        auto *processor = QelCellFrame::ChildAt<QComboBox>(table, 0, kPsPageProcessor);
        QCOMPARE(PsPageItems(processor), QStringList{QStringLiteral("Select Processor")});
        auto *ref = standalone.findChild<QComboBox *>(QStringLiteral("referenceLS"));
        QCOMPARE(PsPageItems(ref), (QStringList{"1", "1.5", "2"}));
        auto *weight = standalone.findChild<QLabel *>(QStringLiteral("totalWeightLabel"));
        const QString sample = weight->text();
        standalone.RigCalculator();
        QCOMPARE(weight->text(), sample);
        QCOMPARE(standalone.findChild<QLabel *>(QStringLiteral("ecTotals"))->text(), QStringLiteral("37.6"));
        f.reset(new InventoryWindow);
    }

    // ---- The table rebuilt from a record.

    void rebuildFromTheSnapshot_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("referenceText");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("splays");
        QTest::newRow("one record") << 1 << "1" << 1 << QStringList{PsPageDeg(0)};
        QTest::newRow("three, cabinet 2") << 3 << "2" << 3
                                          << QStringList{PsPageDeg(-10), PsPageDeg(0), PsPageDeg(10)};
        QTest::newRow("three, mid-point 1.5") << 3 << "1.5" << 3
                                              << QStringList{PsPageDeg(-5), PsPageDeg(5), PsPageDeg(10)};
        QTest::newRow("seven, mid-point 3.5") << 7 << "3.5" << 7
                                              << QStringList{PsPageDeg(-10), PsPageDeg(-10), PsPageDeg(-5),
                                                             PsPageDeg(5), PsPageDeg(10), PsPageDeg(10),
                                                             PsPageDeg(10)};
        QTest::newRow("seven, cabinet 7") << 7 << "7" << 7
                                          << QStringList{PsPageDeg(-10), PsPageDeg(-10), PsPageDeg(-10),
                                                         PsPageDeg(-10), PsPageDeg(-10), PsPageDeg(-10),
                                                         PsPageDeg(0)};
        QTest::newRow("seven records, three rows") << 7 << "1" << 3
                                                   << QStringList{PsPageDeg(0), PsPageDeg(10), PsPageDeg(10)};
    }
    void rebuildFromTheSnapshot()
    {
        QFETCH(int, rows);
        QFETCH(QString, referenceText);
        QFETCH(int, count);
        QFETCH(QStringList, splays);
        openPage();
        rowsOf(qMax(2, rows), 10);
        if (referenceText != QLatin1String("1"))
            Pick(reference(), referenceText);
        QCOMPARE(shownSplays().mid(0, count), splays.mid(0, qMin(count, rows)));
        // The window opened again takes the snapshot of these rows.
        reopenPage();
        const QelPointSourceLoudSpeakerArray *snapshot = page()->RevertSnapshot();
        QVERIFY(snapshot);
        const int entry = QelPointSourceRules::EntryOf(qMax(2, rows), referenceText);
        QCOMPARE(snapshot->getAnchor()->getSpeakerIndex(), QelPointSourceRules::ReferenceIndex(entry));
        QList<QelSystemLoudSpeakerElement *> records;
        for (const QelSystemLoudSpeakerElement *element : snapshot->getLsSystemelement())
            records << element->GetDuplicate();
        // The snapshot of a one-record case holds the two default rows: the
        // copy beyond the records goes.
        while (records.size() > rows)
            delete records.takeLast();
        // Something else shown first (the reference stays: the snapshot
        // follows the reference last previewed): another splay on the last
        // row, and one row more.
        const int last = table()->rowCount() - 1;
        if (reference()->currentIndex() / 2 != last)
            Pick(splayAt(last), PsPageItems(splayAt(last)).last());
        add();
        QCOMPARE(table()->rowCount(), qMax(2, rows) + 1);
        page()->UpdateElementsTable(count, records, false);
        QCOMPARE(table()->rowCount(), count);
        QCOMPARE(page()->ElementRowCount(), count);
        QCOMPARE(PsPageItems(reference()), QelPointSourceRules::ReferenceList(count));
        if (count == rows) {
            QCOMPARE(reference()->currentText(), referenceText);
            QCOMPARE(shownSplays(), splays);
        } else {
            QCOMPARE(shownModels().size(), count);
        }
        QCOMPARE(PsPageItems(splayAt(0)).size() >= 1, true);
        if (referenceText == QLatin1String("1"))
            QCOMPARE(PsPageItems(splayAt(0)), QStringList{PsPageDeg(0)});
        qDeleteAll(records);
    }
};

QTEST_MAIN(TestPointSourceInsertPage)
#include "tst_point_source_insert_page.moc"
