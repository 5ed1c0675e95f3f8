#include "net/rollback.h"
#include <iterator>

void Rollback::own(int64_t f, NetBits b) {
  if (f > delay_) mine_.emplace(f, b);
}

bool Rollback::peer(int64_t f, NetBits b, int64_t far) {
  if (f > heard_ + far) return false;
  if (f <= heard_ || f <= delay_) return true;
  if (!theirs_.emplace(f, b).second) return true;
  while (theirs_.count(heard_ + 1)) ++heard_;
  const auto g = guesses_.find(f);
  if (g != guesses_.end()) {
    if (g->second != b && (wrong_ < 0 || f < wrong_)) wrong_ = f;
    guesses_.erase(g);
  }
  return true;
}

bool Rollback::canrun(int64_t f) const {
  if (f <= delay_) return true;
  return mine_.count(f) && f <= heard_ + kWindow;
}

NetBits Rollback::guess(int64_t f) const {
  // The latest word heard before f: what the other rider holds, as far as
  // this machine knows.
  auto at = theirs_.lower_bound(f);
  if (at == theirs_.begin()) return 0;
  return (--at)->second;
}

std::array<NetBits, 2> Rollback::bits(int64_t f) {
  std::array<NetBits, 2> out{};
  if (f <= delay_) return out;
  const auto m = mine_.find(f);
  out[me_] = m == mine_.end() ? 0 : m->second;
  const auto t = theirs_.find(f);
  if (t != theirs_.end()) {
    out[1 - me_] = t->second;
    guesses_.erase(f);
  } else {
    out[1 - me_] = guesses_[f] = guess(f);
  }
  return out;
}

void Rollback::forget(int64_t f) {
  // The latest word before f stays: it is the guess for what follows.
  for (auto* m : {&mine_, &theirs_}) {
    while (m->size() > 1 && std::next(m->begin())->first < f) m->erase(m->begin());
    if (m == &mine_)
      while (!m->empty() && m->begin()->first < f) m->erase(m->begin());
  }
}
