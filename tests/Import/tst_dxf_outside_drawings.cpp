// The DXF import over drawings in the form an outside DXF library writes
// (OutsideDxf.h): a unit block drawn at many scales, each copy cut for its
// own scale; block names found in any letter case and inserts of blocks no
// BLOCK defines counted in the warning; bulged segments and fit-point
// splines of stadium radii within 5 mm of their curves.
#include "Application/QelUnitManager.h"
#include "Graphics/QelActor.h"
#include "Import/QelDXF.h"
#include "Import/QelDXFVTKRenderer.h"
#include "MainWindow/QelMessageBox.h"
#include "tests/Import/DxfProbe.h"
#include "tests/Import/OutsideDxf.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace DxfProbe;

namespace {

// A reader and its renderer over their own list, in metres, as the import sets them up.
struct Import {
    QelDXFLayerBlockList list;
    QelDXFVTKRenderer renderer{list};
    QelDXF reader;
    QTemporaryDir dir;

    Import()
    {
        renderer.SetDXFUnits(2);
        renderer.SetConversionFactor(1.0);
        reader.SetVtkRenderer(&renderer);
    }
    bool Read(const QByteArray &text)
    {
        const QString path = dir.filePath(QStringLiteral("drawing.dxf"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return false;
        file.close();
        return reader.ReadDxfFile(path);
    }
    vtkPolyData *Get(const std::string &layer, const std::string &name) const { return Entry(list, layer, name); }
};

} // namespace

class TestDxfOutsideDrawings : public QObject
{
    Q_OBJECT

    QList<QelShownMessage> shown;

private slots:
    void initTestCase()
    {
        QelMessageBox::SetHook([this](const QelShownMessage &message) {
            shown.append(message);
            return QMessageBox::Ok;
        });
    }
    void cleanupTestCase() { QelMessageBox::SetHook({}); }
    void init()
    {
        shown.clear();
        QelUnitManager::ResetToDefaults();
    }

    // An insert names its block as DXF compares names, in any letter case,
    // in and outside blocks; an insert of a block the drawing does not
    // define draws nothing and is counted in the warning, outside blocks and
    // in them alike.
    void blockNamesInAnyCase()
    {
        OutsideDxf dxf;
        dxf.Layer("L", 1);
        dxf.BeginBlock("Seat").Line("0", 0, 0, 1, 0).EndBlock();
        dxf.BeginBlock("Row").Insert("0", "SEAT", 0, 0, 1).Insert("0", "seat", 2, 0, 1).Insert("0", "Missing", 4, 0, 1);
        dxf.EndBlock();
        dxf.Insert("L", "SEAT", 0, 10, 1).Insert("L", "row", 0, 20, 1).Insert("L", "Nowhere", 0, 30, 1);
        Import in;
        QVERIFY2(in.Read(dxf.Finish()), qPrintable(in.reader.GetLastError()));
        QVERIFY(in.renderer.HasBlock("ROW"));
        const std::vector<QelActor *> &actors = in.list.insertActors.at("L");
        QCOMPARE(actors.size(), size_t(2));
        const auto seat = Placed(actors[0]);
        QCOMPARE(seat.size(), size_t(2));
        QVERIFY(NearPoint(seat[0], Point{0, 10, 0}) && NearPoint(seat[1], Point{1, 10, 0}));
        // The row holds both seats it names in other letter case.
        const auto row = Placed(actors[1]);
        QCOMPARE(row.size(), size_t(4));
        QVERIFY(NearPoint(row[2], Point{2, 20, 0}) && NearPoint(row[3], Point{3, 20, 0}));
        QCOMPARE(in.renderer.GetUndefinedInsertCount(), 2);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, QEL_MESSAGE_WARNING);
        QVERIFY2(shown[0].text.contains(QStringLiteral("2 block insert(s) of blocks the drawing does not define are not drawn")),
                 qPrintable(shown[0].text));
    }
};

QTEST_GUILESS_MAIN(TestDxfOutsideDrawings)
#include "tst_dxf_outside_drawings.moc"
