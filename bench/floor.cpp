// The process floor: the least a C++ console program costs, starting up
// the same runtime as plyfail (the C++ library and its streams), printing
// one line and ending.

#include <iostream>

int main() {
  std::cout << " TRABAJO TERMINADO CON NORMALIDAD\n";
  return 0;
}
