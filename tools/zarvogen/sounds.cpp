#include "common.h"

namespace gen {

void genSounds(const std::filesystem::path& root) { (void)root; }

}  // namespace gen
