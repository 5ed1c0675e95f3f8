#include <nlohmann/json.hpp>

#include "frontends/headless/headless.h"
#include "gfx/utf8.h"

namespace {

using Json = nlohmann::ordered_json;  // the keys in the order a reader expects them

// JSON text is UTF-8; the game's own strings may be Latin-1.
Json text(const std::string& s) { return toUtf8FromUnknown(s); }

Json bikeJson(Game& g, int p) {
  const Bike& b = g.bikes[p];
  Json j;
  j["x"] = b.x;
  j["y"] = b.y;
  j["angle"] = b.angle;
  j["speed"] = b.speed;
  j["health"] = b.health;
  j["maxhealth"] = b.maxhealth;
  j["money"] = b.money;
  j["laps"] = b.laps;
  j["checkpoint"] = b.checkpoint;
  j["victims"] = b.victims;
  j["wins"] = b.wins;
  j["weapon"] = b.weapon;
  j["dead"] = g.dead[p];
  j["maxspeed"] = b.maxspeed;
  j["pushspeed"] = b.pushspeed;
  j["reload"] = b.reload;
  j["inpit"] = b.inpit;
  j["shake"] = b.shake;
  // The selected weapon's magazine and reload timer.
  if (b.weapon >= WeaponTable::first && b.weapon <= WeaponTable::last) {
    const Weapon& w = g.weapons[b.weapon];
    j["ammo"] = w.ammo[p];
    j["reloading"] = w.reloading[p];
  } else {
    j["ammo"] = nullptr;
    j["reloading"] = nullptr;
  }
  return j;
}

}  // namespace

std::string stateJson(Game& g) {
  Json j;
  j["screenmode"] = text(std::string(name(g.app.screenmode)));
  j["menupage"] = text(std::string(name(g.app.menupage)));
  j["matchtype"] = text(std::string(name(g.app.matchtype)));
  j["fps"] = g.app.fps;
  j["framecount"] = g.app.framecount;
  j["anim1"] = g.app.anim1;
  j["anim2"] = g.app.anim2;
  j["oddframe"] = g.app.oddframe;
  j["debugview"] = g.app.debugview;
  j["levelfile"] = text(g.app.levelfile);
  j["menusel"] = g.app.menusel;
  j["gangsel"] = g.app.gangsel;
  j["winner"] = g.war.winner;
  j["battleno"] = g.war.battleno;
  j["warlen"] = g.war.warlen;
  j["starttick"] = g.war.starttick;
  j["menumessage"] = text(g.war.menumessage);
  j["nproj"] = g.t.nproj;
  j["nhenki"] = g.t.nhenki;
  j["nparticle"] = g.t.nparticle;
  j["npuff"] = g.t.npuff;
  j["nesine"] = g.t.nesine;
  j["bikes"] = Json::array({bikeJson(g, 0), bikeJson(g, 1)});
  // NaN and infinity, which JSON has not, come out as null.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}
