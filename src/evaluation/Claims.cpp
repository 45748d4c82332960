/*
 * Turns the flags and counts of a Claims record into whole sentences in English or Spanish.
 * claimSentences either returns one verdict by itself or has two helpers append to the same
 * vector, what is known of the ply counts first and the state of the ranking second. The helpers
 * decide which claims hold, and ClaimWords only words them: its methods do not test the field they
 * print, so a caller must do that first.
 */
#include "evaluation/Claims.h"

#include <charconv>
#include <cmath>

namespace plyfail::design {

namespace {

// Each claim as one sentence, English or Spanish.
class ClaimWords {
 public:
  // Any language but English gives the Spanish text. The listed ply count is turned into text once
  // here, since many of the sentences repeat it.
  ClaimWords(const Claims& c, wording::Language language)
      : c_(c), en_(language == wording::Language::English), n_(std::to_string(c.plies)) {}

  std::string noneCarries() const {
    const std::string m = std::to_string(c_.noneCarriesUpTo);
    return en_ ? "Proven: no stack of at most " + m + " plies that meets the rules carries every case."
               : "Demostrado: ningún laminado de " + m +
                     " láminas como máximo que cumple las reglas resiste todos los casos.";
  }

  std::string oneCount() const {
    return en_ ? "Only the " + n_ + "-ply stacks were searched: nothing is claimed about other ply counts."
               : "Solo se han buscado los laminados de " + n_ +
                     " láminas: nada se afirma de otros números de láminas.";
  }

  std::string failsBelow() const {
    const std::string below = std::to_string(c_.failsBelow);
    return en_ ? "Proven: every stack of fewer than " + below + " plies that meets the rules fails some case."
               : "Demostrado: todo laminado de menos de " + below +
                     " láminas que cumple las reglas falla algún caso.";
  }

  std::string undecided() const {
    const std::string m = std::to_string(c_.undecidedAt);
    return en_ ? "Not proven: the buckling factor of some stacks of " + m +
                     " plies did not converge, and its Ritz upper bound does not rule them out; they may "
                     "carry "
                     "every case."
               : "Sin demostrar: el factor de pandeo de algunos laminados de " + m +
                     " láminas no ha convergido, y su cota superior de Ritz no los descarta; podrían "
                     "resistir "
                     "todos los casos.";
  }

  std::string fewestProven() const {
    return en_ ? "Proven: " + n_ + " plies is the fewest that carries every case."
               : "Demostrado: " + n_ + " láminas es el mínimo que resiste todos los casos.";
  }

  std::string carrierFound() const {
    return en_ ? "A stack of " + n_ + " plies carries every case."
               : "Un laminado de " + n_ + " láminas resiste todos los casos.";
  }

  std::string complete() const {
    return en_ ? "Every " + n_ + "-ply stack was settled: the ranking is complete."
               : "Todos los laminados de " + n_ + " láminas están resueltos: la clasificación es completa.";
  }

  // The share settled; with `bestListed`, that the best found so far are
  // listed.
  std::string unfinished(bool bestListed) const {
    // The share is rounded down before it is printed: 0.99996 settled reads 99.9, so this sentence
    // does not contradict itself by calling a ranking unfinished at 100.0 %.
    const std::string share = settledPercent(c_.settled);
    if (en_)
      return "The ranking of the " + n_ + "-ply stacks is not finished (" + share +
             (bestListed ? " % settled): the best found so far are listed." : " % settled).");
    return "La clasificación de los laminados de " + n_ + " láminas no está terminada (" + share +
           (bestListed ? " % resuelto): se dan los mejores encontrados hasta ahora." : " % resuelto).");
  }

  std::string noneSettledCarries() const {
    return en_ ? "None of the " + n_ + "-ply stacks settled so far carries every case."
               : "Ninguno de los laminados de " + n_ +
                     " láminas resueltos hasta ahora resiste todos los casos.";
  }

  std::string carrierAhead() const {
    const std::string m = std::to_string(c_.carrierAhead);
    return en_ ? "Found by looking ahead, not proven the fewest nor ranked: stacks of " + m +
                     " plies that carry every case; the best found are listed."
               : "Encontrados por adelantado, sin demostrar que sean el mínimo ni su puesto: laminados de " +
                     m + " láminas que resisten todos los casos; se dan los mejores encontrados.";
  }

 private:
  // Held by reference, so the record must outlive this object; in claimSentences both last for the
  // whole call.
  const Claims& c_;
  bool en_;
  std::string n_;
};

// What is known of the counts below the one listed, and of its stacks
// that could not be decided.
void addCountClaims(const Claims& c, const ClaimWords& say, std::vector<std::string>& sentences) {
  // A search of one count knows nothing of the counts below it, so this sentence takes the place
  // of the failsBelow one even if that field is set.
  if (c.oneCount) {
    sentences.push_back(say.oneCount());
  } else if (c.failsBelow > 2) {
    // Stacks are laid up as mirrored halves, so their counts are even. A failsBelow of 2 would
    // rule out nothing that could be built, while 4 rules out the 2-ply stacks.
    sentences.push_back(say.failsBelow());
  }
  // Tested on its own, because undecided stacks can go with either sentence above and with a
  // carrier below.
  if (c.undecidedAt > 0) sentences.push_back(say.undecided());
  // The stronger claim replaces the weaker: a count proven the fewest also has a carrier, and
  // saying both would repeat it.
  if (c.fewestProven) {
    sentences.push_back(say.fewestProven());
  } else if (c.carrierFound) {
    sentences.push_back(say.carrierFound());
  }
}

// How far the ranking of the listed count went.
void addRankingClaims(const Claims& c, const ClaimWords& say, std::vector<std::string>& sentences) {
  if (c.complete) {
    sentences.push_back(say.complete());
  } else if (c.carrierAhead > 0 && !c.carrierFound) {
    // The stacks listed here belong to the carrierAhead count, not to `plies`, so the unfinished
    // sentence must leave out that its best are listed. The last of the three sentences says what
    // is listed instead.
    sentences.push_back(say.unfinished(false));
    sentences.push_back(say.noneSettledCarries());
    sentences.push_back(say.carrierAhead());
  } else {
    sentences.push_back(say.unfinished(true));
    // Without this sentence a reader could take the listed best for stacks that carry every case.
    if (!c.carrierFound) sentences.push_back(say.noneSettledCarries());
  }
}

}  // namespace

std::string settledPercent(double share) {
  // Works in tenths of a percent: 0.98765 gives 987.65, then 987, printed as 98.7. The small term
  // keeps a product that rounding left just under a whole tenth from losing that tenth.
  const double tenths = std::floor(1000.0 * share + 1e-9);
  char text[32];
  // to_chars ignores the locale, so the decimal mark is a point in both languages. A share from 0
  // to 1 needs at most five characters, well within the buffer.
  const auto written = std::to_chars(text, text + sizeof text, tenths / 10.0, std::chars_format::fixed, 1);
  // to_chars writes no terminating null; the end pointer it returns is what bounds the text.
  return std::string(text, written.ptr);
}

std::vector<std::string> claimSentences(const Claims& c, wording::Language language) {
  const ClaimWords say(c, language);
  // This verdict already covers the counts up to its limit, so it is returned alone, whatever the
  // record holds on the ranking.
  if (c.noneCarriesUpTo > 0) return {say.noneCarries()};
  std::vector<std::string> sentences;
  addCountClaims(c, say, sentences);
  addRankingClaims(c, say, sentences);
  return sentences;
}

}  // namespace plyfail::design
