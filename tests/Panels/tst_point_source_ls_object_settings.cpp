// The point-source array settings panel driven as a user drives it, on
// point-source systems of a catalogue model that hangs below itself with
// point-source splays: binding with odd, even and unlisted references (no
// transform bracket); rear and front at cabinets and mid-points; adding
// within and beyond the total-splay cap, removing at two and three rows; a
// refused splay restoring every row; the write-back about the reference
// cabinet with its speaker index and the signed total; a model change
// rebuilding about the reference row; "Select Channel" stored; the text of
// the reference stored; an unknown name; the mains-voltage caption. Boxes are
// answered by the hook.
#include "tests/Panels/ObjectSettingsFixture.h"
#include "tests/Panels/SizeRecords.h"
#include "tests/Systems/CabinetChainFixture.h"
#include "tests/Systems/SpeakerDataFixture.h"

#include "Application/QelUnitManager.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelMessageBox.h"
#include "Panels/QelPointSourceLSObjectSettings.h"
#include "Panels/QelPointSourceRules.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <QByteArray>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <memory>

#ifndef KELD_TEST_METATYPE_QELSYSTEMLOUDSPEAKERARRAY
#define KELD_TEST_METATYPE_QELSYSTEMLOUDSPEAKERARRAY
Q_DECLARE_METATYPE(QelSystemLoudSpeakerArray *)
#endif
#ifndef KELD_TEST_METATYPE_QELPOINTSOURCELOUDSPEAKERARRAY
#define KELD_TEST_METATYPE_QELPOINTSOURCELOUDSPEAKERARRAY
Q_DECLARE_METATYPE(QelPointSourceLoudSpeakerArray *)
#endif

namespace {

enum PsPanelTestColumn { kPsTestId, kPsTestModel, kPsTestSplay, kPsTestCentre, kPsTestProcessor, kPsTestOutput };

QString PsTestDeg(double a)
{
    return QelPointSourceRules::SplayText(a);
}

QVector<double> PsTestAngles(const QString &model, const QString &above)
{
    QVector<double> angles;
    if (QelRigConstraints *rig = QelRigConstraintsHash::getRigConstraints(model)) {
        for (const QelRigContext &context : rig->GetRigContextMapPS().value(above))
            angles << context.getSplayAngleDegrees();
    }
    return angles;
}

// The first non-zero splay the model offers below itself (its sign as stored).
double PsTestStep(const QString &model)
{
    for (double v : PsTestAngles(model, model))
        if (v != 0.0)
            return v;
    return 0.0;
}

// A default point-source model that hangs below itself with at least three
// point-source splays, one of them non-zero; the cap it sets wanted.
QString PsTestModel(double cap = 0.0)
{
    const QelProductDefinition &d = QelProductDefinition::BuiltIn();
    for (const QString &m : QelProductNames::GetPointSourceLoudpeakerDefault()) {
        QelRigConstraints *rig = QelRigConstraintsHash::getRigConstraints(m);
        if (!rig || !rig->GetallowedNextRiggableObjectsPS().contains(m))
            continue;
        const QVector<double> angles = PsTestAngles(m, m);
        if (angles.size() < 3 || PsTestStep(m) == 0.0)
            continue;
        if (cap == 0.0 || d.PointSourceSplayCapDeg(m) == cap)
            return m;
    }
    return QString();
}

QStringList PsTestItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace

class TestPointSourceLSObjectSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<ObjectSettingsFixture> f;
    std::unique_ptr<QelPointSourceLSObjectSettings> panel;
    // The test function the panel was made for.
    QByteArray panelFunction;
    QelPointSourceLoudSpeakerArray *record = nullptr;
    QelSystemObject *scene = nullptr;
    QString model;
    QVector<QelShownMessage> shown;

    template <typename T = QWidget>
    T *Find(const char *name) const
    {
        T *widget = panel->findChild<T *>(QLatin1String(name));
        if (!widget)
            qWarning("no %s", name);
        return widget;
    }
    QTableWidget *Table() const { return Find<QTableWidget>("systemElements_tableWidget"); }
    QComboBox *Splay(int row) const { return QelCellFrame::ChildAt<QComboBox>(Table(), row, kPsTestSplay); }
    QComboBox *Reference() const { return Find<QComboBox>("referenceLS"); }
    QStringList Stored() const
    {
        QStringList splays;
        for (const QelSystemLoudSpeakerElement *e : record->getLsSystemelement())
            splays << e->getSplayAngle();
        return splays;
    }
    // What binding must leave alone: the elements' splays, the anchor's
    // position, anchor point and speaker index, the reference text.
    struct PsTestFiled {
        QStringList splays;
        double at[3] = {0.0, 0.0, 0.0};
        int point = -1;
        int index = -1;
        QString reference;
    } filed;
    PsTestFiled Filed() const
    {
        PsTestFiled now;
        now.splays = Stored();
        const QelSystemLoudSpeakerAnchor *anchor = record->getAnchor();
        now.at[0] = anchor->getX();
        now.at[1] = anchor->getY();
        now.at[2] = anchor->getZ();
        now.point = int(anchor->getAnchorPoint());
        now.index = anchor->getSpeakerIndex();
        now.reference = record->getPointSourceAnchor()->getReferenceLs();
        return now;
    }
    void VerifyUnchanged(const PsTestFiled &before) const
    {
        const PsTestFiled now = Filed();
        QCOMPARE(now.splays, before.splays);
        for (int axis = 0; axis < 3; ++axis)
            QVERIFY2(std::fabs(now.at[axis] - before.at[axis]) < 1e-9,
                     qPrintable(QStringLiteral("axis %1: %2 -> %3").arg(axis).arg(before.at[axis]).arg(now.at[axis])));
        QCOMPARE(now.point, before.point);
        QCOMPARE(now.index, before.index);
        QCOMPARE(now.reference, before.reference);
    }
    QStringList Shown() const
    {
        QStringList splays;
        for (int row = 0; row < Table()->rowCount(); ++row)
            splays << Splay(row)->currentText();
        return splays;
    }
    static void Pick(QComboBox *box, int index)
    {
        QVERIFY(box);
        QVERIFY2(index >= 0 && index < box->count(), qPrintable(PsTestItems(box).join(',')));
        box->setCurrentIndex(index);
        emit box->activated(index);
        emit box->textActivated(box->itemText(index));
        // Last, as QComboBox sends it: the text form of activated, deprecated in Qt 5.15 but
        // still sent, which the panel's on_referenceLS_activated(const QString &) receives.
        QMetaObject::invokeMethod(box, "activated", Q_ARG(QString, box->itemText(index)));
        QCoreApplication::processEvents();
    }
    static void PickText(QComboBox *box, const QString &text)
    {
        QVERIFY(box);
        Pick(box, box->findText(text));
    }
    void Click(const char *button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }

    // A point source of count cabinets of the model with the splays given
    // (element values), filed as the insert page files one, the reference
    // text stored and the speaker index set; the panel shown and bound.
    void Open(int count, const QString &reference, QStringList splays = {}, bool front = true,
              const QString &name = QStringLiteral("Fan"))
    {
        QVERIFY(!model.isEmpty());
        const int entry = qMax(0, QelPointSourceRules::EntryOf(count, reference));
        const int ref = QelPointSourceRules::ReferenceIndex(entry);
        const bool mid = QelPointSourceRules::IsMidPoint(entry);
        const double a = PsTestStep(model);
        QList<QelSystemLoudSpeakerElement *> elements;
        QList<double> angles;
        QList<bool> lines;
        QList<QList<double>> allowed;
        QStringList models;
        for (int i = 0; i < count; ++i) {
            // By default a step on each side of the reference (the stored sign
            // above it, negated below), halves about a mid-point: the upper
            // row minus half, the lower row plus half, as the insert page
            // stores them.
            if (splays.size() <= i)
                splays << PsTestDeg(mid && i == ref ? a / 2 : mid && i == ref + 1 ? -a / 2
                                    : i < ref ? a : i == ref ? 0.0 : -a);
            elements << new QelSystemLoudSpeakerElement(model, splays[i], true, QStringLiteral("Select Processor"),
                                                        QStringLiteral("Select Channel"));
            const double v = QelPointSourceRules::SplayNumber(splays[i]);
            angles << (i < ref ? v : -v);
            lines << true;
            allowed << QList<double>{0.0};
            models << model;
        }
        auto *anchor = new QelSystemLoudSpeakerAnchor(name, QStringLiteral("Point Source Array System"), 2.0, -3.0,
                                                      6.0, 0.0, 0.0, 0.0, true, true, QEL_FOS_STANDARD_7_1,
                                                      QelPickupPoints(0));
        anchor->setSpeakerIndex(ref);
        const int point = QelPointSourceRules::AnchorPoint(!front, mid);
        anchor->setAnchorPoint(QelAnchorPoints(point));
        record = new QelPointSourceLoudSpeakerArray(
            anchor, new QelPointSourceLoudSpeakerAnchor(front, 0.0, f->layer->GetGUID(), reference), elements,
            {{model, count}});
        f->project->pointSourceArrays.insert(name, record);
        const double position[3] = {2.0, -3.0, 6.0}, rotation[3] = {0.0, 0.0, 0.0};
        QVERIFY(f->project->AddPSLoudSpeaker(position, rotation, models, angles, f->layer->GetLayerName(), true,
                                             name, true, lines, 0, 0, 0, allowed, ref, false, true, point));
        scene = QelSystemObject::FromObject(f->project->loudspeakerObjects.value(name, nullptr));
        QVERIFY(scene);
        filed = Filed();
        QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(f->project);
        QelCanvasManager::GetCanvasManager(nullptr)->Render(false, false, false);
        panel->resize(950, 754);
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
        panel->updatePointSourceTab(name);
        QCoreApplication::processEvents();
        QCOMPARE(Table()->rowCount(), count);
    }

    // The panel and the views go (the preview view with the panel it is in).
    void ReleasePanel()
    {
        panel.reset();
        panelFunction.clear();
        QelCanvasManager::DeleteCanvasManager();
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QelSystemLoudSpeakerArray *>();
        qRegisterMetaType<QelPointSourceLoudSpeakerArray *>();
        LoadChainRegistry();
        model = PsTestModel();
        QVERIFY2(!model.isEmpty(), "no point-source model hangs below itself");
        for (const QString &m : QelProductNames::GetPointSourceLoudpeakerDefault()) {
            if (LoadModel(m))
                FillPoints(PhysicalData(m));
        }
    }
    void cleanupTestCase()
    {
        ReleasePanel();
        ReleaseChainRegistry();
    }

    // Each test function starts with a new panel and new views; the rows of a
    // data-driven function share them, each row with a project of its own, as
    // the program's one panel serves system after system and project after
    // project. A new panel is a new window with a drawing context of its own
    // for the preview, which cost a row most of its time.
    void init()
    {
        const QByteArray function(QTest::currentTestFunction());
        if (panel && function != panelFunction)
            ReleasePanel();
        f = std::make_unique<ObjectSettingsFixture>();
        f->CanvasesWithFirstView();
        f->project->projectSettings->applicationMode = 0;
        shown.clear();
        QelMessageBox::SetHook([this](const QelShownMessage &m) {
            shown << m;
            return QMessageBox::Ok;
        });
        if (!panel) {
            panel = std::make_unique<QelPointSourceLSObjectSettings>();
            panelFunction = function;
        }
    }

    void cleanup()
    {
        // What the main window does before its project closes: the panel lets
        // go of the system and of its preview, the views of the project.
        if (panel) {
            panel->RestPSArray();
            panel->ClearModelSpaceViewForPreview();
        }
        if (QelCanvasManager::Exists())
            QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(nullptr);
        f.reset();
        QelMessageBox::SetHook({});
        record = nullptr;
        scene = nullptr;
        QelUnitManager::ResetToDefaults();
    }

    // ---- Binding.

    void bindingListsAndLists_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<int>("entry");
        QTest::addColumn<bool>("front");
        QTest::newRow("cabinet 1") << 3 << "1" << 0 << true;
        QTest::newRow("cabinet 2") << 3 << "2" << 2 << true;
        QTest::newRow("rear of cabinet 2") << 3 << "2" << 2 << false;
        QTest::newRow("mid 1.5") << 3 << "1.5" << 1 << true;
        QTest::newRow("mid 2.5") << 4 << "2.5" << 3 << true;
        QTest::newRow("rear of mid 1.5") << 3 << "1.5" << 1 << false;
        QTest::newRow("rear of mid 2.5") << 4 << "2.5" << 3 << false;
        // Not listed: the speaker index (cabinet 0) is shown.
        QTest::newRow("unlisted") << 3 << "7" << 0 << true;
    }
    void bindingListsAndLists()
    {
        QFETCH(int, count);
        QFETCH(QString, reference);
        QFETCH(int, entry);
        QFETCH(bool, front);
        QSignalSpy bracket(panel.get(), &QelPointSourceLSObjectSettings::pointSourcePropertiesChanged);
        Open(count, reference, {}, front);
        QCOMPARE(bracket.count(), 0);
        // Binding shows the array as it is filed and changes nothing of it.
        const PsTestFiled before = filed;
        VerifyUnchanged(before);
        QCOMPARE(Shown(), before.splays);
        // Binding again records nothing either.
        const int undoBefore = f->UndoCount();
        panel->updatePointSourceTab(QStringLiteral("Fan"));
        QCOMPARE(bracket.count(), 0);
        QCOMPARE(f->UndoCount(), undoBefore);
        VerifyUnchanged(before);
        QCOMPARE(Shown(), before.splays);
        QCOMPARE(PsTestItems(Reference()), QelPointSourceRules::ReferenceList(count));
        QCOMPARE(Reference()->currentIndex(), entry);
        // Every row has a splay list; the reference cabinet offers only "0°".
        for (int row = 0; row < count; ++row) {
            QVERIFY(Splay(row));
            QCOMPARE(Splay(row)->property("RowNumber").toInt(), row);
        }
        const int ref = QelPointSourceRules::ReferenceIndex(entry);
        if (!QelPointSourceRules::IsMidPoint(entry)) {
            QCOMPARE(PsTestItems(Splay(ref)), QStringList{PsTestDeg(0)});
        } else {
            // The pair: the lower row half the list a row below offers
            // (negated), the upper row its mirror, with the stored sign.
            const QVector<double> angles = PsTestAngles(model, model);
            QCOMPARE(PsTestItems(Splay(ref + 1)), QelPointSourceRules::ScaledTexts(angles, -0.5));
            QCOMPARE(PsTestItems(Splay(ref)), QelPointSourceRules::ScaledTexts(angles, 0.5));
            const double step = PsTestStep(model);
            QCOMPARE(Splay(ref)->currentText(), PsTestDeg(step / 2));
            QCOMPARE(Splay(ref + 1)->currentText(), PsTestDeg(-step / 2));
        }
        // Below the reference the lists are negated, above it as they are.
        for (int row = 0; row < count; ++row) {
            if (row == ref || (QelPointSourceRules::IsMidPoint(entry) && row == ref + 1))
                continue;
            const double factor = row > ref ? -1.0 : 1.0;
            QCOMPARE(PsTestItems(Splay(row)), QelPointSourceRules::ScaledTexts(PsTestAngles(model, model), factor));
        }
        QCOMPARE(Find<QLabel>("ecCountTotal")->text(), QString::number(count));
    }

    void unknownNameBindsNothing()
    {
        Open(3, "2");
        panel->updatePointSourceTab(QStringLiteral("No Such Fan"));
        QCOMPARE(Table()->rowCount(), 0);
        QCOMPARE(Reference()->count(), 0);
        QCOMPARE(record->getLsSystemelement().size(), 3);
        // A name filed in another kind's map is no point source either.
        f->project->flownArrays.insert(QStringLiteral("Hang"), nullptr);
        panel->updatePointSourceTab(QStringLiteral("Hang"));
        QCOMPARE(Table()->rowCount(), 0);
        f->project->flownArrays.remove(QStringLiteral("Hang"));
        panel->updatePointSourceTab(QStringLiteral("Fan"));
        QCOMPARE(Table()->rowCount(), 3);
    }

    // A committed position: inside the venue it moves the anchor in one
    // transform bracket; outside it is refused with the warning and the
    // field restored. The read-out is rewritten either way.
    void committedPositionAcceptedAndRefused()
    {
        Open(3, "2");
        QSignalSpy bracket(panel.get(), &QelPointSourceLSObjectSettings::pointSourcePropertiesChanged);
        auto *x = Find<QelCustomDoubleSpinBox>("xRefPos");
        Find<QLabel>("totalWeightLabel")->clear();
        x->setValue(4.0);
        QCOMPARE(record->getAnchor()->getX(), 4.0);
        QCOMPARE(bracket.count(), 2);
        QVERIFY(!Find<QLabel>("totalWeightLabel")->text().isEmpty());
        Find<QLabel>("totalWeightLabel")->clear();
        x->setValue(9000.0);
        QCOMPARE(record->getAnchor()->getX(), 4.0);
        QCOMPARE(x->value(), 4.0);
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.last().text, QStringLiteral("Insert position is outside Model View Axis Limits"));
        QCOMPARE(bracket.count(), 2);
        QVERIFY(!Find<QLabel>("totalWeightLabel")->text().isEmpty());
    }

    // ---- Splays and the cap.

    void splayAcceptedAndRefused()
    {
        Open(3, "1");
        const QStringList offered = PsTestItems(Splay(1));
        QVERIFY(offered.size() >= 2);
        QSignalSpy updated(panel.get(), &QelPointSourceLSObjectSettings::loudspeakerUpdatedFromObjSettings);
        Pick(Splay(1), 1);
        QCOMPARE(updated.count(), 1);
        QCOMPARE(Stored().at(1), offered.at(1));
        QCOMPARE(record->getAnchor()->getSpeakerIndex(), 0);
        // The read-out sums the rows' magnitudes (what the cap checks), the
        // record keeps the signed total it always stored.
        QCOMPARE(Find<QLabel>("splayAngle")->text(),
                 QString::number(QelPointSourceRules::AbsoluteTotal(Shown()), 'g', 6));
        QCOMPARE(record->getPointSourceAnchor()->getTopSplayAngle(), QelPointSourceRules::SignedTotal(Shown()));
        QVERIFY(shown.isEmpty());
    }

    // A splay picked in the table rebuilds the fan; its size records take
    // the new mesh's size.
    void splayPickResizesTheObject()
    {
        Open(3, "1");
        const QStringList offered = PsTestItems(Splay(1));
        QVERIFY(offered.size() >= 2);
        QCOMPARE(sizerecords::Stale(scene), QString());
        const QList<float> before = sizerecords::MeshSize(scene);
        const int other = offered.indexOf(Splay(1)->currentText()) == offered.size() - 1 ? 0 : offered.size() - 1;
        Pick(Splay(1), other);
        QCOMPARE(Stored().at(1), offered.at(other));
        QVERIFY2(sizerecords::MeshSize(scene) != before, "the splay did not change the fan");
        QCOMPARE(sizerecords::Stale(scene), QString());
    }

    void splayBeyondCapRestoresRows()
    {
        Open(3, "1");
        const QStringList before = Stored();
        // A cap below any non-zero splay: the first row's model is forced to
        // one with its own cap and the table holds more than it allows.
        const double cap = QelProductDefinition::BuiltIn().PointSourceSplayCapDeg(model);
        const double widest = std::fabs(QelPointSourceRules::SplayNumber(PsTestItems(Splay(1)).last()));
        const int picks = int(std::ceil(cap / widest)) + 1;
        // More rows than the cap allows at the widest splay are added.
        for (int i = 0; i < picks && Table()->rowCount() < 40; ++i)
            Click("insertElementPointSourceArrayOS");
        const int rows = Table()->rowCount();
        QStringList stored = Stored();
        bool refused = false;
        for (int row = 1; row < rows && !refused; ++row) {
            stored = Stored();
            Pick(Splay(row), Splay(row)->count() - 1);
            refused = !shown.isEmpty();
        }
        QVERIFY2(refused, "the cap was never reached");
        QCOMPARE(shown.last().title, QStringLiteral("Error"));
        QCOMPARE(shown.last().text, QStringLiteral("Maximum angle exceeded       "));
        QCOMPARE(shown.last().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(Stored(), stored);
        QCOMPARE(Shown(), stored);
        QVERIFY(QelPointSourceRules::AbsoluteTotal(stored) <= cap);
        Q_UNUSED(before)
    }

    void addingAndRemoving()
    {
        Open(2, "1");
        // Removing at two rows is silent and keeps both.
        Click("deleteElementPointSourceArrayOS");
        QCOMPARE(Table()->rowCount(), 2);
        Click("insertElementPointSourceArrayOS");
        QCOMPARE(Table()->rowCount(), 3);
        QCOMPARE(record->getLsSystemelement().size(), 3);
        QCOMPARE(PsTestItems(Reference()), QelPointSourceRules::ReferenceList(3));
        // The added row's centre line is connected: its switch reaches the element.
        auto *centre = QelCellFrame::ChildAt<QPushButton>(Table(), 2, kPsTestCentre);
        QVERIFY(centre);
        const bool was = record->getLsSystemelement().at(2)->getIsCenterLine();
        QTest::mouseClick(centre, Qt::LeftButton);
        QCOMPARE(record->getLsSystemelement().at(2)->getIsCenterLine(), !was);
        // From three rows on, removing takes the last row and its element.
        PickText(Reference(), QStringLiteral("3"));
        QCOMPARE(record->getPointSourceAnchor()->getReferenceLs(), QStringLiteral("3"));
        Click("deleteElementPointSourceArrayOS");
        QCOMPARE(Table()->rowCount(), 2);
        QCOMPARE(record->getLsSystemelement().size(), 2);
        QCOMPARE(Reference()->currentIndex(), 2);
        QCOMPARE(record->getPointSourceAnchor()->getReferenceLs(), QStringLiteral("2"));
        QVERIFY(shown.isEmpty());
    }

    void addingBeyondCapIsRefused()
    {
        Open(2, "1");
        // Fill the fan with the widest splay until one more would pass the cap.
        const double cap = QelProductDefinition::BuiltIn().PointSourceSplayCapDeg(model);
        int guard = 0;
        while (shown.isEmpty() && guard++ < 60) {
            const int last = Table()->rowCount() - 1;
            Pick(Splay(last), Splay(last)->count() - 1);
            if (!shown.isEmpty())
                break;
            Click("insertElementPointSourceArrayOS");
        }
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.last().title, QStringLiteral("Error"));
        const bool onAdd = shown.last().text == QStringLiteral("Maximum angle exceeded      ");
        const bool onSplay = shown.last().text == QStringLiteral("Maximum angle exceeded       ");
        QVERIFY(onAdd || onSplay);
        const int rows = Table()->rowCount();
        QVERIFY(QelPointSourceRules::AbsoluteTotal(Stored()) <= cap);
        QCOMPARE(record->getLsSystemelement().size(), rows);
    }

    // ---- The reference.

    void referenceMovesAndWriteBack()
    {
        const double a = PsTestStep(model);
        QVERIFY(a != 0.0);
        // Cabinet 1 the reference: rows 1 and 2 below it negated.
        Open(4, "1", {PsTestDeg(0), PsTestDeg(-a), PsTestDeg(-a), PsTestDeg(-a)});
        QCOMPARE(Shown(), (QStringList{PsTestDeg(0), PsTestDeg(-a), PsTestDeg(-a), PsTestDeg(-a)}));
        // To cabinet 3 (entry 4): positions 0 and 1 take the negated angles
        // of 1 and 2; position 2 is the reference.
        PickText(Reference(), QStringLiteral("3"));
        QCOMPARE(Stored(), (QStringList{PsTestDeg(a), PsTestDeg(a), PsTestDeg(0), PsTestDeg(-a)}));
        QCOMPARE(record->getAnchor()->getSpeakerIndex(), 2);
        QCOMPARE(record->getPointSourceAnchor()->getReferenceLs(), QStringLiteral("3"));
        QCOMPARE(int(record->getAnchor()->getAnchorPoint()), 0);
        // The fan turns 3a in all (a, a, 0, -a): the read-out says 3a, the
        // record keeps the signed a.
        QCOMPARE(Find<QLabel>("splayAngle")->text(), QString::number(3 * std::fabs(a), 'g', 6));
        QCOMPARE(record->getPointSourceAnchor()->getTopSplayAngle(), a);
        // Back to cabinet 1.
        PickText(Reference(), QStringLiteral("1"));
        QCOMPARE(Stored(), (QStringList{PsTestDeg(0), PsTestDeg(-a), PsTestDeg(-a), PsTestDeg(-a)}));
        QCOMPARE(record->getAnchor()->getSpeakerIndex(), 0);
    }

    void midPointHalvesAndMovesTogether()
    {
        Open(3, "1");
        PickText(Reference(), QStringLiteral("1.5"));
        QCOMPARE(int(record->getAnchor()->getAnchorPoint()), 15);
        QCOMPARE(record->getAnchor()->getSpeakerIndex(), 0);
        const QVector<double> angles = PsTestAngles(model, model);
        const double a = PsTestStep(model);
        // The whole splay between cabinets 1 and 2 (-a, below cabinet 1) is
        // split: the upper row minus half, the lower row plus half.
        QCOMPARE(PsTestItems(Splay(0)), QelPointSourceRules::ScaledTexts(angles, 0.5));
        QCOMPARE(PsTestItems(Splay(1)), QelPointSourceRules::ScaledTexts(angles, -0.5));
        QCOMPARE(Shown(), (QStringList{PsTestDeg(a / 2), PsTestDeg(-a / 2), PsTestDeg(-a)}));
        QCOMPARE(Stored(), Shown());
        QVERIFY(Shown().at(0).startsWith(QLatin1Char('-')));
        QVERIFY(!Shown().at(1).startsWith(QLatin1Char('-')));
        // Bound again, the panel shows and keeps the same pair.
        const PsTestFiled atMid = Filed();
        panel->updatePointSourceTab(QStringLiteral("Fan"));
        QCoreApplication::processEvents();
        VerifyUnchanged(atMid);
        QCOMPARE(Shown(), atMid.splays);
        Pick(Splay(1), 2);
        QCOMPARE(Splay(0)->currentIndex(), 2);
        QCOMPARE(Stored().at(0), QelPointSourceRules::SplayText(0.5 * angles.at(2)));
        QCOMPARE(Stored().at(1), QelPointSourceRules::SplayText(-0.5 * angles.at(2)));
        // Away from the mid-point to cabinet 1: the lower neighbour's half is
        // doubled first, so the whole splay stays with cabinet 1's row.
        PickText(Reference(), QStringLiteral("1"));
        QCOMPARE(Stored().at(0), PsTestDeg(0));
        QCOMPARE(Stored().at(1), QelPointSourceRules::SplayText(-angles.at(2)));
        QCOMPARE(int(record->getAnchor()->getAnchorPoint()), 0);
    }

    void rearAndFrontAtCabinetAndMidPoint()
    {
        Open(3, "2");
        const double xBefore = record->getAnchor()->getX();
        QTest::mouseClick(Find<QRadioButton>("rearRefPt"), Qt::LeftButton);
        QCOMPARE(int(record->getAnchor()->getAnchorPoint()), 14);
        QVERIFY(!record->getPointSourceAnchor()->getIsFront());
        // At a cabinet the anchor moves by the first cabinet's depth.
        QVERIFY(std::fabs(record->getAnchor()->getX() - xBefore) > 1e-6);
        QTest::mouseClick(Find<QRadioButton>("frontRefPt"), Qt::LeftButton);
        QCOMPARE(int(record->getAnchor()->getAnchorPoint()), 0);
        QVERIFY(record->getPointSourceAnchor()->getIsFront());

        PickText(Reference(), QStringLiteral("2.5"));
        QCOMPARE(int(record->getAnchor()->getAnchorPoint()), 15);
        const double x = record->getAnchor()->getX();
        const double y = record->getAnchor()->getY();
        QTest::mouseClick(Find<QRadioButton>("rearRefPt"), Qt::LeftButton);
        QCOMPARE(int(record->getAnchor()->getAnchorPoint()), 16);
        // At a mid-point the anchor is not moved.
        QCOMPARE(record->getAnchor()->getX(), x);
        QCOMPARE(record->getAnchor()->getY(), y);
        // A further rear click changes nothing.
        QTest::mouseClick(Find<QRadioButton>("rearRefPt"), Qt::LeftButton);
        QCOMPARE(int(record->getAnchor()->getAnchorPoint()), 16);
    }

    void modelChangeRebuildsAboutReference()
    {
        Open(4, "3");
        QCOMPARE(Reference()->currentIndex(), 4);
        auto *first = QelCellFrame::ChildAt<QComboBox>(Table(), 0, kPsTestModel);
        QVERIFY(first);
        QString other;
        for (const QString &m : PsTestItems(first))
            if (m != model && QelRigConstraintsHash::getRigConstraints(m))
                other = m;
        if (other.isEmpty())
            QSKIP("the catalogue offers one point-source model only");
        QSignalSpy changed(panel.get(), &QelPointSourceLSObjectSettings::ModelChanged);
        PickText(first, other);
        QCOMPARE(record->getLsSystemelement().first()->getModel(), other);
        QVERIFY(changed.count() >= 1);
        QCOMPARE(changed.last().at(1).toDouble(), 0.0);
        // The reference row stays the only "0°" row and the speaker index follows it.
        if (Table()->rowCount() > 2) {
            QCOMPARE(PsTestItems(Splay(2)), QStringList{PsTestDeg(0)});
            QCOMPARE(record->getAnchor()->getSpeakerIndex(), 2);
        }
    }

    void selectChannelStoredAndVoltageCaption()
    {
        Open(2, "1");
        auto *output = QelCellFrame::ChildAt<QComboBox>(Table(), 1, kPsTestOutput);
        QVERIFY(output);
        record->getLsSystemelement().at(1)->setOutputChannel(QStringLiteral("x"));
        output->addItem(QStringLiteral("Out 9"));
        output->setCurrentIndex(output->count() - 1);
        QCOMPARE(record->getLsSystemelement().at(1)->getOutputChannel(), QStringLiteral("Out 9"));
        output->setCurrentIndex(0);
        QCOMPARE(record->getLsSystemelement().at(1)->getOutputChannel(), QStringLiteral("Select Channel"));
        for (int index : {0, 1, 2}) {
            f->project->projectSettings->electricalVoltage = index;
            panel->UpdateVoltageCaption(index);
            QCOMPARE(Find<QLabel>("pointSrcEcLabel")->text(), QelObjectSettingsSupport::VoltageCaption(index));
        }
    }
};

QTEST_MAIN(TestPointSourceLSObjectSettings)
#include "tst_point_source_ls_object_settings.moc"
