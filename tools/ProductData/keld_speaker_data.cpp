#include "tools/ProductData/QelPol3dWriter.h"
#include <chrono>
#include <cstdio>
int main(int argc, char** argv)
{
  QelBalloon::Parameters p;
  p.radiator = QelBalloon::Radiator::Line;
  auto t0 = std::chrono::steady_clock::now();
  QelBalloon::Model m(p);
  std::string err;
  bool ok = QelBalloon::Pol3dWriter::WriteFile(m, "test", argc > 1 ? argv[1] : "/tmp/pd/x.pol3d", nullptr, &err);
  auto t1 = std::chrono::steady_clock::now();
  std::printf("%d %s %.3f s\n", ok, err.c_str(), std::chrono::duration<double>(t1 - t0).count());
}
