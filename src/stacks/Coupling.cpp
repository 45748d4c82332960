// The coupling of a whole half, and its lower bound over the completions of
// a prefix by the rearrangement inequality.
#include "stacks/Coupling.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "mechanics/PlyStiffness.h"

namespace plyfail::design {

namespace {

// The sum of the weights of plies [from, to) of a half of `halfPlies`
// plies: the cubes telescope.
double weightOf(int from, int to, int halfPlies) {
  const double outer = halfPlies - from;
  const double inner = halfPlies - to;
  return outer * outer * outer - inner * inner * inner;
}

// The smallest and largest value of sum(term(angle) * weight) over every
// placing of `left` in plies [placed, halfPlies), by the rearrangement
// inequality: the largest terms on the largest (outer) weights give the
// maximum, on the smallest the minimum. `order` sorts the angles by the
// term, descending. With `left` empty, any angle anywhere.
template <class Term>
void range(std::span<const int> left, int placed, int halfPlies, const std::vector<int>& order, Term term,
           double& low, double& high) {
  if (left.empty()) {
    const double all = weightOf(placed, halfPlies, halfPlies);
    high = term(order.front()) * all;
    low = term(order.back()) * all;
    return;
  }
  high = 0.0;
  int at = placed;
  for (const int a : order) {
    const int n = left[static_cast<std::size_t>(a)];
    high += term(a) * weightOf(at, at + n, halfPlies);
    at += n;
  }
  low = 0.0;
  at = placed;
  for (auto a = order.rbegin(); a != order.rend(); ++a) {
    const int n = left[static_cast<std::size_t>(*a)];
    low += term(*a) * weightOf(at, at + n, halfPlies);
    at += n;
  }
}

double distanceFromZero(double low, double high) {
  if (low > 0.0) return low;
  if (high < 0.0) return -high;
  return 0.0;
}

// The reduced stiffness of the problem's material (a unit one when the
// material is not one of the table's).
ReducedStiffness<double> materialStiffness(const Problem& p) {
  const Material& m = p.environment.materials;
  const int k = p.material;
  const bool known = k >= 1 && k <= kMaxMaterials;
  const double e1 = known ? m.E11(k) : 1.0, e2 = known ? m.E22(k) : 1.0;
  const double nu12 = known ? m.NU12(k) : 0.0, g12 = known ? m.G12(k) : 1.0;
  return reducedStiffness(e1, e2, nu12, g12);
}

CouplingTerms termsAt(const ReducedStiffness<double>& r, float degrees) {
  const double t = degrees * (3.14159265358979323846 / 180.0);
  const TransformedStiffness<double> b = transformedStiffness(r, std::cos(t), std::sin(t));
  CouplingTerms q{};
  q.q11 = b.q11;
  q.q22 = b.q22;
  q.q16 = b.q16;
  q.q26 = b.q26;
  // At 0 and 90 degrees the coupling terms vanish; the cosine of pi/2 in
  // double would leave a trace that could rank one order of 0 and 90
  // plies before another.
  const double scale = std::max(std::abs(r.q11), std::abs(r.q22)) * 1e-12;
  if (std::abs(q.q16) < scale) q.q16 = 0.0;
  if (std::abs(q.q26) < scale) q.q26 = 0.0;
  return q;
}

// The angles sorted by one term, descending (the first of equals first).
std::vector<int> byTerm(const std::vector<CouplingTerms>& q, double CouplingTerms::*term) {
  std::vector<int> order(q.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return q[static_cast<std::size_t>(a)].*term > q[static_cast<std::size_t>(b)].*term;
  });
  return order;
}

}  // namespace

Coupling::Coupling(const Problem& p) {
  const ReducedStiffness<double> r = materialStiffness(p);
  for (const float degrees : p.angles) q_.push_back(termsAt(r, degrees));
  by11_ = byTerm(q_, &Terms::q11);
  by22_ = byTerm(q_, &Terms::q22);
  by16_ = byTerm(q_, &Terms::q16);
  by26_ = byTerm(q_, &Terms::q26);
}

Coupling::Terms Coupling::sums(std::span<const std::uint8_t> plies, int halfPlies) const {
  Terms d{0, 0, 0, 0};
  for (int k = 0; k < static_cast<int>(plies.size()); ++k) {
    const Terms& q = q_[plies[static_cast<std::size_t>(k)]];
    const double w = plyWeight(k, halfPlies);
    d.q11 += q.q11 * w;
    d.q22 += q.q22 * w;
    d.q16 += q.q16 * w;
    d.q26 += q.q26 * w;
  }
  return d;
}

CouplingRatios Coupling::of(std::span<const std::uint8_t> half) const {
  const Terms d = sums(half, static_cast<int>(half.size()));
  // Terms that cancel (+a against -a) leave rounding behind, not coupling.
  const double floor16 = d.q11 * 1e-12, floor26 = d.q22 * 1e-12;
  return {std::abs(d.q16) < floor16 ? 0.0 : std::abs(d.q16) / d.q11,
          std::abs(d.q26) < floor26 ? 0.0 : std::abs(d.q26) / d.q22};
}

double Coupling::lowerBound(std::span<const std::uint8_t> prefix, std::span<const int> left,
                            int halfPlies) const {
  const int placed = static_cast<int>(prefix.size());
  const Terms p = sums(prefix, halfPlies);
  if (placed == halfPlies) return std::max(std::abs(p.q16) / p.q11, std::abs(p.q26) / p.q22);
  double low16, high16, low26, high26, low11, high11, low22, high22;
  const auto term = [this](double Terms::*t) {
    return [this, t](int a) { return q_[static_cast<std::size_t>(a)].*t; };
  };
  range(left, placed, halfPlies, by16_, term(&Terms::q16), low16, high16);
  range(left, placed, halfPlies, by26_, term(&Terms::q26), low26, high26);
  range(left, placed, halfPlies, by11_, term(&Terms::q11), low11, high11);
  range(left, placed, halfPlies, by22_, term(&Terms::q22), low22, high22);
  const double b16 = distanceFromZero(p.q16 + low16, p.q16 + high16) / (p.q11 + high11);
  const double b26 = distanceFromZero(p.q26 + low26, p.q26 + high26) / (p.q22 + high22);
  return std::max(b16, b26);
}

}  // namespace plyfail::design
