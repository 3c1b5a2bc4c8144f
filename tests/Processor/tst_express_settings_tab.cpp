// The express settings tab over its form, driven as a user drives it: the
// loudspeaker and microphone pages filled per kind (display unit, captions),
// moves and turns with their signals in order and their transform notices
// paired, refusals that change nothing, the Tab cycle; the splay table of
// every array kind from the rigging rules (models taken by role and by their
// rules from the registry) with the total-splay cap; and the processor table
// with its row counts, delay units, edits and the pressure-map rule.
#include "tests/MainWindow/CanvasCallLog.h"
#include "tests/Panels/ObjectSettingsFixture.h"
#include "tests/Panels/PanelDriving.h"
#include "tests/Project/ProcessorLinkDesign.h"
#include "tests/Project/SystemBuilds.h"

#include "Application/QelConstants.h"
#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Dialogs/QelMicrophone.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelCustomComboBox.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "MainWindow/QelDoubleSpinBox.h"
#include "Processor/QelExpressSettingsTab.h"
#include "Processor/QelProcessorSettingsInit.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductDefinition.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "ui_QelExpressSettings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

const QChar kDegreeExpressTest(0x00B0);

QString DegreesExpressTest(double value)
{
    return QString::number(value + 0.0, 'g', 6) + kDegreeExpressTest;
}

// The form set up on a window as the main window sets it up, and the tab over it.
struct ExpressHost
{
    QMainWindow window;
    Ui::QelExpressSettings form;
    std::unique_ptr<QelExpressSettingsTab> tab;

    ExpressHost()
    {
        form.setupUi(&window);
        tab.reset(new QelExpressSettingsTab(&form));
        window.resize(300, 900);
    }
    ~ExpressHost() { tab.reset(); }
    bool Show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

// Every signal of the tab, one line each, in the order sent.
struct TabSignalLog
{
    QStringList lines;
    explicit TabSignalLog(QelExpressSettingsTab *tab)
    {
        QObject::connect(tab, &QelExpressSettingsTab::loudSpeakerPropertiesChanged, tab,
                         [this](const QString &id, bool begin) { lines << (begin ? "begin " : "end ") + id; });
        QObject::connect(tab, &QelExpressSettingsTab::microphonePropertiesChanged, tab,
                         [this](const QString &id, bool begin) { lines << (begin ? "mic begin " : "mic end ") + id; });
        QObject::connect(tab, &QelExpressSettingsTab::expressSettingsLoudspeakerUpdated, tab,
                         [this](QelSystemLoudSpeakerArray *, bool splay, bool centre) {
                             lines << QStringLiteral("system %1 %2").arg(int(splay)).arg(int(centre));
                         });
        QObject::connect(tab, &QelExpressSettingsTab::expressSettingsGroupedObjUpdated, tab,
                         [this](QelObject *) { lines << QStringLiteral("group"); });
        QObject::connect(tab, &QelExpressSettingsTab::updateModel, tab, [this](bool splay, bool settings) {
            lines << QStringLiteral("model %1 %2").arg(int(splay)).arg(int(settings));
        });
        QObject::connect(tab, &QelExpressSettingsTab::expressSettingsMicrophoneUpdates, tab,
                         [this] { lines << QStringLiteral("microphone"); });
        QObject::connect(tab, &QelExpressSettingsTab::expressSettingsProcessorUpdated, tab,
                         [this](int row, QEL_CHANNEL_SETTINGS kind) {
                             lines << QStringLiteral("output %1 %2").arg(row).arg(int(kind));
                         });
        QObject::connect(tab, &QelExpressSettingsTab::expressSettingsMuteButtonClicked, tab,
                         [this](bool checked, int row, QEL_CHANNEL_SETTINGS kind) {
                             lines << QStringLiteral("mute %1 %2 %3").arg(int(checked)).arg(row).arg(int(kind));
                         });
        QObject::connect(tab, &QelExpressSettingsTab::autoPredict, tab, [this] { lines << QStringLiteral("predict"); });
    }
    QStringList Take()
    {
        QStringList out;
        out.swap(lines);
        return out;
    }
};

// The user's pick of an item in a drop-down's list.
void ChooseExpressItem(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text, Qt::MatchExactly);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    QTRY_VERIFY(list->isVisible());
    // Moved to with the keys and taken with Return, as a user picks from the open list.
    list->setCurrentIndex(list->model()->index(index, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
}

QelCustomComboBox *SplayComboAt(const QTableWidget *table, int row)
{
    return QelCellFrame::ChildAt<QelCustomComboBox>(table, row, 1);
}

QString NumberAt(const QTableWidget *table, int row)
{
    const QLabel *label = QelCellFrame::ChildAt<QLabel>(table, row, 0);
    return label ? label->text() : QStringLiteral("<none>");
}

QStringList ItemsOf(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; combo && i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

QStringList ContextTexts(const QList<QelRigContext> &contexts, double factor)
{
    QStringList texts;
    for (const QelRigContext &context : contexts)
        texts << DegreesExpressTest(context.getSplayAngleDegrees() * factor);
    return texts;
}

// A registered model that is no grid and whose map (of the array kind) holds
// at least minimum angles under the model itself; accept narrows the choice.
QString ModelWithOwnAngles(const std::function<QelRigContextMap(QelRigConstraints *)> &mapOf, int minimum,
                           const std::function<bool(const QString &, const QList<QelRigContext> &)> &accept = {})
{
    QStringList names = QelRigConstraintsHash::GetRegisteredNames();
    names.sort();
    for (const QString &name : names) {
        QelRigConstraints *rig = QelRigConstraintsHash::getRigConstraints(name);
        if (!rig || rig->isGridModel())
            continue;
        const QList<QelRigContext> own = mapOf(rig).value(name);
        if (own.size() >= minimum && (!accept || accept(name, own)))
            return name;
    }
    return QString();
}

QString RoleModelExpress(const char *role)
{
    return QelProductDefinition::BuiltIn().ModelsWithRole(QLatin1String(role)).value(0);
}

QelSystemLoudSpeakerArray *RecordOf(SystemKind kind, const QString &name, const QStringList &models,
                                    const QStringList &splays = {})
{
    QStringList texts = splays;
    while (texts.size() < models.size())
        texts << QStringLiteral("0\u00B0");
    QelSystemLoudSpeakerArray *record = NewRecord(kind, name, texts);
    const QList<QelSystemLoudSpeakerElement *> cabinets = record->getLsSystemelement();
    for (int i = 0; i < cabinets.size(); ++i)
        cabinets[i]->setModel(models[i]);
    record->SetInventoryType(InventoryTypeOf(kind));
    return record;
}

} // namespace

class TestExpressSettingsTab : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProcessorLinkDesign> d;
    std::unique_ptr<ExpressHost> host;
    QList<QelSystemLoudSpeakerArray *> looseRecords;

    Ui::QelExpressSettings &form() { return host->form; }
    QelExpressSettingsTab *tab() { return host->tab.get(); }

    // A record of the kind filed in the project (its system map), deleted with it.
    QelSystemLoudSpeakerArray *Filed(SystemKind kind, const QString &name, const QStringList &models,
                                     const QStringList &splays = {})
    {
        QelSystemLoudSpeakerArray *record = RecordOf(kind, name, models, splays);
        MapOf(d->project, kind).insert(name, record);
        return record;
    }
    QelSystemLoudSpeakerArray *Loose(SystemKind kind, const QString &name, const QStringList &models,
                                     const QStringList &splays = {})
    {
        looseRecords << RecordOf(kind, name, models, splays);
        return looseRecords.last();
    }
    QStringList Splays(const QelSystemLoudSpeakerArray *record) const
    {
        QStringList texts;
        for (const QelSystemLoudSpeakerElement *cabinet : record->getLsSystemelement())
            texts << cabinet->getSplayAngle();
        return texts;
    }
    // The tab's transform notices answered as the main window answers them.
    void RecordNoticesInProject()
    {
        QelProject *project = d ? d->project : nullptr;
        const auto answer = [project](const QString &id, bool begin) {
            if (begin)
                project->RecordObjectTransformBegin(id, false);
            else
                project->RecordObjectTransformEnd(id, false, true, true, true, false);
        };
        connect(tab(), &QelExpressSettingsTab::loudSpeakerPropertiesChanged, tab(), answer);
        connect(tab(), &QelExpressSettingsTab::microphonePropertiesChanged, tab(), answer);
    }

private slots:
    void initTestCase()
    {
        SystemModels models;
        QVERIFY(models.Load());
    }
    void cleanupTestCase() { ReleaseChainRegistry(); }

    void init()
    {
        d.reset(new ProcessorLinkDesign);
        double limits[6] = {-500, 500, -500, 500, -500, 500};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        host.reset(new ExpressHost);
    }
    void cleanup()
    {
        host.reset();
        d.reset();
        qDeleteAll(looseRecords);
        looseRecords.clear();
        QelUnitManager::ResetToDefaults();
        QelVenueLimiter::DeleteLimiterInstance();
    }

    // ---- The loudspeaker and microphone pages.

    void titlesPerKind_data()
    {
        QTest::addColumn<SystemKind>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("flown") << SystemKind::Flown << "Flown Loudspeaker System";
        QTest::newRow("gradient") << SystemKind::Gradient << "Gradient Flown Subwoofer Array";
        QTest::newRow("ground-stacked") << SystemKind::GroundStacked << "Groundstacked Loudspeaker System";
        QTest::newRow("point source") << SystemKind::PointSource << "Point Source Array System";
        QTest::newRow("N-point source") << SystemKind::NPointSource << "N-Point Source Array System";
        QTest::newRow("single") << SystemKind::Single << "Individual Loudspeaker";
        QTest::newRow("column") << SystemKind::Column << "KOL Loudspeaker System";
    }
    void titlesPerKind()
    {
        QFETCH(SystemKind, kind);
        QFETCH(QString, title);
        QelSystemLoudSpeakerArray *record = Loose(kind, QStringLiteral("S"), {d->plainModel});
        QelSystemLoudSpeakerAnchor *anchor = record->getAnchor();
        anchor->setX(1.5);
        anchor->setY(-2.0);
        anchor->setZ(3.25);
        anchor->setRollAngle(4.0);
        anchor->setTiltAngle(-6.0);
        anchor->setToeAngle(12.5);
        anchor->setIsCenterLine(true);
        TabSignalLog log(tab());
        switch (kind) {
        case SystemKind::Flown: tab()->PopulateExpressLoudspeaker(static_cast<QelFlownLoudSpeakerArray *>(record)); break;
        case SystemKind::Gradient: tab()->PopulateExpressLoudspeaker(static_cast<QelGradientLoudSpeakerArray *>(record)); break;
        case SystemKind::GroundStacked: tab()->PopulateExpressLoudspeaker(static_cast<QelGroundLoudSpeakerArray *>(record)); break;
        case SystemKind::PointSource: tab()->PopulateExpressLoudspeaker(static_cast<QelPointSourceLoudSpeakerArray *>(record)); break;
        case SystemKind::NPointSource: tab()->PopulateExpressLoudspeaker(static_cast<QelNPointSourceLoudSpeakerArray *>(record)); break;
        case SystemKind::Single: tab()->PopulateExpressLoudspeaker(static_cast<QelIndividualLoudSpeakerArray *>(record)); break;
        case SystemKind::Column: tab()->PopulateExpressKOLLoudspeaker(static_cast<QelKolLoudSpeakerArray *>(record)); break;
        }
        QCOMPARE(form().LSType->text(), title);
        QCOMPARE(form().XPos->value(), 1.5);
        QCOMPARE(form().YPos->value(), -2.0);
        QCOMPARE(form().ZPos->value(), 3.25);
        QCOMPARE(form().YZRot->value(), 4.0);
        QCOMPARE(form().XZRot->value(), -6.0);
        QCOMPARE(form().XYRot->value(), 12.5);
        QVERIFY(form().centerLinesToggle->isChecked());
        QCOMPARE(tab()->CurrentSystem(), record);
        // A fill is no edit.
        QCOMPARE(log.Take(), QStringList());
        QCOMPARE(anchor->getX(), 1.5);
    }

    void feetAndCaption()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, QelUnitManager::ConvertStringToUnits(QStringLiteral("Feet"), QEL_UNIT_DISTANCE));
        QelSystemLoudSpeakerArray *record = Loose(SystemKind::Single, QStringLiteral("S"), {d->plainModel});
        record->getAnchor()->setX(1.0);
        tab()->PopulateExpressLoudspeaker(static_cast<QelIndividualLoudSpeakerArray *>(record));
        QCOMPARE(form().XPos->text(), QStringLiteral("3.28"));
        tab()->UpdateLableWithUnit();
        QCOMPARE(form().label_91->text(), QStringLiteral("Position (ft)"));
        QCOMPARE(form().label_116->text(), QStringLiteral("Position (ft)"));
        // Typed in feet, stored in metres.
        CommitTyped(form().XPos, QStringLiteral("10"));
        QVERIFY(std::fabs(record->getAnchor()->getX() - 3.048) < 1e-9);
    }

    // Edits of a system with its scene object: the notices bracket the
    // change, the centre-line flag tells the switch from the other fields.
    void systemEdits_data()
    {
        QTest::addColumn<bool>("withObject");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("signalLine");
        QTest::newRow("Y position") << true << "YPos" << "7" << "system 0 1";
        QTest::newRow("turn about z") << true << "XYRot" << "33" << "system 0 1";
        QTest::newRow("centre lines") << true << "centerLinesToggle" << "" << "system 0 0";
        QTest::newRow("Y position, no scene object") << false << "YPos" << "7" << "system 0 1";
        QTest::newRow("centre lines, no scene object") << false << "centerLinesToggle" << "" << "system 0 0";
    }
    void systemEdits()
    {
        QFETCH(bool, withObject);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, signalLine);
        QVERIFY(host->Show());
        QelSystemLoudSpeakerArray *record = nullptr;
        QString id;
        if (withObject) {
            QelSystemObject *object = d->System(SystemKind::Single, QStringLiteral("S"), {Plain()}, &record);
            id = object->GetObjectGUID();
        } else {
            record = Loose(SystemKind::Single, QStringLiteral("S"), {d->plainModel});
        }
        tab()->PopulateExpressLoudspeaker(static_cast<QelIndividualLoudSpeakerArray *>(record));
        TabSignalLog log(tab());
        if (field == QLatin1String("centerLinesToggle"))
            QTest::mouseClick(form().centerLinesToggle, Qt::LeftButton);
        else
            CommitTyped(window()->findChild<QelCustomDoubleSpinBox *>(field), typed);
        const QStringList expected = withObject ? QStringList{"begin " + id, signalLine, "model 0 1", "end " + id}
                                                : QStringList{signalLine, "model 0 1"};
        QCOMPARE(log.Take(), expected);
        const QelSystemLoudSpeakerAnchor *anchor = record->getAnchor();
        if (field == QLatin1String("YPos"))
            QCOMPARE(anchor->getY(), 7.0);
        if (field == QLatin1String("XYRot")) {
            QCOMPARE(anchor->getToeAngle(), 33.0);
            QCOMPARE(record->GetModelObject()->GetPrimitiveProperties()->getRotZ(), 33.0f);
        }
        if (field == QLatin1String("centerLinesToggle"))
            QCOMPARE(anchor->getIsCenterLine(), form().centerLinesToggle->isChecked());
    }
    QMainWindow *window() { return &host->window; }

    void venueRefusalIsSilent()
    {
        QVERIFY(host->Show());
        QelSystemLoudSpeakerArray *record = nullptr;
        d->System(SystemKind::Single, QStringLiteral("S"), {Plain()}, &record);
        record->getAnchor()->setX(2.0);
        tab()->PopulateExpressLoudspeaker(static_cast<QelIndividualLoudSpeakerArray *>(record));
        TabSignalLog log(tab());
        CommitTyped(form().XPos, QStringLiteral("900"));
        QCOMPARE(form().XPos->value(), 2.0);
        QCOMPARE(record->getAnchor()->getX(), 2.0);
        QCOMPARE(log.Take(), QStringList());
        QVERIFY(d->shown.isEmpty());
    }

    void rotationSetterIsAnEdit()
    {
        QelSystemLoudSpeakerArray *record = nullptr;
        const QString id = d->System(SystemKind::Single, QStringLiteral("S"), {Plain()}, &record)->GetObjectGUID();
        tab()->PopulateExpressLoudspeaker(static_cast<QelIndividualLoudSpeakerArray *>(record));
        TabSignalLog log(tab());
        tab()->SetExpressSettingsRotZ(15);
        QCOMPARE(record->getAnchor()->getToeAngle(), 15.0);
        QCOMPARE(log.Take(), (QStringList{"begin " + id, "system 0 1", "model 0 1", "end " + id}));
        // Changes made elsewhere fill the page without an edit.
        record->getAnchor()->setToeAngle(40.0);
        tab()->on_individual_loudspeaker_updated_externally(static_cast<QelIndividualLoudSpeakerArray *>(record));
        QCOMPARE(form().XYRot->value(), 40.0);
        QCOMPARE(log.Take(), QStringList());
    }

    // On a locked layer the fields of the system's kind go off.
    void lockedLayerDisablesTheFields()
    {
        QelSystemLoudSpeakerArray *record = nullptr;
        d->System(SystemKind::Single, QStringLiteral("S"), {Plain()}, &record);
        tab()->PopulateExpressLoudspeaker(static_cast<QelIndividualLoudSpeakerArray *>(record));
        tab()->DisableExpressSetting();
        QVERIFY(form().XPos->isEnabled());
        d->first->SetLockLayer(true);
        tab()->DisableExpressSetting();
        for (QWidget *field : std::initializer_list<QWidget *>{form().XPos, form().YPos, form().ZPos, form().XYRot,
                                                              form().XZRot, form().YZRot, form().splayTable,
                                                              form().centerLinesToggle})
            QVERIFY2(!field->isEnabled(), qPrintable(field->objectName()));
        QVERIFY(form().x_val_Mic->isEnabled());
        tab()->EnableExpressSettingsData();
        QVERIFY(form().centerLinesToggle->isEnabled());
        d->first->SetLockLayer(false);
    }

    void microphoneEdits_data()
    {
        QTest::addColumn<bool>("withObject");
        QTest::newRow("with its scene object") << true;
        QTest::newRow("record alone") << false;
    }
    void microphoneEdits()
    {
        QFETCH(bool, withObject);
        QVERIFY(host->Show());
        QelMicrophone *record = nullptr;
        QString id;
        if (withObject) {
            QelSystemObject *object = InsertMicrophone(d->project, QStringLiteral("M"), d->first->GetLayerName(), d->first->GetGUID(), 1.0f, 2.0f, 1.5f);
            QVERIFY(object);
            record = d->project->microphones.value(QStringLiteral("M"));
            id = object->GetObjectGUID();
        } else {
            record = new QelMicrophone(QStringLiteral("M"), 2, QString(), 1.0f, 2.0f, 1.5f);
            d->project->microphones.insert(record->name, record);
        }
        QVERIFY(record);
        tab()->PopulateExpressMicrophone(record);
        QCOMPARE(form().y_val_Mic->value(), 2.0);
        TabSignalLog log(tab());
        CommitTyped(form().y_val_Mic, QStringLiteral("4.5"));
        QCOMPARE(record->y, 4.5f);
        const QStringList expected = withObject ? QStringList{"mic begin " + id, "microphone", "mic end " + id}
                                                : QStringList{"microphone"};
        QCOMPARE(log.Take(), expected);
        // Microphones are not held to the venue limits; only their scene
        // object's own test can refuse a place.
        if (!withObject) {
            CommitTyped(form().x_val_Mic, QStringLiteral("900"));
            QCOMPARE(record->x, 900.0f);
        }
    }

    // The position fields' last field: a Tab is swallowed, the next Tab
    // event puts the focus in front of the group's first field.
    void tabCycle_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("target");
        QTest::newRow("loudspeaker page") << "XYRot" << "widget_78";
        QTest::newRow("microphone page") << "z_val_Mic" << "microphoneWidget";
    }
    void tabCycle()
    {
        QFETCH(QString, last);
        QFETCH(QString, target);
        QVERIFY(host->Show());
        const bool loudspeaker = last == QLatin1String("XYRot");
        form().LoudspeakerWidget->setVisible(loudspeaker);
        form().microphoneWidget->setVisible(!loudspeaker);
        form().processorWidget->hide();
        auto *field = window()->findChild<QelCustomDoubleSpinBox *>(last);
        field->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), field);
        PressTabKey();
        QVERIFY2(QApplication::focusWidget() == window()->findChild<QWidget *>(target),
                 qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString("none")));
        if (loudspeaker) {
            PressTabKey();
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form().XPos));
        }
    }

    // ---- Groups (a project of its own with the groups' fixture).

    void groupsFillTheirPage()
    {
        d.reset();
        ObjectSettingsFixture g;
        QelObject *microphones = g.Group(false, QStringLiteral("Mics"), 3.0);
        QelObject *loudspeakers = g.Group(true, QStringLiteral("Speakers"), 10.0);
        QVERIFY(microphones && loudspeakers);
        TabSignalLog log(tab());
        tab()->on_grouped_object_updated_externally(microphones);
        QCOMPARE(tab()->CurrentGroup(), microphones);
        QCOMPARE(tab()->CurrentMicrophone(), nullptr);
        QCOMPARE(form().x_val_Mic->value(), double(microphones->GetPrimitiveProperties()->getX()));
        tab()->on_grouped_object_updated_externally(loudspeakers);
        QCOMPARE(form().LSType->text(), QStringLiteral("Grouped Loudspeakers"));
        QCOMPARE(form().XPos->value(), double(loudspeakers->GetPrimitiveProperties()->getX()));
        QVERIFY(!form().centerLinesToggle->isChecked());
        QelObjectAssembly empty(QEL_GROUPED_SYSTEM_OBJECT);
        form().LSType->clear();
        tab()->on_grouped_object_updated_externally(&empty);
        QCOMPARE(form().LSType->text(), QStringLiteral("Grouped Loudspeakers"));
        QCOMPARE(log.Take(), QStringList());
        tab()->NullifyCurrentLoudspeaker();
    }

    // A turn the group cannot take: each value back on its own axis, the
    // notices paired, no undo step and no transform left open.
    void refusedGroupTurn()
    {
        d.reset();
        ObjectSettingsFixture g;
        QVERIFY(host->Show());
        QelObject *group = g.Group(true, QStringLiteral("Speakers"), 0.0);
        QVERIFY(group);
        QelPrimitiveProperties *record = group->GetPrimitiveProperties();
        // Flat at the venue's top: any turn about x or y leaves the venue.
        record->setZ(500.0f);
        record->setRotZ(30.0f);
        QVERIFY(group->ApplyPrimitiveProperties(true, false));
        QelProject *project = g.project;
        const auto answer = [project](const QString &id, bool begin) {
            if (begin)
                project->RecordObjectTransformBegin(id, false);
            else
                project->RecordObjectTransformEnd(id, false, true, true, true, false);
        };
        connect(tab(), &QelExpressSettingsTab::loudSpeakerPropertiesChanged, tab(), answer);
        // The grouped panel places the group from its record.
        connect(tab(), &QelExpressSettingsTab::updateModel, tab(),
                [group] { group->ApplyPrimitiveProperties(true, false); });
        tab()->PopulateExpressLoudspeaker(group);
        TabSignalLog log(tab());
        const int undoBefore = g.UndoCount();
        CommitTyped(form().YZRot, QStringLiteral("45"));
        const QString id = group->GetObjectGUID();
        QCOMPARE(log.Take(), (QStringList{"begin " + id, "end " + id}));
        QCOMPARE(record->getRotX(), 0.0f);
        QCOMPARE(record->getRotZ(), 30.0f);
        QCOMPARE(form().YZRot->value(), 0.0);
        QCOMPARE(form().XYRot->value(), 30.0);
        QCOMPARE(g.UndoCount(), undoBefore);
        // The next accepted move is one undo step of its own.
        CommitTyped(form().XPos, QStringLiteral("5"));
        QCOMPARE(log.Take(), (QStringList{"begin " + id, "group", "model 0 1", "end " + id}));
        QCOMPARE(record->getX(), 5.0f);
        QCOMPARE(g.UndoCount(), undoBefore + 1);
        tab()->NullifyCurrentLoudspeaker();
    }

    // ---- The splay table.

    void flownRows()
    {
        const QString model = ModelWithOwnAngles([](QelRigConstraints *c) { return c->getrigContextMap(); }, 2);
        QVERIFY(!model.isEmpty());
        QelSystemLoudSpeakerArray *record = Loose(SystemKind::Flown, QStringLiteral("F"), {model, model, model, model});
        record->getLsSystemelement()[2]->setSplayAngle(
            DegreesExpressTest(QelRigConstraintsHash::getRigConstraints(model)->getrigContextMap().value(model).at(1).getSplayAngleDegrees()));
        QTableWidget *table = form().splayTable;
        tab()->LoadSplayTable(record, table);
        QCOMPARE(table->rowCount(), 4);
        const QStringList expected =
            ContextTexts(QelRigConstraintsHash::getRigConstraints(model)->getrigContextMap().value(model), 1.0);
        for (int row = 0; row < 4; ++row) {
            QCOMPARE(NumberAt(table, row), QString::number(row + 1));
            QelCustomComboBox *combo = SplayComboAt(table, row);
            QVERIFY(combo);
            QCOMPARE(combo->size(), QSize(76, 28));
            QCOMPARE(combo->property("FlownSplay").toInt(), row);
            QCOMPARE(ItemsOf(combo), row == 0 ? QStringList() : expected);
        }
        QCOMPARE(SplayComboAt(table, 2)->currentIndex(), 1);
        // A null system empties the table.
        tab()->LoadSplayTable(nullptr, table);
        QCOMPARE(table->rowCount(), 0);
    }

    void groundStackBottomUp()
    {
        QVERIFY(host->Show());
        const QString model = ModelWithOwnAngles([](QelRigConstraints *c) { return c->GetRigContextMapGS(); }, 2);
        QVERIFY(!model.isEmpty());
        QelSystemLoudSpeakerArray *record = Filed(SystemKind::GroundStacked, QStringLiteral("G"), {model, model, model});
        tab()->PopulateExpressLoudspeaker(static_cast<QelGroundLoudSpeakerArray *>(record));
        QTableWidget *table = form().splayTable;
        tab()->LoadSplayTable(record, table);
        QCOMPARE(table->rowCount(), 3);
        // Cabinet 0 in the bottom row has nothing below it.
        QCOMPARE(ItemsOf(SplayComboAt(table, 2)), QStringList());
        QCOMPARE(SplayComboAt(table, 0)->property("FlownSplay").toInt(), 2);
        const QStringList angles =
            ContextTexts(QelRigConstraintsHash::getRigConstraints(model)->GetRigContextMapGS().value(model), 1.0);
        QCOMPARE(ItemsOf(SplayComboAt(table, 0)), angles);
        TabSignalLog log(tab());
        const QString chosen = angles.last() == Splays(record).last() ? angles.first() : angles.last();
        ChooseExpressItem(SplayComboAt(table, 0), chosen);
        QCOMPARE(Splays(record), (QStringList{"0\u00B0", "0\u00B0", chosen}));
        QCOMPARE(log.Take(), (QStringList{"system 1 1", "model 1 0"}));
        // The same angle again: nothing stored, nothing sent.
        ChooseExpressItem(SplayComboAt(table, 0), chosen);
        QCOMPARE(log.Take(), QStringList());
    }

    // A grid model shows its name and no number; the flying frame that keeps
    // its drop-down keeps it; a model the registry does not know gets an
    // empty number and an empty drop-down.
    void gridAndUnknownRows()
    {
        const QString frame = RoleModelExpress("flownDefaultFrame");
        QelRigConstraints *frameRig = QelRigConstraintsHash::getRigConstraints(frame);
        QVERIFY(frameRig && frameRig->isGridModel());
        const QString below = frameRig->getallowedNextRiggableObjectsVt().value(0);
        const QString keeping = RoleModelExpress("splayKeepingFrame");
        QelRigConstraints *keepingRig = QelRigConstraintsHash::getRigConstraints(keeping);
        QVERIFY(keepingRig && keepingRig->isGridModel());
        const QString above = keepingRig->getrigContextMap().keys().value(0);
        QVERIFY(!above.isEmpty());
        const QString unknown = QStringLiteral("A model of no catalogue");
        QelSystemLoudSpeakerArray *record =
            Loose(SystemKind::Flown, QStringLiteral("F"), {frame, below, below, above, keeping, unknown});
        QTableWidget *table = form().splayTable;
        tab()->LoadSplayTable(record, table);
        QCOMPARE(table->rowCount(), 6);
        QCOMPARE(NumberAt(table, 0), QString());
        QVERIFY(!SplayComboAt(table, 0));
        const QLabel *name = QelCellFrame::ChildAt<QLabel>(table, 0, 1);
        QVERIFY(name);
        QCOMPARE(name->text(), frame);
        QCOMPARE(name->toolTip(), frame);
        QCOMPARE(NumberAt(table, 1), QStringLiteral("1"));
        QCOMPARE(NumberAt(table, 2), QStringLiteral("2"));
        QCOMPARE(ItemsOf(SplayComboAt(table, 1)),
                 ContextTexts(QelRigConstraintsHash::getRigConstraints(below)->getrigContextMap().value(frame), 1.0));
        QCOMPARE(NumberAt(table, 3), QStringLiteral("3"));
        QCOMPARE(NumberAt(table, 4), QString());
        QVERIFY(SplayComboAt(table, 4));
        QCOMPARE(ItemsOf(SplayComboAt(table, 4)), ContextTexts(keepingRig->getrigContextMap().value(above), 1.0));
        QCOMPARE(NumberAt(table, 5), QString());
        QVERIFY(SplayComboAt(table, 5));
        QCOMPARE(ItemsOf(SplayComboAt(table, 5)), QStringList());
    }

    // The reference tied to cabinets 2 and 3: half the angles about it.
    void pointSourcePair()
    {
        QVERIFY(host->Show());
        const QString model = ModelWithOwnAngles(
            [](QelRigConstraints *c) { return c->GetRigContextMapPS(); }, 3,
            [](const QString &name, const QList<QelRigContext> &own) {
                return QelProductDefinition::BuiltIn().PointSourceSplayCapDeg(name) == 320.0
                       && std::fabs(own.last().getSplayAngleDegrees()) > 1.0;
            });
        QVERIFY(!model.isEmpty());
        QelSystemLoudSpeakerArray *record =
            Filed(SystemKind::PointSource, QStringLiteral("P"), {model, model, model, model, model});
        record->getAnchor()->setAnchorPoint(QEL_ANCHOR_MIDPOINT_FRONT_REFERENCE);
        record->getAnchor()->setSpeakerIndex(2);
        tab()->PopulateExpressLoudspeaker(static_cast<QelPointSourceLoudSpeakerArray *>(record));
        QTableWidget *table = form().splayTable;
        tab()->LoadSplayTable(record, table);
        const QList<QelRigContext> own = QelRigConstraintsHash::getRigConstraints(model)->GetRigContextMapPS().value(model);
        QCOMPARE(ItemsOf(SplayComboAt(table, 0)), ContextTexts(own, -1.0));
        QCOMPARE(ItemsOf(SplayComboAt(table, 1)), ContextTexts(own, -1.0));
        QCOMPARE(ItemsOf(SplayComboAt(table, 2)), ContextTexts(own, -0.5));
        QCOMPARE(ItemsOf(SplayComboAt(table, 3)), ContextTexts(own, 0.5));
        QCOMPARE(ItemsOf(SplayComboAt(table, 4)), ContextTexts(own, 1.0));
        TabSignalLog log(tab());
        const int pick = own.size() - 1;
        ChooseExpressItem(SplayComboAt(table, 2), ContextTexts(own, -0.5).at(pick));
        QCOMPARE(SplayComboAt(table, 3)->currentIndex(), pick);
        QCOMPARE(Splays(record).mid(2, 2), (QStringList{ContextTexts(own, -0.5).at(pick), ContextTexts(own, 0.5).at(pick)}));
        SaveWidgetPicture(form().LoudspeakerWidget, QStringLiteral("express_point_source_splays"));
        QCOMPARE(log.Take(), (QStringList{"system 1 1", "model 1 0"}));
    }

    // The total splay of a point source stops short of its cap.
    void totalSplayCap_data()
    {
        QTest::addColumn<bool>("atCap");
        QTest::newRow("reaching the cap") << true;
        QTest::newRow("half a degree below") << false;
    }
    void totalSplayCap()
    {
        QFETCH(bool, atCap);
        QVERIFY(host->Show());
        // A 320-degree model offering a half-degree step.
        const QString model = ModelWithOwnAngles(
            [](QelRigConstraints *c) { return c->GetRigContextMapPS(); }, 3,
            [](const QString &name, const QList<QelRigContext> &own) {
                if (QelProductDefinition::BuiltIn().PointSourceSplayCapDeg(name) != 320.0)
                    return false;
                for (const QelRigContext &context : own) {
                    const double a = std::fabs(context.getSplayAngleDegrees());
                    if (a > 1.0 && std::fabs(a - std::floor(a) - 0.5) < 1e-9)
                        return true;
                }
                return false;
            });
        QVERIFY(!model.isEmpty());
        double half = 0.0;
        for (const QelRigContext &context :
             QelRigConstraintsHash::getRigConstraints(model)->GetRigContextMapPS().value(model)) {
            const double a = std::fabs(context.getSplayAngleDegrees());
            if (a > 1.0 && std::fabs(a - std::floor(a) - 0.5) < 1e-9)
                half = context.getSplayAngleDegrees();
        }
        // The others add up to the cap less the half-degree angle; a stored
        // text without its degree sign is read whole.
        const double others = 320.0 - std::fabs(half);
        QelSystemLoudSpeakerArray *record = Filed(SystemKind::PointSource, QStringLiteral("P"), {model, model, model},
                                                  {DegreesExpressTest(-others / 2), QString::number(others / 2)});
        tab()->PopulateExpressLoudspeaker(static_cast<QelPointSourceLoudSpeakerArray *>(record));
        QTableWidget *table = form().splayTable;
        tab()->LoadSplayTable(record, table);
        TabSignalLog log(tab());
        // Items of a point source are the map's angles negated; below the
        // cap, any smaller angle the model offers.
        double chosen = -half;
        if (!atCap) {
            for (const QelRigContext &context :
                 QelRigConstraintsHash::getRigConstraints(model)->GetRigContextMapPS().value(model)) {
                const double a = std::fabs(context.getSplayAngleDegrees());
                if (a > 0.0 && a < std::fabs(half))
                    chosen = -context.getSplayAngleDegrees();
            }
            QVERIFY(chosen != -half);
        }
        const QString text = DegreesExpressTest(chosen);
        ChooseExpressItem(SplayComboAt(table, 2), text);
        if (atCap) {
            QCOMPARE(d->shown.size(), 1);
            QCOMPARE(d->shown[0].kind, QEL_MESSAGE_WARNING);
            QCOMPARE(d->shown[0].text, QStringLiteral("Maximum angle exceeded      "));
            QCOMPARE(Splays(record).last(), QStringLiteral("0\u00B0"));
            QCOMPARE(SplayComboAt(table, 2)->currentText(), QStringLiteral("0\u00B0"));
            QCOMPARE(log.Take(), QStringList());
        } else {
            QVERIFY(d->shown.isEmpty());
            QCOMPARE(Splays(record).last(), text);
            QCOMPARE(log.Take(), (QStringList{"system 1 1", "model 1 0"}));
        }
    }

    // Under the top bracket: the stored text is the chosen one negated.
    void nPointSourceNegates()
    {
        QVERIFY(host->Show());
        const QString top = RoleModelExpress("nPointSourceTopFrame");
        QelRigConstraints *topRig = QelRigConstraintsHash::getRigConstraints(top);
        QVERIFY(topRig);
        const QString cabinet = topRig->getallowedNextRiggableObjectsVt().value(0);
        QelSystemLoudSpeakerArray *record = Filed(SystemKind::NPointSource, QStringLiteral("N"), {top, cabinet, cabinet});
        record->getAnchor()->setType(QelConst::NAME_N_POINT_SOURCE_ARRAY);
        tab()->PopulateExpressLoudspeaker(static_cast<QelNPointSourceLoudSpeakerArray *>(record));
        QTableWidget *table = form().splayTable;
        tab()->LoadSplayTable(record, table);
        QVERIFY(!SplayComboAt(table, 0));
        const QStringList items = ContextTexts(topRig->getrigContextMap().value(top), 1.0);
        QCOMPARE(ItemsOf(SplayComboAt(table, 1)), items);
        QCOMPARE(ItemsOf(SplayComboAt(table, 2)), QStringList{DegreesExpressTest(0)});
        QString chosen;
        for (const QString &item : items) {
            if (item != DegreesExpressTest(0))
                chosen = item;
        }
        ChooseExpressItem(SplayComboAt(table, 1), chosen);
        QCOMPARE(Splays(record).at(1), DegreesExpressTest(-chosen.chopped(1).toDouble()));
        // Reselected from the stored (negated) text.
        SplayComboAt(table, 1)->setCurrentIndex(-1);
        tab()->UpdateLSSplayTable(record);
        QCOMPARE(SplayComboAt(table, 1)->currentText(), chosen);
    }

    // Without the top bracket on top: a cluster plate takes its own angles
    // and a number, the other cabinets none, and each even cabinet resets
    // the third row to "0°", as the rule stands.
    void nPointSourceWithoutTopBracket()
    {
        const QString top = RoleModelExpress("nPointSourceTopFrame");
        const QString plate = RoleModelExpress("halfSplayPlate");
        QelRigConstraints *plateRig = QelRigConstraintsHash::getRigConstraints(plate);
        QVERIFY(plateRig && plateRig->isGridModel());
        const QString cabinet = QelRigConstraintsHash::getRigConstraints(top)->getallowedNextRiggableObjectsVt().value(0);
        QelSystemLoudSpeakerArray *record = Loose(SystemKind::NPointSource, QStringLiteral("N"), {cabinet, plate, cabinet});
        QTableWidget *table = form().splayTable;
        tab()->LoadSplayTable(record, table);
        QCOMPARE(NumberAt(table, 0), QStringLiteral("1"));
        QCOMPARE(NumberAt(table, 1), QStringLiteral("2"));
        QCOMPARE(NumberAt(table, 2), QStringLiteral("3"));
        QCOMPARE(ItemsOf(SplayComboAt(table, 0)), QStringList{DegreesExpressTest(0)});
        QCOMPARE(ItemsOf(SplayComboAt(table, 1)), ContextTexts(plateRig->getrigContextMap().value(plate), 1.0));
        QCOMPARE(ItemsOf(SplayComboAt(table, 2)), QStringList{DegreesExpressTest(0)});
    }

    // ---- The processor table.

    void rowCounts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("rows");
        QTest::newRow("Orbel 408") << "Orbel 408" << 8;
        QTest::newRow("CIRROX 816 AES") << "CIRROX 816 AES" << 16;
        QTest::newRow("Zephan 616") << "Zephan 616" << 16;
        QTest::newRow("another type") << QelConst::PROCESSOR_CIRROX_408 << -1;
    }
    void rowCounts()
    {
        QFETCH(QString, type);
        QFETCH(int, rows);
        QelDeviceConfigurationSettings *settings = d->Processor(QStringLiteral("P"), type);
        QVERIFY(settings);
        if (rows < 0)
            rows = qMin(settings->getOutputProcessing()->getChannelListSize(), 16);
        QTableWidget *table = form().processorTableWidget;
        tab()->CreateProcessorTable(settings, table);
        tab()->PopulateExpressProcessor(settings);
        QCOMPARE(table->rowCount(), rows);
        QCOMPARE(form().label_114->text(), "Type : " + type);
        for (int row = 0; row < rows; ++row) {
            QCOMPARE(QelCellFrame::ChildAt<QLabel>(table, row, 0)->text(), QString::number(row + 1));
            QVERIFY(tab()->DelayField(row) && tab()->GainField(row));
            QCOMPARE(tab()->GainField(row)->property("GainRow").toInt(), row);
        }
        QVERIFY(!tab()->GainField(rows));
    }

    // From 16 rows to 8: the rows left show the new processor, and the Tab
    // cycle watches the eighth gain field.
    void shrinkingTableAndItsCycle()
    {
        QVERIFY(host->Show());
        form().processorWidget->show();
        form().LoudspeakerWidget->hide();
        form().microphoneWidget->hide();
        QelDeviceConfigurationSettings *big = d->Processor(QStringLiteral("Big"), QStringLiteral("Orbel 616"));
        QelDeviceConfigurationSettings *small = d->Processor(QStringLiteral("Small"), QStringLiteral("Orbel 408"));
        small->getOutputProcessing()->GetChannelAt(7)->getChannelSettings()->setGain(-3.5f);
        QTableWidget *table = form().processorTableWidget;
        tab()->CreateProcessorTable(big, table);
        tab()->PopulateExpressProcessor(big);
        tab()->CreateProcessorTable(small, table);
        tab()->PopulateExpressProcessor(small);
        tab()->EnableCircularTabbing();
        QCOMPARE(table->rowCount(), 8);
        QCOMPARE(tab()->GainField(7)->value(), -3.5f);
        QelDoubleSpinBox *last = tab()->GainField(7);
        last->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(last));
        PressTabKey();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(QelCellFrame::ChildAt<QLabel>(table, 0, 0)));
    }

    void delayUnits_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<double>("step");
        QTest::newRow("milliseconds") << "milliseconds" << 2000.0 << "" << 0.01;
        QTest::newRow("feet") << "feet" << 2252.0 << "" << 0.01;
        QTest::newRow("meters") << "meters" << 687.0 << "" << 0.01;
        QTest::newRow("24 frames") << "frames (24fps)" << 49.0 << "0:" << 0.01;
        QTest::newRow("25 frames") << "frames (25fps)" << 50.0 << "0:" << 0.01;
        QTest::newRow("30 frames") << "frames (30fps)" << 61.0 << "0:" << 0.01;
        QTest::newRow("48 kHz samples") << "samples (48kHz)" << 24000.0 << "" << 0.01;
        QTest::newRow("96 kHz samples") << "samples (96kHz)" << 192000.0 << "" << 1.0;
        QTest::newRow("unknown") << "furlongs" << 2000.0 << "" << 0.01;
    }
    void delayUnits()
    {
        QFETCH(QString, unit);
        QFETCH(double, maximum);
        QFETCH(QString, prefix);
        QFETCH(double, step);
        QelDeviceConfigurationSettings *settings = d->Processor(QStringLiteral("P"), QStringLiteral("Orbel 408"));
        QelChannelSettingsItem *output = settings->getOutputProcessing()->GetChannelAt(1)->getChannelSettings();
        output->setdelayTimeUnit(unit);
        output->setDelay(12.0f);
        tab()->CreateProcessorTable(settings, form().processorTableWidget);
        TabSignalLog log(tab());
        tab()->PopulateExpressProcessor(settings);
        QelCustomDoubleSpinBox *field = tab()->DelayField(1);
        QCOMPARE(field->maximum(), maximum);
        QCOMPARE(field->prefix(), prefix);
        QCOMPARE(field->suffix(), QString());
        QCOMPARE(field->singleStep(), step);
        QCOMPARE(field->value(), 12.0);
        QCOMPARE(log.Take(), QStringList());
    }

    // Each edit of a row: the value stored, then its signals; gain and delay
    // ask for a prediction, polarity and mute do not.
    void outputEdits()
    {
        form().LoudspeakerWidget->hide();
        form().microphoneWidget->hide();
        QVERIFY(host->Show());
        form().processorWidget->show();
        QelDeviceConfigurationSettings *settings = d->Processor(QStringLiteral("P"), QStringLiteral("Orbel 408"));
        QTableWidget *table = form().processorTableWidget;
        tab()->CreateProcessorTable(settings, table);
        tab()->PopulateExpressProcessor(settings);
        QelChannelSettingsItem *output = settings->getOutputProcessing()->GetChannelAt(2)->getChannelSettings();
        TabSignalLog log(tab());
        CommitTyped(tab()->GainField(2), QStringLiteral("-6.5"));
        QCOMPARE(output->getGain(), -6.5f);
        QCOMPARE(log.Take(), (QStringList{"output 2 2", "predict"}));
        CommitTyped(tab()->DelayField(2), QStringLiteral("3.25"));
        QCOMPARE(output->getDelay(), 3.25f);
        const QStringList delayed = log.Take();
        QVERIFY2(delayed == (QStringList{"output 2 1", "predict"}), qPrintable(delayed.join(", ")));
        const bool normal = output->getIsPolarityNormal();
        QTest::mouseClick(QelCellFrame::ChildAt<QPushButton>(table, 2, 1), Qt::LeftButton);
        QCOMPARE(output->getIsPolarityNormal(), !normal);
        QCOMPARE(log.Take(), (QStringList{"output 2 0"}));
        QTest::mouseClick(QelCellFrame::ChildAt<QPushButton>(table, 2, 4), Qt::LeftButton);
        QVERIFY(output->getIsMuted());
        QCOMPARE(log.Take(), (QStringList{"output 2 3", "mute 1 2 3"}));
        SaveWidgetPicture(form().processorWidget, QStringLiteral("express_processor_table"));
    }

    // Muting clears the pressure map only where the processor feeds a
    // loudspeaker that is shown.
    void pressureMapRule_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::newRow("feeding a loudspeaker") << true;
        QTest::newRow("feeding nothing") << false;
    }
    void pressureMapRule()
    {
        QFETCH(bool, linked);
        QVERIFY(host->Show());
        form().processorWidget->show();
        QelDeviceConfigurationSettings *settings = d->Processor(QStringLiteral("P"), QStringLiteral("Orbel 408"));
        const QString label = settings->getOutputProcessing()->GetChannelAt(2)->getChannelSettings()->getLabel();
        d->System(SystemKind::Single, QStringLiteral("S"), {linked ? Plain("P", label) : Plain()});
        QelCanvasManager::GetCanvasManager(nullptr);
        CanvasCallLog calls;
        QTableWidget *table = form().processorTableWidget;
        tab()->CreateProcessorTable(settings, table);
        tab()->PopulateExpressProcessor(settings);
        calls.take();
        QTest::mouseClick(QelCellFrame::ChildAt<QPushButton>(table, 2, 4), Qt::LeftButton);
        QCOMPARE(calls.take().filter(QStringLiteral("ClearPressureMap(")).size(), linked ? 1 : 0);
        QTest::mouseClick(QelCellFrame::ChildAt<QPushButton>(table, 2, 1), Qt::LeftButton);
        QCOMPARE(calls.take().filter(QStringLiteral("ClearPressureMap(")).size(), linked ? 1 : 0);
        QelCanvasManager::DeleteCanvasManager();
    }

    // A change made in the processor window moves the field, no edit runs.
    void externalChangeMovesTheField()
    {
        QelDeviceConfigurationSettings *settings = d->Processor(QStringLiteral("P"), QStringLiteral("Orbel 408"));
        tab()->CreateProcessorTable(settings, form().processorTableWidget);
        tab()->PopulateExpressProcessor(settings);
        QelChannelSettingsItem *output = settings->getOutputProcessing()->GetChannelAt(4)->getChannelSettings();
        TabSignalLog log(tab());
        output->setGain(4.5f);
        output->setIsMuted(true);
        output->setDelay(8.0f);
        tab()->updateExpressSettingsTable(settings, QEL_CHANNEL_GAIN, 4);
        tab()->updateExpressSettingsTable(settings, QEL_CHANNEL_MUTE, 4);
        tab()->updateExpressSettingsTable(settings, QEL_CHANNEL_DELAY, 4);
        QCOMPARE(tab()->GainField(4)->value(), 4.5f);
        QVERIFY(QelCellFrame::ChildAt<QPushButton>(form().processorTableWidget, 4, 4)->isChecked());
        QCOMPARE(tab()->DelayField(4)->value(), 8.0);
        QCOMPARE(log.Take(), QStringList());
        // A processor gone from the window: the edits find none.
        tab()->on_processor_updated_externally(nullptr);
        QCOMPARE(tab()->CurrentProcessor(), nullptr);
    }
};

QTEST_MAIN(TestExpressSettingsTab)
#include "tst_express_settings_tab.moc"
