/*
 * Leads the player through hints in order: walking far enough ends step 0, the jump button ends
 * step 1 and a pick-up message ends step 2. Update polls for the first two, while the listener
 * added in OnEnable waits for the third.
 */
#include "game/ui/quest/tutorial_steps.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input_system.hpp"
#include "engine/quest/message_system.hpp"
#include "game/core/interaction/interaction_rules.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

LW_REGISTER_COMPONENT(TutorialSteps);

void TutorialSteps::OnEnable() {
  Super::OnEnable();
  step = 0;
  // Each enabling starts over and measures the walk from where the player stands now.
  if (engine::Transform* p = player.Get()) from_ = p->position();
  engine::Log().info("tutorial: step 0, the movement hint");
  // Any pick-up: the message of "Nhặt:" + item, with every item.
  const std::optional<QuestMessage> pick = ParseQuestMessage(QuestText::Pick(""));
  engine::quest::Messages(gameObject().world())
      .AddListener(*this, pick ? pick->message : std::string(), "", [this](const engine::quest::MessageArgs&) {
        // Pick-ups made during earlier steps do not count.
        if (step == 2) Show(kClosingStep);
      });
}

void TutorialSteps::OnDisable() {
  engine::quest::Messages(gameObject().world()).RemoveListeners(*this);
  Super::OnDisable();
}

void TutorialSteps::Update() {
  if (step == 0) {
    engine::Transform* p = player.Get();
    glm::vec3 walked = p ? p->position() - from_ : glm::vec3(0.f);
    // Height is dropped so that jumping or falling does not count: a move of (3, 5, 4) measures 5.
    walked.y = 0.f;
    if (glm::length(walked) >= moveDistance) Show(1);
  } else if (step == 1) {
    engine::input::InputSystem* input = engine::input::InputSystem::Find(gameObject().world());
    if (input && input->GetButtonDown(jumpButton)) Show(2);
  }
}

void TutorialSteps::Show(int next) {
  // Stored before the interface check, so the steps advance even without a UIManager.
  step = next;
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  if (next == 1) {
    // The display the overlay fades in is shown from here on.
    ui->ToggleTopUI(true);
    ui->ToggleGamePlayUI(true);
  }
  engine::Log().info("tutorial: step {}",
                     next == kClosingStep ? std::string("closing, the display back") : std::to_string(next));
  ui->ToggleTutUI(next);
}

}  // namespace game
