// The flown page's live preview, revert snapshot and reference point in the
// main window, opened from the Insert menu as a user opens it: one snapshot
// and one preview object per opening; the preview record's rows (counts,
// splays, centre lines, units) after edits of the table; the rear reference
// point one top-cabinet depth behind the front and back, a repeated click
// inert; the preview gone on close; and a saved render of the array inside
// the fitted view.
#include "tests/Insert/InsertWindowFocus.h"
#include "tests/Insert/LoudspeakerInsertState.h"
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/Systems/SpeakerDataFixture.h"

#include "Application/QelConstants.h"
#include "Application/QelUISettings.h"
#include "Application/QelUnitManager.h"
#include "Insert/QelFlownLSInsert.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Rigging/QelRigConstraints.h"
#include "SpeakerData/QelProductNames.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <cfloat>
#include <cmath>
#include <memory>

class TestFlownInsertPreview : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;
    // What a case could see of the insert window as it was built.
    LoudspeakerInsertState::AsBuilt insertAsBuilt;

    // The development folder's model files as the window was built.
    QStringList modelFiles;

    // The model files of the development folder (where the cases write the
    // models they load), each with its size and time of writing.
    static QStringList ModelFiles()
    {
        const QDir folder(QDir(QelUISettings::GetInstance()->getAppDataLocalDir())
                              .filePath(QStringLiteral("Development Speaker Data")));
        QStringList files;
        for (const QFileInfo &file : folder.entryInfoList(QDir::Files, QDir::Name))
            files << QStringLiteral("%1 %2 %3")
                         .arg(file.fileName())
                         .arg(file.size())
                         .arg(file.lastModified().toMSecsSinceEpoch());
        return files;
    }

    QelFlownLSInsert *insertWindow() const { return f->window->loudspeakerInsert; }
    QelProject *project() const { return f->project; }
    template <typename T>
    T *part(const char *name) const
    {
        return insertWindow()->findChild<T *>(QLatin1String(name));
    }
    QTableWidget *table() const { return part<QTableWidget>("systemElements_tableWidget"); }
    bool openFromMenu() { return InsertWindowFocus::OpenFromMenu(f->window.get()); }
    QelSystemObject *preview() const { return project()->GetFlownObjecrForPreview(); }
    QList<QelSystemLoudSpeakerElement *> previewElements() const
    {
        QelSystemLoudSpeakerArray *record = insertWindow()->LivePreviewRecord();
        return record ? record->getLsSystemelement() : QList<QelSystemLoudSpeakerElement *>();
    }
    static void Pick(QComboBox *box, int index)
    {
        box->showPopup();
        QAbstractItemView *view = box->view();
        QTRY_VERIFY(view->isVisible());
        const QModelIndex item = view->model()->index(index, box->modelColumn(), view->rootIndex());
        view->scrollTo(item);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(box->currentIndex(), index);
    }

private slots:
    // One main window serves the cases: each starts on a new project with
    // the window and its insert window as built (LoudspeakerInsertState::
    // StartNextCase fails the case, naming what differs, otherwise; the
    // cases show the flown page alone). A case that destroyed the insert
    // window, or loaded models (their files written and their records
    // changed), leaves the next one a window built anew, which reads the
    // models' files as a window built for each case read them.
    void init()
    {
        if (f && (!f->window->loudspeakerInsert || ModelFiles() != modelFiles))
            f.reset();
        if (!f) {
            QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
            f.reset(new InventoryWindow);
            LoudspeakerInsertState::TakeAsBuilt(*f, insertAsBuilt);
            modelFiles = ModelFiles();
        } else {
            LoudspeakerInsertState::StartNextCase(*f, insertAsBuilt, {}, {}, {QelConst::INSERT_PAGE_FLOWN});
        }
        QVERIFY(InventoryWindow::Canvases()->previewForFlownInsert);
    }

    void cleanup()
    {
        if (insertWindow() && insertWindow()->isVisible())
            insertWindow()->close();
    }

    void cleanupTestCase()
    {
        if (f && !f->window->loudspeakerInsert)
            f.reset();
        LoudspeakerInsertState::Release(f);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
    }

    // One snapshot and one preview object per opening; showing the flown
    // page again attaches the same preview; closing drops both.
    void oneSnapshotAndPreviewPerOpening()
    {
        QVERIFY(openFromMenu());
        const QelFlownLoudSpeakerArray *snapshot = insertWindow()->FlownSnapshot();
        QVERIFY(snapshot);
        QelSystemObject *first = preview();
        QVERIFY(first);
        QCOMPARE(first->GetName(), QStringLiteral("FLOWN_PREVIEW"));
        QelModelSpaceView *view = InventoryWindow::Canvases()->previewForFlownInsert;
        QVERIFY(insertWindow()->isAncestorOf(view));
        QVERIFY(view->isVisible());
        // The snapshot holds the rows as they were, in their order.
        QCOMPARE(snapshot->getLsSystemelement().size(), table()->rowCount());
        QCOMPARE(snapshot->getAnchor()->getName(), part<QLineEdit>("insertObjectName")->text());
        insertWindow()->on_pageSwitch_currentIndexChanged(QStringLiteral("Flown Loudspeaker System"));
        insertWindow()->on_pageSwitch_currentIndexChanged(QStringLiteral("Flown Loudspeaker System"));
        QCOMPARE(insertWindow()->FlownSnapshot(), snapshot);
        QCOMPARE(preview(), first);
        // A later edit changes the preview, never the snapshot's records.
        const QString firstSplay = snapshot->getLsSystemelement().at(2)->getSplayAngle();
        QComboBox *splay = QelCellFrame::ChildAt<QComboBox>(table(), 2, 2);
        Pick(splay, splay->count() - 1);
        QCOMPARE(snapshot->getLsSystemelement().at(2)->getSplayAngle(), firstSplay);
        QCOMPARE(previewElements().at(2)->getSplayAngle(), splay->currentText());
        insertWindow()->close();
        QVERIFY(!insertWindow()->FlownSnapshot());
        QVERIFY(!preview());
        QVERIFY(!insertWindow()->LivePreviewRecord());
        // The next opening takes a new snapshot.
        QVERIFY(openFromMenu());
        QVERIFY(insertWindow()->FlownSnapshot());
        QVERIFY(preview());
    }

    // The preview's record read from the rows: "00" and no centre line for the
    // frame, the splay texts with their signs, one count per model.
    void previewRecordFollowsTheTable()
    {
        QVERIFY(openFromMenu());
        QList<QelSystemLoudSpeakerElement *> elements = previewElements();
        QCOMPARE(elements.size(), table()->rowCount());
        QCOMPARE(elements.first()->getSplayAngle(), QStringLiteral("00"));
        QVERIFY(!elements.first()->getIsCenterLine());
        // A cabinet's toggle switched off reaches the preview.
        auto *toggle = QelCellFrame::ChildAt<QPushButton>(table(), 3, 3);
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(!previewElements().at(3)->getIsCenterLine());
        QVERIFY(previewElements().at(4)->getIsCenterLine());
        // Adding and deleting rebuild the record with the table.
        QTest::mouseClick(part<QPushButton>("insertElementFlownLS"), Qt::LeftButton);
        QCOMPARE(previewElements().size(), table()->rowCount());
        QTest::mouseClick(part<QPushButton>("deleteElementFlownLS"), Qt::LeftButton);
        QTest::mouseClick(part<QPushButton>("deleteElementFlownLS"), Qt::LeftButton);
        elements = previewElements();
        QCOMPARE(elements.size(), table()->rowCount());
        QMap<QString, int> counts;
        for (int row = 0; row < table()->rowCount(); ++row) {
            auto *model = QelCellFrame::ChildAt<QComboBox>(table(), row, 1);
            counts[model->currentText()] += 1;
            QCOMPARE(elements.at(row)->getModel(), model->currentText());
            if (row > 0)
                QCOMPARE(elements.at(row)->getSplayAngle(), QelCellFrame::ChildAt<QComboBox>(table(), row, 2)->currentText());
        }
        QCOMPARE(insertWindow()->LivePreviewRecord()->getCountModel(), counts);
        QCOMPARE(insertWindow()->CurrentPreviewModel(),
                 QelCellFrame::ChildAt<QComboBox>(table(), table()->rowCount() - 1, 1)->currentText());
    }

    // Reference fields in centimetres: the anchor in metres.
    void unitsOfTheAnchor()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 1);
        QVERIFY(openFromMenu());
        // The anchor follows each typed position at once.
        auto *xField = part<QelCustomDoubleSpinBox>("xRefPos");
        QVERIFY(InsertWindowFocus::TakeKeyboardFocus(xField, Qt::MouseFocusReason));
        QTest::keyClick(xField, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(xField, QStringLiteral("150"));
        QTest::keyClick(xField, Qt::Key_Tab);
        QelSystemLoudSpeakerAnchor *anchor = insertWindow()->LivePreviewRecord()->getAnchor();
        QVERIFY2(std::abs(anchor->getX() - 1.5) < 1e-6, qPrintable(QString::number(anchor->getX())));
        part<QelCustomDoubleSpinBox>("yRefPos")->setValue(10.0);
        QVERIFY(std::abs(anchor->getY() - 0.1) < 1e-6);
        QTest::mouseClick(part<QPushButton>("insertElementFlownLS"), Qt::LeftButton);
        anchor = insertWindow()->LivePreviewRecord()->getAnchor();
        QVERIFY(std::abs(anchor->getX() - 1.5) < 1e-6);
        QVERIFY(std::abs(anchor->getY() - 0.1) < 1e-6);
    }

    // A position typed and left open in its field, then the window destroyed
    // while shown (its owner gone): the edit goes, and nothing reaches the
    // half-destroyed window (its rig slot moved the preview's anchor through
    // the freed form).
    void openPositionEditAtTheEnd()
    {
        QVERIFY(openFromMenu());
        QelSystemObject *shown = preview();
        QVERIFY(shown && shown->GetLsArray() && shown->GetLsArray()->getAnchor());
        const double x = shown->GetLsArray()->getAnchor()->getX();
        QVERIFY(x != 1.5);
        auto *xField = part<QelCustomDoubleSpinBox>("xRefPos");
        QVERIFY(InsertWindowFocus::TakeKeyboardFocus(xField, Qt::MouseFocusReason));
        QTest::keyClick(xField, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(xField, QStringLiteral("1.5"));
        QCOMPARE(shown->GetLsArray()->getAnchor()->getX(), x);
        delete f->window->loudspeakerInsert;
        f->window->loudspeakerInsert = nullptr;
        // The preview stays the project's until the project goes.
        QCOMPARE(preview(), shown);
        QCOMPARE(shown->GetLsArray()->getAnchor()->getX(), x);
    }

    // Rear: the shown position one top-cabinet depth behind the front along
    // the cabinet's facing; a second click changes nothing; front returns.
    void rearPointOneDepthBehindAndBack()
    {
        QVERIFY(openFromMenu());
        QelSystemLoudSpeakerArray *record = insertWindow()->LivePreviewRecord();
        QVERIFY(record);
        // The top cabinet below the frame.
        QString top;
        for (const QelSystemLoudSpeakerElement *element : record->getLsSystemelement()) {
            QelRigConstraints *constraints = QelRigConstraintsHash::getRigConstraints(element->getModel());
            if (top.isEmpty() && constraints && !constraints->isGridModel())
                top = element->getModel();
        }
        // A top cabinet 500 mm deep.
        const double boxMin[3] = {-500.0, -300.0, -400.0}, boxMax[3] = {0.0, 300.0, 0.0};
        QVERIFY(LoadModel(top, boxMin, boxMax));
        LoudSpeakerData *data = PhysicalData(top);
        QVERIFY2(data, qPrintable(top));
        data->depth = 500.0;
        const double depth = 0.5;
        auto *x = part<QelCustomDoubleSpinBox>("xRefPos");
        auto *y = part<QelCustomDoubleSpinBox>("yRefPos");
        auto *z = part<QelCustomDoubleSpinBox>("zRefPos");
        const double front[3] = {x->value(), y->value(), z->value()};
        QTest::mouseClick(part<QRadioButton>("rearRefPt"), Qt::LeftButton);
        QVERIFY(part<QRadioButton>("rearRefPt")->isChecked());
        QCOMPARE(int(record->getAnchor()->getAnchorPoint()), 14);
        const double rear[3] = {x->value(), y->value(), z->value()};
        const double moved = std::sqrt((rear[0] - front[0]) * (rear[0] - front[0])
                                       + (rear[1] - front[1]) * (rear[1] - front[1])
                                       + (rear[2] - front[2]) * (rear[2] - front[2]));
        QVERIFY2(std::abs(moved - depth) < 0.011, qPrintable(QStringLiteral("%1 vs %2").arg(moved).arg(depth)));
        QCOMPARE(record->getAnchor()->getX(), rear[0]);
        // A repeated click is inert.
        QTest::mouseClick(part<QRadioButton>("rearRefPt"), Qt::LeftButton);
        QCOMPARE(x->value(), rear[0]);
        QCOMPARE(y->value(), rear[1]);
        QTest::mouseClick(part<QRadioButton>("frontRefPt"), Qt::LeftButton);
        QCOMPARE(int(record->getAnchor()->getAnchorPoint()), 0);
        QVERIFY(std::abs(x->value() - front[0]) < 0.011);
        QVERIFY(std::abs(y->value() - front[1]) < 0.011);
        QVERIFY(std::abs(z->value() - front[2]) < 0.011);
    }

    // The page's Center Lines switch reaches the preview's anchor.
    void centreLineSwitchOfTheArray()
    {
        QVERIFY(openFromMenu());
        auto *toggle = part<QPushButton>("centreLine");
        const bool before = toggle->isChecked();
        QCOMPARE(insertWindow()->LivePreviewRecord()->getAnchor()->getIsCenterLine(), before);
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(toggle->isChecked(), !before);
        QCOMPARE(insertWindow()->LivePreviewRecord()->getAnchor()->getIsCenterLine(), !before);
    }

    // A name of blanks only is no name: no snapshot, no preview.
    void blankNameTakesNoSnapshot()
    {
        QVERIFY(openFromMenu());
        insertWindow()->close();
        part<QLineEdit>("insertObjectName")->setText(QStringLiteral("   "));
        insertWindow()->UpdateFlownRevertData();
        QVERIFY(!insertWindow()->FlownSnapshot());
        QVERIFY(!preview());
    }

    // The processor inventory keeps the rows' processor lists in step.
    void processorInventoryRefreshesTheRows()
    {
        QVERIFY(openFromMenu());
        f->window->onInsertSignalProcessor(QStringLiteral("CIRROX 408"), QStringLiteral("Stage"));
        for (int row = 0; row < table()->rowCount(); ++row) {
            auto *processors = QelCellFrame::ChildAt<QComboBox>(table(), row, 4);
            QCOMPARE(processors->count(), 2);
            QCOMPARE(processors->currentText(), QStringLiteral("Stage"));
            QCOMPARE(QelCellFrame::ChildAt<QComboBox>(table(), row, 5)->count(), 9);
        }
        f->window->DeleteSignalProcessor(QStringLiteral("Stage"));
        for (int row = 0; row < table()->rowCount(); ++row) {
            QCOMPARE(QelCellFrame::ChildAt<QComboBox>(table(), row, 4)->count(), 1);
            QCOMPARE(QelCellFrame::ChildAt<QComboBox>(table(), row, 5)->count(), 1);
        }
    }

    // The array drawn inside the fitted preview: many of the view's pixels
    // differ from its background, none of the border rows.
    void savedRenderShowsTheFittedArray()
    {
        // Cabinets and frames with meshes: one metre wide, 400 mm high, 500 mm deep.
        const double boxMin[3] = {-500.0, -500.0, -400.0}, boxMax[3] = {0.0, 500.0, 0.0};
        for (const QString &model : QelProductNames::GetFlownLoudpeakerDefault()) {
            QVERIFY(LoadModel(model, boxMin, boxMax));
            if (QelRigConstraints *constraints = QelRigConstraintsHash::getRigConstraints(model)) {
                for (const QString &next : constraints->getallowedNextRiggableObjectsVt())
                    QVERIFY(LoadModel(next, boxMin, boxMax));
            }
        }
        QelModelSpaceView *view = InventoryWindow::Canvases()->previewForFlownInsert;
        QVERIFY(view->InitializeCanvas(QEL_CANVAS_POSITION_FIRST));
        QVERIFY(openFromMenu());
        QTest::mouseClick(part<QPushButton>("refresh"), Qt::LeftButton);
        QTest::qWait(20);
        double objectBounds[6] = {DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX};
        preview()->CalculateBoundingBox(objectBounds);
        // The test's data files carry no rigging points, so the cabinets hang
        // at one place: the box of one 400 mm cabinet at least.
        QVERIFY2(objectBounds[5] - objectBounds[4] >= 0.4 - 1e-6, qPrintable(QString::number(objectBounds[5] - objectBounds[4])));
        QVERIFY(objectBounds[1] - objectBounds[0] > 0.0);
        view->renderWindow()->Render();
        const QImage withArray = view->grabFramebuffer();
        QVERIFY(!withArray.isNull());
        // The same view without the array's actors.
        for (vtkActor *actor : preview()->GetViewPort1ActorList())
            actor->VisibilityOff();
        view->renderWindow()->Render();
        const QImage without = view->grabFramebuffer();
        for (vtkActor *actor : preview()->GetViewPort1ActorList())
            actor->VisibilityOn();
        view->renderWindow()->Render();
        QTemporaryDir dir;
        const QString shot = qEnvironmentVariableIsEmpty("KELD_FLOWN_PREVIEW_SHOT")
                                 ? dir.filePath(QStringLiteral("flown-preview.png"))
                                 : qEnvironmentVariable("KELD_FLOWN_PREVIEW_SHOT");
        QVERIFY(withArray.save(shot));
        QCOMPARE(without.size(), withArray.size());
        // The cabinet surface (the layer's warm grey, red well above blue) appears
        // only with the array, inside the view's edges and filling a good part of its width.
        int drawn = 0, surface = 0;
        int topRow = withArray.height(), bottomRow = -1, left = withArray.width(), right = -1;
        for (int yy = 0; yy < withArray.height(); ++yy) {
            for (int xx = 0; xx < withArray.width(); ++xx) {
                const QColor a = withArray.pixelColor(xx, yy), b = without.pixelColor(xx, yy);
                if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 30)
                    ++drawn;
                if (a.red() > 120 && a.red() - a.blue() > 25 && a.green() > 100) {
                    QVERIFY(!(b.red() > 120 && b.red() - b.blue() > 25 && b.green() > 100));
                    ++surface;
                    topRow = std::min(topRow, yy);
                    bottomRow = std::max(bottomRow, yy);
                    left = std::min(left, xx);
                    right = std::max(right, xx);
                }
            }
        }
        const int pixels = withArray.width() * withArray.height();
        QVERIFY2(drawn * 20 > pixels, qPrintable(QStringLiteral("%1 of %2").arg(drawn).arg(pixels)));
        QVERIFY2(surface * 30 > pixels, qPrintable(QStringLiteral("%1 of %2").arg(surface).arg(pixels)));
        QVERIFY(topRow > 0 && bottomRow < withArray.height() - 1);
        QVERIFY(left >= 0 && right < withArray.width());
        QVERIFY2(right - left > withArray.width() / 4, qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
    }
};

QTEST_MAIN(TestFlownInsertPreview)
#include "tst_flown_insert_preview.moc"
