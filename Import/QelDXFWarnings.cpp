// The reader's warning after a drawing is read: arcs too long to draw,
// negative radii, inserts nested too deep, cut or of blocks not defined, a
// drawing so far out that single precision loses its detail, and the
// entities left out, counted per kind. Shown once, and written to the log.
#include "Import/QelDXF.h"

#include "Application/QelLogWriter.h"
#include "Application/QelNotice.h"
#include "Import/QelDXFPairReader.h"
#include "Import/QelDXFVTKRenderer.h"

#include <cmath>

void QelDXF::ReportWarnings()
{
    // The records hold coordinates in single precision: far out, a float's
    // steps pass the 5 mm the curves are drawn within (from 2^17 m, some
    // 131 km, on), and the drawing's detail there is lost.
    const double metres = std::fabs(renderer->GetConversionFactor()) / renderer->GetModelUnitsPerMetre();
    const double farthest = farthestCoordinate * metres;
    QStringList faraway;
    if (farthest > 0.0 && std::isfinite(farthest)) {
        // Half a float's step at the farthest value, in the file's units, in metres.
        const double rounding = std::ldexp(1.0, std::ilogb(farthestCoordinate) - 24) * metres;
        if (rounding > 0.005)
            faraway << QStringLiteral("The drawing reaches %1 km from its origin: its coordinates are read in single "
                                      "precision, which rounds them there by up to %2 mm, and finer detail is lost")
                           .arg(QString::number(farthest / 1000.0, 'f', 0))
                           .arg(QString::number(rounding * 1000.0, 'f', 0));
    }
    const int skipped = renderer->GetSkippedArcCount();
    if (skipped >= 1)
        warnings << QString::number(skipped) +
                        QStringLiteral(" Arc(s) exceeding the maximum number of 30000 segments are not loaded");
    QStringList named;
    if (const int negative = renderer->GetNegativeRadiusCount())
        named << QStringLiteral("%1 circle(s) or arc(s) with a negative radius are drawn with the radius made positive")
                     .arg(negative);
    if (const int deep = renderer->GetDeepInsertCount())
        named << QStringLiteral("%1 block insert(s) nested deeper than %2 levels are not drawn")
                     .arg(deep)
                     .arg(QelDXFVTKRenderer::kMaxBlockNesting);
    if (const int cut = renderer->GetCutArrayCount())
        named << QStringLiteral("%1 block insert array(s) past %2 copies in all are drawn in part")
                     .arg(cut)
                     .arg(QelDXFVTKRenderer::kMaxArrayCopies);
    if (const int undefined = renderer->GetUndefinedInsertCount())
        named << QStringLiteral("%1 block insert(s) of blocks the drawing does not define are not drawn").arg(undefined);
    if (const int oversized = renderer->GetOversizedInsertCount())
        named << QStringLiteral("%1 block insert(s) expanding past %2 points are not drawn whole")
                     .arg(oversized)
                     .arg(QelDXFVTKRenderer::kMaxInsertPoints);
    for (size_t i = 0; i < leftOut.size(); ++i) {
        const int count = leftOut[i].second;
        if (count < 1)
            continue;
        if (i == size_t(kNamedLeftOutKinds))
            named << QStringLiteral("%1 entities of other kinds are not drawn").arg(count);
        else
            named << QStringLiteral("%1 %2 %3 not drawn")
                         .arg(count)
                         .arg(leftOut[i].first.empty() ? QStringLiteral("unnamed")
                                                       : QelDXFPairReader::Shown(leftOut[i].first))
                         .arg(count == 1 ? QStringLiteral("entity is") : QStringLiteral("entities are"));
    }
    named << faraway;
    for (const QString &line : named)
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_GENERAL, QStringLiteral("DXF import: ") + line);
    warnings << named;
    if (!warnings.isEmpty())
        QelNotice::Show(QEL_MESSAGE_WARNING, warnings.join(QLatin1Char('\n')), QString());
}

// Text, hatches and the other kinds left out are named in the warnings;
// only the unsupported keywords (meshes, surfaces, solids) set the flag.
void QelDXF::CountLeftOut(std::string_view keyword)
{
    for (size_t i = 0; i < leftOut.size() && i < size_t(kNamedLeftOutKinds); ++i) {
        if (leftOut[i].first == keyword) {
            ++leftOut[i].second;
            return;
        }
    }
    if (leftOut.size() < size_t(kNamedLeftOutKinds))
        leftOut.emplace_back(std::string(keyword), 1);
    else if (leftOut.size() == size_t(kNamedLeftOutKinds))
        leftOut.emplace_back(std::string(), 1);
    else
        ++leftOut.back().second;
}
