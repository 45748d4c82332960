// The envelope picture of every example can be read: no two of its texts
// overlap, and a first-ply envelope that is small against the plot gets an
// enlarged inset holding its values.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProcessRun.h"
#include "support/ScratchDirectory.h"
#include "support/SvgTextBoxes.h"

namespace plyfail::testing {
namespace {

std::string sourceFile(const std::string& relative) {
  std::ifstream file(std::string(PLYFAIL_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The example's data files, then its envelope with the given options.
std::string envelopeOf(const std::string& example, const std::string& options) {
  const ScratchDirectory dir;
  const ProcessResult typed = runProcess(PLYFAIL_EXE, {}, dir.path(),
                                         StandardInput::fromText(sourceFile("examples/" + example + ".in")));
  EXPECT_EQ(typed.status, 0) << typed.err;
  std::vector<std::string> arguments = words(options);
  arguments.insert(arguments.end(), {"-o", "picture.svg"});
  const ProcessResult drawn =
      runProcess(PLYFAIL_ENVELOPE_EXE, arguments, dir.path(), StandardInput::fromText(""));
  EXPECT_EQ(drawn.status, 0) << drawn.err;
  return dir.read("picture.svg");
}

struct Picture {
  const char* example;
  const char* options;  // the example's own temperatures and criterion, and others
};

const Picture kPictures[] = {
    {"quasi_isotropic_t300_nxx", "--stress-free-temperature 177 --service-temperature 22"},
    {"quasi_isotropic_t300_nxx", "--plane Nxx,Nxy --criterion max-stress"},
    {"quasi_isotropic_t300_nxx", "--plane Mxx,Myy --directions 72"},
    {"crossply_t300_thermal_cracking",
     "--stress-free-temperature 177 --service-temperature -40 --criterion max-stress"},
    {"crossply_t300_thermal_cracking",
     "--plane Nxx,Nxy --stress-free-temperature 177 --service-temperature -40 --criterion max-stress"},
    {"crossply_t300_nxx_cooling",
     "--stress-free-temperature 177 --service-temperature 22 --criterion max-stress"},
    {"angle_ply_scotchply_nxy",
     "--plane Nxx,Nxy --stress-free-temperature 120 --service-temperature 20 "
     "--criterion tsai-hill"},
    {"crossply_t300_mxx_si_units", "--plane Mxx,Myy --criterion max-stress"},
    // Design loads among the intercepts, near the origin and far out.
    {"quasi_isotropic_t300_nxx",
     "--stress-free-temperature 177 --service-temperature 22 --load Nxx=40,Nyy=10 --load Nxx=-150,Nyy=-300 "
     "--load Nyy=30"},
    {"quasi_isotropic_t300_nxx",
     "--plane Nxx,Nxy --criterion max-stress --load Nxx=100,Nxy=50 --load Nxx=-300 --load Nxy=-80"},
    {"crossply_t300_mxx_si_units", "--plane Mxx,Myy --criterion max-stress --load Mxx=5,Myy=2"},
};

TEST(EnvelopePicture, NoTwoTextsOverlapInThePicturesOfTheExamples) {
  for (const Picture& p : kPictures) {
    for (const char* language : {"es", "en"}) {
      const std::string options = std::string(p.options) + " --lang " + language;
      SCOPED_TRACE(std::string(p.example) + " " + options);
      const std::string svg = envelopeOf(p.example, options);
      ASSERT_FALSE(svg.empty());
      EXPECT_EQ(overlappingTexts(svg), std::vector<std::string>{});
    }
  }
}

// The inset's rectangle and the texts inside it.
struct Inset {
  bool present = false;
  double left = 0, top = 0, right = 0, bottom = 0;
};

Inset insetOf(const std::string& svg) {
  static const std::regex frame(
      R"re(<g id="inset">[\s\S]*?<rect x="([\d.]+)" y="([\d.]+)" width="([\d.]+)" height="([\d.]+)" fill="#ffffff"/>)re");
  std::smatch m;
  if (!std::regex_search(svg, m, frame)) return {};
  const double x = std::stod(m[1]), y = std::stod(m[2]);
  return {true, x, y, x + std::stod(m[3]), y + std::stod(m[4])};
}

TEST(EnvelopePicture, SmallFirstPlyEnvelopeGetsAnEnlargedInsetWithItsValues) {
  // Cooled from cure, the quasi-isotropic laminate's first-ply intercepts
  // (46.6775 and -159.439 on each axis) are tiny against the biaxial
  // compression that the plot must take in.
  const std::string svg =
      envelopeOf("quasi_isotropic_t300_nxx", "--stress-free-temperature 177 --service-temperature 22");
  const Inset inset = insetOf(svg);
  ASSERT_TRUE(inset.present);
  std::vector<std::string> inside;
  for (const TextBox& box : textBoxes(svg)) {
    if (box.left >= inset.left && box.right <= inset.right && box.top >= inset.top &&
        box.bottom <= inset.bottom)
      inside.push_back(box.text);
  }
  std::sort(inside.begin(), inside.end());
  EXPECT_EQ(inside, (std::vector<std::string>{"-159.439", "-159.439", "46.6775", "46.6775",
                                              "primer fallo, ampliado"}));
  // In the plot itself the first-ply values are left to the inset.
  std::size_t labels = 0;
  for (std::size_t at = svg.find(">46.6775<"); at != std::string::npos; at = svg.find(">46.6775<", at + 1))
    ++labels;
  EXPECT_EQ(labels, 2u);

  // The cracked cross-ply's first failure is its last: the two envelopes
  // are one, and nothing needs enlarging.
  EXPECT_FALSE(
      insetOf(envelopeOf("crossply_t300_thermal_cracking",
                         "--stress-free-temperature 177 --service-temperature -40 --criterion max-stress"))
          .present);
}

}  // namespace
}  // namespace plyfail::testing
