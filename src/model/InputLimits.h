#pragma once
// The limits within which an input value is accepted, one function per
// value, shared by every way an analysis gets its input: the dialogue
// refuses a typed value outside them and asks again, the data-file readers
// refuse the file, the Python module raises an error. Each function only
// judges; the caller words the refusal.

#include "model/AnalysisState.h"

namespace plyfail {

// Where a count or a number lies against its range; the dialogue has a
// message of its own for each side.
enum class Range { Within, Below, Above };

constexpr Range rangeOf(int value, int low, int high) {
  return value < low ? Range::Below : value > high ? Range::Above : Range::Within;
}

constexpr Range materialCountRange(int count) { return rangeOf(count, 1, kMaxMaterials); }

// The plies of a whole stack (a data file, the module's stack).
constexpr Range plyCountRange(int count) { return rangeOf(count, 1, kMaxPlies); }

// The plies of one half of a symmetric stack, so that the whole fits.
constexpr Range symmetricPlyCountRange(int count) { return rangeOf(count, 1, kMaxSymmetricPlies); }

// A ply's material must be one of those defined.
constexpr Range materialNumberRange(int number, int materialCount) {
  return rangeOf(number, 1, materialCount);
}

// Compressive strengths are magnitudes too, so every strength must be
// greater than zero.
constexpr bool strengthAccepted(float strength) { return strength > 0.0f; }

// A factor is the fraction of the intact stiffness that a failed ply keeps:
// 0.0 and 1.0 themselves are allowed.
constexpr bool retentionFactorAccepted(float factor) { return !(factor < 0.0f || factor > 1.0f); }

// A ply has a thickness: one that is not positive is refused everywhere
// (the dialogue asks again, a data file is not used).
constexpr bool plyThicknessAccepted(float thickness) { return thickness > 0.0f; }

// Load components 1 to 6 (Nxx ... Mxy).
constexpr bool loadComponentAccepted(int component) { return component >= 1 && component <= 6; }

constexpr bool criterionAccepted(int criterion) {
  return criterion >= MAXIMUM_STRESS && criterion <= TSAI_WU;
}

}  // namespace plyfail
