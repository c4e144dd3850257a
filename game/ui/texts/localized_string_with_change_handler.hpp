#pragma once
// A fixed label that follows the language by itself; "{value}" in its text is replaced by a
// string of the caller's.
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/l10n/localized_string.hpp"
#include "engine/ui/text.hpp"

namespace game {

class LocalizedStringWithChangeHandler : public engine::Component {
  LW_COMPONENT(LocalizedStringWithChangeHandler, engine::Component)

 public:
  engine::Ref<engine::ui::Text> _text;                          // the label; the one on this object when unset
  engine::l10n::LocalizedString stringRef{"Game", "Demo"};      // table and entry
  std::string replaceString;                                    // put in for "{value}"
  bool ForceResetTransform = false;                             // rebuild the parent's layout after each change

  static void Describe(engine::Fields<LocalizedStringWithChangeHandler>& f) {
    f("_text", &LocalizedStringWithChangeHandler::_text)("stringRef", &LocalizedStringWithChangeHandler::stringRef)(
        "replaceString", &LocalizedStringWithChangeHandler::replaceString)(
        "ForceResetTransform", &LocalizedStringWithChangeHandler::ForceResetTransform);
  }

  LocalizedStringWithChangeHandler() = default;
  // A copy starts unsubscribed.
  LocalizedStringWithChangeHandler(const LocalizedStringWithChangeHandler& o)
      : engine::Component(o),
        _text(o._text),
        stringRef(o.stringRef),
        replaceString(o.replaceString),
        ForceResetTransform(o.ForceResetTransform),
        m_TranslatedString(o.m_TranslatedString) {}

  std::string m_TranslatedString;  // the text shown last

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void UpdateString(const std::string& translatedValue);

 private:
  engine::Routine IERebuildParentLayout();
  engine::ui::ListenerId handler_ = 0;
};

}  // namespace game
