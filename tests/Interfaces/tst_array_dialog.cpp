// The "Array" dialog driven as a user drives it: typed counts and distances
// reach the project's array operations, distances as the fields show them in
// the project's unit (copies 10 ft apart in feet), counts and the polar angle
// as typed; a project in feet rescales the distance fields; a refused run
// keeps the dialog open with its values, a successful one hides it; Return
// and Shift+Enter start a run, Escape does nothing; the background drags it.
#include "tests/Project/OpenLayerFixture.h"

#include "Graphics/QelPrimitiveProperties.h"
#include "Interfaces/QelArrayRectangle.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Project/QelProjectSettings.h"


#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QVector3D>
#include <QtMath>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The object's position as its properties hold it: the project adds the
// array's numbers to these as they come, so they show what it was given.
QVector3D PositionOf(QelObject *o)
{
    const QelPrimitiveProperties *p = o->GetPrimitiveProperties();
    return QVector3D(p->getX(), p->getY(), p->getZ());
}

QString TextArrayDialog(const QList<QVector3D> &points)
{
    QStringList out;
    for (const QVector3D &p : points)
        out << QStringLiteral("(%1 %2 %3)").arg(p.x()).arg(p.y()).arg(p.z());
    return out.join(QLatin1Char(' '));
}

// The same points in any order, each within a millimetre.
bool SamePoints(QList<QVector3D> a, QList<QVector3D> b)
{
    if (a.size() != b.size())
        return false;
    const auto before = [](const QVector3D &p, const QVector3D &q) {
        if (qAbs(p.x() - q.x()) > 1e-3f)
            return p.x() < q.x();
        if (qAbs(p.y() - q.y()) > 1e-3f)
            return p.y() < q.y();
        return p.z() < q.z() - 1e-3f;
    };
    std::sort(a.begin(), a.end(), before);
    std::sort(b.begin(), b.end(), before);
    for (int i = 0; i < a.size(); ++i)
        if ((a[i] - b[i]).length() > 1e-3f)
            return false;
    return true;
}

const double feet = 0.3048;

} // namespace

class TestArrayDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<OpenLayerFixture> f;
    std::unique_ptr<QWidget> mainWindow;
    QelArrayRectangle *dialog = nullptr;
    QelObject *source = nullptr;

    template <typename T>
    T *Child(const char *name) const
    {
        T *child = dialog->findChild<T *>(QString::fromLatin1(name));
        if (!child)
            qFatal("no %s in the dialog", name);
        return child;
    }
    QelCustomDoubleSpinBox *Field(const char *name) const { return Child<QelCustomDoubleSpinBox>(name); }

    // The project's and the program's distance unit, as the settings apply them.
    void SetUnit(const QString &unit)
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, unit);
        f->project->projectSettings->distanceUnit = unit;
    }

    // The tools panel's array button: units brought up to date, then shown.
    void Open()
    {
        dialog->UnitUpdate();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // No window manager under Xvfb hands the focus to a window shown again.
        QApplication::setActiveWindow(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
    }

    // A click into the field's text.
    void Focus(QelCustomDoubleSpinBox *field)
    {
        // A click gives the focus only inside the active window; on a loaded machine the X
        // server's activation of the dialog can come later than the click.
        if (!dialog->isActiveWindow()) {
            QApplication::setActiveWindow(dialog);
            QVERIFY(QTest::qWaitForWindowActive(dialog));
        }
        QLineEdit *edit = field->findChild<QLineEdit *>();
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
        QTRY_VERIFY(field->hasFocus());
    }

    // Clicks into the field, replaces its text and leaves it with Tab.
    void Type(QelCustomDoubleSpinBox *field, const QString &text)
    {
        Focus(field);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }

    void ChooseType(int index)
    {
        auto *box = Child<QelCustomComboBox>("arraySelection");
        QTest::mouseClick(box, Qt::LeftButton);
        QAbstractItemView *list = box->view();
        QTRY_VERIFY(list->isVisible());
        // Down or up the list to the entry, then Return.
        QTest::keyClick(list, index > box->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(box->currentIndex(), index);
    }

    // Clicks OK and waits for the run to end.
    void RunWith(const std::function<void()> &start)
    {
        start();
        QTRY_VERIFY(!dialog->IsRunning());
    }
    void ClickOk()
    {
        RunWith([this] { QTest::mouseClick(Child<QPushButton>("ok"), Qt::LeftButton); });
    }

    QList<QVector3D> Copies(const std::vector<QelObject *> &before) const
    {
        QList<QVector3D> out;
        for (QelObject *o : f->AddedToOpen(before))
            out << PositionOf(o);
        return out;
    }

    void SaveScreenshot(const QString &name)
    {
        // Only when asked, for a person to look at.
        const QString folder = qEnvironmentVariable("KELD_DIALOG_SCREENSHOTS");
        if (!folder.isEmpty())
            dialog->grab().save(QDir(folder).filePath(name + ".png"));
    }

private slots:
    void init()
    {
        f.reset(new OpenLayerFixture);
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        mainWindow.reset(new QWidget);
        dialog = new QelArrayRectangle(mainWindow.get());
        source = f->Add(QEL_CUBOID, 11.0, 2.0, 1.5);
        QVERIFY(source);
        f->Pick({source});
    }
    void cleanup()
    {
        mainWindow.reset();
        dialog = nullptr;
        f.reset();
    }

    // The form as built: title, fixed size, the rectangular page shown, the
    // unit labels and the fields' ranges and decimals before and after the
    // first unit update.
    void form()
    {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Array"));
        QCOMPARE(dialog->objectName(), QStringLiteral("QelArrayPolar"));
        QCOMPARE(dialog->minimumSize(), QSize(450, 300));
        QCOMPARE(dialog->maximumSize(), QSize(450, 300));
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        QVERIFY(dialog->IsRectangularMode());
        QCOMPARE(Child<QLabel>("arrayUnits")->text(), QStringLiteral("m"));
        QCOMPARE(Child<QLabel>("polarUnits")->text(), QStringLiteral("(m)"));
        QCOMPARE(Field("xSpacing")->decimals(), 2);
        QCOMPARE(Field("xQty")->maximum(), 100.0);
        QCOMPARE(Field("xQty")->text(), QStringLiteral("1"));
        Open();
        QVERIFY(Child<QWidget>("arrayRectangleWidget")->isVisible());
        QVERIFY(!Child<QWidget>("arrayPolarWidget")->isVisible());
        QVERIFY(Child<QPushButton>("ok")->hasFocus());
        for (const char *name : {"xSpacing", "ySpacing", "zSpacing", "xRef", "yRef", "zRef"})
            QCOMPARE(Field(name)->decimals(), 3);
        QCOMPARE(Field("xSpacing")->text(), QStringLiteral("0.000"));
        QCOMPARE(Field("angle")->decimals(), 2);
        SaveScreenshot(QStringLiteral("array-rectangle"));
        ChooseType(1);
        QVERIFY(!dialog->IsRectangularMode());
        QVERIFY(Child<QWidget>("arrayPolarWidget")->isVisible());
        QVERIFY(!Child<QWidget>("arrayRectangleWidget")->isVisible());
        SaveScreenshot(QStringLiteral("array-polar"));
        ChooseType(0);
        QVERIFY(dialog->IsRectangularMode());
        QVERIFY(Child<QWidget>("arrayRectangleWidget")->isVisible());
        QVERIFY(!Child<QWidget>("arrayPolarWidget")->isVisible());
    }

    // Typed counts and spacings reach the project; the copies lie the shown
    // spacing apart in the project's unit (9.84 ft for the 3 m typed before).
    void rectangular_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("spacing");
        QTest::addColumn<double>("apart");
        QTest::newRow("metres") << QStringLiteral("Meters") << QStringLiteral("3") << 3.0;
        QTest::newRow("feet") << QStringLiteral("Feet") << QStringLiteral("10") << 10.0;
        QTest::newRow("feet after metres") << QStringLiteral("Feet") << QString() << 9.84;
    }
    void rectangular()
    {
        QFETCH(QString, unit);
        QFETCH(QString, spacing);
        QFETCH(double, apart);
        Open();
        if (spacing.isEmpty()) {
            // 3 m typed while in metres, then the project switched to feet.
            Type(Field("xSpacing"), QStringLiteral("3"));
            dialog->hide();
            SetUnit(unit);
            Open();
            QCOMPARE(Field("xSpacing")->text(), QStringLiteral("9.84"));
        } else {
            dialog->hide();
            SetUnit(unit);
            Open();
            Type(Field("xSpacing"), spacing);
        }
        Type(Field("xQty"), QStringLiteral("2"));
        Type(Field("zQty"), QStringLiteral("2"));
        Type(Field("zSpacing"), spacing.isEmpty() ? QStringLiteral("0") : spacing);
        const std::vector<QelObject *> before = f->Open()->GetObjectList();
        const double z = spacing.isEmpty() ? 0.0 : apart;

        ClickOk();

        QVERIFY2(f->shown.isEmpty(), f->shown.isEmpty() ? "" : qPrintable(f->shown.first().text));
        // Two rows and two levels: the copies lie one spacing apart along
        // X and Z, whatever the source's own position.
        const QList<QVector3D> copies = Copies(before);
        QCOMPARE(copies.size(), 3);
        float x[2] = {copies[0].x(), copies[0].x()}, zs[2] = {copies[0].z(), copies[0].z()};
        for (const QVector3D &c : copies) {
            QVERIFY(qAbs(c.y() - copies[0].y()) < 1e-4f);
            x[0] = qMin(x[0], c.x());
            x[1] = qMax(x[1], c.x());
            zs[0] = qMin(zs[0], c.z());
            zs[1] = qMax(zs[1], c.z());
        }
        QVERIFY2(qAbs(x[1] - x[0] - apart) < 1e-4, qPrintable(TextArrayDialog(copies)));
        QVERIFY2(qAbs(zs[1] - zs[0] - z) < 1e-4, qPrintable(TextArrayDialog(copies)));
        QVERIFY(!dialog->isVisible());
        // Hidden, not gone: the values wait for the next opening.
        Open();
        QCOMPARE(Field("xQty")->text(), QStringLiteral("2"));
    }

    // Switching the project from metres to feet rescales the distance
    // fields, their limits and the unit labels; counts and angle stay.
    void unitSwitch()
    {
        Open();
        Type(Field("ySpacing"), QStringLiteral("2"));
        ChooseType(1);
        Type(Field("xRef"), QStringLiteral("-1.5"));
        Type(Field("angle"), QStringLiteral("45"));
        Type(Field("noOfItems"), QStringLiteral("3"));
        dialog->hide();
        SetUnit(QStringLiteral("Feet"));
        Open();
        QCOMPARE(dialog->GetCurrentUnit(), QStringLiteral("Feet"));
        QCOMPARE(Child<QLabel>("arrayUnits")->text(), QStringLiteral("ft"));
        QCOMPARE(Child<QLabel>("polarUnits")->text(), QStringLiteral("(ft)"));
        QCOMPARE(Field("ySpacing")->text(), QStringLiteral("6.56"));
        QCOMPARE(Field("xRef")->text(), QStringLiteral("-4.92"));
        QCOMPARE(Field("ySpacing")->decimals(), 2);
        QVERIFY(qAbs(Field("ySpacing")->minimum() - -99 / feet) < 0.01);
        QVERIFY(qAbs(Field("ySpacing")->maximum() - 99.99 / feet) < 0.01);
        QVERIFY(qAbs(Field("zRef")->maximum() - 10000000.99 / feet) < 1);
        QCOMPARE(Field("angle")->text(), QStringLiteral("45.00"));
        QCOMPARE(Field("angle")->minimum(), -360.0);
        QCOMPARE(Field("angle")->maximum(), 360.0);
        QCOMPARE(Field("noOfItems")->text(), QStringLiteral("3"));
        QCOMPARE(Field("noOfItems")->maximum(), 99.0);
        QCOMPARE(Field("xQty")->maximum(), 100.0);
        // A second opening in the same unit changes nothing.
        dialog->hide();
        Open();
        QCOMPARE(Field("ySpacing")->text(), QStringLiteral("6.56"));
    }

    // The polar page: count and angle as typed, the reference point as shown
    // in the project's unit, the rotation as ticked.
    void polar_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
                QTest::addColumn<bool>("rotate");
        QTest::newRow("metres") << QStringLiteral("Meters") << QStringLiteral("1") << QStringLiteral("2") << false;
        QTest::newRow("feet, turned") << QStringLiteral("Feet") << QStringLiteral("10") << QStringLiteral("6.56")
                                      << true;
    }
    void polar()
    {
        QFETCH(QString, unit);
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(bool, rotate);
        SetUnit(unit);
        Open();
        ChooseType(1);
        Type(Field("noOfItems"), QStringLiteral("4"));
        Type(Field("angle"), QStringLiteral("90"));
        Type(Field("xRef"), x);
        Type(Field("yRef"), y);
        if (rotate)
            QTest::mouseClick(Child<QCheckBox>("isRotAbtRef"), Qt::LeftButton);
        const std::vector<QelObject *> before = f->Open()->GetObjectList();
        const QVector3D s = PositionOf(source);

        ClickOk();

        QVERIFY(f->shown.isEmpty());
        const double cx = x.toDouble(), cy = y.toDouble();
        QList<QVector3D> expected;
        for (double a : {30.0, 60.0, 90.0}) {
            const double c = qCos(qDegreesToRadians(a)), sn = qSin(qDegreesToRadians(a));
            expected << QVector3D(float(cx + (s.x() - cx) * c - (s.y() - cy) * sn),
                                  float(cy + (s.x() - cx) * sn + (s.y() - cy) * c), s.z());
        }
        const QList<QelObject *> made = f->AddedToOpen(before);
        QList<QVector3D> copies;
        for (QelObject *o : made)
            copies << PositionOf(o);
        QVERIFY2(SamePoints(copies, expected), qPrintable(TextArrayDialog(copies) + " != " + TextArrayDialog(expected)));
        for (QelObject *o : made) {
            const float turn = o->GetPrimitiveProperties()->getRotZ();
            QCOMPARE(qAbs(turn) > 1.0f, rotate);
        }
        QVERIFY(!dialog->isVisible());
    }

    // A refusal from the project (more than 100 copies) is shown once and
    // leaves the dialog open with what was typed; the next run goes through.
    void refusalKeepsTheDialog()
    {
        Open();
        Type(Field("xQty"), QStringLiteral("100"));
        Type(Field("yQty"), QStringLiteral("2"));
        Type(Field("xSpacing"), QStringLiteral("1.5"));
        const QString state = f->State();

        ClickOk();

        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(f->shown.first().text, QStringLiteral("Maximum of 100 Geometries can be created\n in an Array operation"));
        QCOMPARE(f->State(), state);
        QVERIFY(dialog->isVisible());
        QCOMPARE(Field("xQty")->text(), QStringLiteral("100"));
        QCOMPARE(Field("yQty")->text(), QStringLiteral("2"));
        QCOMPARE(Field("xSpacing")->text(), QStringLiteral("1.500"));

        f->shown.clear();
        Type(Field("xQty"), QStringLiteral("3"));
        Type(Field("yQty"), QStringLiteral("1"));
        const std::vector<QelObject *> before = f->Open()->GetObjectList();
        ClickOk();
        QVERIFY(f->shown.isEmpty());
        QCOMPARE(int(f->AddedToOpen(before).size()), 2);
        QVERIFY(!dialog->isVisible());
    }

    // Return alone and Shift+Enter start a run (also from inside a field,
    // with what was just typed); other combinations and Escape do nothing,
    // nor does any key without a project.
    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("inField");
        QTest::addColumn<bool>("runs");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << false << true;
        QTest::newRow("Return in a field") << int(Qt::Key_Return) << int(Qt::NoModifier) << true << true;
        QTest::newRow("Shift+Enter") << int(Qt::Key_Enter) << int(Qt::ShiftModifier) << false << true;
        QTest::newRow("Shift+Enter in a field") << int(Qt::Key_Enter) << int(Qt::ShiftModifier) << true << true;
        QTest::newRow("Enter alone") << int(Qt::Key_Enter) << int(Qt::NoModifier) << false << false;
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false << false;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false << false;
        QTest::newRow("Escape in a field") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true << false;
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, inField);
        QFETCH(bool, runs);
        Open();
        Type(Field("xSpacing"), QStringLiteral("4"));
        QWidget *target = Child<QPushButton>("ok");
        if (inField) {
            QelCustomDoubleSpinBox *count = Field("xQty");
            Focus(count);
            QTest::keyClick(count, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(count, QStringLiteral("2"));
            target = count;
        } else {
            Type(Field("xQty"), QStringLiteral("2"));
            target->setFocus();
        }
        const std::vector<QelObject *> before = f->Open()->GetObjectList();

        RunWith([&] { QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers)); });
        QTest::qWait(50);

        QCOMPARE(int(f->AddedToOpen(before).size()), runs ? 1 : 0);
        QCOMPARE(dialog->isVisible(), !runs);
        if (runs) {
            const QList<QVector3D> expected{PositionOf(source) + QVector3D(4, 0, 0)};
            QVERIFY2(SamePoints(Copies(before), expected), qPrintable(TextArrayDialog(Copies(before))));
            return;
        }
        // Without a project no key starts anything.
        Open();
        source = nullptr;
        QelProjectManager::DeleteInstance();
        QTest::keyClick(Child<QPushButton>("ok"), Qt::Key_Return);
        QTest::qWait(50);
        QVERIFY(!dialog->IsRunning());
        QVERIFY(dialog->isVisible());
    }

    // The close button and Cancel only hide the dialog, with its values.
    void closingHides()
    {
        Open();
        Type(Field("xQty"), QStringLiteral("5"));
        QTest::mouseClick(Child<QPushButton>("cancel"), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        Open();
        dialog->close();
        QVERIFY(!dialog->isVisible());
        Open();
        QCOMPARE(Field("xQty")->text(), QStringLiteral("5"));
        QCOMPARE(f->shown.size(), 0);
    }

    // A left press on the background drags the dialog until released;
    // choosing an entry in the type list ends a drag.
    void dragging()
    {
        Open();
        QWidget *panel = Child<QWidget>("widget");
        const QPoint grip(5, 5);
        QCOMPARE(panel->childAt(grip), nullptr);
        const auto mouse = [&](QEvent::Type type, const QPoint &pointer) {
            const QPoint at = pointer - dialog->pos() - panel->mapTo(dialog, QPoint(0, 0));
            const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, at, pointer, button, held, Qt::NoModifier);
            QApplication::sendEvent(panel, &event);
        };
        const QPoint start = dialog->pos();
        const QPoint pointer = start + panel->mapTo(dialog, grip);
        mouse(QEvent::MouseButtonPress, pointer);
        mouse(QEvent::MouseMove, pointer + QPoint(30, 20));
        QCOMPARE(dialog->pos(), start + QPoint(30, 20));
        mouse(QEvent::MouseButtonRelease, pointer + QPoint(30, 20));
        mouse(QEvent::MouseMove, pointer + QPoint(80, 80));
        QCOMPARE(dialog->pos(), start + QPoint(30, 20));

        // Pressed again, then the type list highlights an entry: no more drag.
        const QPoint moved = dialog->pos();
        mouse(QEvent::MouseButtonPress, pointer + QPoint(30, 20));
        auto *box = Child<QelCustomComboBox>("arraySelection");
        QTest::mouseClick(box, Qt::LeftButton);
        QTRY_VERIFY(box->view()->isVisible());
        QTest::keyClick(box->view(), Qt::Key_Down);
        QTest::keyClick(box->view(), Qt::Key_Escape);
        QTRY_VERIFY(!box->view()->isVisible());
        mouse(QEvent::MouseMove, pointer + QPoint(90, 90));
        QCOMPARE(dialog->pos(), moved);
    }
};

QTEST_MAIN(TestArrayDialog)
#include "tst_array_dialog.moc"
