#pragma once
// One value of the free-form syntax: recognising it and storing it into its
// item.

#include <string_view>

#include "textio/FreeFormReader.h"

namespace plyfail {

// An optional sign, digits with at most one decimal point (at least one
// digit), then optionally an exponent: E, D or Q in either case, an optional
// sign and digits.
bool isValueToken(std::string_view token);

// Converts a value token to the item's type and stores it. ConversionError
// when the value does not fit the item; the item is then left unchanged.
ReadOutcome storeValue(std::string_view token, const ReadItem& item);

}  // namespace plyfail
