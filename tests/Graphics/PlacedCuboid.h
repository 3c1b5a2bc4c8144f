// Test helper: a cuboid drawn without views, so that its shape follows its
// placement, with its faces, its centre placed at (x, y, 0). The caller owns it.
#pragma once

#include "Graphics/QelCuboid.h"
#include "Graphics/QelPrimitiveProperties.h"

inline QelCuboid *NewPlacedCuboid(float x, float y = 0.0f)
{
    auto *cuboid = new QelCuboid();
    cuboid->SetConversionFactor(1.0);
    cuboid->Initialize();
    cuboid->Update({nullptr, nullptr, nullptr, nullptr}, false);
    cuboid->GetPrimitiveProperties()->setX(x);
    cuboid->GetPrimitiveProperties()->setY(y);
    cuboid->ApplyPrimitiveProperties(true, false);
    cuboid->UpdateOCCShape();
    cuboid->CalculateFaces();
    cuboid->ComputeFaceNormals();
    return cuboid;
}
