/*
 * Redraws a single terminal line: each call returns to the first column, erases what was there and
 * prints without a newline, so the cursor stays put for the next call or for clearProgress.
 */
#include "design/ProgressLine.h"

#include <string>

#include "evaluation/Claims.h"

namespace plyfail::design {

namespace {

// Whole minutes from ten minutes on, seconds below.
std::string duration(double seconds) {
  // The casts cut the fraction off: 659 seconds read "10 min", 599.9 read "599 s".
  if (seconds >= 600.0) return std::to_string(static_cast<long long>(seconds / 60.0)) + " min";
  return std::to_string(static_cast<long long>(seconds)) + " s";
}

}  // namespace

// "\r" and the erase-to-end-of-line control: the display overwrites itself.
void showProgress(std::ostream& err, const Progress& p, wording::Language language) {
  const bool en = language == wording::Language::English;
  err << "\r\x1b[K"
      << "plyfail-design: " << p.plies << (en ? " plies, " : " láminas, ") << static_cast<long long>(p.done);
  // A negative total means the count is unknown, and the part is left out.
  if (p.total >= 0.0) err << (en ? " of " : " de ") << static_cast<long long>(p.total);
  err << (en ? " settled (" : " resueltos (") << settledPercent(p.settled) << " %), "
      << static_cast<long long>(p.rate) << "/s";
  if (p.secondsLeft >= 0.0)
    err << (en ? ", " : ", quedan ") << duration(p.secondsLeft) << (en ? " left" : "");
  err << (en ? ", best " : ", mejor ");
  // The search resets this to -1 at each ply count.
  if (p.bestReserve >= 0.0) {
    err << p.bestReserve;
  } else {
    err << '-';
  }
  err << ", " << static_cast<int>(p.seconds) << " s" << std::flush;
}

void clearProgress(std::ostream& err) { err << "\r\x1b[K" << std::flush; }

}  // namespace plyfail::design
