#include "Import/QelSKPInterface.h"

QelSKPInterface *QelSKPInterface::Platform()
{
    // No SketchUp library is built for this platform.
    return nullptr;
}

QelSKPTransform QelSKPInterface::Multiply(const QelSKPTransform &outer, const QelSKPTransform &inner)
{
    QelSKPTransform product;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += outer.m[row][k] * inner.m[k][column];
            product.m[row][column] = sum;
        }
    }
    return product;
}

QelSKPPoint QelSKPInterface::Transform(const QelSKPTransform &t, const QelSKPPoint &p)
{
    const double in[4] = {p.x, p.y, p.z, 1.0};
    double out[4] = {0, 0, 0, 0};
    for (int row = 0; row < 4; ++row) {
        for (int k = 0; k < 4; ++k)
            out[row] += t.m[row][k] * in[k];
    }
    // A placement without perspective leaves w at 1; anything else is divided out.
    const double w = out[3] != 0 ? out[3] : 1.0;
    return {out[0] / w, out[1] / w, out[2] / w};
}
