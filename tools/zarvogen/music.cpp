#include "common.h"

namespace gen {

void genMusic(const std::filesystem::path& root) { (void)root; }

}  // namespace gen
