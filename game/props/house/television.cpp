#include "game/props/house/television.hpp"

#include "game/core/observer.hpp"

namespace game {

LW_REGISTER_COMPONENT(Television);

void Television::Describe(engine::Fields<Television>& f) {
  f("leftSpeaker", &Television::leftSpeaker)("rightSpeaker", &Television::rightSpeaker)("pictures", &Television::pictures);
}

void Television::Start() {
  TriggerFireObject::Start();
  if (Observer* bus = Observer::Instance()) {
    bus->AddObserver(ObserverKey::ToggleTivi, this, &Television::OnToggleTivi);
    listening_ = true;
  }
}

void Television::OnDestroy() {
  if (listening_)
    if (Observer* bus = Observer::Instance())
      bus->RemoveObserver(ObserverKey::ToggleTivi, this, &Television::OnToggleTivi);
  TriggerFireObject::OnDestroy();
}

void Television::ShowPicture(int index) {
  for (size_t i = 0; i < pictures.size(); ++i)
    if (engine::GameObject* p = pictures[i].Get()) p->SetActive(static_cast<int>(i) == index);
}

void Television::OnToggleTivi(const ToggleTVData& data) {
  const ToggleTVData* d = &data;
  if (!d->state) {
    channel_ = 0;
    for (auto* s : {leftSpeaker.Get(), rightSpeaker.Get()})
      if (s) s->Stop();
    ShowPicture(-1);
    return;
  }
  channel_ = d->channel;
  if (d->channel == 1) {
    for (auto* s : {leftSpeaker.Get(), rightSpeaker.Get()}) {
      if (!s) continue;
      s->loop = true;
      s->Play();
    }
    ShowPicture(0);
  } else if (d->channel == 2) {
    ShowPicture(1);
  }
}

}  // namespace game
