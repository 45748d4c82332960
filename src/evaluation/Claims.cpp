#include "evaluation/Claims.h"

#include <charconv>
#include <cmath>

namespace plyfail::design {

std::string settledPercent(double share) {
  const double tenths = std::floor(1000.0 * share + 1e-9);
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, tenths / 10.0, std::chars_format::fixed, 1);
  return std::string(text, written.ptr);
}

std::vector<std::string> claimSentences(const Claims& c, wording::Language language) {
  const bool en = language == wording::Language::English;
  const std::string n = std::to_string(c.plies);
  const std::string share = settledPercent(c.settled);
  std::vector<std::string> sentences;
  if (c.noneCarriesUpTo > 0) {
    const std::string m = std::to_string(c.noneCarriesUpTo);
    sentences.push_back(en ? "Proven: no stack of at most " + m +
                                 " plies that meets the rules carries every case."
                           : "Demostrado: ningún laminado de " + m +
                                 " láminas como máximo que cumple las reglas resiste todos los casos.");
    return sentences;
  }
  if (c.oneCount) {
    sentences.push_back(en ? "Only the " + n +
                                 "-ply stacks were searched: nothing is claimed about other ply counts."
                           : "Solo se han buscado los laminados de " + n +
                                 " láminas: nada se afirma de otros números de láminas.");
  } else if (c.failsBelow > 2) {
    const std::string below = std::to_string(c.failsBelow);
    sentences.push_back(en ? "Proven: every stack of fewer than " + below +
                                 " plies that meets the rules fails some case."
                           : "Demostrado: todo laminado de menos de " + below +
                                 " láminas que cumple las reglas falla algún caso.");
  }
  if (c.undecidedAt > 0) {
    const std::string m = std::to_string(c.undecidedAt);
    sentences.push_back(en ? "Not proven: the buckling factor of some stacks of " + m +
                                 " plies did not converge, and its Ritz upper bound does not rule them "
                                 "out; they may carry every case."
                           : "Sin demostrar: el factor de pandeo de algunos laminados de " + m +
                                 " láminas no ha convergido, y su cota superior de Ritz no los descarta; "
                                 "podrían resistir todos los casos.");
  }
  if (c.fewestProven) {
    sentences.push_back(en ? "Proven: " + n + " plies is the fewest that carries every case."
                           : "Demostrado: " + n + " láminas es el mínimo que resiste todos los casos.");
  } else if (c.carrierFound) {
    sentences.push_back(en ? "A stack of " + n + " plies carries every case."
                           : "Un laminado de " + n + " láminas resiste todos los casos.");
  }
  if (c.complete) {
    sentences.push_back(en ? "Every " + n + "-ply stack was settled: the ranking is complete."
                           : "Todos los laminados de " + n +
                                 " láminas están resueltos: la clasificación es completa.");
  } else if (c.carrierAhead > 0 && !c.carrierFound) {
    const std::string m = std::to_string(c.carrierAhead);
    sentences.push_back(en ? "The ranking of the " + n + "-ply stacks is not finished (" + share +
                                 " % settled)."
                           : "La clasificación de los laminados de " + n + " láminas no está terminada (" +
                                 share + " % resuelto).");
    sentences.push_back(en ? "None of the " + n + "-ply stacks settled so far carries every case."
                           : "Ninguno de los laminados de " + n +
                                 " láminas resueltos hasta ahora resiste todos los casos.");
    sentences.push_back(en ? "Found by looking ahead, not proven the fewest nor ranked: stacks of " + m +
                                 " plies that carry every case; the best found are listed."
                           : "Encontrados por adelantado, sin demostrar que sean el mínimo ni su puesto: "
                             "laminados de " +
                                 m +
                                 " láminas que resisten todos los casos; se dan los mejores encontrados.");
  } else {
    sentences.push_back(en ? "The ranking of the " + n + "-ply stacks is not finished (" + share +
                                 " % settled): the best found so far are listed."
                           : "La clasificación de los laminados de " + n + " láminas no está terminada (" +
                                 share + " % resuelto): se dan los mejores encontrados hasta ahora.");
    if (!c.carrierFound) {
      sentences.push_back(en ? "None of the " + n + "-ply stacks settled so far carries every case."
                             : "Ninguno de los laminados de " + n +
                                   " láminas resueltos hasta ahora resiste todos los casos.");
    }
  }
  return sentences;
}

}  // namespace plyfail::design
