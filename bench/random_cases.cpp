// random_cases SEED COUNT OUTDIR
//
// Writes COUNT random answer scripts for plyfail, for compare.sh: for case
// n, OUTDIR/n.first answers a run in an empty directory (every section
// typed, so four new data files) and OUTDIR/n.second a run in the directory
// that the first one left. Most second runs read the four files and confirm
// them (saves that change nothing); one in four types a new laminate over
// them (saves that replace a file). The laminates vary in everything the
// analysis depends on: 1 to 5 materials with their properties, strengths
// and thicknesses, 1 to 30 plies per half at any angle, retention factors,
// the growing resultant, the temperatures, the moisture and the criterion.
// The same SEED always gives the same scripts.

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

std::mt19937_64 generator;

double uniform(double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(generator);
}
int integer(int low, int high) { return std::uniform_int_distribution<int>(low, high)(generator); }
bool chance(double p) { return uniform(0.0, 1.0) < p; }

// A value as a user types it: mostly a few significant digits, sometimes
// with an exponent, sometimes many digits.
std::string number(double value) {
  char text[64];
  const int style = integer(0, 5);
  if (style == 0) {
    std::snprintf(text, sizeof text, "%.3E", value);
  } else if (style == 1) {
    std::snprintf(text, sizeof text, "%.9g", value);
  } else {
    std::snprintf(text, sizeof text, "%.4g", value);
  }
  return text;
}

std::string typedLaminate() {
  std::string s;
  const int materials = integer(1, 5);
  s += "N\n" + std::to_string(materials) + "\n";
  for (int m = 0; m < materials; ++m) {
    const bool glass = chance(0.4);
    const double e11 = glass ? uniform(20000, 60000) : uniform(70000, 300000);
    s += number(e11) + " " + number(uniform(3000, 20000)) + " " + number(uniform(0.15, 0.4)) + " " +
         number(uniform(2000, 9000)) + "\n";
    s += number(uniform(-1.5e-6, 10e-6)) + " " + number(uniform(10e-6, 45e-6)) + "\n";
    s += number(chance(0.7) ? 0.0 : uniform(0.0, 0.002)) + " " + number(uniform(0.0, 0.01)) + "\n";
    s += number(uniform(0.05, 0.3)) + "\n";
  }
  s += "S\nN\n";
  for (int m = 0; m < materials; ++m) {
    s += number(uniform(400, 2800)) + " " + number(uniform(300, 2000)) + " " + number(uniform(15, 90)) + " " +
         number(uniform(80, 320)) + " " + number(uniform(30, 130)) + "\n";
  }
  s += "S\nN\n";
  for (int k = 0; k < 3; ++k) {
    const int kind = integer(0, 4);
    const double factor = kind == 0   ? 0.01
                          : kind == 1 ? 1.0
                          : kind == 2 ? uniform(0.0, 0.05)
                                      : uniform(0.0, 1.0);
    s += number(factor) + (k < 2 ? " " : "\n");
  }
  s += "S\nN\n";
  const int half = chance(0.5) ? integer(1, 6) : integer(1, 30);
  s += std::to_string(half) + "\n";
  for (int i = 0; i < half; ++i) {
    const int kind = integer(0, 3);
    double angle = kind == 0   ? 15.0 * integer(-6, 6)
                   : kind == 1 ? static_cast<double>(integer(-90, 90))
                   : kind == 2 ? uniform(-180, 180)
                               : 22.5 * integer(-4, 4);
    s += std::to_string(integer(1, materials)) + " " + number(angle) + "\n";
  }
  return s + "S\n";
}

std::string fromFiles() { return "S\nS\nS\nS\nS\nS\nS\nS\n"; }

std::string loadAndEnvironment() {
  std::string s = std::to_string(integer(1, 6)) + "\n";
  const double stressFree = chance(0.2) ? 20.0 : uniform(20, 200);
  const double service = chance(0.2) ? stressFree : uniform(-70, 150);
  const double moisture = chance(0.4) ? 0.0 : uniform(0.0, 2.0);
  s += number(stressFree) + "\n" + number(service) + "\n" + number(moisture) + "\nS\n";
  return s + std::to_string(integer(1, 3)) + "\n\n";
}

void write(const std::string& path, const std::string& text) {
  FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr || std::fwrite(text.data(), 1, text.size(), file) != text.size() ||
      std::fclose(file) != 0) {
    std::perror(path.c_str());
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: random_cases SEED COUNT OUTDIR\n");
    return 2;
  }
  generator.seed(std::strtoull(argv[1], nullptr, 10));
  const int count = std::atoi(argv[2]);
  const std::string directory = argv[3];
  for (int n = 1; n <= count; ++n) {
    write(directory + "/" + std::to_string(n) + ".first", typedLaminate() + loadAndEnvironment());
    write(directory + "/" + std::to_string(n) + ".second",
          (chance(0.25) ? typedLaminate() : fromFiles()) + loadAndEnvironment());
  }
  return 0;
}
