/*
 * Runs a seat where the player rebuilds a picture from loose pieces. Jigsaw::Update turns pointer
 * events into press, move and release calls on a single held piece, and the piece follows the
 * pointer in its own Update. On release the piece asks its slot whether it may go home, and its
 * arrival is announced over the Observer bus, where the table counts it. A full count leads
 * through IEReload, LoadPuzzle and IEStart to the next shuffle. The routines and tweens both move
 * the pieces, so LoadPuzzle has to end them before it places anything.
 */
#include "game/minigames/jigsaw/jigsaw.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input_system.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/pitch_yaw_controller.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/observer.hpp"
#include "game/core/observer_key.hpp"
#include "game/core/prefs.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/string_const.hpp"
#include "game/player/player.hpp"
#include "game/player/player_interaction.hpp"
#include "game/ui/fly/fly_exp.hpp"
#include "game/ui/fly/fly_money.hpp"

namespace game {

LW_REGISTER_COMPONENT(JigSawTable);
LW_REGISTER_COMPONENT(JigsawPiece);
LW_REGISTER_COMPONENT(Jigsaw);

namespace {
// The layer of the pieces' shapes, as the table's scene names it.
const engine::NamedLayer kPieceLayer{"Interacable"};

// With no sound manager the call does nothing, so the play itself never depends on sound.
void PlayJigsawSound(std::string_view sound) {
  if (SoundManager* s = SoundManager::Instance()) s->PlaySoundFx(sound, false);
}
}  // namespace

// ---- Slot ----

void JigSawTable::OnTriggerEnter(engine::physics::Collider& other) {
  if (other.gameObject().layer() != kPieceLayer.index()) return;
  engine::Ref<engine::physics::Collider> ref(&other);
  if (std::find(listColliderEnter.begin(), listColliderEnter.end(), ref) == listColliderEnter.end())
    listColliderEnter.push_back(ref);
  canMatch = false;
}

void JigSawTable::OnTriggerExit(engine::physics::Collider& other) {
  // A collider that no longer resolves can't leave by its own exit event. It is swept out here as
  // well, because one stale entry would keep the list from emptying and canMatch from returning to
  // true.
  std::erase(listColliderEnter, engine::Ref<engine::physics::Collider>(&other));
  std::erase_if(listColliderEnter, [](const engine::Ref<engine::physics::Collider>& c) { return !c.Get(); });
  if (listColliderEnter.empty()) canMatch = true;
}

// ---- Piece ----

void JigsawPiece::Describe(engine::Fields<JigsawPiece>& f) {
  f("correctParticle", &JigsawPiece::correctParticle)("yOffsetWhenDrag", &JigsawPiece::yOffsetWhenDrag)(
      "defaultSpeed", &JigsawPiece::defaultSpeed);
}

void JigsawPiece::Start() {
  // The drag height is measured from this one reading, not from where the piece lies when it is
  // picked up. A piece lifted off another one is therefore carried at the same level as the rest.
  defaultY = transform().position().y;
  speed = defaultSpeed;
}

// Gravity and the kinematic flag always change together. An active body falls and collides, while
// an inactive one is left to the tweens, the drag and SetPosition, which would otherwise compete
// with the simulation for the transform.
void JigsawPiece::SetActiveRigidBody(bool active) {
  if (auto* body = GetComponent<engine::physics::Rigidbody>()) {
    body->useGravity = active;
    body->isKinematic = !active;
  }
}

// Finds the point on the pointer's ray that lies at the depth stored at the press. Without a main
// camera it answers the piece's own position, so the offset taken in OnPointerPress becomes zero.
glm::vec3 JigsawPiece::GetMouseWorldPos() const {
  engine::render::Camera* camera = engine::render::Camera::main();
  if (!camera) return transform().position();
  glm::vec2 screen = pointer_;
  if (engine::input::InputSystem* input = engine::input::InputSystem::Find(gameObject().world())) {
    const glm::vec2 size = input->frame().screenSize;
    // A pointer dragged outside the window counts as being on the nearest edge, which keeps the
    // piece within view.
    screen = glm::clamp(screen, glm::vec2(0.f), size);
  }
  const auto ray = camera->ScreenPointToRay(screen);
  const glm::vec3 forward = camera->transform().forward();
  const float along = glm::dot(ray.direction, forward);
  // The ray is stretched until its travel along the view direction equals zCoord: a depth of 1.2
  // with along at 0.8 gives t = 1.5. A ray almost square to the view, or pointing backwards, gives
  // 0 instead of a division by a tiny or negative number.
  const float t = along > 1e-5f ? zCoord / along : 0.f;
  return ray.origin + ray.direction * t;
}

void JigsawPiece::OnPointerPress(glm::vec2 screen) {
  if (isMatched) return;
  pointer_ = screen;
  PlayJigsawSound(StringConst::SOUND_PICK_UP);
  // The body has to stop simulating before the piece is straightened and dragged, or physics would
  // go on turning and pulling it.
  SetActiveRigidBody(false);
  engine::tween::LocalRotate(transform(), glm::vec3(0.f), kStraightenSeconds);
  isMoving = true;
  if (engine::render::Camera* camera = engine::render::Camera::main())
    zCoord = camera->WorldToScreenPoint(transform().position()).z;
  // Needs pointer_ and zCoord from this same press, so it comes last. Keeping the difference stops
  // the piece from jumping to centre itself under the pointer: a piece at x = 1.0 grabbed at 0.9
  // stays 0.1 ahead of the pointer.
  offSet = transform().position() - GetMouseWorldPos();
}

void JigsawPiece::Update() {
  if (!isMoving || isMatched) return;
  const glm::vec3 pointer = GetMouseWorldPos();
  // Only x and z follow the pointer; the height is fixed at the lift above defaultY.
  const glm::vec3 target(pointer.x + offSet.x, defaultY + yOffsetWhenDrag, pointer.z + offSet.z);
  // The share of the remaining distance covered in this frame. At speed 30 a frame of 1/60 s
  // covers half of it, and a frame of 0.05 s would give 1.5, which the clamp cuts to 1 so that the
  // piece lands on the target and does not overshoot.
  const float f = glm::clamp(speed * static_cast<float>(gameObject().world().time().deltaTime), 0.f, 1.f);
  transform().SetPosition(glm::mix(transform().position(), target, f));
}

bool JigsawPiece::WouldMatch() const {
  const JigSawTable* slot = truePos.Get();
  // The distance is measured in three dimensions, so the lift uses up part of it. With the slot at
  // the piece's starting height and the full lift of 0.12 m, about 0.07 m is left sideways, since
  // 0.14² − 0.12² is about 0.07².
  return slot && slot->canMatch && glm::distance(transform().position(), slot->transform().position()) < kMatchDistance;
}

// Judges the piece by where it is at this moment, not by where the pointer is; the two can differ
// because the drag trails behind.
void JigsawPiece::OnPointerRelease() {
  if (isMatched) return;
  isMoving = false;
  PlayJigsawSound(StringConst::SOUND_PUT_DOWN);
  if (!WouldMatch()) {
    SetActiveRigidBody(true);
    return;
  }
  // Set before the slide begins, so that a press during that second is refused and the piece can't
  // be pulled away or counted twice.
  isMatched = true;
  SetActiveRigidBody(false);
  PlayJigsawSound(StringConst::SOUND_MATCH_PIECE);
  // The slide may outlast the piece, so the callback holds a reference that it checks again on
  // arrival.
  engine::Ref<JigsawPiece> self(this);
  engine::tween::Move(transform(), truePos->transform().position(), kSlideSeconds).OnComplete([self] {
    JigsawPiece* piece = self.Get();
    if (!piece) return;
    if (engine::render::ParticleSystem* fx = piece->correctParticle.Get()) fx->Play();
    // Sent on arrival and not on release, so the table counts the last piece only once it is
    // visibly in place.
    if (Observer* bus = Observer::Instance()) bus->Notify(ObserverKey::PuzzleMatch);
  });
}

void JigsawPiece::SetPuzzleMat(const std::string& material) {
  auto* renderer = GetComponent<engine::render::MeshRenderer>();
  std::shared_ptr<engine::render::Material> picture = engine::render::MaterialLibrary::Find(material);
  if (!renderer || !picture) {
    engine::Log().error("jigsaw piece {}: no picture {} to show", gameObject().name(), material);
    return;
  }
  renderer->SetSharedMaterial(picture);
}

// ---- Table ----

void Jigsaw::Describe(engine::Fields<Jigsaw>& f) {
  // OnSit and OnStandUp use pieces without testing it, so the scene has to provide it.
  f.Required("pieces", &Jigsaw::pieces);
  f("pieceList", &Jigsaw::pieceList)("pieceTableList", &Jigsaw::pieceTableList)("puzzleMat", &Jigsaw::puzzleMat)(
      "listConfettiEffect", &Jigsaw::listConfettiEffect);
}

void Jigsaw::Start() {
  // With no pictures the index is 0 and nothing is drawn; SetPuzzleMat checks for the empty list
  // before it uses the index.
  currentPuzzle = puzzleMat.empty() ? 0 : random_.Range(0, static_cast<int>(puzzleMat.size()));
  SitPos::Start();
  if (Observer* bus = Observer::Instance()) bus->AddObserver(ObserverKey::PuzzleMatch, this, &Jigsaw::OnPuzzleMatch);
}

void Jigsaw::OnDestroy() {
  // Takes back the registration made in Start with the same key, object and method, so the bus
  // does not go on calling a destroyed table.
  if (Observer* bus = Observer::InstanceIfAlive())
    bus->RemoveObserver(ObserverKey::PuzzleMatch, this, &Jigsaw::OnPuzzleMatch);
  SitPos::OnDestroy();
}

// Refuses during a prank, as a gorilla, or when the player already sits. Otherwise InUse stays set
// until OnStandUp clears it.
void Jigsaw::Use() {
  if (GameManager* manager = GameManager::InstanceIfAlive(); manager && manager->IsInPrank) return;
  Player* player = ScenePlayer();
  if (!player || player->isGorilla() || player->IsSitting) return;
  InUse = true;
  engine::Ref<Jigsaw> self(this);
  player->SitDown(
      sitPos1.Get(), sitPos2.Get(),
      [self] {
        if (Jigsaw* table = self.Get()) table->OnSit();
      },
      [self] {
        if (Jigsaw* table = self.Get()) table->OnStandUp();
      },
      true, false);
  engine::Log().info("seat {}: taken by the player", name());
}

void Jigsaw::GetListAvailablePos() {
  // Cleared first, because every sitting fills the list again: 5 × 2 × 3 gives 30 points.
  listAvailablePos.clear();
  for (const float x : {-0.4f, -0.2f, 0.f, 0.2f, 0.4f})
    for (const float y : {-0.52f, -0.36f})
      for (const float z : {0.f, 0.025f, 0.05f}) listAvailablePos.emplace_back(x, y, z);
}

void Jigsaw::SetPuzzleMat() {
  const std::string picture = puzzleMat.empty() ? std::string() : puzzleMat[static_cast<size_t>(currentPuzzle)];
  for (size_t i = 0; i < pieceList.size(); ++i) {
    JigsawPiece* piece = pieceList[i].Get();
    if (!piece) continue;
    if (!picture.empty()) piece->SetPuzzleMat(picture);
    // Pairs piece and slot by index. A piece beyond the end of the slot list gets an empty
    // reference, and WouldMatch then refuses it.
    piece->truePos = i < pieceTableList.size() ? pieceTableList[i] : engine::Ref<JigSawTable>();
    piece->Reset();
  }
}

void Jigsaw::OnSit() {
  seated_ = true;
  pieces->SetActive(true);
  // The scatter points must be ready before IEStart reaches its shuffle, which copies them.
  GetListAvailablePos();
  countPuzzleMatch = 0;
  SetPuzzleMat();
  StartRoutine(IEStart());
  Player* player = ScenePlayer();
  // The table is fully set up by now, so a missing player costs only the hand and camera changes
  // below.
  if (!player) return;
  if (PlayerInteraction* hands = player->playerInteraction()) hands->SetActiveHandModel(false);
  // The seated view looks down on the table as steeply as it can: the drag keeps a piece at its
  // depth on screen, so a level view would move it along the view's depth only.
  engine::render::PitchYawController* view = player->cameraPitch.Get();
  if (!view) return;
  const float down = view->pitchMax;
  engine::Ref<engine::render::PitchYawController> ref(view);
  engine::tween::Float(view->pitch, down, kShuffleSeconds, [ref](float v) {
    if (engine::render::PitchYawController* p = ref.Get()) p->SetPitch(v);
  }).SetTarget(view);
}

engine::Routine Jigsaw::IEStart() {
  co_await engine::Seconds{0.5};
  ShufferPuzzle();
}

void Jigsaw::ShufferPuzzle() { StartRoutine(IEShufflePuzzle(kShuffleSeconds)); }

engine::Routine Jigsaw::IEShufflePuzzle(float time) {
  // Works on a copy, because the points are used up below and the next picture's shuffle needs the
  // full list again.
  std::vector<glm::vec3> points = listAvailablePos;
  engine::Random& random = random_;
  for (const engine::Ref<JigsawPiece>& ref : pieceList) {
    JigsawPiece* piece = ref.Get();
    if (!piece || points.empty()) continue;
    const size_t i = static_cast<size_t>(random.Range(0, static_cast<int>(points.size())));
    engine::tween::LocalMove(piece->transform(), points[i], time);
    // Removing the drawn point keeps two pieces from being sent to the same place: the first piece
    // draws among 30, the second among 29. Once the points run out, further pieces stay where they
    // are.
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
  }
  PlayJigsawSound(StringConst::SOUND_BREAK_JIGSAW);
  // Waits exactly as long as the moves last, so that gravity takes over after the pieces have
  // reached their points and not on the way.
  co_await engine::Seconds{time};
  for (const engine::Ref<JigsawPiece>& ref : pieceList)
    if (JigsawPiece* piece = ref.Get()) piece->SetActiveRigidBody(true);
}

void Jigsaw::OnPuzzleMatch() {
  PlayJigsawSound(StringConst::SOUND_SCORE);
  ++countPuzzleMatch;
  if (countPuzzleMatch != static_cast<int>(pieceList.size())) return;
  for (const auto& fx : listConfettiEffect)
    if (engine::render::ParticleSystem* p = fx.Get()) p->Play();
  // Must be cleared here, because LoadPuzzle does not touch it and the next picture counts from
  // zero.
  countPuzzleMatch = 0;
  ++countMatched;
  engine::Log().info("jigsaw: picture {} finished, {} since sitting down", currentPuzzle, countMatched);
  PlayJigsawSound(StringConst::SOUND_MATCH_PUZZLE);
  StartRoutine(IEReload());
}

engine::Routine Jigsaw::IEReload() {
  co_await engine::Seconds{1.0};
  // LoadPuzzle stops all of the table's routines, and this one is still running when it is called,
  // so the call has to stay the last step. The draw does not exclude the picture just finished, so
  // the same one can come again.
  LoadPuzzle(puzzleMat.empty() ? 0 : random_.Range(0, static_cast<int>(puzzleMat.size())));
}

void Jigsaw::KillTableTweens() {
  for (const engine::Ref<JigsawPiece>& ref : pieceList)
    if (JigsawPiece* piece = ref.Get()) engine::tween::Kill(piece->transform());
}

void Jigsaw::LoadPuzzle(int id) {
  // Routines and tweens left over from the last picture end first; a late shuffle or slide would
  // drag pieces away from the slots they are about to be placed in.
  StopAllRoutines();
  KillTableTweens();
  for (size_t i = 0; i < pieceList.size() && i < pieceTableList.size(); ++i) {
    JigsawPiece* piece = pieceList[i].Get();
    JigSawTable* slot = pieceTableList[i].Get();
    if (!piece || !slot) continue;
    // Made kinematic before it is placed, so that the piece rests in its slot during the pause and
    // does not fall.
    piece->SetActiveRigidBody(false);
    piece->transform().SetPosition(slot->transform().position());
  }
  currentPuzzle = id;
  // Also clears isMatched on the pieces, without which the finished ones would refuse every press.
  SetPuzzleMat();
  StartRoutine(IEStart());
}

void Jigsaw::OnStandUp() {
  seated_ = false;
  // A piece still in hand gets a normal release before the pieces are hidden, so it is either
  // dropped or sent home and never stays in the dragged state.
  if (JigsawPiece* piece = dragged_.Get()) piece->OnPointerRelease();
  dragged_ = {};
  if (Player* player = ScenePlayer())
    if (PlayerInteraction* hands = player->playerInteraction()) hands->SetActiveHandModel(true);
  pieces->SetActive(false);
  // Three finished pictures, for example, give 75 money and 9 experience.
  const int money = countMatched * kMoneyPerPicture;
  const int experience = countMatched * kExperiencePerPicture;
  engine::Log().info("jigsaw: {} pictures pay {} money and {} experience", countMatched, money, experience);
  // The amount is captured by value and the balance is read inside the callback, so clearing
  // countMatched below does not change the reward, and money earned in the meantime is kept.
  if (FlyMoney* fly = FlyMoney::Instance())
    fly->DoFlyMoney(&transform(), true, money, [money] { Prefs::SAVE_MONEY(Prefs::SAVE_MONEY() + money); });
  if (FlyExp* fly = FlyExp::Instance())
    fly->DoFlyMoney(&transform(), true, experience, [experience] { Prefs::SAVE_XP(Prefs::SAVE_XP() + experience); });
  countMatched = 0;
  InUse = false;
}

JigsawPiece* Jigsaw::PieceUnder(glm::vec2 screen) const {
  engine::render::Camera* camera = engine::render::Camera::main();
  if (!camera) return nullptr;
  engine::physics::PhysicsWorld& physics = engine::physics::PhysicsWorld::Of(gameObject().world());
  const auto ray = camera->ScreenPointToRay(screen);
  const auto hit =
      physics.Raycast(ray.origin, ray.direction, 10.f, kPieceLayer.mask(), engine::physics::TriggerRule::Ignore);
  if (!hit || !hit->collider) return nullptr;
  auto* piece = hit->collider->GetComponent<JigsawPiece>();
  // The shape that was hit may sit on a child object, in which case the piece is found through the
  // body it belongs to.
  if (!piece && hit->rigidbody) piece = hit->rigidbody->GetComponent<JigsawPiece>();
  return piece;
}

void Jigsaw::Update() {
  if (!seated_) return;
  engine::input::InputSystem* input = engine::input::InputSystem::Find(gameObject().world());
  if (!input) return;
  const engine::input::InputFrame& frame = input->frame();
  for (const engine::input::PointerEvent& e : frame.pointers) {
    // The platform counts pixels from the top left; the camera from the bottom left.
    const glm::vec2 screen(e.position.x, frame.screenSize.y - e.position.y);
    // Read again for each event, since one frame can carry both the release of one piece and the
    // press on the next.
    JigsawPiece* held = dragged_.Get();
    switch (e.phase) {
      case engine::input::PointerPhase::Down:
        // One piece at a time: a second finger is ignored while a piece is held, and the id checks
        // below keep its moves and release from reaching that piece.
        if (held) break;
        if (JigsawPiece* piece = PieceUnder(screen); piece && !piece->isMatched) {
          dragged_ = piece;
          draggingPointer_ = e.id;
          piece->OnPointerPress(screen);
        }
        break;
      case engine::input::PointerPhase::Move:
        if (held && e.id == draggingPointer_) held->OnPointerMove(screen);
        break;
      case engine::input::PointerPhase::Up:
        if (held && e.id == draggingPointer_) {
          held->OnPointerMove(screen);
          held->OnPointerRelease();
          dragged_ = {};
          draggingPointer_ = -1;
        }
        break;
    }
  }
}

}  // namespace game
