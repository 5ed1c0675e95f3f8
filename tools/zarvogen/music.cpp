// Writes the game's six music modules into "äänet/musiikit": four Scream
// Tracker and two Impulse Tracker modules, in the order of the game's list.
#include <functional>
#include <string>

#include "common.h"
#include "it_writer.h"
#include "s3m_writer.h"
#include "sound_tunes.h"

namespace gen {

void genMusic(const std::filesystem::path& root) {
  using namespace music;
  struct Module {
    const char* file;
    std::function<Song()> compose;
  };
  const Module modules[] = {
      {"majesty.s3m", majesty}, {"seen.it", seen},     {"cello.it", cello},
      {"rainy.s3m", rainy},     {"huutoa.s3m", huutoa}, {"humppa.s3m", humppa},
  };
  for (const Module& m : modules) {
    Song song = m.compose();
    std::string file = m.file;
    bool it = file.size() > 3 && file.compare(file.size() - 3, 3, ".it") == 0;
    writeFile(root, "äänet/musiikit/" + file, it ? writeIt(song) : writeS3m(song));
  }
}

}  // namespace gen
