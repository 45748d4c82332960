#pragma once
// Counts calls of the global operator new in this test program, so a test
// can check that a piece of code does not allocate.

namespace plyfail::testing {

long allocationCount();

}  // namespace plyfail::testing
