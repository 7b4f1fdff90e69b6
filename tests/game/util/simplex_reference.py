#!/usr/bin/env python3
# Independent transcription of standard 3D simplex noise (skew 1/3, unskew 1/6, 12 edge gradients,
# kernel radius 0.6, the improved-noise permutation table), used to produce the expected values in
# noise_test.cpp. Run it: python3 tests/game/util/simplex_reference.py
import math
import struct

PERM = [
    151, 160, 137, 91, 90, 15,
    131, 13, 201, 95, 96, 53, 194, 233, 7, 225, 140, 36, 103, 30, 69, 142, 8, 99, 37, 240, 21, 10, 23,
    190, 6, 148, 247, 120, 234, 75, 0, 26, 197, 62, 94, 252, 219, 203, 117, 35, 11, 32, 57, 177, 33,
    88, 237, 149, 56, 87, 174, 20, 125, 136, 171, 168, 68, 175, 74, 165, 71, 134, 139, 48, 27, 166,
    77, 146, 158, 231, 83, 111, 229, 122, 60, 211, 133, 230, 220, 105, 92, 41, 55, 46, 245, 40, 244,
    102, 143, 54, 65, 25, 63, 161, 1, 216, 80, 73, 209, 76, 132, 187, 208, 89, 18, 169, 200, 196,
    135, 130, 116, 188, 159, 86, 164, 100, 109, 198, 173, 186, 3, 64, 52, 217, 226, 250, 124, 123,
    5, 202, 38, 147, 118, 126, 255, 82, 85, 212, 207, 206, 59, 227, 47, 16, 58, 17, 182, 189, 28, 42,
    223, 183, 170, 213, 119, 248, 152, 2, 44, 154, 163, 70, 221, 153, 101, 155, 167, 43, 172, 9,
    129, 22, 39, 253, 19, 98, 108, 110, 79, 113, 224, 232, 178, 185, 112, 104, 218, 246, 97, 228,
    251, 34, 242, 193, 238, 210, 144, 12, 191, 179, 162, 241, 81, 51, 145, 235, 249, 14, 239, 107,
    49, 192, 214, 31, 181, 199, 106, 157, 184, 84, 204, 176, 115, 121, 50, 45, 127, 4, 150, 254,
    138, 236, 205, 93, 222, 114, 67, 29, 24, 72, 243, 141, 128, 195, 78, 66, 215, 61, 156, 180,
]
assert sorted(PERM) == list(range(256)), "the table must be a permutation of 0..255"
P = PERM + PERM

GRAD3 = [(1, 1, 0), (-1, 1, 0), (1, -1, 0), (-1, -1, 0),
         (1, 0, 1), (-1, 0, 1), (1, 0, -1), (-1, 0, -1),
         (0, 1, 1), (0, -1, 1), (0, 1, -1), (0, -1, -1)]

F3 = 1.0 / 3.0
G3 = 1.0 / 6.0


def corner(gi, x, y, z):
    t = 0.6 - x * x - y * y - z * z
    if t < 0:
        return 0.0
    g = GRAD3[gi]
    return t ** 4 * (g[0] * x + g[1] * y + g[2] * z)


def simplex(xin, yin, zin):
    s = (xin + yin + zin) * F3
    i, j, k = math.floor(xin + s), math.floor(yin + s), math.floor(zin + s)
    t = (i + j + k) * G3
    x0, y0, z0 = xin - (i - t), yin - (j - t), zin - (k - t)
    # Which of the six tetrahedra of the skewed cube holds the point; ties go the way the
    # reference's comparisons send them.
    if x0 >= y0:
        if y0 >= z0:
            o1, o2 = [1, 0, 0], [1, 1, 0]
        elif x0 >= z0:
            o1, o2 = [1, 0, 0], [1, 0, 1]
        else:
            o1, o2 = [0, 0, 1], [1, 0, 1]
    else:
        if y0 < z0:
            o1, o2 = [0, 0, 1], [0, 1, 1]
        elif x0 < z0:
            o1, o2 = [0, 1, 0], [0, 1, 1]
        else:
            o1, o2 = [0, 1, 0], [1, 1, 0]
    ii, jj, kk = i & 255, j & 255, k & 255

    def gi(a, b, c):
        return P[ii + a + P[jj + b + P[kk + c]]] % 12

    n = corner(gi(0, 0, 0), x0, y0, z0)
    n += corner(gi(*o1), x0 - o1[0] + G3, y0 - o1[1] + G3, z0 - o1[2] + G3)
    n += corner(gi(*o2), x0 - o2[0] + 2 * G3, y0 - o2[1] + 2 * G3, z0 - o2[2] + 2 * G3)
    n += corner(gi(1, 1, 1), x0 - 1 + 3 * G3, y0 - 1 + 3 * G3, z0 - 1 + 3 * G3)
    return 32.0 * n


def get_noise(x, y, z):
    return (simplex(x, y, z) + 1.0) * 0.5


def f32(v):
    """The value a C++ float literal of v holds (the game passes floats)."""
    return struct.unpack("f", struct.pack("f", v))[0]


SAMPLES = [
    (0.0, 0.0, 0.0),
    (0.5, 0.0, 0.0),
    (0.0, 0.5, 0.0),
    (0.3, 0.7, 0.2),
    (1.25, -2.5, 3.75),
    (-0.1, -0.2, -0.3),
    (12.34, 0.0, 0.0),
    (0.0, -567.89, 0.0),
    (999.5, 0.0, 0.0),
    (-1000.0, 0.0, 0.0),
    (3.0, 3.0, 3.0),
    (255.9, 256.1, -257.3),
]

if __name__ == "__main__":
    for x, y, z in SAMPLES:
        print(f"{{{x!r}f, {y!r}f, {z!r}f, {get_noise(f32(x), f32(y), f32(z)):.9f}}},")
