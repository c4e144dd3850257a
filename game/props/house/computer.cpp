/*
 * Switches a computer between its mouse and its screen, and types a randomly chosen note onto the
 * screen. typing_ holds the running routine, so switching off or typing anew can stop it.
 */
#include "game/props/house/computer.hpp"

#include <cmath>

#include "engine/core/world.hpp"

namespace game {

LW_REGISTER_COMPONENT(Computer);

void Computer::Describe(engine::Fields<Computer>& f) {
  f("mouseObject", &Computer::mouseObject)("screenCanvas", &Computer::screenCanvas)("screenText", &Computer::screenText)(
      "notes", &Computer::notes);
}

void Computer::UseComputer(bool use) {
  if (!use) StopRoutine(typing_);
  screenOn_ = use;
  if (engine::GameObject* mouse = mouseObject.Get()) mouse->SetActive(!use);
  if (engine::GameObject* screen = screenCanvas.Get()) screen->SetActive(use);
}

void Computer::TypeText(float time) {
  // Without this, two routines would write to the same text in turn.
  StopRoutine(typing_);
  typing_ = StartRoutine(IETypeText(time));
}

engine::Routine Computer::IETypeText(float time) {
  engine::ui::Text* text = screenText.Get();
  if (!text || notes.empty()) co_return;
  const std::string note = notes[static_cast<size_t>(gameObject().world().random().Range(0, static_cast<int>(notes.size())))];
  text->text.clear();
  // One byte of UTF-8 at a time would split letters: count whole code points.
  std::vector<size_t> ends;
  // Bytes of the form 10xxxxxx continue a letter and start none. For "aéb", 4 bytes long, the ends
  // are 1, 3 and 4, so a time of 3 s gives three steps of 1 s.
  for (size_t i = 0; i < note.size(); ++i)
    if ((static_cast<unsigned char>(note[i]) & 0xC0) != 0x80 && i > 0) ends.push_back(i);
  ends.push_back(note.size());
  const double step = ends.empty() ? 0.0 : time / static_cast<double>(ends.size());
  for (size_t end : ends) {
    co_await engine::Seconds{step};
    // Fetched again after each wait, as the text may be gone by then.
    if (engine::ui::Text* t = screenText.Get()) t->text = note.substr(0, end);
  }
}

}  // namespace game
