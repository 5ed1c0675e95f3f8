#include <cmath>
#include <cstdio>
#include <sstream>

#include "frontends/headless/headless.h"
#include "gfx/utf8.h"

namespace {

std::string jsonString(const std::string& text) {
  const std::string s = toUtf8FromUnknown(text);  // JSON text is UTF-8
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string num(double v) {
  if (!std::isfinite(v)) return "null";  // JSON has no NaN or infinity
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

}  // namespace

std::string stateJson(Game& g) {
  std::ostringstream o;
  o << "{";
  o << "\"screenmode\":" << jsonString(g.app.screenmode);
  o << ",\"menupage\":" << jsonString(g.app.menupage);
  o << ",\"matchtype\":" << jsonString(g.app.matchtype);
  o << ",\"fps\":" << g.app.fps;
  o << ",\"framecount\":" << g.app.framecount;
  o << ",\"anim1\":" << g.app.anim1 << ",\"anim2\":" << g.app.anim2;
  o << ",\"oddframe\":" << g.app.oddframe;
  o << ",\"debugview\":" << (g.app.debugview ? "true" : "false");
  o << ",\"levelfile\":" << jsonString(g.app.levelfile);
  o << ",\"menusel\":" << g.app.menusel << ",\"gangsel\":" << g.app.gangsel;
  o << ",\"winner\":" << g.war.winner;
  o << ",\"battleno\":" << g.war.battleno;
  o << ",\"warlen\":" << g.war.warlen;
  o << ",\"starttick\":" << g.war.starttick;
  o << ",\"menumessage\":" << jsonString(g.war.menumessage);
  o << ",\"pads\":[" << g.ctl.pad[0] << "," << g.ctl.pad[1] << "]";
  o << ",\"padmessage\":" << jsonString(g.ctl.padmessage);
  o << ",\"nproj\":" << g.t.nproj << ",\"nhenki\":" << g.t.nhenki
    << ",\"nparticle\":" << g.t.nparticle << ",\"npuff\":" << g.t.npuff
    << ",\"nesine\":" << g.t.nesine;
  o << ",\"bikes\":[";
  for (int p = 0; p < 2; ++p) {
    const Bike& b = g.bikes[static_cast<size_t>(p)];
    if (p) o << ",";
    o << "{\"x\":" << num(b.x) << ",\"y\":" << num(b.y) << ",\"angle\":" << num(b.angle)
      << ",\"speed\":" << num(b.speed) << ",\"health\":" << num(b.health)
      << ",\"maxhealth\":" << b.maxhealth << ",\"money\":" << b.money << ",\"laps\":" << b.laps
      << ",\"checkpoint\":" << b.checkpoint << ",\"victims\":" << b.victims
      << ",\"wins\":" << b.wins << ",\"weapon\":" << b.weapon
      << ",\"dead\":" << (g.dead[static_cast<size_t>(p)] ? "true" : "false")
      << ",\"maxspeed\":" << b.maxspeed << ",\"pushspeed\":" << num(b.pushspeed)
      << ",\"reload\":" << b.reload << ",\"inpit\":" << (b.inpit ? "true" : "false")
      << ",\"shake\":" << num(b.shake);
    // The selected weapon's magazine and reload timer.
    if (b.weapon >= WeaponTable::first && b.weapon <= WeaponTable::last) {
      const Weapon& w = g.weapons[b.weapon];
      o << ",\"ammo\":" << num(w.ammo[static_cast<size_t>(p)])
        << ",\"reloading\":" << num(w.reloading[static_cast<size_t>(p)]);
    } else {
      o << ",\"ammo\":null,\"reloading\":null";
    }
    o << "}";
  }
  o << "]}";
  return o.str();
}
