#pragma once
// The way a ply fails.

namespace plyfail {

// The stress component, and its sign, that governs (maximum stress) or
// whose term of the failure index is the largest at the failure load
// (Tsai-Hill, Tsai-Wu), or the mode of the criterion's own (maximum strain,
// Hashin, Puck: modes A, B and C of inter-fibre failure).
enum class FailureMode {
  FibreTension,
  FibreCompression,
  MatrixTension,
  MatrixCompression,
  Shear,
  MatrixA,
  MatrixB,
  MatrixC
};

// Whether the fibres break: a ply failing so loses all three moduli under
// the by-mode discount; in any other mode it keeps E11.
constexpr bool isFibreMode(FailureMode mode) {
  return mode == FailureMode::FibreTension || mode == FailureMode::FibreCompression;
}

}  // namespace plyfail
