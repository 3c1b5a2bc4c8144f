// The streaming pass of the processor part's reader, and the elements it
// keeps: QelDeviceConfigurationXMLParser's reading half builds one per read.
#pragma once

#include "Application/QelBoundedXML.h"
#include "Processor/QelDeviceConfigurationXMLParser.h"
#include "Processor/QelProcessorValueCheck.h"

#include <QHash>
#include <QString>
#include <QVector>

#include <vector>

// One "SignalProcessor" or "SNAPSHOT" element of a part as the read found
// it, without a tree: its child elements in document order, each a name and
// the range of its text in the character data that every element of the
// read shares. A child's text is all the character data within it, as the
// DOM's text() gives it (texts of white space alone are no data).
struct QelDeviceConfigurationXMLParser::Element {
    struct Child {
        int name;
        int from;
        int to;
    };
    // What the elements of one read share: the names by number, and the text.
    struct Shared {
        QHash<QString, int> ids;
        QVector<QString> names;
        QString texts;
        // The first child of each name in the element indexed now, -1 for
        // none: filled for one element and emptied again after it, so that
        // indexing costs the element's children, not every name of the part.
        std::vector<int> first;

        int Id(const QString &name)
        {
            const auto found = ids.constFind(name);
            if (found != ids.constEnd())
                return found.value();
            const int id = names.size();
            ids.insert(name, id);
            names.append(name);
            return id;
        }
    };

    Shared *shared = nullptr;
    std::vector<Child> children;

    // The text of the first child of the name, found without an index.
    QString FirstText(const QString &name) const
    {
        const int id = shared->ids.value(name, -1);
        for (const Child &child : children) {
            if (child.name == id)
                return shared->texts.mid(child.from, child.to - child.from);
        }
        return QString();
    }
};

// The streaming pass's visitor: every "SignalProcessor" and every "SNAPSHOT"
// element, at any depth as elementsByTagName finds them, each list in the
// order their elements open. An element of either name inside another is an
// element of its own and its text part of the outer one's child as well.
// The part's bound on its records counts them at every depth: past it, no
// more are kept (TooMany).
class QelProcessorPartElements : public QelBoundedXML::Visitor
{
public:
    using Element = QelDeviceConfigurationXMLParser::Element;

    QelProcessorPartElements() { Restart(); }

    void Restart() override;
    void StartElement(const QString &name) override;
    void EndElement() override;
    void Characters(QStringView text) override;

    // After a whole read: the elements ready for their index.
    void Finish() { shared.first.assign(size_t(shared.names.size()), -1); }
    bool TooMany() const { return tooMany; }

    std::vector<Element> processors;
    std::vector<Element> snapshots;

private:
    struct OpenElement {
        bool processor;
        int index;
        int depth;
        bool inChild;
    };
    Element &At(const OpenElement &e) { return e.processor ? processors[size_t(e.index)] : snapshots[size_t(e.index)]; }

    Element::Shared shared;
    int processorName = -1;
    int snapshotName = -1;
    std::vector<OpenElement> open;
    int depth = 0;
    int openChildren = 0;
    bool tooMany = false;
};
