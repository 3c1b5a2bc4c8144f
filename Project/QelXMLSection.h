// One section of a project file's XML part, as its reader sees it, and the
// value texts its writer writes. Reading: a value is the text of the first
// child element of its name, so order does not matter and unknown elements are
// ignored; a missing element reads as an empty text, and a word that matches
// none of its list as no change. A number that does not parse, is not finite
// or lies beyond its type's range (or the range its reader gives) is refused:
// it reads as the fallback (0 unless the reader gives one) and is counted by
// the ValueTally of the read, so that the user is told once per file how many
// values were replaced. Writing: real numbers through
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

    // Counts the values refused while it lives (on the stack of the code that
    // reads one file), with the first of them for the message. Tallies nest:
    // the innermost one counts. Per thread.
    class ValueTally
    {
    public:
        ValueTally();
        ~ValueTally();
        ValueTally(const ValueTally &) = delete;
        ValueTally &operator=(const ValueTally &) = delete;
        int Count() const { return count; }
        // "name = "text"" of the first value refused.
        const QString &First() const { return first; }
        // The sentence that tells the user, naming the file; empty when
        // nothing was refused.
        QString Message(const QString &file) const;
        // Counts refused values of a reader that checks its own texts.
        static void Note(const QString &name, const QString &text, int refused = 1);
        // The same with the first already written as First() gives it.
        static void NoteShown(const QString &firstShown, int refused);
        // Values a record of the file lacks (a record written before the
        // field existed), which keep the record's default: how many, and
        // the name of the first, told apart from the refused ones.
        static void NoteMissing(const QString &firstName, int missing);
        int MissingCount() const { return missingCount; }
        // The sentence that tells the user of them; empty when none.
        QString MissingMessage(const QString &file) const;

    private:
        ValueTally *outer;
        int count = 0;
        QString first;
        int missingCount = 0;
        QString firstMissing;
    };

    // The whole text content of the value element; empty when missing.
    QString Text(const QString &name) const;
    // A missing element reads as the fallback, uncounted.
    float Float(const QString &name, float fallback = 0.0f) const;
    double Double(const QString &name, double fallback = 0.0) const;
    // As Double, and a value outside [low, high] is refused too.
    double DoubleIn(const QString &name, double low, double high, double fallback) const;
    float FloatIn(const QString &name, float low, float high, float fallback) const;
    // Base 10.
    int Integer(const QString &name) const;
    // As Integer, for a whole number within [low, high] (a kind, an index):
    // a missing or empty element reads as the fallback, uncounted; a text that
    // is no whole number in the range ("nan", "-1", "1e308") as the fallback,
    // counted.
    int IntegerIn(const QString &name, int low, int high, int fallback) const;
    // The number of a text as the value readers take it: the fallback (and a
    // refusal counted) for a text that does not parse, is not finite or lies
    // beyond the type's range; the fallback for an empty text. For readers
    // that find their value texts themselves.
    // name, when given, is the value's name in the tally's message.
    static double RealOf(const QString &text, double fallback = 0.0, const QString &name = QString());
    static float FloatOf(const QString &text, float fallback = 0.0f, const QString &name = QString());
    // As RealOf, and a number outside [low, high] is refused too; an empty
    // text reads as the fallback, uncounted.
    static double RealIn(const QString &text, double low, double high, double fallback, const QString &name);
    // As IntegerIn, for a text the reader found itself.
    static int WholeIn(const QString &text, int low, int high, int fallback, const QString &name);
    // For a value kept as text that holds a number, perhaps with its unit
    // after it ("10 dB", "2.5%"): true for an empty text or one whose number
    // is finite and within [low, high]; false, with the refusal counted, for
    // any other text, which the reader then leaves unread.
    static bool NumberTextIn(const QString &text, double low, double high, const QString &name);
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
