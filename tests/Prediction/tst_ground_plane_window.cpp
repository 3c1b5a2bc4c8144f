// The ground-plane window driven as a user drives it: its form (sizes, texts,
// accessible names, the 24 number boxes in row-major order with their ranges
// and decimals), positions typed in feet stored in metres and shown again,
// only one plane enabled at a time with the last checked row stored, a plane
// enabled but hidden stored without a preview, Cancel storing nothing, OK
// against Apply and Predict with their signals, every edit enabling Apply,
// the position label in every distance unit, and the window without an
// active project. No model view is needed: nothing here is previewed.
#include "tests/Prediction/GroundPlaneWindowDriver.h"

#include "Application/QelUnitManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelGroundPlanePrediction.h"
#include "Prediction/QelPrediction.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

namespace {

using namespace GroundPlaneWindowDriver;

template <typename T>
T *Child(QWidget &window, const QString &name)
{
    T *child = window.findChild<T *>(name);
    if (!child)
        qFatal("no widget %s", qPrintable(name));
    return child;
}

// Plane r, box c: x, y, z, then rotation x, y, z.
QelCustomDoubleSpinBox *Box(QWidget &window, int plane, int c)
{
    return Cell<QelCustomDoubleSpinBox>(window, plane, 2 + c);
}

QCheckBox *EnableBox(QWidget &window, int plane) { return Cell<QCheckBox>(window, plane, 0); }
QCheckBox *VisibilityBox(QWidget &window, int plane) { return Cell<QCheckBox>(window, plane, 8); }
QLineEdit *NameEdit(QWidget &window, int plane) { return Cell<QLineEdit>(window, plane, 1); }

QList<bool> Checked(const QList<QCheckBox *> &boxes)
{
    QList<bool> states;
    for (const QCheckBox *box : boxes)
        states << box->isChecked();
    return states;
}

QList<bool> EnableStates(QWidget &window)
{
    return Checked({EnableBox(window, 0), EnableBox(window, 1), EnableBox(window, 2), EnableBox(window, 3)});
}

} // namespace

class TestGroundPlaneWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void form();
    void headerLabels_data();
    void headerLabels();
    void cells();
    void feetStoredInMetresAndShownAgain();
    void lastCheckedRowIsEnabled();
    void enabledButHiddenIsStoredWithoutPreview();
    void cancelStoresNothingAndSynchRestores();
    void okAgainstApplyAndPredict();
    void everyEditEnablesApply_data();
    void everyEditEnablesApply();
    void positionLabelInEveryUnit_data();
    void positionLabelInEveryUnit();
    void withoutActiveProject();
    void closingOnlyHides();

private:
    QelProject *project = nullptr;
    QelGroundPlanePrediction *window = nullptr;
};

void TestGroundPlaneWindow::init()
{
    QelUnitManager::ResetToDefaults();
    QelProjectManager::DeleteInstance();
    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    QVERIFY(project && project->prediction && project->projectSettings);
    window = new QelGroundPlanePrediction();
}

void TestGroundPlaneWindow::cleanup()
{
    delete window;
    window = nullptr;
    QelProjectManager::DeleteInstance();
    QelCanvasManager::DeleteCanvasManager();
    QelUnitManager::ResetToDefaults();
}

void TestGroundPlaneWindow::form()
{
    QelGroundPlanePrediction &w = *window;
    QCOMPARE(w.objectName(), QStringLiteral("QelGroundPlanePrediction"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Ground Plane Prediction"));
    QCOMPARE(w.minimumSize(), QSize(760, 317));
    QCOMPARE(w.maximumSize(), QSize(760, 317));
    QVERIFY(!w.parent());
    QCOMPARE(w.windowModality(), Qt::NonModal);
    QVERIFY(w.isAnimated());
    const Qt::WindowFlags flags = w.windowFlags();
    for (Qt::WindowType flag : {Qt::Window, Qt::WindowTitleHint, Qt::CustomizeWindowHint, Qt::WindowCloseButtonHint,
                                Qt::MSWindowsFixedSizeDialogHint})
        QVERIFY2(flags.testFlag(flag), qPrintable(QString::number(int(flag), 16)));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));

    QTableWidget *table = Table(w);
    QCOMPARE(table->geometry(), QRect(9, 49, 715, 118));
    QCOMPARE(table->accessibleName(), QStringLiteral("freeDraw_TableWidget"));
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(table->columnCount(), 9);
    QVERIFY(table->horizontalHeader()->isHidden());
    QVERIFY(table->verticalHeader()->isHidden());
    QCOMPARE(table->editTriggers(), QAbstractItemView::EditTriggers(QAbstractItemView::NoEditTriggers));
    QCOMPARE(table->selectionMode(), QAbstractItemView::NoSelection);
    QVERIFY(!table->showGrid());
    QVERIFY(!table->tabKeyNavigation());
    QVERIFY(table->styleSheet().startsWith(QLatin1String("QTableWidget::item{\nbackground:#555555;\nborder:none;")));
    const int widths[8] = {60, 152, 73, 73, 73, 73, 73, 73};
    for (int column = 0; column < 8; ++column) {
        QCOMPARE(table->columnWidth(column), widths[column]);
        QCOMPARE(table->horizontalHeader()->sectionResizeMode(column), QHeaderView::Fixed);
    }
    QCOMPARE(table->horizontalHeader()->sectionResizeMode(8), QHeaderView::Stretch);
    for (int row = 0; row < 4; ++row)
        QCOMPARE(table->rowHeight(row), 29);

    const QStringList texts{"Predict", "Cancel", "Apply", "OK"};
    const char *const names[4] = {"groundPlanePredict", "CancelBtn", "applyBtn", "OkBtn"};
    for (int i = 0; i < 4; ++i) {
        QPushButton *button = Button(w, names[i]);
        QCOMPARE(button->text(), texts.at(i));
        QCOMPARE(button->minimumSize(), QSize(80, 28));
        QCOMPARE(button->maximumSize(), QSize(80, 28));
        QCOMPARE(button->accessibleName(), i == 0 ? QString() : QStringLiteral("Push_Btn"));
    }
    QVERIFY(Button(w, "OkBtn")->isDefault());
    QVERIFY(Button(w, "groundPlanePredict")->styleSheet().contains(QLatin1String("background: #6a6a6a;")));
    QVERIFY(Button(w, "applyBtn")->styleSheet().endsWith(QLatin1String("border-radius: 3px;\n}")));
}

void TestGroundPlaneWindow::headerLabels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("accessible");
    QTest::addColumn<QString>("style");
    const QString a = QStringLiteral("background-color: #404040;\nborder: 1px solid black;\n\nborder-right:none;");
    const QString b = QStringLiteral("background-color: #404040;\nborder: 1px solid black;\n");
    const QString c = QStringLiteral("background-color: #404040;\nborder: 1px solid black;\nborder-left:none;\n\n");
    const QString d =
        QStringLiteral("background-color: #404040;\nborder: 1px solid black;\nborder-left:none;\nborder-right:none;");
    QTest::newRow("title") << "label_4" << "Ground Plane Definitions" << "" << "";
    QTest::newRow("enable") << "label_3" << "Enable" << "" << a;
    QTest::newRow("name") << "label_2" << "Name" << "" << a;
    QTest::newRow("position") << "positionLabel" << "Position (m)" << "insertGeometry_positionlabel" << "";
    QTest::newRow("X") << "label_12" << "X" << "insertGeometry_label5" << b;
    QTest::newRow("Y") << "label_13" << "Y" << "insertGeometry_label4" << c;
    QTest::newRow("Z") << "label_14" << "Z" << "insertGeometry_label3" << d;
    QTest::newRow("rotation") << "positionLabel_2" << "Rotation" << "insertGeometry_positionlabel" << "";
    QTest::newRow("x") << "label_15" << "x" << "insertGeometry_label5" << b;
    QTest::newRow("y") << "label_16" << "y" << "insertGeometry_label4" << c;
    QTest::newRow("z") << "label_17" << "z" << "insertGeometry_label3" << d;
    QTest::newRow("visibility") << "label" << "Visibility" << ""
                                << "background-color: #404040;\nborder: 1px solid black;";
}

void TestGroundPlaneWindow::headerLabels()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, accessible);
    QFETCH(QString, style);
    auto *label = Child<QLabel>(*window, name);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->accessibleName(), accessible);
    QCOMPARE(label->styleSheet(), style);
    QCOMPARE(label->alignment(), Qt::Alignment(Qt::AlignCenter));
    for (const char *header : {"widget_6", "widget_7"})
        QCOMPARE(Child<QWidget>(*window, QLatin1String(header))->accessibleName(),
                 QStringLiteral("insertGeometryHeader"));
}

void TestGroundPlaneWindow::cells()
{
    QelGroundPlanePrediction &w = *window;
    // The boxes in row-major order: plane r holds 6r to 6r+5.
    const QList<QelCustomDoubleSpinBox *> boxes = w.findChildren<QelCustomDoubleSpinBox *>();
    QCOMPARE(boxes.size(), 24);
    for (int r = 0; r < 4; ++r) {
        QCOMPARE(EnableBox(w, r)->property("row").toInt(), r);
        QCOMPARE(VisibilityBox(w, r)->property("row").toInt(), r);
        QVERIFY(!EnableBox(w, r)->isChecked());
        QVERIFY(!VisibilityBox(w, r)->isChecked());
        QCOMPARE(NameEdit(w, r)->text(), QStringLiteral("Ground Plane %1").arg(r + 1));
        QCOMPARE(NameEdit(w, r)->size(), QSize(125, 22));
        for (int c = 0; c < 6; ++c) {
            QelCustomDoubleSpinBox *box = Box(w, r, c);
            QCOMPARE(boxes.indexOf(box), 6 * r + c);
            QCOMPARE(box->value(), 0.0);
            QCOMPARE(box->size(), QSize(58, 22));
            QCOMPARE(box->buttonSymbols(), QAbstractSpinBox::NoButtons);
            QCOMPARE(box->alignment(), Qt::Alignment(Qt::AlignCenter));
            QCOMPARE(box->singleStep(), 1.0);
            QVERIFY(box->styleSheet().startsWith(QLatin1String("QDoubleSpinBox{background-color:#222222;")));
            QFrame *frame = qobject_cast<QFrame *>(Table(w)->cellWidget(r, 2 + c));
            QVERIFY(frame);
            QCOMPARE(frame->size(), QSize(72, 28));
            QCOMPARE(frame->layout()->contentsMargins(), QMargins(6, 2, 2, 2));
            if (c < 3) {
                QCOMPARE(box->minimum(), -99999.99);
                QCOMPARE(box->maximum(), 99999.99);
                QCOMPARE(box->decimals(), 3); // metres
            } else {
                QCOMPARE(box->minimum(), -360.0);
                QCOMPARE(box->maximum(), 360.0);
                QCOMPARE(box->decimals(), 2);
            }
        }
        QCOMPARE(Table(w)->cellWidget(r, 0)->layout()->contentsMargins(), QMargins(8, 0, 0, 0));
        QCOMPARE(Table(w)->cellWidget(r, 1)->layout()->contentsMargins(), QMargins(1, 1, 1, 1));
        QCOMPARE(Table(w)->cellWidget(r, 8)->layout()->contentsMargins(), QMargins(8, 0, 0, 0));
    }
}

void TestGroundPlaneWindow::feetStoredInMetresAndShownAgain()
{
    QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 5);
    QelGroundPlanePrediction &w = *window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Synch();
    QCOMPARE(Child<QLabel>(w, QStringLiteral("positionLabel"))->text(), QStringLiteral("Position (ft)"));
    QVERIFY(!Button(w, "applyBtn")->isEnabled());
    Type(Box(w, 1, 2), QStringLiteral("10"));
    Type(Box(w, 1, 3), QStringLiteral("12.5"));
    QVERIFY(Button(w, "applyBtn")->isEnabled());
    Click(Button(w, "applyBtn"));
    QVERIFY(!Button(w, "applyBtn")->isEnabled());

    // Metres in storage; rotations as typed.
    const QList<double> positions = project->prediction->getGroundPlanePredictionPosition();
    QCOMPARE(positions.size(), 12);
    QCOMPARE(positions.at(5), 10 * 0.3048);
    for (int i = 0; i < 12; ++i)
        if (i != 5)
            QCOMPARE(positions.at(i), 0.0);
    QCOMPARE(project->prediction->getGroundPlanePredictionRotation().at(3), 12.5);
    QCOMPARE(project->prediction->getGroundPlaneNames().size(), 4);

    // Shown again in feet with two decimals after the box was changed.
    Type(Box(w, 1, 2), QStringLiteral("3"));
    w.Synch();
    QCOMPARE(Box(w, 1, 2)->text(), QStringLiteral("10.00"));
    QCOMPARE(Box(w, 1, 3)->text(), QStringLiteral("12.50"));
    QVERIFY(!Button(w, "applyBtn")->isEnabled());
}

void TestGroundPlaneWindow::lastCheckedRowIsEnabled()
{
    QelGroundPlanePrediction &w = *window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Synch();
    Click(EnableBox(w, 0));
    QCOMPARE(EnableStates(w), (QList<bool>{true, false, false, false}));
    Click(EnableBox(w, 2));
    QCOMPARE(EnableStates(w), (QList<bool>{false, false, true, false}));
    Click(Button(w, "applyBtn"));
    QVERIFY(project->projectSettings->enableReflectiveProperty);
    QCOMPARE(project->projectSettings->groundPlaneRow, 2);

    // Unchecking leaves none enabled; the index stays the last one stored.
    Click(EnableBox(w, 2));
    QCOMPARE(EnableStates(w), (QList<bool>{false, false, false, false}));
    Click(Button(w, "applyBtn"));
    QVERIFY(!project->projectSettings->enableReflectiveProperty);
    w.Synch();
    QCOMPARE(EnableStates(w), (QList<bool>{false, false, false, false}));

    // A stored enabled plane is checked by Synch.
    project->projectSettings->enableReflectiveProperty = true;
    project->projectSettings->groundPlaneRow = 3;
    w.Synch();
    QCOMPARE(EnableStates(w), (QList<bool>{false, false, false, true}));
}

void TestGroundPlaneWindow::enabledButHiddenIsStoredWithoutPreview()
{
    QelGroundPlanePrediction &w = *window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Synch();
    Click(EnableBox(w, 1));
    Click(VisibilityBox(w, 0));
    Click(VisibilityBox(w, 3));
    QSignalSpy names(&w, &QelGroundPlanePrediction::predictButtonNameUpdate);
    Click(Button(w, "applyBtn"));
    QCOMPARE(names.size(), 1);
    QVERIFY(project->projectSettings->enableReflectiveProperty);
    QCOMPARE(project->projectSettings->groundPlaneRow, 1);
    QCOMPARE(project->projectSettings->groundPlaneVisibility, (QList<bool>{true, false, false, true}));
    // The enabled plane is hidden: no preview was made, no view was asked for.
    for (int view = 0; view < 4; ++view)
        QVERIFY(!w.GetPreviewActor(view));
    QVERIFY(!QelCanvasManager::Exists());
}

void TestGroundPlaneWindow::cancelStoresNothingAndSynchRestores()
{
    QelGroundPlanePrediction &w = *window;
    project->prediction->clearGroundPlaneData();
    for (int r = 0; r < 4; ++r) {
        project->prediction->setGroundPlanePredictionPosition(r, 2.0 * r, -1.5);
        project->prediction->setGroundPlanePredictionRotation(0, 0, 45.0 * r);
        project->prediction->setGroundPlaneNames(QStringLiteral("Stage %1").arg(r));
    }
    project->projectSettings->groundPlaneVisibility = {false, true, false, false};
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Synch();
    QCOMPARE(Box(w, 3, 1)->value(), 6.0);
    QCOMPARE(Box(w, 2, 5)->value(), 90.0);
    QCOMPARE(NameEdit(w, 1)->text(), QStringLiteral("Stage 1"));

    Type(Box(w, 3, 1), QStringLiteral("-20"));
    NameEdit(w, 1)->selectAll();
    QTest::keyClicks(NameEdit(w, 1), QStringLiteral("Balcony"));
    QTest::keyClick(NameEdit(w, 1), Qt::Key_Return);
    Click(EnableBox(w, 0));
    Click(VisibilityBox(w, 1));
    const QList<double> positions = project->prediction->getGroundPlanePredictionPosition();
    Click(Button(w, "CancelBtn"));
    QVERIFY(!w.isVisible());

    QCOMPARE(project->prediction->getGroundPlanePredictionPosition(), positions);
    QCOMPARE(project->prediction->getGroundPlaneNames().at(1), QStringLiteral("Stage 1"));
    QVERIFY(!project->projectSettings->enableReflectiveProperty);
    QCOMPARE(project->projectSettings->groundPlaneVisibility, (QList<bool>{false, true, false, false}));

    w.show();
    w.Synch();
    QCOMPARE(Box(w, 3, 1)->value(), 6.0);
    QCOMPARE(NameEdit(w, 1)->text(), QStringLiteral("Stage 1"));
    QCOMPARE(EnableStates(w), (QList<bool>{false, false, false, false}));
    QVERIFY(VisibilityBox(w, 1)->isChecked());
    QVERIFY(!Button(w, "applyBtn")->isEnabled());
}

void TestGroundPlaneWindow::okAgainstApplyAndPredict()
{
    QelGroundPlanePrediction &w = *window;
    QSignalSpy clears(&w, &QelGroundPlanePrediction::clearPrediction);
    QSignalSpy names(&w, &QelGroundPlanePrediction::predictButtonNameUpdate);
    QSignalSpy predicts(&w, &QelGroundPlanePrediction::GroundPlanePredictBtnClicked);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Synch();

    Type(Box(w, 0, 0), QStringLiteral("4"));
    Click(Button(w, "applyBtn"));
    QCOMPARE(clears.size(), 1);
    QCOMPARE(names.size(), 1);
    QCOMPARE(predicts.size(), 0);
    QCOMPARE(project->prediction->getGroundPlanePredictionPosition().at(0), 4.0);
    QVERIFY(w.isVisible());

    // Predict stores first, then asks for the prediction; the window stays.
    double storedWhenAsked = 0.0;
    connect(&w, &QelGroundPlanePrediction::GroundPlanePredictBtnClicked, this,
            [&] { storedWhenAsked = project->prediction->getGroundPlanePredictionPosition().at(0); });
    Type(Box(w, 0, 0), QStringLiteral("5"));
    Click(Button(w, "groundPlanePredict"));
    QCOMPARE(predicts.size(), 1);
    QCOMPARE(storedWhenAsked, 5.0);
    QCOMPARE(clears.size(), 1);
    QCOMPARE(names.size(), 2);
    QVERIFY(w.isVisible());

    // OK stores and closes without clearing the prediction.
    Type(Box(w, 0, 0), QStringLiteral("6"));
    Click(Button(w, "OkBtn"));
    QCOMPARE(project->prediction->getGroundPlanePredictionPosition().at(0), 6.0);
    QCOMPARE(clears.size(), 1);
    QCOMPARE(names.size(), 3);
    QCOMPARE(predicts.size(), 1);
    QVERIFY(!w.isVisible());
}

void TestGroundPlaneWindow::everyEditEnablesApply_data()
{
    QTest::addColumn<int>("edit");
    QTest::newRow("position") << 0;
    QTest::newRow("rotation") << 1;
    QTest::newRow("name") << 2;
    QTest::newRow("enable") << 3;
    QTest::newRow("visibility") << 4;
}

void TestGroundPlaneWindow::everyEditEnablesApply()
{
    QFETCH(int, edit);
    QelGroundPlanePrediction &w = *window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Synch();
    QVERIFY(!Button(w, "applyBtn")->isEnabled());
    switch (edit) {
    case 0:
        Type(Box(w, 2, 1), QStringLiteral("7"));
        break;
    case 1:
        Type(Box(w, 3, 5), QStringLiteral("-30"));
        break;
    case 2:
        QTest::keyClicks(NameEdit(w, 2), QStringLiteral(" B"));
        QVERIFY(!Button(w, "applyBtn")->isEnabled()); // only once the edit is finished
        QTest::keyClick(NameEdit(w, 2), Qt::Key_Return);
        break;
    case 3:
        Click(EnableBox(w, 1));
        break;
    default:
        Click(VisibilityBox(w, 2));
        break;
    }
    QVERIFY(Button(w, "applyBtn")->isEnabled());
}

void TestGroundPlaneWindow::positionLabelInEveryUnit_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("shown");
    // 1.5 m in each unit.
    QTest::newRow("millimetres") << 0 << "Position (mm)" << 0 << "1500";
    QTest::newRow("centimetres") << 1 << "Position (cm)" << 1 << "150.0";
    QTest::newRow("metres") << 2 << "Position (m)" << 3 << "1.500";
    QTest::newRow("inches") << 4 << "Position (in)" << 1 << "59.1";
    QTest::newRow("feet") << 5 << "Position (ft)" << 2 << "4.92";
}

void TestGroundPlaneWindow::positionLabelInEveryUnit()
{
    QFETCH(int, unit);
    QFETCH(QString, label);
    QFETCH(int, decimals);
    QFETCH(QString, shown);
    project->prediction->clearGroundPlaneData();
    for (int r = 0; r < 4; ++r) {
        project->prediction->setGroundPlanePredictionPosition(1.5, 0, 0);
        project->prediction->setGroundPlanePredictionRotation(1.5, 0, 0);
        project->prediction->setGroundPlaneNames(QString());
    }
    QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, unit);
    window->Synch();
    QCOMPARE(Child<QLabel>(*window, QStringLiteral("positionLabel"))->text(), label);
    QCOMPARE(Box(*window, 0, 0)->decimals(), decimals);
    QCOMPARE(Box(*window, 0, 0)->text(), shown);
    // Rotations are never lengths.
    QCOMPARE(Box(*window, 0, 3)->decimals(), 2);
    QCOMPARE(Box(*window, 0, 3)->text(), QStringLiteral("1.50"));
    // The label alone follows a unit change too.
    QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
    window->UpdateLabelWithUnit();
    QCOMPARE(Child<QLabel>(*window, QStringLiteral("positionLabel"))->text(), QStringLiteral("Position (m)"));
}

void TestGroundPlaneWindow::withoutActiveProject()
{
    QelProjectManager::DeleteInstance();
    QVERIFY(!QelProjectManager::GetCurrentInstance()->GetActiveProject());
    project = nullptr;
    QelGroundPlanePrediction &w = *window;
    QSignalSpy clears(&w, &QelGroundPlanePrediction::clearPrediction);
    QSignalSpy names(&w, &QelGroundPlanePrediction::predictButtonNameUpdate);
    QSignalSpy predicts(&w, &QelGroundPlanePrediction::GroundPlanePredictBtnClicked);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Type(Box(w, 0, 1), QStringLiteral("8"));
    // Synch has nothing to load: the typed value and Apply's state stay.
    w.Synch();
    QCOMPARE(Box(w, 0, 1)->value(), 8.0);
    QVERIFY(Button(w, "applyBtn")->isEnabled());

    Click(EnableBox(w, 0));
    Click(EnableBox(w, 1));
    // Nothing decides between the planes without a project.
    QCOMPARE(EnableStates(w), (QList<bool>{true, true, false, false}));

    Click(Button(w, "applyBtn"));
    QCOMPARE(clears.size(), 1);
    QCOMPARE(names.size(), 0);
    Click(Button(w, "groundPlanePredict"));
    QCOMPARE(predicts.size(), 1);
    QCOMPARE(names.size(), 0);
    QVERIFY(w.isVisible());
    Click(Button(w, "OkBtn"));
    QVERIFY(!w.isVisible());
    QCOMPARE(clears.size(), 1);
    QVERIFY(!QelCanvasManager::Exists());
}

void TestGroundPlaneWindow::closingOnlyHides()
{
    QPointer<QelGroundPlanePrediction> guard(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(window->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard);
    QVERIFY(!window->isVisible());
    window->show();
    QVERIFY(window->isVisible());
}

QTEST_MAIN(TestGroundPlaneWindow)
#include "tst_ground_plane_window.moc"
