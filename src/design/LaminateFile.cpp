/*
 * Forms the text of the LAMINATE file from a chosen laminate and words, in English or Spanish,
 * what became of that file. Nothing here touches the disk: both functions return strings and the
 * caller does the replacing. laminateSentence picks the wording by the kind of choice and leaves
 * the longer texts to the helpers above it. Some sentences say that LAMINATE "now holds" the
 * laminate, so they are true only once the file has been replaced.
 */
#include "design/LaminateFile.h"

#include <sstream>

#include "datafiles/FileWriters.h"
#include "textio/FreeFormWriter.h"

namespace plyfail::design {

namespace {

std::string provenSentence(const std::string& k, bool en) {
  return en ? "LAMINATE now holds laminate " + k +
                  ": plyfail (answering S) and plyfail-envelope analyse it as it is."
            : "LAMINATE contiene ahora el laminado " + k +
                  ": plyfail (respondiendo S) y plyfail-envelope lo analizan tal cual.";
}

std::string fewestCountSentence(const std::string& k, const std::string& n, bool en) {
  return en ? "LAMINATE now holds laminate " + k + " of the best found: its ply count (" + n +
                  ") is proven the fewest, its rank among the " + n + "-ply stacks is not."
            : "LAMINATE contiene ahora el laminado " + k +
                  " de los mejores encontrados: está demostrado que su número de láminas (" + n +
                  ") es el mínimo, no su puesto entre los laminados de " + n + " láminas.";
}

std::string carryingSentence(const std::string& k, const std::string& plies, bool en) {
  return en ? "LAMINATE now holds laminate " + k + " of the best found: it carries every case; " +
                  "neither its ply count (" + plies + ") nor its rank is proven the best."
            : "LAMINATE contiene ahora el laminado " + k +
                  " de los mejores encontrados: resiste todos los casos; no está demostrado que su " +
                  "número de láminas (" + plies + ") ni su puesto sean los mejores.";
}

// No laminate chosen: none carries so far, or the search proved no winner.
std::string noWinnerSentence(const Result& result, bool en) {
  // After a time limit the sentence speaks only of what was found so far; other statuses that get
  // here read as no proven winner.
  if (result.status == Status::TimeLimit)
    return en ? "LAMINATE not written: no stack found so far carries every case."
              : "LAMINATE no se ha escrito: ningún laminado encontrado hasta ahora resiste todos los casos.";
  return en ? "LAMINATE not written: no proven winner."
            : "LAMINATE no se ha escrito: no hay ganador demostrado.";
}

}  // namespace

std::string laminateContent(const Laminate& l, int material) {
  PlyInts materials;
  PlyReals angles;
  const int plies = static_cast<int>(l.stack.size());
  // The ply arrays count from 1 and the stack from 0: in a stack of 8, ply 1 takes stack[0] and
  // ply 8 takes stack[7]. Every ply gets the same material.
  for (int k = 1; k <= plies; ++k) {
    materials(k) = material;
    angles(k) = l.stack[static_cast<std::size_t>(k - 1)];
  }
  std::ostringstream content;
  FreeFormWriter records(content, LineEnding::CRLF);
  writeStackFile(records, content, 'Y', plies, materials, angles);
  return content.str();
}

std::string laminateSentence(const Choice& choice, const Result& result, wording::Language language) {
  const bool en = language == wording::Language::English;
  // The index counts from 0 and the reader from 1, so index 0 is laminate 1.
  const std::string k = std::to_string(choice.index + 1);
  switch (choice.kind) {
    case ChoiceKind::Proven:
      return provenSentence(k, en);
    case ChoiceKind::FewestCount:
      return fewestCountSentence(k, std::to_string(result.plies), en);
    case ChoiceKind::Carrying:
      // The count comes from the chosen laminate itself, not from result.plies, so the index must
      // lie within result.laminates.
      return carryingSentence(k, std::to_string(result.laminates[choice.index].stack.size()), en);
    case ChoiceKind::Interrupted:
      return en ? "LAMINATE not written: the search was interrupted."
                : "LAMINATE no se ha escrito: la búsqueda se ha interrumpido.";
    case ChoiceKind::DoesNotCarry:
      return en ? "LAMINATE not written: laminate " + k + " does not carry every case."
                : "LAMINATE no se ha escrito: el laminado " + k + " no resiste todos los casos.";
    // Both go on to the general sentence below; Delivery::saveLaminate ends with an error on
    // FewerListed before it asks for one.
    case ChoiceKind::NoWinner:
    case ChoiceKind::FewerListed:
      break;
  }
  return noWinnerSentence(result, en);
}

}  // namespace plyfail::design
