// A block of the states of an imported drawing's own layers (its sublayers)
// in the project part: a count, then one element per sublayer with name,
// visibility, lock and, for a DXF drawing, the colour code. The layers and
// the layer memories write it under their own element names; one reader and
// one writer serve all four.
#pragma once

#include "Import/QelDXFLayerAttributes.h"
#include "Import/QelSKPLayerAttributes.h"

class QXmlStreamWriter;
class QelXMLSection;

class QelSublayerBlock
{
public:
    // The element names of one kind of block; a kind without a colour code
    // has none (null).
    const char *block;
    const char *count;
    const char *entry;
    const char *name;
    const char *visibility;
    const char *lock;
    const char *colourCode;

    static const QelSublayerBlock DXFLayer;
    static const QelSublayerBlock SKPLayer;
    static const QelSublayerBlock DXFMemory;
    static const QelSublayerBlock SKPMemory;

    // The count, then the entries in the list's order (byte order of the names).
    void Write(QXmlStreamWriter &xml, const QelDXFLayerList &list) const;
    void Write(QXmlStreamWriter &xml, const QelSKPLayerList &list) const;
    // The states of parent's first block of this kind: every entry element
    // below the block, the first of a name winning, each unlocked (a saved
    // lock is not restored). The count only gates: false, nothing taken, when
    // it is not above 0 (a missing block included).
    bool Read(const QelXMLSection &parent, QelDXFLayerList &saved) const;
    bool Read(const QelXMLSection &parent, QelSKPLayerList &saved) const;
};
