/*
 * Spawns note bubbles from pools at random intervals and pays for the share that was tapped.
 * Opening the popup clears the counts and starts an endless spawning routine, which gives every
 * bubble a callback that adds a point and tells the piano. The play's length is kept by the piano,
 * not here: its OnCloseAction leads to OnClose, which pays, stops the spawning and sends the
 * remaining bubbles back.
 */
#include "game/minigames/piano/popup_piano.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/pools/item_pool_manager.hpp"
#include "game/core/prefs.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/props/seats/piano.hpp"

namespace game {

LW_REGISTER_COMPONENT(PianoNote);
LW_REGISTER_COMPONENT(PopupPiano);

namespace {
void PlayPianoSound(std::string_view sound) {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(sound, false);
}
void ShowPianoPart(const engine::Ref<engine::GameObject>& part, bool shown) {
  if (engine::GameObject* go = part.Get()) go->SetActive(shown);
}
}  // namespace

void PianoNote::Describe(engine::Fields<PianoNote>& f) {
  f.Required("noteObject", &PianoNote::noteObject);
  f("fx", &PianoNote::fx)("tweenType", &PianoNote::tweenType);
}

void PianoNote::OnEnable() {
  PlayPianoSound(StringConst::SOUND_BUBBLE_SHOW);
  ItemPool::OnEnable();
  // Notes are reused, and the last pop-in left this one at full size, so the scale is set back
  // each time it appears.
  transform().SetLocalScale(glm::vec3(kFromScale));
  engine::tween::Scale(transform(), 1.f, kPopInSeconds).SetUpdate(true).SetEase(tweenType);
}

engine::Routine PianoNote::IEAutoReturnToPool(float time) {
  co_await engine::Seconds{time};
  PlayPianoSound(StringConst::SOUND_PIANO_ERROR);
  ReturnToPool();
}

void PianoNote::OnPointerDown(engine::ui::PointerEventData&) { Tap(); }

void PianoNote::Tap() {
  // The bubble stays active while it pops, so a second press in that time must not count again.
  if (IsBroken) return;
  // Cancels the timeout, which would otherwise play the error sound for a bubble that was hit. It
  // has to come before IEReturnToPool starts, or it would cancel that too.
  StopAllRoutines();
  IsBroken = true;
  ShowPianoPart(noteObject, false);
  PlayPianoSound(StringConst::SOUND_POP_1);
  ShowPianoPart(fx, true);
  if (*OnHitAction) (*OnHitAction)();
  StartRoutine(IEReturnToPool());
}

engine::Routine PianoNote::IEReturnToPool() {
  co_await engine::Seconds{kPopSeconds};
  ReturnToPool();
}

// Undoes what Tap changed before the note goes back, so that its next use starts with the picture
// shown, the effect hidden and taps accepted.
void PianoNote::ReturnToPool() {
  ShowPianoPart(fx, false);
  IsBroken = false;
  ShowPianoPart(noteObject, true);
  ItemPool::ReturnToPool();
}

void PopupPiano::Describe(engine::Fields<PopupPiano>& f) {
  f("pool", &PopupPiano::pool).Required("piano", &PopupPiano::piano);
}

int PopupPiano::PayOf(int tapped, int shown) {
  // Without this test, 0 of 0 would pass the next one and pay 2. Of 10 bubbles, 10 taps pay 2, 6
  // pay 1 and 5 pay nothing.
  if (shown <= 0) return 0;
  if (tapped >= shown) return 2;
  return static_cast<float>(tapped) > static_cast<float>(shown) * 0.5f ? 1 : 0;
}

void PopupPiano::Start() {
  BasePanel::Start();
  if (!piano) {
    engine::Log().error("piano popup {}: no piano to report the play's end", gameObject().name());
    return;
  }
  engine::Ref<PopupPiano> self(this);
  piano->OnCloseAction = [self](bool completed) {
    if (PopupPiano* p = self.Get()) p->OnClose(completed);
  };
}

void PopupPiano::OnEnable() {
  BasePanel::OnEnable();
  totalNote = 0;
  point = 0;
  corPlayPiano_ = StartRoutine(IEPlayPiano());
  training_.Log(TrainingLog::Enter);
}

engine::Routine PopupPiano::IEPlayPiano() {
  engine::Random& random = gameObject().world().random();
  for (;;) {
    // Read for every bubble, so a change of rank during the play affects the next wait. Rank 1
    // waits 1.7 to 2 s, rank 3 waits 1.1 to 1.4 s.
    const int iq = Prefs::SAVE_IQ();
    co_await engine::Seconds{random.Range(MinWait(iq), MaxWait(iq))};
    if (pool.empty()) {
      engine::Log().error("piano popup: no note pool to take a bubble from");
      co_return;
    }
    ItemPoolManager* from = pool[static_cast<size_t>(random.Range(0, static_cast<int>(pool.size())))].Get();
    ItemPool* taken = from ? from->GetInstance() : nullptr;
    auto* note = dynamic_cast<PianoNote*>(taken);
    if (!note) {
      engine::Log().error("piano popup: the note pool hands out no note bubble");
      co_return;
    }
    engine::Ref<PianoNote> ref(note);
    // The pools hand the same note out again, and listing it once is enough for OnClose to find
    // it.
    if (std::find(listGeneratedNote.begin(), listGeneratedNote.end(), ref) == listGeneratedNote.end())
      listGeneratedNote.push_back(ref);
    ++totalNote;
    const float u = random.Range(-1.f, 1.f), w = random.Range(-1.f, 1.f);
    note->transform().SetPosition(transform().position() + glm::vec3(u * 550.f, w * 250.f, 0.f));
    // Assigning replaces the callback from the note's earlier use, so one tap never adds two
    // points.
    engine::Ref<PopupPiano> self(this);
    *note->OnHitAction = [self] {
      PopupPiano* p = self.Get();
      if (!p) return;
      ++p->point;
      if (Piano* seat = p->piano.Get()) seat->OnHitPianoNote();
    };
  }
}

void PopupPiano::OnClose(bool completed) {
  if (completed) {
    const int pay = PayOf(point, totalNote);
    engine::Log().info("piano: {} of {} notes tapped, pays {}", point, totalNote, pay);
    if (pay > 0) {
      training_.AddExperience(pay);
      training_.Log(TrainingLog::Success);
    } else {
      training_.Log(TrainingLog::Fail);
    }
  } else {
    training_.Log(TrainingLog::Exit);
  }
  // Spawning stops before the sweep, so no new bubble can appear behind it.
  StopRoutine(corPlayPiano_);
  for (const engine::Ref<PianoNote>& ref : listGeneratedNote)
    if (PianoNote* note = ref.Get(); note && note->gameObject().activeSelf()) {
      // Ends a pending timeout or pop, which would otherwise return the note a second time.
      note->StopAllRoutines();
      note->ReturnToPool();
    }
  BasePanel::OnCloseButtonClick();
}

void PopupPiano::OnCloseButtonClick() {
  StopRoutine(corPlayPiano_);
  BasePanel::OnCloseButtonClick();
}

}  // namespace game
