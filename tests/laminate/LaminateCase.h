#pragma once
// A laminate as the user gives it to plyfail-laminate: materials with their
// strengths, retention factors and a stack, written as the four data files
// and read back as the program reads them; and the same laminate in double
// precision, by lamination theory written out independently of the program.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "laminate/Program.h"
#include "laminate/Report.h"
#include "laminate/Text.h"
#include "support/LaminateFixture.h"
#include "support/ScratchDirectory.h"

namespace plyfail::testing {

struct CaseMaterial {
  Lamina lamina;
  std::array<float, 5> strengths;  // SIG11+ SIG11- SIG22+ SIG22- SIG12
};

// Strengths of the carbon and glass laminae of the fixture.
inline constexpr std::array<float, 5> kCarbonStrength{1500.0f, 1500.0f, 40.0f, 246.0f, 68.0f};
inline constexpr std::array<float, 5> kGlassStrength{1062.0f, 610.0f, 31.0f, 118.0f, 72.0f};

struct LaminateCase {
  std::vector<CaseMaterial> materials;
  std::vector<std::pair<int, float>> stack;  // (material, angle in degrees), bottom ply first
  std::array<float, 3> retention{0.01f, 0.01f, 0.01f};
};

// The four data files in the program's free-form layout, typed by hand.
inline void writeDataFiles(const ScratchDirectory& dir, const LaminateCase& c) {
  const auto text = [](float v) { return laminate::exact(v); };
  std::string property = std::to_string(c.materials.size()) + "\n";
  std::string strengths = property;
  for (const CaseMaterial& m : c.materials) {
    const Lamina& l = m.lamina;
    for (float v : {l.E11, l.E22, l.NU12, l.G12, l.ALFA11, l.ALFA22, l.BETA11, l.BETA22, l.thickness})
      property += text(v) + " ";
    property += "\n";
    for (float v : m.strengths) strengths += text(v) + " ";
    strengths += "\n";
  }
  std::string laminate = "N\n" + std::to_string(c.stack.size()) + "\n";
  for (const auto& [material, angle] : c.stack)
    laminate += std::to_string(material) + " " + text(angle) + "\n";
  dir.write("PROPERTY", property);
  dir.write("FSTRS", strengths);
  dir.write("REDUCE", text(c.retention[0]) + " " + text(c.retention[1]) + " " + text(c.retention[2]) + "\n");
  dir.write("LAMINATE", laminate);
}

// What the program computes: the files read back, the report made.
struct Computed {
  std::unique_ptr<AnalysisState> input = std::make_unique<AnalysisState>();
  std::unique_ptr<AnalysisState> work = std::make_unique<AnalysisState>();
  std::unique_ptr<laminate::Report> report = std::make_unique<laminate::Report>();
};

inline Computed compute(const LaminateCase& c, const laminate::Options& options) {
  ScratchDirectory dir;
  writeDataFiles(dir, c);
  laminate::Options read = options;
  read.directory = dir.path();
  Computed result;
  const auto refusal = laminate::readInput(read, *result.input);
  EXPECT_FALSE(refusal) << refusal->file << ": " << refusal->reason;
  laminate::computeReport(*result.input, options.load ? &*options.load : nullptr, options.criteria.data(),
                          options.criterionCount, *result.work, *result.report);
  return result;
}

inline laminate::Options optionsFor(std::initializer_list<int> criteria) {
  laminate::Options options;
  options.criterionCount = 0;
  for (int c : criteria) options.criteria[static_cast<std::size_t>(options.criterionCount++)] = c;
  return options;
}

// ---- The same laminate in double precision ---------------------------------

using Mat6 = std::array<std::array<double, 6>, 6>;
using Vec6 = std::array<double, 6>;

// Gauss-Jordan with partial pivoting.
inline Mat6 inverse(Mat6 a) {
  Mat6 inv{};
  for (int i = 0; i < 6; ++i) inv[i][i] = 1.0;
  for (int col = 0; col < 6; ++col) {
    int pivot = col;
    for (int r = col + 1; r < 6; ++r)
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    std::swap(a[col], a[pivot]);
    std::swap(inv[col], inv[pivot]);
    const double p = a[col][col];
    for (int j = 0; j < 6; ++j) a[col][j] /= p, inv[col][j] /= p;
    for (int r = 0; r < 6; ++r) {
      if (r == col) continue;
      const double f = a[r][col];
      for (int j = 0; j < 6; ++j) a[r][j] -= f * a[col][j], inv[r][j] -= f * inv[col][j];
    }
  }
  return inv;
}

inline Mat3 inverse3(const Mat3& m) {
  Mat6 a{};
  for (int i = 0; i < 6; ++i) a[i][i] = 1.0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) a[i][j] = m[i][j];
  const Mat6 inv = inverse(a);
  Mat3 r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] = inv[i][j];
  return r;
}

inline Vec6 multiply(const Mat6& a, const Vec6& v) {
  Vec6 r{};
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) r[i] += a[i][j] * v[j];
  return r;
}

constexpr double kPi = 3.14159265358979323846;

// Classical lamination theory of the case, in double.
struct Theory {
  int plies = 0;
  std::vector<double> z;  // z[k], k = 0 .. plies
  std::vector<Mat3> qBar;
  std::vector<Vec3> alpha, beta;  // laminate axes
  std::vector<double> theta;
  Mat6 abd{};

  explicit Theory(const LaminateCase& c) : plies(static_cast<int>(c.stack.size())) {
    double h = 0.0;
    for (const auto& [m, angle] : c.stack) h += c.materials[static_cast<std::size_t>(m - 1)].lamina.thickness;
    z.push_back(-h / 2.0);
    for (const auto& [m, angle] : c.stack) {
      const Lamina& l = c.materials[static_cast<std::size_t>(m - 1)].lamina;
      const double t = angle * kPi / 180.0;
      theta.push_back(t);
      z.push_back(z.back() + l.thickness);
      qBar.push_back(transformedStiffness(reducedStiffness(l), t));
      alpha.push_back(transformedExpansion(l.ALFA11, l.ALFA22, t));
      beta.push_back(transformedExpansion(l.BETA11, l.BETA22, t));
    }
    for (int k = 0; k < plies; ++k) {
      const double z0 = z[k], z1 = z[k + 1];
      for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
          const double q = qBar[k][i][j];
          abd[i][j] += q * (z1 - z0);
          abd[i][j + 3] += q * (z1 * z1 - z0 * z0) / 2.0;
          abd[i + 3][j] += q * (z1 * z1 - z0 * z0) / 2.0;
          abd[i + 3][j + 3] += q * (z1 * z1 * z1 - z0 * z0 * z0) / 3.0;
        }
      }
    }
  }

  double thickness() const { return z.back() - z.front(); }

  // The resultants of a unit change with free strains `free` per ply.
  Vec6 resultantsPerUnit(const std::vector<Vec3>& free) const {
    Vec6 n{};
    for (int k = 0; k < plies; ++k) {
      const Vec3 s = multiply(qBar[k], free[k]);
      for (int i = 0; i < 3; ++i) {
        n[i] += s[i] * (z[k + 1] - z[k]);
        n[i + 3] += s[i] * (z[k + 1] * z[k + 1] - z[k] * z[k]) / 2.0;
      }
    }
    return n;
  }

  Vec6 deformation(const Vec6& resultants) const { return multiply(inverse(abd), resultants); }

  // Stress in laminate axes at face f (0 lower, 1 upper) of ply k (from 0),
  // under deformation e with the changes dT, dM.
  Vec3 stressLaminate(const Vec6& e, int k, int f, double dT, double dM) const {
    const double zf = z[k + f];
    Vec3 strain{};
    for (int i = 0; i < 3; ++i) strain[i] = e[i] + zf * e[i + 3] - dT * alpha[k][i] - dM * beta[k][i];
    return multiply(qBar[k], strain);
  }
  Vec3 stressMaterial(const Vec6& e, int k, int f, double dT, double dM) const {
    return multiply(stressRotation(theta[k]), stressLaminate(e, k, f, dT, dM));
  }
};

}  // namespace plyfail::testing
