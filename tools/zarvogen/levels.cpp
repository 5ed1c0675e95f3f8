#include "common.h"

namespace gen {

void genLevels(const std::filesystem::path& root) { (void)root; }

}  // namespace gen
