// The default-loudspeaker dialog: the model list it offers (the placeholder,
// then the installed single loudspeakers), the missing model's line, and its
// modal run answered as a user would, through the hook and through the real
// event loop: OK takes only a real model, Cancel and closing choose none.
// Its preview: one object in the project's single-loudspeaker slot, drawn in
// the borrowed insert preview view, following model changes and gone when
// the dialog closes; its keys and its drag.
#include "tests/Project/InsertionFixture.h"
#include "tests/Systems/SpeakerDataFixture.h"

#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCanvasManager.h"
#include "Panels/QelDefaultLSInsert.h"
#include "Project/QelProject.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <vtkActor.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdlib>
#include <memory>

namespace {

// Installed single loudspeakers the dialog offers: their model files under
// their own prefixes.
QStringList DefaultLsInstallOffered(int count)
{
    const QelProductDefinition &d = def();
    const QString folder = QelUISettings::GetInstance()->getAppSpeakerDataDir();
    QDir().mkpath(folder);
    QStringList names;
    for (const QString &name : d.List(QStringLiteral("individual"))) {
        const QelProductModel *m = d.Model(name);
        if (names.size() == count || !m || m->FilePrefix().isEmpty() || d.individualExclusionNames.contains(name) ||
            d.individualExclusionFileNames.contains(m->FilePrefix()))
            continue;
        QFile file(QDir(folder).filePath(m->FilePrefix() + QStringLiteral(".obj")));
        if (file.open(QIODevice::WriteOnly) && file.write("v 0 0 0\n") > 0)
            names << name;
    }
    return names;
}

void DefaultLsRemoveInstalled()
{
    QDir(QelUISettings::GetInstance()->getAppSpeakerDataDir()).removeRecursively();
}

QComboBox *DefaultLsCombo(QelDefaultLSInsert &d)
{
    return d.findChild<QComboBox *>(QStringLiteral("speakerModelComboBox"));
}

void DefaultLsClick(QelDefaultLSInsert &d, const char *button)
{
    QTest::mouseClick(d.findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
}

// Whether the view's scene holds the actor.
bool DefaultLsShows(QelModelSpaceView *view, vtkActor *actor)
{
    vtkRenderer *renderer = view ? view->GetCurrentRenderer() : nullptr;
    return renderer && actor && renderer->HasViewProp(actor);
}

// The view rendered, with the object's actors hidden when hidden is given.
QImage DefaultLsRender(QelModelSpaceView *view, QelSystemObject *hidden)
{
    if (hidden) {
        for (vtkActor *actor : hidden->GetViewPort1ActorList())
            actor->VisibilityOff();
    }
    view->renderWindow()->Render();
    const QImage image = view->grabFramebuffer();
    if (hidden) {
        for (vtkActor *actor : hidden->GetViewPort1ActorList())
            actor->VisibilityOn();
        view->renderWindow()->Render();
    }
    return image;
}

} // namespace

class TestDefaultLSInsert : public QObject
{
    Q_OBJECT

    QStringList offered;
    std::unique_ptr<InsertionFixture> f;

    QelSystemObject *preview() const { return f->project->GetIndividualObjectForPreview(); }
    // The offered models' data and meshes, which the preview is built from:
    // only models a loudspeaker can be built of are offered.
    void loadOffered()
    {
        const double boxMin[3] = {-400.0, -200.0, -150.0}, boxMax[3] = {0.0, 200.0, 150.0};
        for (const QString &model : offered)
            QVERIFY2(LoadModel(model, boxMin, boxMax), qPrintable(model));
    }
    static QelModelSpaceView *insertView() { return QelCanvasManager::GetCanvasManager(nullptr)->previewForFlownInsert; }

private slots:
    void init()
    {
        offered = DefaultLsInstallOffered(3);
        f.reset(new InsertionFixture);
        loadOffered();
        // The canvas manager with its shared insert preview view, as at start-up.
        QelCanvasManager::GetCanvasManager(nullptr);
    }
    void cleanup()
    {
        QelDefaultLSInsert::SetRunHook({});
        f.reset();
        DefaultLsRemoveInstalled();
        QDir(QDir(QelUISettings::GetInstance()->getAppDataLocalDir()).filePath(QStringLiteral("Development Speaker Data")))
            .removeRecursively();
    }

    void offersTheInstalledModels()
    {
        QCOMPARE(offered.size(), 3);
        QelDefaultLSInsert dialog;
        QStringList entries;
        for (int i = 0; i < DefaultLsCombo(dialog)->count(); ++i)
            entries << DefaultLsCombo(dialog)->itemText(i);
        QCOMPARE(entries.first(), QStringLiteral("Select Loudspeaker"));
        QCOMPARE(QSet<QString>(entries.begin() + 1, entries.end()), QSet<QString>(offered.begin(), offered.end()));
        QCOMPARE(dialog.ModelCount(), 4);
        QCOMPARE(DefaultLsCombo(dialog)->currentIndex(), 1);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Default Loudspeaker"));

        dialog.SetLSName(QStringLiteral("KX Nowhere"));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("missingTextLabel"))->text(),
                 QStringLiteral("Loudspeaker model 'KX Nowhere' not found."));
        loadOffered();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.CreateAndUpdatePreview();
        QVERIFY(preview());
        QApplication::processEvents();
        // Refresh fits the view to the model, as a user's click does.
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("refresh")), Qt::LeftButton);
        const QString shot = QDir(QString::fromLocal8Bit(qgetenv("KELD_TEST_HOME"))).filePath("default-ls-insert.png");
        QVERIFY(dialog.grab().save(shot));
        qInfo("screenshot: %s", qPrintable(shot));
    }

    // A model installed with its physical data but no mesh (its model file
    // holds no geometry) would be picked and then left out of the open: it
    // is not offered; the others are.
    void offersOnlyModelsThatCanBeBuilt()
    {
        QCOMPARE(offered.size(), 3);
        QVERIFY(LoadDataOnly(offered.at(1)));
        QVERIFY(QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(offered.at(1)));
        QVERIFY(!QelSystemObjectManager::GetCurrentInstance()->CanBuildModel(offered.at(1)));
        QelDefaultLSInsert dialog;
        QStringList entries;
        for (int i = 0; i < DefaultLsCombo(dialog)->count(); ++i)
            entries << DefaultLsCombo(dialog)->itemText(i);
        QCOMPARE(entries.first(), QStringLiteral("Select Loudspeaker"));
        QCOMPARE(QSet<QString>(entries.begin() + 1, entries.end()), (QSet<QString>{offered.at(0), offered.at(2)}));
        QCOMPARE(dialog.ModelCount(), 3);
    }

    // The preview fitted to the loudspeaker without a click on Refresh,
    // whether it was built with the dialog shown or before the run, the
    // model then picked in the shown dialog: the cabinet covers a good part
    // of the view. The render is saved in the test's home for a look.
    void previewFittedWithoutRefresh_data()
    {
        QTest::addColumn<bool>("builtHidden");
        QTest::newRow("built shown") << false;
        QTest::newRow("built before the run") << true;
    }
    void previewFittedWithoutRefresh()
    {
        QFETCH(bool, builtHidden);
        QelDefaultLSInsert dialog;
        loadOffered();
        QVERIFY(insertView()->InitializeCanvas(QEL_CANVAS_POSITION_FIRST));
        if (builtHidden) {
            dialog.CreateAndUpdatePreview();
            dialog.SelectModel(0);
        }
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        if (builtHidden) {
            DefaultLsCombo(dialog)->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(DefaultLsCombo(dialog), Qt::Key_Down);
            QCOMPARE(DefaultLsCombo(dialog)->currentIndex(), 1);
        } else {
            dialog.CreateAndUpdatePreview();
        }
        QApplication::processEvents();
        QTest::qWait(20);
        QelSystemObject *object = preview();
        QVERIFY(object);
        QVERIFY(DefaultLsShows(insertView(), object->GetActor()));
        const QImage shown = DefaultLsRender(insertView(), nullptr);
        const QImage without = DefaultLsRender(insertView(), object);
        QVERIFY(!shown.isNull());
        QCOMPARE(without.size(), shown.size());
        const QString shot = QDir(QString::fromLocal8Bit(qgetenv("KELD_TEST_HOME")))
                                 .filePath(builtHidden ? QStringLiteral("default-ls-fit-picked.png")
                                                       : QStringLiteral("default-ls-fit-built.png"));
        QVERIFY(shown.save(shot));
        qInfo("screenshot: %s", qPrintable(shot));
        int drawn = 0;
        for (int yy = 0; yy < shown.height(); ++yy) {
            for (int xx = 0; xx < shown.width(); ++xx) {
                const QColor a = shown.pixelColor(xx, yy), b = without.pixelColor(xx, yy);
                if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 30)
                    ++drawn;
            }
        }
        const int pixels = shown.width() * shown.height();
        QVERIFY2(drawn * 20 > pixels, qPrintable(QStringLiteral("%1 of %2").arg(drawn).arg(pixels)));
    }

    // One preview object across model changes: the placeholder takes the
    // model out of the view and keeps the object, a model puts the new one
    // in it; the view is the shared insert preview view, inside the dialog.
    void previewFollowsTheModel()
    {
        QelDefaultLSInsert dialog;
        loadOffered();
        QVERIFY(!dialog.PreviewView());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.CreateAndUpdatePreview();
        QelSystemObject *object = preview();
        QVERIFY(object);
        QCOMPARE(dialog.PreviewView(), insertView());
        QVERIFY(dialog.isAncestorOf(insertView()));
        QVERIFY(DefaultLsShows(insertView(), object->GetActor()));
        const QString first = DefaultLsCombo(dialog)->currentText();
        QCOMPARE(object->GetLsArray()->getLsSystemelement().first()->getModel(), first);

        DefaultLsCombo(dialog)->setCurrentIndex(0);
        QCOMPARE(preview(), object);
        QVERIFY(!DefaultLsShows(insertView(), object->GetActor()));

        for (int index : {2, 3, 1}) {
            DefaultLsCombo(dialog)->setCurrentIndex(index);
            const QString model = DefaultLsCombo(dialog)->currentText();
            QCOMPARE(preview(), object);
            QCOMPARE(object->GetLsArray()->getLsSystemelement().size(), 1);
            QCOMPARE(object->GetLsArray()->getLsSystemelement().first()->getModel(), model);
            QMap<QString, int> counts;
            counts.insert(model, 1);
            QCOMPARE(object->GetLsArray()->getCountModel(), counts);
            QVERIFY(DefaultLsShows(insertView(), object->GetActor()));
        }
        // An insert page borrowed the view meanwhile; a second build takes
        // it back and replaces the object, never keeps two.
        QWidget page;
        auto *pageLayout = new QVBoxLayout(&page);
        pageLayout->addWidget(insertView());
        QVERIFY(!dialog.isAncestorOf(insertView()));
        dialog.CreateAndUpdatePreview();
        QVERIFY(preview());
        QVERIFY(dialog.isAncestorOf(insertView()));
        QCOMPARE(pageLayout->count(), 0);
        QVERIFY(DefaultLsShows(insertView(), preview()->GetActor()));
        dialog.ClearPreviewData();
        QVERIFY(!preview());
        // Refresh without a preview does nothing.
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("refresh")), Qt::LeftButton);
        QVERIFY(!preview());
    }

    // A later run starts without a preview (the last one dropped it): the
    // first model chosen in it builds one.
    void laterRunBuildsItsPreview()
    {
        QelDefaultLSInsert dialog;
        loadOffered();
        bool shownInRun = false;
        QelDefaultLSInsert::SetRunHook([&](QelDefaultLSInsert &d) {
            QVERIFY(!preview());
            DefaultLsCombo(d)->setCurrentIndex(2);
            shownInRun = preview() && DefaultLsShows(insertView(), preview()->GetActor());
            DefaultLsClick(d, "cancelButton");
        });
        dialog.SelectModel(0);
        QCOMPARE(dialog.Run(), 0);
        QVERIFY(shownInRun);
        QVERIFY(!preview());
    }

    // Return accepts; Enter on the keypad only with Shift; Escape and the
    // rest leave the dialog open; without a project no key does anything.
    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("withProject");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true << true;
        QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << true << false;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true << false;
        QTest::newRow("Shift+keypad Enter") << int(Qt::Key_Enter) << int(Qt::ShiftModifier | Qt::KeypadModifier)
                                            << true << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true << false;
        QTest::newRow("Return without project") << int(Qt::Key_Return) << int(Qt::NoModifier) << false << false;
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, withProject);
        QFETCH(bool, accepted);
        if (!withProject)
            f.reset();
        QelDefaultLSInsert dialog;
        const QString model = offered.value(1);
        bool openAfterKey = false;
        QelDefaultLSInsert::SetRunHook([&](QelDefaultLSInsert &d) {
            DefaultLsCombo(d)->setCurrentIndex(DefaultLsCombo(d)->findText(model));
            QTest::keyClick(&d, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            openAfterKey = d.isVisible();
        });
        QCOMPARE(dialog.Run(), accepted ? 1 : 0);
        QCOMPARE(openAfterKey, !accepted);
        QCOMPARE(dialog.GetChosenModelName(), accepted ? model : QString());
        // The placeholder is no answer, whatever the key.
        QelDefaultLSInsert::SetRunHook([&](QelDefaultLSInsert &d) {
            DefaultLsCombo(d)->setCurrentIndex(0);
            QTest::keyClick(&d, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            openAfterKey = d.isVisible();
        });
        QCOMPARE(dialog.Run(), 0);
        QVERIFY(openAfterKey);
    }

    // The left button dragged on the dialog's background moves it with the
    // pointer; the right button does not; a highlighted entry of the open
    // model list ends a drag.
    void dragging_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("moves");
        QTest::newRow("left") << int(Qt::LeftButton) << true;
        QTest::newRow("right") << int(Qt::RightButton) << false;
    }
    void dragging()
    {
        QFETCH(int, button);
        QFETCH(bool, moves);
        QelDefaultLSInsert dialog;
        dialog.move(100, 100);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QPoint start = dialog.pos();
        // Empty background beside the buttons.
        QWidget *background = dialog.findChild<QWidget *>(QStringLiteral("widget_42"));
        QVERIFY(background);
        const QPoint press(background->width() / 4, background->height() / 2);
        QTest::mousePress(background, Qt::MouseButton(button), {}, press);
        QCOMPARE(dialog.IsDragging(), moves);
        const QPoint to = background->mapTo(&dialog, press) + QPoint(30, 20);
        QMouseEvent move(QEvent::MouseMove, to, dialog.mapToGlobal(to), Qt::NoButton, Qt::MouseButton(button), {});
        QApplication::sendEvent(&dialog, &move);
        QTRY_COMPARE(dialog.pos(), start + (moves ? QPoint(30, 20) : QPoint()));
        QTest::mouseRelease(background, Qt::MouseButton(button), {}, press + QPoint(30, 20));
        QVERIFY(!dialog.IsDragging());
        if (!moves)
            return;
        QTest::mousePress(background, Qt::LeftButton, {}, press);
        QVERIFY(dialog.IsDragging());
        QComboBox *models = DefaultLsCombo(dialog);
        models->showPopup();
        QTRY_VERIFY(models->view()->isVisible());
        QTest::keyClick(models->view(), Qt::Key_Down);
        QVERIFY(!dialog.IsDragging());
        models->hidePopup();
        QTest::mouseRelease(background, Qt::LeftButton, {}, press);
    }

    void nothingInstalledOffersOnlyThePlaceholder()
    {
        DefaultLsRemoveInstalled();
        QelDefaultLSInsert dialog;
        QCOMPARE(dialog.ModelCount(), 1);
        QCOMPARE(DefaultLsCombo(dialog)->itemText(0), QStringLiteral("Select Loudspeaker"));
    }

    void answeredThroughTheHook_data()
    {
        QTest::addColumn<QString>("steps");  // p: placeholder, m: a model, o: OK, c: Cancel, x: close
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("model, OK") << "mo" << 1 << true;
        QTest::newRow("placeholder, OK stays open, then Cancel") << "poc" << 0 << false;
        QTest::newRow("placeholder, OK, model, OK") << "pomo" << 1 << true;
        QTest::newRow("model, Cancel") << "mc" << 0 << false;
        QTest::newRow("model, closed") << "mx" << 0 << false;
    }
    void answeredThroughTheHook()
    {
        QFETCH(QString, steps);
        QFETCH(int, result);
        QFETCH(bool, chosen);
        QelDefaultLSInsert dialog;
        const QString model = offered.value(1);
        QList<bool> visibleAfterOk;
        QelDefaultLSInsert::SetRunHook([&](QelDefaultLSInsert &d) {
            for (QChar step : steps) {
                if (step == 'p')
                    DefaultLsCombo(d)->setCurrentIndex(0);
                else if (step == 'm')
                    DefaultLsCombo(d)->setCurrentIndex(DefaultLsCombo(d)->findText(model));
                else if (step == 'o')
                    DefaultLsClick(d, "okButton"), visibleAfterOk << d.isVisible();
                else if (step == 'c')
                    DefaultLsClick(d, "cancelButton");
                else
                    d.close();
            }
        });
        loadOffered();
        dialog.SetLSName(QStringLiteral("KX Nowhere"));
        // As the reader does: the preview for the entry shown, then the placeholder.
        dialog.CreateAndUpdatePreview();
        QVERIFY(preview());
        dialog.SelectModel(0);
        QCOMPARE(dialog.Run(), result);
        QCOMPARE(dialog.GetChosenModelName(), chosen ? model : QString());
        QVERIFY(!dialog.isVisible());
        // Closed, cancelled or accepted: no preview object is left.
        QVERIFY(!preview());
        // OK on the placeholder leaves the dialog open.
        if (steps.startsWith(QLatin1String("po")))
            QCOMPARE(visibleAfterOk.first(), true);
    }

    void answeredInTheRealEventLoop()
    {
        QelDefaultLSInsert dialog;
        const QString model = offered.value(2);
        QTimer::singleShot(0, &dialog, [&]() {
            DefaultLsCombo(dialog)->setCurrentIndex(DefaultLsCombo(dialog)->findText(model));
            DefaultLsClick(dialog, "okButton");
        });
        QCOMPARE(dialog.Run(), 1);
        QCOMPARE(dialog.GetChosenModelName(), model);

        // A second run, cancelled: nothing chosen, and the dialog is still there.
        QTimer::singleShot(0, &dialog, [&]() { DefaultLsClick(dialog, "cancelButton"); });
        QCOMPARE(dialog.Run(), 0);
        QVERIFY(dialog.GetChosenModelName().isEmpty());
    }
};

QTEST_MAIN(TestDefaultLSInsert)
#include "tst_default_ls_insert.moc"
