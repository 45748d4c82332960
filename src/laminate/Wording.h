#pragma once
// Every word of the report, in Spanish (the default, as the dialogue) and
// in English.

#include <string_view>

#include "wording/Language.h"

namespace plyfail::laminate {

using wording::Language;

struct Wording {
  std::string_view laminate;        // "Laminate"
  std::string_view plies;           // "plies"
  std::string_view bottomPlyFirst;  // "bottom ply first"
  std::string_view thickness;       // "thickness"
  std::string_view criterion;       // "Criterion"
  std::string_view criteria;        // "Criteria"
  std::string_view temperatures;    // "Temperatures: stress-free ..."
  std::string_view service;         // "service"
  std::string_view change;          // "change"
  std::string_view moistureChange;  // "moisture change"
  std::string_view referenceLoad;   // "Reference load"
  std::string_view none;            // "none"

  std::string_view stackTitle;
  std::string_view plyColumn, faceColumn, materialColumn, angleColumn, thicknessColumn, zBottomColumn,
      zTopColumn;

  std::string_view stiffnessTitle;
  std::string_view aTitle, bTitle, dTitle, inverseTitle;
  std::string_view constantsTitle, inPlane, flexural, constantsFormulas;
  std::string_view singular;

  std::string_view hygrothermalTitle;
  std::string_view expansionTitle, perDegree, perMoisture;
  std::string_view resultantsTitle, thermal, moisture;
  std::string_view noChange;
  std::string_view residualTitle, indexColumn;
  std::string_view residualFailures;  // "Plies whose residual stresses alone reach an index of 1"

  std::string_view loadTitle;
  std::string_view unitMidplaneTitle;
  std::string_view unitStressTitle;
  std::string_view failureTitle, failureExplanation;
  std::string_view factorColumn, modeColumn, strengthRatioColumn;
  std::string_view firstPly;
  std::string_view ply, plyPlural, factor;
  // "PLIES reach an index of 1 under ...; the analysis fails PLIES first
  // (the largest index) and analyses the weakened laminate again"
  std::string_view residualFirstPly, residualFirstPlyEnd;
  std::string_view noSolution;
  std::string_view noFailure;

  // The margins report.
  std::string_view marginsTitle, marginsExplanation, safetyFactor, loadCase;
  std::string_view caseColumn, failureColumn, criterionColumn, reserveColumn, marginColumn;
  std::string_view firstPlyKind, ultimateKind;
  std::string_view allResidual;    // "every ply fails under temperature and moisture alone"
  std::string_view afterResidual;  // the note of a failure that follows such plies
  std::string_view governs;        // "Smallest margin"
  std::string_view caseWord;       // "case"

  std::string_view qTitle, qBarTitle;  // each material's Q, each ply's Qbar
  std::string_view unitStrainTitle;
};

const Wording& wording(Language language);

}  // namespace plyfail::laminate
