/*
 * Carries a plot from bare soil to harvest. InteractWith lets the base step trigger planting,
 * StartPlanting starts the countdown routine, and that routine changes models until it calls Ripe.
 * Ripe hooks Collect to the carry action of the produce, and the last Collect leads to RemovePlot,
 * which destroys the plot. IsPlanting and currentPlantModel together keep a plot in use from
 * taking another pack.
 */
#include "game/props/garden/plant.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween.hpp"
#include "game/core/string_const.hpp"
#include "game/core/utils.hpp"
#include "game/player/player_audio.hpp"
#include "game/props/garden/agri_product.hpp"
#include "game/ui/texts/loading_multiple_strings.hpp"

namespace game {

LW_REGISTER_COMPONENT(Plant);

namespace {
// Gives null for an index outside the list and for an empty entry, so callers can skip a stage
// that has no model.
engine::GameObject* PlantStageModel(const std::vector<engine::Ref<engine::GameObject>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].Get() : nullptr;
}
}  // namespace

void Plant::Describe(engine::Fields<Plant>& f) {
  f("listProcessPlant", &Plant::listProcessPlant)("timeCanvas", &Plant::timeCanvas)("timeFill", &Plant::timeFill)(
      "timeText", &Plant::timeText)("listAgriProduct", &Plant::listAgriProduct)("playerAudio", &Plant::playerAudio)(
      "totalTime", &Plant::totalTime);
}

void Plant::RegisterMethods(engine::MethodBuilder<Plant>& m) {
  // The cast picks the overload without arguments; the bare name would be ambiguous.
  m.Method("StartPlanting", static_cast<void (Plant::*)()>(&Plant::StartPlanting)).Method("Ripe", &Plant::Ripe);
}

// The comparisons are strict, so an exact third still belongs to the earlier stage. With a total
// of 600, 400 left gives 0, 399 gives 2, 200 still gives 2 and 199 gives 3.
int Plant::WantedStage(int remaining, int total) {
  // Compared as remaining * 3 against total (and 2 * total), so thirds need no rounding.
  if (remaining * 3 < total) return 3;
  if (remaining * 3 < 2 * total) return 2;
  return 0;
}

void Plant::Start() {
  InteractableObject::Start();
  numberProduct = static_cast<int>(listAgriProduct.size());
}

void Plant::PlayPop() {
  if (PlayerAudio* voice = playerAudio.Get()) voice->PlayAudio(StringConst::SOUND_PLANT_UP);
}

void Plant::InteractWith(InteractableObject* interactableObject, Action releaseAfterDone, Action, Action) {
  // A plot that is growing or no longer bare takes nothing, and none of the callbacks runs.
  if (IsPlanting || currentPlantModel != 0 || !interactableObject) return;
  // The base gets no callbacks because the release is done here. It must run before Respawn: a
  // seed pack checks its remaining seeds there, so a seed spent during this call has to be counted
  // already.
  InteractableObject::InteractWith(interactableObject, nullptr, nullptr, nullptr);
  if (releaseAfterDone) releaseAfterDone();
  interactableObject->Respawn();
}

void Plant::StartPlanting() {
  StartPlanting(totalTime);
  SendMissionMessage(QuestText::Plant(name()));
}

void Plant::StartPlanting(int time) {
  IsPlanting = true;
  engine::Log().info("plot {}: planted, ripe in {} s", name(), time);
  StartRoutine(IEPlant(time));
  if (engine::GameObject* bare = PlantStageModel(listProcessPlant, 0)) bare->SetActive(false);
  if (engine::GameObject* seedling = PlantStageModel(listProcessPlant, 1)) seedling->SetActive(true);
  currentPlantModel = 1;
  if (engine::GameObject* canvas = timeCanvas.Get()) canvas->SetActive(true);
}

void Plant::ShowTime(int remaining) {
  if (engine::ui::Text* label = timeText.Get()) label->text = Utils::SecondToMinute(remaining);
  // The bar is measured against totalTime, not against the time passed to StartPlanting. With a
  // totalTime of 600, 450 left gives 150 / 600 = 0.25. A total of zero shows a full bar instead of
  // dividing by zero.
  if (engine::ui::Image* fill = timeFill.Get())
    fill->fillAmount = totalTime > 0 ? static_cast<float>(totalTime - remaining) / static_cast<float>(totalTime) : 1.f;
}

engine::Routine Plant::IEPlant(int time) {
  int remaining = time;
  ShowTime(remaining);
  // Each second is counted from the planting, so the frames' rounding does not add up.
  double tick = gameObject().world().time().time;
  while (remaining > 0) {
    tick += 1.0;
    // A late wake-up shortens the next wait: if the routine resumes at 10.02 for tick 10, the next
    // tick is 11 and the wait is 0.98 s.
    co_await engine::Seconds{tick - gameObject().world().time().time};
    --remaining;
    ShowTime(remaining);
    const int wanted = WantedStage(remaining, totalTime);
    // 0 asks for no change, and the comparison with the current model keeps the stretch from
    // starting again every second within the same stage.
    if (wanted != 0 && currentPlantModel != wanted) {
      ChangeStage(wanted - 1, wanted);
      currentPlantModel = wanted;
    }
  }
  Ripe();
}

void Plant::ChangeStage(int from, int to) {
  PlayPop();
  engine::GameObject* outgoing = PlantStageModel(listProcessPlant, from);
  engine::Ref<engine::GameObject> next(PlantStageModel(listProcessPlant, to));
  // With nothing to stretch, the next model appears at once.
  if (!outgoing) {
    if (engine::GameObject* n = next.Get()) n->SetActive(true);
    return;
  }
  engine::Ref<engine::GameObject> old(outgoing);
  // Both models are held by Ref, since either may be gone when the stretch ends.
  engine::tween::ScaleY(outgoing->transform(), kStageStretch, kStageTweenSeconds).OnComplete([old, next] {
    if (engine::GameObject* o = old.Get()) o->SetActive(false);
    if (engine::GameObject* n = next.Get()) n->SetActive(true);
  });
}

void Plant::Ripe() {
  if (engine::GameObject* canvas = timeCanvas.Get()) canvas->SetActive(true);
  if (engine::ui::Image* fill = timeFill.Get()) fill->fillAmount = 1.f;
  if (engine::ui::Text* label = timeText.Get())
    if (LoadingMultipleStrings* strings = LoadingMultipleStrings::Instance())
      strings->GetTranslatedString(label, "Harvest", "", -1);
  PlayPop();
  // After a planting, currentPlantModel is not 0, so the plot still refuses a pack although
  // IsPlanting is now false.
  IsPlanting = false;
  engine::Log().info("plot {}: ripe", name());
  for (int i = 0; i < 4; ++i)
    if (engine::GameObject* model = PlantStageModel(listProcessPlant, i)) model->SetActive(false);
  engine::GameObject* nearly = PlantStageModel(listProcessPlant, 3);
  engine::Ref<Plant> self(this);
  // Shared by the two endings below: run at once when there is no nearly ripe model, or after that
  // model's stretch. Produce gets its size and its link to Collect only here.
  auto ripen = [self] {
    Plant* p = self.Get();
    if (!p) return;
    if (engine::GameObject* model = PlantStageModel(p->listProcessPlant, 3)) model->SetActive(false);
    if (engine::GameObject* ripe = PlantStageModel(p->listProcessPlant, 4)) ripe->SetActive(true);
    p->currentPlantModel = 4;
    engine::Random& random = p->gameObject().world().random();
    for (const auto& ref : p->listAgriProduct) {
      AgriProduct* produce = ref.Get();
      if (!produce) continue;
      // The Ref lets produce outlive its plot: carried after the plot is gone, it calls nothing.
      produce->OnCarryAction = [self] {
        if (Plant* plot = self.Get()) plot->Collect();
      };
      // The draw is 0 to 99: 0 to 4 gives BIG (5 %), 5 to 19 gives MEDIUM (15 %) and the rest
      // SMALL (80 %).
      const int u = random.Range(0, 100);
      produce->SetSize(u < 5 ? AgriSize::BIG : u < 20 ? AgriSize::MEDIUM : AgriSize::SMALL);
    }
  };
  if (!nearly) {
    ripen();
    return;
  }
  nearly->SetActive(true);
  engine::tween::ScaleY(nearly->transform(), kStageStretch, kStageTweenSeconds).OnComplete(ripen);
}

// Called once per carry action. With three produce, the first two calls only count down and the
// third begins the removal.
void Plant::Collect() {
  --numberProduct;
  if (numberProduct > 0) return;
  engine::GameObject* ripe = PlantStageModel(listProcessPlant, 4);
  // Here the ripe model is itself the produce just taken, so it must not be shrunk along with the
  // plot.
  if (ripe && ripe->GetComponent<AgriProduct>()) {
    RemovePlot();
    return;
  }
  if (!ripe) {
    RemovePlot();
    return;
  }
  engine::Ref<Plant> self(this);
  engine::tween::Scale(ripe->transform(), 0.f, kWitherSeconds).OnComplete([self] {
    if (Plant* p = self.Get()) p->RemovePlot();
  });
}

void Plant::RemovePlot() {
  // Produce taken from the plot (the ripe model itself when it is the produce) may still hang
  // under it while the hands close on it: it leaves the plot first, so nothing held goes with it.
  for (const auto& ref : listAgriProduct)
    if (AgriProduct* produce = ref.Get(); produce && produce->transform().IsChildOf(&transform()))
      if (produce->OnHand || produce->InUse) produce->transform().SetParent(nullptr, true);
  // Unlike the loop above, this does not ask whether the produce is held: the plot is removed only
  // after its produce was taken.
  if (engine::GameObject* ripe = PlantStageModel(listProcessPlant, 4))
    if (auto* produce = ripe->GetComponent<AgriProduct>(); produce && ripe->transform().IsChildOf(&transform()))
      ripe->transform().SetParent(nullptr, true);
  engine::Log().info("plot {}: harvested", name());
  engine::Ref<Plant> self(this);
  // The Ref is passed as a parameter because a coroutine keeps its parameters in its own frame,
  // while a capture would die with this temporary lambda. Waiting for the end of the frame lets
  // the callbacks that led here return before the plot is destroyed.
  StartRoutine([](engine::Ref<Plant> plot) -> engine::Routine {
    co_await engine::EndOfFrame{};
    if (Plant* p = plot.Get()) p->gameObject().world().Destroy(&p->gameObject());
  }(self));
}

}  // namespace game
