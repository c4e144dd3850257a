/*
 * Stages pranks and camera cuts around the scene's player. FadeScreenPrank() hands its work to a
 * routine: an opening queues on IsInPrank, holds the lead-in, plays the transition, runs the
 * callback and then settles the rating offer, the crosshair and the player's anger, while a plain
 * call goes straight to the transition. SetActiveCameraFollow() is a separate path that drops the
 * camera blend to zero, swaps the player for the prank camera and leaves a second routine to
 * restore the blend.
 */
#include "game/core/game_manager.hpp"

#include <ctime>

#include <fmt/chrono.h>

#include "engine/render/camera.hpp"
#include "game/core/prefs.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player.hpp"
#include "game/player/player_stat.hpp"
#include "game/services/manager_ads.hpp"
#include "game/ui/markers/indicator.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

void GameManager::Describe(engine::Fields<GameManager>& f) {
  f("centerObject", &GameManager::centerObject)("entityManager", &GameManager::entityManager)(
      "transitionAnimator", &GameManager::transitionAnimator)("PrankIndicator", &GameManager::PrankIndicator);
}

LW_REGISTER_COMPONENT(GameManager);

namespace {
// "yyyy-MM-dd HH:mm:ss" in local time.
std::string LocalTimeStamp() { return fmt::format("{:%Y-%m-%d %H:%M:%S}", fmt::localtime(std::time(nullptr))); }
}  // namespace

void GameManager::Start() {
  Super::Start();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayMusic(StringConst::SOUND_BGM);
  if (ManagerAds::ins) ManagerAds::ins->ShowBanner();
  Prefs::SAVE_LAST_TIME_LOGIN(LocalTimeStamp());
}

// A stopped routine never reaches its decrement, so a leftover count would keep later transitions
// from being put away.
void GameManager::OnDisable() {
  fadesPlaying_ = 0;  // deactivation stopped the presentations with their fades
  Super::OnDisable();
}

void GameManager::Update() {
  if (EntityManager* entities = entityManager.Get()) entities->OnUpdate();
}

void GameManager::FadeScreenPrank(Action callback, bool triggerAfter) {
  StartRoutine(IEFadeScreenPrank(std::move(callback), triggerAfter));
}

engine::Routine GameManager::IEFadeScreenPrank(Action callback, bool triggerAfter) {
  if (triggerAfter) {
    // The flag is taken in the same step that sees it free, so two presentations asked for
    // during one lead-in run one after the other instead of side by side.
    while (IsInPrank) co_await engine::NextFrame{};
    SetCenterObjectActive(false);
    IsInPrank = true;
    ++countPrank;
    co_await engine::Seconds{kLeadInSeconds};
  }
  // Presentations share the one transition: it is put away only when the last fade playing ends,
  // so an opening's fade is not cut short by another presentation's closing one.
  if (engine::render::ScreenTransition* transition = transitionAnimator.Get()) {
    transition->gameObject().SetActive(true);
    transition->Play();
  }
  // Two overlapping fades count 1, 2; the first to end brings it to 1 and leaves the transition
  // active, the second brings it to 0 and hides it.
  ++fadesPlaying_;
  co_await engine::Seconds{kTransitionSeconds};
  if (--fadesPlaying_ == 0)
    if (engine::render::ScreenTransition* transition = transitionAnimator.Get()) transition->gameObject().SetActive(false);
  // Runs while IsInPrank is still true for an opening, so a waiting presentation cannot begin
  // before the callback has returned.
  if (callback) callback();
  if (triggerAfter) {
    // Offered at counts 5, 10, 15 and so on, until a rating is saved.
    if (IsRatingTurn(countPrank) && !Prefs::SAVE_RATE())
      if (UIManager* ui = UIManager::Instance()) ui->ToggleUI(UIType::Rate, true);
    // Lets the next waiting opening through when it tests the flag again on a later frame.
    IsInPrank = false;
    SetCenterObjectActive(true);
    if (EntityManager* entities = entityManager.Get())
      if (Player* player = entities->player.Get())
        if (PlayerStat* stat = player->playerStat.Get()) stat->SetAngry(stat->angry() + kPrankAnger);
  }
}

void GameManager::SetCenterObjectActive(bool active) {
  if (engine::GameObject* crosshair = centerObject.Get()) crosshair->SetActive(active);
}

engine::render::CameraBrain* GameManager::cameraBrain() {
  // The lookup is repeated on later calls until a main camera with a brain is found, so callers
  // must accept null.
  if (!cameraBrain_)
    if (engine::render::Camera* cam = engine::render::Camera::main())
      cameraBrain_ = cam->GetComponent<engine::render::CameraBrain>();
  return cameraBrain_.Get();
}

void GameManager::SetActiveCameraFollow(engine::GameObject* camera, bool active) {
  // Zero has to be in place before the camera is switched, or the change would glide instead of
  // cut.
  if (engine::render::CameraBrain* brain = cameraBrain()) brain->defaultBlend = 0.f;
  if (camera) camera->SetActive(active);
  if (EntityManager* entities = entityManager.Get())
    if (Player* player = entities->player.Get()) {
      player->SetEnableInput(!active);
      if (engine::GameObject* model = player->renderableObject.Get()) model->SetActive(!active);
    }
  if (UIManager* ui = UIManager::Instance()) ui->ToggleAllUI(!active);
  ResetCameraBlend();
}

void GameManager::ResetCameraBlend() { StartRoutine(IEResetCameraBlend()); }

engine::Routine GameManager::IEResetCameraBlend() {
  // Restoring the blend at once would undo the zero within the same call, before the frame's
  // camera switch had used it.
  co_await engine::EndOfFrame{};
  if (engine::render::CameraBrain* brain = cameraBrain()) brain->defaultBlend = kPrankCameraBlend;
}

}  // namespace game
