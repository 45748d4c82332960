/*
 * Maps the two enums to their header names and back by position: an enumerator's integer value is
 * its index in kResultantNames or kDeformationNames, so enums and lists must keep the same order.
 * Searches run through the list and return nothing for an unknown name.
 */
#include "plot/Columns.h"

#include <array>

#include "model/HistoryLayout.h"
#include "plot/IgnoringCase.h"

namespace plyfail::plot {

std::string_view componentName(LoadComponent component) {
  return kResultantNames[static_cast<int>(component)];
}

std::string_view deformationName(Deformation column) { return kDeformationNames[static_cast<int>(column)]; }

Deformation conjugateDeformation(LoadComponent component) {
  // Both lists run x, y, xy: forces against strains, then moments against curvatures.
  return static_cast<Deformation>(static_cast<int>(component));
}

// Compares exactly, unlike deformationFromName: "nxx" finds nothing here.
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
