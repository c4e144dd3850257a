#pragma once
// The living room's television, a burnable object. The player's tap switches it between off and
// the ordinary programme; family members switch it on a channel and off through "ToggleTivi"
// without moving the channel the tap toggles from. Channel 1 loops the programme's sound on both
// speakers and shows the first picture; another channel only shows its picture.
#include <any>
#include <vector>

#include "engine/core/game_object.hpp"
#include "game/weapons/fire/trigger_fire_object.hpp"

namespace game {

class PlayerAudio;

struct ToggleTVData {
  bool state = false;  // on
  int channel = 0;     // 1 the ordinary programme, 2 the cassette, 0 off
};

class Television : public TriggerFireObject {
  LW_COMPONENT(Television, TriggerFireObject)

 public:
  engine::Ref<PlayerAudio> leftSpeaker;  // scene: the two positional voices
  engine::Ref<PlayerAudio> rightSpeaker;
  std::vector<engine::Ref<engine::GameObject>> listBG;  // scene: the picture of channel n at index n - 1
  int currentChannel = 0;                               // the channel the player's tap toggles from

  static void Describe(engine::Fields<Television>& f);
  static void RegisterMethods(engine::MethodBuilder<Television>& m);
  void Start() override;
  void OnDestroy() override;
  // The use event, then off if on and the ordinary programme if off.
  void Use() override;
  void OnOpenTivi(const ToggleTVData& data);
  void SetChannel(int channel);
  void Close();
  // The channel last shown (0 off).
  int channel() const { return shown_; }

 private:
  int shown_ = 0;
  bool listening_ = false;
};

}  // namespace game
