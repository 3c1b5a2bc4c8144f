// Committing the gradient page in the main window's Insert Loudspeaker
// window, driven by clicks and keys: the records OK and Apply add (frame and
// subwoofers in their front and rear pattern with each row's processor and
// channel, counts over the elements, one undo entry, the signals in order),
// the add's refusals in their order, the update path's rename refusals over
// every system map, a rename found under its new name through the main
// window, the layer move only for another layer, an unchanged OK after Apply
// for both reference points, the steering-delay request, Cancel, and the
// default name past taken names.
#include "tests/Insert/GradientPageWindow.h"
#include "tests/Insert/SystemUpdateUndo.h"

#include "Application/QelVenueLimiter.h"
#include "Application/QelMathUtils.h"
#include "Layers/QelLayer.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Project/QelGradientArrayMap.h"

#include <QSignalSpy>

#include <vtkMatrix4x4.h>
#include <vtkTransform.h>

#include <cmath>

#ifndef KELD_TEST_METATYPE_STD_STRING
#define KELD_TEST_METATYPE_STD_STRING
Q_DECLARE_METATYPE(std::string)
#endif
#ifndef KELD_TEST_METATYPE_QEL_INVENTORY_TYPE
#define KELD_TEST_METATYPE_QEL_INVENTORY_TYPE
Q_DECLARE_METATYPE(QEL_INVENTORY_TYPE)
#endif

namespace {

enum GradientCommitColumn { kGradCommitCentre = 3, kGradCommitProcessor = 4, kGradCommitOutput = 5 };

// The subwoofer model of the gradient row labelled A to D.
QString GradientCommitModel(const QString &label)
{
    for (const QelProductRoleRow &row : QelProductDefinition::BuiltIn().roles) {
        if (row.role == QLatin1String("gradientModel") && row.values.value("label").toString() == label)
            return row.model;
    }
    return QString();
}

QelChannelSettingsItem *GradientCommitOutput(QelProject *project, const QString &processor, int output)
{
    QelDeviceConfigurationSettings *settings = project->GetProcessorByName(processor);
    QelOutputChannel *channel = settings && settings->getOutputProcessing()
                                    ? settings->getOutputProcessing()->GetChannelAt(output)
                                    : nullptr;
    return channel ? channel->getChannelSettings() : nullptr;
}

// The output index a channel combo's current entry stands for, read through
// the processor's labels as the page shows them (entry 0 the placeholder).
int GradientCommitEntryOutput(QComboBox *combo)
{
    const QVariant index = combo->currentData(Qt::UserRole + 1);
    return index.isValid() ? index.toInt() : -1;
}

void GradientCommitMatrix(QelSystemObject *object, double out[16])
{
    vtkTransform *transform = object->GetTransform();
    transform->Update();
    for (int i = 0; i < 16; ++i)
        out[i] = transform->GetMatrix()->GetElement(i / 4, i % 4);
}

} // namespace

class TestGradientInsertCommit : public QObject
{
    Q_OBJECT

    std::unique_ptr<GradientPageWindow> w;

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QEL_INVENTORY_TYPE>();
        qRegisterMetaType<std::string>();
        w.reset(new GradientPageWindow);
    }
    void cleanupTestCase() { w.reset(); }
    void init() { w->StartNextCase(); }
    void cleanup() { QelVenueLimiter::DeleteLimiterInstance(); }

    void elementPattern_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("B 3") << "B" << QStringLiteral("Quantity 3") << QStringLiteral("FRF");
        QTest::newRow("B 5") << "B" << QStringLiteral("Quantity 5") << QStringLiteral("FRFRF");
        QTest::newRow("B 6") << "B" << QStringLiteral("Quantity 6") << QStringLiteral("FRFFRF");
        QTest::newRow("B 7") << "B" << QStringLiteral("Quantity 7") << QStringLiteral("FRFRFRF");
        QTest::newRow("B 9") << "B" << QStringLiteral("Quantity 9") << QStringLiteral("FRFFRFFRF");
        QTest::newRow("C 12") << "C" << QStringLiteral("Quantity 12") << QStringLiteral("FRFFRFFRFFRF");
        QTest::newRow("D 15") << "D" << QStringLiteral("Quantity 15") << QStringLiteral("FRFFRFFRFFRFFRF");
    }

    // Apply with each quantity: the frame of the model, then the subwoofers
    // in the quantity's pattern, each with its row's processor, channel and
    // centre line; the same on the preview; counts over the elements.
    void elementPattern()
    {
        QFETCH(QString, label);
        QFETCH(QString, quantity);
        QFETCH(QString, pattern);
        w->twoProcessors();
        QVERIFY(w->openPage());
        if (w->page()->modelComboBox->currentText() != GradientCommitModel(label))
            GradientPageWindow::Pick(w->page()->modelComboBox, GradientCommitModel(label));
        GradientPageWindow::Pick(w->form()->quantityComboBox, quantity);
        GradientPageWindow::Pick(w->cell<QComboBox>(0, kGradCommitProcessor), QStringLiteral("Front"));
        GradientPageWindow::Pick(w->cell<QComboBox>(1, kGradCommitProcessor), QStringLiteral("Rear"));
        const QString frontOut = w->cell<QComboBox>(0, kGradCommitOutput)->currentText();
        const QString rearOut = w->cell<QComboBox>(1, kGradCommitOutput)->currentText();
        QVERIFY(frontOut != rearOut);
        // The rear row's centre lines on, the front row's off.
        for (int row : {0, 1}) {
            QPushButton *centre = w->cell<QPushButton>(row, kGradCommitCentre);
            if (centre->isChecked() != (row == 1))
                GradientPageWindow::click(centre);
        }
        QVERIFY(w->cell<QPushButton>(1, kGradCommitCentre)->isChecked());
        QVERIFY(!w->cell<QPushButton>(0, kGradCommitCentre)->isChecked());
        w->typeName(QStringLiteral("Subs"));
        const QString model = w->page()->modelComboBox->currentText();
        const QString frame = QelProductDefinition::BuiltIn().GradientFrame(model);
        GradientPageWindow::click(w->form()->apply);
        QVERIFY2(w->messages().isEmpty(), qPrintable(w->messages().value(0).text));
        QelGradientLoudSpeakerArray *array = w->gradient(QStringLiteral("Subs"));
        QVERIFY(array);
        for (QelSystemLoudSpeakerArray *record : {static_cast<QelSystemLoudSpeakerArray *>(array),
                                                  w->preview()->GetLsArray()}) {
            const QList<QelSystemLoudSpeakerElement *> elements = record->getLsSystemelement();
            QCOMPARE(elements.size(), pattern.size() + 1);
            QCOMPARE(elements.at(0)->getModel(), frame);
            QCOMPARE(elements.at(0)->getSplayAngle(), QString());
            QCOMPARE(elements.at(0)->getProcessorName(), QString());
            QVERIFY(!elements.at(0)->getIsCenterLine());
            for (int k = 1; k < elements.size(); ++k) {
                const bool rear = pattern.at(k - 1) == QLatin1Char('R');
                QCOMPARE(elements.at(k)->getModel(), model);
                QCOMPARE(elements.at(k)->getSplayAngle(), QStringLiteral("00"));
                QCOMPARE(elements.at(k)->getProcessorName(), rear ? QStringLiteral("Rear") : QStringLiteral("Front"));
                QCOMPARE(elements.at(k)->getOutputChannel(), rear ? rearOut : frontOut);
                QCOMPARE(elements.at(k)->getIsCenterLine(), rear);
            }
        }
        QMap<QString, int> counts{{frame, 1}, {model, int(pattern.size())}};
        QCOMPARE(array->getCountModel(), counts);
        QCOMPARE(array->getQuantity(), quantity);
        QCOMPARE(array->getRearProcessorName(), QStringLiteral("Rear"));
        QCOMPARE(array->getRearOutputChannel(), rearOut);
        QVERIFY(array->getRearIsCenterLine());
        // An update with another quantity rebuilds the elements afresh.
        const QString other = quantity == QLatin1String("Quantity 3") ? QStringLiteral("Quantity 5")
                                                                       : QStringLiteral("Quantity 3");
        GradientPageWindow::Pick(w->form()->quantityComboBox, other);
        GradientPageWindow::click(w->form()->apply);
        const int q = other.section(QLatin1Char(' '), 1).toInt();
        QCOMPARE(array->getLsSystemelement().size(), q + 1);
        QCOMPARE(array->getCountModel(), (QMap<QString, int>{{frame, 1}, {model, q}}));
        QCOMPARE(array->getQuantity(), other);
    }

    // OK: one array with one undo entry, its record from the page, the
    // signals in order, the selection, the counter; the window closes and
    // the preview goes with it.
    void okAddsOneArray()
    {
        QVERIFY(w->openPage());
        QSignalSpy inserted(w->page(), &QelGradientLSInsert::gradientLoudspeakerInserted);
        QSignalSpy delay(w->page(), &QelGradientLSInsert::DelayCheckBoxClicked);
        QSignalSpy cancel(w->page(), &QelGradientLSInsert::GradientLSCancel);
        QStringList noted;
        // The connections end with the case, failed or not: the page serves the next cases.
        QObject watch;
        QelGradientLSInsert *page = w->page();
        connect(page, &QelGradientLSInsert::gradientLoudspeakerInserted, &watch,
                [&noted] { noted << QStringLiteral("inserted"); });
        connect(page, &QelGradientLSInsert::updateLStransform, &watch, [&noted] { noted << QStringLiteral("transform"); });
        connect(page, &QelGradientLSInsert::ElectricalConsumptionValueChangedGradient, &watch,
                [&noted] { noted << QStringLiteral("electrical"); });
        connect(page, &QelGradientLSInsert::DelayCheckBoxClicked, &watch, [&noted] { noted << QStringLiteral("delay"); });
        connect(page, &QelGradientLSInsert::GradientLSCancel, &watch, [&noted] { noted << QStringLiteral("cancel"); });
        GradientPageWindow::typeValue(w->form()->tiltAngle, 3.0);
        GradientPageWindow::typeValue(w->form()->yRefPos, 1.5);
        GradientPageWindow::click(w->form()->normal);
        const int before = w->undoCount();
        const int counter = w->project()->gradientCount;
        w->typeName(QStringLiteral("  Cardioid L  "));
        GradientPageWindow::click(w->form()->okBtn);
        QTRY_VERIFY(!w->insertWindow()->isVisible());
        QVERIFY2(w->messages().isEmpty(), qPrintable(w->messages().value(0).text));
        QelGradientLoudSpeakerArray *array = w->gradient(QStringLiteral("Cardioid L"));
        QVERIFY(array);
        QCOMPARE(w->project()->gradientArrays.size(), 1);
        QCOMPARE(w->project()->gradientCount, counter + 1);
        QCOMPARE(w->undoCount(), before + 1);
        QelSystemLoudSpeakerAnchor *anchor = array->getAnchor();
        QCOMPARE(anchor->getType(), QStringLiteral("Gradient Flown Subwoofer Array"));
        QCOMPARE(anchor->getTiltAngle(), 3.0);
        QVERIFY(std::fabs(anchor->getY() - 1.5) < 1e-9);
        QCOMPARE(int(anchor->getAnchorPoint()), 0);
        QVERIFY(array->getGradientAnchor()->getIsFront());
        QVERIFY(array->getGradientAnchor()->getIsNormal());
        QCOMPARE(array->getGradientAnchor()->getCurrLayerGUID(), w->f->FirstLayer()->GetGUID());
        QCOMPARE(array->getQuantity(), QStringLiteral("Quantity 6"));
        QelSystemObject *object = array->GetModelObject();
        QVERIFY(object);
        QCOMPARE(object->GetName(), QStringLiteral("Cardioid L"));
        QCOMPARE(object->GetLayer(), w->f->FirstLayer());
        QCOMPARE(w->project()->loudspeakerObjects.value(QStringLiteral("Cardioid L")), static_cast<QelObject *>(object));
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted.at(0).at(0).toString(), QStringLiteral("Cardioid L"));
        QCOMPARE(inserted.at(0).at(1).toString(), QStringLiteral("Gradient Flown Subwoofer Array"));
        QCOMPARE(inserted.at(0).at(2).toBool(), true);
        QCOMPARE(inserted.at(0).at(3).value<QEL_INVENTORY_TYPE>(), QEL_INVENTORY_TYPE_GRADIENT);
        QCOMPARE(noted, (QStringList{"inserted", "transform", "electrical", "delay", "cancel"}));
        disconnect(page, nullptr, &watch, nullptr);
        QCOMPARE(delay.count(), 1);
        QCOMPARE(cancel.count(), 1);
        QVERIFY(!QelGradientLSInsert::isAppliedButtonClicked);
        QVERIFY(!w->preview());
        QVERIFY(!w->page()->revertLsArray);
        // The inventory shows the new system.
        QVERIFY(!w->f->window->findChild<QTableWidget *>(QStringLiteral("LoudSpeakerTable"))
                     ->findItems(QStringLiteral("Cardioid L"), Qt::MatchExactly)
                     .isEmpty());
    }

    void addRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("filedIn");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QStringLiteral("   ") << -1 << 0 << QStringLiteral("Loudspeaker name cannot be empty");
        QTest::newRow("type text") << QStringLiteral("Gradient Flown Subwoofer Array") << -1 << 0
                                   << QStringLiteral("Loudspeaker name cannot be the same as loudspeaker type");
        // The project's seven system maps: flown, ground-stacked, point
        // source, N-point source, single, column, gradient.
        const char *kinds[] = {"flown", "ground-stacked", "point source", "N-point source", "single", "column",
                               "gradient"};
        for (int map = 0; map < 7; ++map)
            QTest::newRow(kinds[map]) << QStringLiteral("Taken") << map << 2
                                      << QStringLiteral("Loudspeaker with name Taken already exists");
    }

    // Each refusal of the add: its one message, nothing added, no undo
    // entry, the window open with the snapshot's name again.
    void addRefusals()
    {
        QFETCH(QString, name);
        QFETCH(int, filedIn);
        QFETCH(int, kind);
        QFETCH(QString, text);
        if (filedIn >= 0)
            w->fileOther(*w->project()->SystemRecordMaps().at(filedIn), name);
        QVERIFY(w->openPage());
        const QString snapshotName = w->nameField()->text();
        QCOMPARE(w->page()->revertLsArray->getAnchor()->getName(), snapshotName);
        const int before = w->undoCount();
        const int objects = w->project()->loudspeakerObjects.size();
        const int counter = w->project()->gradientCount;
        QSignalSpy inserted(w->page(), &QelGradientLSInsert::gradientLoudspeakerInserted);
        w->typeName(name);
        GradientPageWindow::click(w->form()->okBtn);
        QApplication::processEvents();
        QVERIFY(w->insertWindow()->isVisible());
        QCOMPARE(w->messages().size(), 1);
        QCOMPARE(int(w->messages().at(0).kind), kind);
        QCOMPARE(w->messages().at(0).text, text);
        QCOMPARE(w->nameField()->text(), snapshotName);
        QCOMPARE(w->project()->loudspeakerObjects.size(), objects);
        QCOMPARE(w->project()->gradientCount, counter);
        QCOMPARE(w->undoCount(), before);
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(w->project()->gradientArrays.size(), filedIn == 6 ? 1 : 0);
        QVERIFY(!QelGradientLSInsert::isAppliedButtonClicked);
    }

    // An empty name and no layer: both warnings, in this order.
    void emptyNameWithoutLayer()
    {
        QVERIFY(w->openPage());
        w->typeName(QString());
        w->form()->layersComboBox->clear();
        GradientPageWindow::click(w->form()->apply);
        QCOMPARE(w->messages().size(), 2);
        QCOMPARE(w->messages().at(0).text, QStringLiteral("Loudspeaker name cannot be empty"));
        QCOMPARE(w->messages().at(1).text, QStringLiteral("At least one layer should be unlocked"));
        QVERIFY(w->project()->gradientArrays.isEmpty());
    }

    // Outside the venue limits: the warning, nothing added, X focused.
    void outsideVenueLimits()
    {
        QVERIFY(w->openPage());
        GradientPageWindow::typeValue(w->form()->xRefPos, 8.0);
        double limits[6] = {-5.0, 5.0, -5.0, 5.0, -5.0, 5.0};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        QVERIFY(!w->page()->ValidatePositions());
        GradientPageWindow::click(w->form()->apply);
        QCOMPARE(w->messages().size(), 1);
        QCOMPARE(w->messages().at(0).text, QStringLiteral("Insert position is outside Model View Axis Limits"));
        QVERIFY(w->project()->gradientArrays.isEmpty());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->form()->xRefPos));
        // On the limit is inside.
        GradientPageWindow::typeValue(w->form()->xRefPos, 5.0);
        QVERIFY(w->page()->ValidatePositions());
    }

    // The main window checks the gradient page's position before it opens
    // the window on that page: outside the limits it warns, zeroes the
    // fields and keeps the window closed.
    void openingChecksThePagePosition()
    {
        QVERIFY(w->openPage());
        GradientPageWindow::typeValue(w->form()->xRefPos, 8.0);
        GradientPageWindow::click(w->form()->cancel);
        QTRY_VERIFY(!w->insertWindow()->isVisible());
        QCOMPARE(w->insertWindow()->CurrentPageTitle(), QelConst::INSERT_PAGE_GRADIENT);
        double limits[6] = {-5.0, 5.0, -5.0, 5.0, -5.0, 5.0};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
        w->f->shown.clear();
        w->f->ui()->actionLoudspeaker_System->trigger();
        QApplication::processEvents();
        QVERIFY(!w->insertWindow()->isVisible());
        QCOMPARE(w->messages().size(), 1);
        QCOMPARE(w->messages().at(0).text, QStringLiteral("Objects cannot be inserted outside Model View Axis Limits"));
        QCOMPARE(w->form()->xRefPos->value(), 0.0);
        // The refused opening ran the page switch, which took the pages'
        // snapshots and previews; the refusal drops them again.
        QVERIFY(!w->page()->revertLsArray);
        QVERIFY(!w->preview());
    }

    void renameRefusals_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<int>("filedIn");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QStringLiteral("  ") << -1 << -1 << QString();
        QTest::newRow("type text") << QStringLiteral("Gradient Flown Subwoofer Array") << -1 << 0
                                   << QStringLiteral(" Loudspeaker name cannot be the same as loudspeaker type");
        const char *kinds[] = {"flown", "ground-stacked", "point source", "N-point source", "single", "column",
                               "gradient"};
        for (int map = 0; map < 7; ++map)
            QTest::newRow(kinds[map]) << QStringLiteral("Other") << map << 2
                                      << QStringLiteral("Loudspeaker with name Other already exists");
    }

    // A refused rename of the applied array: its message (none for an
    // empty name), the applied name back, nothing updated, the window open;
    // a later OK with the name back writes the page.
    void renameRefusals()
    {
        QFETCH(QString, newName);
        QFETCH(int, filedIn);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QVERIFY(w->openPage());
        w->typeName(QStringLiteral("Subs"));
        GradientPageWindow::click(w->form()->apply);
        QelGradientLoudSpeakerArray *array = w->gradient(QStringLiteral("Subs"));
        QVERIFY(array);
        QVERIFY(QelGradientLSInsert::isAppliedButtonClicked);
        if (filedIn >= 0)
            w->fileOther(*w->project()->SystemRecordMaps().at(filedIn), newName);
        GradientPageWindow::typeValue(w->form()->tiltAngle, 3.0);
        QSignalSpy renamed(w->page(), &QelGradientLSInsert::GradientSpeakerNameChanged);
        const int undo = w->undoCount();
        w->typeName(newName);
        GradientPageWindow::click(w->form()->okBtn);
        QVERIFY(w->insertWindow()->isVisible());
        QCOMPARE(w->nameField()->text(), QStringLiteral("Subs"));
        QCOMPARE(renamed.count(), 0);
        QCOMPARE(array->getAnchor()->getName(), QStringLiteral("Subs"));
        QCOMPARE(array->getAnchor()->getTiltAngle(), 0.0);
        QCOMPARE(w->undoCount(), undo);
        QCOMPARE(w->messages().size(), kind < 0 ? 0 : 1);
        if (kind >= 0) {
            QCOMPARE(int(w->messages().at(0).kind), kind);
            QCOMPARE(w->messages().at(0).text, text);
        }
        GradientPageWindow::click(w->form()->okBtn);
        QTRY_VERIFY(!w->insertWindow()->isVisible());
        QCOMPARE(array->getAnchor()->getTiltAngle(), 3.0);
    }

    // An accepted rename: (new, old) signalled, the record renamed, and the
    // main window's rename handling files it under the new name with its
    // scene object, so the old name is free again.
    void renameFoundUnderNewName()
    {
        QVERIFY(w->openPage());
        w->typeName(QStringLiteral("Subs"));
        GradientPageWindow::click(w->form()->apply);
        QelGradientLoudSpeakerArray *array = w->gradient(QStringLiteral("Subs"));
        QVERIFY(array);
        QSignalSpy renamed(w->page(), &QelGradientLSInsert::GradientSpeakerNameChanged);
        QSignalSpy models(w->page(), &QelGradientLSInsert::ModelsChangedUpdateGradient);
        w->typeName(QStringLiteral(" Subs Left "));
        GradientPageWindow::click(w->form()->okBtn);
        QTRY_VERIFY(!w->insertWindow()->isVisible());
        QVERIFY2(w->messages().isEmpty(), qPrintable(w->messages().value(0).text));
        QCOMPARE(renamed.count(), 1);
        QCOMPARE(renamed.at(0).at(0).toString(), QStringLiteral("Subs Left"));
        QCOMPARE(renamed.at(0).at(1).toString(), QStringLiteral("Subs"));
        QCOMPARE(models.count(), 1);
        QCOMPARE(array->getAnchor()->getName(), QStringLiteral("Subs Left"));
        QCOMPARE(w->gradient(QStringLiteral("Subs Left")), array);
        QVERIFY(!w->project()->gradientArrays.contains(QStringLiteral("Subs")));
        QCOMPARE(array->GetModelObject()->GetName(), QStringLiteral("Subs Left"));
        QVERIFY(!w->project()->IsLoudspeakerNameTaken(QStringLiteral("Subs")));
        // The rebuild after the rename still found its record: all cabinets.
        QCOMPARE(array->getLsSystemelement().size(), 7);
    }

    void unchangedOkAfterApply_data()
    {
        QTest::addColumn<bool>("rear");
        QTest::newRow("front") << false;
        QTest::newRow("rear") << true;
    }

    // Apply adds and keeps the window open; an unchanged OK leaves anchor
    // and scene object where they are for either reference point, records
    // nothing and moves no layer.
    void unchangedOkAfterApply()
    {
        QFETCH(bool, rear);
        QVERIFY(w->openPage());
        GradientPageWindow::typeValue(w->form()->xRefPos, 1.5);
        GradientPageWindow::typeValue(w->form()->toeAngle, 30.0);
        if (rear)
            GradientPageWindow::click(w->form()->rearRefPt);
        w->typeName(QStringLiteral("Subs"));
        const int before = w->undoCount();
        GradientPageWindow::click(w->form()->apply);
        QVERIFY(w->insertWindow()->isVisible());
        QelGradientLoudSpeakerArray *array = w->gradient(QStringLiteral("Subs"));
        QVERIFY(array);
        QCOMPARE(w->page()->appliedLsArray, array);
        QCOMPARE(w->undoCount(), before + 1);
        QCOMPARE(int(array->getAnchor()->getAnchorPoint()), rear ? 14 : 0);
        QCOMPARE(array->getGradientAnchor()->getIsFront(), !rear);
        const double at[3] = {array->getAnchor()->getX(), array->getAnchor()->getY(), array->getAnchor()->getZ()};
        QelSystemObject *object = array->GetModelObject();
        QVERIFY(object);
        double placed[16];
        GradientCommitMatrix(object, placed);
        QSignalSpy layerMoves(w->page(), &QelGradientLSInsert::LoudspeakerLayerChanged);
        GradientPageWindow::click(w->form()->okBtn);
        QTRY_VERIFY(!w->insertWindow()->isVisible());
        QCOMPARE(w->project()->gradientArrays.size(), 1);
        QCOMPARE(array->GetModelObject(), object);
        for (int axis = 0; axis < 3; ++axis) {
            const double now[3] = {array->getAnchor()->getX(), array->getAnchor()->getY(), array->getAnchor()->getZ()};
            QVERIFY2(std::fabs(now[axis] - at[axis]) < 1e-9, qPrintable(QString::number(now[axis] - at[axis])));
        }
        double after[16];
        GradientCommitMatrix(object, after);
        for (int i = 0; i < 16; ++i)
            QVERIFY2(std::fabs(after[i] - placed[i]) < 1e-9, qPrintable(QString::number(i)));
        QCOMPARE(w->undoCount(), before + 1);
        QCOMPARE(layerMoves.count(), 0);
        QVERIFY2(w->messages().isEmpty(), qPrintable(w->messages().value(0).text));
    }

    // Another layer on Apply: the object moves, the signal names the layer,
    // one undo entry; Apply again on the same layer records and signals
    // nothing; undo puts the object back.
    void layerMoveOnlyOnChange()
    {
        QelLayer *second = w->f->NewLayer();
        QVERIFY(second);
        QVERIFY(w->openPage());
        GradientPageWindow::Pick(w->form()->layersComboBox, QString::fromStdString(w->f->FirstLayer()->GetLayerName()));
        w->typeName(QStringLiteral("Subs"));
        GradientPageWindow::click(w->form()->apply);
        QelGradientLoudSpeakerArray *array = w->gradient(QStringLiteral("Subs"));
        QVERIFY(array);
        QelSystemObject *object = array->GetModelObject();
        const int afterAdd = w->undoCount();
        QSignalSpy layerMoves(w->page(), &QelGradientLSInsert::LoudspeakerLayerChanged);
        GradientPageWindow::click(w->form()->apply);
        QCOMPARE(layerMoves.count(), 0);
        QCOMPARE(w->undoCount(), afterAdd);
        const QString secondName = QString::fromStdString(second->GetLayerName());
        GradientPageWindow::Pick(w->form()->layersComboBox, secondName);
        // The preview follows at once, the array on Apply.
        QCOMPARE(w->preview()->GetLayer(), second);
        QCOMPARE(object->GetLayer(), w->f->FirstLayer());
        GradientPageWindow::click(w->form()->apply);
        QCOMPARE(object->GetLayer(), second);
        QCOMPARE(array->getGradientAnchor()->getCurrLayerGUID(), second->GetGUID());
        QCOMPARE(layerMoves.count(), 1);
        QCOMPARE(QString::fromStdString(layerMoves.at(0).at(0).value<std::string>()), secondName);
        QCOMPARE(w->undoCount(), afterAdd + 1);
        GradientPageWindow::click(w->form()->okBtn);
        QTRY_VERIFY(!w->insertWindow()->isVisible());
        QCOMPARE(w->undoCount(), afterAdd + 1);
        // The update's step gives the array back as it was, rebuilt under
        // the same identity: looked up afresh.
        const QString id = object->GetObjectGUID();
        QVERIFY(w->project()->getActionExe()->GetActionHistory()->PerfromLastAction(QEL_ACTION_STATE_UNDO));
        QVERIFY(w->gradient(QStringLiteral("Subs")));
        QelSystemObject *back = w->gradient(QStringLiteral("Subs"))->GetModelObject();
        QVERIFY(back);
        QCOMPARE(back->GetObjectGUID(), id);
        QCOMPARE(back->GetLayer(), w->f->FirstLayer());
    }

    void delayRequest_data()
    {
        QTest::addColumn<bool>("reversed");
        QTest::addColumn<bool>("steered");
        QTest::newRow("normal, steered") << false << true;
        QTest::newRow("reversed, steered") << true << true;
        QTest::newRow("normal, unchecked") << false << false;
        QTest::newRow("reversed, unchecked") << true << false;
    }

    // The request reaches the window's relay after the add and after each
    // update: with "Normal" the rear row comes first, with "Reversed" the
    // front row; unchecked it still goes, with false and 0.
    void delayRequest()
    {
        QFETCH(bool, reversed);
        QFETCH(bool, steered);
        w->twoProcessors();
        QVERIFY(w->openPage());
        GradientPageWindow::Pick(w->cell<QComboBox>(0, kGradCommitProcessor), QStringLiteral("Front"));
        GradientPageWindow::Pick(w->cell<QComboBox>(1, kGradCommitProcessor), QStringLiteral("Rear"));
        const QString frontOut = w->cell<QComboBox>(0, kGradCommitOutput)->currentText();
        const QString rearOut = w->cell<QComboBox>(1, kGradCommitOutput)->currentText();
        if (reversed)
            GradientPageWindow::click(w->form()->normal);
        QCOMPARE(w->form()->normal->text(), reversed ? QStringLiteral("Reversed") : QStringLiteral("Normal"));
        if (w->form()->checkBox->isChecked() != steered)
            GradientPageWindow::click(w->form()->checkBox);
        const double expected = steered ? w->page()->GetDelayVal() : 0.0;
        QVERIFY(!steered || expected > 0.0);
        QSignalSpy relayed(w->insertWindow(), &QelFlownLSInsert::DelayCheckBoxClicked);
        w->typeName(QStringLiteral("Subs"));
        GradientPageWindow::click(w->form()->apply);
        GradientPageWindow::click(w->form()->apply);
        QCOMPARE(relayed.count(), 2);
        for (const QList<QVariant> &request : qAsConst(relayed)) {
            QCOMPARE(request.at(0).toBool(), steered);
            QCOMPARE(request.at(1).toDouble(), expected);
            const QStringList pairs{request.at(2).toString(), request.at(3).toString(), request.at(4).toString(),
                                    request.at(5).toString()};
            QCOMPARE(pairs, reversed ? (QStringList{"Front", frontOut, "Rear", rearOut})
                                     : (QStringList{"Rear", rearOut, "Front", frontOut}));
        }
    }

    // An update is one undo step: the second Apply changes name, position,
    // quantity, the rear row's routing and the layer; after OK, Undo puts
    // the first Apply's array back whole and Redo the second's, and the
    // array is never gone. Two more Undos take the update, then the add.
    void updateUndoesAsOneStep()
    {
        QelLayer *second = w->f->NewLayer();
        QVERIFY(second);
        w->twoProcessors();
        QVERIFY(w->openPage());
        const QString firstLayer = QString::fromStdString(w->f->FirstLayer()->GetLayerName());
        GradientPageWindow::Pick(w->form()->layersComboBox, firstLayer);
        GradientPageWindow::Pick(w->cell<QComboBox>(0, kGradCommitProcessor), QStringLiteral("Front"));
        GradientPageWindow::Pick(w->cell<QComboBox>(1, kGradCommitProcessor), QStringLiteral("Rear"));
        GradientPageWindow::Pick(w->form()->quantityComboBox, QStringLiteral("Quantity 5"));
        GradientPageWindow::typeValue(w->form()->xRefPos, 1.5);
        w->typeName(QStringLiteral("Subs"));
        const int before = w->undoCount();
        GradientPageWindow::click(w->form()->apply);
        const QStringList applied = SystemUpdateUndo::Describe(w->gradient(QStringLiteral("Subs")));
        QCOMPARE(w->undoCount(), before + 1);

        w->typeName(QStringLiteral("Subs Moved"));
        GradientPageWindow::typeValue(w->form()->xRefPos, 4.0);
        GradientPageWindow::Pick(w->form()->quantityComboBox, QStringLiteral("Quantity 7"));
        QComboBox *rearOutput = w->cell<QComboBox>(1, kGradCommitOutput);
        GradientPageWindow::Pick(rearOutput, rearOutput->itemText(rearOutput->count() - 1));
        GradientPageWindow::Pick(w->form()->layersComboBox, QString::fromStdString(second->GetLayerName()));
        GradientPageWindow::click(w->form()->apply);
        QelGradientLoudSpeakerArray *moved = w->gradient(QStringLiteral("Subs Moved"));
        QVERIFY(moved);
        const QStringList updated = SystemUpdateUndo::Describe(moved);
        QVERIFY2(updated != applied, qPrintable(updated.join('\n')));
        QCOMPARE(w->undoCount(), before + 2);
        GradientPageWindow::click(w->form()->okBtn);
        QTRY_VERIFY(!w->insertWindow()->isVisible());
        QCOMPARE(w->undoCount(), before + 2);

        SystemUpdateUndo::Undo(w->f->window.get());
        QVERIFY(!w->gradient(QStringLiteral("Subs Moved")));
        QCOMPARE(SystemUpdateUndo::Describe(w->gradient(QStringLiteral("Subs"))), applied);
        QCOMPARE(w->gradient(QStringLiteral("Subs"))->getQuantity(), QStringLiteral("Quantity 5"));
        QVERIFY(w->project()->loudspeakerObjects.contains(QStringLiteral("Subs")));
        QVERIFY(!w->project()->loudspeakerObjects.contains(QStringLiteral("Subs Moved")));
        QCOMPARE(w->gradient(QStringLiteral("Subs"))->GetModelObject()->GetLayer(), w->f->FirstLayer());

        SystemUpdateUndo::Redo(w->f->window.get());
        QVERIFY(!w->gradient(QStringLiteral("Subs")));
        QCOMPARE(SystemUpdateUndo::Describe(w->gradient(QStringLiteral("Subs Moved"))), updated);
        QCOMPARE(w->gradient(QStringLiteral("Subs Moved"))->getQuantity(), QStringLiteral("Quantity 7"));
        QCOMPARE(w->gradient(QStringLiteral("Subs Moved"))->GetModelObject()->GetLayer(), second);

        SystemUpdateUndo::Undo(w->f->window.get());
        QCOMPARE(SystemUpdateUndo::Describe(w->gradient(QStringLiteral("Subs"))), applied);
        SystemUpdateUndo::Undo(w->f->window.get());
        QVERIFY(w->project()->gradientArrays.isEmpty());
        QVERIFY2(w->messages().isEmpty(), qPrintable(w->messages().value(0).text));
    }

    void steeringAddsOnce_data()
    {
        QTest::addColumn<QList<bool>>("ticks");
        QTest::addColumn<bool>("steered");
        QTest::newRow("tick, untick, tick") << QList<bool>{true, false, true} << true;
        QTest::newRow("ticked at three Applies") << QList<bool>{true, true, true} << true;
        QTest::newRow("tick, untick: the steering goes") << QList<bool>{true, false} << false;
        QTest::newRow("untick, tick, untick, tick") << QList<bool>{false, true, false, true} << true;
        QTest::newRow("never ticked") << QList<bool>{false, false} << false;
    }

    // The steering box with an Apply after each toggle: the rear output
    // ends at its base delay plus the steering delay once when the last
    // Apply had the box ticked, at its base when it had it unticked.
    void steeringAddsOnce()
    {
        QFETCH(QList<bool>, ticks);
        QFETCH(bool, steered);
        w->twoProcessors();
        QVERIFY(w->openPage());
        // One 816 for both rows (the steering reaches the 16-output types).
        GradientPageWindow::Pick(w->cell<QComboBox>(0, kGradCommitProcessor), QStringLiteral("Front"));
        GradientPageWindow::Pick(w->cell<QComboBox>(1, kGradCommitProcessor), QStringLiteral("Front"));
        const int rearIndex = GradientCommitEntryOutput(w->cell<QComboBox>(1, kGradCommitOutput));
        QCOMPARE(rearIndex, 1);
        QelChannelSettingsItem *rear = GradientCommitOutput(w->project(), QStringLiteral("Front"), rearIndex);
        QVERIFY(rear);
        rear->setdelayTimeUnit(QStringLiteral("milliseconds"));
        rear->setDelay(1.25f);
        const double steering = w->page()->GetDelayVal();
        QVERIFY(steering > 0.0);
        w->typeName(QStringLiteral("Subs"));
        for (bool tick : ticks) {
            if (w->form()->checkBox->isChecked() != tick)
                GradientPageWindow::click(w->form()->checkBox);
            QCOMPARE(w->form()->checkBox->isChecked(), tick);
            GradientPageWindow::click(w->form()->apply);
        }
        const float expected =
            steered ? 1.25f + QelMathUtils::DelayFromMilliseconds(float(steering), QStringLiteral("milliseconds"))
                    : 1.25f;
        QCOMPARE(rear->getDelay(), expected);
        QVERIFY(!rear->getIsPolarityNormal());
        GradientPageWindow::click(w->form()->cancel);
        QTRY_VERIFY(!w->insertWindow()->isVisible());
    }

    void routingByIndex_data()
    {
        QTest::addColumn<QString>("frontLabel");
        QTest::addColumn<QString>("rearLabel");
        QTest::addColumn<QString>("normalText");
        QTest::newRow("labels as made") << QString() << QString() << QString();
        QTest::newRow("both outputs renamed alike") << "Subs" << "Subs" << QString();
        QTest::newRow("rear output renamed as the placeholder") << QString() << "Select Channel" << QString();
        QTest::newRow("polarity toggle translated") << QString() << QString() << "Normale";
    }

    // The rows find their outputs by index: the front row on the
    // processor's first output, the rear row on its second, whatever the
    // outputs are labelled, and each row's list still lacks the other's
    // output; the steering goes to the rear row while the toggle is not
    // checked, whatever words it shows.
    void routingByIndex()
    {
        QFETCH(QString, frontLabel);
        QFETCH(QString, rearLabel);
        QFETCH(QString, normalText);
        QVERIFY(w->project()->CreateProcessor(QelConst::PROCESSOR_CIRROX_816, QStringLiteral("Rack")));
        QelChannelSettingsItem *first = GradientCommitOutput(w->project(), QStringLiteral("Rack"), 0);
        QelChannelSettingsItem *next = GradientCommitOutput(w->project(), QStringLiteral("Rack"), 1);
        QVERIFY(first && next);
        if (!frontLabel.isEmpty())
            first->setLabel(frontLabel);
        if (!rearLabel.isEmpty())
            next->setLabel(rearLabel);
        w->insertWindow()->UpdateProcessorList();
        QVERIFY(w->openPage());
        GradientPageWindow::Pick(w->cell<QComboBox>(0, kGradCommitProcessor), QStringLiteral("Rack"));
        GradientPageWindow::Pick(w->cell<QComboBox>(1, kGradCommitProcessor), QStringLiteral("Rack"));
        QComboBox *frontOutput = w->cell<QComboBox>(0, kGradCommitOutput);
        QComboBox *rearOutput = w->cell<QComboBox>(1, kGradCommitOutput);
        QCOMPARE(GradientCommitEntryOutput(frontOutput), 0);
        QCOMPARE(GradientCommitEntryOutput(rearOutput), 1);
        QCOMPARE(frontOutput->currentText(), first->getLabel());
        QCOMPARE(rearOutput->currentText(), next->getLabel());
        for (int i = 1; i < frontOutput->count(); ++i)
            QVERIFY(frontOutput->itemData(i, Qt::UserRole + 1).toInt() != 1);
        for (int i = 1; i < rearOutput->count(); ++i)
            QVERIFY(rearOutput->itemData(i, Qt::UserRole + 1).toInt() != 0);
        if (!w->form()->checkBox->isChecked())
            GradientPageWindow::click(w->form()->checkBox);
        if (!normalText.isEmpty())
            w->form()->normal->setText(normalText);
        QVERIFY(!w->form()->normal->isChecked());
        QSignalSpy relayed(w->insertWindow(), &QelFlownLSInsert::DelayCheckBoxClicked);
        w->typeName(QStringLiteral("Subs"));
        GradientPageWindow::click(w->form()->apply);
        QCOMPARE(relayed.count(), 1);
        QCOMPARE(relayed.at(0).at(2).toString(), QStringLiteral("Rack"));
        QCOMPARE(relayed.at(0).at(3).toString(), next->getLabel());
        QCOMPARE(relayed.at(0).at(5).toString(), first->getLabel());
        QelGradientLoudSpeakerArray *array = w->gradient(QStringLiteral("Subs"));
        QVERIFY(array);
        QCOMPARE(array->getRearOutputChannel(), next->getLabel());
        QCOMPARE(array->getLsSystemelement().at(1)->getOutputChannel(), first->getLabel());
        GradientPageWindow::click(w->form()->cancel);
        QTRY_VERIFY(!w->insertWindow()->isVisible());
        if (!normalText.isEmpty())
            w->form()->normal->setText(QStringLiteral("Normal"));
    }

    // Cancel after Apply: the array stays with its scene object, the page
    // is no longer applied, the snapshot and the preview are gone.
    void cancelAfterApply()
    {
        QVERIFY(w->openPage());
        w->typeName(QStringLiteral("Subs"));
        GradientPageWindow::click(w->form()->apply);
        QVERIFY(w->gradient(QStringLiteral("Subs")));
        GradientPageWindow::click(w->form()->cancel);
        QTRY_VERIFY(!w->insertWindow()->isVisible());
        QVERIFY(!QelGradientLSInsert::isAppliedButtonClicked);
        QVERIFY(!w->page()->revertLsArray);
        QVERIFY(!w->preview());
        QVERIFY(w->gradient(QStringLiteral("Subs"))->GetModelObject());
        QVERIFY(w->project()->loudspeakerObjects.contains(QStringLiteral("Subs")));
    }

    // The default name: the counter plus one, past every name taken.
    void defaultName()
    {
        QCOMPARE(GradientPageWindow::page()->defaultGradientLsName(), QStringLiteral("Gradient Flown Subwoofer Array 1"));
        w->project()->gradientCount = 2;
        QCOMPARE(GradientPageWindow::page()->defaultGradientLsName(), QStringLiteral("Gradient Flown Subwoofer Array 3"));
        w->fileOther(w->project()->flownArrays, QStringLiteral("Gradient Flown Subwoofer Array 3"));
        QCOMPARE(GradientPageWindow::page()->defaultGradientLsName(), QStringLiteral("Gradient Flown Subwoofer Array 4"));
        QVERIFY(w->openPage());
        QCOMPARE(w->nameField()->text(), QStringLiteral("Gradient Flown Subwoofer Array 4"));
    }

    // The project refuses the scene object (a locked layer): its own
    // message, the record out of the map and deleted, the counter back, the
    // page not applied, X focused; unlocked, the same Apply adds.
    void refusedByTheProject()
    {
        QVERIFY(w->openPage());
        w->typeName(QStringLiteral("Subs"));
        w->f->FirstLayer()->SetLockLayer(true);
        const int counter = w->project()->gradientCount;
        const int undo = w->undoCount();
        QSignalSpy inserted(w->page(), &QelGradientLSInsert::gradientLoudspeakerInserted);
        GradientPageWindow::click(w->form()->apply);
        QCOMPARE(w->messages().size(), 1);
        QCOMPARE(w->messages().at(0).text, QStringLiteral("Objects cannot be inserted in Locked layer"));
        QVERIFY(w->project()->gradientArrays.isEmpty());
        QCOMPARE(w->project()->gradientCount, counter);
        QCOMPARE(w->undoCount(), undo);
        QCOMPARE(inserted.count(), 0);
        QVERIFY(!w->page()->appliedLsArray);
        QVERIFY(!QelGradientLSInsert::isAppliedButtonClicked);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w->form()->xRefPos));
        w->f->FirstLayer()->SetLockLayer(false);
        GradientPageWindow::click(w->form()->apply);
        QVERIFY(w->gradient(QStringLiteral("Subs")));
        QCOMPARE(w->project()->gradientCount, counter + 1);
    }

    // Filing under a name already filed: one entry, the new record; the
    // one it replaced is left alone.
    void fileReplacesTheEntry()
    {
        w->fileOther(w->project()->gradientArrays, QStringLiteral("Same"));
        QelSystemLoudSpeakerArray *first = w->project()->gradientArrays.value(QStringLiteral("Same"));
        auto *anchor = new QelSystemLoudSpeakerAnchor(QStringLiteral("Same"), QStringLiteral("Other"), 0, 0, 0, 0, 0, 0,
                                                      false, true, QelFactorofSafetyStandard(0), QelPickupPoints(0));
        w->others.emplace_back(new QelSystemLoudSpeakerArray(anchor, {}, {}));
        AddGradientArrayToMap(w->project(), w->others.back().get());
        QCOMPARE(w->project()->gradientArrays.count(QStringLiteral("Same")), 1);
        QCOMPARE(w->project()->gradientArrays.value(QStringLiteral("Same")), w->others.back().get());
        QCOMPARE(first->getAnchor()->getName(), QStringLiteral("Same"));
        AddGradientArrayToMap(w->project(), nullptr);
        AddGradientArrayToMap(nullptr, w->others.back().get());
        QCOMPARE(w->project()->gradientArrays.size(), 1);
    }

    // The Return key runs the gradient page's OK.
    void returnKeyAdds()
    {
        QVERIFY(w->openPage());
        w->typeName(QStringLiteral("By Key"));
        QTest::keyClick(w->insertWindow(), Qt::Key_Return);
        QTRY_VERIFY(!w->insertWindow()->isVisible());
        QVERIFY(w->gradient(QStringLiteral("By Key")));
    }

};

QTEST_MAIN(TestGradientInsertCommit)
#include "tst_gradient_insert_commit.moc"
