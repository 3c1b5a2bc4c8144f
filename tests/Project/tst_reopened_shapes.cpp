// An opened design's primitives build their shapes once, at the stored size,
// where they were reshaped at every step of the open before. The design holds
// every primitive kind, plain, turned about one and three axes and at sizes
// of their own, some with listening and through faces; it is opened once with
// every reshaping built and once with the shapes held, each drawn while read
// and drawn after, as surfaces and as wireframes. Everything the two opens
// build must be the same to the last bit: the shape (kind, faces, edges,
// every vertex, area, centre), the object's faces and their states, the
// listening surfaces, the render and placed meshes (the snapping points
// among their points), the surface, what each of the four views draws (mesh
// points, actor bounds, placement, look) and the geometry part written again,
// to the byte.
#include "tests/Layers/LayerTestObjects.h"
#include "tests/Project/InsertionFixture.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelPrimitiveObject.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "Project/QelGeometryXMLParser.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"
#include "Project/QelProjectZipCreator.h"

#include <QFile>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QVector>

#include <vtkDataSet.h>
#include <vtkLinearTransform.h>
#include <vtkMapper.h>
#include <vtkMatrix4x4.h>
#include <vtkProperty.h>

#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Vertex.hxx>

#include <memory>
#include <string>

// Named: the unity build puts this file beside others with helpers of these names.
namespace heldshapes {

const std::string kLayer = "Venue";

// Values as text with every bit of a double, so that two digests compare as
// lines and a difference names itself.
QString Exact(double v)
{
    return QString::number(v, 'g', 17);
}

void AddMesh(QStringList &lines, const QString &what, vtkDataSet *mesh, bool owned)
{
    if (!mesh) {
        lines << what + QStringLiteral(": none");
        return;
    }
    lines << what + QStringLiteral(": %1 points, %2 cells").arg(mesh->GetNumberOfPoints()).arg(mesh->GetNumberOfCells());
    for (vtkIdType i = 0; i < mesh->GetNumberOfPoints(); ++i) {
        double p[3];
        mesh->GetPoint(i, p);
        lines << what + QStringLiteral(" point %1: %2 %3 %4").arg(i).arg(Exact(p[0]), Exact(p[1]), Exact(p[2]));
    }
    if (owned)
        mesh->Delete();
}

void AddShape(QStringList &lines, const TopoDS_Shape *shape)
{
    if (!shape || shape->IsNull()) {
        lines << QStringLiteral("shape: none");
        return;
    }
    int faces = 0, edges = 0;
    for (TopExp_Explorer e(*shape, TopAbs_FACE); e.More(); e.Next())
        ++faces;
    for (TopExp_Explorer e(*shape, TopAbs_EDGE); e.More(); e.Next())
        ++edges;
    lines << QStringLiteral("shape: type %1, %2 faces, %3 edges").arg(int(shape->ShapeType())).arg(faces).arg(edges);
    int index = 0;
    for (TopExp_Explorer e(*shape, TopAbs_VERTEX); e.More(); e.Next(), ++index) {
        const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(e.Current()));
        lines << QStringLiteral("shape vertex %1: %2 %3 %4").arg(index).arg(Exact(p.X()), Exact(p.Y()), Exact(p.Z()));
    }
    GProp_GProps props;
    BRepGProp::SurfaceProperties(*shape, props);
    const gp_Pnt c = props.CentreOfMass();
    lines << QStringLiteral("shape area %1, centre %2 %3 %4").arg(Exact(props.Mass()), Exact(c.X()), Exact(c.Y()), Exact(c.Z()));
}

void AddActor(QStringList &lines, const QString &what, vtkActor *actor)
{
    if (!actor) {
        lines << what + QStringLiteral(": none");
        return;
    }
    AddMesh(lines, what + QStringLiteral(" mesh"), actor->GetMapper() ? actor->GetMapper()->GetInput() : nullptr, false);
    const double *b = actor->GetBounds();
    QStringList bounds;
    for (int i = 0; i < 6; ++i)
        bounds << Exact(b[i]);
    lines << what + QStringLiteral(" bounds: ") + bounds.join(QLatin1Char(' '));
    if (vtkLinearTransform *t = actor->GetUserTransform()) {
        QStringList m;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                m << Exact(t->GetMatrix()->GetElement(r, c));
        lines << what + QStringLiteral(" placement: ") + m.join(QLatin1Char(' '));
    }
    vtkProperty *look = actor->GetProperty();
    double colour[3];
    look->GetColor(colour);
    lines << what + QStringLiteral(" look: visible %1, representation %2, opacity %3, colour %4 %5 %6")
                        .arg(actor->GetVisibility())
                        .arg(look->GetRepresentation())
                        .arg(Exact(look->GetOpacity()), Exact(colour[0]), Exact(colour[1]), Exact(colour[2]));
}

// Everything the open builds of the object, one line per value.
QStringList DigestOf(QelObject *object)
{
    QStringList lines;
    lines << QStringLiteral("object %1 kind %2").arg(object->GetName()).arg(int(object->GetPrimitiveType()));
    AddShape(lines, object->GetShape());
    AddMesh(lines, QStringLiteral("render mesh"), object->GetDataAsItIs(), false);
    AddMesh(lines, QStringLiteral("placed mesh"), object->GetData(false), true);
    AddMesh(lines, QStringLiteral("surface"), object->GetData(true), true);
    lines << QStringLiteral("faces %1").arg(object->GetNumberOfFaces());
    for (int face = 0; face < object->GetNumberOfFaces(); ++face) {
        const QString name = QStringLiteral("face %1").arg(face);
        lines << name + QStringLiteral(": listening %1, through %2, offset %3")
                            .arg(object->GetFacePredictionState(face))
                            .arg(object->GetFaceThroughState(face))
                            .arg(Exact(object->GetLSOffsetForFace(face)));
        for (bool through : {false, true}) {
            if (QelActor *surface = object->GetListeningSurface(face, through))
                AddActor(lines, name + (through ? QStringLiteral(" through surface") : QStringLiteral(" listening surface")),
                         surface);
        }
    }
    const std::vector<vtkActor *> views[4] = {object->GetViewPort1ActorList(), object->GetViewPort2ActorList(),
                                              object->GetViewPort3ActorList(), object->GetViewPort4ActorList()};
    for (int view = 0; view < 4; ++view) {
        lines << QStringLiteral("view %1: %2 actors").arg(view + 1).arg(views[view].size());
        for (size_t i = 0; i < views[view].size(); ++i)
            AddActor(lines, QStringLiteral("view %1 actor %2").arg(view + 1).arg(i), views[view][i]);
    }
    return lines;
}

// The design's geometry part as the project writes it again, line by line.
QStringList GeometryPartOf(QelProject *project, const QString &path)
{
    QelGeometryXMLParser writer;
    QString error;
    if (!writer.SaveXMLFile(*project, path, &error))
        return {QStringLiteral("geometry part not written: ") + error};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("geometry part not read back")};
    const QString text = QString::fromUtf8(file.readAll());
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n')))
        lines << QStringLiteral("file: ") + line;
    return lines;
}

QStringList DigestOfDesign(QelProject *project)
{
    QStringList lines;
    QelLayer *layer = project->layerManager->GetLayerWithName(kLayer);
    if (!layer)
        return {QStringLiteral("no venue layer")};
    for (const QString &id : layer->GetObjectIDList()) {
        if (QelObject *object = layer->GetObjectWithId(id))
            lines << DigestOf(object);
    }
    return lines;
}

// The first line where the two differ, or nothing.
QString FirstDifference(const QStringList &built, const QStringList &held)
{
    for (int i = 0; i < built.size() && i < held.size(); ++i) {
        if (built[i] != held[i])
            return QStringLiteral("built every step: %1\nheld: %2").arg(built[i], held[i]);
    }
    if (built.size() != held.size())
        return QStringLiteral("%1 lines built every step, %2 held").arg(built.size()).arg(held.size());
    return QString();
}

QelCanvasManager *Canvas()
{
    return QelCanvasManager::GetCanvasManager(nullptr);
}

} // namespace heldshapes

class TestReopenedShapes : public QObject
{
    Q_OBJECT

    std::unique_ptr<InsertionFixture> f;
    QTemporaryDir folder;
    QString file;

    bool Insert(QEL_OBJECT_TYPE kind, QVector<double> dimensions, double x, const QVector<double> &turns)
    {
        double rotation[3] = {turns.value(0), turns.value(1), turns.value(2)};
        dimensions.resize(7);
        return f->project->AddPrimitive(x, -1.5, dimensions[2] / 2.0 + 0.5, kind, heldshapes::kLayer, nullptr, false, nullptr,
                                        QString(), true, 0.0, 0.0, 0.0, nullptr, {}, false, 0, QEL_SPEAKER_FLOWN, false,
                                        true, false, true, rotation, dimensions.data(), true);
    }

    // The design, saved to file; false when an insertion was refused.
    bool SaveDesign(bool surfaceLook)
    {
        f->project->projectSettings->geometryRepresentation = surfaceLook ? QEL_SURFACE : QEL_WIREFRAME;
        if (!NewNamedLayer(f->project->layerManager, heldshapes::kLayer))
            return false;
        // depth, width, height, radius, rear width, ellipse width and depth
        const struct {
            QEL_OBJECT_TYPE kind;
            QVector<double> dimensions;
            QVector<double> turns;
        } rows[] = {
            {QEL_CUBOID, {1.0, 1.0, 1.0}, {}},
            {QEL_CUBOID, {3.0, 1.4, 0.6}, {0.0, 0.0, 30.0}},
            {QEL_CUBOID, {0.8, 2.5, 1.7}, {12.0, -25.0, 40.0}},
            {QEL_CYLINDER, {1.0, 1.0, 2.2, 0.35}, {}},
            {QEL_CYLINDER, {1.0, 1.0, 0.7, 1.6}, {0.0, 0.0, 45.0}},
            {QEL_TRAPEZOID, {2.0, 3.0, 1.1, 0.0, 1.2}, {0.0, 0.0, 15.0}},
            {QEL_HALF_OCTAGON, {1.0, 2.6, 0.9}, {0.0, 0.0, 60.0}},
            {QEL_ELLIPSE, {1.0, 1.0, 1.0, 0.0, 0.0, 4.0, 2.5}, {0.0, 0.0, 20.0}},
            {QEL_RECTANGLE, {3.5, 2.0, 1.0}, {0.0, 0.0, 75.0}},
        };
        double x = -8.0;
        for (const auto &row : rows) {
            if (!Insert(row.kind, row.dimensions, x, row.turns))
                return false;
            x += 2.0;
        }
        // Listening and through faces on a few, so that the open rebuilds
        // their surfaces from the shapes it builds.
        QelLayer *layer = f->project->layerManager->GetLayerWithName(heldshapes::kLayer);
        const std::vector<QString> ids = layer->GetObjectIDList();
        for (size_t i = 0; i < ids.size(); i += 2) {
            QelObject *object = layer->GetObjectWithId(ids[i]);
            if (!object->GetActor())
                object->Update(QelProject::ModelViewInteractors(), false);
            object->SetFaceAsListeningSurface(0, 1, 0.8, true, false);
            if (object->GetNumberOfFaces() > 1)
                object->SetAsThrough(1, 0, true, false);
        }
        file = folder.filePath(QStringLiteral("Shapes.keld"));
        const QelProjectFileResult written = QelProjectManager::GetCurrentInstance()->SaveProject(file, false);
        if (!written.ok)
            qWarning("%s", qPrintable(written.message));
        return written.ok;
    }

    // Opens the saved design into a fresh project, as the window opens it
    // (drawnWhileRead) or drawn after the read, and digests it.
    QStringList Open(bool held, bool drawnWhileRead, bool surfaceLook)
    {
        QelPrimitiveObject::SetShapeHoldsHonoured(held);
        QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
        if (projects->CreateProject(QString()) <= 0)
            return {QStringLiteral("no project")};
        QelProject *reopened = projects->GetActiveProject();
        reopened->projectSettings->geometryRepresentation = surfaceLook ? QEL_SURFACE : QEL_WIREFRAME;
        heldshapes::Canvas()->SetCurrentProject(drawnWhileRead ? reopened : nullptr);
        const QelProjectFileResult opened = projects->OpenProject(*reopened, file);
        QelPrimitiveObject::SetShapeHoldsHonoured(true);
        if (!opened.ok || !opened.unreadableParts.isEmpty())
            return {QStringLiteral("not opened: ") + opened.message + opened.unreadableParts.join(QLatin1Char('\n'))};
        heldshapes::Canvas()->SetCurrentProject(reopened);
        reopened->setIsObjCreatedFromSavedProp(false);
        for (QelLayer *layer : reopened->layerManager->GetLayerList()) {
            for (const QString &id : layer->GetObjectIDList()) {
                QelObject *object = layer->GetObjectWithId(id);
                if (object && !object->GetActor())
                    object->Update(QelProject::ModelViewInteractors(), false);
            }
        }
        return heldshapes::DigestOfDesign(reopened)
               + heldshapes::GeometryPartOf(reopened, folder.filePath(QStringLiteral("Again.xml")));
    }

private slots:
    void init()
    {
        QVERIFY(folder.isValid());
        f.reset(new InsertionFixture);
        heldshapes::Canvas()->SetCurrentProject(f->project);
    }
    void cleanup()
    {
        QelPrimitiveObject::SetShapeHoldsHonoured(true);
        f.reset();
        QelCanvasManager::DeleteCanvasManager();
    }

    void heldShapesAsBuiltEveryStep_data()
    {
        QTest::addColumn<bool>("drawnWhileRead");
        QTest::addColumn<bool>("surfaceLook");
        for (bool drawn : {true, false}) {
            for (bool surface : {false, true})
                QTest::addRow("%s, %s", drawn ? "drawn while read" : "drawn after", surface ? "surfaces" : "wireframes")
                    << drawn << surface;
        }
    }
    void heldShapesAsBuiltEveryStep()
    {
        QFETCH(bool, drawnWhileRead);
        QFETCH(bool, surfaceLook);
        QVERIFY(SaveDesign(surfaceLook));
        const QStringList built = Open(false, drawnWhileRead, surfaceLook);
        const QStringList held = Open(true, drawnWhileRead, surfaceLook);
        // The design as it was saved: nine objects, each with a shape.
        QVERIFY2(built.filter(QRegularExpression(QStringLiteral("^object "))).size() == 9, qPrintable(built.value(0)));
        QCOMPARE(held.filter(QRegularExpression(QStringLiteral("^shape: none"))).size(), 0);
        QCOMPARE(held.filter(QRegularExpression(QStringLiteral(" listening surface mesh: [1-9]"))).size(), 5);
        QCOMPARE(heldshapes::FirstDifference(built, held), QString());
        QVERIFY(held.filter(QRegularExpression(QStringLiteral("^file: .*<Geometry>"))).size() == 9);
    }
};

QTEST_MAIN(TestReopenedShapes)
#include "tst_reopened_shapes.moc"
