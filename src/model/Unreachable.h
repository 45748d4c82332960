#pragma once
// A guard for a branch that valid data never reaches (an enum value outside
// its cases, say): it stops loudly instead of silently picking a case.

#include <cstdio>
#include <cstdlib>

namespace plyfail {

[[noreturn]] inline void unreachable(const char* what) {
  std::fprintf(stderr, "plyfail: internal error: %s\n", what);
  std::abort();
}

}  // namespace plyfail
