#pragma once
// The names of scene objects, pranks and scenes that the code compares. A name compared in code
// is written here only (tags and layers are in tags_and_layers.hpp, quest texts in
// interaction/interaction_rules.hpp); tools/checks/layering.sh refuses a literal comparison
// anywhere else.
#include <string_view>

namespace game {

namespace ObjectName {
inline constexpr std::string_view Father = "Bố";           // the member the pee tutorial aims at
inline constexpr std::string_view Mother = "Mẹ";           // the member the shooting tutorial aims at
inline constexpr std::string_view TutorialPen = "Bút bi";  // the first mission's pen
inline constexpr std::string_view Notebook = "Vở ghi";     // the first mission's notebook
inline constexpr std::string_view Dart = "Phi tiêu";       // the held dart shows the dart button
inline constexpr std::string_view BilliardBall = "Bi Số";  // in every billiard ball's name
inline constexpr std::string_view CueBall = "Bi Số 0";     // the billiard cue ball
inline constexpr std::string_view HandHintTarget = "shitHandTutObject";  // a step target that shows the hand hint
inline constexpr std::string_view ElectricPlier = "Kìm điện";  // the held pliers strike with the shock prank

// The household props' items, plates, taps and machines.
inline constexpr std::string_view Bread = "2 Lát bánh mì";     // what the toaster toasts (contained in the name)
inline constexpr std::string_view Egg = "Quả trứng";           // what the pan fries (the whole name)
inline constexpr std::string_view BreadPlate = "Đĩa bánh mì";  // the toaster's plate
inline constexpr std::string_view EggPlate = "Đĩa trứng";      // the pan's plate
inline constexpr std::string_view Pacifier = "Ti giả";         // rinsed at a tap
inline constexpr std::string_view BabyBottle = "Bình sữa";     // rinsed or filled at a tap
inline constexpr std::string_view ColdTap = "Vòi nước";        // rinses the bottle
inline constexpr std::string_view HotTap = "Vòi nước nóng";    // fills the bottle
inline constexpr std::string_view Washer = "Máy giặt";         // the washing machine
inline constexpr std::string_view Dryer = "Máy sấy";           // the dryer
}  // namespace ObjectName

// The pranks a neighbour spot starts (its row's prank).
namespace PrankName {
inline constexpr std::string_view BananaPeel = "BananaPeel";
inline constexpr std::string_view Bone = "Bone";
inline constexpr std::string_view Rake = "Rake";
inline constexpr std::string_view Rockball = "Rockball";
}  // namespace PrankName

namespace SceneName {
inline constexpr std::string_view Game = "Game";
}  // namespace SceneName

}  // namespace game
