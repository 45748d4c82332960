#pragma once
// The yes/no question of the dialogue and the confirmation that closes every
// section.

#include <string_view>

#include "dialogue/Dialogue.h"

namespace plyfail {

enum class Answer { Yes, No, Invalid };

// Writes the question, reads one line and classifies its first character.
// An invalid answer has already been told off with the error message when
// this returns; where to ask again is the caller's business.
Answer askYesNo(Dialogue& dialogue, std::string_view questionLayout);

// Asks until the answer is valid. For questions whose repeat point is the
// question itself.
[[nodiscard]] bool askYesNoUntilAnswered(Dialogue& dialogue, std::string_view questionLayout);

inline constexpr std::string_view kConfirmationQuestion =
    R"-(/, "    SON CORRECTAS ESTAS PROPIEDADES? (S/N)", /)-";

}  // namespace plyfail
