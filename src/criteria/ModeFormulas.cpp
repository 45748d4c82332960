// The formulas of maximum strain, Hashin and Puck, family by family.

#include "criteria/ModeFormulas.h"

#include <cmath>

#include "model/Unreachable.h"

namespace plyfail {

ModeAllowables modeAllowables(int criterion, const StrengthTable& strengths, const Material& materials,
                              const PuckSlopes& slopes, int m) {
  ModeAllowables a;
  a.criterion = criterion;
  a.xt = strengths(SIG11_PLUS, m);
  a.xc = strengths(SIG11_MINUS, m);
  a.yt = strengths(SIG22_PLUS, m);
  a.yc = strengths(SIG22_MINUS, m);
  a.s = strengths(SIG12, m);
  switch (criterion) {
    case MAXIMUM_STRAIN:
      // E11 eps1 = sigma1 - nu12 sigma2 and E22 eps2 = sigma2 - nu21 sigma1:
      // the strains against X/E11, Y/E22 are these against X, Y.
      a.nu12 = materials.NU12(m);
      a.nu21 = double{materials.NU12(m)} * materials.E22(m) / materials.E11(m);
      return a;
    case HASHIN:
      return a;
    case PUCK: {
      a.pTension = slopes.tension;
      a.pCompression = slopes.compression;
      // Transverse compression Y' = 2 (1 + p_TT) R_A with p_TT = p(-) R_A / S,
      // solved for R_A; its limit Y'/2 as p(-) goes to 0.
      const double p = a.pCompression;
      a.rTransverse = p > 0.0 ? a.s / (2.0 * p) * (std::sqrt(1.0 + 2.0 * p * a.yc / a.s) - 1.0) : a.yc / 2.0;
      a.pTransverse = p * a.rTransverse / a.s;
      a.tauC = a.s * std::sqrt(1.0 + 2.0 * a.pTransverse);
      return a;
    }
  }
  unreachable("not a criterion by failure mode");
}

namespace modes {

namespace {

double squared(double v) { return v * v; }

// Maximum strain works with E11 eps1 and E22 eps2.
double fibreStrainStress(const ModeAllowables& a, const Stress& t) { return t.s1 - a.nu12 * t.s2; }
double matrixStrainStress(const ModeAllowables& a, const Stress& t) { return t.s2 - a.nu21 * t.s1; }

// Puck's mode A: the factor (1 - p(+) Y / S) of the transverse tension term.
double puckTensionTerm(const ModeAllowables& a) { return 1.0 - a.pTension * a.yt / a.s; }

Condition linear(double b1, double b2, double b6) { return {{}, {b1, b2, b6}, -1.0}; }
Condition quadratic(double m1, double m2, double m6) { return {{m1, m2, m6}, {}, -1.0}; }

}  // namespace

int familyCount(const ModeAllowables& a) { return a.criterion == MAXIMUM_STRAIN ? 3 : 2; }

Family family(int k) {
  switch (k) {
    case 0:
      return Family::Fibre;
    case 1:
      return Family::Matrix;
    case 2:
      return Family::Shear;
  }
  unreachable("no such family of modes");
}

int indexDegree(const ModeAllowables& a) { return a.criterion == HASHIN ? 2 : 1; }

FailureMode activeMode(const ModeAllowables& a, Family f, const Stress& t) {
  if (f == Family::Shear) return FailureMode::Shear;
  if (f == Family::Fibre) {
    // No fibre stress is no fibre tension: Hashin's fibre-tension index
    // would otherwise take a pure shear for a fibre failure.
    const double fibre = a.criterion == MAXIMUM_STRAIN ? fibreStrainStress(a, t) : t.s1;
    return fibre > 0.0 ? FailureMode::FibreTension : FailureMode::FibreCompression;
  }
  switch (a.criterion) {
    case MAXIMUM_STRAIN:
      return matrixStrainStress(a, t) >= 0.0 ? FailureMode::MatrixTension : FailureMode::MatrixCompression;
    case HASHIN:
      return t.s2 >= 0.0 ? FailureMode::MatrixTension : FailureMode::MatrixCompression;
    case PUCK:
      if (t.s2 >= 0.0) return FailureMode::MatrixA;
      // Mode B while |sigma2 / tau12| <= R_A / tau_c.
      return -t.s2 * a.tauC <= a.rTransverse * std::fabs(t.s6) ? FailureMode::MatrixB : FailureMode::MatrixC;
  }
  unreachable("not a criterion by failure mode");
}

double modeValue(const ModeAllowables& a, FailureMode mode, const Stress& t) {
  if (a.criterion == MAXIMUM_STRAIN) {
    switch (mode) {
      case FailureMode::FibreTension:
        return fibreStrainStress(a, t) / a.xt;
      case FailureMode::FibreCompression:
        return -fibreStrainStress(a, t) / a.xc;
      case FailureMode::MatrixTension:
        return matrixStrainStress(a, t) / a.yt;
      case FailureMode::MatrixCompression:
        return -matrixStrainStress(a, t) / a.yc;
      case FailureMode::Shear:
        return std::fabs(t.s6) / a.s;
      default:
        unreachable("not a mode of maximum strain");
    }
  }
  if (a.criterion == HASHIN) {
    switch (mode) {
      case FailureMode::FibreTension:
        return squared(t.s1 / a.xt) + squared(t.s6 / a.s);
      case FailureMode::FibreCompression:
        return squared(t.s1 / a.xc);
      case FailureMode::MatrixTension:
        return squared(t.s2 / a.yt) + squared(t.s6 / a.s);
      case FailureMode::MatrixCompression:
        return squared(t.s2 / a.yc) + squared(t.s6 / a.s);
      default:
        unreachable("not a mode of Hashin's criterion");
    }
  }
  switch (mode) {
    case FailureMode::FibreTension:
      return t.s1 / a.xt;
    case FailureMode::FibreCompression:
      return -t.s1 / a.xc;
    case FailureMode::MatrixA:
      return std::sqrt(squared(t.s6 / a.s) + squared(puckTensionTerm(a) * t.s2 / a.yt)) +
             a.pTension * t.s2 / a.s;
    case FailureMode::MatrixB:
      return (std::sqrt(squared(t.s6) + squared(a.pCompression * t.s2)) + a.pCompression * t.s2) / a.s;
    case FailureMode::MatrixC:
      // Only at sigma2 < 0; at the origin, the one state of its closure
      // with sigma2 = 0, the index is 0.
      if (!(t.s2 < 0.0)) return 0.0;
      return (squared(t.s6 / (2.0 * (1.0 + a.pTransverse) * a.s)) + squared(t.s2 / a.yc)) * (a.yc / -t.s2);
    default:
      unreachable("not a mode of Puck's criterion");
  }
}

Condition condition(const ModeAllowables& a, FailureMode mode, const Stress& t) {
  if (a.criterion == MAXIMUM_STRAIN) {
    switch (mode) {
      case FailureMode::FibreTension:
        return linear(1.0 / a.xt, -a.nu12 / a.xt, 0.0);
      case FailureMode::FibreCompression:
        return linear(-1.0 / a.xc, a.nu12 / a.xc, 0.0);
      case FailureMode::MatrixTension:
        return linear(-a.nu21 / a.yt, 1.0 / a.yt, 0.0);
      case FailureMode::MatrixCompression:
        return linear(a.nu21 / a.yc, -1.0 / a.yc, 0.0);
      case FailureMode::Shear:
        return linear(0.0, 0.0, (t.s6 < 0.0 ? -1.0 : 1.0) / a.s);
      default:
        unreachable("not a mode of maximum strain");
    }
  }
  if (a.criterion == HASHIN) {
    switch (mode) {
      case FailureMode::FibreTension:
        return quadratic(1.0 / squared(a.xt), 0.0, 1.0 / squared(a.s));
      case FailureMode::FibreCompression:
        return quadratic(1.0 / squared(a.xc), 0.0, 0.0);
      case FailureMode::MatrixTension:
        return quadratic(0.0, 1.0 / squared(a.yt), 1.0 / squared(a.s));
      case FailureMode::MatrixCompression:
        return quadratic(0.0, 1.0 / squared(a.yc), 1.0 / squared(a.s));
      default:
        unreachable("not a mode of Hashin's criterion");
    }
  }
  switch (mode) {
    case FailureMode::FibreTension:
      return linear(1.0 / a.xt, 0.0, 0.0);
    case FailureMode::FibreCompression:
      return linear(-1.0 / a.xc, 0.0, 0.0);
    case FailureMode::MatrixA: {
      // sqrt(Q) + L >= 1 with L = p(+) sigma2 / S: always once L >= 1, and
      // below that Q >= (1 - L)^2.
      const double p = a.pTension;
      if (p * t.s2 > a.s) return {{}, {}, 1.0};
      return {{0.0, squared(puckTensionTerm(a) / a.yt) - squared(p / a.s), 1.0 / squared(a.s)},
              {0.0, 2.0 * p / a.s, 0.0},
              -1.0};
    }
    case FailureMode::MatrixB:
      // sqrt(tau^2 + (p sigma2)^2) >= S - p sigma2 > 0, squared.
      return {{0.0, 0.0, 1.0 / squared(a.s)}, {0.0, 2.0 * a.pCompression / a.s, 0.0}, -1.0};
    case FailureMode::MatrixC:
      // The index times -sigma2 / Y' > 0.
      return {{0.0, 1.0 / squared(a.yc), 1.0 / squared(2.0 * (1.0 + a.pTransverse) * a.s)},
              {0.0, 1.0 / a.yc, 0.0},
              0.0};
    default:
      unreachable("not a mode of Puck's criterion");
  }
}

int boundaries(const ModeAllowables& a, std::array<Boundary, 5>& out) {
  switch (a.criterion) {
    case MAXIMUM_STRAIN:
      out[0] = {{1.0, -a.nu12, 0.0}, 0.0};
      out[1] = {{-a.nu21, 1.0, 0.0}, 0.0};
      out[2] = {{0.0, 0.0, 1.0}, 0.0};
      return 3;
    case HASHIN:
      out[0] = {{1.0, 0.0, 0.0}, 0.0};
      out[1] = {{0.0, 1.0, 0.0}, 0.0};
      return 2;
    case PUCK: {
      out[0] = {{1.0, 0.0, 0.0}, 0.0};
      out[1] = {{0.0, 1.0, 0.0}, 0.0};
      // The two halves of |sigma2| tau_c = R_A |tau12|, between modes B and C.
      out[2] = {{0.0, a.tauC, a.rTransverse}, 0.0};
      out[3] = {{0.0, a.tauC, -a.rTransverse}, 0.0};
      if (!(a.pTension > 0.0)) return 4;
      out[4] = {{0.0, 1.0, 0.0}, -a.s / a.pTension};  // where mode A's condition changes form
      return 5;
    }
  }
  unreachable("not a criterion by failure mode");
}

}  // namespace modes

double puckFractureAngle(const ModeAllowables& a, double sigma1, double sigma2, double tau12) {
  const modes::Stress t{sigma1, sigma2, tau12};
  if (a.criterion != PUCK || modes::activeMode(a, modes::Family::Matrix, t) != FailureMode::MatrixC)
    return 0.0;
  const double ratio = a.rTransverse * tau12 / (a.s * sigma2);
  const double cosine2 = std::fmin(1.0, (ratio * ratio + 1.0) / (2.0 * (1.0 + a.pTransverse)));
  return std::acos(std::sqrt(cosine2)) * 180.0 / 3.14159265358979323846;
}

}  // namespace plyfail
