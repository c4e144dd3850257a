#pragma once
// On the animated spinning cat: its clip plays the song, and at the end stops it and hides the cat.
#include "engine/core/component.hpp"

namespace game {

class PlayerAudio;

class UIACatAnimEvent : public engine::Component {
  LW_COMPONENT(UIACatAnimEvent, engine::Component)

 public:
  engine::Ref<PlayerAudio> playerAudio;

  static void Describe(engine::Fields<UIACatAnimEvent>& f);
  static void RegisterMethods(engine::MethodBuilder<UIACatAnimEvent>& m);
  void PlayAudio();
  void OnAnimDone();
};

}  // namespace game
