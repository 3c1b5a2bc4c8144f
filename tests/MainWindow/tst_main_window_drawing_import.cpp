// File > Import of the main window, driven as a user drives it: the file
// chosen through the file-dialog hook, the replace question answered through
// the message hook, the import options set and Import clicked. Small
// hand-written DXF drawings (LINE and LWPOLYLINE) give the limits; the
// project's grid, the venue limiter, the views' zoom, the drawing layers,
// the working-folder copy and every message are checked.
#include "tests/MainWindow/CanvasCallLog.h"
#include "tests/MainWindow/InventoryWindow.h"

#include "Application/QelVenueLimiter.h"
#include "Import/Window/QelImportGraphics.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelFileDialog.h"
#include "Project/QelGridLimits.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QDateTime>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <new>

#include <sys/stat.h>

namespace {

QByteArray dxfDrawingImport(const QList<QByteArray> &entities)
{
    QByteArray text = "0\nSECTION\n2\nENTITIES\n";
    for (const QByteArray &entity : entities)
        text += entity;
    return text + "0\nENDSEC\n0\nEOF\n";
}

QByteArray lineDrawingImport(double x0, double y0, double x1, double y1)
{
    return QByteArray("0\nLINE\n8\n0\n10\n") + QByteArray::number(x0) + "\n20\n" + QByteArray::number(y0)
           + "\n30\n0\n11\n" + QByteArray::number(x1) + "\n21\n" + QByteArray::number(y1) + "\n31\n0\n";
}

// An open polyline through the points (x, y pairs) at elevation 0.
QByteArray polylineDrawingImport(const QList<QPointF> &points)
{
    QByteArray text = "0\nLWPOLYLINE\n8\n0\n90\n" + QByteArray::number(points.size()) + "\n70\n0\n";
    for (const QPointF &point : points)
        text += "10\n" + QByteArray::number(point.x()) + "\n20\n" + QByteArray::number(point.y()) + "\n";
    return text;
}

// The hall: a line from (0, 0) to (20, 10) and a polyline inside it, flat.
QByteArray hallDrawingImport()
{
    return dxfDrawingImport({lineDrawingImport(0, 0, 20, 10),
                             polylineDrawingImport({QPointF(2, 2), QPointF(18, 2), QPointF(18, 8)})});
}

QVector<double> gridOf(const QelProject *project)
{
    const QelGridLimits *g = project->gridLimits;
    return {g->xMin, g->xLength, g->yMin, g->yLength, g->zMin, g->zLength, double(g->autoGrid)};
}

QVector<double> limiterLimits()
{
    double limits[6];
    QelVenueLimiter::GetLimiterInstance()->GetUserDefinedLimits(limits);
    return QVector<double>(limits, limits + 6);
}

} // namespace

class TestMainWindowDrawingImport : public QObject
{
    Q_OBJECT

    std::unique_ptr<InventoryWindow> f;
    QTemporaryDir folder;
    // The replace question's answer.
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    QList<QelFileDialogRequest> asked;

    QelHomePage *window() const { return f->window.get(); }
    QelImportGraphics *options() const { return window()->ImportGraphicsDialog(); }
    QelProject *project() const { return window()->currentProject; }

    QString write(const QString &name, const QByteArray &text) const
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return QString();
        return path;
    }

    QStringList texts(QelMessageType kind) const
    {
        QStringList out;
        for (const QelShownMessage &message : f->shown) {
            if (message.kind == kind)
                out << message.text;
        }
        return out;
    }

    // File > Import > DXF (or SKP) with the path chosen; true when the
    // import options came up.
    bool choose(const QString &path, bool skp = false)
    {
        QelFileDialog::SetHook([this, path](const QelFileDialogRequest &request) {
            asked << request;
            return path;
        });
        QAction *command = skp ? window()->ui->actionImport_SKP : window()->ui->actionImport_Graphics;
        command->setEnabled(true);
        command->trigger();
        QelFileDialog::SetHook({});
        return options()->isVisible();
    }

    // The options' limits box set as asked, then Import.
    void import(bool limitsFromFile)
    {
        auto *fromFile = options()->findChild<QCheckBox *>(QStringLiteral("importGraphicsCheckBox"));
        QVERIFY(fromFile);
        fromFile->setChecked(limitsFromFile);
        QTest::mouseClick(options()->findChild<QPushButton *>(QStringLiteral("importButton")), Qt::LeftButton);
    }

    // The load's own zoom: after the grid's rebuild and last redraw (the
    // first redraw zooms by itself).
    static bool zoomedAfterLastRender(const QStringList &calls)
    {
        const int last = calls.lastIndexOf(QStringLiteral("Render(false, false, false)"));
        return last >= 0 && calls.mid(last).contains(QStringLiteral("ZoomToExtents()"));
    }

    int drawingLayers() const
    {
        int count = 0;
        for (QelLayer *layer : project()->layerManager->GetLayerList())
            count += layer->HasDXFModel() ? 1 : 0;
        return count;
    }

    QString drawingLayerName() const
    {
        std::string name;
        return project()->HasReferenceFile(name) ? QString::fromStdString(name) : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        f.reset(new InventoryWindow);
        QVERIFY(options());
    }
    void cleanupTestCase() { f.reset(); }
    void init()
    {
        f->ShowFreshProject();
        answer = QMessageBox::Yes;
        asked.clear();
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            f->shown << message;
            return message.kind == QEL_MESSAGE_QUESTION ? answer : QMessageBox::Ok;
        });
    }
    void cleanup()
    {
        options()->hide();
        f->SetHooks();
    }

    // The menu's dialog, then limits 0 to 20 (x), 0 to 10 (y) and 0 to 0 (z)
    // taken over: -0.5 to 20, -0.5 to 10 and -0.5 to 0.5; the views zoom.
    void drawingLimitsAreTakenOver()
    {
        const QString path = write(QStringLiteral("venue.dxf"), hallDrawingImport());
        QVERIFY(choose(path));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].caption, QStringLiteral("Import Graphics From"));
        QCOMPARE(asked[0].filter, QStringLiteral("Keld3D Project files (*.dxf)"));
        QCOMPARE(window()->lastImportGraphicsFolder, folder.path());
        CanvasCallLog calls;
        import(true);
        QVERIFY(!options()->isVisible());
        QCOMPARE(texts(QEL_MESSAGE_INFORMATION), QStringList{QStringLiteral("Successfully imported file venue.dxf")});
        QCOMPARE(texts(QEL_MESSAGE_WARNING), QStringList());
        QCOMPARE(gridOf(project()), (QVector<double>{-0.5, 20.5, -0.5, 10.5, -0.5, 1.0, 1.0}));
        QCOMPARE(limiterLimits(), (QVector<double>{-0.5, 20.0, -0.5, 10.0, -0.5, 0.5}));
        const QStringList made = calls.take();
        QVERIFY2(zoomedAfterLastRender(made), qPrintable(made.join(QLatin1Char(' '))));
        QVERIFY(made.contains(QStringLiteral("Render(false, true, true)")));
        QVERIFY(made.contains(QStringLiteral("UpdateDXFModelVisibility(true)")));
        // The copy lies in the working folder; the drawing has its layer.
        QVERIFY(QFile::exists(project()->workingFolder + QStringLiteral("venue.dxf")));
        QCOMPARE(drawingLayers(), 1);
        QCOMPARE(project()->dxfFileName, QStringLiteral("venue.dxf"));
        // The current layer is one without a drawing.
        QCOMPARE(project()->layerManager->GetCurrentLayer(), project()->layerManager->GetNonDXFActiveLayer());
    }

    // A drawing larger than the venue widens it: its limits are read before
    // the venue clips it. 0 to 200 (x) by 0 to 150 (y) in a venue of 0 to 20.
    void largerDrawingWidensTheVenue()
    {
        double venue[6] = {0, 20, 0, 20, 0, 10};
        QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(venue);
        const QString path = write(QStringLiteral("arena.dxf"),
                                   dxfDrawingImport({lineDrawingImport(0, 0, 200, 150),
                                                     polylineDrawingImport({QPointF(10, 10), QPointF(190, 10)})}));
        QVERIFY(choose(path));
        import(true);
        QCOMPARE(texts(QEL_MESSAGE_WARNING), QStringList());
        QCOMPARE(texts(QEL_MESSAGE_INFORMATION), QStringList{QStringLiteral("Successfully imported file arena.dxf")});
        QCOMPARE(limiterLimits(), (QVector<double>{-0.5, 200.0, -0.5, 150.0, -0.5, 0.5}));
        QCOMPARE(gridOf(project()), (QVector<double>{-0.5, 200.5, -0.5, 150.5, -0.5, 1.0, 1.0}));
    }

    // Without a SketchUp binding the menu entry is there, disabled, and its
    // tooltip says why; opening a project does not enable it.
    void sketchUpEntrySaysWhyItIsOff()
    {
        QAction *entry = window()->findChild<QAction *>(QStringLiteral("actionImport_SKP"));
        QVERIFY(entry);
        QCOMPARE(entry->text(), QStringLiteral("SketchUp (SKP)"));
        QVERIFY(!entry->isEnabled());
        QCOMPARE(entry->toolTip(), QStringLiteral("SketchUp import is not available on this platform"));
        QVERIFY(window()->ui->menu_Import->toolTipsVisible());
        QVERIFY(window()->ui->menu_Import->actions().contains(entry));
        QVERIFY(window()->ui->actionImport_Graphics->isEnabled());
        // Triggered while disabled, nothing is asked.
        QelFileDialog::SetHook([this](const QelFileDialogRequest &request) {
            asked << request;
            return QString();
        });
        entry->trigger();
        QelFileDialog::SetHook({});
        QVERIFY(asked.isEmpty());
    }

    // Limits spanning more than 1000 or the other way round are refused:
    // one warning, limiter and grid as they were, the extent flag cleared,
    // no zoom.
    void refusedLimitsLeaveTheVenueAlone_data()
    {
        QTest::addColumn<QByteArray>("drawing");
        // The drawing's limits are those of what the views show of it, inside
        // the venue: a span below the least size is what refuses them.
        QTest::newRow("0.2 wide, away from 0") << dxfDrawingImport({lineDrawingImport(5, 5, 5.2, 15)});
        QTest::newRow("0.3 deep polyline")
            << dxfDrawingImport({polylineDrawingImport({QPointF(3, 7), QPointF(9, 7.3), QPointF(12, 7.1)})});
    }
    void refusedLimitsLeaveTheVenueAlone()
    {
        QFETCH(QByteArray, drawing);
        const QVector<double> grid = gridOf(project());
        const QString path = write(QStringLiteral("wide.dxf"), drawing);
        QVERIFY(choose(path));
        const QVector<double> limiter = limiterLimits();
        CanvasCallLog calls;
        import(true);
        QCOMPARE(texts(QEL_MESSAGE_WARNING),
                 QStringList{QStringLiteral("Part of the DXF model is outside of the  Model View Axis Limits")});
        QCOMPARE(gridOf(project()), grid);
        QCOMPARE(limiterLimits(), limiter);
        std::string unit;
        bool extents = true;
        project()->GetDXFProperties(unit, extents);
        QVERIFY(!extents);
        QVERIFY(!zoomedAfterLastRender(calls.take()));
        QCOMPARE(texts(QEL_MESSAGE_INFORMATION), QStringList{QStringLiteral("Successfully imported file wide.dxf")});
    }

    // A loudspeaker outside the drawing's limits: they are not taken, the
    // limiter goes back, and the three lines say why.
    void objectsBeyondTheDrawingKeepTheVenue()
    {
        f->System(QStringLiteral("Far"), SystemKind::Flown, nullptr, 50.0);
        const QVector<double> grid = gridOf(project());
        QVERIFY(choose(write(QStringLiteral("hall.dxf"), hallDrawingImport())));
        const QVector<double> limiter = limiterLimits();
        import(true);
        QCOMPARE(texts(QEL_MESSAGE_WARNING),
                 QStringList{QStringLiteral("DXF limits will not be fully enforced because some objects would be "
                                            "outside of the model view space.\nModel view Axis limits will be "
                                            "resized to accommodate Model View and DXF limits.\nDXF clipping may "
                                            "occur")});
        QCOMPARE(limiterLimits(), limiter);
        QCOMPARE(gridOf(project()), grid);
        QCOMPARE(texts(QEL_MESSAGE_INFORMATION), QStringList{QStringLiteral("Successfully imported file hall.dxf")});
    }

    // Without the drawing's limits the grid stays and no zoom happens; a
    // drawing beyond the axis limits is told.
    // (With the axis limits typed from x = 0 on, the drawing's limit at 0
    // moves to -0.5, outside them.)
    void limitsOffKeepTheGrid_data()
    {
        QTest::addColumn<QByteArray>("drawing");
        QTest::addColumn<bool>("beyond");
        QTest::newRow("inside") << hallDrawingImport() << false;
        QTest::newRow("beyond") << hallDrawingImport() << true;
    }
    void limitsOffKeepTheGrid()
    {
        QFETCH(QByteArray, drawing);
        QFETCH(bool, beyond);
        QVector<double> grid = gridOf(project());
        QVERIFY(choose(write(QStringLiteral("plain.dxf"), drawing)));
        if (beyond) {
            auto *xMin = options()->findChild<QDoubleSpinBox *>(QStringLiteral("XminVal"));
            QVERIFY(xMin);
            xMin->setValue(0.0);
            grid[1] = grid[0] + grid[1];
            grid[0] = 0.0;
        }
        CanvasCallLog calls;
        import(false);
        QCOMPARE(gridOf(project()), grid);
        const QStringList made = calls.take();
        QVERIFY(!zoomedAfterLastRender(made));
        QVERIFY(made.contains(QStringLiteral("Render(false, true, true)")));
        QCOMPARE(texts(QEL_MESSAGE_WARNING),
                 beyond ? QStringList{QStringLiteral("Part of the DXF model is outside of the  Model View Axis Limits")}
                        : QStringList());
        QCOMPARE(texts(QEL_MESSAGE_INFORMATION), QStringList{QStringLiteral("Successfully imported file plain.dxf")});
    }

    // Text and hatches inside the limits, with the limits from the file or
    // without: the reader's warning names them, and the import ends with
    // its success message, not with the limits' warning.
    void textAndHatchesEndWithSuccess_data()
    {
        QTest::addColumn<QByteArray>("entity");
        QTest::addColumn<bool>("limitsFromFile");
        QTest::addColumn<QString>("named");
        const QByteArray text = "0\nTEXT\n8\n0\n10\n5\n20\n5\n30\n0\n40\n1\n1\nStage\n";
        const QByteArray hatch = "0\nHATCH\n8\n0\n10\n0\n20\n0\n30\n0\n2\nSOLID\n";
        QTest::newRow("one TEXT, limits from the file") << text << true << "1 TEXT entity is not drawn";
        QTest::newRow("one TEXT") << text << false << "1 TEXT entity is not drawn";
        QTest::newRow("one HATCH, limits from the file") << hatch << true << "1 HATCH entity is not drawn";
    }
    void textAndHatchesEndWithSuccess()
    {
        QFETCH(QByteArray, entity);
        QFETCH(bool, limitsFromFile);
        QFETCH(QString, named);
        QVERIFY(choose(write(QStringLiteral("text.dxf"), dxfDrawingImport({lineDrawingImport(0, 0, 10, 5), entity}))));
        import(limitsFromFile);
        QCOMPARE(texts(QEL_MESSAGE_WARNING), QStringList{named});
        QCOMPARE(texts(QEL_MESSAGE_INFORMATION), QStringList{QStringLiteral("Successfully imported file text.dxf")});
        QCOMPARE(drawingLayers(), 1);
    }

    // Unsupported entities end with their warning alone.
    void unsupportedEntitiesAreTold()
    {
        const QByteArray solid = "0\n3DSOLID\n8\n0\n";
        QVERIFY(choose(write(QStringLiteral("solid.dxf"), dxfDrawingImport({lineDrawingImport(0, 0, 10, 5), solid}))));
        import(true);
        // The reader names what it leaves out; the drawing lies inside the
        // limits, so the import ends with its success message.
        QCOMPARE(texts(QEL_MESSAGE_WARNING), QStringList{QStringLiteral("1 3DSOLID entity is not drawn")});
        QCOMPARE(texts(QEL_MESSAGE_INFORMATION),
                 QStringList{QStringLiteral("Successfully imported file ") + QStringLiteral("solid.dxf")});
        QCOMPARE(drawingLayers(), 1);
    }

    void refusedDrawingsKeepTheDesign_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("error");
        QTest::newRow("FIFO") << "fifo" << "DXF/SKP file is not a regular file, so it was not read: pipe.dxf";
        QTest::newRow("device") << "device" << "DXF/SKP file is not a regular file, so it was not read: zero";
        QTest::newRow("past the size limit") << "huge" << "DXF/SKP file is larger than 1024 MB, so it was not read: huge.dxf";
        QTest::newRow("not a number") << "number"
                                      << "Error reading DXF/SKP file comma.dxf\nThe DXF file %1 is not a well-formed DXF "
                                         "drawing: line 10: the value \"1,5\" of group 10 is not a number";
        // Refused at the pair that ends the 5001st layer entry.
        QTest::newRow("too many layers") << "layers"
                                         << "Error reading DXF/SKP file layers.dxf\nThe DXF file %1 holds a drawing larger "
                                            "than the program draws: line 30016: the drawing has more than 5000 layers; each layer is "
                                            "drawn by its own actors in every view, and a venue drawing needs far fewer";
    }

    // A pipe or a device chosen as the drawing would never end (or never
    // open); a file past the size limit would exhaust memory; a value that
    // is not a number, or more layers than the limit, refuse the drawing.
    // Each is refused with its reason, and the drawing already imported,
    // its name and its copy stay as they were.
    void refusedDrawingsKeepTheDesign()
    {
        QFETCH(QString, kind);
        QFETCH(QString, error);
        QVERIFY(choose(write(QStringLiteral("hall.dxf"), hallDrawingImport())));
        import(false);
        QCOMPARE(drawingLayers(), 1);
        const QString layerBefore = drawingLayerName();
        f->shown.clear();
        QString path;
        if (kind == QLatin1String("fifo")) {
            path = folder.filePath(QStringLiteral("pipe.dxf"));
            QFile::remove(path);
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QLatin1String("device")) {
            path = QStringLiteral("/dev/zero");
        } else if (kind == QLatin1String("number")) {
            path = write(QStringLiteral("comma.dxf"), "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n1,5\n20\n0\n"
                                                     "11\n3\n21\n0\n0\nENDSEC\n0\nEOF\n");
        } else if (kind == QLatin1String("layers")) {
            QByteArray text = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n";
            for (int i = 0; i <= 5000; ++i)
                text += "0\nLAYER\n2\nL" + QByteArray::number(i) + "\n62\n7\n";
            path = write(QStringLiteral("layers.dxf"), text + "0\nENDTAB\n0\nENDSEC\n0\nEOF\n");
        } else {
            path = folder.filePath(QStringLiteral("huge.dxf"));
            QFile huge(path);
            QVERIFY(huge.open(QIODevice::WriteOnly));
            // Sparse: no disk is taken.
            QVERIFY(huge.resize((qint64(1) << 30) + 1));
        }
        answer = QMessageBox::Yes;
        QVERIFY(choose(path));
        import(false);
        const QStringList errors = texts(QEL_MESSAGE_ERROR);
        QCOMPARE(errors.size(), 1);
        const QString copy = project()->workingFolder + QFileInfo(path).fileName();
        // The reason names the drawing chosen, never the project's private working copy.
        QCOMPARE(errors[0], error.contains(QLatin1String("%1")) ? error.arg(path) : error);
        QVERIFY(!errors[0].contains(project()->workingFolder));
        QCOMPARE(texts(QEL_MESSAGE_INFORMATION), QStringList());
        QCOMPARE(drawingLayers(), 1);
        QCOMPARE(drawingLayerName(), layerBefore);
        QCOMPARE(project()->dxfFileName, QStringLiteral("hall.dxf"));
        QVERIFY(QFile::exists(project()->workingFolder + QStringLiteral("hall.dxf")));
        // Only a file that was read leaves its copy (until the project goes).
        if (!error.contains(QLatin1String("%1")))
            QVERIFY(!QFile::exists(copy));
        if (kind != QLatin1String("device"))
            QFile::remove(path);
    }

    // Memory running out while the drawing is drawn (here: at the success
    // message, the last step of the load) is said, and the half-made
    // drawing goes with its name.
    void runningOutOfMemoryIsSaid()
    {
        const QString path = write(QStringLiteral("big.dxf"), hallDrawingImport());
        QVERIFY(choose(path));
        bool thrown = false;
        QelMessageBox::SetHook([this, &thrown](const QelShownMessage &message) {
            f->shown << message;
            if (message.kind == QEL_MESSAGE_INFORMATION && !thrown) {
                thrown = true;
                throw std::bad_alloc();
            }
            return QMessageBox::Ok;
        });
        import(false);
        QVERIFY(thrown);
        QCOMPARE(texts(QEL_MESSAGE_ERROR),
                 QStringList{QStringLiteral("Error reading DXF/SKP file big.dxf\nThere is not enough memory to import "
                                            "this drawing.")});
        QCOMPARE(drawingLayers(), 0);
        QVERIFY(project()->dxfFileName.isEmpty());
        QVERIFY(!options()->isVisible());
        QCOMPARE(project()->layerManager->GetCurrentLayer(), project()->layerManager->GetNonDXFActiveLayer());
    }

    // A file the reader refuses, a SketchUp model (no reader on this
    // platform) and a file that is gone: the error names the file, nothing
    // is placed, the dialog closes and the current layer is reset.
    void failedImportsNameTheFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("skp");
        QTest::addColumn<QString>("error");
        QTest::newRow("not DXF") << "venue.dxf" << QByteArray("0\nSECTION\n2\nENTITIES\n") << false
                                 << "Error reading DXF/SKP file venue.dxf\nThe DXF file ";
        QTest::newRow("SketchUp") << "model.skp" << QByteArray("SketchUp Model") << true
                                  << "Error reading DXF/SKP file model.skp\nSketchUp import is not available on this "
                                     "platform";
        QTest::newRow("gone") << "gone.dxf" << QByteArray() << false << "DXF/SKP file could not be opened gone.dxf";
    }
    void failedImportsNameTheFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, skp);
        QFETCH(QString, error);
        const QString path = content.isEmpty() ? folder.filePath(name) : write(name, content);
        QVERIFY(!path.isEmpty());
        QVERIFY(choose(path, skp));
        QCOMPARE(options()->GetIsSKPImport(), skp);
        if (skp)
            QCOMPARE(window()->lastImportSKPFolder, folder.path());
        import(false);
        const QStringList errors = texts(QEL_MESSAGE_ERROR);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].startsWith(error), qPrintable(errors[0]));
        QCOMPARE(texts(QEL_MESSAGE_INFORMATION), QStringList());
        QVERIFY(!options()->isVisible());
        QCOMPARE(drawingLayers(), 0);
        // Only a copy that was made may be there; a missing source leaves none.
        if (content.isEmpty())
            QVERIFY(!QFile::exists(project()->workingFolder + name));
        QCOMPARE(project()->layerManager->GetCurrentLayer(), project()->layerManager->GetNonDXFActiveLayer());
    }

    // The working folder's own copy is read where it lies, not copied.
    void theCopyInTheWorkingFolderIsReadInPlace()
    {
        const QString copy = project()->workingFolder + QStringLiteral("hall.dxf");
        QVERIFY(QelProject::MakeFolder(project()->workingFolder));
        {
            QFile file(copy);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(hallDrawingImport());
        }
        const QDateTime stamp = QDateTime::currentDateTime().addDays(-3);
        {
            QFile file(copy);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
        }
        QVERIFY(choose(copy));
        import(true);
        QCOMPARE(texts(QEL_MESSAGE_INFORMATION), QStringList{QStringLiteral("Successfully imported file hall.dxf")});
        QCOMPARE(QFileInfo(copy).lastModified().toSecsSinceEpoch(), stamp.toSecsSinceEpoch());
        QCOMPARE(drawingLayers(), 1);
    }

    // With a drawing in the project: No leaves everything as it was; a
    // failed copy keeps the old drawing; Yes replaces it, also by a file of
    // the same name.
    void replacingTheDrawing()
    {
        QVERIFY(choose(write(QStringLiteral("first.dxf"), hallDrawingImport())));
        import(true);
        QCOMPARE(drawingLayers(), 1);
        const QString firstLayer = drawingLayerName();
        f->shown.clear();

        answer = QMessageBox::No;
        QVERIFY(!choose(write(QStringLiteral("second.dxf"), hallDrawingImport())));
        QCOMPARE(f->shown.size(), 1);
        QCOMPARE(f->shown[0].kind, QEL_MESSAGE_QUESTION);
        QCOMPARE(f->shown[0].text, QStringLiteral("There is already a dxf file present in this project. Do you wish "
                                                  "to replace the current dxf file with a new dxf ?"));
        QVERIFY(!window()->drawingImportRequested);
        QCOMPARE(drawingLayerName(), firstLayer);

        // Yes, then the new file is gone before the copy: the old drawing stays.
        answer = QMessageBox::Yes;
        f->shown.clear();
        QVERIFY(choose(folder.filePath(QStringLiteral("missing.dxf"))));
        QVERIFY(window()->drawingImportRequested);
        import(true);
        QVERIFY(!window()->drawingImportRequested);
        QCOMPARE(texts(QEL_MESSAGE_ERROR), QStringList{QStringLiteral("DXF/SKP file could not be opened missing.dxf")});
        QCOMPARE(drawingLayerName(), firstLayer);
        QCOMPARE(drawingLayers(), 1);
        QVERIFY(QFile::exists(project()->workingFolder + QStringLiteral("first.dxf")));

        // Yes and a good file: the old layer and its copy go.
        f->shown.clear();
        QVERIFY(choose(write(QStringLiteral("second.dxf"), dxfDrawingImport({lineDrawingImport(0, 0, 15, 10)}))));
        import(true);
        QCOMPARE(texts(QEL_MESSAGE_INFORMATION), QStringList{QStringLiteral("Successfully imported file second.dxf")});
        QCOMPARE(drawingLayers(), 1);
        QVERIFY(drawingLayerName() != firstLayer);
        QVERIFY(!QFile::exists(project()->workingFolder + QStringLiteral("first.dxf")));
        QCOMPARE(gridOf(project())[1], 15.5);

        // Yes and another file of the same name: the new copy stays.
        f->shown.clear();
        QTemporaryDir other;
        const QString again = other.filePath(QStringLiteral("second.dxf"));
        {
            QFile file(again);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(dxfDrawingImport({lineDrawingImport(0, 0, 12, 10)}));
        }
        QVERIFY(choose(again));
        import(true);
        QCOMPARE(texts(QEL_MESSAGE_INFORMATION), QStringList{QStringLiteral("Successfully imported file second.dxf")});
        QCOMPARE(drawingLayers(), 1);
        QVERIFY(QFile::exists(project()->workingFolder + QStringLiteral("second.dxf")));
        QCOMPARE(gridOf(project())[1], 12.5);
    }

    // A replacement the reader refuses changes nothing: the old drawing, the
    // name the project records and its working-folder copy stay, also when
    // the refused file has the old one's name (its copy is put back byte for
    // byte). A good file of that name then replaces it and leaves nothing
    // aside.
    void failedReadKeepsTheDrawing()
    {
        QVERIFY(choose(write(QStringLiteral("first.dxf"), hallDrawingImport())));
        import(true);
        QCOMPARE(drawingLayers(), 1);
        const QString firstLayer = drawingLayerName();
        const QString copy = project()->workingFolder + QStringLiteral("first.dxf");
        const QString aside = project()->workingFolder + QStringLiteral(".replaced-first.dxf");
        auto kept = [&]() {
            QCOMPARE(drawingLayers(), 1);
            QCOMPARE(drawingLayerName(), firstLayer);
            QelLayer *layer = project()->layerManager->GetLayerWithName(firstLayer.toStdString());
            QVERIFY(layer && !layer->GetObjectList().empty());
            QCOMPARE(project()->dxfFileName, QStringLiteral("first.dxf"));
            QFile file(copy);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), hallDrawingImport());
            QVERIFY(!QFile::exists(aside));
        };
        const QByteArray refused("0\nSECTION\n2\nENTITIES\n");

        f->shown.clear();
        QVERIFY(choose(write(QStringLiteral("refused.dxf"), refused)));
        import(true);
        QCOMPARE(texts(QEL_MESSAGE_ERROR).size(), 1);
        QVERIFY(texts(QEL_MESSAGE_ERROR)[0].startsWith(QStringLiteral("Error reading DXF/SKP file refused.dxf")));
        QCOMPARE(texts(QEL_MESSAGE_INFORMATION), QStringList());
        kept();

        QTemporaryDir other;
        auto writeOther = [&](const QByteArray &text) {
            QFile file(other.filePath(QStringLiteral("first.dxf")));
            return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
        };
        f->shown.clear();
        QVERIFY(writeOther(refused));
        QVERIFY(choose(other.filePath(QStringLiteral("first.dxf"))));
        import(true);
        QCOMPARE(texts(QEL_MESSAGE_ERROR).size(), 1);
        QVERIFY(texts(QEL_MESSAGE_ERROR)[0].startsWith(QStringLiteral("Error reading DXF/SKP file first.dxf")));
        kept();

        f->shown.clear();
        const QByteArray smaller = dxfDrawingImport({lineDrawingImport(0, 0, 12, 10)});
        QVERIFY(writeOther(smaller));
        QVERIFY(choose(other.filePath(QStringLiteral("first.dxf"))));
        import(true);
        QCOMPARE(texts(QEL_MESSAGE_INFORMATION), QStringList{QStringLiteral("Successfully imported file first.dxf")});
        QCOMPARE(drawingLayers(), 1);
        QVERIFY(drawingLayerName() != firstLayer);
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), smaller);
        QVERIFY(!QFile::exists(aside));
        QCOMPARE(gridOf(project())[1], 12.5);
    }

    // A cancelled file dialog still asks the question; Yes waits for the
    // next load, and no options are shown.
    void cancelledDialogStillAsks()
    {
        QVERIFY(choose(write(QStringLiteral("first.dxf"), hallDrawingImport())));
        import(true);
        f->shown.clear();
        QVERIFY(!choose(QString()));
        QCOMPARE(texts(QEL_MESSAGE_QUESTION).size(), 1);
        QVERIFY(window()->drawingImportRequested);
        QCOMPARE(window()->lastImportGraphicsFolder, QString());
        window()->drawingImportRequested = false;
    }

    // Zero adjustments: tiny values count as 0 and 0 moves half a metre out.
    void zeroAdjustments()
    {
        double limits[6] = {0.0, 20.0, 5e-9, -5e-9, -3.0, 4e-6};
        QelHomePage::AdjustDrawingLimits(limits);
        QCOMPARE(QVector<double>(limits, limits + 6), (QVector<double>{-0.5, 20.0, -0.5, 0.5, -3.0, 0.5}));
    }
};

QTEST_MAIN(TestMainWindowDrawingImport)
#include "tst_main_window_drawing_import.moc"
