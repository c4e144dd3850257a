#pragma once
// How the player takes, holds and lets go of an interactable object. Stored as 32-bit integers in
// scene files, so the values below are part of the saved scenes.
#include <cstdint>

namespace game {

// How the player carries the object.
enum class InteractableObjectSize : int32_t {
  None = -1,      // no pick-up animation is started
  Small = 0,      // one hand, right carry point
  Heavy = 1,      // two hands
  Baby = 2,       // two hands, the first-person hand model hidden while held
  SmallLeft = 3,  // one hand, left carry point
};

// What Drop does with the object.
enum class DropType : int32_t {
  JustPlace = 0,        // let go where it is, physics back to its start settings
  AddForce = 1,         // thrown along the player's view
  ReturnBackPlace = 2,  // straight back to its start pose
};

// The pick-up animation the player's animator plays ("PickUpId").
enum class PickUpID : int32_t {
  Chung = 0,
  CocNuoc = 1,
  PhanRom = 2,
  TiGia = 3,
  BinhTuoiCay = 4,
  Dia = 5,
  BinhSua = 6,
  CayLauSan = 7,
  CucXaBong = 8,
  BinhCuuHoa = 9,
  XengXucCat = 10,
  Cung = 11,
  XeCutCit = 12,
  CanCau = 13,
  PhiTieu = 14,
  SandBag = 15,
  Basebat = 16,
  PaintBrush = 17,
  SprayBottle = 18,
  Saw = 19,
  Gun = 20,
  MagicWand = 21,
  Broom = 22,
  Food = 23,
  Grenade = 24,
  Bomb = 25,
  GunIce = 26,
  LongGun = 27,
  Karambit = 28,
  Katana = 29,
};

}  // namespace game
