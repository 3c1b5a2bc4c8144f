#include "Project/QelXMLSection.h"

#include "Application/QelNumberText.h"

#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <cmath>

QelXMLSection QelXMLSection::Find(const QDomElement &parent, const QString &name)
{
    return QelXMLSection(parent.isNull() ? QDomElement() : parent.firstChildElement(name));
}

QString QelXMLSection::Text(const QString &name) const
{
    return element.firstChildElement(name).text();
}

namespace {

thread_local QelXMLSection::ValueTally *activeValueTally = nullptr;

} // namespace

QelXMLSection::ValueTally::ValueTally() : outer(activeValueTally)
{
    activeValueTally = this;
}

QelXMLSection::ValueTally::~ValueTally()
{
    activeValueTally = outer;
}

void QelXMLSection::ValueTally::Note(const QString &name, const QString &text, int refused)
{
    ValueTally *tally = activeValueTally;
    if (!tally || refused <= 0)
        return;
    if (tally->count == 0) {
        const QString shown = Printable(text).left(40);
        tally->first = name.isEmpty() ? QStringLiteral("\"%1\"").arg(shown)
                                      : QStringLiteral("%1 = \"%2\"").arg(Printable(name).left(60), shown);
    }
    tally->count += refused;
}

void QelXMLSection::ValueTally::NoteShown(const QString &firstShown, int refused)
{
    ValueTally *tally = activeValueTally;
    if (!tally || refused <= 0)
        return;
    if (tally->count == 0)
        tally->first = firstShown;
    tally->count += refused;
}

void QelXMLSection::ValueTally::NoteMissing(const QString &firstName, int missing)
{
    ValueTally *tally = activeValueTally;
    if (!tally || missing <= 0)
        return;
    if (tally->missingCount == 0)
        tally->firstMissing = Printable(firstName).left(60);
    tally->missingCount += missing;
}

QString QelXMLSection::ValueTally::MissingMessage(const QString &file) const
{
    if (missingCount == 0)
        return QString();
    return QStringLiteral("%1: %2 values were missing from their records and took their defaults (the first: %3).")
        .arg(file)
        .arg(missingCount)
        .arg(firstMissing);
}

QString QelXMLSection::ValueTally::Message(const QString &file) const
{
    if (count == 0)
        return QString();
    return QStringLiteral("%1: %2 values were not finite numbers within their range and were replaced by their "
                          "defaults (the first: %3).")
        .arg(file)
        .arg(count)
        .arg(first);
}

namespace {

// Qt hands back an infinity for a text beyond the type's range, and reads
// "nan" and "inf" as numbers: none of them is a value of a design.
bool xmlSectionReal(const QString &text, double *value)
{
    bool ok = false;
    *value = text.toDouble(&ok);
    return ok && std::isfinite(*value);
}

bool xmlSectionFloat(const QString &text, float *value)
{
    bool ok = false;
    *value = text.toFloat(&ok);
    return ok && std::isfinite(*value);
}

// A value's number: what parse makes of text, else `empty` for an empty
// text (uncounted) and the fallback, counted by the read's tally, for any
// other.
template <typename T>
T sectionNumber(const QString &name, const QString &text, T empty, T fallback, bool (*parse)(const QString &, T *))
{
    T number{};
    if (parse(text, &number))
        return number;
    if (text.isEmpty())
        return empty;
    QelXMLSection::ValueTally::Note(name, text);
    return fallback;
}

} // namespace

float QelXMLSection::FloatOf(const QString &text, float fallback, const QString &name)
{
    return sectionNumber(name, text, fallback, fallback, xmlSectionFloat);
}

double QelXMLSection::RealOf(const QString &text, double fallback, const QString &name)
{
    return sectionNumber(name, text, fallback, fallback, xmlSectionReal);
}

float QelXMLSection::Float(const QString &name, float fallback) const
{
    const QDomElement value = element.firstChildElement(name);
    if (value.isNull())
        return fallback;
    // An empty element is what older writers left for no value: it reads as
    // 0, as it always has, uncounted.
    return sectionNumber(name, value.text(), 0.0f, fallback, xmlSectionFloat);
}

double QelXMLSection::Double(const QString &name, double fallback) const
{
    const QDomElement value = element.firstChildElement(name);
    if (value.isNull())
        return fallback;
    return sectionNumber(name, value.text(), 0.0, fallback, xmlSectionReal);
}

double QelXMLSection::DoubleIn(const QString &name, double low, double high, double fallback) const
{
    const QDomElement value = element.firstChildElement(name);
    if (value.isNull())
        return fallback;
    return RealIn(value.text(), low, high, fallback, name);
}

double QelXMLSection::RealIn(const QString &text, double low, double high, double fallback, const QString &name)
{
    double number = 0.0;
    if (xmlSectionReal(text, &number) && number >= low && number <= high)
        return number;
    if (!text.isEmpty())
        ValueTally::Note(name, text);
    return fallback;
}

float QelXMLSection::FloatIn(const QString &name, float low, float high, float fallback) const
{
    return float(DoubleIn(name, double(low), double(high), double(fallback)));
}

int QelXMLSection::Integer(const QString &name) const
{
    return Text(name).toInt(nullptr, 10);
}

bool QelXMLSection::NumberTextIn(const QString &text, double low, double high, const QString &name)
{
    if (text.isEmpty())
        return true;
    // The number and what follows it: a unit, never a further digit.
    static const QRegularExpression leading(
        QStringLiteral("^\\s*([-+]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][-+]?[0-9]+)?)(?:[^0-9.eE].*)?$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = leading.match(text);
    double number = 0.0;
    if (match.hasMatch() && xmlSectionReal(match.captured(1), &number) && number >= low && number <= high)
        return true;
    ValueTally::Note(name, text);
    return false;
}

int QelXMLSection::IntegerIn(const QString &name, int low, int high, int fallback) const
{
    return WholeIn(Text(name), low, high, fallback, name);
}

int QelXMLSection::WholeIn(const QString &text, int low, int high, int fallback, const QString &name)
{
    if (text.isEmpty())
        return fallback;
    bool ok = false;
    const qlonglong number = text.trimmed().toLongLong(&ok, 10);
    if (ok && number >= low && number <= high)
        return int(number);
    ValueTally::Note(name, text);
    return fallback;
}

bool QelXMLSection::Switch(const QString &name) const
{
    return Text(name) == QLatin1String("true");
}

int QelXMLSection::Word(const QString &name, const QStringList &words) const
{
    return words.indexOf(Text(name));
}

void QelXMLSection::TakeSwitch(const QString &name, bool &value) const
{
    if (Has(name))
        value = Switch(name);
}

void QelXMLSection::TakeInteger(const QString &name, int &value) const
{
    if (Has(name))
        value = Integer(name);
}

void QelXMLSection::TakeWord(const QString &name, const QStringList &words, int &value) const
{
    const int index = Word(name, words);
    if (index >= 0)
        value = index;
}

void QelXMLSection::WriteText(QXmlStreamWriter &xml, const QString &name, const QString &text)
{
    // Most texts (every number list) carry nothing to leave out: written as
    // they are, without a copy.
    const QChar *const begin = text.constData();
    const QChar *const end = begin + text.size();
    const QChar *scan = begin;
    for (; scan != end; ++scan) {
        const ushort u = scan->unicode();
        if (u < 0x20 ? (u != '\t' && u != '\n' && u != '\r') : (u >= 0xD800 && (u < 0xE000 || u >= 0xFFFE)))
            break;
    }
    if (scan == end) {
        xml.writeTextElement(name, text);
        return;
    }
    QString kept;
    kept.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const ushort u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            kept += c;
            kept += text.at(++i);
            continue;
        }
        const bool control = u < 0x20 && u != '\t' && u != '\n' && u != '\r';
        if (control || c.isSurrogate() || u == 0xFFFE || u == 0xFFFF)
            continue;
        kept += c;
    }
    xml.writeTextElement(name, kept);
}

void QelXMLSection::WriteReal(QXmlStreamWriter &xml, const QString &name, double value)
{
    xml.writeTextElement(name, QelNumberText::Real(value));
}

void QelXMLSection::WriteInteger(QXmlStreamWriter &xml, const QString &name, int value)
{
    xml.writeTextElement(name, QString::number(value));
}

void QelXMLSection::WriteSwitch(QXmlStreamWriter &xml, const QString &name, bool value)
{
    xml.writeTextElement(name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void QelXMLSection::WriteWord(QXmlStreamWriter &xml, const QString &name, const QStringList &words, int index,
                              const QString &fallback)
{
    xml.writeTextElement(name, index >= 0 && index < words.size() ? words.at(index) : fallback);
}

QString QelXMLSection::Printable(const QString &text)
{
    QString out = text.left(200);
    for (QChar &c : out)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    return out;
}
