/*
 * Collects the record elements while the XML streams past. StartElement opens a record or a child,
 * Characters adds to one shared text, and EndElement closes the child's range in it. The depth
 * counter ties these calls together, so they must come in balanced pairs.
 */
#include "Processor/QelProcessorPartElements.h"

void QelProcessorPartElements::Restart()
{
    shared = Element::Shared();
    // Numbered only after the reset, since a number is valid only in the table that gave it.
    processorName = shared.Id(QStringLiteral("SignalProcessor"));
    snapshotName = shared.Id(QStringLiteral("SNAPSHOT"));
    processors.clear();
    snapshots.clear();
    open.clear();
    depth = 0;
    openChildren = 0;
    tooMany = false;
}

void QelProcessorPartElements::StartElement(const QString &name)
{
    ++depth;
    const int id = shared.Id(name);
    // Only the innermost element open can be this one's parent.
    if (!open.empty() && open.back().depth == depth - 1) {
        OpenElement &parent = open.back();
        const int at = shared.texts.size();
        // The range starts empty and gets its end in EndElement: two characters arriving at length
        // 10 give 10 to 12.
        At(parent).children.push_back({id, at, at});
        parent.inChild = true;
        ++openChildren;
    }
    if ((id == processorName || id == snapshotName) && !tooMany &&
        processors.size() + snapshots.size() >= size_t(QelProcessorValueCheck::MAX_PART_RECORDS))
        tooMany = true;
    if ((id == processorName || id == snapshotName) && !tooMany) {
        std::vector<Element> &list = id == processorName ? processors : snapshots;
        list.emplace_back();
        list.back().shared = &shared;
        // Keeps an index, because a pointer into the list would dangle when it grows.
        open.push_back({id == processorName, int(list.size()) - 1, depth, false});
    }
}

void QelProcessorPartElements::EndElement()
{
    // The record's own entry goes first, so that an enclosing record is then on top and can close
    // its child.
    if (!open.empty() && open.back().depth == depth)
        open.pop_back();
    if (!open.empty() && open.back().depth == depth - 1 && open.back().inChild) {
        OpenElement &parent = open.back();
        At(parent).children.back().to = shared.texts.size();
        parent.inChild = false;
        --openChildren;
    }
    --depth;
}

void QelProcessorPartElements::Characters(QStringView text)
{
    // Text outside every child is read by no one.
    if (openChildren > 0)
        shared.texts.append(text.data(), int(text.size()));
}
