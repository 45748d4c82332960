#include "DialogueTestSupport.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "textio/Console.h"

namespace plyfail::testing {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& path, std::string_view content) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << content;
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

void DialogueTest::runInput(const std::string& typed) {
  std::istringstream in(typed);
  std::ostringstream out;
  std::ostringstream err;
  LineChannel channel(in, kConsoleInputUnit, kConsoleInputName);
  Console console{channel, out, err};
  DialogueContext context{console, directory.path()};
  Material& m = state.materials;
  try {
    INPUT(context, state.deltaT, state.deltaM, state.totalThickness, m.E11, m.E22, m.NU12, m.G12, m.ALFA11,
          m.ALFA22, m.BETA11, m.BETA22, m.thickness, state.plies.angleDegrees, state.plies.angleRadians,
          state.load, state.strengths, state.plies.material, state.materialCount, state.plyCount,
          state.symmetricFlag, state.stressFreeTemperature, state.serviceTemperature, state.criterion,
          state.reduction);
  } catch (...) {
    screen = out.str();
    throw;
  }
  screen = out.str();
}

}  // namespace plyfail::testing
