#include "Project/QelXMLSection.h"

#include "Application/QelNumberText.h"

#include <QXmlStreamWriter>

QelXMLSection QelXMLSection::Find(const QDomElement &parent, const QString &name)
{
    return QelXMLSection(parent.isNull() ? QDomElement() : parent.firstChildElement(name));
}

QString QelXMLSection::Text(const QString &name) const
{
    return element.firstChildElement(name).text();
}

// Qt hands back an infinity for a text beyond the type's range; that is no
// number of the type either, so it reads as 0 like any other.
float QelXMLSection::FloatOf(const QString &text)
{
    bool ok = false;
    const float value = text.toFloat(&ok);
    return ok ? value : 0.0f;
}

double QelXMLSection::RealOf(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}

float QelXMLSection::Float(const QString &name) const
{
    return FloatOf(Text(name));
}

double QelXMLSection::Double(const QString &name) const
{
    return RealOf(Text(name));
}

int QelXMLSection::Integer(const QString &name) const
{
    return Text(name).toInt(nullptr, 10);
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
