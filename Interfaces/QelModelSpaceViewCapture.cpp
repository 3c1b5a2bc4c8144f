// Screenshots of a model view: the export page frame, page-sized windows,
// raster, PDF and vector captures, the logo watermark and the composition of
// several views into one image.
//
// Every capture renders into memory or into the program's private temporary
// folder and only then replaces the target in one step (QSaveFile), so a
// failed capture never leaves a half-written file, never deletes its own
// output and never leaves a stray file beside the target.
#include "Interfaces/QelModelSpaceView.h"

#include "Application/QelCommonUtils.h"
#include "Application/QelLogWriter.h"
#include "Application/QelOutputFile.h"
#include "Application/QelTempFolder.h"
#include "Interfaces/QelBorderWidget.h"
#include "Interfaces/QelInteractorStyle.h"
#include "Interfaces/QelScalarBarActor.h"
#include "MainWindow/QelCanvasManager.h"
#include "Prediction/QelPrediction.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <vtkActor2D.h>
#include <vtkActor2DCollection.h>
#include <vtkAutoInit.h>
#include <vtkBorderRepresentation.h>
#include <vtkGL2PSExporter.h>
#include <vtkImageActor.h>
#include <vtkImageData.h>
#include <vtkImageMapper3D.h>
#include <vtkJPEGWriter.h>
#include <vtkNew.h>
#include <vtkPNGWriter.h>
#include <vtkProperty2D.h>
#include <vtkQImageToImageSource.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkRendererCollection.h>
#include <vtkSmartPointer.h>
#include <vtkTextProperty.h>
#include <vtkUnsignedCharArray.h>
#include <vtkWindowToImageFilter.h>

#include <cstring>
#include <vector>

// The GL2PS exporter and the OpenGL helper that feeds it are object-factory
// overrides: their modules register here, where they are used, rather than in
// every object that includes a VTK header.
VTK_MODULE_INIT(vtkIOExportGL2PS);
VTK_MODULE_INIT(vtkRenderingGL2PSOpenGL2);

namespace {

const char *const LogoResource = ":/Images/keld_logo.svg";
constexpr int LogoPixels = 800;
// The PDF's picture is taken at this many times the window, whatever the
// chosen resolution.
constexpr int PdfCaptureScale = 6;

QelProject *ActiveProjectModelSpaceViewCapture()
{
    QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
    return projects ? projects->GetActiveProject() : nullptr;
}

bool DarkScheme(const QelProject *project)
{
    return project && project->projectSettings && project->projectSettings->backgroundMode;
}

bool Fail(QString *error, const QString &message)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, message);
    if (error)
        *error = message;
    return false;
}

int CaptureScale(QelExportResolution resolution)
{
    switch (resolution) {
    case QEL_RESOLUTION_150_DPI:
        return 2;
    case QEL_RESOLUTION_300_DPI:
        return 4;
    case QEL_RESOLUTION_600_DPI:
        return 8;
    default:
        return 1;
    }
}

// The nominal dots per inch of a resolution: 72, 150, 300 or 600.
int DotsPerInch(QelExportResolution resolution)
{
    return qRound(QelCommonUtils::DotsPerMetre(resolution) * 0.0254);
}

// A page in whole pixels at dpi, turned for landscape; empty for the view.
QSize PagePixels(QelScreenShotSize size, bool portrait, int dpi)
{
    const QelPageMillimetres page = QelScreenShotPageMillimetres(size);
    const QSize pixels(int(QelCommonUtils::MillimeterToPixel(page.width, dpi)),
                       int(QelCommonUtils::MillimeterToPixel(page.height, dpi)));
    return portrait ? pixels : pixels.transposed();
}

// Replaces the file at path with data in one step.
bool WriteWhole(const QString &path, const QByteArray &data, QString *error)
{
    QString reason;
    if (!QelOutputFile::WriteAll(path, data, &reason))
        return Fail(error, QStringLiteral("Screenshot not written: writing %1 failed (%2)").arg(path, reason));
    return true;
}

bool CopyWhole(const QString &from, const QString &to, QString *error)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly) || source.size() == 0)
        return Fail(error, QStringLiteral("Screenshot not written: the exporter wrote nothing for %1").arg(to));
    return WriteWhole(to, source.readAll(), error);
}

QByteArray EncodeImage(const QImage &image, const char *format)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // JPEG at the quality VTK's writer uses (for PNG the setting would be
    // its compression, which stays Qt's).
    const QByteArray name = QByteArray(format).toLower();
    if (name == "jpg" || name == "jpeg")
        writer.setQuality(95);
    if (!writer.write(image))
        return QByteArray();
    return data;
}

// The window's pixels as an image, top row first.
QImage ToQImage(vtkImageData *data)
{
    int dims[3] = {0, 0, 0};
    data->GetDimensions(dims);
    if (dims[0] <= 0 || dims[1] <= 0 || data->GetNumberOfScalarComponents() != 3
        || data->GetScalarType() != VTK_UNSIGNED_CHAR)
        return QImage();
    QImage image(dims[0], dims[1], QImage::Format_RGB888);
    if (image.isNull())
        return image;
    const auto *source = static_cast<const unsigned char *>(data->GetScalarPointer());
    const size_t row = size_t(dims[0]) * 3;
    for (int y = 0; y < dims[1]; ++y)
        std::memcpy(image.scanLine(dims[1] - 1 - y), source + size_t(y) * row, row);
    return image;
}

// The VTK writer's bytes for the capture, PNG or JPEG.
QByteArray EncodeWithVtk(vtkImageData *data, bool jpeg)
{
    vtkUnsignedCharArray *result = nullptr;
    vtkNew<vtkPNGWriter> png;
    vtkNew<vtkJPEGWriter> jpg;
    if (jpeg) {
        jpg->SetInputData(data);
        jpg->WriteToMemoryOn();
        jpg->Write();
        result = jpg->GetResult();
    } else {
        png->SetInputData(data);
        png->WriteToMemoryOn();
        png->Write();
        result = png->GetResult();
    }
    if (!result || result->GetNumberOfValues() == 0)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char *>(result->GetPointer(0)), int(result->GetNumberOfValues()));
}

enum class LegendLook { Screen, Eps, Svg };

// The colour legend's print look for a vector export, and the screen look
// it takes afterwards.
void ApplyLegendLook(QelScalarBarActor *legend, LegendLook look)
{
    if (!legend)
        return;
    double text[3] = {1.0, 1.0, 1.0};
    if (look == LegendLook::Screen) {
        legend->DrawBackgroundOn();
        legend->GetBackgroundProperty()->SetColor(0.35, 0.35, 0.35);
        legend->GetBackgroundProperty()->SetOpacity(0.7);
        legend->DrawFrameOff();
    } else {
        if (look == LegendLook::Eps) {
            legend->DrawBackgroundOff();
        } else {
            legend->DrawBackgroundOn();
            legend->GetBackgroundProperty()->SetColor(0.35, 0.35, 0.35);
            legend->GetBackgroundProperty()->SetOpacity(0.6);
        }
        vtkNew<vtkProperty2D> frame;
        frame->SetColor(0.0, 0.0, 0.0);
        legend->SetFrameProperty(frame);
        legend->DrawFrameOn();
        text[0] = text[1] = text[2] = 0.0;
    }
    legend->GetTitleTextProperty()->SetColor(text);
    legend->GetLabelTextProperty()->SetColor(text);
}

// Where a vector export goes: the target itself when its suffix names the
// format, else the target with its own suffix (whatever its length) replaced
// by the format's.
QString VectorTarget(const QString &path, const QString &extension)
{
    const QFileInfo info(path);
    if (info.suffix().compare(extension, Qt::CaseInsensitive) == 0)
        return path;
    QString stem = path;
    if (!info.suffix().isEmpty())
        stem.chop(info.suffix().size() + 1);
    return stem + QLatin1Char('.') + extension;
}

} // namespace

void QelModelSpaceView::CalculateExportPixel(int *out, QelScreenShotSize size, const bool &portrait)
{
    const QelPageMillimetres page = QelScreenShotPageMillimetres(size);
    if (page.width <= 0 || page.height <= 0)
        return;
    // The DPI cancels out of the page's aspect ratio, so the millimetres give
    // it exactly (990 high on DIN A4 is 700 wide, not 699).
    const int height = qMax(0, renderWindow()->GetSize()[1] - 10);
    out[0] = portrait ? int(double(height) * page.width / page.height) : int(double(height) * page.height / page.width);
    out[1] = height;
}

void QelModelSpaceView::ResizeRenderWindow(QelScreenShotSize size, int *old, const bool &portrait)
{
    const int *current = renderWindow()->GetSize();
    old[0] = current[0];
    old[1] = current[1];
    const QSize page = PagePixels(size, portrait, renderWindow()->GetDPI());
    renderWindow()->SetSize(page.width(), page.height());
}

void QelModelSpaceView::ToggleExportOverlayLines(const bool &show, const bool &portrait, QelScreenShotSize size)
{
    if (!show) {
        if (borderWidget)
            borderWidget->SetEnabled(0);
    } else {
        if (!borderWidget) {
            borderWidget = QelBorderWidget::New();
            borderWidget->SetInteractor(interactor());
            borderWidget->SetDefaultRenderer(currentRenderer);
            interactor()->SetInteractorStyle(interactorStyle);
            borderWidget->SelectableOff();
            borderWidget->ResizableOff();
        }
        const int *window = renderWindow()->GetSize();
        int frame[2] = {0, 0};
        CalculateExportPixel(frame, size, portrait);
        vtkBorderRepresentation *rep = borderWidget->GetBorderRep();
        rep->SetPosition((window[0] - frame[0]) / 2, (window[1] - frame[1]) / 2);
        rep->SetPosition2(frame[0], frame[1]);
        if (QelProject *project = ActiveProjectModelSpaceViewCapture()) {
            const double shade = DarkScheme(project) ? 1.0 : 0.0;
            // The representation copies its border colour into the property
            // whenever it rebuilds.
            rep->SetBorderColor(shade, shade, shade);
            rep->GetBorderProperty()->SetColor(shade, shade, shade);
        }
        rep->Modified();
        borderWidget->Modified();
        borderWidget->SetEnabled(1);
    }
    if (QelCanvasManager::Exists())
        QelCanvasManager::GetCanvasManager(nullptr)->Refresh();
    else
        renderWindow()->Render();
}

bool QelModelSpaceView::HasImageActor() const
{
    return renderWindow() && renderWindow()->HasRenderer(logoRenderer) && logoRenderer->HasViewProp(logoImageActor);
}

void QelModelSpaceView::AddImageActor(const bool &resetCamera)
{
    QelProject *project = ActiveProjectModelSpaceViewCapture();
    if (currentRenderer && project) {
        // Out of 255: the watermark is faint on purpose.
        const QColor tint = DarkScheme(project) ? QColor(245, 245, 245, 4) : QColor(26, 26, 26, 7);
        // VTK takes straight alpha; the tinted logo comes premultiplied.
        QImage logo = QelCommonUtils::TintedImageFromSVG(QString::fromLatin1(LogoResource), QSize(LogoPixels, LogoPixels),
                                                         tint)
                          .convertToFormat(QImage::Format_ARGB32);
        vtkNew<vtkQImageToImageSource> source;
        source->SetQImage(&logo);
        source->Update();
        // The source only points at the image: the actor keeps a copy.
        vtkNew<vtkImageData> pixels;
        pixels->DeepCopy(source->GetOutput());
        logoImageActor->GetMapper()->SetInputData(pixels);
        currentRenderer->SetLayer(0);
        logoRenderer->SetLayer(1);
        logoRenderer->InteractiveOff();
        if (!logoRenderer->HasViewProp(logoImageActor))
            logoRenderer->AddActor(logoImageActor);
        renderWindow()->SetNumberOfLayers(2);
        if (!renderWindow()->HasRenderer(logoRenderer))
            renderWindow()->AddRenderer(logoRenderer);
        logoRenderer->ResetCamera();
        if (resetCamera)
            currentRenderer->ResetCamera();
        else
            currentRenderer->ResetCameraClippingRange();
    }
    renderWindow()->Render();
}

void QelModelSpaceView::RemoveImageActor()
{
    if (!currentRenderer)
        return;
    logoRenderer->RemoveActor(logoImageActor);
    renderWindow()->RemoveRenderer(logoRenderer);
}

namespace {

// The window at scale times its size, optionally first set to the export
// frame; the window gets its size back before this returns.
vtkSmartPointer<vtkImageData> CaptureWindow(QelModelSpaceView &view, int scale, QelScreenShotSize page,
                                            bool portrait)
{
    vtkRenderWindow *window = view.renderWindow();
    window->Render();
    const int old[2] = {window->GetSize()[0], window->GetSize()[1]};
    int frame[2] = {old[0], old[1]};
    view.CalculateExportPixel(frame, page, portrait);
    if (frame[0] <= 0 || frame[1] <= 0)
        return {};
    if (frame[0] != old[0] || frame[1] != old[1])
        window->SetSize(frame[0], frame[1]);
    vtkNew<vtkWindowToImageFilter> filter;
    filter->SetInput(window);
    filter->SetScale(scale, scale);
    filter->SetInputBufferTypeToRGB();
    filter->ReadFrontBufferOff();
    filter->Update();
    // Held on its own, the filter's output outlives the filter: no copy of
    // what may be a picture of hundreds of megabytes.
    vtkSmartPointer<vtkImageData> image = filter->GetOutput();
    if (frame[0] != old[0] || frame[1] != old[1])
        window->SetSize(old[0], old[1]);
    return image;
}

bool WriteRaster(QelModelSpaceView &view, const QString &path, bool jpeg, bool forPreview, QelScreenShotSize page,
                 QelExportResolution resolution, bool portrait, QString *error)
{
    vtkSmartPointer<vtkImageData> capture = CaptureWindow(view, CaptureScale(resolution), page, portrait);
    if (!capture)
        return Fail(error, QStringLiteral("Screenshot not written: the window is too small for %1").arg(path));
    QByteArray data;
    if (forPreview && page == QEL_SCREENSHOT_SIZE_VIEW) {
        // VTK's writers put no resolution into the file.
        data = EncodeWithVtk(capture, jpeg);
    } else {
        QImage image = ToQImage(capture);
        capture = nullptr;
        // A page is filled at the chosen resolution, so that the picture
        // prints at the page's size at the resolution it is tagged with.
        if (page != QEL_SCREENSHOT_SIZE_VIEW && !image.isNull())
            image = image.scaled(PagePixels(page, portrait, DotsPerInch(resolution)), Qt::KeepAspectRatio,
                                 Qt::SmoothTransformation);
        if (!forPreview) {
            const int dotsPerMetre = QelCommonUtils::DotsPerMetre(resolution);
            image.setDotsPerMeterX(dotsPerMetre);
            image.setDotsPerMeterY(dotsPerMetre);
        }
        if (!image.isNull())
            data = EncodeImage(image, jpeg ? "jpg" : "png");
    }
    if (data.isEmpty())
        return Fail(error, QStringLiteral("Screenshot not written: the picture for %1 could not be made").arg(path));
    return WriteWhole(path, data, error);
}

bool WritePdf(QelModelSpaceView &view, const QString &path, QelScreenShotSize page, bool portrait, QString *error)
{
    vtkSmartPointer<vtkImageData> capture = CaptureWindow(view, PdfCaptureScale, page, portrait);
    const QImage image = capture ? ToQImage(capture) : QImage();
    if (image.isNull())
        return Fail(error, QStringLiteral("Screenshot not written: no picture for %1").arg(path));
    const QString root = QelTempFolder::GetPrivateTempRoot();
    QTemporaryDir work(root + QStringLiteral("/capture-XXXXXX"));
    if (root.isEmpty() || !work.isValid())
        return Fail(error, QStringLiteral("Screenshot not written: no private temporary folder for %1").arg(path));
    const QString pdf = work.filePath(QStringLiteral("capture.pdf"));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setFullPage(true);
    if (page == QEL_SCREENSHOT_SIZE_VIEW) {
        // The paper is the picture, pixel for printer pixel.
        const double toPoints = 72.0 / printer.resolution();
        printer.setPageSize(
            QPageSize(QSizeF(image.width() * toPoints, image.height() * toPoints), QPageSize::Point, QString(),
                      QPageSize::ExactMatch));
        printer.setPageOrientation(QPageLayout::Portrait);
    } else {
        // A page-sized capture goes on that page.
        const QelPageMillimetres mm = QelScreenShotPageMillimetres(page);
        printer.setPageSize(QPageSize(QSizeF(mm.width, mm.height), QPageSize::Millimeter, QString(),
                                      QPageSize::ExactMatch));
        printer.setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    }
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&printer))
        return Fail(error, QStringLiteral("Screenshot not written: the PDF for %1 could not be started").arg(path));
    if (page == QEL_SCREENSHOT_SIZE_VIEW) {
        painter.drawImage(QPointF(0, 0), image);
    } else {
        const QRect paper = printer.pageLayout().fullRectPixels(printer.resolution());
        const QSize fitted = image.size().scaled(paper.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(QPoint(0, 0), fitted), image);
    }
    if (!painter.end())
        return Fail(error, QStringLiteral("Screenshot not written: the PDF for %1 could not be finished").arg(path));
    QString incomplete;
    if (!QelOutputFile::IsCompletePdf(pdf, &incomplete))
        return Fail(error, QStringLiteral("Screenshot not written: the PDF for %1 could not be finished (%2)")
                               .arg(path, incomplete));
    return CopyWhole(pdf, path, error);
}

// The window as GL2PS rasterises it beneath the vector primitives: the 3D
// scene without the 2D props (texts, legend), which come as vectors.
QImage SceneBeneathVectors(vtkRenderWindow *window)
{
    std::vector<vtkActor2D *> hidden;
    vtkRendererCollection *renderers = window->GetRenderers();
    renderers->InitTraversal();
    while (vtkRenderer *renderer = renderers->GetNextItem()) {
        vtkActor2DCollection *actors = renderer->GetActors2D();
        actors->InitTraversal();
        while (vtkActor2D *actor = actors->GetNextActor2D()) {
            if (actor->GetVisibility()) {
                actor->VisibilityOff();
                hidden.push_back(actor);
            }
        }
    }
    window->Render();
    vtkNew<vtkWindowToImageFilter> filter;
    filter->SetInput(window);
    filter->SetInputBufferTypeToRGB();
    filter->ReadFrontBufferOff();
    filter->Update();
    const QImage image = ToQImage(filter->GetOutput());
    for (vtkActor2D *actor : hidden)
        actor->VisibilityOn();
    return image;
}

// GL2PS as Debian builds it cannot put raster images into SVG, and VTK's
// OpenGL2 exporter draws every 3D prop into its raster background: without
// help an SVG would hold the texts and the legend only. The background goes
// in as an embedded PNG beneath the vector primitives, as it does in EPS.
QByteArray WithSceneBeneath(const QByteArray &svg, const QImage &scene)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (scene.isNull() || !scene.save(&buffer, "png"))
        return QByteArray();
    const QByteArray image = QByteArrayLiteral("<image x=\"0\" y=\"0\" width=\"") + QByteArray::number(scene.width())
                             + QByteArrayLiteral("\" height=\"") + QByteArray::number(scene.height())
                             + QByteArrayLiteral("\" preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64,")
                             + png.toBase64() + QByteArrayLiteral("\"/>\n");
    int at = svg.indexOf("</defs>");
    if (at >= 0) {
        at = svg.indexOf('\n', at) + 1;
    } else {
        at = svg.indexOf("<svg");
        at = at < 0 ? -1 : svg.indexOf('>', at) + 1;
    }
    if (at <= 0)
        return QByteArray();
    QByteArray result = svg;
    result.insert(at, image);
    return result;
}

bool WriteVector(QelModelSpaceView &view, const QString &path, bool eps, QelScreenShotSize page, bool portrait,
                 QString *error)
{
    const QString extension = eps ? QStringLiteral("eps") : QStringLiteral("svg");
    const QString root = QelTempFolder::GetPrivateTempRoot();
    QTemporaryDir work(root + QStringLiteral("/capture-XXXXXX"));
    if (root.isEmpty() || !work.isValid())
        return Fail(error, QStringLiteral("Screenshot not written: no private temporary folder for %1").arg(path));
    const QString prefix = work.filePath(QStringLiteral("capture"));

    vtkRenderer *renderer = view.GetCurrentRenderer();
    const bool gradient = renderer->GetGradientBackground();
    renderer->GradientBackgroundOff();
    ApplyLegendLook(view.GetColourBarActor(), eps ? LegendLook::Eps : LegendLook::Svg);

    vtkSmartPointer<vtkGL2PSExporter> exporter = vtkSmartPointer<vtkGL2PSExporter>::New();
    exporter->SetRenderWindow(view.renderWindow());
    exporter->CompressOff();
    exporter->BestRootOn();
    exporter->SetLineWidthFactor(0.1f);
    exporter->SetPointSizeFactor(5.0f);
    if (eps)
        exporter->SetFileFormatToEPS();
    else
        exporter->SetFileFormatToSVG();
    exporter->SetSortToBSP();
    exporter->DrawBackgroundOff();
    exporter->Write3DPropsAsRasterImageOff();
    exporter->LandscapeOff();
    exporter->OcclusionCullOff();
    exporter->SilentOn();
    exporter->SetFilePrefix(QFile::encodeName(prefix).constData());
    int old[2] = {0, 0};
    const bool resized = page != QEL_SCREENSHOT_SIZE_VIEW;
    if (resized)
        view.ResizeRenderWindow(page, old, portrait);
    const QImage scene = eps ? QImage() : SceneBeneathVectors(view.renderWindow());
    exporter->Write();
    if (resized)
        view.renderWindow()->SetSize(old[0], old[1]);

    renderer->SetGradientBackground(gradient);
    ApplyLegendLook(view.GetColourBarActor(), LegendLook::Screen);
    const QString written = prefix + QLatin1Char('.') + extension;
    const QString target = VectorTarget(path, extension);
    if (eps)
        return CopyWhole(written, target, error);
    QFile file(written);
    const QByteArray svg = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (svg.isEmpty())
        return Fail(error, QStringLiteral("Screenshot not written: the exporter wrote nothing for %1").arg(target));
    const QByteArray complete = WithSceneBeneath(svg, scene);
    if (complete.isEmpty())
        return Fail(error, QStringLiteral("Screenshot not written: the scene could not be put into %1").arg(target));
    return WriteWhole(target, complete, error);
}

} // namespace

bool QelModelSpaceView::SaveScreenshot(const QString &path, QEL_IMAGE_TYPES type, const bool &forPreview,
                                       const bool &includePalette, const QString &, bool includeWatermark,
                                       QelScreenShotSize size, QelExportResolution resolution, const bool &portrait,
                                       QString *error)
{
    QelProject *project = ActiveProjectModelSpaceViewCapture();
    if (!project)
        return Fail(error, QStringLiteral("Screenshot not written: no project is open"));
    if (!isValid())
        return Fail(error, QStringLiteral("Screenshot not written: the view has not been shown yet"));
    const bool overlay = project->projectSettings && project->projectSettings->exportOverlayVisible;
    const QelScreenShotSize page = overlay ? size : QEL_SCREENSHOT_SIZE_VIEW;

    const bool mapShown = project->prediction && project->prediction->isPressureMapCalculated;
    // A legend taken out of the picture comes back afterwards; one that was
    // hidden before stays hidden.
    bool legendHidden = false;
    if (mapShown && colourBarActor) {
        if (includePalette) {
            colourBarActor->VisibilityOn();
            // The picture gets a freshly built legend and map.
            if (QelCanvasManager::Exists()) {
                QelCanvasManager *canvases = QelCanvasManager::GetCanvasManager(nullptr);
                if (QelModelSpaceView *first = canvases->GetCanvas(QEL_CANVAS_POSITION_FIRST))
                    first->createColourBarActor();
                canvases->DisplayPressureMap(true);
            }
        } else {
            legendHidden = colourBarActor->GetVisibility();
            colourBarActor->VisibilityOff();
        }
    }
    // The watermark is put in for a capture that wants it and taken out again
    // afterwards; one that does not want it takes it out for good.
    const bool logoAdded = includeWatermark && !HasImageActor();
    if (!includeWatermark)
        RemoveImageActor();
    else if (logoAdded)
        AddImageActor(false);
    const bool frameHidden = overlay && borderWidget && borderWidget->GetEnabled();
    if (frameHidden)
        borderWidget->SetEnabled(0);

    bool written = true;
    if (!path.isEmpty()) {
        switch (type) {
        case QEL_IMAGE_TYPES_PNG:
        case QEL_IMAGE_TYPES_JPG:
            written = WriteRaster(*this, path, type == QEL_IMAGE_TYPES_JPG, forPreview, page, resolution, portrait,
                                  error);
            break;
        case QEL_IMAGE_TYPES_PDF:
            written = WritePdf(*this, path, page, portrait, error);
            break;
        case QEL_IMAGE_TYPES_EPS:
        case QEL_IMAGE_TYPES_SVG:
            written = WriteVector(*this, path, type == QEL_IMAGE_TYPES_EPS, page, portrait, error);
            break;
        default:
            written = Fail(error, QStringLiteral("Screenshot not written: image type %1 is not known").arg(int(type)));
            break;
        }
    }

    if (logoAdded)
        RemoveImageActor();
    if (frameHidden)
        borderWidget->SetEnabled(1);
    if (legendHidden)
        colourBarActor->VisibilityOn();
    renderWindow()->Render();
    return written;
}

bool QelModelSpaceView::SaveMultipleScreenShots(const QString &path, const QList<int> &views, QEL_IMAGE_TYPES type,
                                                int, int, const bool &includePalette, bool includeWatermark,
                                                QelExportResolution resolution, QelScreenShotSize size,
                                                const bool &portrait, QString *error)
{
    struct Layout {
        QSize slot;
        QPoint positions[4];
        bool keepAspect;
    };
    static const Layout layouts[4] = {
        {QSize(1169, 654), {QPoint(10, 10)}, false},
        {QSize(1169, 317), {QPoint(10, 10), QPoint(10, 347)}, true},
        {QSize(1169, 204), {QPoint(10, 10), QPoint(10, 234), QPoint(10, 458)}, true},
        {QSize(574, 317), {QPoint(10, 10), QPoint(604, 10), QPoint(10, 347), QPoint(604, 347)}, false},
    };
    const int count = views.size();
    if (count < 1 || count > 4)
        return Fail(error, QStringLiteral("Screenshot not written: %1 views asked for, 1 to 4 can be composed").arg(count));
    if (path.isEmpty())
        return Fail(error, QStringLiteral("Screenshot not written: no file name"));
    QelProject *project = ActiveProjectModelSpaceViewCapture();
    if (!project)
        return Fail(error, QStringLiteral("Screenshot not written: no project is open"));
    const Layout &layout = layouts[count - 1];
    const bool overlay = project->projectSettings && project->projectSettings->exportOverlayVisible;
    const Qt::AspectRatioMode aspect = (layout.keepAspect || overlay) ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio;
    const bool jpeg = type == QEL_IMAGE_TYPES_JPG;
    const QString extension = jpeg ? QStringLiteral("jpg") : QStringLiteral("png");

    const QString root = QelTempFolder::GetPrivateTempRoot();
    QTemporaryDir work(root + QStringLiteral("/compose-XXXXXX"));
    if (root.isEmpty() || !work.isValid())
        return Fail(error, QStringLiteral("Screenshot not written: no private temporary folder for %1").arg(path));
    QelCanvasManager *canvases = QelCanvasManager::Exists() ? QelCanvasManager::GetCanvasManager(nullptr) : nullptr;

    QImage composed(1189, 674, QImage::Format_RGB32);
    composed.fill(QColor(QStringLiteral("#555555")));
    QPainter painter(&composed);
    for (int k = 0; k < count; ++k) {
        // A number outside 1 to 4 keeps its slot, which stays empty.
        const int number = views.at(k);
        if (number < 1 || number > 4)
            continue;
        QelModelSpaceView *view = canvases ? canvases->GetCanvas(QEL_CANVAS_POSITION(number - 1)) : nullptr;
        if (!view)
            return Fail(error, QStringLiteral("Screenshot not written: view %1 does not exist").arg(number));
        const QString part = work.filePath(QStringLiteral("Image_%1.%2").arg(number).arg(extension));
        if (!view->SaveScreenshot(part, jpeg ? QEL_IMAGE_TYPES_JPG : QEL_IMAGE_TYPES_PNG, true, includePalette,
                                  QString(), includeWatermark, size, resolution, portrait, error))
            return false;
        const QImage image(part, jpeg ? "jpg" : "png");
        if (image.isNull())
            return Fail(error, QStringLiteral("Screenshot not written: the picture of view %1 is unreadable").arg(number));
        painter.drawImage(layout.positions[k], image.scaled(layout.slot, aspect, Qt::SmoothTransformation));
    }
    painter.end();

    const int dotsPerMetre = QelCommonUtils::DotsPerMetre(resolution);
    composed.setDotsPerMeterX(dotsPerMetre);
    composed.setDotsPerMeterY(dotsPerMetre);
    // The target's suffix names the format where Qt writes it; otherwise the
    // parts' own format is used.
    QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format))
        format = extension.toLatin1();
    const QByteArray data = EncodeImage(composed, format.constData());
    if (data.isEmpty())
        return Fail(error, QStringLiteral("Screenshot not written: the composed picture for %1 could not be made").arg(path));
    return WriteWhole(path, data, error);
}
