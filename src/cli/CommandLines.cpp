// The command line of every program, in this one file: CLI11 is a library of
// headers alone, and each file that includes it takes several seconds to
// compile, so it is compiled here once for all the programs.
//
// A program's parser is a function of its own below, declared in
// CommandLines.h: it makes a CommandLine with the program's name, its
// description and its footer (examples, then the exit statuses, as the
// others have them), adds the shared words it takes (criterion(),
// temperatures(), moisture(), threads(), directory(), language()) and its own
// options (option(), flag()), and ends with parse(). plyfail-design's many
// options are declared group by group, each by a routine of its own, and
// checked step by step. The shared words are
// defined here once, with their names, value names, checks and conversions,
// so that every program spells and checks them alike; a program's own
// conversion or check that CLI11 cannot make goes in a check() and reports a
// UsageError.

#include "cli/CommandLines.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <iostream>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Version.h"
#include "buckling/PlateBuckling.h"
#include "envelope/DesignLoads.h"
#include "model/AnalysisState.h"
#include "model/CriterionWords.h"
#include "model/Defaults.h"
#include "model/HistoryLayout.h"
#include "model/PhysicalChecks.h"
#include "model/StackNotation.h"
#include "search/Parts.h"
#include "wording/Language.h"
#include "wording/NumberText.h"

namespace plyfail::cli {

namespace {

// Every --help has the same layout: the option names in a column of
// kNameColumn characters, their descriptions beside them, wrapped here so that
// no line is longer than kLineWidth.
constexpr std::size_t kNameColumn = 30;
constexpr std::size_t kLineWidth = 80;

// An option's default as its help states it (model/Defaults.h).
std::string stated(double value) { return wording::shortestText(value); }
std::string stated(std::string_view word) { return std::string(word); }
std::string statedSlope(float slope) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(slope));
  return text;
}
std::string statedAngles() {
  std::string text;
  for (const double angle : defaults::kAngles) text += (text.empty() ? "" : ",") + stated(angle);
  return text;
}
std::string statedPlane() { return stated(defaults::kPlaneX) + "," + stated(defaults::kPlaneY); }

// A command line that CLI11 accepts but the program cannot use.
struct UsageError {
  // The text starts with the option at fault and leaves out the program's name, which usageError()
  // puts in front when parse() catches this.
  std::string message;
};

// Fills lines greedily: each word goes on the current line if it still fits the 50 columns left
// beside the option names, and otherwise starts a new one. Only a space separates words, so a
// newline inside the text counts as part of a word and does not reset lineLength. A word longer
// than the width is left whole on a line of its own.
std::string wrapped(std::string_view text) {
  constexpr std::size_t kWidth = kLineWidth - kNameColumn;
  std::string result;
  std::size_t lineLength = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    // The 1 is the space that would join the word to the line. With 45 characters on the line, a
    // word of 4 makes exactly 50 and stays, while a word of 5 makes 51 and wraps. Testing
    // lineLength first keeps an overlong first word from leaving an empty line above it.
    if (lineLength > 0 && lineLength + 1 + word.size() > kWidth) {
      result += '\n';
      lineLength = 0;
    } else if (lineLength > 0) {
      result += ' ';
      ++lineLength;
    }
    result += word;
    lineLength += word.size();
    start = end + 1;
  }
  return result;
}

// A number as single precision holds it. A number too large (or too near
// zero) for it is out of range, which is not the same mistake as a word
// where a number should be.
float realValue(const std::string& option, const std::string& text) {
  // The text is read twice. This pass, in double precision, settles whether it is a number at all;
  // the second settles whether a float can hold it. That is how "abc" and "1e39" get different
  // messages.
  double wide = 0.0;
  const char* const last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, wide);
  // Requiring `end` to reach the last character refuses trailing text such as "12mm", and an empty
  // text fails with an error of its own. from_chars takes "nan" as a valid number, hence the
  // explicit test. An out-of-range result is let through here because the text is still a
  // well-formed number, and it is reported below.
  if ((error != std::errc() && error != std::errc::result_out_of_range) || end != last || std::isnan(wide)) {
    throw UsageError{option + ": '" + text + "' is not a number"};
  }
  float value = 0.0f;
  // Read from the text again rather than narrowed from `wide`, so the value is rounded once and a
  // magnitude too small for a float shows up as an error instead of turning quietly into 0.
  const auto narrow = std::from_chars(text.data(), last, value);
  // Three ways to be out of range: 1e400 already overflowed the double, 1e39 fits a double but not
  // a float, and "inf" parses without error in both passes and is stopped only by isfinite.
  if (error == std::errc::result_out_of_range || narrow.ec != std::errc() || !std::isfinite(value)) {
    throw UsageError{option + ": '" + text +
                     "' is out of range (single precision holds magnitudes from 1.2e-38 to 3.4e38, and 0)"};
  }
  return value;
}

// A load, temperature or moisture content: a number that the analysis can
// carry through its single-precision products (model/PhysicalChecks.h).
// `what` names the value where the option has several ("--load Nxx").
float physicalValue(const std::string& option, const std::string& name, const std::string& text,
                    const std::string& what = {}) {
  // `what` serves only the messages of realValue(). A magnitude fault is reported under the plain
  // option, since magnitudeFault() is already given the value's name.
  const float value = realValue(what.empty() ? option : what, text);
  if (const auto fault = magnitudeFault(name, value)) throw UsageError{option + ": " + *fault};
  return value;
}

// A count, before CLI11 converts it: a fraction is not a whole number and
// a number beyond the integers is out of range, rather than a text that
// "could not be converted". Anything else is left to CLI11's conversion and
// the option's range.
std::string wholeNumberFault(const std::string& text) {
  // Follows CLI11's convention for validators: an empty result accepts the text, anything else is
  // the error message. Reading into a long long first lets a value just past int, such as
  // 3000000000, be recognised as a whole number that is too large.
  const char* const last = text.data() + text.size();
  long long whole = 0;
  const auto [end, error] = std::from_chars(text.data(), last, whole);
  if (end == last && error == std::errc() && whole >= std::numeric_limits<int>::min() &&
      whole <= std::numeric_limits<int>::max()) {
    return {};
  }
  const std::string outOfRange = "'" + text + "' is out of range (a whole number of at most " +
                                 std::to_string(std::numeric_limits<int>::max()) + ")";
  // The whole text is an integer, but beyond int (no error) or beyond even long long
  // (result_out_of_range). Both get the same message.
  if (end == last && (error == std::errc() || error == std::errc::result_out_of_range)) return outOfRange;
  double real = 0.0;
  const auto [realEnd, realError] = std::from_chars(text.data(), last, real);
  // Not a number at all, so no fault is reported here and CLI11's own conversion words the error.
  if (realEnd != last || (realError != std::errc() && realError != std::errc::result_out_of_range)) return {};
  // Catches large values written with a point or an exponent: "3e9" exceeds int, and "1e400" does
  // not even fit a double. This has to come before the fraction test, as `real` holds no usable
  // value after an overflow.
  if (realError == std::errc::result_out_of_range || std::fabs(real) > std::numeric_limits<int>::max())
    return outOfRange;
  // "2.5" differs from its truncation, 2, and is refused here. "1e3" equals its own and falls
  // through to CLI11's conversion.
  if (real != std::trunc(real)) return "'" + text + "' is not a whole number";
  return {};
}

// The words of --criterion; CLI11 has checked that the word is one of them.
std::vector<std::string> criterionWords() { return {kCriterionWords.begin(), kCriterionWords.end()}; }
int criterionNamed(const std::string& word) { return criterionFromWord(word).value_or(TSAI_WU); }

// plyfail-design's lists: "0,45,-45,90", "Nxx=400,Nxy=120".
std::vector<std::string> commaSeparated(const std::string& text) {
  // Empty parts are kept: "0,,90" gives three parts with an empty one in the middle, and an empty
  // text gives one empty part. The callers' name and number checks then refuse them, so a stray
  // comma is an error rather than being ignored.
  std::vector<std::string> parts;
  std::size_t begin = 0;
  for (;;) {
    const auto end = text.find(',', begin);
    // For the last part `end` is npos, and npos - begin is a count far beyond the text, which
    // substr() cuts at the end of the string.
    parts.push_back(text.substr(begin, end - begin));
    if (end == std::string::npos) return parts;
    begin = end + 1;
  }
}

// plyfail-design's --min-stiffness: "Ex=50000,D11=2000", each at most once,
// each positive.
design::Problem::MinStiffness minStiffnessNamed(const std::string& text) {
  design::Problem::MinStiffness m;
  for (const std::string& part : commaSeparated(text)) {
    const auto equals = part.find('=');
    if (equals == std::string::npos)
      throw UsageError{"--min-stiffness: '" + part + "' is not NAME=VALUE, e.g. Ex=50000"};
    const std::string name = part.substr(0, equals);
    const design::StiffnessName* found = design::stiffnessNamed(name);
    if (found == nullptr)
      throw UsageError{"--min-stiffness: '" + name + "' is not one of " + design::stiffnessNameList()};
    if (m.*(found->wanted))
      throw UsageError{"--min-stiffness: " + name + " is given twice in '" + text + "'"};
    const float value = realValue("--min-stiffness " + name, part.substr(equals + 1));
    if (!(value > 0.0f))
      throw UsageError{"--min-stiffness: " + name + " must be positive, not " + part.substr(equals + 1)};
    m.*(found->wanted) = value;
  }
  return m;
}

class CommandLine {
 public:
  // app_ receives a copy of `program` before program_ takes the string by move. This relies on
  // app_ being declared ahead of program_, because members are initialised in the order of their
  // declaration.
  CommandLine(std::string program, std::string description, std::string footer)
      : app_(std::move(description), program), program_(std::move(program)) {
    app_.set_version_flag("--version", program_ + " " + std::string(kVersion));
    app_.footer(std::move(footer));
    app_.get_formatter()->column_width(kNameColumn);
  }

  // An option of the program's own, its value named `valueName` in --help.
  // Defaults belong in the description.
  template <class Value>
  CLI::Option* option(const std::string& names, Value& value, std::string_view valueName,
                      std::string_view description) {
    // option_text() replaces the type and default that CLI11 would print itself, so --help shows
    // only `valueName` there.
    CLI::Option* added =
        app_.add_option(names, value, wrapped(description))->option_text(std::string(valueName));
    // Only int options get this check. It is attached before the option is returned, so it comes
    // ahead of a range the caller chains on: "--directions 2.5" is reported as not a whole number
    // rather than as a failed conversion.
    if constexpr (std::is_same_v<Value, int>)
      added->check(CLI::Validator(wholeNumberFault, "", "whole number"));
    return added;
  }
  CLI::Option* flag(const std::string& names, bool& value, std::string_view description) {
    return app_.add_flag(names, value, wrapped(description));
  }
  // A conversion or check of the program's own, made after CLI11's; the
  // shared words add theirs where they are declared, and all run in the
  // order added, which decides the error reported first. It reports a
  // command line that cannot be used by throwing UsageError.
  void check(std::function<void()> conversion) { conversions_.push_back(std::move(conversion)); }
  // A text for CLI11 to fill in, kept until the checks have run.
  std::string& text(std::string initial = {}) { return texts_.emplace_back(std::move(initial)); }

  // The shared words.

  // --criterion NAME; Tsai-Wu unless given.
  void criterion(int& criterion) {
    std::string& name = text(stated(defaults::kCriterionWord));
    option("--criterion", name, "NAME",
           "the failure criterion: max-stress, tsai-hill, tsai-wu, max-strain, hashin or puck (default " +
               stated(defaults::kCriterionWord) + ")")
        ->check(CLI::IsMember(criterionWords()));
    check([&name, &criterion] { criterion = criterionNamed(name); });
  }

  // The same word, or several separated by commas, or `all` for the three
  // of the analysis: the criteria side by side, in the order given.
  void criteria(std::array<int, kCriterionCount>& criteria, int& count) {
    std::string& names = text(stated(defaults::kCriterionWord));
    option("--criterion", names, "NAME[,NAME...]",
           "the failure criteria shown side by side, of max-stress, tsai-hill, tsai-wu, max-strain, hashin "
           "and puck, or all for the first three (default " +
               stated(defaults::kCriterionWord) + ")");
    check([&names, &criteria, &count] {
      if (names == "all") {
        criteria = {MAXIMUM_STRESS, TSAI_HILL, TSAI_WU};
        count = 3;
        return;
      }
      count = 0;
      for (const std::string& name : commaSeparated(names)) {
        if (name == "all")
          throw UsageError{"--criterion: all stands for the first three alone, not in a list: '" + names +
                           "'"};
        const auto named = criterionFromWord(name);
        if (!named)
          throw UsageError{"--criterion: '" + name +
                           "' is not one of max-stress tsai-hill tsai-wu max-strain hashin puck (or all)"};
        if (std::find(criteria.begin(), criteria.begin() + count, *named) != criteria.begin() + count)
          throw UsageError{"--criterion: " + name + " is given twice in '" + names + "'"};
        criteria[static_cast<std::size_t>(count++)] = *named;
      }
    });
  }

  // --puck-slopes P+,P-: Puck's inclination parameters, for --criterion puck.
  void puckSlopes(PuckSlopes& slopes) {
    std::string& pair = text();
    CLI::Option* given = option(
        "--puck-slopes", pair, "P+,P-",
        "Puck's inclination parameters p(+) and p(-) against transverse-shear stress, each from 0 to 1, "
        "for --criterion puck (default " +
            statedSlope(defaults::kPuckSlopes.tension) + "," +
            statedSlope(defaults::kPuckSlopes.compression) + ", as for glass; 0.35,0.30 for carbon)");
    check([&pair, &slopes, given] {
      if (given->count() == 0) return;
      const std::vector<std::string> parts = commaSeparated(pair);
      if (parts.size() != 2) throw UsageError{"--puck-slopes: give the two as P+,P-, e.g. 0.35,0.30"};
      const float tension = realValue("--puck-slopes", parts[0]);
      const float compression = realValue("--puck-slopes", parts[1]);
      if (!(tension >= 0.0f && tension <= 1.0f) || !(compression >= 0.0f && compression <= 1.0f))
        throw UsageError{"--puck-slopes: each must be from 0 to 1, not '" + pair + "'"};
      slopes = {tension, compression};
    });
  }

  // --stack NOTATION in place of LAMINATE's stack, every ply of --material K.
  void stack(std::optional<std::vector<float>>& angles, int& material) {
    std::string& notation = text();
    CLI::Option* given =
        option("--stack", notation, "[...]",
               "the stack instead of LAMINATE's, bottom ply first, as the reports write it: "
               "[0/45/-45/90]s, [0/±45/90]s, [(0/90)2]s, [0/90_2]s, [45]8 (s mirrors the half)");
    CLI::Option* materialOption = option(
        "--material", material, "K",
        "with --stack: the material of every ply (default " + std::to_string(defaults::kMaterial) + ")");
    check([&notation, &angles, &material, given, materialOption] {
      if (given->count() == 0) {
        if (materialOption->count() > 0) throw UsageError{"--material goes with --stack"};
        return;
      }
      const StackNotation parsed = parseStackNotation(notation);
      if (!parsed.error.empty())
        throw UsageError{"--stack: '" + notation + "' is not a stack: " + parsed.error};
      PlyReals degrees;
      for (std::size_t k = 0; k < parsed.angles.size(); ++k)
        degrees(static_cast<int>(k) + 1) = parsed.angles[k];
      if (const auto fault = stackAnglesFault(static_cast<int>(parsed.angles.size()), degrees))
        throw UsageError{"--stack: " + *fault};
      if (material < 1 || material > kMaxMaterials)
        throw UsageError{"--material: " + std::to_string(material) + " is not a material number, 1 to " +
                         std::to_string(kMaxMaterials)};
      angles = parsed.angles;
    });
  }

  // --discount all|by-mode: how the progressive analysis discounts a failed
  // ply; all three moduli, as the dialogue does, unless given.
  void discount(DiscountRule& rule) {
    std::string& word = text("all");
    option("--discount", word, "all|by-mode",
           "how a failed ply is discounted: all its moduli by the retention factors (default), or by-mode: "
           "a ply failing in a matrix or shear mode keeps E11")
        ->check(CLI::IsMember({"all", "by-mode"}));
    check([&word, &rule] { rule = word == "by-mode" ? DiscountRule::ByMode : DiscountRule::AllModuli; });
  }

  // --stress-free-temperature T0 and --service-temperature T, both or
  // neither; neither means no change of temperature.
  void temperatures(std::optional<float>& stressFree, std::optional<float>& service) {
    std::string& stressFreeText = text();
    std::string& serviceText = text();
    CLI::Option* t0 = option("--stress-free-temperature", stressFreeText, "T0",
                             "the temperature at which the laminate is free of stress, with "
                             "--service-temperature (default: no change of temperature)");
    CLI::Option* t = option("--service-temperature", serviceText, "T",
                            "the service temperature, with --stress-free-temperature");
    // needs() works in one direction only, so it is stated both ways: giving either temperature
    // without the other is then an error of CLI11's, raised before the conversion below runs.
    t0->needs(t);
    t->needs(t0);
    check([&stressFreeText, &serviceText, &stressFree, &service] {
      // An empty text stands for an option that was not given. Both optionals then stay as the
      // caller left them, which is how "no change of temperature" is passed on.
      if (stressFreeText.empty() || serviceText.empty()) return;
      stressFree = physicalValue("--stress-free-temperature", "T0", stressFreeText);
      service = physicalValue("--service-temperature", "T", serviceText);
      // Each temperature has passed its own magnitude check by now; this one judges the two
      // together. Moisture goes in as 0 because --moisture is converted separately, so a fault
      // found here concerns the temperatures alone.
      if (const auto fault = environmentFault("T0", *stressFree, "T", *service, "M", 0.0f)) {
        throw UsageError{"--stress-free-temperature, --service-temperature: " + *fault};
      }
    });
  }

  // --moisture M, in percent.
  void moisture(float& percent) {
    std::string& value = text();
    option("--moisture", value, "M", "the final moisture content in percent (default 0)");
    check([&value, &percent] {
      // Without the option, `percent` keeps the value the caller gave it.
      if (!value.empty()) percent = physicalValue("--moisture", "M", value);
    });
  }

  // --threads N; as many as the processor has cores unless given.
  void threads(int& threads, std::string_view whatTheyShare) {
    threads = defaults::threads();
    option("--threads", threads, "N",
           "the threads that share " + std::string(whatTheyShare) + ", 1 to 1024 (default: the cores)")
        ->check(CLI::Range(1, 1024));
  }

  // --plate A,B: the sides of a simply supported plate, a along x, for its
  // buckling under the in-plane resultants; both positive, in the length
  // unit of the ply thicknesses.
  CLI::Option* plate(std::optional<buckling::PlateSize>& plate, std::string_view whatItDoes) {
    std::string& sides = text();
    CLI::Option* given = option("--plate", sides, "A,B",
                                "a simply supported plate of sides A along x and B along y, in the unit of "
                                "the ply thicknesses: " +
                                    std::string(whatItDoes));
    check([&sides, &plate, given] {
      if (given->count() == 0) return;
      const std::vector<std::string> parts = commaSeparated(sides);
      if (parts.size() != 2) throw UsageError{"--plate: give the two sides as A,B, e.g. 500,300"};
      const float a = realValue("--plate", parts[0]);
      const float b = realValue("--plate", parts[1]);
      if (!(a > 0.0f) || !(b > 0.0f))
        throw UsageError{"--plate: the sides must be positive, not '" + sides + "'"};
      plate = buckling::PlateSize{a, b};
      // The buckling solver's bound, named up front rather than met by a
      // factor it cannot vouch for.
      if (!buckling::aspectRatioServed(*plate)) {
        char ratio[32], bound[32];
        std::snprintf(ratio, sizeof ratio, "%g", a / static_cast<double>(b));
        std::snprintf(bound, sizeof bound, "%g", buckling::kMaxAspectRatio);
        throw UsageError{"--plate: a/b = " + std::string(ratio) +
                         " is beyond what plate buckling solves (a/b from 1/" + bound + " to " + bound + ")"};
      }
    });
    return given;
  }

  // -C DIR: where the data files are, and relative outputs go.
  void directory(std::filesystem::path& directory) {
    std::string& name = text(".");
    option("-C", name, "DIR",
           "the directory of the data files; relative outputs are written there too (default: the current "
           "directory)");
    check([&name, &directory] { directory = name; });
  }

  // --lang es|en; Spanish unless given.
  void language(wording::Language& language, std::string_view whatItWords) {
    std::string& code = text("es");
    option("--lang", code, "es|en", "the language of " + std::string(whatItWords) + ": es (default) or en")
        ->check(CLI::IsMember({"es", "en"}));
    check([&code, &language] {
      language = wording::languageFromCode(code).value_or(wording::Language::Spanish);
    });
  }

  // CLI11's parse, then the conversions and checks.
  [[nodiscard]] std::optional<int> parse(int argc, char** argv) {
    // Returns the exit status when the run ends here, either because --help or --version was
    // answered or because the command line is wrong, and nullopt when the caller should carry on
    // with the values filled in.
    try {
      app_.parse(argc, argv);
      // Inside the same try as the parse, so that a UsageError from a conversion is reported
      // exactly like an error of CLI11's. The conversions run in the order they were registered,
      // and the first to throw stops the rest, which leaves the caller's values partly filled in.
      for (const auto& conversion : conversions_) conversion();
    } catch (const CLI::Success& answered) {
      // CLI11 derives Success from ParseError, so this handler must stay ahead of the next one;
      // otherwise a request for help would be reported as a usage error.
      return app_.exit(answered);  // help or version, printed on the standard output
    } catch (const CLI::ParseError& error) {
      return usageError(error.what());
    } catch (const UsageError& error) {
      return usageError(error.message);
    }
    return std::nullopt;
  }

 private:
  int usageError(std::string_view message) const {
    std::cerr << program_ << ": " << message << "\n"
              << "Try '" << program_ << " --help' for more information.\n";
    return kUsageErrorStatus;
  }

  // Must stay declared before program_: the constructor copies the program's name into app_ and
  // only then moves it into program_.
  CLI::App app_;
  std::string program_;
  std::vector<std::function<void()>> conversions_;
  // A deque because adding at its end leaves references to the existing elements valid. text()
  // hands out such references, and both CLI11 and the queued conversions keep them; a vector would
  // leave them dangling once it reallocated.
  std::deque<std::string> texts_;
};

// A resultant by its name, 1 to 6 (Nxx ... Mxy), for plyfail-envelope's
// --plane and the --load of plyfail-design and plyfail-laminate.
int componentNamed(const std::string& option, const std::string& name) {
  // The match is exact, including case and spaces, so "nxx" and " Nxx" are refused. The result
  // counts from 1, as the component index of Vector6 does in loadNamed(): the first name gives 1,
  // the sixth 6.
  for (std::size_t k = 0; k < kResultantNames.size(); ++k) {
    if (kResultantNames[k] == name) return static_cast<int>(k) + 1;
  }
  throw UsageError{option + ": '" + name + "' is not one of Nxx Nyy Nxy Mxx Myy Mxy"};
}

envelope::Plane planeNamed(const std::string& text) {
  // Splits at the first comma only. In "Nxx,Nyy,Nxy" the second half is "Nyy,Nxy", which names no
  // resultant, so a third entry is refused by componentNamed().
  const auto comma = text.find(',');
  if (comma == std::string::npos) throw UsageError{"--plane: give two resultants as X,Y, e.g. Nxx,Nyy"};
  const envelope::Plane plane{componentNamed("--plane", text.substr(0, comma)),
                              componentNamed("--plane", text.substr(comma + 1))};
  if (plane.x == plane.y) throw UsageError{"--plane: the two resultants must differ"};
  return plane;
}

// A reference load, "Nxx=400,Nxy=120": each resultant at most once, those
// not named 0. Whether a load of zeros is refused is the program's to say.
Vector6 loadNamed(const std::string& text) {
  Vector6 load;
  bool named[6] = {};
  for (const std::string& part : commaSeparated(text)) {
    // Split at the first '='. "Nxx=4=5" leaves "4=5" as the value and "Nxx=" leaves an empty one;
    // realValue() refuses both as not a number.
    const auto equals = part.find('=');
    if (equals == std::string::npos)
      throw UsageError{"--load: '" + part + "' is not RESULTANT=VALUE, e.g. Nxx=400"};
    const std::string name = part.substr(0, equals);
    const int component = componentNamed("--load", name);
    if (named[component - 1]) throw UsageError{"--load: " + name + " is given twice in '" + text + "'"};
    // `named` counts from 0 while `component` and the Vector6 index count from 1, hence the shift
    // here and none on the next line.
    named[component - 1] = true;
    load(component) = physicalValue("--load", name, part.substr(equals + 1), "--load " + name);
  }
  return load;
}

// A design load of plyfail-envelope: a load (as loadNamed) in the plane.
envelope::DesignLoad designLoadNamed(const std::string& text, const envelope::Plane& plane) {
  const Vector6 load = loadNamed(text);
  if (const auto reason = envelope::outsidePlane(load, plane)) throw UsageError{"--load: " + *reason};
  if (load(plane.x) == 0.0f && load(plane.y) == 0.0f)
    throw UsageError{"--load: every resultant is zero; give at least one that is not"};
  return {load(plane.x), load(plane.y)};
}

}  // namespace

// Adds no options, so besides --help and --version every argument is refused by CLI11 and ends as
// a usage error.
std::optional<int> parsePlyfailCommandLine(int argc, char** argv) {
  CommandLine line("plyfail",
                   "Progressive (ply-by-ply) failure analysis of a symmetric laminate.\n"
                   "\n"
                   "With no argument, plyfail asks in a dialogue (in Spanish) on the standard\n"
                   "input and output for the materials, their strengths, the stiffness\n"
                   "retention factors, the stacking sequence, the load, the temperature and\n"
                   "moisture changes and the failure criterion.\n"
                   "\n"
                   "It works in the current directory: it offers to read the data files\n"
                   "PROPERTY, FSTRS, REDUCE and LAMINATE, writes them back with what was\n"
                   "confirmed, and writes the failure history to FAILURE.txt (plyfail-plot\n"
                   "draws it).\n",
                   "To script a run, put the answers in a file, one a line in the order of the\n"
                   "questions, and redirect it:\n"
                   "  plyfail < examples/quasi_isotropic_t300_nxx.in\n"
                   "\n"
                   "Exit status: 0 at a regular end; 2 for a wrong command line, an input that\n"
                   "cannot be read, or a file that cannot be read or written; 3 for a singular\n"
                   "laminate stiffness matrix.");
  return line.parse(argc, argv);
}

std::optional<int> parsePlotCommandLine(int argc, char** argv, plot::Options& options) {
  CommandLine line("plyfail-plot",
                   "Draws the failure history written by plyfail as an SVG picture: the load\n"
                   "against a mid-plane strain or curvature, with every ply failure marked and\n"
                   "labelled with its ply number and fibre angle, and the first-ply failure and\n"
                   "the ultimate load ringed with their values. With --summary, prints those key\n"
                   "numbers instead of drawing.\n",
                   "Exit status: 0 on success; 1 when the history cannot be read or is\n"
                   "malformed, or the picture cannot be written; 2 for a wrong command line.");
  // A name without dashes makes this a positional argument: plyfail-plot is given the history's
  // path directly.
  line.option("history", options.input, "FILE",
              "the history (default FAILURE.txt; - reads the standard input)");
  std::string& output = line.text();
  CLI::Option* outputOption = line.option("-o,--output", output, "FILE",
                                          "the SVG file (default: the history's name with .svg for .txt; "
                                          "- or a history read from - writes the standard output)");
  std::string& column = line.text();
  line.option(
          "--x", column, "NAME",
          "the deformation on the horizontal axis and in the summary: EPSxx, EPSyy, GAMxy, Kxx, Kyy or Kxy "
          "(default: the one that goes with the loaded resultant, EPSxx for Nxx, Kxx for Mxx)")
      ->check([](const std::string& name) {
        // The validator only tests the name, an empty string meaning that it is accepted. The name
        // is looked up again after the parse to store the result, so that second lookup works on a
        // name already known to be good.
        return plot::deformationFromName(name)
                   ? std::string()
                   : "unknown column '" + name + "'; use EPSxx, EPSyy, GAMxy, Kxx, Kyy or Kxy";
      });
  line.language(options.language, "the labels and the summary");
  line.flag("--summary", options.summary,
            "print the criterion, the loaded resultant, the first-ply failure, the ultimate load, the last "
            "failure and the failures under temperature and moisture alone, instead of drawing");
  line.check([&options, &output, outputOption, &column] {
    // Assigned only when -o was given, so that an untouched options.output still tells that the
    // name is to be derived from the history's.
    if (outputOption->count() > 0) options.output = output;
    if (!column.empty()) options.column = plot::deformationFromName(column);
  });
  return line.parse(argc, argv);
}

std::optional<int> parseEnvelopeCommandLine(int argc, char** argv, envelope::Options& options) {
  CommandLine line("plyfail-envelope",
                   "Draws the first-ply and ultimate failure envelopes of the laminate described\n"
                   "by the data files PROPERTY, FSTRS, REDUCE and LAMINATE, in the plane of two\n"
                   "resultants: one whole progressive failure analysis per direction, the\n"
                   "reference load being (cos, sin) of the direction's angle.\n",
                   "Exit status: 0 on success; 1 when a data file or an output cannot be used;\n"
                   "2 for a wrong command line.");
  std::string& plane = line.text(statedPlane());
  line.option("--plane", plane, "X,Y",
              "the two resultants of the plane, of Nxx Nyy Nxy Mxx Myy Mxy (default " + statedPlane() + ")");
  line.check([&options, &plane] { options.plane = planeNamed(plane); });
  line.criterion(options.criterion);
  line.puckSlopes(options.puckSlopes);
  line.discount(options.discount);
  line.stack(options.stack, options.material);
  line.temperatures(options.stressFreeTemperature, options.serviceTemperature);
  line.moisture(options.moisture);
  line.option("--directions", options.directions, "N",
              "the number of directions around the plane, 1 to 1000000 (default " +
                  std::to_string(defaults::kDirections) + ")")
      ->check(CLI::Range(1, 1000000));
  line.threads(options.threads, "the directions");
  std::string& csv = line.text();
  line.option("--csv", csv, "FILE", "write the table of the envelope to FILE (- for standard output)");
  line.option("-o,--output", options.svg, "FILE.svg",
              "write the picture to FILE.svg (default ENVELOPE.svg; - for standard output)");
  std::vector<std::string> loads;
  line.option("--load", loads, "X=V,Y=V",
              "a design load to draw with its reserves: the two resultants of the plane, e.g. "
              "Nxx=400,Nyy=-100 (the others 0); repeat for more");
  line.directory(options.directory);
  line.language(options.language, "the picture's labels");
  line.check([&options, &loads] {
    for (const std::string& text : loads) options.loads.push_back(designLoadNamed(text, options.plane));
  });
  line.check([&options, &csv] {
    if (!csv.empty()) options.csv = csv;
    if (options.csv == "-" && options.svg == "-") throw UsageError{"--csv and -o cannot both be -"};
  });
  return line.parse(argc, argv);
}

namespace {

// plyfail-design's options that the program converts or checks itself,
// as the command line gives them, kept until the checks have run.
struct DesignTexts {
  std::vector<std::string> loads;
  std::string require = stated(defaults::kRequirementWord);
  std::string safety;
  std::string minStiffness;
  std::string angles = statedAngles();
  std::string share;
  int maxRun = 0;
  CLI::Option* maxRunOption = nullptr;
  std::string surface;
  std::string disorientation;
  std::string maxCoupling;
  int exactPlies = 0;
  CLI::Option* exactPliesOption = nullptr;
  std::string part;
  CLI::Option* partOption = nullptr;
  bool exhaustive = false;
  std::string timeLimit;
  std::string csv;
  CLI::Option* csvOption = nullptr;
  CLI::Option* rankOption = nullptr;
};

// The load cases and what each must reach: the requirement, the safety
// factor, the plate's buckling and the stiffness.
void declareCases(CommandLine& line, DesignTexts& t, design::Problem& problem) {
  line.option(
          "--load", t.loads, "Nxx=V,...",
          "a load case: the reference values of the resultants named (Nxx Nyy Nxy Mxx Myy Mxy, the others "
          "0), growing in proportion from zero; repeat for more cases")
      ->required();
  line.option("--require", t.require, "first-ply|ultimate",
              "what each case must reach: the first-ply failure (default) or the ultimate load")
      ->check(CLI::IsMember({"first-ply", "ultimate"}));
  line.option(
      "--safety-factor", t.safety, "F",
      "the load factor each case must reach, above 0 (default " + stated(defaults::kSafetyFactor) + ")");
  line.plate(problem.plate, "each case must also reach F as a buckling factor under its Nxx, Nyy and Nxy");
  line.option(
      "--min-stiffness", t.minStiffness, "Ex=E,...",
      "only stacks at least this stiff: any of Ex Ey Gxy (in-plane moduli, from the inverse of A) and "
      "D11 D22 D66 (bending), e.g. Ex=50000,D11=2000");
}

// The layup rules: the angles, their balance and shares, runs, the
// surface, pairs, disorientation and coupling.
void declareRules(CommandLine& line, DesignTexts& t, design::Problem& problem) {
  line.option("--angles", t.angles, "A,B,...",
              "the angles a ply may take, from above -90 to 90, in the order that breaks ties (default " +
                  statedAngles() + ")");
  line.flag("--balanced", problem.balanced,
            "as many plies at +a as at -a, for every listed a other than 0 and 90");
  line.option("--min-share", t.share, "P", "every listed angle holds at least P % of the plies");
  t.maxRunOption = line.option(
      "--max-run", t.maxRun, "N",
      "no more than N adjacent plies of one angle, the two that meet at the mid-plane included (N >= 2)");
  line.option("--surface", t.surface, "A,B,...",
              "the outermost ply of each face takes one of these listed angles (e.g. 45,-45)");
  line.flag("--pairs", problem.pairs, "every ply at +a (a other than 0 and 90) lies next to a ply at -a");
  line.option("--disorientation", t.disorientation, "D",
              "adjacent plies differ by at most D degrees (on the circle of 180 degrees)");
  line.option("--max-coupling", t.maxCoupling, "R",
              "bending-twisting coupling max(|D16|/D11, |D26|/D22) at most R");
}

// How many plies, and of which material.
void declarePlies(CommandLine& line, DesignTexts& t, design::Problem& problem) {
  CLI::Option* maxPlies = line.option(
      "--max-plies", problem.maxPlies, "N",
      "search stacks of up to N plies, N even (default " + std::to_string(defaults::kMaxPliesSearched) + ")");
  t.exactPliesOption =
      line.option("--plies", t.exactPlies, "N", "rank the strongest stacks of exactly N plies instead");
  t.exactPliesOption->excludes(maxPlies);
  line.option(
      "--material", problem.material, "K",
      "the material of every ply, with its thickness (default " + std::to_string(defaults::kMaterial) + ")");
}

// The failure criterion and the conditions it judges under.
void declareCriterion(CommandLine& line, design::Options& options) {
  line.criterion(options.criterion);
  line.puckSlopes(options.puckSlopes);
  line.discount(options.discount);
  line.temperatures(options.stressFreeTemperature, options.serviceTemperature);
  line.moisture(options.moisture);
}

// How the search runs: how many it lists, its threads, its parts and their
// merging, its bounds and its time.
void declareSearch(CommandLine& line, DesignTexts& t, design::SearchControl& control,
                   design::Options& options) {
  line.option("--top", control.top, "K",
              "the number of laminates to list (default " + std::to_string(defaults::kTop) + ")");
  line.threads(control.threads, "the search");
  t.partOption = line.option(
      "--part", t.part, "I/N",
      "search only the I-th of N shares of the stacks and print what it settled, for --merge (so a "
      "search can be spread over machines)");
  CLI::Option* mergeOption = line.option(
      "--merge", options.merge, "FILE...",
      "instead of searching, merge the files that --part printed for every share of this same problem "
      "(- for the standard input) into the report that one search prints");
  t.partOption->excludes(mergeOption);
  line.flag("--exhaustive", t.exhaustive,
            "analyse every stack instead of ruling out, with a proven bound, those that cannot rank "
            "(slower; the same laminates are listed)");
  line.option("--time-limit", t.timeLimit, "S",
              "stop the search after S seconds (default " + stated(defaults::kTimeLimit) + ")");
}

// What the program writes besides the report, where, and in which language.
void declareOutputs(CommandLine& line, DesignTexts& t, design::Options& options) {
  t.csvOption =
      line.option("--csv", t.csv, "FILE", "write the laminates as a table to FILE (- for standard output)");
  line.flag("--write-laminate", options.writeLaminate,
            "replace LAMINATE with the winner's stack (or, stopped at the time limit, the best found that "
            "carries every case)");
  t.rankOption = line.option(
      "--rank", options.rank, "K",
      "with --write-laminate, write the K-th listed laminate instead of the first (K at most --top)");
  line.directory(options.directory);
  line.language(options.language, "the report");
}

// A list of angles, "0,45,-45,90", added to those already in `angles`.
void addAngles(std::vector<float>& angles, const std::string& option, const std::string& text) {
  for (const std::string& angle : commaSeparated(text)) angles.push_back(realValue(option, angle));
}

// --part I/N: the I-th of N shares, two whole numbers with 1 <= I <= N.
std::pair<int, int> partNamed(const std::string& part) {
  const std::string wrong = "--part: give I/N, two whole numbers with 1 <= I <= N, not '" + part + "'";
  const auto number = [&](const std::string& text) {
    const bool digits = !text.empty() && text.size() <= 6 &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) throw UsageError{wrong};
    return std::stoi(text);
  };
  const std::size_t slash = part.find('/');
  if (slash == std::string::npos) throw UsageError{wrong};
  const int i = number(part.substr(0, slash));
  const int n = number(part.substr(slash + 1));
  if (i < 1 || i > n) throw UsageError{"--part: I/N needs 1 <= I <= N, not '" + part + "'"};
  if (n > design::kMaxShares)
    throw UsageError{"--part: at most " + std::to_string(design::kMaxShares) +
                     " shares (the chunks of each ply count that the parts deal out), not '" + part + "'"};
  return {i, n};
}

// The checks below run in this order, which decides the error printed
// first when several options are wrong.

void takeCases(const DesignTexts& t, design::Problem& problem) {
  for (const std::string& text : t.loads) problem.loadCases.push_back(loadNamed(text));
  problem.requirement =
      t.require == "ultimate" ? design::Requirement::Ultimate : design::Requirement::FirstPly;
  if (!t.safety.empty()) problem.safetyFactor = realValue("--safety-factor", t.safety);
}

void takeAnglesAndPlies(const DesignTexts& t, design::Problem& problem) {
  addAngles(problem.angles, "--angles", t.angles);
  if (!t.share.empty()) problem.minShare = realValue("--min-share", t.share);
  if (t.maxRunOption->count() > 0) problem.maxRun = t.maxRun;
  if (t.exactPliesOption->count() > 0) problem.exactPlies = t.exactPlies;
}

void takeSearch(const DesignTexts& t, design::Problem& problem, design::SearchControl& control) {
  if (!t.timeLimit.empty()) control.timeLimit = realValue("--time-limit", t.timeLimit);
  problem.bounds = !t.exhaustive;
}

// A part prints only what its share settled.
void takePart(const DesignTexts& t, design::Options& options) {
  if (t.partOption->count() == 0) return;
  options.part = partNamed(t.part);
  if (!t.csv.empty() || options.writeLaminate)
    throw UsageError{"--part prints the part alone: --csv and --write-laminate go with --merge"};
}

void takeLayupRules(const DesignTexts& t, design::Problem& problem) {
  if (!t.surface.empty()) addAngles(problem.surface, "--surface", t.surface);
  if (!t.disorientation.empty()) problem.disorientation = realValue("--disorientation", t.disorientation);
  if (!t.maxCoupling.empty()) problem.maxCoupling = realValue("--max-coupling", t.maxCoupling);
  if (!t.minStiffness.empty()) problem.minStiffness = minStiffnessNamed(t.minStiffness);
}

void takeCsv(const DesignTexts& t, design::Options& options) {
  if (t.csvOption->count() == 0) return;
  if (t.csv.empty()) throw UsageError{"--csv: give a file name (or - for the standard output)"};
  options.csv = t.csv;
}

void takeRank(const DesignTexts& t, const design::SearchControl& control, const design::Options& options) {
  if (t.rankOption->count() == 0) return;
  if (!options.writeLaminate) throw UsageError{"--rank chooses the laminate that --write-laminate writes"};
  if (options.rank < 1 || options.rank > control.top)
    throw UsageError{"--rank: give K from 1 to --top (" + std::to_string(control.top) + "), not " +
                     std::to_string(options.rank)};
}

}  // namespace

std::optional<int> parseDesignCommandLine(int argc, char** argv, design::Problem& problem,
                                          design::SearchControl& control, design::Options& options) {
  CommandLine line("plyfail-design",
                   "Finds the symmetric laminate with the fewest plies that carries every load\n"
                   "case, proves that no stack with fewer plies does, and ranks the winners by\n"
                   "their reserve factor. The material comes from the data files PROPERTY, FSTRS\n"
                   "and REDUCE; every ply is of one material.\n",
                   "Example: plyfail-design --load Nxx=400,Nxy=120 --load Mxx=20 --balanced --max-run 3\n"
                   "\n"
                   "Exit status: 0 when the fewest plies are found and proven (with --plies, the\n"
                   "ranking complete); 1 when a data file or an output cannot be used; 2 for a\n"
                   "wrong command line; 3 when no stack within the ply limit carries every case\n"
                   "(the strongest of that many plies are shown); 4 when the time limit comes\n"
                   "first (what is proven and the best found are shown); 130 or 143 when Ctrl-C\n"
                   "(SIGINT) or SIGTERM stops the search (the same shown, LAMINATE left as it\n"
                   "was). A second Ctrl-C ends the program at once.");
  DesignTexts t;  // lives through parse(), which runs the checks
  declareCases(line, t, problem);
  declareRules(line, t, problem);
  declarePlies(line, t, problem);
  declareCriterion(line, options);
  declareSearch(line, t, control, options);
  declareOutputs(line, t, options);
  // After the shared words' own checks, as they were declared above.
  line.check([&] { takeCases(t, problem); });
  line.check([&] { takeAnglesAndPlies(t, problem); });
  line.check([&] { takeSearch(t, problem, control); });
  line.check([&] { takePart(t, options); });
  line.check([&] { takeLayupRules(t, problem); });
  line.check([&] { takeCsv(t, options); });
  line.check([&] { takeRank(t, control, options); });
  return line.parse(argc, argv);
}

namespace {

// plyfail-laminate's options that the program converts or checks itself,
// as the command line gives them, kept until the checks have run.
struct LaminateTexts {
  std::vector<std::string> loads;
  CLI::Option* loadOption = nullptr;
  std::string safety;
  CLI::Option* safetyOption = nullptr;
  std::string require = stated(defaults::kRequirementWord);
  CLI::Option* requireOption = nullptr;
  std::string csv;
  CLI::Option* csvOption = nullptr;
  std::string carpet;
  CLI::Option* carpetOption = nullptr;
};

// The reference load and the criteria that judge it.
void declareLoadAndCriteria(CommandLine& line, LaminateTexts& t, laminate::Options& options) {
  t.loadOption =
      line.option("--load", t.loads, "R=V,...",
                  "the reference load, any of Nxx Nyy Nxy Mxx Myy Mxy, e.g. Nxx=1,Mxy=0.5 (default: "
                  "none, no failure part); with --margins a load case, repeated for more");
  line.criteria(options.criteria, options.criterionCount);
  line.puckSlopes(options.puckSlopes);
}

// --margins instead of the report, with what the cases must reach.
void declareMargins(CommandLine& line, LaminateTexts& t, laminate::Options& options) {
  line.flag("--margins", options.margins,
            "instead of the report, the margins of safety of every --load case: the governing ply, face, "
            "criterion and mode, the reserve factor (failure factor / F) and the margin (reserve - 1)");
  t.safetyOption = line.option(
      "--safety-factor", t.safety, "F",
      "with --margins: the safety factor, above 0 (default " + stated(defaults::kSafetyFactor) + ")");
  t.requireOption =
      line.option("--require", t.require, "first-ply|ultimate",
                  "with --margins: the first-ply failure alone (default), or the ultimate load besides")
          ->check(CLI::IsMember({"first-ply", "ultimate"}));
}

// The laminate and the conditions it is in.
void declareLaminate(CommandLine& line, laminate::Options& options) {
  line.discount(options.discount);
  line.stack(options.stack, options.material);
  line.temperatures(options.stressFreeTemperature, options.serviceTemperature);
  line.moisture(options.moisture);
}

// The table, the plate's buckling, the carpet plot, and where and in which
// language they are written.
void declareOutputs(CommandLine& line, LaminateTexts& t, laminate::Options& options) {
  t.csvOption = line.option("--csv", t.csv, "FILE",
                            "write the per-ply table to FILE (- for standard output, instead of the report)");
  line.plate(options.plate, "its buckling factor under the load's Nxx, Nyy and Nxy (needs --load)")
      ->needs(t.loadOption);
  t.carpetOption = line.option(
      "--carpet", t.carpet, "QUANTITY",
      "instead of the report, draw the carpet plot of Ex, Ey, Gxy, nuxy or first-ply (the first-ply "
      "factor of --load) for every mix of 0, +-45 and 90 degree plies of ply 1's material; --csv "
      "writes its table");
  line.option("-o,--output", options.carpetSvg, "FILE.svg",
              "the carpet plot (default CARPET.svg; - for standard output)")
      ->needs(t.carpetOption);
  line.directory(options.directory);
  line.language(options.language, "the report");
}

// The checks below run in this order, which decides the error reported
// first when several options are wrong.

void takeLoads(const LaminateTexts& t, laminate::Options& options) {
  for (const std::string& text : t.loads) {
    const Vector6 load = loadNamed(text);
    if (load == Vector6{}) throw UsageError{"--load: every resultant is zero; give at least one that is not"};
    options.loadCases.push_back(load);
  }
}

// The report takes one reference load, or none.
void takeReportLoad(const LaminateTexts& t, laminate::Options& options) {
  if (options.loadCases.size() > 1)
    throw UsageError{"--load: give one reference load; several load cases go with --margins"};
  if (t.safetyOption->count() > 0 || t.requireOption->count() > 0)
    throw UsageError{"--safety-factor and --require go with --margins"};
  if (!options.loadCases.empty()) options.load = options.loadCases.front();
  options.loadCases.clear();
}

// The margins take the load cases, the safety factor and the requirement.
void takeMarginCases(const LaminateTexts& t, laminate::Options& options) {
  if (options.loadCases.empty()) throw UsageError{"--margins: give at least one load case with --load"};
  if (options.plate) throw UsageError{"--margins: --plate goes with the report, not the margins"};
  if (!t.safety.empty()) {
    options.safetyFactor = realValue("--safety-factor", t.safety);
    if (!(options.safetyFactor > 0.0f)) throw UsageError{"--safety-factor: must be above 0, not " + t.safety};
  }
  options.ultimate = t.require == "ultimate";
}

// A carpet plot instead of the report: its quantity, the load it needs or
// refuses, and nothing else that replaces the report.
void takeCarpet(const LaminateTexts& t, laminate::Options& options) {
  if (t.carpetOption->count() == 0) return;
  options.carpet = laminate::carpetQuantityFromWord(t.carpet);
  if (!options.carpet)
    throw UsageError{"--carpet: '" + t.carpet + "' is not one of Ex Ey Gxy nuxy first-ply"};
  const bool firstPly = *options.carpet == laminate::CarpetQuantity::FirstPly;
  if (firstPly && t.loadOption->count() == 0) throw UsageError{"--carpet first-ply needs --load"};
  if (!firstPly && t.loadOption->count() > 0) throw UsageError{"--carpet " + t.carpet + " takes no --load"};
  if (options.plate) throw UsageError{"--carpet draws no plate: leave out --plate"};
  if (options.margins) throw UsageError{"--carpet and --margins each replace the report: give one"};
  if (options.csv == "-" && options.carpetSvg == "-") throw UsageError{"--csv and -o cannot both be -"};
}

}  // namespace

std::optional<int> parseLaminateCommandLine(int argc, char** argv, laminate::Options& options) {
  CommandLine line("plyfail-laminate",
                   "Reports the laminate described by the data files PROPERTY, FSTRS, REDUCE and\n"
                   "LAMINATE (or --stack), ply by ply: its stack; each material's Q and each ply's\n"
                   "Qbar; A, B, D and the inverse of [A B; B D]; its in-plane and flexural\n"
                   "engineering constants and its expansion; the resultants and residual stresses\n"
                   "of a temperature and moisture change; and under a reference load each ply's\n"
                   "stresses and strains, its load factor at failure (residual stresses held), its\n"
                   "mode and strength ratio, and the first-ply failure. Instead of the report,\n"
                   "--margins gives the margins of safety of load cases, --carpet a carpet plot.\n",
                   "Exit status: 0 on success; 1 when a data file or an output cannot be used, or\n"
                   "the laminate stiffness cannot be inverted; 2 for a wrong command line.");
  LaminateTexts t;  // lives through parse(), which runs the checks
  declareLoadAndCriteria(line, t, options);
  declareMargins(line, t, options);
  declareLaminate(line, options);
  declareOutputs(line, t, options);
  line.check([&] {
    takeLoads(t, options);
    if (options.margins)
      takeMarginCases(t, options);
    else
      takeReportLoad(t, options);
    if (t.csvOption->count() > 0) options.csv = t.csv;
  });
  line.check([&] { takeCarpet(t, options); });
  return line.parse(argc, argv);
}

}  // namespace plyfail::cli
