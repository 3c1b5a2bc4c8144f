// keld-field-sweep: every numeric field of every part of real projects set
// to values no editor gives, one field family at a time, opened as the File
// menu's Open Project opens a file and saved again. A field holds a number
// as an element's text, an attribute, a comma list of numbers or a number
// with its unit after it ("3°", "45 deg/div"); its family is its part and its
// name with the digits folded ("Output#_Gain#"), and a variant sets every
// field of one family to one value. Each field must come back as the file's
// value, or be refused and counted in the open's one summary; the saved file
// must hold only finite values below 1e300. Anything else (a value changed
// without a word, a value kept and saved back, fields lost, a crash, a hang)
// is a finding, printed in a table with the sweep's counts.
//
//   keld-field-sweep [--values nan,inf,-inf,1e308,-1] [--jobs 4] [--family TEXT] [project.keld ...]
//   keld-field-sweep --write-projects FOLDER   (the projects it sweeps by default, to sweep by hand)
//
// Without projects it sweeps a design of its own (every kind of system,
// microphones, two processors, venue objects, stored viewer traces) and the
// built-in template projects. Variants run in child processes of this program, so
// that a crash or a hang is told with its variant and the sweep goes on.
// A developer's tool, run by hand: a sweep takes minutes.
#include "tests/Layers/LayerTestObjects.h"
#include "tests/Project/GeometryPartFixture.h"
#include "tests/Project/ProjectArchiveFixture.h"
#include "tests/Project/SystemBuilds.h"
#include "tests/Viewer/TraceFileFixture.h"

#include "Application/QelInstallation.h"
#include "Dialogs/QelWelcomePage.h"
#include "Application/QelUISettings.h"
#include "Application/QelUnitManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelNetworkCheck.h"
#include "Panels/QelDefaultLSInsert.h"
#include "Project/QelProjectSettings.h"
#include "Project/QelProjectZipCreator.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"
#include "Viewer/QelFrequencyResponse.h"
#include "Viewer/QelMeasurementViewerSettings.h"
#include "Viewer/QelMeasurementViewerXMLParser.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using Parts = QMap<QString, QByteArray>;

// How a field holds its number.
enum class Holder { Text, Attribute, List, WithUnit };

// A number and what follows it in a text, for the fields that give a unit.
const QRegularExpression &WithUnitPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([-+]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][-+]?[0-9]+)?)(\\s*[^0-9\\s,][^0-9]*)$"));
    return pattern;
}

bool PlainNumber(const QString &text, double *value = nullptr)
{
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (value)
        *value = number;
    return ok && !text.trimmed().isEmpty();
}

// The holder of a text that holds numbers; false for any other text.
bool HolderOf(const QString &text, Holder text_holder, Holder *holder)
{
    if (PlainNumber(text)) {
        *holder = text_holder;
        return true;
    }
    if (text_holder == Holder::Text && text.contains(QLatin1Char(','))) {
        const QStringList items = text.split(QLatin1Char(','));
        for (const QString &item : items)
            if (!PlainNumber(item))
                return false;
        *holder = Holder::List;
        return true;
    }
    if (text_holder == Holder::Text && WithUnitPattern().match(text).hasMatch()) {
        *holder = Holder::WithUnit;
        return true;
    }
    return false;
}

QString Folded(QString name)
{
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    return name.replace(digits, QStringLiteral("#"));
}

// One field of a part's document, found by the walk.
struct FieldAt {
    QString family;
    QDomElement element;
    QString attribute;
    Holder holder;
};

// Every numeric field of the document in document order.
void WalkFields(const QDomDocument &document, const std::function<void(const FieldAt &)> &visit)
{
    std::function<void(const QDomElement &)> walk = [&](const QDomElement &element) {
        const QDomNamedNodeMap attributes = element.attributes();
        for (int i = 0; i < attributes.count(); ++i) {
            const QDomAttr attribute = attributes.item(i).toAttr();
            Holder holder;
            if (HolderOf(attribute.value(), Holder::Attribute, &holder))
                visit({Folded(element.tagName()) + QLatin1Char('@') + Folded(attribute.name()), element,
                       attribute.name(), holder});
        }
        if (element.firstChildElement().isNull()) {
            Holder holder;
            if (HolderOf(element.text(), Holder::Text, &holder)) {
                const QString suffix =
                    holder == Holder::List ? QStringLiteral("[]") : holder == Holder::WithUnit ? QStringLiteral(" (unit)") : QString();
                visit({Folded(element.tagName()) + suffix, element, QString(), holder});
            }
            return;
        }
        for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
            walk(child);
    };
    walk(document.documentElement());
}

QString TextOf(const FieldAt &field)
{
    return field.holder == Holder::Attribute ? field.element.attribute(field.attribute) : field.element.text();
}

void SetText(QDomElement element, const QString &text)
{
    while (!element.firstChild().isNull())
        element.removeChild(element.firstChild());
    element.appendChild(element.ownerDocument().createTextNode(text));
}

// The field set to value; the number of values it holds.
int SetField(FieldAt field, const QString &value)
{
    switch (field.holder) {
    case Holder::Attribute:
        field.element.setAttribute(field.attribute, value);
        return 1;
    case Holder::Text:
        SetText(field.element, value);
        return 1;
    case Holder::List: {
        const int items = field.element.text().split(QLatin1Char(',')).size();
        QStringList values;
        for (int i = 0; i < items; ++i)
            values << value;
        SetText(field.element, values.join(QLatin1Char(',')));
        return items;
    }
    case Holder::WithUnit: {
        const QRegularExpressionMatch match = WithUnitPattern().match(field.element.text());
        SetText(field.element, value + match.captured(2));
        return 1;
    }
    }
    return 0;
}

// The numbers a field holds as saved (NaN for a text that is none).
QVector<double> NumbersOf(const FieldAt &field)
{
    const QString text = TextOf(field);
    QStringList items;
    if (field.holder == Holder::List)
        items = text.split(QLatin1Char(','));
    else if (field.holder == Holder::WithUnit) {
        const QRegularExpressionMatch match = WithUnitPattern().match(text);
        items << (match.hasMatch() ? match.captured(1) : QString());
    } else
        items << text;
    QVector<double> numbers;
    for (const QString &item : qAsConst(items)) {
        double value = 0.0;
        numbers << (PlainNumber(item, &value) ? value : std::nan(""));
    }
    return numbers;
}

bool Same(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    if (std::isinf(a) || std::isinf(b))
        return a == b;
    return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

bool InFile(double value)
{
    return std::isfinite(value) && std::fabs(value) < 1e300;
}

QDomDocument DocumentOf(const QByteArray &bytes)
{
    QDomDocument document;
    document.setContent(bytes);
    return document;
}

// The parts that hold numbers: every XML member of the archive.
QStringList XmlParts(const Parts &parts)
{
    QStringList names;
    for (auto it = parts.constBegin(); it != parts.constEnd(); ++it)
        if (it.key().endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) && !DocumentOf(it.value()).isNull())
            names << it.key();
    return names;
}

// Families of a part's document with their field counts, in name order.
QMap<QString, int> FamiliesOf(const QByteArray &part)
{
    QMap<QString, int> families;
    WalkFields(DocumentOf(part), [&](const FieldAt &field) { ++families[field.family]; });
    return families;
}

QVector<QVector<double>> FamilyNumbers(const QByteArray &part, const QString &family)
{
    QVector<QVector<double>> numbers;
    WalkFields(DocumentOf(part), [&](const FieldAt &field) {
        if (field.family == family)
            numbers << NumbersOf(field);
    });
    return numbers;
}

// Whether the field's value, in the project as saved, is written from the
// project for other readers rather than read: a value back to the saved one
// is then no finding. A face's listening-surface offset is held only for a
// face that is a listening surface (its prediction state 1); any other
// face's offset is written as 0. A modified object's stored surface (its
// points and their normals) is drawn anew from the object's shape wherever
// it does not outline that shape, so a value that moves it comes back as the
// shape's. An all-pass run's frequencies end at the first one below 10 Hz
// or refused, as the part's format has it: that band and every later one
// keep the channel's own values.
bool WrittenFromTheProject(const FieldAt &field)
{
    static const QRegularExpression run(QStringLiteral("^Output[0-9]+_(AllPass|DelayInt)Frequency[0-9]+$"));
    if (field.attribute.isEmpty() && run.match(field.element.tagName()).hasMatch())
        return true;
    for (QDomNode up = field.element; !up.isNull(); up = up.parentNode())
        if (up.toElement().tagName() == QLatin1String("Polydata"))
            return true;
    static const QRegularExpression offset(QStringLiteral("^FacePredictionOffset([0-9]+)$"));
    const QRegularExpressionMatch match = offset.match(field.element.tagName());
    if (!field.attribute.isEmpty() || !match.hasMatch())
        return false;
    const QDomElement state =
        field.element.parentNode().toElement().firstChildElement(QStringLiteral("FacePredictionState") + match.captured(1));
    return state.text().trimmed() != QLatin1String("1");
}

// For each field of the family in document order, WrittenFromTheProject.
QVector<bool> FamilyFromTheProject(const QByteArray &part, const QString &family)
{
    QVector<bool> written;
    WalkFields(DocumentOf(part), [&](const FieldAt &field) {
        if (field.family == family)
            written << WrittenFromTheProject(field);
    });
    return written;
}

// One variant: the part, the family and the value written into every field of it.
struct Variant {
    QString part, family, value;
};

QVector<Variant> VariantsOf(const Parts &parts, const QStringList &values, const QString &only)
{
    QVector<Variant> variants;
    for (const QString &part : XmlParts(parts)) {
        const QMap<QString, int> families = FamiliesOf(parts.value(part));
        for (auto it = families.constBegin(); it != families.constEnd(); ++it) {
            if (!only.isEmpty() && !it.key().contains(only, Qt::CaseInsensitive))
                continue;
            for (const QString &value : values)
                variants << Variant{part, it.key(), value};
        }
    }
    return variants;
}

// ---- The child: opens and saves, one variant after another ----

// Boxes and notices shown while a variant is opened.
int shownBoxes = 0;

struct Opened {
    QelProjectFileResult result;
    int boxes = 0;
    Parts saved;
    bool savedOk = false;
    QString saveMessage;
};

// Opens the archive into a fresh project as the window's Open Project does,
// and saves it again to again.
Opened OpenAndSave(const QString &archive, const QString &again)
{
    Opened out;
    QelCanvasManager::DeleteCanvasManager();
    QelProjectManager::DeleteInstance();
    QelUnitManager::ResetToDefaults();
    QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
    if (projects->CreateProject(QString()) <= 0)
        return out;
    QelProject *project = projects->GetActiveProject();
    QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(project);
    shownBoxes = 0;
    out.result = projects->OpenProject(*project, archive);
    out.boxes = shownBoxes;
    if (!out.result.ok)
        return out;
    QFile::remove(again);
    const QelProjectFileResult saved = projects->SaveProject(again, false);
    out.savedOk = saved.ok;
    out.saveMessage = saved.message;
    if (saved.ok)
        out.saved = ArchiveFixture::Unpack(again);
    return out;
}

// The count the open's summary gives for the part ("<part>: N values ..."),
// or with elsewhere for every other part.
int ToldFor(const QelProjectFileResult &result, const QString &part, bool elsewhere = false)
{
    static const QRegularExpression count(QStringLiteral("^(.*): ([0-9]+) values were not finite"));
    int told = 0;
    for (const QString &line : result.replacedValues) {
        const QRegularExpressionMatch match = count.match(line);
        if (match.hasMatch() && (match.captured(1) == part) != elsewhere)
            told += match.captured(2).toInt();
    }
    return told;
}

QString Clean(QString text)
{
    return text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QStringLiteral(" | "));
}

void Emit(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// Judges one variant against the baseline; the line "RESULT" the parent reads:
// values set, changed, told, the verdict and what it saw.
QString Judge(const Variant &v, int set, const QVector<QVector<double>> &baseline, const QVector<bool> &fromProject,
              const Opened &opened)
{
    const QelProjectFileResult &r = opened.result;
    auto line = [&](int changed, int told, const QString &verdict, const QString &detail) {
        return QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6").arg(set).arg(changed).arg(told).arg(verdict, Clean(detail),
                                                                                     Clean(r.replacedValues.join(QLatin1Char('|'))));
    };
    if (!r.ok)
        return line(set, set, QStringLiteral("file refused"), r.message);
    if (!opened.savedOk)
        return line(set, 0, QStringLiteral("FINDING not saved again"), opened.saveMessage);
    // A part named unreadable, or what it holds named as left out, is told whole.
    bool unreadable = false;
    for (const QString &named : r.unreadableParts)
        unreadable = unreadable || named == v.part || named.startsWith(v.part + QStringLiteral(" ("));
    const int told = unreadable ? set : ToldFor(r, v.part);
    double x = 0.0;
    PlainNumber(v.value, &x);
    const QVector<QVector<double>> saved = FamilyNumbers(opened.saved.value(v.part), v.family);
    if (!opened.saved.contains(v.part))
        return line(set, told, told > 0 ? QStringLiteral("part not written") : QStringLiteral("FINDING part not written"),
                    QString());
    // What the open told besides the counts (the readers' refusals, collected into one summary).
    QStringList besides = r.message.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &counted : r.replacedValues)
        besides.removeAll(counted);
    if (saved.size() != baseline.size())
        return line(set, told, told > 0 || opened.boxes > 0 || !besides.isEmpty() ? QStringLiteral("refused, fields left out")
                                       : QStringLiteral("FINDING fields left out without a word"),
                    QStringLiteral("%1 fields saved of %2; %3").arg(saved.size()).arg(baseline.size()).arg(besides.join(QLatin1Char(' '))));
    int kept = 0, restored = 0, other = 0, outside = 0, fromTheProject = 0;
    QString to;
    for (int i = 0; i < saved.size(); ++i) {
        for (int j = 0; j < saved[i].size(); ++j) {
            const double s = saved[i][j];
            const double b = baseline[i].value(j, std::nan(""));
            if (!InFile(s))
                ++outside;
            if (Same(s, x))
                ++kept;
            else if (Same(s, b) && fromProject.value(i))
                ++fromTheProject;
            else if (Same(s, b))
                ++restored;
            else {
                ++other;
                if (to.isEmpty())
                    to = QString::number(b, 'g', 8) + QStringLiteral(" -> ") + QString::number(s, 'g', 8);
            }
        }
    }
    const int changed = restored + other;
    QStringList what;
    if (kept)
        what << QStringLiteral("%1 kept").arg(kept);
    if (restored)
        what << QStringLiteral("%1 back to the saved value").arg(restored);
    if (fromTheProject)
        what << QStringLiteral("%1 written from the project").arg(fromTheProject);
    if (other)
        what << QStringLiteral("%1 changed (%2)").arg(other).arg(to);
    if (outside)
        what << QStringLiteral("%1 saved out of range").arg(outside);
    const int elsewhere = ToldFor(r, v.part, true);
    if (elsewhere)
        what << QStringLiteral("%1 told for other parts").arg(elsewhere);
    const QString detail = what.join(QStringLiteral(", "));
    if (outside > 0)
        return line(changed, told, QStringLiteral("FINDING saved out of range"), detail);
    if (changed > told) {
        const QString how = other > 0 ? QStringLiteral("FINDING changed without a word")
                                      : QStringLiteral("FINDING replaced without a word");
        return line(changed, told, how, detail);
    }
    if (kept > 0 && InFile(x))
        return line(changed, told, QStringLiteral("kept (the file's value)"), detail);
    return line(changed, told, changed > 0 ? QStringLiteral("refused and told") : QStringLiteral("kept"), detail);
}

int RunChild(const QString &project, const QStringList &values, const QString &only, int slice, int slices, int start)
{
    QTemporaryDir scratch;
    const QString base = scratch.filePath(QStringLiteral("Baseline.keld"));
    const Opened first = OpenAndSave(project, base);
    if (!first.result.ok || !first.savedOk) {
        Emit(QStringLiteral("ERROR\tthe project could not be opened and saved: ") +
             Clean(first.result.message + QLatin1Char(' ') + first.saveMessage));
        return 2;
    }
    // The baseline is the project as our own save writes it: what an older
    // writer wrote differently is no finding.
    const Parts parts = first.saved;
    if (slice == 0) {
        for (const QString &part : XmlParts(parts)) {
            const QMap<QString, int> families = FamiliesOf(parts.value(part));
            for (auto it = families.constBegin(); it != families.constEnd(); ++it)
                Emit(QStringLiteral("FAMILY\t%1\t%2\t%3").arg(part, it.key()).arg(it.value()));
        }
        if (!first.result.replacedValues.isEmpty())
            Emit(QStringLiteral("NOTE\tthe project itself: ") + Clean(first.result.replacedValues.join('|')));
    }
    const QVector<Variant> variants = VariantsOf(parts, values, only);
    Emit(QStringLiteral("VARIANTS\t%1").arg(variants.size()));
    const QString edited = scratch.filePath(QStringLiteral("Variant.keld"));
    const QString again = scratch.filePath(QStringLiteral("Again.keld"));
    for (int i = start; i < variants.size(); ++i) {
        if (i % slices != slice)
            continue;
        const Variant &v = variants[i];
        Emit(QStringLiteral("BEGIN\t%1").arg(i));
        QDomDocument document = DocumentOf(parts.value(v.part));
        int set = 0;
        WalkFields(document, [&](const FieldAt &field) {
            if (field.family == v.family)
                set += SetField(field, v.value);
        });
        ArchiveFixture::Members members;
        for (auto it = parts.constBegin(); it != parts.constEnd(); ++it)
            members.append({it.key(), it.key() == v.part ? document.toByteArray(1) : it.value()});
        if (!ArchiveFixture::WriteZip(edited, members)) {
            Emit(QStringLiteral("ERROR\tcannot write ") + edited);
            return 2;
        }
        const Opened opened = OpenAndSave(edited, again);
        Emit(QStringLiteral("RESULT\t%1\t").arg(i) + Judge(v, set, FamilyNumbers(parts.value(v.part), v.family),
                                                          FamilyFromTheProject(parts.value(v.part), v.family), opened));
    }
    QelCanvasManager::DeleteCanvasManager();
    QelProjectManager::DeleteInstance();
    return 0;
}

// ---- The design of several systems the sweep builds for itself ----

bool BuildDesign(const SystemModels &models, const QString &path, QString *why)
{
    InsertionFixture f;
    QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(f.project);
    QelProject *p = f.project;
    QelLayer *first = NewNamedLayer(p->layerManager);
    QelLayer *stage = NewNamedLayer(p->layerManager, "Stage");
    if (!first || !stage) {
        *why = QStringLiteral("no layers");
        return false;
    }
    // Venue objects: a column, a riser, grouped blocks, an outline and a cut riser.
    if (!GeometryFixture::AddSized(p, stage, QEL_CYLINDER, 41, QStringLiteral("Column"), 5, 5, 0,
                                   {1, 1, 3, 1, 0.4f, 1})
        || !GeometryFixture::AddRiser(p, stage) || !GeometryFixture::AddBlocks(p, stage)
        || !GeometryFixture::AddOutline(p, stage) || !GeometryFixture::AddCutRiser(stage)) {
        *why = QStringLiteral("a venue object was refused");
        return false;
    }
    const QList<QPair<SystemKind, QString>> systems{
        {SystemKind::Flown, QStringLiteral("Main")},          {SystemKind::GroundStacked, QStringLiteral("Subs")},
        {SystemKind::PointSource, QStringLiteral("Fill")},    {SystemKind::NPointSource, QStringLiteral("Delay")},
        {SystemKind::Single, QStringLiteral("Front")},        {SystemKind::Column, QStringLiteral("Column")},
        {SystemKind::Gradient, QStringLiteral("Cardioid")}};
    for (const auto &system : systems) {
        QelSystemLoudSpeakerArray *record = nullptr;
        if (!InsertSystem(p, models, system.first, system.second, "Stage", &record)) {
            *why = QStringLiteral("the system %1 was refused").arg(system.second);
            return false;
        }
        SetLayerOfRecord(record, stage->GetGUID());
    }
    if (!InsertMicrophone(p, QStringLiteral("Mic 1"), "Stage", stage->GetGUID(), 1.0f, 2.0f, 1.2f)
        || !InsertMicrophone(p, QStringLiteral("Mic 2"), "Stage", stage->GetGUID(), -4.0f, 8.0f, 1.2f)) {
        *why = QStringLiteral("a microphone was refused");
        return false;
    }
    if (!p->CreateProcessor(QStringLiteral("CIRROX 408"), QStringLiteral("Rack"))
        || !p->CreateProcessor(QStringLiteral("CIRROX 816"), QStringLiteral("Amp A"))) {
        *why = QStringLiteral("a processor was refused");
        return false;
    }
    p->projectSettings->useDithering = true;
    p->projectSettings->ditherPercent = QStringLiteral("2.5");
    QelFrequencyResponse *response = p->GetMeasurementViewerSettings()->getfreqResponseObj();
    response->SetIfftYAxisResolution(QStringLiteral("0.5/div"));
    response->SetPhaseYAxisResolution(QStringLiteral("45 deg/div"));
    // Two stored traces in the viewer, as storing a trace writes them.
    QString error;
    if (!TraceFileFixture::StoreTracesAAndB(p->traceManagementXmlPath, &error)) {
        *why = QStringLiteral("a trace was not stored: ") + error;
        return false;
    }
    const QelProjectFileResult saved = QelProjectManager::GetCurrentInstance()->SaveProject(path, false);
    *why = saved.message;
    QelCanvasManager::DeleteCanvasManager();
    return saved.ok;
}

// ---- The parent: children over the variants, the table of findings ----

struct Row {
    QString project, part, family, value, verdict, detail, told;
    int set = 0, changed = 0, count = 0;
};

struct Sweep {
    QStringList values;
    QString only;
    int jobs = 4;
    int timeoutSeconds = 120;
    QString program;
    QSet<QString> swept;
    QMap<QString, int> fields; // family key -> field count, for the figures
    QVector<Row> rows;
    int variants = 0;
    QStringList errors;
    // Guards what the children's threads tell: fields, errors, notes, the count.
    std::mutex told;

    // The variants of one child, restarted after a crash or a hang at the variant after it.
    void RunSlice(const QString &project, int slice, QMap<int, Row> &results)
    {
        int start = 0;
        for (;;) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            QStringList arguments{QStringLiteral("--child"), project, QStringLiteral("--slice"),
                                  QStringLiteral("%1/%2").arg(slice).arg(jobs), QStringLiteral("--start"),
                                  QString::number(start), QStringLiteral("--values"), values.join(QLatin1Char(','))};
            if (!only.isEmpty())
                arguments << QStringLiteral("--family") << only;
            child.start(program, arguments);
            if (!child.waitForStarted()) {
                errors << QStringLiteral("cannot start ") + program;
                return;
            }
            int current = -1;
            QByteArray pending;
            bool done = false;
            QElapsedTimer quiet;
            quiet.start();
            while (!done) {
                if (child.waitForReadyRead(1000)) {
                    quiet.restart();
                    pending += child.readAllStandardOutput();
                } else if (child.state() == QProcess::NotRunning) {
                    pending += child.readAllStandardOutput();
                    done = true;
                }
                int newline;
                while ((newline = pending.indexOf('\n')) >= 0) {
                    const QStringList field = QString::fromUtf8(pending.left(newline)).split(QLatin1Char('\t'));
                    pending.remove(0, newline + 1);
                    const QString &kind = field.value(0);
                    if (kind == QLatin1String("BEGIN"))
                        current = field.value(1).toInt();
                    else if (kind == QLatin1String("RESULT")) {
                        Row row;
                        row.set = field.value(2).toInt();
                        row.changed = field.value(3).toInt();
                        row.count = field.value(4).toInt();
                        row.verdict = field.value(5);
                        row.detail = field.value(6);
                        row.told = field.value(7);
                        results.insert(field.value(1).toInt(), row);
                        current = -1;
                    } else if (kind == QLatin1String("FAMILY")) {
                        const std::lock_guard<std::mutex> lock(told);
                        fields.insert(project + QLatin1Char('\t') + field.value(1) + QLatin1Char('\t') + field.value(2),
                                      field.value(3).toInt());
                    } else if (kind == QLatin1String("VARIANTS") && slice == 0 && start == 0) {
                        const std::lock_guard<std::mutex> lock(told);
                        variantCount = field.value(1).toInt();
                    } else if (kind == QLatin1String("ERROR")) {
                        const std::lock_guard<std::mutex> lock(told);
                        errors << QFileInfo(project).fileName() + QStringLiteral(": ") + field.value(1);
                    } else if (kind == QLatin1String("NOTE")) {
                        const std::lock_guard<std::mutex> lock(told);
                        notes << QFileInfo(project).fileName() + QStringLiteral(": ") + field.value(1);
                    }
                }
                if (!done && quiet.elapsed() > timeoutSeconds * 1000) {
                    child.kill();
                    child.waitForFinished();
                    Row row;
                    row.verdict = QStringLiteral("FINDING hang (no answer in %1 s)").arg(timeoutSeconds);
                    if (current >= 0)
                        results.insert(current, row);
                    else {
                        const std::lock_guard<std::mutex> lock(told);
                        errors << QFileInfo(project).fileName() + QStringLiteral(": no answer in %1 s before the first variant")
                                                                      .arg(timeoutSeconds);
                    }
                    done = true;
                }
            }
            if (current < 0)
                return;
            if (!results.contains(current)) {
                Row row;
                row.verdict = QStringLiteral("FINDING crash (exit %1)").arg(child.exitCode());
                results.insert(current, row);
            }
            start = current + 1;
        }
    }

    int variantCount = 0;
    QStringList notes;

    void RunProject(const QString &project)
    {
        variantCount = 0;
        QVector<QMap<int, Row>> results(jobs);
        std::vector<std::thread> threads;
        for (int slice = 0; slice < jobs; ++slice)
            threads.emplace_back([&, slice] { RunSlice(project, slice, results[slice]); });
        for (std::thread &thread : threads)
            thread.join();
        // The variants as the children enumerate them: each family of the
        // project with every value.
        QMap<int, Row> all;
        for (const QMap<int, Row> &slice : results)
            for (auto it = slice.constBegin(); it != slice.constEnd(); ++it)
                all.insert(it.key(), it.value());
        QStringList families;
        for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
            const QStringList key = it.key().split(QLatin1Char('\t'));
            if (key.value(0) != project)
                continue;
            const QString family = key.value(1) + QLatin1Char('\t') + key.value(2);
            if ((!only.isEmpty() && !key.value(2).contains(only, Qt::CaseInsensitive)))
                continue;
            families << family;
        }
        // Fields are listed in part then family order, as the children walk them.
        int index = 0;
        for (const QString &family : qAsConst(families)) {
            for (const QString &value : qAsConst(values)) {
                Row row = all.value(index++);
                row.project = QFileInfo(project).fileName();
                row.part = family.section(QLatin1Char('\t'), 0, 0);
                row.family = family.section(QLatin1Char('\t'), 1);
                row.value = value;
                rows << row;
            }
            swept << family;
        }
        if (index != variantCount)
            errors << QStringLiteral("%1: %2 variants listed, %3 run").arg(QFileInfo(project).fileName()).arg(index).arg(variantCount);
        variants += variantCount;
    }
};

QString Padded(const QString &text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '), false);
}

// The design and the deciphered templates, written into folder; false, with why, when one is not.
bool WriteOwnProjects(const SystemModels &models, const QDir &folder, QStringList *sources, QString *why)
{
    const QString design = folder.filePath(QStringLiteral("Systems.keld"));
    if (!BuildDesign(models, design, why)) {
        *why = QStringLiteral("the design could not be built: ") + *why;
        return false;
    }
    *sources << design;
    // The templates as the welcome page opens them: deciphered copies.
    QStringList templates = QelUISettings::GetInstance()->GetTemplateList();
    templates.sort();
    for (const QString &name : qAsConst(templates)) {
        const QString copy = folder.filePath(name);
        QFile::remove(copy);
        if (!QFile::copy(QelWelcomePage::TemplateCopyPath(name), copy)) {
            *why = QStringLiteral("the template %1 could not be copied").arg(name);
            return false;
        }
        *sources << copy;
    }
    return true;
}

int RunParent(const QStringList &projects, Sweep &sweep, const SystemModels &models)
{
    QTemporaryDir scratch;
    QStringList sources = projects;
    if (sources.isEmpty()) {
        QString why;
        if (!WriteOwnProjects(models, QDir(scratch.path()), &sources, &why)) {
            std::fprintf(stderr, "%s\n", qPrintable(why));
            return 2;
        }
    }
    QElapsedTimer clock;
    clock.start();
    for (const QString &project : qAsConst(sources)) {
        std::fprintf(stderr, "Sweeping %s\n", qPrintable(project));
        QElapsedTimer projectClock;
        projectClock.start();
        sweep.RunProject(project);
        std::fprintf(stderr, "  %d variants, %lld s\n", sweep.variantCount, projectClock.elapsed() / 1000);
    }

    // A family that every value leaves as the project saved it, none told,
    // is not read: the save writes it from the project (a count, a mesh, a
    // value written for other readers). Listed apart, not as findings.
    QMap<QString, int> silentBack, variantsOf;
    for (const Row &row : qAsConst(sweep.rows)) {
        const QString key = row.project + QLatin1Char('\t') + row.part + QLatin1Char('\t') + row.family;
        ++variantsOf[key];
        if (row.verdict == QLatin1String("FINDING replaced without a word") && row.count == 0
            && row.detail == QStringLiteral("%1 back to the saved value").arg(row.changed))
            ++silentBack[key];
    }
    QStringList unread;
    for (Row &row : sweep.rows) {
        const QString key = row.project + QLatin1Char('\t') + row.part + QLatin1Char('\t') + row.family;
        if (silentBack.value(key) == variantsOf.value(key)) {
            row.verdict = QStringLiteral("not read: written from the project");
            if (!unread.contains(key))
                unread << key;
        }
    }
    QTextStream out(stdout);
    out << "Not read, written again from the project (every value back to the saved one, none told):\n";
    for (const QString &key : qAsConst(unread))
        out << "  " << QString(key).replace(QLatin1Char('\t'), QStringLiteral("  ")) << "\n";
    int findings = 0, changed = 0, told = 0, set = 0;
    QMap<QString, int> verdicts;
    out << "Findings (project, part, field, value, what happened):\n";
    for (const Row &row : qAsConst(sweep.rows)) {
        set += row.set;
        changed += row.changed;
        told += std::min(row.changed, row.count);
        ++verdicts[row.verdict.section(QLatin1Char(' '), 0, 3)];
        if (!row.verdict.startsWith(QLatin1String("FINDING")))
            continue;
        ++findings;
        out << "  " << Padded(row.project, 16) << Padded(row.part, 26) << Padded(row.family, 34)
            << Padded(row.value, 6) << row.verdict.mid(8) << " [" << row.set << " set, " << row.changed
            << " changed, " << row.count << " told; " << row.detail << "]\n";
    }
    out << "Kept as the file's value (in range by the reader: check its range):\n";
    for (const Row &row : qAsConst(sweep.rows))
        if (row.verdict.startsWith(QLatin1String("kept (")))
            out << "  " << Padded(row.project, 16) << Padded(row.part, 26) << Padded(row.family, 34)
                << Padded(row.value, 6) << row.detail << "\n";
    // The counts by value: how many values each one set, changed and had told.
    out << "By value (values set, changed, told):\n";
    for (const QString &value : qAsConst(sweep.values)) {
        int valueSet = 0, valueChanged = 0, valueTold = 0;
        for (const Row &row : qAsConst(sweep.rows))
            if (row.value == value) {
                valueSet += row.set;
                valueChanged += row.changed;
                valueTold += std::min(row.changed, row.count);
            }
        out << "  " << Padded(value, 8) << valueSet << ", " << valueChanged << ", " << valueTold << "\n";
    }
    int fieldCount = 0;
    for (int count : qAsConst(sweep.fields))
        fieldCount += count;
    out << "Verdicts:\n";
    for (auto it = verdicts.constBegin(); it != verdicts.constEnd(); ++it)
        out << "  " << Padded(it.key(), 40) << it.value() << "\n";
    for (const QString &note : qAsConst(sweep.notes))
        out << "Note: " << note << "\n";
    for (const QString &error : qAsConst(sweep.errors))
        out << "Error: " << error << "\n";
    out << QStringLiteral("%1 projects, %2 fields in %3 families swept, %4 variants, %5 values set, %6 changed, %7 of "
                          "them told; %8 findings; %9 s\n")
               .arg(sources.size())
               .arg(fieldCount)
               .arg(sweep.swept.size())
               .arg(sweep.variants)
               .arg(set)
               .arg(changed)
               .arg(told)
               .arg(findings)
               .arg(clock.elapsed() / 1000);
    return findings > 0 ? 1 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Settings, data and work folders go into a home of the sweep's own,
    // which its children share.
    std::unique_ptr<QTemporaryDir> home;
    if (qEnvironmentVariableIsEmpty("KELD_FIELD_SWEEP_HOME")) {
        home.reset(new QTemporaryDir);
        qputenv("KELD_FIELD_SWEEP_HOME", home->path().toUtf8());
    }
    const QString homePath = QString::fromUtf8(qgetenv("KELD_FIELD_SWEEP_HOME"));
    qputenv("HOME", homePath.toUtf8());
    qputenv("XDG_DATA_HOME", (homePath + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (homePath + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_CACHE_HOME", (homePath + QStringLiteral("/.cache")).toUtf8());
    QDir().mkpath(homePath + QStringLiteral("/tmp"));
    qputenv("TMPDIR", (homePath + QStringLiteral("/tmp")).toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QelNetworkCheck::SetHook([] { return false; });
    QelMessageBox::SetHook([](const QelShownMessage &) {
        ++shownBoxes;
        return QMessageBox::No;
    });
    // A model the install lacks is replaced by the one the dialog offers first, as a user pressing OK.
    QelDefaultLSInsert::SetRunHook([](QelDefaultLSInsert &dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
    });

    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("projects"), QStringLiteral("Project archives to sweep."));
    const QCommandLineOption valuesOption(QStringLiteral("values"), QStringLiteral("Values to set."),
                                          QStringLiteral("list"), QStringLiteral("nan,inf,-inf,1e308,-1"));
    const QCommandLineOption jobsOption(QStringLiteral("jobs"), QStringLiteral("Child processes."),
                                        QStringLiteral("n"), QStringLiteral("4"));
    const QCommandLineOption familyOption(QStringLiteral("family"), QStringLiteral("Only families containing text."),
                                          QStringLiteral("text"));
    const QCommandLineOption childOption(QStringLiteral("child"), QStringLiteral("Internal."), QStringLiteral("project"));
    const QCommandLineOption sliceOption(QStringLiteral("slice"), QStringLiteral("Internal."), QStringLiteral("k/n"));
    const QCommandLineOption startOption(QStringLiteral("start"), QStringLiteral("Internal."), QStringLiteral("i"));
    const QCommandLineOption writeOption(QStringLiteral("write-projects"),
                                         QStringLiteral("Write the design and the templates into the folder, and stop."),
                                         QStringLiteral("folder"));
    parser.addOptions({valuesOption, jobsOption, familyOption, writeOption, childOption, sliceOption, startOption});
    parser.addHelpOption();
    parser.process(app);
    const QStringList values = parser.value(valuesOption).split(QLatin1Char(','), Qt::SkipEmptyParts);

    // The children open the design the parent built: its models are loaded
    // in each process, and the default install of loudspeaker data serves
    // the templates.
    SystemModels models;
    if (parser.isSet(childOption)) {
        if (!models.Load())
            return 2;
        const QStringList slice = parser.value(sliceOption).split(QLatin1Char('/'));
        return RunChild(parser.value(childOption), values, parser.value(familyOption), slice.value(0).toInt(), std::max(1, slice.value(1).toInt()), parser.value(startOption).toInt());
    }
    QelSpeakerDataGenerator generator(QelProductDefinition::BuiltIn(), QelInstallation::FilePassword());
    QelSpeakerDataGenerator::Report report;
    QString error;
    if (!generator.Install(QelUISettings::GetInstance()->getAppSpeakerDataDir(),
                           QelSpeakerDataGenerator::Directivity::Defaults, false, &report, &error)) {
        std::fprintf(stderr, "The loudspeaker data could not be installed: %s\n", qPrintable(error));
        return 2;
    }
    if (!models.Load())
        return 2;
    if (parser.isSet(writeOption)) {
        QStringList written;
        QString why;
        const bool ok = QDir().mkpath(parser.value(writeOption))
                        && WriteOwnProjects(models, QDir(parser.value(writeOption)), &written, &why);
        std::fprintf(stderr, "%s\n", qPrintable(ok ? written.join(QLatin1Char('\n')) : why));
        return ok ? 0 : 2;
    }
    Sweep sweep;
    sweep.values = values;
    sweep.only = parser.value(familyOption);
    sweep.jobs = std::max(1, parser.value(jobsOption).toInt());
    sweep.program = QCoreApplication::applicationFilePath();
    return RunParent(parser.positionalArguments(), sweep, models);
}
