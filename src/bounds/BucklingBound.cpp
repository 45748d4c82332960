// The buckling bound: the upper D of a partial half, the modes kept from its
// ancestors and the coarsest level's Ritz factor.
#include "bounds/BucklingBound.h"

#include <Eigen/Dense>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "buckling/SplinePlate.h"
#include "mechanics/PlyStiffness.h"

namespace plyfail::design {

namespace {

// The transformed reduced stiffness of a ply at `degrees`, in double
// precision, arranged as D is: rows and columns x, y, xy.
Eigen::Matrix3d exactTransformedStiffness(const Problem& p, double degrees) {
  const Material& m = p.environment.materials;
  const int k = p.material;
  const double theta = degrees * std::numbers::pi / 180.0;
  const TransformedStiffness<double> t = transformedStiffness(
      reducedStiffness<double>(m.E11(k), m.E22(k), m.NU12(k), m.G12(k)), std::cos(theta), std::sin(theta));
  Eigen::Matrix3d q;
  q << t.q11, t.q12, t.q16, t.q12, t.q22, t.q26, t.q16, t.q26, t.q66;
  return q;
}

// A stiffness above every angle's: their mean M plus s I, where s is the
// largest eigenvalue of any qBar - M, so that M + s I - qBar has no
// negative eigenvalue for any of them.
Eigen::Matrix3d dominantStiffness(const std::vector<Eigen::Matrix3d>& qBar) {
  Eigen::Matrix3d mean = Eigen::Matrix3d::Zero();
  for (const Eigen::Matrix3d& q : qBar) mean += q;
  mean /= static_cast<double>(qBar.size());
  double shift = 0.0;
  for (const Eigen::Matrix3d& q : qBar) {
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> solver(q - mean, Eigen::EigenvaluesOnly);
    shift = std::max(shift, solver.eigenvalues().maxCoeff());
  }
  return mean + shift * Eigen::Matrix3d::Identity();
}

// The share of D of the pair of plies j from the faces (2/3 of the
// difference of the cubes of their distances from the mid-plane), for each
// j of a half of `halfPlies` plies of thickness t.
std::vector<double> pairWeights(int halfPlies, double t) {
  std::vector<double> weight;
  for (int j = 0; j < halfPlies; ++j) {
    const double outer = (halfPlies - j) * t, inner = (halfPlies - j - 1) * t;
    weight.push_back(2.0 / 3.0 * (outer * outer * outer - inner * inner * inner));
  }
  return weight;
}

class BucklingCeiling final : public PartialBound {
 public:
  BucklingCeiling(const Problem& p, int halfPlies, double allowance)
      : p_(p),
        halfPlies_(halfPlies),
        allowance_(allowance),
        plate_(std::make_shared<buckling::SplinePlate>(*p.plate)),
        caseCeiling_(p.loadCases.size()) {
    trials_.reserve(static_cast<std::size_t>(halfPlies + 1) * p.loadCases.size());
    for (const float angle : p.angles) qBar_.push_back(exactTransformedStiffness(p, angle));
    dominant_ = dominantStiffness(qBar_);
    weight_ = pairWeights(halfPlies, p.environment.materials.thickness(p.material));
  }

  double reserveCeiling(const Half& partial, double enough) override {
    const buckling::BendingStiffness upper = upperStiffness(partial);
    const buckling::SplineLevel& level = plate_->level(kTrialLevel);
    const double widened = (1.0 + allowance_) / p_.safetyFactor;
    keepAncestorsTrials(partial);
    const double ceiling = trialsCeiling(level, upper, widened);
    if (ceiling < enough) return ceiling;
    return ritzCeiling(partial, level, upper, widened, enough, ceiling);
  }

 private:
  // The spline level whose Ritz factors and modes bound the factor: the
  // coarsest, a fraction of a millisecond.
  static constexpr int kTrialLevel = 0;
  struct Trial {
    int depth = 0;  // the plies of the partial half whose mode it is
    buckling::ModeForms forms;
  };

  // The upper D: the placed plies' exact share, the dominant stiffness at
  // every place still open.
  buckling::BendingStiffness upperStiffness(const Half& partial) const {
    Eigen::Matrix3d d = Eigen::Matrix3d::Zero();
    for (int j = 0; j < halfPlies_; ++j) {
      const double w = weight_[static_cast<std::size_t>(j)];
      d += j < partial.size ? w * qBar_[partial.angle[static_cast<std::size_t>(j)]] : w * dominant_;
    }
    return {d(0, 0), d(0, 1), d(0, 2), d(1, 1), d(1, 2), d(2, 2)};
  }

  // Keeps the modes of this partial half's own ancestors only (in the
  // depth-first order, those left by earlier calls of fewer plies; every
  // call of a chunk follows its first, of the chunk's prefix, so what a
  // chunk's bounds say depends on the chunk alone, not on the chunks a
  // worker searched before).
  void keepAncestorsTrials(const Half& partial) {
    while (!trials_.empty() && trials_.back().depth >= partial.size) trials_.pop_back();
  }

  // The least over the cases of the Rayleigh quotients of the modes kept,
  // a few multiply-adds each; each case's own in caseCeiling_.
  double trialsCeiling(const buckling::SplineLevel& level, const buckling::BendingStiffness& upper,
                       double widened) {
    double ceiling = std::numeric_limits<double>::infinity();
    for (int k = 0; k < caseCount(); ++k) {
      double& c = caseCeiling_[static_cast<std::size_t>(k)];
      c = std::numeric_limits<double>::infinity();
      for (const Trial& t : trials_)
        c = std::min(c, buckling::rayleighQuotient(level, t.forms, upper, membrane(k)));
      ceiling = std::min(ceiling, c * widened);
    }
    return ceiling;
  }

  // Then the level's own Ritz factor of the upper D, case by case until the
  // ceiling is below `enough`; a mode that lowers a case's ceiling is kept
  // for this partial half's completions.
  double ritzCeiling(const Half& partial, const buckling::SplineLevel& level,
                     const buckling::BendingStiffness& upper, double widened, double enough, double ceiling) {
    for (int k = 0; k < caseCount() && !(ceiling < enough); ++k) {
      const buckling::InPlaneLoad load = membrane(k);
      double c = caseCeiling_[static_cast<std::size_t>(k)];
      if (!buckling::compressesSomeDirection(load)) continue;
      if (buckling::uncoupled(upper, load)) {
        c = std::min(c, buckling::closedFormFactor(upper, p_.plate.value(), load).factor);
      } else {
        const double f = solver_.factor(level, upper, load).factor;
        if (f < c) {
          c = f;
          trials_.push_back(
              {partial.size, buckling::modeForms(level, solver_.modeParity(), solver_.mode(), scratch_)});
        }
      }
      ceiling = std::min(ceiling, c * widened);
    }
    return ceiling;
  }

  int caseCount() const { return static_cast<int>(p_.loadCases.size()); }

  buckling::InPlaneLoad membrane(int k) const {
    const Vector6& load = p_.loadCases[static_cast<std::size_t>(k)];
    return {load(1), load(2), load(3)};
  }

  const Problem& p_;
  int halfPlies_;
  double allowance_;
  std::shared_ptr<buckling::SplinePlate> plate_;
  buckling::SplineSolver solver_;
  std::vector<Trial> trials_;  // at most one per case and depth
  std::vector<double> caseCeiling_;
  std::vector<double> scratch_;
  std::vector<Eigen::Matrix3d> qBar_;
  Eigen::Matrix3d dominant_;
  std::vector<double> weight_;
};

}  // namespace

std::unique_ptr<PartialBound> bucklingBound(const Problem& problem, int halfPlies, double allowance) {
  return std::make_unique<BucklingCeiling>(problem, halfPlies, allowance);
}

}  // namespace plyfail::design
