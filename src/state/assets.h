// Every picture surface of the game, by its file stem, plus the scratch
// surfaces. Filled by the load; released by the shutdown.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "gfx/surface.h"

// A fixed array indexed from First to Last inclusive (the house pictures
// run from -1).
template <typename T, int First, int Last>
struct OffsetArray {
  std::array<T, Last - First + 1> items{};
  T& operator[](int i) { return items.at(static_cast<size_t>(i - First)); }
  const T& operator[](int i) const { return items.at(static_cast<size_t>(i - First)); }
  static constexpr int first = First, last = Last;
};

using RotSet = std::array<SurfacePtr, 37>;

struct Assets {
  SurfacePtr s_ground;  // the map's ground in a match or the editor; the menu backdrop
  // A network war that may take frames back (rollback): the ground and
  // wall pictures its frames replaced (the result picture, the shop, the
  // next map), so that going back can bring them back.
  std::vector<SurfacePtr> s_replaced;
  // The ground or the walls replaced by `now`; the old one kept while keep.
  void replace(SurfacePtr& slot, SurfacePtr now, bool keep) {
    if (keep && slot) s_replaced.push_back(std::move(slot));
    slot = std::move(now);
  }
  SurfacePtr s_walls;   // the map's wall layer
  SurfacePtr s_temp, s_temp2;
  SurfacePtr s_abc, s_abc2;  // big and small font strips
  RotSet s_bikerot, s_maskrot;
  SurfacePtr s_hline, s_vline;
  SurfacePtr s_big, s_skid;
  SurfacePtr s_hiiri, s_pixel, s_paussi, s_suulie, s_valo, s_grid, s_kursori;
  std::array<SurfacePtr, 10> s_menuna;
  OffsetArray<SurfacePtr, -1, 38> s_talo;
  SurfacePtr s_window, s_valittu;
  // Words over pictures that lie in the game's state, drawn on screen in
  // the player's language: the shop backdrop's title, victory and defeat.
  SurfacePtr s_shoptitle, s_voittoover, s_tappioover;
  std::array<SurfacePtr, 3> s_pum, s_puf, s_blank, s_const, s_ttk, s_esine, s_esinemask;
  // Each corpse picture of s_ttk turned to each whole angle -360 ... 360 as
  // a kill first needs it; the picture it was turned from is kept, so a new
  // one starts the set over.
  struct TurnedCorpses {
    std::vector<uint16_t> from;
    int w = 0, h = 0;
    std::vector<SurfacePtr> at;
    SurfacePtr spare;  // an angle outside them, turned each time
  };
  std::array<TurnedCorpses, 3> s_ttkturned;
  std::array<SurfacePtr, 6> s_savu, s_veri;
  SurfacePtr s_valo2;
  std::array<SurfacePtr, 13> s_ttt;
  SurfacePtr s_kesto, s_kesto2;
  std::array<RotSet, 7> s_person;
  std::array<RotSet, 5> s_ttset;
  std::array<SurfacePtr, 2> s_valitut;
  SurfacePtr s_asetau, s_sep;
  std::array<SurfacePtr, 6> s_nappu;
  // Made by the menu builder.
  SurfacePtr s_menuback, s_vimbo, s_viiva;
  std::array<SurfacePtr, 4> s_caption;
  SurfacePtr s_jengit;  // the gang emblems, made when the gang page opens
};
