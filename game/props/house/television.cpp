/*
 * Switches a television between off and numbered channels. Taps, bus messages and Close all end in
 * SetChannel, which drives the speakers and pictures and records the channel shown. The tap
 * toggles from currentChannel, which is kept apart from the channel shown.
 */
#include "game/props/house/television.hpp"

#include "engine/core/log.hpp"
#include "game/core/observer.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player_audio.hpp"

namespace game {

LW_REGISTER_COMPONENT(Television);

void Television::Describe(engine::Fields<Television>& f) {
  f("leftSpeaker", &Television::leftSpeaker)("rightSpeaker", &Television::rightSpeaker)("listBG", &Television::listBG);
}

void Television::RegisterMethods(engine::MethodBuilder<Television>& m) { m.Method("Close", &Television::Close); }

void Television::Start() {
  TriggerFireObject::Start();
  if (Observer* bus = Observer::Instance()) {
    bus->AddObserver(ObserverKey::ToggleTivi, this, &Television::OnOpenTivi);
    listening_ = true;
  }
}

void Television::OnDestroy() {
  // Unsubscribes only if Start subscribed, and asks for the bus without assuming it outlived this
  // object during teardown.
  if (listening_)
    if (Observer* bus = Observer::InstanceIfAlive())
      bus->RemoveObserver(ObserverKey::ToggleTivi, this, &Television::OnOpenTivi);
  TriggerFireObject::OnDestroy();
}

void Television::SetChannel(int channel) {
  shown_ = channel;
  if (channel == 0) {
    for (PlayerAudio* s : {leftSpeaker.Get(), rightSpeaker.Get()})
      if (s) s->StopAudio();
    for (auto& picture : listBG)
      if (engine::GameObject* p = picture.Get()) p->SetActive(false);
  } else {
    if (channel == 1)
      for (PlayerAudio* s : {leftSpeaker.Get(), rightSpeaker.Get()})
        if (s) s->PlayAudio(StringConst::SOUND_TELEVISION, true);
    const size_t index = static_cast<size_t>(channel - 1);
    // Channel 2 maps to index 1. A channel past the end of listBG shows no picture, and the check
    // for a positive channel rejects negative ones.
    if (channel > 0 && index < listBG.size())
      if (engine::GameObject* p = listBG[index].Get()) p->SetActive(true);
  }
  engine::Log().info("television {}: channel {}", name(), channel);
}

void Television::Use() {
  TriggerFireObject::Use();
  // If a family member put on channel 2 while currentChannel was 0, the tap goes to channel 1, not
  // to off.
  currentChannel = currentChannel == 0 ? 1 : 0;
  SetChannel(currentChannel);
}

void Television::OnOpenTivi(const ToggleTVData& data) {
  if (data.state) {
    SetChannel(data.channel);
    return;
  }
  // Switching off does reset the toggle, so the next tap turns the set on.
  currentChannel = 0;
  SetChannel(0);
}

void Television::Close() {
  currentChannel = 0;
  SetChannel(0);
}

}  // namespace game
