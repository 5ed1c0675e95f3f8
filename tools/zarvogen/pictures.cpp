#include "common.h"

namespace gen {

void genPictures(const std::filesystem::path& root) { (void)root; }

}  // namespace gen
