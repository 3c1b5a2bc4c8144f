// Test helper for the main window's inventory: the window with its default
// project, shown at a fixed size, every message box answered and recorded
// through the hook, opened help pages recorded, never the network; scene
// objects placed on layers and drawn into the model views as the insert and
// delete commands do, so that the views' own actor signals reach the window;
// and the rows that the loudspeaker, microphone and processor operations of
// the window add, written as those operations write them. A program whose
// cases share the one window starts each case with StartNextCase.
#pragma once

#include "tests/MainWindow/WindowStartingState.h"
#include "tests/Systems/SystemObjectFixture.h"

#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelObjectFactory.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Layers/QelReturnValue.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelHomePage.h"
#include "MainWindow/QelInventoryBoxes.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelNetworkCheck.h"
#include "MainWindow/QelUrlOpener.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelHomePage.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTableWidget>
#include <QTest>
#include <QUrl>

#include <memory>
#include <vector>

struct InventoryWindow
{
    std::unique_ptr<QelHomePage> window;
    QelProject *project = nullptr;
    QList<QelShownMessage> shown;
    QList<QUrl> opened;

    // What a case could see of the window as it was built.
    WindowStartingState::AsBuilt asBuilt;

    InventoryWindow()
    {
        SetHooks();
        window.reset(new QelHomePage(nullptr));
        project = window->currentProject;
        RestThePointer();
        window->resize(1400, 900);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("InventoryWindow: the window was not exposed");
        // Editors and Control need the keyboard focus a user's window has.
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("InventoryWindow: the window did not become active");
        // Once the loop runs the inventory page is in front.
        QTest::qWait(20);
        window->ui->InventoryExpressTab->setCurrentWidget(window->ui->tab);
        QApplication::processEvents();
        asBuilt = WindowStartingState::Take(window.get());
    }

    ~InventoryWindow()
    {
        window.reset();
        QelProjectManager::DeleteInstance();
        QelMessageBox::SetHook({});
        QelUrlOpener::SetHook({});
        QelNetworkCheck::SetHook([] { return false; });
    }

    InventoryWindow(const InventoryWindow &) = delete;
    InventoryWindow &operator=(const InventoryWindow &) = delete;

    Ui_QelHomePage *ui() const { return window->ui; }

    // Every message box answered (Yes to questions, Ok otherwise) and
    // recorded, help pages recorded, the network never reached.
    void SetHooks()
    {
        QelNetworkCheck::SetHook([] { return false; });
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            shown << message;
            return message.kind == QEL_MESSAGE_QUESTION ? QMessageBox::Yes : QMessageBox::Ok;
        });
        QelUrlOpener::SetHook([this](const QUrl &url) {
            opened << url;
            return true;
        });
    }

    // The pointer rests outside the window, as a user's does before
    // reaching for it: a page that appears under a resting pointer is
    // entered, and entering an object's settings locks the side bar's tools.
    static void RestThePointer()
    {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            QCursor::setPos(screen->geometry().bottomRight());
    }

    // The window as a user leaves it before the next case (see
    // WindowStartingState::Restore), the pointer at rest, the window active,
    // the hooks as set at the start, nothing shown or opened remembered;
    // the window painted once, at the next pass after all that (taking the
    // activation back repaints it whole otherwise). Fails the case (and
    // names what differs) unless the window is then as it was built.
    void StartNextCase()
    {
        {
            const WindowStartingState::PaintsHeld held{window.get()};
            SetHooks();
            project = WindowStartingState::Restore(window.get(), asBuilt);
            RestThePointer();
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window.get()));
            QApplication::processEvents();
            shown.clear();
            opened.clear();
        }
        WindowStartingState::Check(window.get(), asBuilt);
    }

    // Every project goes but a new, empty one, which the window shows with
    // an empty inventory; nothing shown is remembered (one window serving
    // many cases).
    void ShowFreshProject()
    {
        project = WindowStartingState::FreshProject(window.get());
        shown.clear();
    }

    QelLayer *FirstLayer() const { return project->layerManager->GetLayerWithName("Layer 0"); }

    QelLayer *NewLayer()
    {
        QelReturnValue result;
        return project->layerManager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
    }

    static QelCanvasManager *Canvases() { return QelCanvasManager::GetCanvasManager(nullptr); }

    // The object goes onto the layer and is drawn, as an insertion does
    // (draw false: the caller draws several at once).
    QelObject *Place(QelObject *object, const QString &name, QelLayer *layer = nullptr, bool initialize = true,
                     bool draw = true)
    {
        QelLayer *holder = layer ? layer : FirstLayer();
        object->SetName(name);
        object->SetLayer(holder);
        object->SetConversionFactor(1.0);
        if (initialize) {
            object->Initialize();
            object->CalculateFaces();
            object->ComputeFaceNormals();
        }
        holder->InsertObject(object);
        if (draw)
            Canvases()->Render(false, false, false);
        return object;
    }

    QelObject *Venue(QEL_OBJECT_TYPE kind, const QString &name, QelLayer *layer = nullptr)
    {
        return Place(QelObjectFactory::CreateObject(kind, false), name, layer);
    }

    // A free drawing of a unit square, closed or open.
    QelObject *FreeDrawing(const QString &name, bool closed, QelLayer *layer = nullptr)
    {
        auto *drawing = static_cast<QelFreeDraw *>(QelObjectFactory::CreateObject(QEL_FREE_DRAW, false));
        drawing->AddPoints({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, closed);
        return Place(drawing, name, layer);
    }

    // The objects grouped by the project's command (which draws the group).
    QelObject *Group(const QList<QelObject *> &members, const QString &name)
    {
        QelLayer *layer = members.first()->GetLayer();
        const std::vector<QelObject *> before = layer->GetObjectList();
        for (QelObject *member : members)
            project->AddToPickedList(member->GetObjectGUID(), member == members.first());
        if (project->GroupPickedObjects() != 0)
            return nullptr;
        project->HighLightActors(false);
        project->setPickedIdList({});
        for (QelObject *object : layer->GetObjectList()) {
            if (QelObjectAssembly::IsGroupKind(object->GetPrimitiveType())
                && std::find(before.begin(), before.end(), object) == before.end()) {
                // The group reaches the window again under its name.
                Redraw(object, [&] { object->SetName(name); });
                return object;
            }
        }
        return nullptr;
    }

    // Takes the object's actors out of the views, changes it, draws it again.
    template <typename Change>
    void Redraw(QelObject *object, Change change)
    {
        Canvases()->ClearByPrimitiveIds({object->GetObjectGUID()});
        change();
        Canvases()->Render(true, false, false);
    }

    // What the delete command does: out of the views, then out of the project.
    void Delete(QelObject *object)
    {
        Canvases()->ClearByPrimitiveIds({object->GetObjectGUID()});
        project->DeleteObject(object, false);
    }

    // A loudspeaker system (with a record of the kind), a flat 1 m square
    // from x, placed and drawn. Filed, it is in the project's maps before
    // the views draw it, as an insertion files it: its row is then the
    // insertion's to add (AddRow or UpdateLoudspeaker). Unfiled, it reaches
    // the views as an undo or an ungrouping brings a system back, and the
    // window files and lists it when model view 0 announces it.
    QelSystemObject *System(const QString &name, SystemKind kind, QelLayer *layer = nullptr, double x = 0.0,
                            bool draw = true, bool filed = true)
    {
        auto *object = new QelSystemObject();
        object->SetIsLoudspeaker(true);
        object->setSpeakerType(SpeakerTypeOf(kind));
        object->setIsKOL(kind == SystemKind::Column);
        object->SetInput(Box(x, x + 1.0, 0.0, 1.0, 0.0, 0.0));
        QelSystemLoudSpeakerArray *record = NewRecord(kind, name);
        record->SetInventoryType(InventoryTypeOf(kind));
        object->ConnectToLsArray(record);
        if (filed) {
            project->loudspeakerObjects.insert(name, object);
            MapOf(project, kind).insert(name, record);
        }
        Place(object, name, layer, false, draw);
        return object;
    }

    QelSystemObject *Microphone(const QString &name, QelLayer *layer = nullptr, double x = 0.0)
    {
        QelLayer *holder = layer ? layer : FirstLayer();
        auto *object = new QelSystemObject();
        object->SetIsLoudspeaker(false);
        object->setSpeakerType(QEL_SPEAKER_MICROPHONE);
        object->SetInput(Box(x, x + 0.2, 0.0, 0.2, 0.0, 0.2));
        // The insert window files the record before the object is drawn.
        project->microphones.insert(name, new QelMicrophone(name, 2, holder->GetGUID(), float(x), 0.0f, 0.0f));
        Place(object, name, holder, false);
        return object;
    }

    // A row as the loudspeaker, microphone or processor operations add it.
    static void AddRow(QTableWidget *table, const QString &name, const QString &type = QString())
    {
        const bool wasBlocked = table->blockSignals(true);
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, 0, new QTableWidgetItem(name));
        if (table->columnCount() > 1)
            table->setItem(row, 1, new QTableWidgetItem(type));
        table->blockSignals(wasBlocked);
    }

    // Double-clicks the name cell of the row, types the text over it and
    // commits with Return, as a user renames in place. The editor is the one
    // the table opened on that cell, not whichever line edit its viewport
    // holds first.
    static void RenameInPlace(QTableWidget *table, int row, const QString &text)
    {
        QTableWidgetItem *cell = table->item(row, 0);
        QVERIFY(cell);
        table->scrollToItem(cell);
        const QModelIndex index = table->model()->index(row, 0);
        const QRect rect = table->visualItemRect(cell);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QPointer<QLineEdit> editor;
        QTRY_VERIFY_WITH_TIMEOUT((editor = qobject_cast<QLineEdit *>(table->indexWidget(index))) && editor->isVisible(),
                                 15000);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
        QCOMPARE(editor->text(), text);
        QTest::keyClick(editor, Qt::Key_Return);
        // Return commits and closes the editor; the table lets it go.
        QTRY_VERIFY2_WITH_TIMEOUT(!table->indexWidget(index) && (editor.isNull() || !editor->isVisible()),
                                  qPrintable(QStringLiteral("editor still open, holding \"%1\", focus %2, window active %3")
                                                 .arg(editor ? editor->text() : QString())
                                                 .arg(editor && editor->hasFocus())
                                                 .arg(table->window()->isActiveWindow())),
                                  15000);
    }

    static int RowOf(const QTableWidget *table, const QString &name)
    {
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, 0) && table->item(row, 0)->text() == name)
                return row;
        }
        return -1;
    }

    static QStringList Names(const QTableWidget *table)
    {
        QStringList names;
        for (int row = 0; row < table->rowCount(); ++row)
            names << (table->item(row, 0) ? table->item(row, 0)->text() : QString());
        return names;
    }

    static QList<int> Widths(const QTableWidget *table)
    {
        QList<int> widths;
        for (int column = 0; column < table->columnCount(); ++column)
            widths << table->columnWidth(column);
        return widths;
    }

    // A click on a geometry row's box where the table draws it, the row
    // scrolled into view first.
    static void ClickBox(QTableWidget *table, const QTableWidgetItem *box)
    {
        QVERIFY(box && box->tableWidget() == table);
        QVERIFY(table->isVisible());
        table->scrollToItem(box);
        const QRect place = QelInventoryBoxes::Rect(table, box->row(), box->column());
        QVERIFY(table->viewport()->rect().contains(place));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, place.center());
        QApplication::processEvents();
    }

    void Screenshot(QWidget *widget, const QString &file) const
    {
        const QString shots = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            widget->grab().save(QDir(shots).filePath(file));
    }
};
