#include "SpeakerData/QelObjFileWriter.h"

#include "SpeakerData/QelProductDefinition.h"

#include <array>
#include <cmath>

namespace {

using Vec = std::array<double, 3>;

Vec Sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec Cross(const Vec& a, const Vec& b)
{
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

QByteArray Coordinate(double v)
{
  if (v > -0.0005 && v < 0.0005)
    v = 0.0;
  return QByteArray::number(v, 'f', 3);
}

} // namespace

QByteArray QelObjFileWriter::Text(const QelProductModel& model)
{
  const double w = model.frontWidth;
  const double wr = model.rearWidth > 0.0 ? model.rearWidth : w;
  const double h = model.frontHeight;
  const double hr = model.rearHeight > 0.0 ? model.rearHeight : h;
  const double d = model.depth;
  // The rear face is centred on the front face's height.
  const double rearTop = -(h - hr) / 2.0;
  const double rearBottom = -(h + hr) / 2.0;
  const std::array<Vec, 8> v = {{{0.0, w / 2, 0.0},        {0.0, -w / 2, 0.0},
                                 {0.0, -w / 2, -h},        {0.0, w / 2, -h},
                                 {-d, wr / 2, rearTop},    {-d, -wr / 2, rearTop},
                                 {-d, -wr / 2, rearBottom}, {-d, wr / 2, rearBottom}}};
  const std::array<std::array<int, 4>, 6> quads = {{{0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1},
                                                   {3, 2, 6, 7}, {0, 3, 7, 4}, {1, 5, 6, 2}}};
  Vec centre = {0.0, 0.0, 0.0};
  for (const Vec& p : v)
    for (int i = 0; i < 3; ++i)
      centre[i] += p[i] / 8.0;

  QByteArray out;
  out += "# KELD 3D cabinet model, millimetres\n";
  out += "# Model: " + model.name.toUtf8() + "\n";
  out += "o " + model.FilePrefix().toUtf8() + "\n";
  for (const Vec& p : v)
    out += "v " + Coordinate(p[0]) + ' ' + Coordinate(p[1]) + ' ' + Coordinate(p[2]) + '\n';
  for (std::array<int, 4> q : quads) {
    // Wind every face counter-clockwise seen from outside.
    Vec faceCentre = {0.0, 0.0, 0.0};
    for (int i : q)
      for (int k = 0; k < 3; ++k)
        faceCentre[k] += v[static_cast<size_t>(i)][k] / 4.0;
    const Vec normal = Cross(Sub(v[static_cast<size_t>(q[1])], v[static_cast<size_t>(q[0])]),
                             Sub(v[static_cast<size_t>(q[2])], v[static_cast<size_t>(q[0])]));
    if (Dot(normal, Sub(faceCentre, centre)) < 0.0)
      std::swap(q[1], q[3]);
    out += "f " + QByteArray::number(q[0] + 1) + ' ' + QByteArray::number(q[1] + 1) + ' ' +
           QByteArray::number(q[2] + 1) + '\n';
    out += "f " + QByteArray::number(q[0] + 1) + ' ' + QByteArray::number(q[2] + 1) + ' ' +
           QByteArray::number(q[3] + 1) + '\n';
  }
  return out;
}

QByteArray QelObjFileWriter::MicrophoneText()
{
  constexpr int kSides = 12;
  constexpr double kRadius = 11.0;
  constexpr double kLength = 180.0;
  constexpr double kPi = 3.14159265358979323846;
  QByteArray out;
  out += "# KELD 3D measurement microphone, millimetres\n";
  out += "o Mic_Object\n";
  // Ring 0 at the capsule (x = 0), ring 1 at the far end; then the two centres.
  for (int ring = 0; ring < 2; ++ring)
    for (int i = 0; i < kSides; ++i) {
      const double a = 2.0 * kPi * i / kSides;
      out += "v " + Coordinate(-kLength * ring) + ' ' + Coordinate(kRadius * std::cos(a)) + ' ' +
             Coordinate(kRadius * std::sin(a)) + '\n';
    }
  out += "v 0.000 0.000 0.000\n";
  out += "v " + Coordinate(-kLength) + " 0.000 0.000\n";
  const int front = 2 * kSides + 1;
  const int back = 2 * kSides + 2;
  auto face = [&out](int a, int b, int c) {
    out += "f " + QByteArray::number(a) + ' ' + QByteArray::number(b) + ' ' + QByteArray::number(c) + '\n';
  };
  for (int i = 0; i < kSides; ++i) {
    const int a0 = i + 1, a1 = (i + 1) % kSides + 1;     // capsule ring
    const int b0 = a0 + kSides, b1 = a1 + kSides;        // far ring
    face(front, a0, a1);   // capsule end, facing +x
    face(a0, b0, b1);      // side
    face(a0, b1, a1);
    face(back, b1, b0);    // far end, facing -x
  }
  return out;
}
