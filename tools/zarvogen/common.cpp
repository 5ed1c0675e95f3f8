/*
 * Writes generated files under a root folder, creating missing folders; text takes the same path
 * as bytes.
 */
#include "common.h"

#include <fstream>
#include <stdexcept>

namespace gen {

void writeFile(const std::filesystem::path& root, const std::string& rel,
               const std::vector<uint8_t>& bytes) {
  namespace fs = std::filesystem;
  fs::path target = root / fs::u8path(rel);
  fs::create_directories(target.parent_path());
  fs::path tmp = target;
  // The temporary file lies beside the target, so the rename stays within one folder.
  tmp += ".tmp";
  {
    // The block closes the stream, flushing its buffer, before the rename.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
  }
  fs::rename(tmp, target);
}

void writeText(const std::filesystem::path& root, const std::string& rel,
               const std::string& text) {
  writeFile(root, rel, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace gen
