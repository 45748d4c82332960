#include "design/Coupling.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "mechanics/PlyStiffness.h"

namespace plyfail::design {

namespace {

// The sum of the weights of plies [from, to) of a half of `size` plies:
// the cubes telescope.
double weightOf(int from, int to, int size) {
  const double outer = size - from;
  const double inner = size - to;
  return outer * outer * outer - inner * inner * inner;
}

// The smallest and largest value of sum(term(angle) * weight) over every
// placing of `left` in plies [placed, size), by the rearrangement
// inequality: the largest terms on the largest (outer) weights give the
// maximum, on the smallest the minimum. `order` sorts the angles by the
// term, descending. With `left` empty, any angle anywhere.
template <class Term>
void range(std::span<const int> left, int placed, int size, const std::vector<int>& order, Term term,
           double& low, double& high) {
  if (left.empty()) {
    const double all = weightOf(placed, size, size);
    high = term(order.front()) * all;
    low = term(order.back()) * all;
    return;
  }
  high = 0.0;
  int at = placed;
  for (const int a : order) {
    const int n = left[static_cast<std::size_t>(a)];
    high += term(a) * weightOf(at, at + n, size);
    at += n;
  }
  low = 0.0;
  at = placed;
  for (auto a = order.rbegin(); a != order.rend(); ++a) {
    const int n = left[static_cast<std::size_t>(*a)];
    low += term(*a) * weightOf(at, at + n, size);
    at += n;
  }
}

double distanceFromZero(double low, double high) {
  if (low > 0.0) return low;
  if (high < 0.0) return -high;
  return 0.0;
}

}  // namespace

Coupling::Coupling(const Problem& p) {
  const Material& m = p.environment.materials;
  const int k = p.material;
  const bool known = k >= 1 && k <= kMaxMaterials;
  const double e1 = known ? m.E11(k) : 1.0, e2 = known ? m.E22(k) : 1.0;
  const double nu12 = known ? m.NU12(k) : 0.0, g12 = known ? m.G12(k) : 1.0;
  const ReducedStiffness<double> r = reducedStiffness(e1, e2, nu12, g12);
  const double q11 = r.q11, q22 = r.q22;
  for (const float degrees : p.angles) {
    const double t = degrees * (3.14159265358979323846 / 180.0);
    const TransformedStiffness<double> b = transformedStiffness(r, std::cos(t), std::sin(t));
    Terms q{};
    q.q11 = b.q11;
    q.q22 = b.q22;
    q.q16 = b.q16;
    q.q26 = b.q26;
    // At 0 and 90 degrees the coupling terms vanish; the cosine of pi/2 in
    // double would leave a trace that could rank one order of 0 and 90
    // plies before another.
    const double scale = std::max(std::abs(q11), std::abs(q22)) * 1e-12;
    if (std::abs(q.q16) < scale) q.q16 = 0.0;
    if (std::abs(q.q26) < scale) q.q26 = 0.0;
    q_.push_back(q);
  }
  auto sorted = [this](double Terms::*term) {
    std::vector<int> order(q_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      return q_[static_cast<std::size_t>(a)].*term > q_[static_cast<std::size_t>(b)].*term;
    });
    return order;
  };
  by11_ = sorted(&Terms::q11);
  by22_ = sorted(&Terms::q22);
  by16_ = sorted(&Terms::q16);
  by26_ = sorted(&Terms::q26);
}

CouplingRatios Coupling::of(std::span<const std::uint8_t> half) const {
  const int size = static_cast<int>(half.size());
  double d11 = 0, d22 = 0, d16 = 0, d26 = 0;
  for (int k = 0; k < size; ++k) {
    const Terms& q = q_[half[static_cast<std::size_t>(k)]];
    const double w = plyWeight(k, size);
    d11 += q.q11 * w;
    d22 += q.q22 * w;
    d16 += q.q16 * w;
    d26 += q.q26 * w;
  }
  // Terms that cancel (+a against -a) leave rounding behind, not coupling.
  const double floor16 = d11 * 1e-12, floor26 = d22 * 1e-12;
  return {std::abs(d16) < floor16 ? 0.0 : std::abs(d16) / d11,
          std::abs(d26) < floor26 ? 0.0 : std::abs(d26) / d22};
}

double Coupling::lowerBound(std::span<const std::uint8_t> prefix, std::span<const int> left, int size) const {
  const int placed = static_cast<int>(prefix.size());
  double p11 = 0, p22 = 0, p16 = 0, p26 = 0;
  for (int k = 0; k < placed; ++k) {
    const Terms& q = q_[prefix[static_cast<std::size_t>(k)]];
    const double w = plyWeight(k, size);
    p11 += q.q11 * w;
    p22 += q.q22 * w;
    p16 += q.q16 * w;
    p26 += q.q26 * w;
  }
  if (placed == size) return std::max(std::abs(p16) / p11, std::abs(p26) / p22);
  double low16, high16, low26, high26, low11, high11, low22, high22;
  const auto term = [this](double Terms::*t) {
    return [this, t](int a) { return q_[static_cast<std::size_t>(a)].*t; };
  };
  range(left, placed, size, by16_, term(&Terms::q16), low16, high16);
  range(left, placed, size, by26_, term(&Terms::q26), low26, high26);
  range(left, placed, size, by11_, term(&Terms::q11), low11, high11);
  range(left, placed, size, by22_, term(&Terms::q22), low22, high22);
  const double b16 = distanceFromZero(p16 + low16, p16 + high16) / (p11 + high11);
  const double b26 = distanceFromZero(p26 + low26, p26 + high26) / (p22 + high22);
  return std::max(b16, b26);
}

}  // namespace plyfail::design
