#pragma once
// The way a ply fails.

namespace plyfail {

// The stress component, and its sign, that governs (maximum stress) or
// whose term of the failure index is the largest at the failure load
// (Tsai-Hill, Tsai-Wu).
enum class FailureMode { FibreTension, FibreCompression, MatrixTension, MatrixCompression, Shear };

}  // namespace plyfail
