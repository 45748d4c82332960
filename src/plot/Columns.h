#pragma once
// Names of the loaded resultants and of the six mid-plane columns of a
// failure history, and which column goes with which resultant.

#include <optional>
#include <string_view>

namespace plyfail::plot {

enum class LoadComponent { Nxx, Nyy, Nxy, Mxx, Myy, Mxy };
// In the order of the data record's columns.
enum class Deformation { EPSxx, EPSyy, GAMxy, Kxx, Kyy, Kxy };
inline constexpr int kDeformationCount = 6;

std::string_view componentName(LoadComponent component);
std::string_view deformationName(Deformation column);

// The deformation that a resultant works on: a force resultant stretches or
// shears the mid-plane, a moment bends or twists it.
Deformation conjugateDeformation(LoadComponent component);

// The resultant's name exactly as the column header writes it.
std::optional<LoadComponent> componentFromName(std::string_view name);
// A column name as the header writes it, in any mix of upper and lower case
// (it is typed on the command line).
std::optional<Deformation> deformationFromName(std::string_view name);

}  // namespace plyfail::plot
