// The gradient page's front row as its commit and its preview read it: the
// row's values over the ones the page showed last (a cell the row lacks
// keeps those), which the page then keeps for the next read. A template over
// the page's row record and its read, so that the page's own types stay its
// own. GUI thread only.
#pragma once

#include <QString>

// The page's last values: model, facing, centre line, processor, output.
// keepFacing false leaves the page's facing as it was (the preview's read).
template <typename Row, typename ReadFront>
Row ReadGradientFrontRow(QString &model, QString &facing, bool &centreLine, QString &processor, QString &output,
                         bool keepFacing, const ReadFront &readFront)
{
    Row front;
    front.model = model;
    front.facing = facing;
    front.centreLine = centreLine;
    front.processor = processor;
    front.output = output;
    readFront(front);
    model = front.model;
    if (keepFacing)
        facing = front.facing;
    centreLine = front.centreLine;
    processor = front.processor;
    output = front.output;
    return front;
}
