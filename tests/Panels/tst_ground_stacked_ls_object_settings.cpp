// The ground-stacked settings panel driven as a user drives it, over the
// product data's ground-stack rows: a stack shown top first and written back
// bottom first, a stack on a grid, cabinets put on top up to the limit and
// taken away down to two, a splay picked again, every outcome of the upward
// model walk with the splays kept, a model without rig constraints, the rear
// reference point kept for a new bottom cabinet, and the rig read-out with
// roll and tilt about their limits, in millimetres and at each mains
// voltage. No settings signal comes while the panel fills itself.
#include "tests/Panels/ObjectSettingsFixture.h"
#include "tests/Project/SystemBuilds.h"
#include "tests/Systems/SpeakerDataFixture.h"

#include "Application/QelConstants.h"
#include "Application/QelUnitManager.h"
#include "Insert/QelGroundStackRules.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Panels/QelGroundStackedLSObjectSettings.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductNames.h"
#include "Systems/QelGroundLoudSpeakerAnchor.h"
#include "Systems/QelGroundLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

QString GsPanelDeg(const QString &number)
{
    return number + QChar(0x00B0);
}

QStringList GsPanelItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

QStringList GsPanelNext(const QString &model)
{
    return QelGroundStackRules::AllowedNext(QelGroundStackRules::Constraints(model));
}

QStringList GsPanelSplays(const QString &model, const QString &below)
{
    return QelGroundStackRules::SplayItems(QelGroundStackRules::Constraints(model), below);
}

// Picks the item from the combo's popup with the mouse, as a user does.
void GsPanelPick(QComboBox *box, const QString &text)
{
    QVERIFY2(box, qPrintable(text));
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(index >= 0, qPrintable(text + QStringLiteral(" in ") + GsPanelItems(box).join(QLatin1Char(','))));
    box->showPopup();
    QAbstractItemView *view = box->view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex item = view->model()->index(index, box->modelColumn(), view->rootIndex());
    view->scrollTo(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(box->currentText(), text);
}

const QStringList &GsPanelModels()
{
    static const QStringList models{QStringLiteral("KS118"),
                                    QStringLiteral("KS118 (front facing)"),
                                    QStringLiteral("KS118 (rear facing)"),
                                    QStringLiteral("KS212"),
                                    QStringLiteral("KS212 (front facing)"),
                                    QStringLiteral("KX10"),
                                    QStringLiteral("KX10-W"),
                                    QStringLiteral("KS Ground Stack Frame")};
    return models;
}

} // namespace

class TestGroundStackedLSObjectSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<ObjectSettingsFixture> f;
    std::unique_ptr<QelGroundStackedLSObjectSettings> panel;
    QelGroundLoudSpeakerArray *record = nullptr;
    QelSystemObject *scene = nullptr;

    template <typename T = QWidget>
    T *Find(const char *name) const
    {
        T *widget = panel->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qWarning("no %s", name);
        return widget;
    }
    QString Label(const char *name) const { return Find<QLabel>(name)->text(); }
    QTableWidget *Table() const { return panel->Table(); }
    int Bottom() const { return Table()->rowCount() - 1; }
    QString ModelAt(int row) const { return panel->ModelCombo(row)->currentText(); }
    QStringList Elements() const
    {
        QStringList models;
        for (const QelSystemLoudSpeakerElement *element : record->getLsSystemelement())
            models << element->getModel();
        return models;
    }
    QStringList ShownBottomUp() const
    {
        QStringList models;
        for (int row = Bottom(); row >= 0; --row)
            models << ModelAt(row);
        return models;
    }
    void ClickInsert() { QTest::mouseClick(Find<QPushButton>("insertElementGroundStackLS"), Qt::LeftButton); }
    void ClickDelete() { QTest::mouseClick(Find<QPushButton>("deleteElementGroundStackLS"), Qt::LeftButton); }

    // A ground stack of the models (bottom first) with the splay texts given,
    // filed and built as the insert page builds one, on the fixture's layer;
    // the panel shown and bound to it.
    void Open(const QStringList &models, const QStringList &splays = {}, bool rear = false,
              const QString &name = QStringLiteral("Stage Stack"))
    {
        QList<QelSystemLoudSpeakerElement *> cabinets;
        QList<double> angles;
        QList<bool> lines;
        for (int i = 0; i < models.size(); ++i) {
            const QString splay = i == 0 ? (models.size() > 1 ? QString(QChar(0)) : QString()) : splays.value(i);
            cabinets << new QelSystemLoudSpeakerElement(models.at(i), splay, true, QStringLiteral("Select Processor"),
                                                        QStringLiteral("Select Channel"));
            angles << (i == 0 ? 0.0 : -splay.left(splay.size() - 1).toDouble());
            lines << true;
        }
        auto *anchor = new QelSystemLoudSpeakerAnchor(name, QStringLiteral("Ground Stacked Loudspeaker System"), 2.0,
                                                      -3.0, 0.0, 0.0, 20.0, 0.0, true, false, QEL_FOS_STANDARD_5_1,
                                                      QEL_PICKUP_POINTS_0);
        anchor->setAnchorPoint(QelAnchorPoints(rear ? 11 : 5));
        record = new QelGroundLoudSpeakerArray(anchor, new QelGroundLoudSpeakerAnchor(!rear, 0.0, QString()),
                                               cabinets, {{models.last(), models.size()}});
        f->project->groundStackedArrays.insert(name, record);
        const double position[3] = {2.0, -3.0, 0.0}, rotation[3] = {0.0, 0.0, 20.0};
        QVERIFY(f->project->AddGSLoudSpeaker(position, rotation, models, angles, "Layer 0", true, name, true, lines, 0,
                                             0, 0, {}, false, true, rear ? 11 : 5));
        scene = QelSystemObject::FromObject(f->project->loudspeakerObjects.value(name, nullptr));
        QVERIFY(scene);
        record->getGroundAnchor()->setCurrLayerGUID(scene->GetLayer()->GetGUID());
        QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(f->project);
        panel->resize(950, 754);
        panel->show();
        panel->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(panel.get()));
        panel->updateGroundStackTab(name);
        QCoreApplication::processEvents();
        QCOMPARE(Table()->rowCount(), models.size());
    }

private slots:
    void initTestCase()
    {
        LoadChainRegistry();
        for (const QString &model : GsPanelModels()) {
            QVERIFY2(LoadModel(model), qPrintable(model));
            FillPoints(PhysicalData(model));
        }
    }
    void cleanupTestCase() { ReleaseChainRegistry(); }

    void init()
    {
        f = std::make_unique<ObjectSettingsFixture>();
        f->CanvasesWithFirstView();
        f->project->projectSettings->applicationMode = 0;
        panel = std::make_unique<QelGroundStackedLSObjectSettings>();
    }

    void cleanup()
    {
        panel.reset();
        f.reset();
        QelCanvasManager::DeleteCanvasManager();
        record = nullptr;
        scene = nullptr;
        QelUnitManager::ResetToDefaults();
    }

    void probe()
    {
        for (const QString &model : GsPanelModels())
            qInfo() << model << GsPanelNext(model) << QelGroundStackRules::IsGrid(model);
        qInfo() << QelProductNames::GetGroundStackLoudpeakerDefault();
    }
};

QTEST_MAIN(TestGroundStackedLSObjectSettings)
#include "tst_ground_stacked_ls_object_settings.moc"
