// One section of a project file's XML part, as its reader sees it, and the
// value texts its writer writes. Reading: a value is the text of the first
// child element of its name, so order does not matter and unknown elements are
// ignored; a missing element reads as an empty text, a number that does not
// parse as 0, and a word that matches none of its list as no change. Nothing
// is refused for a malformed value. Writing: real numbers through
// QelNumberText, switches as "true"/"false". A light value wrapping a DOM
// element; a null element is a missing section.
#pragma once

#include <QDomElement>
#include <QString>
#include <QStringList>

class QXmlStreamWriter;

class QelXMLSection
{
public:
    QelXMLSection() = default;
    explicit QelXMLSection(const QDomElement &element) : element(element) {}

    // The first child element of the parent with the name; missing when the
    // parent is missing or has none.
    static QelXMLSection Find(const QDomElement &parent, const QString &name);
    QelXMLSection Child(const QString &name) const { return Find(element, name); }

    bool Exists() const { return !element.isNull(); }
    // For the readers that look below the first level.
    const QDomElement &Element() const { return element; }
    bool Has(const QString &name) const { return !element.firstChildElement(name).isNull(); }

    // The whole text content of the value element; empty when missing.
    QString Text(const QString &name) const;
    float Float(const QString &name) const;
    double Double(const QString &name) const;
    // Base 10.
    int Integer(const QString &name) const;
    // The number of a text as the value readers take it: 0 for a text that
    // does not parse or lies beyond the type's range. For readers that find
    // their value texts themselves.
    static double RealOf(const QString &text);
    static float FloatOf(const QString &text);
    // A text read from a file, fit for a log line or a message: control characters
    // (which would split the line) become '?', and a hostile length is cut to 200.
    static QString Printable(const QString &text);
    // On exactly for "true".
    bool Switch(const QString &name) const;
    // The value's position in words (compared case-sensitively), or -1.
    int Word(const QString &name, const QStringList &words) const;

    // Change-only-when-present forms: value is left as it is when the element
    // is missing (TakeSwitch, TakeInteger) or its text is none of the words
    // (TakeWord).
    void TakeSwitch(const QString &name, bool &value) const;
    void TakeInteger(const QString &name, int &value) const;
    void TakeWord(const QString &name, const QStringList &words, int &value) const;

    // Writer side: one text element each.
    // A free text without the characters XML 1.0 cannot carry (control
    // characters other than tab, line feed and carriage return, unpaired
    // surrogates, U+FFFE and U+FFFF): with them the part could not be
    // written, and the project could not be saved again.
    static void WriteText(QXmlStreamWriter &xml, const QString &name, const QString &text);
    static void WriteReal(QXmlStreamWriter &xml, const QString &name, double value);
    static void WriteInteger(QXmlStreamWriter &xml, const QString &name, int value);
    static void WriteSwitch(QXmlStreamWriter &xml, const QString &name, bool value);
    // The word at index, or fallback for an index outside the list.
    static void WriteWord(QXmlStreamWriter &xml, const QString &name, const QStringList &words, int index,
                          const QString &fallback = QString());

private:
    QDomElement element;
};
