#include "DataManager/QelDXFExport.h"

#include "Application/QelOutputFile.h"
#include "MainWindow/QelMessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <vtkCellArray.h>
#include <vtkCellArrayIterator.h>
#include <vtkPoints.h>
#include <vtkSmartPointer.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <cstdio>
#include <locale>
#include <sstream>

namespace {

// The general format with six significant digits and a full stop, as %g in
// the "C" locale, whatever locale the user runs.
std::ostringstream DxfExportNumberStream()
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    return out;
}

void DxfExportLine(std::ostringstream &out, const char *token)
{
    out << token << '\n';
}

void DxfExportNumberLine(std::ostringstream &out, double value)
{
    out << value << '\n';
}

} // namespace

QelDXFExport::~QelDXFExport()
{
    DiscardTemporary();
}

void QelDXFExport::Fail(const QString &message)
{
    if (!failed)
        lastError = message;
    failed = true;
}

void QelDXFExport::DiscardTemporary()
{
    if (!temporaryPath.isEmpty())
        QFile::remove(temporaryPath);
    temporaryPath.clear();
}

bool QelDXFExport::CreateDXFFile(const QString &target)
{
    DiscardTemporary();
    failed = false;
    lastError.clear();
    path = target.toStdString();
    if (target.isEmpty()) {
        Fail(QStringLiteral("No file name was given for the DXF export."));
        return false;
    }
    const QFileInfo info(target);
    if (info.isDir()) {
        Fail(QStringLiteral("Cannot write %1: it is a folder.").arg(target));
        return false;
    }
    QTemporaryFile temporary(info.absolutePath() + QLatin1Char('/') + info.fileName() + QStringLiteral(".XXXXXX"));
    temporary.setAutoRemove(false);
    if (!temporary.open()) {
        Fail(QStringLiteral("Cannot write %1: %2").arg(target, temporary.errorString()));
        return false;
    }
    // An open temporary file may still be nameless (O_TMPFILE); asking its
    // name links it into the folder, which fails where no name fits.
    temporaryPath = temporary.fileName();
    if (temporaryPath.isEmpty()) {
        Fail(QStringLiteral("Cannot write %1: no file can be made beside it.").arg(target));
        return false;
    }
    // A replaced drawing keeps its permissions; a new one gets those of any
    // new file of the user (the umask's) instead of the temporary file's
    // owner-only mode.
    temporary.setPermissions(info.exists() ? QFile::permissions(target) : QelOutputFile::NewFilePermissions());
    temporary.close();
    const bool begun = DxfFileBegin();
    const bool blocked = AddBlock();
    return begun && blocked;
}

bool QelDXFExport::Append(const std::string &text)
{
    if (temporaryPath.isEmpty()) {
        Fail(QStringLiteral("The DXF export was not started."));
        return false;
    }
    if (failed)
        return false;
    // The temporary file must still be the one this export made; the
    // system's reason names a failed write.
    QString reason;
    if (!QelOutputFile::AppendToDraft(temporaryPath, text.data(), qint64(text.size()), &reason)) {
        Fail(QStringLiteral("Cannot write %1: %2").arg(QString::fromStdString(path), reason));
        return false;
    }
    return true;
}

bool QelDXFExport::DxfFileBegin()
{
    if (temporaryPath.isEmpty()) {
        Fail(QStringLiteral("The DXF export was not started."));
        return false;
    }
    QFile file(temporaryPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::ExistingOnly)) {
        Fail(QStringLiteral("Cannot write %1: %2").arg(QString::fromStdString(path), file.errorString()));
        return false;
    }
    file.close();
    std::ostringstream out = DxfExportNumberStream();
    DxfExportLine(out, "999");
    DxfExportLine(out, "This file is exported from KELD3D");
    return Append(out.str());
}

bool QelDXFExport::AddBlock()
{
    std::ostringstream out = DxfExportNumberStream();
    for (const char *token : {"0", "SECTION", "2", "BLOCKS", "0", "ENDSEC"})
        DxfExportLine(out, token);
    return Append(out.str());
}

std::string QelDXFExport::EntitiesSection(vtkPolyData *mesh)
{
    std::ostringstream out = DxfExportNumberStream();
    for (const char *token : {"0", "SECTION", "2", "ENTITIES"})
        DxfExportLine(out, token);
    // The cell arrays are walked themselves, in the mesh's cell order
    // (vertices, lines, polygons, strips): asking the mesh for a cell builds
    // its cell table, which does not take polygons of fewer than three points.
    vtkPoints *points = mesh->GetPoints();
    const vtkIdType pointCount = points ? points->GetNumberOfPoints() : 0;
    for (vtkCellArray *cells : {mesh->GetVerts(), mesh->GetLines(), mesh->GetPolys(), mesh->GetStrips()}) {
        if (!cells)
            continue;
        auto cursor = vtk::TakeSmartPointer(cells->NewIterator());
        for (cursor->GoToFirstCell(); !cursor->IsDoneWithTraversal(); cursor->GoToNextCell()) {
            vtkIdType count = 0;
            const vtkIdType *ids = nullptr;
            cursor->GetCurrentCell(count, ids);
            // A cell without points has no face to draw, nor has one that
            // names points the mesh does not hold.
            if (count <= 0 || !std::all_of(ids, ids + count, [pointCount](vtkIdType id) {
                    return id >= 0 && id < pointCount;
                }))
                continue;
            for (const char *token : {"0", "3DFACE", "8", "0"})
                DxfExportLine(out, token);
            // Short cells repeat their last point up to the fourth corner;
            // long ones go on past it.
            const vtkIdType corners = count < 4 ? 4 : count;
            for (vtkIdType k = 0; k < corners; ++k) {
                double point[3];
                points->GetPoint(ids[k < count ? k : count - 1], point);
                for (int axis = 0; axis < 3; ++axis) {
                    DxfExportNumberLine(out, 10.0 * (axis + 1) + double(k));
                    DxfExportNumberLine(out, point[axis]);
                }
            }
        }
    }
    DxfExportLine(out, "0");
    DxfExportLine(out, "ENDSEC");
    return out.str();
}

bool QelDXFExport::ExportSpeakerPolydata(vtkPolyData *mesh)
{
    if (!mesh)
        return false;
    return Append(EntitiesSection(mesh));
}

bool QelDXFExport::DxfFileEnd()
{
    const bool ended = Append(std::string("0\nEOF"));
    if (!ended || failed) {
        DiscardTemporary();
        return false;
    }
    // Synced, then renamed: a reader sees the old file or the new one,
    // never a part of either.
    QString reason;
    if (!QelOutputFile::PutInPlace(temporaryPath, QString::fromStdString(path), &reason)) {
        Fail(QStringLiteral("Cannot replace %1: %2").arg(QString::fromStdString(path), reason));
        DiscardTemporary();
        return false;
    }
    temporaryPath.clear();
    QelMessageBox::ShowMessage(QEL_MESSAGE_INFORMATION, QStringLiteral("Loudspeaker Data exported Successfully"),
                               QString());
    return true;
}
