// The project's one copying routine: a copy of every object kind (venue
// primitives, modified objects, free drawings, groups, each loudspeaker kind
// and microphones) is a new object with its own identity on the source's or
// the current layer, with the source's property record and face states, and,
// for a system, a new record of its kind under a unique name that the one
// name rule decides. Copies that cannot be made give null and leave the
// project as it was.
#include "tests/Project/OpenLayerFixture.h"
#include "tests/Project/ModifiedBox.h"
#include "tests/Project/SystemBuilds.h"
#include "tests/SpeakerData/LogTail.h"

#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Project/QelSystemDuplicate.h"
#include "Systems/QelSpeakerMathModel.h"
#include "Systems/QelSpeakerSystemMathModel.h"

#include <QTest>
#include <QtMath>

#include <TopoDS_Shape.hxx>

#include <cmath>
#include <memory>
#include <utility>

namespace {

QString RecordObjectDuplicate(const QelPrimitiveProperties *p)
{
    return QStringLiteral("%1 | %2 %3 %4 | %5 %6 %7 | %8 %9 %10 %11 %12 %13")
        .arg(int(p->GetType()))
        .arg(double(p->getX()))
        .arg(double(p->getY()))
        .arg(double(p->getZ()))
        .arg(double(p->getRotX()))
        .arg(double(p->getRotY()))
        .arg(double(p->getRotZ()))
        .arg(double(p->getDepth()))
        .arg(double(p->getWidth()))
        .arg(double(p->getHeight()))
        .arg(double(p->getLength()))
        .arg(double(p->GetWidth2()))
        .arg(double(p->getRadius()));
}

// Each face's prediction, through and reflective state and offset.
QStringList Faces(QelObject *o)
{
    QStringList out;
    for (int face = 0; face < o->GetNumberOfFaces(); ++face)
        out << QStringLiteral("%1:%2/%3/%4/%5/%6")
                   .arg(face)
                   .arg(o->GetFacePredictionState(face))
                   .arg(o->GetFaceThroughState(face))
                   .arg(o->GetReflectiveProperty(face))
                   .arg(o->GetLSOffsetForFace(face))
                   .arg(o->GetPredictionPartialValues(face));
    return out;
}

void MarkFacesObjectDuplicate(QelObject *o)
{
    const int last = o->GetNumberOfFaces() - 1;
    o->SetFaceAsListeningSurface(0, QEL_LISTENING_SURFACE, 0.25, true, false);
    o->SetOffsetForListeningSurface(0, 0.25);
    o->SetAsThrough(last, QEL_THROUGH_SURFACE, true, false);
    o->SetReflectiveProperty(last, 3);
    o->SetPredictionPartialValues(0, 1);
}

bool NearObjectDuplicate(const QList<QVector3D> &a, const QList<QVector3D> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if ((a[i] - b[i]).length() > 1e-4f)
            return false;
    return true;
}

} // namespace

class TestObjectDuplicate : public QObject
{
    Q_OBJECT

    std::unique_ptr<OpenLayerFixture> f;
    SystemModels models;

    QelLayer *Other() const { return f->Layer("Other"); }

    QelObject *AddVenue(QEL_OBJECT_TYPE kind, double x)
    {
        const int before = f->Open()->GetNumberOfObjects();
        if (!f->project->AddPrimitive(x, 1.0, 2.0, kind, "Open"))
            return nullptr;
        for (QelObject *o : f->Open()->GetObjectList())
            if (o->GetPrimitiveType() == kind && f->Open()->GetNumberOfObjects() == before + 1 &&
                o->GetCenterPosition().x() == float(x))
                return o;
        return nullptr;
    }

private slots:
    void initTestCase() { QVERIFY(models.Load()); }
    void cleanupTestCase() { ReleaseChainRegistry(); }
    void init() { f.reset(new OpenLayerFixture({"Other"})); }
    void cleanup() { f.reset(); }

    // A venue copy: a new object of the kind beside the source on its layer,
    // with the source's record, geometry and face states; the source keeps
    // its own. updateFaces false only stores the states: no surface is built.
    void venueCopy_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("updateFaces");
        for (bool update : {true, false}) {
            const char *how = update ? " applied" : " stored";
            for (auto k : {QEL_CUBOID, QEL_CYLINDER, QEL_RECTANGLE, QEL_HALF_OCTAGON, QEL_TRAPEZOID, QEL_ELLIPSE,
                           QEL_MODIFIED_OBJECT})
                QTest::newRow(qPrintable(QStringLiteral("kind %1").arg(int(k)) + QLatin1String(how)))
                    << int(k) << update;
        }
    }
    void venueCopy()
    {
        QFETCH(int, kind);
        QFETCH(bool, updateFaces);
        QelObject *source = kind == QEL_MODIFIED_OBJECT ? NewModifiedObject(f->Open())
                                                        : AddVenue(QEL_OBJECT_TYPE(kind), 3.0);
        QVERIFY(source);
        source->GetPrimitiveProperties()->setRotZ(15.0f);
        source->GetPrimitiveProperties()->setWidth(2.5f);
        MarkFacesObjectDuplicate(source);
        const QString record = RecordObjectDuplicate(source->GetPrimitiveProperties());
        const QStringList faces = Faces(source);
        const int objects = f->Open()->GetNumberOfObjects();

        QelObject *copy = f->project->GetObjectDuplicate(source, updateFaces, false, false);
        QVERIFY(copy);
        QVERIFY(copy != source);
        QCOMPARE(copy->GetPrimitiveType(), source->GetPrimitiveType());
        QVERIFY(copy->GetObjectGUID() != source->GetObjectGUID());
        QCOMPARE(copy->GetName(), source->GetName());
        QCOMPARE(copy->GetLayer(), f->Open());
        QCOMPARE(f->Open()->GetObjectWithId(copy->GetObjectGUID()), copy);
        QCOMPARE(f->Open()->GetNumberOfObjects(), objects + 1);
        QVERIFY(copy->IsBeingDuplicated());
        QCOMPARE(copy->GetCenterPosition(), source->GetCenterPosition());
        QCOMPARE(RecordObjectDuplicate(copy->GetPrimitiveProperties()), record);
        QVERIFY(copy->GetPrimitiveProperties() != source->GetPrimitiveProperties());
        QCOMPARE(Faces(copy), faces);
        QCOMPARE(bool(copy->GetListeningSurface(0, false)), updateFaces);
        if (kind == QEL_MODIFIED_OBJECT) {
            QVERIFY(copy->GetShape() && !copy->GetShape()->IsNull());
            QVERIFY(copy->GetShape() != source->GetShape());
        }
        // The source is as it was.
        QCOMPARE(RecordObjectDuplicate(source->GetPrimitiveProperties()), record);
        QCOMPARE(Faces(source), faces);
        QVERIFY(!source->IsBeingDuplicated());
    }

    void copyGoesToTheCurrentLayer()
    {
        QelObject *source = AddVenue(QEL_CUBOID, 1.0);
        QVERIFY(source);
        f->project->layerManager->SetCurrentLayer(Other());
        QelObject *copy = f->project->GetObjectDuplicate(source, true, false, true);
        QVERIFY(copy);
        QCOMPARE(copy->GetLayer(), Other());
        QCOMPARE(Other()->GetObjectWithId(copy->GetObjectGUID()), copy);
        QVERIFY(!f->Open()->GetObjectWithId(copy->GetObjectGUID()));
    }

    // A drawing's copy has the same outline, open or closed.
    void freeDrawCopy_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::newRow("closed") << true;
        QTest::newRow("open") << false;
    }
    void freeDrawCopy()
    {
        QFETCH(bool, closed);
        f->project->AddPrimitive(0.0, 0.0, 0.0, QEL_FREE_DRAW, "Open", nullptr, true);
        QelFreeDraw *drawing = f->project->getCurFreeDrawObject();
        QVERIFY(drawing);
        f->project->AddPointToFreeDrawObject({0, 0, 0, 4, 0, 0, 4, 3, 0, 0, 3, 0}, closed, true);
        drawing->CalculateFaces();
        std::vector<float> before;
        drawing->GetPoints(before);
        auto *copy = dynamic_cast<QelFreeDraw *>(f->project->GetObjectDuplicate(drawing, true, false, false));
        QVERIFY(copy);
        QVERIFY(copy != drawing);
        QCOMPARE(copy->IsClosedSurface(), closed);
        std::vector<float> points;
        copy->GetPoints(points);
        QCOMPARE(points, before);
        QCOMPARE(copy->GetNumberOfFaces(), drawing->GetNumberOfFaces());
    }

    // A group's copy holds a copy of every member, each on the layer, named
    // as a new object of its kind and marked as a member; the new group is
    // of the group's kind and goes on the layer with them.
    void groupCopy()
    {
        QelObject *a = AddVenue(QEL_CUBOID, 1.0);
        QelObject *b = AddVenue(QEL_CYLINDER, 5.0);
        QVERIFY(a && b);
        f->project->AddToPickedList(a->GetObjectGUID(), true);
        f->project->AddToPickedList(b->GetObjectGUID(), false);
        QCOMPARE(f->project->GroupPickedObjects(), 0);
        QelObjectAssembly *group = nullptr;
        for (QelObject *o : f->Open()->GetObjectList())
            if (o->GetPrimitiveType() == QEL_GROUPED_OBJECT)
                group = QelObjectAssembly::FromObject(o);
        QVERIFY(group);
        const int objects = f->Open()->GetNumberOfObjects();

        QelObject *made = f->project->GetObjectDuplicate(group, true, false, false);
        QelObjectAssembly *copy = QelObjectAssembly::FromObject(made);
        QVERIFY(copy);
        QCOMPARE(copy->GetPrimitiveType(), QEL_GROUPED_OBJECT);
        QCOMPARE(f->Open()->GetNumberOfObjects(), objects + 3);
        QCOMPARE(f->Open()->GetObjectWithId(copy->GetObjectGUID()), made);
        const QList<QelObject *> members = copy->GetIndependentObjects();
        QCOMPARE(members.size(), 2);
        QCOMPARE(members[0]->GetPrimitiveType(), QEL_CUBOID);
        QCOMPARE(members[1]->GetPrimitiveType(), QEL_CYLINDER);
        for (int i = 0; i < 2; ++i) {
            QelObject *original = group->GetIndependentObjects()[i];
            QVERIFY(members[i] != original);
            QVERIFY(members[i]->IsGrouped());
            QCOMPARE(f->Open()->GetObjectWithId(members[i]->GetObjectGUID()), members[i]);
            QVERIFY(members[i]->GetName() != original->GetName());
            QVERIFY(f->project->objectNamesByType.value(members[i]->GetPrimitiveType()).contains(members[i]->GetName()));
        }
        // The group itself is made off any layer.
        QelObjectAssembly *loose = f->project->GetGroupedObjectDuplicate(group, false);
        QVERIFY(loose);
        QVERIFY(!f->Open()->GetObjectWithId(loose->GetObjectGUID()));
        QCOMPARE(loose->GetIndependentObjects().size(), 2);
        f->Open()->InsertObject(loose);
    }

    // A loudspeaker copy: a system of the same kind under the next free name
    // of its kind, with a new typed record filed under that name, linked to
    // it and naming the target layer, the source's cabinets and, since the
    // anchor is front-referenced, the same cabinets in the same places. It
    // is not yet a registered scene object; the source keeps its own.
    void loudspeakerCopy_data() { SystemKindRows(); }
    void loudspeakerCopy()
    {
        QFETCH(SystemKind, kind);
        QelSystemLoudSpeakerArray *record = nullptr;
        QelSystemObject *source = InsertSystem(f->project, models, kind, QStringLiteral("Main"), "Open", &record);
        QVERIFY(source);
        QCOMPARE(source->GetLsArray(), record);
        f->project->layerManager->SetCurrentLayer(Other());

        QelObject *made = f->project->GetObjectDuplicate(source, true, false, true);
        auto *copy = dynamic_cast<QelSystemObject *>(made);
        QVERIFY(copy);
        const QString expected = KindNameText(kind) + QStringLiteral(" 1");
        QCOMPARE(copy->GetName(), expected);
        QCOMPARE(copy->GetLayer(), Other());
        QCOMPARE(Other()->GetObjectWithId(copy->GetObjectGUID()), made);
        QVERIFY(copy->GetObjectGUID() != source->GetObjectGUID());
        QCOMPARE(copy->getSpeakerType(), source->getSpeakerType());
        QCOMPARE(copy->getIsKOL(), kind == SystemKind::Column);
        QelSystemLoudSpeakerArray *typed = MapOf(f->project, kind).value(expected);
        QVERIFY(typed);
        QVERIFY(typed != record);
        QCOMPARE(typeid(*typed).name(), typeid(*record).name());
        QCOMPARE(copy->GetLsArray(), typed);
        QCOMPARE(typed->GetModelObject(), copy);
        QCOMPARE(typed->getAnchor()->getName(), expected);
        QCOMPARE(RecordLayerGUID(typed), Other()->GetGUID());
        QVERIFY(!f->project->loudspeakerObjects.contains(expected));
        QCOMPARE(f->project->loudspeakerObjects.value(QStringLiteral("Main")), source);
        QCOMPARE(MapOf(f->project, kind).value(QStringLiteral("Main")), record);
        QStringList sourceCabinets, copyCabinets;
        for (auto *c : record->getLsSystemelement())
            sourceCabinets << c->getModel() + QLatin1Char('/') + c->getSplayAngle();
        for (auto *c : typed->getLsSystemelement()) {
            copyCabinets << c->getModel() + QLatin1Char('/') + c->getSplayAngle();
            QVERIFY(!record->getLsSystemelement().contains(c));
        }
        QCOMPARE(copyCabinets, sourceCabinets);
        QCOMPARE(typed->getAnchor()->getX(), record->getAnchor()->getX());
        QCOMPARE(typed->getAnchor()->getZ(), record->getAnchor()->getZ());
        // The builder got the splays and the anchor back as the insert page
        // gave them: every cabinet is where the source's is.
        QVERIFY(!source->GetSpeakerWorldPositions().isEmpty());
        QVERIFY2(NearObjectDuplicate(copy->GetSpeakerWorldPositions(), source->GetSpeakerWorldPositions()), "cabinet positions");
    }

    // A copy of a system referenced at its rear (not at its front) is
    // anchored one cabinet depth further along the system's own forward
    // axis, turned by its toe (20 degrees) and tilt (-5 degrees).
    void rearReferencedCopyMovesByTheDepth_data()
    {
        QTest::addColumn<SystemKind>("kind");
        QTest::newRow("flown") << SystemKind::Flown;
        QTest::newRow("ground-stacked") << SystemKind::GroundStacked;
        QTest::newRow("N-point source") << SystemKind::NPointSource;
    }
    void rearReferencedCopyMovesByTheDepth()
    {
        QFETCH(SystemKind, kind);
        QelSystemLoudSpeakerArray *record = nullptr;
        QelSystemObject *source = InsertSystem(f->project, models, kind, QStringLiteral("Main"), "Open", &record);
        QVERIFY(source);
        if (auto *r = dynamic_cast<QelFlownLoudSpeakerArray *>(record))
            r->getFlownAnchor()->setIsFront(false);
        if (auto *r = dynamic_cast<QelGroundLoudSpeakerArray *>(record))
            r->getGroundAnchor()->setIsFront(false);
        if (auto *r = dynamic_cast<QelNPointSourceLoudSpeakerArray *>(record))
            r->getNPointSourceAnchor()->setIsFront(false);
        const QVector3D stood(float(record->getAnchor()->getX()), float(record->getAnchor()->getY()),
                              float(record->getAnchor()->getZ()));
        auto *copy = dynamic_cast<QelSystemObject *>(f->project->GetObjectDuplicate(source, true, false, false));
        QVERIFY(copy);
        const QelSystemLoudSpeakerAnchor *a = copy->GetLsArray()->getAnchor();
        const QVector3D moved = QVector3D(float(a->getX()), float(a->getY()), float(a->getZ())) - stood;
        const double depth = PhysicalData(models.plain)->depth * 0.001;
        QVERIFY(depth > 0.0);
        const double toe = qDegreesToRadians(20.0), tilt = qDegreesToRadians(5.0);
        const QVector3D expected = float(depth) * QVector3D(float(std::cos(tilt) * std::cos(toe)),
                                                            float(std::cos(tilt) * std::sin(toe)), float(std::sin(tilt)));
        QVERIFY2((moved - expected).length() < 1e-3f,
                 qPrintable(QStringLiteral("moved %1 %2 %3").arg(moved.x()).arg(moved.y()).arg(moved.z())));
        // The source's record stays where it was.
        QCOMPARE(record->getAnchor()->getX(), double(stood.x()));
    }

    // A gradient copy is rebuilt for the quantity its record names: the
    // frame and one subwoofer per unit, in groups of front, rear, front for
    // the long layouts, whatever cabinets the source's record lists.
    void gradientCopyFollowsItsQuantity_data()
    {
        QTest::addColumn<int>("quantity");
        QTest::newRow("2") << 2;
        QTest::newRow("3") << 3;
        QTest::newRow("6, long layout") << 6;
        QTest::newRow("9, long layout") << 9;
    }
    void gradientCopyFollowsItsQuantity()
    {
        QFETCH(int, quantity);
        QelSystemLoudSpeakerArray *record = nullptr;
        QelSystemObject *source =
            InsertSystem(f->project, models, SystemKind::Gradient, QStringLiteral("Main"), "Open", &record);
        QVERIFY(source);
        auto *gradient = dynamic_cast<QelGradientLoudSpeakerArray *>(record);
        QVERIFY(gradient);
        gradient->setQuantity(QStringLiteral("Quantity %1").arg(quantity));
        // Splays in the source's record do not reach a gradient copy.
        for (QelSystemLoudSpeakerElement *c : record->getLsSystemelement())
            c->setSplayAngle(QStringLiteral("5\u00B0"));
        auto *copy = dynamic_cast<QelSystemObject *>(f->project->GetObjectDuplicate(source, true, false, false));
        QVERIFY(copy);
        QCOMPARE(copy->GetSpeakerFaceData().size(), quantity + 1);
        QelSpeakerSystemMathModel *math = copy->GetMathModel();
        QCOMPARE(math->GetNumberOfSpeakers(), static_cast<unsigned long>(quantity + 1));
        // The frame the product data gives the base model, then the base model.
        for (unsigned long i = 0; i < math->GetNumberOfSpeakers(); ++i) {
            const QelSpeakerMathModel *cabinet = math->GetSpeakerMathModel(i);
            QVERIFY(cabinet);
            QCOMPARE(cabinet->modelName, i == 0 ? models.frame : models.sub);
            QCOMPARE(cabinet->splayAngle, 0.0);
        }
    }

    // The lists a gradient copy is built from: the frame of the base model,
    // then the base model with the base cabinet's centre line at odd places
    // of the layout and the rear one's at even places (a long layout skips
    // place 4), every splay 0.
    void gradientListsByPlace_data()
    {
        QTest::addColumn<int>("quantity");
        QTest::addColumn<QList<bool>>("lines");
        QTest::newRow("3") << 3 << QList<bool>{false, true, false, true};
        QTest::newRow("6, long layout") << 6 << QList<bool>{false, true, false, true, true, false, true};
    }
    void gradientListsByPlace()
    {
        QFETCH(int, quantity);
        QFETCH(QList<bool>, lines);
        QStringList madeModels{QStringLiteral("left over")};
        QList<double> splays{7.0};
        QList<bool> madeLines{true};
        RebuildGradientLists(models.sub, true, false, quantity, madeModels, splays, madeLines);
        QStringList expected{models.frame};
        for (int i = 0; i < quantity; ++i)
            expected << models.sub;
        QVERIFY(!models.frame.isEmpty() && models.frame != models.sub);
        QCOMPARE(madeModels, expected);
        QCOMPARE(madeLines, lines);
        QList<double> flat;
        for (int i = 0; i <= quantity; ++i)
            flat << 0.0;
        QCOMPARE(splays, flat);
        // The other way round, the flags trade places (the frame's stays off).
        RebuildGradientLists(models.sub, false, true, quantity, madeModels, splays, madeLines);
        for (int i = 1; i < lines.size(); ++i)
            QCOMPARE(madeLines[i], !lines[i]);
        QCOMPARE(madeLines[0], false);
    }

    // A splay text that is no finite number (a crafted file keeps it as
    // written) reads as 0: the copy is built as with straight cabinets.
    void unreadableSplayReadsAsZero_data()
    {
        QTest::addColumn<SystemKind>("kind");
        QTest::addColumn<QString>("text");
        const std::pair<const char *, SystemKind> kinds[] = {{"flown", SystemKind::Flown},
                                                             {"ground-stacked", SystemKind::GroundStacked},
                                                             {"point source", SystemKind::PointSource},
                                                             {"N-point source", SystemKind::NPointSource}};
        const std::pair<const char *, QString> texts[] = {{"nan", QStringLiteral("nan\u00B0")},
                                                          {"inf", QStringLiteral("inf")},
                                                          {"-inf", QStringLiteral("-inf\u00B0")},
                                                          {"overflow", QStringLiteral("1e400\u00B0")}};
        for (const auto &kind : kinds)
            for (const auto &text : texts)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(kind.first), QLatin1String(text.first))))
                    << kind.second << text.second;
    }
    void unreadableSplayReadsAsZero()
    {
        QFETCH(SystemKind, kind);
        QFETCH(QString, text);
        QelSystemLoudSpeakerArray *record = nullptr;
        QelSystemObject *source = InsertSystem(f->project, models, kind, QStringLiteral("Main"), "Open", &record);
        QVERIFY(source && record);
        const QList<QelSystemLoudSpeakerElement *> cabinets = record->getLsSystemelement();
        QVERIFY(cabinets.size() > 1);
        for (QelSystemLoudSpeakerElement *c : cabinets)
            c->setSplayAngle(QStringLiteral("0\u00B0"));
        auto *straight = dynamic_cast<QelSystemObject *>(f->project->GetObjectDuplicate(source, true, false, false));
        QVERIFY(straight);
        for (QelSystemLoudSpeakerElement *c : cabinets)
            c->setSplayAngle(text);
        auto *copy = dynamic_cast<QelSystemObject *>(f->project->GetObjectDuplicate(source, true, false, false));
        QVERIFY(copy);
        const QList<QVector3D> positions = copy->GetSpeakerWorldPositions();
        QVERIFY(!positions.isEmpty());
        for (const QVector3D &at : positions)
            QVERIFY(std::isfinite(at.x()) && std::isfinite(at.y()) && std::isfinite(at.z()));
        QVERIFY2(NearObjectDuplicate(positions, straight->GetSpeakerWorldPositions()), "cabinet positions");
    }

    // The one name rule decides a taken start name: the kind's text and its
    // counter run on past every name held.
    void takenStartNameGivesTheNextFreeName()
    {
        QelSystemObject *source = InsertSystem(f->project, models, SystemKind::Flown, QStringLiteral("Main"), "Open");
        QVERIFY(source);
        f->project->flownCount = 1;
        f->project->flownArrays.insert(QStringLiteral("Flown Loudspeaker System 2"), nullptr);
        QelObject *copy = f->project->GetObjectDuplicate(source, true, false, false);
        f->project->flownArrays.remove(QStringLiteral("Flown Loudspeaker System 2"));
        QVERIFY(copy);
        QCOMPARE(copy->GetName(), QStringLiteral("Flown Loudspeaker System 3"));
        QCOMPARE(f->project->flownCount, 3);
    }

    // A clipboard copy starts from a temporary name, kept while it is free.
    void temporaryNameIsKeptWhenFree()
    {
        QelSystemObject *source = InsertSystem(f->project, models, SystemKind::Single, QStringLiteral("Main"), "Open");
        QVERIFY(source);
        QCOMPARE(f->project->duplicateCount, 0);
        QelObject *copy = f->project->GetObjectDuplicate(source, false, true, false);
        QVERIFY(copy);
        QCOMPARE(copy->GetName(), QStringLiteral("SystemObjects 0"));
        QCOMPARE(f->project->duplicateCount, 1);
        QCOMPARE(f->project->singleCount, 0);
        QVERIFY(f->project->singleArrays.contains(QStringLiteral("SystemObjects 0")));
    }

    // A microphone copy: the next free microphone name, a new record at the
    // source's place naming the target layer, filed in microphones only.
    void microphoneCopy()
    {
        QelSystemObject *source =
            InsertMicrophone(f->project, QStringLiteral("Microphone 1"), "Open", f->Open()->GetGUID(), 1.5f, -2.0f, 1.25f);
        QVERIFY(source);
        f->project->microphoneCount = 1;
        f->project->layerManager->SetCurrentLayer(Other());
        auto *copy = dynamic_cast<QelSystemObject *>(f->project->GetObjectDuplicate(source, true, false, true));
        QVERIFY(copy);
        QVERIFY(!copy->IsLoudspeaker());
        QCOMPARE(copy->GetName(), QStringLiteral("Microphone 2"));
        QCOMPARE(f->project->microphoneCount, 2);
        QCOMPARE(copy->GetLayer(), Other());
        QelMicrophone *record = copy->getMicrophone();
        QVERIFY(record);
        QVERIFY(record != source->getMicrophone());
        QCOMPARE(f->project->microphones.value(QStringLiteral("Microphone 2")), record);
        QCOMPARE(record->layerGuid, Other()->GetGUID());
        QCOMPARE(QVector3D(record->x, record->y, record->z), QVector3D(1.5f, -2.0f, 1.25f));
        QVERIFY(!f->project->microphoneObjects.contains(QStringLiteral("Microphone 2")));
        QCOMPARE(f->project->microphoneNames, QStringList{QStringLiteral("Microphone 1")});
    }

    // Copies that cannot be made give null, write a level-0 line and leave
    // every registration, counter and layer as it was.
    void impossibleCopy_data()
    {
        QTest::addColumn<int>("why");  // 1 no record, 2 typed record not filed, 3 microphone without record, 4 gradient without subwoofer
        QTest::addColumn<QString>("line");
        QTest::newRow("loudspeaker without record") << 1 << QStringLiteral("has no inventory record");
        QTest::newRow("record not filed") << 2 << QStringLiteral("its record is not filed under its kind");
        QTest::newRow("microphone without record") << 3 << QStringLiteral("the microphone has no record");
        QTest::newRow("gradient without subwoofer") << 4 << QStringLiteral("needs a subwoofer below its frame");
    }
    void impossibleCopy()
    {
        QFETCH(int, why);
        QFETCH(QString, line);
        QelSystemObject *source = nullptr;
        QList<QelSystemLoudSpeakerElement *> spare;
        if (why == 3) {
            source = InsertMicrophone(f->project, QStringLiteral("Mic"), "Open", f->Open()->GetGUID(), 0, 0, 0);
            QVERIFY(source);
            std::unique_ptr<QelMicrophone> gone(source->getMicrophone());
            f->project->microphones.remove(QStringLiteral("Mic"));
            f->project->microphoneNames.clear();
            source->ReleaseRecords();
        } else if (why == 1) {
            // An object that never had a record.
            source = new QelSystemObject();
            source->SetName(QStringLiteral("Bare"));
            source->SetLayer(f->Open());
            f->Open()->InsertObject(source);
        } else {
            QelSystemLoudSpeakerArray *record = nullptr;
            source = InsertSystem(f->project, models, why == 4 ? SystemKind::Gradient : SystemKind::Flown,
                                  QStringLiteral("Main"), "Open", &record);
            QVERIFY(source && record);
            if (why == 2)
                f->project->flownArrays.remove(QStringLiteral("Main"));
            else
                spare = record->getLsSystemelement().mid(1);
            if (why == 4)
                record->setLsSystemelement({record->getLsSystemelement().first()});
        }
        const QString before = f->State();
        const int duplicates = f->project->duplicateCount;
        LogTail log;
        log.open();
        QVERIFY(!f->project->GetObjectDuplicate(source, true, true, false));
        QCOMPARE(f->State(), before);
        QCOMPARE(f->project->duplicateCount, duplicates);
        QVERIFY2(log.messages().filter(line).size() == 1, qPrintable(line));
        qDeleteAll(spare);
    }

    // A group whose member cannot be copied gives no group, and the member
    // copies already made are gone with their registrations and names: a
    // venue member copied before the one that fails hands back the default
    // name it would have had, and the next cuboid takes it.
    void failedGroupCopyTakesItsMembersBack_data()
    {
        QTest::addColumn<bool>("venueFirst");
        QTest::newRow("microphones") << false;
        QTest::newRow("venue object first") << true;
    }
    void failedGroupCopyTakesItsMembersBack()
    {
        QFETCH(bool, venueFirst);
        QelObject *first = venueFirst ? AddVenue(QEL_CUBOID, 4.0)
                                      : InsertMicrophone(f->project, QStringLiteral("Mic A"), "Open",
                                                         f->Open()->GetGUID(), 0, 0, 0);
        QelSystemObject *b = InsertMicrophone(f->project, QStringLiteral("Mic B"), "Open", f->Open()->GetGUID(), 2, 0, 0);
        QVERIFY(first && b);
        QelObjectAssembly *group =
            QelObjectAssembly::FromObject(QelObjectFactory::CreateObject(QEL_GROUPED_SYSTEM_OBJECT, false));
        group->AssignObjects({first, b});
        std::unique_ptr<QelMicrophone> gone(b->getMicrophone());
        f->project->microphones.remove(QStringLiteral("Mic B"));
        f->project->microphoneNames.removeAll(QStringLiteral("Mic B"));
        b->ReleaseRecords();
        const QString before = f->State();
        const QMap<int, QStringList> names = f->project->objectNamesByType.lists();
        const int systems = f->project->systemObjectCount;
        QVERIFY(!f->project->GetGroupedObjectDuplicate(group, false));
        QCOMPARE(f->State(), before);
        QCOMPARE(f->project->objectNamesByType.lists(), names);
        QCOMPARE(f->project->systemObjectCount, systems);
        QVERIFY(!f->project->microphones.contains(QStringLiteral("Microphone 1")));
        group->AssignObjects({});
        delete group;
        QelObject *next = AddVenue(QEL_CUBOID, 8.0);
        QVERIFY(next);
        QCOMPARE(next->GetName(), venueFirst ? QStringLiteral("Cuboid 2") : QStringLiteral("Cuboid 1"));
    }
};

QTEST_GUILESS_MAIN(TestObjectDuplicate)
#include "tst_object_duplicate.moc"
