/*
 * Two scene components poll the current input system every frame: one moves its object from a
 * joystick, the other turns named button presses into effects. In the director, Update hands each
 * pressed name to Pressed, which flips stored state or starts a routine, and then advances the
 * fuse itself. Targets are references resolved at the moment of use, so an unset one skips its
 * effect.
 */
#include "engine/render/demo/demo_components.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input_system.hpp"

namespace engine::render::demo {

LW_REGISTER_COMPONENT(DemoWalker);
LW_REGISTER_COMPONENT(DemoDirector);

void DemoWalker::Update() {
  input::InputSystem* in = input::InputSystem::Current();
  if (!in) return;
  const glm::vec2 stick = in->Joystick(joystick).Direction();
  if (stick == glm::vec2(0.f)) return;
  glm::vec3 forward = transform().forward();
  forward.y = 0;
  // A heading straight up or down leaves nothing on the floor plane, and normalizing a near-zero
  // vector would yield NaN.
  if (glm::length(forward) < 1e-4f) return;
  forward = glm::normalize(forward);
  const glm::vec3 right{forward.z, 0.f, -forward.x};
  glm::vec3 p = transform().position() + (forward * stick.y + right * stick.x) * speed *
                                             static_cast<float>(gameObject().world().time().deltaTime);
  // Each axis is clamped by itself, so a walker pushed diagonally into an edge slides along it.
  p.x = std::clamp(p.x, bounds.x, bounds.z);
  p.z = std::clamp(p.z, bounds.y, bounds.w);
  transform().SetPosition(p);
}

void DemoDirector::Update() {
  input::InputSystem* in = input::InputSystem::Current();
  if (!in) return;
  for (const char* b : {"jump", "hand", "attack", "eat", "close", "target", "throw", "spray", "drop", "pee"})
    if (in->GetButtonDown(b)) Pressed(b);
  if (fuseLit_) {
    // The fuse burns away while lit.
    fuseTime_ += static_cast<float>(gameObject().world().time().deltaTime);
    // Starts at 0.05 and gains 0.2 a second: 0.45 after 2 s, held at 0.9 from 4.25 s on.
    if (MeshRenderer* r = fuse.Get()) r->material()->SetFloat("_FadeAmount", std::min(0.9f, 0.05f + fuseTime_ * 0.2f));
  }
}

Routine DemoDirector::IETransition() {
  GameObject* t = transition.Get();
  if (!t) co_return;
  // Off first, so that an object already active still goes through a fresh activation.
  t->SetActive(false);
  t->SetActive(true);
  co_await Seconds(1.0);
  // The screen is covered: this is where a camera would cut.
  co_await Seconds(0.2);
  // The object may have been destroyed during the 1.2 s of waiting, so the reference is resolved
  // again instead of reusing t.
  if (GameObject* again = transition.Get()) again->SetActive(false);
}

void DemoDirector::Pressed(const std::string& b) {
  if (b == "jump") {
    if (ParticleSystem* ps = burst.Get()) ps->Play();
  } else if (b == "hand") {
    if (HighlightEffect* h = highlight.Get()) h->SetHighlighted(!h->highlighted);
  } else if (b == "attack" || b == "eat") {
    FloatingNumber* numbers = (b == "attack" ? damageNumbers : healNumbers).Get();
    Transform* at = numbersAt.Get();
    // Attacks show 20, 25, 30, then 20 again; hits_ advances only when a number is spawned.
    if (numbers && at)
      numbers->Spawn(at->position() + glm::vec3(0, 1.2f, 0),
                     static_cast<float>(b == "attack" ? 20 + 5 * (hits_++ % 3) : 15), at);
  } else if (b == "close") {
    StartRoutine(IETransition());
  } else if (b == "target") {
    if (VirtualCamera* v = overview.Get()) {
      overviewRaised_ = !overviewRaised_;
      v->priority = overviewRaised_ ? 20 : 5;
    }
  } else if (b == "throw") {
    if (MeshRenderer* r = swapRenderer.Get()) {
      // Swap the whole array, the way a skin change does.
      std::vector<std::shared_ptr<Material>> next;
      if (!swapped_) {
        // Captured at every swap in, so swapping back restores whatever array was in place just
        // before.
        original_ = r->sharedMaterials();
        for (const std::string& n : swapMaterials) next.push_back(MaterialLibrary::Get(n));
      } else {
        next = original_;
      }
      r->SetMaterials(next);
      swapped_ = !swapped_;
    }
  } else if (b == "spray") {
    if (MeshRenderer* r = fuse.Get()) {
      fuseLit_ = !fuseLit_;
      // Reset on both toggles, so a fuse lit again burns from the start.
      fuseTime_ = 0.f;
      Material* m = r->material();
      if (fuseLit_) {
        m->EnableKeyword("GLOW_ON");
      } else {
        m->DisableKeyword("GLOW_ON");
        m->SetFloat("_FadeAmount", 0.f);
      }
    }
  } else if (b == "drop") {
    if (SkinnedMeshRenderer* h = hand.Get()) {
      const int i = h->sharedMesh() ? h->sharedMesh()->GetBlendShapeIndex("Close_1") : -1;
      h->SetBlendShapeWeight(i, h->GetBlendShapeWeight(i) > 50.f ? 0.f : 100.f);
    }
  } else if (b == "pee") {
    GameObject* p = puddle.Get();
    Transform* w = walker.Get();
    if (p && w) {
      glm::vec3 at = w->position() + w->forward() * 1.2f;
      at.y = 0.01f;
      p->transform().SetPosition(at);
      p->SetActive(true);
    }
  }
}

}  // namespace engine::render::demo
