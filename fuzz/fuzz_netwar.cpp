// The network messages as a joiner takes them: after the host's welcome,
// each input is a series of messages (a 16-bit length, then the bytes)
// handed to a joining NetWar on the started game, a war start among them
// applied as the joiner applies it; then a few frames of the war are run.
#include "app/netwar.h"
#include "net/wire.h"
#include "state/game.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HeadlessDriver& driver = startedGame();
  Game& g = driver.game();
  // A port where no one listens: nothing goes out.
  std::unique_ptr<NetWar> w = NetWar::join("127.0.0.1", 9);
  w->receive(g, encodetext(msg::welcome, w->version));
  size_t at = 0;
  while (at + 2 <= size && w->phase() != NetWar::Phase::Over) {
    const size_t n = std::min<size_t>(data[at] | (data[at + 1] << 8), size - at - 2);
    w->receive(g, bytesOf(data + at + 2, n));
    at += 2 + n;
  }
  for (int i = 0; i < 8 && w->phase() == NetWar::Phase::Playing; ++i) {
    if (w->needlocal()) w->sendbits(0);
    w->step(g, 0);
  }
  w->cancel(g, "");
  g.app.screenmode = ScreenMode::menu;
  return 0;
}
