// Subscriptions to typed topics, compiled twice: into the game tests as it stands, and by the
// CTest "topic_payload_wrong_listener_does_not_compile" with LARKWOOD_WRONG_PAYLOAD defined,
// where a listener of another payload type is subscribed and the compiler must refuse it.
#include <string>

#include "game/core/observer.hpp"

namespace topic_build {

class SkinShelf final : public engine::Component {
  LW_COMPONENT(SkinShelf, engine::Component)

 public:
  void OnChangeSkin(const std::string&) {}
  void OnQuestChange(int) {}
};

void Subscribe(game::Observer& bus, SkinShelf* shelf) {
  bus.AddObserver(game::ObserverKey::ChangeSkin, shelf, &SkinShelf::OnChangeSkin);
#ifdef LARKWOOD_WRONG_PAYLOAD
  bus.AddObserver(game::ObserverKey::QuestChange, shelf, &SkinShelf::OnChangeSkin);
#else
  bus.AddObserver(game::ObserverKey::QuestChange, shelf, &SkinShelf::OnQuestChange);
#endif
}

}  // namespace topic_build
