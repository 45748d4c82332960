#include "driver/RunSequence.h"

namespace plyfail {

int runPlyfail(Console&, const std::filesystem::path&) { return 0; }

}  // namespace plyfail
