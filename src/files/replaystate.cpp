/*
 * Turns the state of a match into bytes and back, for the start of a replay and for comparing
 * single parts of a running game. The function templates list the fields once and take Out or In
 * as io, so the order of their calls is the file format: a field that is moved, added or dropped
 * changes the bytes, and older replays then need a test of io.version. loadmatchstart reads
 * straight into the Game and checks the ranges afterwards, so after a ReplayError the Game is
 * partly overwritten. statepart runs the same templates through Out, part by part.
 */
#include "files/replaystate.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <optional>

#include "files/level_file.h"
#include "files/replayfile.h"
#include "files/settingtable.h"
#include "state/game.h"

namespace {

// One list of fields for both ways: Out writes each, In reads each back.
struct Out {
  ByteWriter w;
  uint32_t version = kReplayVersion;
  // svarint folds the sign into the lowest bit, so small numbers of either sign stay short: -5 is
  // stored as 9, 5 as 10.
  void i32(const int32_t& v) { w.svarint(v); }
  void u32(const uint32_t& v) { w.varint(v); }
  // The field's name is used by In alone; the parameter stands here so that one template body fits
  // both.
  void f64(const double& v, const char* /*what*/) { w.f64(v); }
  void flag(const bool& v) { w.u8(v ? 1 : 0); }
  void str(const std::string& s) { w.str(s); }
  // A mode by its name.
  template <class E>
  void mode(const E& v) {
    // Names survive a renumbering of the enumerators; changing a name, though, makes In::mode
    // refuse replays that hold the old one.
    w.str(std::string(name(v)));
  }
  // The screen mode padstep last saw; "" before its first frame.
  void lastmode(const std::optional<ScreenMode>& v) { w.str(v ? std::string(name(*v)) : std::string()); }
  // A table's count, then entries first .. count of it.
  void count(const int32_t& n, int32_t lo, int32_t hi) {
    (void)lo;
    (void)hi;
    w.svarint(n);
  }
};

// The largest real a match's state holds, by far: positions, speeds,
// angles and timers stay well within it.
constexpr double kMaxStateReal = 1e7;

struct In {
  ByteReader r;
  uint32_t version = kReplayVersion;
  // The first real that is not finite or is beyond kMaxStateReal, by its
  // field: told once the checks of particular fields have had their say.
  std::optional<std::pair<const char*, double>> badreal;
  void i32(int32_t& v) {
    // Read in 64 bits and tested before narrowing: 2147483648 is refused rather than turned into a
    // negative number.
    const int64_t x = r.svarint();
    if (x < INT32_MIN || x > INT32_MAX) r.fail("a number " + std::to_string(x) + " too large at byte " + std::to_string(r.at()));
    v = static_cast<int32_t>(x);
  }
  void u32(uint32_t& v) {
    const uint64_t x = r.varint();
    if (x > UINT32_MAX) r.fail("a number " + std::to_string(x) + " too large at byte " + std::to_string(r.at()));
    v = static_cast<uint32_t>(x);
  }
  void f64(double& v, const char* what) {
    v = r.f64();
    // The negated comparison catches nan, which is not less than or equal to anything. The value
    // is stored all the same and reading goes on, so a more exact message can come first;
    // loadmatchstart reports badreal at the end.
    if (!badreal && !(std::fabs(v) <= kMaxStateReal)) badreal = {what, v};
  }
  void flag(bool& v) { v = r.u8() != 0; }
  void str(std::string& s) { s = r.str(); }
  template <class E>
  void mode(E& v) {
    const std::string s = r.str();
    const std::optional<E> e = named<E>(s);
    if (!e) r.fail("no " + std::string(NameTable<E>::what) + " '" + s + "'");
    v = *e;
  }
  void lastmode(std::optional<ScreenMode>& v) {
    const std::string s = r.str();
    v = s.empty() ? std::nullopt : named<ScreenMode>(s);
    if (!s.empty() && !v) r.fail("no screen mode '" + s + "'");
  }
  void count(int32_t& n, int32_t lo, int32_t hi) {
    const int64_t v = r.svarint();
    // Tested before n is set, because the caller's loop uses n as an index bound straight away.
    if (v < lo || v > hi) r.fail("a table count " + std::to_string(v) + " outside " + std::to_string(lo) + " .. " + std::to_string(hi));
    n = static_cast<int32_t>(v);
  }
};

// The settings in the order of their table (the players' gangs go with
// the bikes).
template <class IO, class S>
void settings(IO& io, S& c) {
  for (const SettingRow& r : settingrows()) {
    if (r.since > io.version) continue;  // an older replay has not got it
    // A row skipped above leaves the setting at the value it already has in c. The three pointers
    // are tested one by one, and those set fix what the row puts into the file.
    if (r.flag) io.flag(c.*r.flag);
    if (r.text) io.str(c.*r.text);
    if (r.number) io.i32(c.*r.number);
  }
}

template <class IO, class J>
void gang(IO& io, J& j) {
  for (const GangRow& r : gangrows()) {
    // A row without text is taken to have a number, unlike in settings, so a gang row needs one of
    // the two.
    if (r.text) io.str(j.*r.text);
    else io.i32(j.*r.number);
  }
}

template <class IO, class W>
void weapon(IO& io, W& w) {
  // The texts beside the reals are what a refused value is reported by. A field added here needs a
  // row in checkweapons as well if it should be held to a range.
  io.i32(w.baseprice);
  io.i32(w.price);
  io.f64(w.pricefactor, "a weapon's pricefactor");
  io.i32(w.corpse);
  io.i32(w.sprite);
  io.i32(w.icon);
  io.str(w.name);
  io.i32(w.firerate);
  io.i32(w.speed);
  io.i32(w.recoil);
  io.i32(w.blast);
  io.i32(w.trail);
  io.f64(w.damage, "a weapon's damage");
  for (auto& v : w.ammo) io.f64(v, "a weapon's ammo");
  for (auto& v : w.stock) io.i32(v);
  io.i32(w.maxstock);
  io.mode(w.category);
  io.i32(w.magazine);
  io.i32(w.pellets);
  io.i32(w.firesound);
  io.i32(w.hitsound);
  io.i32(w.muzzleangle);
  io.i32(w.muzzledist);
  for (auto& v : w.reloading) io.f64(v, "a weapon's reloading");
  io.f64(w.reloadtime, "a weapon's reloadtime");
  io.f64(w.range, "a weapon's range");
  io.i32(w.spread);
  io.i32(w.sparks);
  io.i32(w.pierce);
  io.i32(w.substeps);
}

template <class IO, class B>
void bike(IO& io, B& b) {
  io.i32(b.maxspeed);
  io.flag(b.throttle);
  io.i32(b.money);
  io.f64(b.dspeed, "a bike's dspeed");
  io.flag(b.inpit);
  io.i32(b.gang);
  io.i32(b.accel);
  io.i32(b.weapon);
  io.f64(b.turnrate, "a bike's turnrate");
  io.i32(b.reload);
  io.f64(b.speed, "a bike's speed");
  io.f64(b.angle, "a bike's angle");
  io.f64(b.prevangle, "a bike's prevangle");
  io.i32(b.frame);
  io.f64(b.prevspeed, "a bike's prevspeed");
  io.f64(b.oldx, "a bike's oldx");
  io.f64(b.oldy, "a bike's oldy");
  io.f64(b.prevx, "a bike's prevx");
  io.f64(b.prevy, "a bike's prevy");
  io.f64(b.x, "a bike's x");
  io.f64(b.y, "a bike's y");
  io.f64(b.pushspeed, "a bike's pushspeed");
  io.f64(b.pushangle, "a bike's pushangle");
  io.i32(b.nametimer);
  io.f64(b.blinkphase, "a bike's blinkphase");
  io.f64(b.health, "a bike's health");
  io.i32(b.maxhealth);
  io.i32(b.victims);
  io.i32(b.wins);
  io.f64(b.leadspeed, "a bike's leadspeed");
  io.f64(b.shake, "a bike's shake");
  io.i32(b.shakex);
  io.i32(b.shakey);
  io.i32(b.laps);
  io.i32(b.checkpoint);
}

template <class IO, class T>
void projectiles(IO& io, T& t) {
  io.count(t.nproj, 0, kMaxProj);
  io.i32(t.projidx);
  // Entries are counted from 1, so nproj is both the number of projectiles and the last index;
  // entry 0 is not stored.
  for (int32_t i = 1; i <= t.nproj; ++i) {
    auto& p = t.projectiles[i];
    // The comma operator runs these calls from left to right, which the format depends on; as
    // arguments of one call their order would be open.
    io.f64(p.x, "a projectile's x"), io.f64(p.y, "a projectile's y"), io.f64(p.speed, "a projectile's speed"),
        io.f64(p.angle, "a projectile's angle"), io.i32(p.weapon), io.i32(p.owner);
    io.f64(p.vx, "a projectile's vx"), io.f64(p.vy, "a projectile's vy"),
        io.f64(p.life, "a projectile's life");
  }
}

template <class IO, class T>
void persons(IO& io, T& t) {
  // nhenki is the last index, not a number of persons: -1 means none and 0 means one, hence the
  // loop up to and including it.
  io.count(t.nhenki, -1, kMaxHenki);
  for (int32_t i = 0; i <= t.nhenki; ++i) {
    auto& h = t.persons[i];
    io.f64(h.heading, "a person's heading"), io.f64(h.x, "a person's x"), io.f64(h.y, "a person's y"),
        io.i32(h.pace), io.i32(h.frame), io.flag(h.civilian);
    io.mode(h.side), io.i32(h.look), io.i32(h.readiness), io.i32(h.gun), io.flag(h.stuck);
  }
}

template <class IO, class T>
void particles(IO& io, T& t) {
  io.count(t.nparticle, 0, kMaxParticle);
  for (int32_t i = 1; i <= t.nparticle; ++i) {
    auto& p = t.particles[i];
    io.i32(p.kind), io.i32(p.speed), io.f64(p.vx, "a particle's vx"), io.f64(p.vy, "a particle's vy"),
        io.f64(p.x, "a particle's x"), io.f64(p.y, "a particle's y"), io.f64(p.angle, "a particle's angle");
    io.f64(p.flight, "a particle's flight");
  }
  io.count(t.npuff, 0, kMaxPuff);
  for (int32_t i = 1; i <= t.npuff; ++i) {
    auto& p = t.puffs[i];
    io.i32(p.kind), io.i32(p.lifetime), io.i32(p.picture), io.i32(p.x), io.i32(p.y), io.i32(p.life);
  }
}

template <class IO, class T>
void items(IO& io, T& t) {
  // Here the count is a true number and entries start at 0, so the limit is kMaxEsine + 1 for a
  // last index of kMaxEsine.
  io.count(t.nesine, 0, kMaxEsine + 1);
  for (int32_t i = 0; i < t.nesine; ++i) {
    auto& e = t.esineet[i];
    io.f64(e.wobble, "an item's wobble"), io.f64(e.wobbleangle, "an item's wobbleangle"),
        io.f64(e.wobbleto, "an item's wobbleto"), io.f64(e.wobbleangleto, "an item's wobbleangleto"),
        io.f64(e.speed, "an item's speed");
    io.f64(e.heading, "an item's heading"), io.i32(e.kind), io.i32(e.look), io.i32(e.anim),
        io.f64(e.x, "an item's x"), io.f64(e.y, "an item's y");
  }
  // The wind is written with the items, so a difference in the wind shows up in part 3 of
  // statepart.
  io.f64(t.wind.wind, "the wind"), io.f64(t.wind.winddir, "the winddir"), io.f64(t.wind.windto, "the windto"),
      io.f64(t.wind.winddirto, "the winddirto");
}

template <class IO, class T>
void tables(IO& io, T& t) {
  projectiles(io, t);
  persons(io, t);
  particles(io, t);
  items(io, t);
}

template <class IO>
void bikes(IO& io, Game& g) {
  for (Bike& b : g.bikes) bike(io, b);
  for (int p = 0; p < 2; ++p) io.flag(g.dead[p]), io.flag(g.wreckpending[p]);
}

template <class IO>
void war(IO& io, Game& g) {
  War& war = g.war;
  for (auto& v : war.warlevels) io.i32(v);
  io.i32(war.warlen), io.i32(war.battleno), io.i32(war.winner), io.u32(war.starttick), io.str(war.menumessage);
}

template <class IO, class C>
void controls(IO& io, C& c) {
  for (auto& k : c.keys)
    for (auto& v : k) io.i32(v);
  for (auto& v : c.pad) io.i32(v);
  for (auto& h : c.held) {
    io.flag(h.left), io.flag(h.right), io.flag(h.up), io.flag(h.down);
    io.flag(h.triggerleft), io.flag(h.triggerright);
  }
  for (auto& v : c.present) io.flag(v);
  // The three button tables have one shape, so a list of pointers walks them alike; the order in
  // this list is their order in the file.
  for (auto* set : {&c.buttons, &c.prevbuttons, &c.masked})
    for (auto& slot : *set)
      for (auto& v : slot) io.flag(v);
  io.lastmode(c.lastmode);
  io.flag(c.rumble);
  io.i32(c.pointerpad);
  io.f64(c.pointerx, "the pointerx");
  io.f64(c.pointery, "the pointery");
}

template <class IO, class A>
void timing(IO& io, A& a) {
  io.i32(a.fps);
  io.i32(a.framecount);
  io.u32(a.lasttick);
  io.i32(a.oddframe);
  io.i32(a.anim1);
  io.i32(a.anim2);
}

template <class IO>
void matchstart(IO& io, Game& g) {
  // The settings have to stay first, because loadreplaysettings reads them from the front of these
  // bytes and stops.
  settings(io, g.cfg);
  for (Gang& k : g.gangs) gang(io, k);
  for (Weapon& w : g.weapons.e) weapon(io, w);
  bikes(io, g);
  war(io, g);
  io.u32(g.rng.seed);
  AppState& a = g.app;
  io.mode(a.matchtype);
  timing(io, a);
  io.flag(a.debugview);
  io.i32(a.player);
  io.i32(a.rc.left), io.i32(a.rc.top), io.i32(a.rc.right), io.i32(a.rc.bottom);
  tables(io, g.t);
  controls(io, g.ctl);
  io.i32(g.audio.lasttrack);
  // Who rides on the computer (the rest of its state is made with the map),
  // and the demonstration.
  ComputerState& ai = g.ai;
  for (ComputerRider& r : ai.riders) {
    io.flag(r.on);
    // The enum passes through a plain int32_t because io has no call for a numbered enum. This
    // body runs for writing too, where a strength of 0 .. 3 comes back unchanged; on reading, a 7
    // becomes 3 instead of being refused.
    int32_t s = static_cast<int32_t>(r.strength);
    io.i32(s);
    r.strength = static_cast<Strength>(std::clamp(s, 0, 3));
    // "mukautuva"'s steps (from version 4).
    if (io.version >= 4) io.i32(r.step);
    else r.step = 0;
    r.step = std::clamp(r.step, -kAdaptSteps, kAdaptSteps);
  }
  io.flag(ai.demo);
  for (auto& v : ai.demosaved) io.flag(v);
  io.flag(ai.idle);
  io.u32(ai.idlesince);
  // What "any input ends it" compares: the pointer now and a frame ago, and
  // whether the input that ended one is still held (from version 2).
  if (io.version < 2) return;
  // Newer fields stand at the end behind an early return, so bytes of an older version simply stop
  // here. Those fields then keep what the Game had before.
  io.flag(ai.demoquiet);
  io.i32(ai.lastmousex), io.i32(ai.lastmousey);
  io.i32(g.ed.mousex), io.i32(g.ed.mousey);
  // A network war's sounds draw from their own numbers (from version 3).
  if (io.version < 3) return;
  io.flag(g.audio.ownrandom);
  io.u32(g.audio.rng.seed);
}

// A real as a person writes it: 0.5, -5, 1e+300, nan.
std::string real(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

// The weapon table's numbers in the ranges the game's own table and play
// keep them in, with room to spare: counts that drive loops and sounds small,
// speeds, times and prices finite and non-negative. A refusal names the entry
// and the field: "weapon 3 reloadtime -5 outside 0 .. 100000".
void checkweapons(const WeaponTable& t, ByteReader& r) {
  struct Whole {
    int32_t Weapon::*field;
    const char* name;
    int32_t lo, hi;
  };
  // Both ends are allowed. The fields are reached through member pointers, so a row is all that a
  // new limit needs.
  static constexpr Whole wholes[] = {
      {&Weapon::baseprice, "baseprice", 0, 1000000}, {&Weapon::price, "price", 0, 1000000},
      {&Weapon::corpse, "corpse", 0, 2},             {&Weapon::sprite, "sprite", 0, 4},
      {&Weapon::icon, "icon", 0, 12},                {&Weapon::firerate, "firerate", 0, 1000000},
      {&Weapon::speed, "speed", 0, 10000000},        {&Weapon::recoil, "recoil", -100000, 100000},
      {&Weapon::blast, "blast", 0, 4},               {&Weapon::trail, "trail", 0, 2},
      {&Weapon::maxstock, "maxstock", 0, 1000},      {&Weapon::magazine, "magazine", 0, 100000},
      {&Weapon::pellets, "pellets", 0, 100},         {&Weapon::firesound, "firesound", 0, 23},
      {&Weapon::hitsound, "hitsound", 0, 23},        {&Weapon::muzzleangle, "muzzleangle", -360, 360},
      {&Weapon::muzzledist, "muzzledist", 0, 1000},  {&Weapon::spread, "spread", 0, 360},
      {&Weapon::sparks, "sparks", 0, 1},             {&Weapon::pierce, "pierce", 0, 1},
      {&Weapon::substeps, "substeps", 0, 100},
  };
  struct Real {
    double Weapon::*field;
    const char* name;
    double lo, hi;
  };
  static constexpr Real reals[] = {
      {&Weapon::pricefactor, "pricefactor", 0, 100}, {&Weapon::damage, "damage", -100000, 100000},
      {&Weapon::reloadtime, "reloadtime", 0, 100000}, {&Weapon::range, "range", 0, 1000000},
  };
  for (int i = WeaponTable::first; i <= WeaponTable::last; ++i) {
    const Weapon& w = t[i];
    const std::string who = "weapon " + std::to_string(i) + " ";
    const auto whole = [&](int64_t v, int64_t lo, int64_t hi, const std::string& name) {
      if (v < lo || v > hi)
        r.fail(who + name + " " + std::to_string(v) + " outside " + std::to_string(lo) + " .. " + std::to_string(hi));
    };
    const auto fine = [&](double v, double lo, double hi, const std::string& name) {
      // Written as a negation so that nan, for which both comparisons are false, is refused as
      // well.
      if (!(v >= lo && v <= hi)) r.fail(who + name + " " + real(v) + " outside " + real(lo) + " .. " + real(hi));
    };
    for (const Whole& f : wholes) whole(w.*f.field, f.lo, f.hi, f.name);
    for (const Real& f : reals) fine(w.*f.field, f.lo, f.hi, f.name);
    // Each player's stock, rounds and reload.
    static constexpr const char* stock[2] = {"stock[0]", "stock[1]"};
    static constexpr const char* ammo[2] = {"ammo[0]", "ammo[1]"};
    static constexpr const char* reloading[2] = {"reloading[0]", "reloading[1]"};
    for (size_t p = 0; p < 2; ++p) {
      whole(w.stock[p], 0, 999999, stock[p]);
      // Ammo and reload may lie below zero, down to -1000, whereas the stock may not.
      fine(w.ammo[p], -1000, 1000000, ammo[p]);
      fine(w.reloading[p], -1000, 1000000, reloading[p]);
    }
    if (w.name.size() > 64) r.fail(who + "name of " + std::to_string(w.name.size()) + " bytes, more than 64");
  }
}

// The numbers that pick a table entry or a picture, in their ranges, so a
// broken replay is told rather than played off the end of a table.
void checkranges(const Game& g, ByteReader& r) {
  const auto in = [&](int64_t v, int64_t lo, int64_t hi, const char* what) {
    if (v < lo || v > hi)
      r.fail(std::string(what) + " " + std::to_string(v) + " outside " + std::to_string(lo) + " .. " +
             std::to_string(hi));
  };
  // The settings and gangs as the settings file keeps them (a test's short
  // slaughter aside: its time may be under a minute).
  for (const SettingRow& row : settingrows())
    if (row.number && std::string(row.key) != "loppuaika")
      if (std::string why = settingproblem(row, g.cfg.*row.number); !why.empty()) r.fail(why);
  // Left out of the loop above and held to its own range, which lets 0 through.
  in(g.cfg.loppuaika, 0, 3600000, "loppuaika");
  if (std::string why = gangsproblem(g.gangs); !why.empty()) r.fail(why);
  // Positions on the map or within the margin a level may place things in.
  const auto at = [&](double x, double y, const char* what) {
    // Both coordinates must pass, edges included, and the negation refuses nan here too.
    for (const double v : {x, y})
      if (!(v >= -kLevelMargin && v <= kMaxMapSide + kLevelMargin))
        r.fail(std::string(what) + " position " + std::to_string(v) + " outside " + std::to_string(-kLevelMargin) +
               " .. " + std::to_string(kMaxMapSide + kLevelMargin));
  };
  for (const Bike& b : g.bikes) {
    at(b.x, b.y, "a bike's");
    at(b.oldx, b.oldy, "a bike's last");
    at(b.prevx, b.prevy, "a bike's previous");
  }
  // Each loop repeats its table's own way of counting: from 1 through the count, from 0 through
  // the last index for persons, from 0 below the count for items. The counts themselves were
  // tested by In::count.
  for (int32_t i = 1; i <= g.t.nproj; ++i) at(g.t.projectiles[i].x, g.t.projectiles[i].y, "a projectile's");
  for (int32_t i = 0; i <= g.t.nhenki; ++i) at(g.t.persons[i].x, g.t.persons[i].y, "a person's");
  for (int32_t i = 1; i <= g.t.nparticle; ++i) at(g.t.particles[i].x, g.t.particles[i].y, "a particle's");
  for (int32_t i = 1; i <= g.t.npuff; ++i) at(g.t.puffs[i].x, g.t.puffs[i].y, "a puff's");
  for (int32_t i = 0; i < g.t.nesine; ++i) at(g.t.esineet[i].x, g.t.esineet[i].y, "an item's");
  for (const Bike& b : g.bikes) {
    in(b.gang, 0, lastgang, "a bike's gang");
    in(b.weapon, 0, WeaponTable::last, "a bike's weapon");
  }
  const Tables& t = g.t;
  for (int32_t i = 1; i <= t.nproj; ++i) {
    // The lowest value differs by field: a bike's weapon may be 0 and a person's gun -1, but a
    // projectile needs an entry from WeaponTable::first on.
    in(t.projectiles[i].weapon, WeaponTable::first, WeaponTable::last, "a projectile's weapon");
    in(t.projectiles[i].owner, 0, 1, "a projectile's owner");
  }
  for (int32_t i = 0; i <= t.nhenki; ++i) {
    in(t.persons[i].gun, -1, WeaponTable::last, "a person's gun");
    in(t.persons[i].look, 0, 6, "a person's look");
  }
  for (int32_t i = 1; i <= t.npuff; ++i) in(t.puffs[i].picture, 0, 5, "a puff's picture");
  for (int32_t i = 0; i < t.nesine; ++i) {
    in(t.esineet[i].look, 0, 2, "an item's look");
    in(t.esineet[i].anim, 0, 9, "an item's frame");
  }
  for (const KeyBindings& k : g.ctl.keys)
    for (int v : k) in(v, 0, vk::Count - 1, "a key binding");
  for (int v : g.ctl.pad) in(v, -1, padslots - 1, "a rider's pad");
  in(g.ctl.pointerpad, -1, padslots - 1, "the pointer's pad");
  in(g.app.player, 0, 1, "the player");
  in(g.war.warlen, 0, kMaxWarLevels, "warlen");
  in(g.war.battleno, 0, kMaxWarLevels, "battleno");
  checkweapons(g.weapons, r);
}

}  // namespace

// g is not const because matchstart serves both directions and assigns to some fields while
// writing. With an older version the fields that came later are left out, and loadmatchstart must
// be given the same number to read the bytes.
std::string savematchstart(Game& g, uint32_t version) {
  Out o;
  o.version = version;
  matchstart(o, g);
  return o.w.out;
}

void loadmatchstart(Game& g, const std::string& bytes, const std::string& what, uint32_t version) {
  In i{ByteReader(bytes, what), version, std::nullopt};
  matchstart(i, g);
  // Leftover bytes mean that the fields and the version do not match, so this comes before the
  // range checks, whose messages would mislead.
  if (!i.r.done()) i.r.fail("bytes left over after the state");
  checkranges(g, i.r);
  // Last, because a check with the field's own limits gives the better message: a bike whose x is
  // nan is told as a position out of range.
  if (i.badreal)
    i.r.fail(std::string(i.badreal->first) + " " + real(i.badreal->second) + " outside -1e7 .. 1e7");
}

void loadreplaysettings(Game& g, const std::string& bytes, const std::string& what, uint32_t version) {
  In i{ByteReader(bytes, what), version, std::nullopt};
  // The rest of the bytes is left unread, so neither the leftover test nor checkranges applies
  // here.
  settings(i, g.cfg);
}

std::string statepart(Game& g, int part) {
  Out o;
  // The numbers follow kHashPartNames, so 5 is the random generator. Parts 6 and 7, the ground and
  // the walls, fall to default and give an empty string.
  switch (part) {
    case 0: bikes(o, g); break;
    case 1: persons(o, g.t); break;
    case 2: projectiles(o, g.t); break;
    case 3: items(o, g.t); break;
    case 4: particles(o, g.t); break;
    case 5: o.u32(g.rng.seed); break;
    case 8:
      for (Weapon& w : g.weapons.e) weapon(o, w);
      break;
    case 9:
      war(o, g);
      timing(o, g.app);
      // The screen mode belongs to this part but not to matchstart, so loadmatchstart does not
      // bring it back.
      o.mode(g.app.screenmode);
      o.i32(g.app.player);
      break;
    default: break;
  }
  return o.w.out;
}
