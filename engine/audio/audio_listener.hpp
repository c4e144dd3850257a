#pragma once
#include "engine/core/component.hpp"

namespace engine::audio {

// The ears. One listener hears at a time: the one enabled last; when it goes, the one enabled
// before it takes over.
class AudioListener final : public Component {
  LW_COMPONENT(AudioListener, Component)

 public:
  void OnEnable() override;
  void OnDisable() override;
  bool isActive() const;
};

}  // namespace engine::audio
