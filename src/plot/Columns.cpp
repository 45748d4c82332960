#include "plot/Columns.h"

#include <array>
#include <cctype>

#include "model/HistoryLayout.h"

namespace plyfail::plot {

namespace {

constexpr std::array<std::string_view, 6> kComponentMeanings = {
    "force per unit width",  "force per unit width",  "force per unit width",
    "moment per unit width", "moment per unit width", "moment per unit width"};
constexpr std::array<std::string_view, kDeformationCount> kDeformationMeanings = {
    "mid-plane strain", "mid-plane strain", "mid-plane shear strain",
    "curvature",        "curvature",        "twist curvature"};

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string_view componentName(LoadComponent component) {
  return kResultantNames[static_cast<int>(component)];
}

std::string_view deformationName(Deformation column) { return kDeformationNames[static_cast<int>(column)]; }

std::string_view componentMeaning(LoadComponent component) {
  return kComponentMeanings[static_cast<int>(component)];
}

std::string_view deformationMeaning(Deformation column) {
  return kDeformationMeanings[static_cast<int>(column)];
}

Deformation conjugateDeformation(LoadComponent component) {
  // Both lists run x, y, xy: forces against strains, then moments against curvatures.
  return static_cast<Deformation>(static_cast<int>(component));
}

std::optional<LoadComponent> componentFromName(std::string_view name) {
  for (std::size_t k = 0; k < kResultantNames.size(); ++k) {
    if (name == kResultantNames[k]) return static_cast<LoadComponent>(k);
  }
  return std::nullopt;
}

std::optional<Deformation> deformationFromName(std::string_view name) {
  for (std::size_t k = 0; k < kDeformationNames.size(); ++k) {
    if (sameIgnoringCase(name, kDeformationNames[k])) return static_cast<Deformation>(k);
  }
  return std::nullopt;
}

}  // namespace plyfail::plot
