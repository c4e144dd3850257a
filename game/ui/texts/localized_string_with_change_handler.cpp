/*
 * Keeps a label in step with the current language: while the component is enabled, each new
 * translation goes to UpdateString, which fills in the slots, sets the label and may start a
 * layout rebuild.
 */
#include "game/ui/texts/localized_string_with_change_handler.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect_transform.hpp"

namespace game {

LW_REGISTER_COMPONENT(LocalizedStringWithChangeHandler);

void LocalizedStringWithChangeHandler::Awake() {
  Super::Awake();
  if (!_text) _text = GetComponent<engine::ui::Text>();
}

void LocalizedStringWithChangeHandler::OnEnable() {
  Super::OnEnable();
  handler_ = stringRef.AddStringChangedHandler([this](const std::string& value) { UpdateString(value); }, this);
}

void LocalizedStringWithChangeHandler::OnDisable() {
  stringRef.RemoveStringChangedHandler(handler_);
  handler_ = 0;
  Super::OnDisable();
}

void LocalizedStringWithChangeHandler::UpdateString(const std::string& translatedValue) {
  static constexpr std::string_view kSlot = "{value}";
  m_TranslatedString = translatedValue;
  // The search resumes after the inserted text, so a replaceString that itself holds "{value}" is
  // not expanded again. "Hi {value}!" with "Bob" matches at 3 and searches on from 6.
  for (size_t at = m_TranslatedString.find(kSlot); at != std::string::npos;
       at = m_TranslatedString.find(kSlot, at + replaceString.size()))
    m_TranslatedString.replace(at, kSlot.size(), replaceString);
  if (engine::ui::Text* label = _text.Get()) label->SetText(m_TranslatedString);
  if (ForceResetTransform) StartRoutine(IERebuildParentLayout());
}

engine::Routine LocalizedStringWithChangeHandler::IERebuildParentLayout() {
  co_await engine::EndOfFrame{};
  // Looked up again because the label may have gone during the wait for the frame's end.
  engine::ui::Text* label = _text.Get();
  if (!label) co_return;
  if (engine::Transform* parent = label->transform().parent())
    if (auto* rect = parent->gameObject().GetComponent<engine::ui::RectTransform>())
      engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

}  // namespace game
