#pragma once
// The living room's television, a burnable object: switched on a channel and off through the
// "ToggleTivi" topic.
#include <any>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "game/weapons/fire/trigger_fire_object.hpp"

namespace game {

struct ToggleTVData {
  bool state = false;  // on
  int channel = 0;     // 1 plays the sound and the first picture, 2 the second picture, 0 off
};

class Television : public TriggerFireObject {
  LW_COMPONENT(Television, TriggerFireObject)

 public:
  engine::Ref<engine::audio::AudioSource> leftSpeaker;   // each plays its own clip, looping, on channel 1
  engine::Ref<engine::audio::AudioSource> rightSpeaker;
  std::vector<engine::Ref<engine::GameObject>> pictures;  // one per channel, from channel 1

  static void Describe(engine::Fields<Television>& f);
  void Start() override;
  void OnDestroy() override;
  void OnToggleTivi(const ToggleTVData& data);
  int channel() const { return channel_; }

 private:
  void ShowPicture(int index);
  int channel_ = 0;
  bool listening_ = false;
};

}  // namespace game
