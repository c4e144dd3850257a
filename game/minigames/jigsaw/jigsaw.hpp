#pragma once
// The jigsaw table, a seat: sitting down shows the pieces whole in their slots, and half a second
// later they jump apart over the table. The player drags a piece with the pointer; let go within
// 0.14 m of its own slot while nothing else lies in that slot, it slides home. A finished
// picture plays the confetti and a second later a new picture, drawn at random, comes apart.
// Standing up pays 25 money and 3 experience for every picture finished while seated.
#include <vector>

#include "engine/core/not_copied.hpp"
#include "engine/core/random.hpp"
#include "engine/core/routine.hpp"
#include "engine/render/particle_system.hpp"
#include "game/props/seats/sit_pos.hpp"

namespace engine::physics {
class Collider;
}

namespace game {

class JigsawPiece;

// One slot: a trigger volume at its piece's home. A shape of the layer "Interacable" inside it
// (another piece lying there) keeps its piece from sliding home.
class JigSawTable final : public engine::Component {
  LW_COMPONENT(JigSawTable, engine::Component)

 public:
  bool canMatch = true;
  std::vector<engine::Ref<engine::physics::Collider>> listColliderEnter;

  void OnTriggerEnter(engine::physics::Collider& other) override;
  void OnTriggerExit(engine::physics::Collider& other) override;
};

class JigsawPiece final : public engine::Component {
  LW_COMPONENT(JigsawPiece, engine::Component)

 public:
  static constexpr float kMatchDistance = 0.14f;  // m from its slot at the release
  static constexpr float kSlideSeconds = 1.f;
  static constexpr float kStraightenSeconds = 0.2f;

  engine::Ref<engine::render::ParticleSystem> correctParticle;  // scene: played on arrival home
  float yOffsetWhenDrag = 0.12f;                                // m: the lift while dragged
  float defaultSpeed = 30.f;                                    // per s: the drag's follow rate

  // ---- State ----
  glm::vec3 offSet{0.f};  // piece minus pointer at the press
  float zCoord = 0.f;     // the piece's screen depth at the press
  float defaultY = 0.f;   // the piece's height when it started
  bool isMoving = false;  // dragged
  float speed = 30.f;
  engine::Ref<JigSawTable> truePos;  // its slot
  bool isMatched = false;            // home

  static void Describe(engine::Fields<JigsawPiece>& f);

  void Start() override;
  void Update() override;
  // The pointer's press, drag and release on the piece, at a screen point (px from the bottom left).
  void OnPointerPress(glm::vec2 screen);
  void OnPointerMove(glm::vec2 screen) { pointer_ = screen; }
  void OnPointerRelease();
  void SetActiveRigidBody(bool active);
  glm::vec3 GetMouseWorldPos() const;
  void SetPuzzleMat(const std::string& material);
  void Reset() { isMatched = false; }
  // Whether a release here would send the piece home.
  bool WouldMatch() const;

 private:
  glm::vec2 pointer_{0.f};
};

class Jigsaw final : public SitPos {
  LW_COMPONENT(Jigsaw, SitPos)

 public:
  static constexpr int kMoneyPerPicture = 25;
  static constexpr int kExperiencePerPicture = 3;
  static constexpr float kShuffleSeconds = 0.5f;

  engine::Ref<engine::GameObject> pieces;                // scene: every piece, shown while seated
  std::vector<engine::Ref<JigsawPiece>> pieceList;       // scene: piece i belongs to slot i
  std::vector<engine::Ref<JigSawTable>> pieceTableList;  // scene: the slots
  std::vector<std::string> puzzleMat;                    // scene: the pictures' materials
  std::vector<engine::Ref<engine::render::ParticleSystem>> listConfettiEffect;  // scene

  // ---- State ----
  std::vector<glm::vec3> listAvailablePos;  // the 30 scatter points, local
  int countMatched = 0;                     // pictures finished since sitting down
  int countPuzzleMatch = 0;                 // pieces home in the picture
  int currentPuzzle = 0;

  static void Describe(engine::Fields<Jigsaw>& f);

  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void Use() override;
  void GetListAvailablePos();
  void SetPuzzleMat();
  void OnPuzzleMatch();
  // The picture `id`: the table's own moves end, the pieces go back whole into their slots and
  // come apart again half a second later.
  void LoadPuzzle(int id);
  void ShufferPuzzle();
  bool isSeated() const { return seated_; }

 private:
  void OnSit();
  void OnStandUp();
  void KillTableTweens();
  engine::Routine IEStart();
  engine::Routine IEShufflePuzzle(float time);
  engine::Routine IEReload();
  JigsawPiece* PieceUnder(glm::vec2 screen) const;

  // The table's draws (the pictures, the scatter) are its own: they do not shift the game's.
  engine::Random random_{0x4A494753};
  bool seated_ = false;
  engine::Ref<JigsawPiece> dragged_;
  int draggingPointer_ = -1;
};

}  // namespace game
