// Standard 3D simplex noise: skew the point onto a cube grid, find the tetrahedron holding it and
// sum the four corner kernels (radius 0.6) of pseudo-random edge gradients. Computed in double so
// that large inputs (the shake starts anywhere in [-1000, 1000]) keep their fraction.
#include "game/util/noise.h"

#include <array>
#include <cmath>

namespace {

// The improved-noise permutation table. Indices wrap at 256, which reads it exactly as the usual
// copy of it repeated to 512 entries.
constexpr std::array<unsigned char, 256> kPermutation{
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103,
    30,  69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,
    197, 62,  94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174,
    20,  125, 136, 171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231,
    83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143,
    54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196,
    135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124,
    123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,
    182, 189, 28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101,
    155, 167, 43,  172, 9,   129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185,
    112, 104, 218, 246, 97,  228, 251, 34,  242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,
    51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,  181, 199, 106, 157, 184, 84,  204, 176,
    115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114, 67,  29,  24,  72,  243,
    141, 128, 195, 78,  66,  215, 61,  156, 180};

int Perm(int i) {
  return kPermutation[static_cast<unsigned>(i) & 255u];
}

// The twelve directions to the edge midpoints of a cube.
constexpr int kGradients[12][3] = {{1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0},
                                   {1, 0, 1}, {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1},
                                   {0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1}};

double Corner(int gradient, double x, double y, double z) {
  double t = 0.6 - x * x - y * y - z * z;
  if (t < 0.0) return 0.0;
  t *= t;
  const int* g = kGradients[gradient];
  return t * t * (g[0] * x + g[1] * y + g[2] * z);
}

double Simplex(double xin, double yin, double zin) {
  constexpr double F3 = 1.0 / 3.0;
  constexpr double G3 = 1.0 / 6.0;
  const double s = (xin + yin + zin) * F3;
  const int i = static_cast<int>(std::floor(xin + s));
  const int j = static_cast<int>(std::floor(yin + s));
  const int k = static_cast<int>(std::floor(zin + s));
  const double t = (i + j + k) * G3;
  const double x0 = xin - (i - t), y0 = yin - (j - t), z0 = zin - (k - t);

  // The offsets of the second and third corners: walk the axes in order of decreasing offset.
  int i1, j1, k1, i2, j2, k2;
  if (x0 >= y0) {
    if (y0 >= z0) {
      i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
    } else if (x0 >= z0) {
      i1 = 1, j1 = 0, k1 = 0, i2 = 1, j2 = 0, k2 = 1;
    } else {
      i1 = 0, j1 = 0, k1 = 1, i2 = 1, j2 = 0, k2 = 1;
    }
  } else {
    if (y0 < z0) {
      i1 = 0, j1 = 0, k1 = 1, i2 = 0, j2 = 1, k2 = 1;
    } else if (x0 < z0) {
      i1 = 0, j1 = 1, k1 = 0, i2 = 0, j2 = 1, k2 = 1;
    } else {
      i1 = 0, j1 = 1, k1 = 0, i2 = 1, j2 = 1, k2 = 0;
    }
  }

  const int ii = i & 255, jj = j & 255, kk = k & 255;
  auto hash = [&](int a, int b, int c) { return Perm(ii + a + Perm(jj + b + Perm(kk + c))) % 12; };

  double n = Corner(hash(0, 0, 0), x0, y0, z0);
  n += Corner(hash(i1, j1, k1), x0 - i1 + G3, y0 - j1 + G3, z0 - k1 + G3);
  n += Corner(hash(i2, j2, k2), x0 - i2 + 2.0 * G3, y0 - j2 + 2.0 * G3, z0 - k2 + 2.0 * G3);
  n += Corner(hash(1, 1, 1), x0 - 1.0 + 3.0 * G3, y0 - 1.0 + 3.0 * G3, z0 - 1.0 + 3.0 * G3);
  return 32.0 * n;  // the kernels sum to at most about 1/32
}

}  // namespace

float Noise::GetNoise(float pX, float pY, float pZ) {
  return static_cast<float>((Simplex(pX, pY, pZ) + 1.0) * 0.5);
}
