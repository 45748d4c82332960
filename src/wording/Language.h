#pragma once
// The language of what the companion programs print: Spanish, like the
// dialogue and the history, or English.

#include <optional>
#include <string_view>

namespace plyfail::wording {

enum class Language { Spanish, English };

// "es" or "en"; nullopt for anything else.
constexpr std::optional<Language> languageFromCode(std::string_view code) {
  if (code == "es") return Language::Spanish;
  if (code == "en") return Language::English;
  return std::nullopt;
}

// A text in the given language.
constexpr std::string_view says(Language language, std::string_view spanish, std::string_view english) {
  return language == Language::Spanish ? spanish : english;
}

// The two events that every picture and report marks, named alike in all
// of them.
constexpr std::string_view firstPlyFailureWords(Language language) {
  return says(language, "primer fallo de lámina", "first-ply failure");
}
constexpr std::string_view ultimateLoadWords(Language language) {
  return says(language, "carga última", "ultimate load");
}

}  // namespace plyfail::wording
