#pragma once
// One whole run: banner, dialogue, FAILURE.txt, analysis, closing message
// and pause. Returns the process exit status; never calls exit().

#include <filesystem>

#include "textio/Console.h"

namespace plyfail {

int runPlyfail(Console& console, const std::filesystem::path& workingDirectory);

}  // namespace plyfail
