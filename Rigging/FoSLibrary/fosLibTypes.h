#pragma once
// Records of the factor-of-safety solver: its configuration, the hung array
// element by element, coordinate pairs, the evaluation results and the
// per-element working record of the element kernel. Plain aggregates that own
// their arrays; copying a record copies every array.
//
// Geometry lies in the side plane of the array: x horizontal, z vertical,
// metres; forces in newtons; angles in radians. Element 1 (index 0) is the
// top of the array.

#include "Rigging/FoSLibrary/coder_array.h"

namespace fos {

using RealArray = ::coder::array<double, 1>;
using BoolArray = ::coder::array<bool, 1>;
using CharMatrix = ::coder::array<char, 2>;

// Sizes a one-dimensional array to `length` entries, all `value`.
inline void fill(RealArray &a, int32_t length, double value)
{
    a.set_size(length);
    for (int32_t i = 0; i < a.numel(); ++i)
        a[i] = value;
}

// Solver configuration; the solver works on a copy.
struct struct0_T
{
    bool computeOverall = false;
    // Load cases A (two top connections), B (front pivot and pull-back),
    // C (pull-back and rear pivot).
    bool caseEnabled[3] = {false, false, false};
    double frontPivotPullbackAngles[3] = {0.0, 0.0, 0.0};
    double rearPivotPullbackAngles[3] = {0.0, 0.0, 0.0};
    double spare1 = 0.0;
    double spare2 = 0.0;
    double caseCount = 0.0;
    double evaluationCount = 0.0;
};

// The hung array, one entry per element in every array; the length of
// elementNumber is the element count.
struct struct1_T
{
    RealArray elementNumber;
    CharMatrix elementModel;
    RealArray elementWeight;
    BoolArray linksExtendFromTop;
    RealArray elementAngle;
    RealArray cogX;
    RealArray cogZ;
    RealArray topFrontX;
    RealArray topFrontZ;
    RealArray topRearX;
    RealArray topRearZ;
    RealArray bottomFrontX;
    RealArray bottomFrontZ;
    RealArray bottomRearX;
    RealArray bottomRearZ;
    RealArray frontTensionCapacity;
    RealArray frontCompressionCapacity;
    RealArray rearTensionCapacity;
    RealArray rearCompressionCapacity;
    RealArray totalShearCapacity;
    BoolArray pullbackOnElement;
    RealArray pullbackX;
    RealArray pullbackZ;
    RealArray pullbackCapacityUp;
    RealArray pullbackCapacityRear;
    RealArray pullbackCapacityDown;
    RealArray pullbackCapacityForward;
};

// A pair of coordinate arrays.
struct struct2_T
{
    RealArray x;
    RealArray z;
};

// The result of one evaluation of a load case.
struct evaluationResult_T
{
    RealArray frontFos;
    RealArray rearFos;
    RealArray shearFos;
    RealArray overallFos;
    double governingFos = 0.0;
    double pullbackAngle = 0.0;
};

// The solver's result: three evaluations (those of the enabled pull-back
// case, or three copies of the two-point hang).
struct struct3_T
{
    evaluationResult_T evaluations[3];
};

// Per-element working record of the element kernel. Joint i is the
// connection above element i; the joint arrays have one more entry, the free
// end below the last element.
struct e_struct_T
{
    RealArray forceX;
    RealArray forceZ;
    RealArray moment;
    RealArray frontFos;
    RealArray rearFos;
    RealArray axialForce;
    RealArray shearForce;
    RealArray jointMoment;
    RealArray frontLinkForce;
    RealArray rearLinkForce;
    RealArray shearFos;
    RealArray linkFos;
    RealArray overallFos;
};

} // namespace fos
