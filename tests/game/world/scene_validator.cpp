/*
 * Builds a scene file without waking its objects and compares the result with what the game code
 * looks up by name, type, tag, layer or reference. ValidateScene drives the run: it parses the
 * JSON, indexes the built scene once, picks checks by the kind of scene and returns a report. The
 * checks share that index and write to the same report, as a problem for a mismatch or as a
 * pending note for a class that is not registered. Static tables hold the expected names and
 * types, and small visitors read component fields by name. Checks of the authored state run before
 * the scene goes live, which the navigation check needs.
 */
#include "tests/game/world/scene_validator.hpp"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.hpp"
#include "engine/animation/model.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/world.hpp"
#include "engine/data/scene_builder.hpp"
#include "engine/navigation/nav_mesh_agent.hpp"
#include "engine/navigation/nav_mesh_surface.hpp"
#include "engine/navigation/navigation.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/platform/paths.hpp"
#include "game/characters/npc.hpp"
#include "game/characters/npc_position.hpp"
#include "game/characters/npc_skin.hpp"
#include "game/core/entity_manager.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/interaction/interactable_object.hpp"
#include "game/core/interaction/lawn_mower_trigger.hpp"
#include "game/core/interaction/mission_trigger.hpp"
#include "game/core/interaction/place_to_put.hpp"
#include "game/core/interaction/prank_object.hpp"
#include "game/core/interaction/water_trigger.hpp"
#include "game/core/pools/item_pool_manager.hpp"
#include "game/core/pools/spawner.hpp"
#include "game/core/sound_manager.hpp"
#include "game/core/startup/loading.hpp"
#include "game/core/string_const.hpp"
#include "game/family/father.hpp"
#include "game/player/player.hpp"
#include "game/props/economy/lucky_spin.hpp"
#include "game/props/economy/monkey_house_item.hpp"
#include "game/props/economy/monkey_house_shelf.hpp"
#include "game/props/pranks/lawn_mower.hpp"
#include "game/props/toys/billard_box.hpp"
#include "game/props/toys/billiard_hole.hpp"
#include "game/services/manager_ads.hpp"
#include "game/ui/markers/indicator.hpp"
#include "game/ui/texts/loading_multiple_strings.hpp"
#include "game/ui/ui_manager.hpp"

namespace world_test {

// Puts each problem on its own line, indented by two spaces: problems "a" and "b" give "  a\n
// b\n". The result is empty when there are no problems, and pending notes are left out.
std::string ValidationReport::Joined() const {
  std::string out;
  for (const auto& p : problems) out += "  " + p + "\n";
  return out;
}

namespace {

using engine::Component;
using engine::GameObject;

// ---- What the code expects of the scenes (tables as data) --------------------------------------

// An object the code finds by its exact name. `later` names the class the object will carry once
// that class is written; until then the base class is enough.
struct NamedObject {
  // Compared byte for byte with the object's name, so accents, capitals and spaces have to match
  // the scene file exactly.
  const char* name;
  const char* later = nullptr;   // the class the object is to carry; its base class serves now
  const char* parent = nullptr;  // the object name of its parent, when the code looks there
  bool inactive = false;         // shown by code only (prank spots)
  bool model = false;            // a look of another object, not an interactable of its own
};

// The columns are filled by position: name, later, parent, inactive, model. The withered plant's
// row therefore spells out nullptr and false to reach the last two. A row without a later class is
// checked for the interactable base alone. The static is built at the first call, and the returned
// reference stays good for the rest of the run.
const std::vector<NamedObject>& GameNames() {
  static const std::vector<NamedObject> names = {
      // Prank spots, visible only while their item is carried.
      {"Vỏ chuối Pos", "PrankNeighbourPos", nullptr, true},
      {"Cào Pos", "PrankNeighbourPos", nullptr, true},
      {"Cục xương Pos", "PrankNeighbourPos", nullptr, true},
      {"RockPos", "PrankNeighbourPos", nullptr, true},
      {"ToOng Pos", "PrankNeighbourPos", nullptr, true},
      // Prank items named in the prank map and the pen's own check.
      {"Vỏ chuối"},
      {"Cục xương"},
      {"Lọ tương ớt"},
      {"Xịt thúi", "StinkSpray"},
      {"Cào"},
      {"Rock_Ball"},
      {"Cọ vẽ"},
      {"Kìm điện"},
      {"Trứng", "Egg"},
      {"Bình phun lửa", "PetrolCan"},
      {"Bút bi", "PenBook"},
      {"Tổ ong", "BeeHive"},
      {"Con nhện", "Spider"},
      {"Vở ghi", "Notebook"},
      {"Con gián", "Cockroach", "Con nhện"},
      // Prank props and fixtures.
      {"Lồng chim", "Cage"},
      {"Đồng hồ báo thức", "Clock"},
      {"Bánh hamburger", "Hamburger"},
      {"Tách trà", "CupOfTea"},
      {"Máy cát-xét", "DiskMachine"},
      {"Lò vi sóng", "MicrowaveOven"},
      {"Bàn học", "BrotherTable"},
      {"Bếp ga 1", "GasOven"},
      {"Bếp ga 2", "GasOven"},
      {"Đồ cháy", "TriggerFireObject"},
      {"Đồ cháy bếp", "TriggerFireObject"},
      {"Hộp pháo hoa", "FireworkBox"},
      {"Máy cắt cỏ", "LawnMower"},
      {"Bảng vẽ", "ArcheryBoardPrank"},
      {"Cửa chuồng lợn", "ChickenCoopDoor"},
      {"Ti vi", "Television"},
      {"Bàn Piano", "Piano"},
      {"Máy chơi game cầm tay", "NintendoSwitch"},
      {"Máy tính", "Computer"},
      {"Bồn cầu", "Toilet"},
      {"Vòng quay may mắn", "LuckySpin"},
      {"Nhà khỉ", "MonkeyHouse"},
      {"Trạm sạc robot", "RobotCharge"},
      {"Máy bán hàng tự động", "Vending"},
      // Told apart by their names.
      {"Máy giặt", "WashingMachine"},
      {"Máy sấy", "WashingMachine"},
      {"Vòi nước", "WaterTap"},
      {"Vòi nước nóng", "WaterTap"},
      {"Chậu cây tươi", "StateTreePot"},
      {"Cây héo", nullptr, "Chậu cây tươi", false, true},
      {"Bình sữa", "MilkBottle"},
      {"Quả trứng"},
      {"2 Lát bánh mì"},
      {"Bi Số 0", "BilliardBall"},
      // Held items whose name chooses what the target button does.
      {"Vòi xịt", "SprayNozzle"},
      {"Cung", "Bow"},
      {"Máy hút bụi"},
      {"Bình cứu hỏa", "FireExtinguisher"},
      {"Bình tưới cây", "WateringCan"},
      {"Súng phun lửa", "FireGun"},
      {"Súng điện", "ElectricGun"},
      {"Súng băng", "FrostGun"},
      {"Súng nước", "WaterGun"},
      {"Kèn"},
      {"Bubble Gun", "BubbleGun"},
      {"Bazooka"},
      {"Glock"},
      {"Revolver"},
      {"ShortGun"},
      {"Alien Pistol", "AlienPistol"},
      {"Balloon Gun", "BalloonGun"},
      {"Gun Hand", "HandGun"},
      {"Disco Gun", "DiscoGun"},
      {"Wind Gun", "WindGun"},
      {"Scale Gun", "ScaleGun"},
      // Animals that are interactable objects, not characters.
      {"Vẹt", "Parrot"},
      // Toys and fixtures placed once each where the player finds them.
      {"Mèo pop", "PopCat"},
      {"Mèo uiia", "UIIACat"},
      {"Máy chơi game", "ConsoleGame"},
      {"Điện thoại", "Mobiphone"},
      {"Máy ảnh", "DigitalCamera"},
      {"Xương đồ chơi", "Bone"},
      {"Xe cút kít", "Wheelbarrow"},
      {"Luống hoa nhà hàng xóm", "NeighbourFlower"},
  };
  return names;
}

// Characters the code tells apart by name: exactly one each, carrying the character base.
struct NamedCharacter {
  const char* name;
  // Must not be null here, unlike in NamedObject: CheckCharacters makes a std::string of it
  // without testing it first.
  const char* later;
};
// A name may appear in one row only, since each is looked up as a single object, but a class may
// repeat: the dog and the cat both expect "Animal".
const std::vector<NamedCharacter>& GameCharacters() {
  static const std::vector<NamedCharacter> names = {
      {game::StringConst::FATHER, "Father"},
      {game::StringConst::MOTHER, "Mother"},
      {game::StringConst::BROTHER, "Brother"},
      {game::StringConst::GRANNY, "Granny"},
      {game::StringConst::GRANDPA, "Grandpa"},
      {"Chó", "Animal"},
      {"Trộm", "Thief"},
      {"Robot", "WillyRobot"},
      {"Mèo", "Animal"},
  };
  return names;
}

// The types the users of each pool cast its instances to. Empty: any pooled object.
const std::map<std::string, std::vector<const char*>>& PoolTypes() {
  // The keys are field names of the spawner as its VisitFields reports them, not object names. A
  // pool with no row here skips the type check, so renaming a spawner field means renaming its key
  // too.
  static const std::map<std::string, std::vector<const char*>> types = {
      {"firePool", {"FlameOven"}},
      {"eggPool", {"DishSpawnItem"}},
      {"breadPool", {"DishSpawnItem"}},
      {"platePool", {"Dish"}},
      {"shitPool", {"Shit"}},
      {"pissPool", {"Piss"}},
      {"arrowPool", {"Arrow"}},
      {"snowballPool", {"Snowball"}},
      {"bubbleBulletPool", {"BubbleBullet"}},
      {"balloonBulletPool", {"BalloonBullet"}},
      {"bazookaBulletPool", {"BazookaBullet"}},
      {"glockBulletPool", {"GlockBullet"}},
      {"revolverBulletPool", {"Bullet"}},
      {"shortGunBulletPool", {"ShortGunBullet"}},
      {"discoBallBulletPool", {"DiscoBallBullet"}},
      {"stonePool", {"Stone"}},
      {"moneyPool", {"Money"}},
  };
  return types;
}

// Pools whose users tie their instances to something by a joint: the template needs a rigid body.
const std::map<std::string, const char*>& PoolBodies() {
  // The value is the reason printed at the end of the problem, so it should read as an explanation
  // after "should carry a rigid body: ".
  static const std::map<std::string, const char*> bodies = {
      {"balloonObjectPool", "the balloon's hinge ties the lifted prop to its body"},
  };
  return bodies;
}

// ---- Walking the scene -------------------------------------------------------------------------

void Walk(GameObject& go, const std::function<void(GameObject&)>& fn) {
  // The callback sees a parent before its children. It must not add or remove children of an
  // object further up, because the loops over those lists are still running.
  fn(go);
  for (engine::Transform* child : go.transform().children()) Walk(child->gameObject(), fn);
}

// Whether `c` is of the class registered as `type`, or of a class derived from it. Each class
// has its own table of named methods chained to its base's, so the chain tells the lineage.
bool IsA(const Component& c, const char* type) {
  // Kept between calls and scenes, so a probe component is created at most once for a type name. A
  // failed lookup is remembered as null as well, so a class has to be registered before its name
  // is first asked for.
  static std::map<std::string, const engine::MethodTable*> tables;
  auto it = tables.find(type);
  if (it == tables.end()) {
    // The table is the class's own and outlives any instance, so the probe can go at once.
    std::unique_ptr<Component> probe = engine::ComponentRegistry::Get().Create(type);
    it = tables.emplace(type, probe ? probe->Methods() : nullptr).first;
  }
  if (!it->second) return false;
  // Climbs from the component's own class towards its root base. With a chain Derived -> Base, a
  // Derived component matches both "Derived" and "Base", while a Base component asked for
  // "Derived" reaches the end and fails. Comparing addresses is enough because a class has one
  // table.
  for (const engine::MethodTable* t = c.Methods(); t; t = t->parent)
    if (t == it->second) return true;
  return false;
}

// One matching component is enough, and a derived class counts as its base.
bool Has(const GameObject& go, const char* type) {
  return std::any_of(go.components().begin(), go.components().end(), [&](const auto& c) { return IsA(*c, type); });
}

// The null test comes first, so a row without a later class never reaches the registry. Callers
// use the answer to choose between a problem, when the class exists and is not carried, and a
// pending note, when it does not exist yet.
bool Registered(const char* type) { return type && engine::ComponentRegistry::Get().Has(type); }

// Climbs to the root and puts each parent's name in front, so a leaf under Child under Root reads
// "Root/Child/Leaf", quotes included. This tells apart objects that share a name.
std::string PathOf(const GameObject& go) {
  std::string path = go.name();
  for (engine::Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return "\"" + path + "\"";
}

// Every string key a label of a component asks for: localised string references (a record with
// a "table" and an "entry") and the up-front key list of the table loader.
class StringKeyVisitor final : public engine::RefVisitor {
 public:
  std::vector<std::pair<std::string, std::string>> keys;  // table, entry

  void Visit(std::string_view name, std::string& v) override {
    // A string outside a record is ignored, even if it happens to be called "table" or "entry",
    // because there is no frame to put it in.
    if (frames_.empty()) return;
    if (name == "table") frames_.back().table = v;
    if (name == "entry") frames_.back().entry = v;
  }
  // References are not followed, so the visit stays within the component and does not collect the
  // keys of objects it points at.
  void Visit(std::string_view, engine::RefBase&, const engine::RefType&) override {}
  void VisitRecord(std::string_view, engine::RecordAccess& record) override {
    // Each record gets its own frame, so a record nested in another cannot overwrite the outer
    // one's table or entry. A record with table "Menu" and entry "play" adds the pair (Menu,
    // play); one that has only a table adds nothing.
    frames_.push_back({});
    record.VisitFields(*this);
    // Read again after the nested visit, which may have grown the vector and moved its frames, and
    // copied because the pop destroys the original.
    Frame f = frames_.back();
    frames_.pop_back();
    if (f.table && f.entry) keys.emplace_back(*f.table, *f.entry);
  }

 private:
  struct Frame {
    // Optional, so that a field the record lacks can be told from one that is present but empty.
    std::optional<std::string> table, entry;
  };
  // Innermost record last. Empty means the visit is at the component's top level.
  std::vector<Frame> frames_;
};

// The Ref fields of a component by name.
class RefFieldVisitor final : public engine::RefVisitor {
 public:
  // The pointers lead into the visited component, so they may be used only while that component
  // lives. The names are copies and can outlast the visit.
  std::vector<std::pair<std::string, engine::RefBase*>> refs;
  void Visit(std::string_view name, engine::RefBase& v, const engine::RefType&) override {
    refs.emplace_back(std::string(name), &v);
  }
};

// The anchors of a character's set by field name, list entries as "name[i]".
class AnchorVisitor final : public engine::RefVisitor {
 public:
  std::vector<std::pair<std::string, engine::RefBase*>> refs;
  void Visit(std::string_view name, engine::RefBase& v, const engine::RefType&) override {
    // An empty list_ marks a field outside a list, which keeps its own name. Inside a list the
    // element's name is dropped in favour of the list's: the second entry of a list "seats"
    // becomes "seats[1]".
    refs.emplace_back(list_.empty() ? std::string(name) : list_ + "[" + std::to_string(index_) + "]", &v);
  }
  void VisitList(std::string_view name, engine::ListAccess& list) override {
    list_ = name;
    // The counter is a member, not a local, because Visit reads it to number the element being
    // handed over.
    for (index_ = 0; index_ < list.Size(); ++index_) list.VisitElement(index_, *this);
    // Without this the next plain field would be reported as an entry of this list.
    list_.clear();
  }

 private:
  std::string list_;
  size_t index_ = 0;
};

class Checker {
 public:
  // The report is held by reference and must outlive the checker. Index has to run before the
  // checks, since they read the scene through all_ and byName_, which start out empty.
  Checker(const std::string& file, ValidationReport& report) : file_(file), report_(report) {}

  void Problem(const std::string& what) { report_.problems.push_back(file_ + ": " + what); }
  // Notes an expectation that cannot be tested until its class is registered. It goes to a
  // separate list and does not count as a problem.
  void Pending(const std::string& what) { report_.pending.push_back(file_ + ": " + what); }

  void Index(engine::Scene& scene) {
    for (GameObject* root : scene.roots())
      Walk(*root, [&](GameObject& go) {
        all_.push_back(&go);
        // Objects sharing a name are collected under it rather than replaced, which is what lets
        // the checks report duplicates by count.
        byName_[go.name()].push_back(&go);
      });
  }

  // An unknown name gives an empty list, so callers can test the size without a separate lookup.
  // The list is a copy and may be kept or changed freely.
  std::vector<GameObject*> Named(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? std::vector<GameObject*>{} : it->second;
  }

  template <class T>
  std::vector<T*> All() const {
    // Gathered afresh at each call, in the order Index walked the scene, parents before children.
    // The pointers belong to the scene and must not be used after it is unloaded.
    std::vector<T*> out;
    for (GameObject* go : all_)
      for (T* c : go->GetComponents<T>()) out.push_back(c);
    return out;
  }

  // ---- names ----
  void CheckNamedObjects() {
    for (const NamedObject& n : GameNames()) {
      auto found = Named(n.name);
      // Both a missing and a duplicated name stop the row here: with none there is nothing to
      // inspect, and with two there is no telling which one the game would find.
      if (found.size() != 1) {
        Problem("\"" + std::string(n.name) + "\" should be one object, found " + std::to_string(found.size()));
        continue;
      }
      GameObject& go = *found.front();
      // A row flagged as a model is exempt. The withered plant is the one such row: it is a look
      // of the fresh pot, so it has to be the pot's child but need not be interactable itself.
      if (!n.model && !go.GetComponent<game::InteractableObject>())
        Problem(PathOf(go) + " is not an interactable object");
      if (n.later) {
        // A registered class must be carried, otherwise it is a problem. An unregistered one gives
        // a pending note, so the same table row starts to be enforced once the class is
        // registered.
        if (Registered(n.later)) {
          if (!Has(go, n.later)) Problem(PathOf(go) + " should carry a " + std::string(n.later));
        } else {
          Pending(PathOf(go) + " will carry a " + std::string(n.later));
        }
      }
      if (n.parent) {
        // Only the direct parent counts: the cockroach must sit immediately under the spider, and
        // an extra object between the two would be reported.
        engine::Transform* p = go.transform().parent();
        if (!p || p->gameObject().name() != n.parent)
          Problem(PathOf(go) + " should be a child of \"" + n.parent + "\"");
      }
      if (n.inactive && go.activeSelf()) Problem(PathOf(go) + " should be inactive until its item is carried");
    }
    // The cue ball is told from the others by its exact name; every other ball only by "Bi Số".
    for (int i = 1; i <= 15; ++i)
      if (Named("Bi Số " + std::to_string(i)).size() != 1)
        Problem("billiard ball \"Bi Số " + std::to_string(i) + "\" missing");
    // Pockets and cushions act on balls entering their trigger volumes; a cushion's is its box.
    for (auto* hole : All<game::BilliardHole>()) {
      // Looks on the pocket's own object, so a trigger collider on a child does not satisfy the
      // check.
      auto* c = hole->GetComponent<engine::Collider>();
      if (!c || !c->isTrigger) Problem(PathOf(hole->gameObject()) + " is a pocket without a trigger collider");
    }
    for (auto* box : All<game::BillardBox>()) {
      auto* c = box->GetComponent<engine::physics::BoxCollider>();
      if (!c || !c->isTrigger) Problem(PathOf(box->gameObject()) + " is a cushion without a trigger box collider");
    }
    // The pot starts fresh: a withered pot at load would water wrongly.
    if (!Named("Chậu cây héo").empty())
      Problem("\"Chậu cây héo\" present at load; the pot starts as \"Chậu cây tươi\"");
  }

  // ---- the gacha shelf ----
  // The last locked place is always unlocked as the first bazooka entry; only data that leaves
  // that entry out of the weighted pick (weight 0) while every other entry can be picked lets
  // every paid draw unlock a place.
  void CheckGachaShelves() {
    for (game::MonkeyHouseShelf* shelf : All<game::MonkeyHouseShelf>()) {
      const std::string at = PathOf(shelf->gameObject());
      // Points to the first bazooka entry of this shelf and stays null until one is met. A shelf
      // that ends with null has nothing to give for the last draw.
      const game::MonkeyHouseItemPickupData* bazooka = nullptr;
      for (const game::MonkeyHouseItemPickupData& entry : shelf->itemPickups) {
        if (!entry.item) Problem(at + " has an entry without its place");
        // Only the first bazooka entry is let off with weight 0. A second one falls to the next
        // branch and is treated like the other prizes, so weight 0 is reported there. Weights of 0
        // for the first bazooka and 2 and 5 for the others pass; 0, 2 and 0 gives one problem.
        if (!bazooka && entry.itemType == game::MonkeyHouseItemType::Bazooka) {
          bazooka = &entry;
          if (entry.weight != 0.f) Problem(at + ": the bazooka entry should weigh 0, the draws never pick it");
        } else if (entry.weight <= 0.f) {
          Problem(at + ": an entry other than the bazooka weighs " + std::to_string(entry.weight) +
                  " and could never be drawn");
        }
      }
      if (!bazooka) Problem(at + " has no bazooka entry for the last draw");
    }
  }

  void CheckCharacters() {
    // The characters the entity manager refers to, compared further down with those found in the
    // scene, so that one placed but not listed is reported.
    std::set<game::NPC*> listed;
    for (const NamedCharacter& c : GameCharacters()) {
      auto found = Named(c.name);
      if (found.size() != 1) {
        Problem("character \"" + std::string(c.name) + "\" should be one object, found " +
                std::to_string(found.size()));
        continue;
      }
      GameObject& go = *found.front();
      if (!go.GetComponent<game::NPC>()) Problem(PathOf(go) + " is not a character");
      // The dependence on registration is the same as for named objects, but the character base is
      // demanded in either case, just above.
      if (Registered(c.later) && !Has(go, c.later)) Problem(PathOf(go) + " should carry a " + std::string(c.later));
      if (!Registered(c.later)) Pending(PathOf(go) + " will carry a " + std::string(c.later));
    }
    for (game::NPC* npc : All<game::NPC>()) {
      if (!npc->gameObject().CompareTag("NPC"))
        Problem(PathOf(npc->gameObject()) + " is a character not tagged \"NPC\"");
    }
    auto managers = All<game::EntityManager>();
    if (managers.size() != 1) {
      Problem("one entity manager expected, found " + std::to_string(managers.size()));
      // The manager's list and player, the lucky wheel's prizes and the player object are then not
      // examined, so fixing this problem may bring further ones to light.
      return;
    }
    game::EntityManager& em = *managers.front();
    for (auto& r : em.npcs) {
      // An empty slot is reported but does not stop the loop. The null it adds to the set matches
      // no character found in the scene.
      if (!r) Problem("the entity manager lists an empty character");
      listed.insert(r.Get());
    }
    for (game::NPC* npc : All<game::NPC>())
      if (!listed.count(npc)) Problem(PathOf(npc->gameObject()) + " is missing from the entity manager's characters");
    // The lucky wheel puts its skin prizes on the characters of these names, wherever they stand
    // in the entity manager's list.
    for (const auto& [category, id] : {std::pair{game::StringConst::FATHER, game::LuckySpin::kFatherSkinId},
                                       std::pair{game::StringConst::BROTHER, game::LuckySpin::kBrotherSkinId}}) {
      // The skin number is an index, so the list must be longer than it: a skin 3 needs at least
      // four entries. The name and the skin must belong to the same listed character, and one such
      // character is enough.
      const bool listedWithSkin = std::any_of(em.npcs.begin(), em.npcs.end(), [&](const engine::Ref<game::NPC>& r) {
        const game::NPCSkin* skin = r ? r->gameObject().GetComponentInChildren<game::NPCSkin>(true) : nullptr;
        return skin && r->name() == category && skin->listSkinObject.size() > static_cast<size_t>(id);
      });
      if (!listedWithSkin)
        Problem("the entity manager lists no \"" + std::string(category) + "\" with a skin " + std::to_string(id));
    }
    auto players = All<game::Player>();
    if (players.size() != 1) Problem("one player expected, found " + std::to_string(players.size()));
    for (game::Player* p : players)
      if (!p->gameObject().CompareTag("Player"))
        Problem(PathOf(p->gameObject()) + " is the player but not tagged \"Player\"");
    if (!em.player) Problem("the entity manager has no player");
  }

  // Names other objects' fields compare against must name something.
  void CheckComparedNames() {
    // The names are plain strings that nothing ties to the scene's objects, so renaming an object
    // breaks the match silently. One object of the name is enough here; duplicates are accepted.
    for (auto* io : All<game::InteractableObject>())
      for (const std::string& n : io->interactWithObjectName)
        if (Named(n).empty()) Problem(PathOf(io->gameObject()) + " accepts \"" + n + "\", which names no object");
    for (auto* t : All<game::TriggerByName>())
      for (const std::string& n : t->missionObjectName)
        if (Named(n).empty()) Problem(PathOf(t->gameObject()) + " waits for \"" + n + "\", which names no object");
    for (auto* t : All<game::MissionTrigger>())
      if (Named(t->missionObjectName).empty())
        Problem(PathOf(t->gameObject()) + " waits for \"" + t->missionObjectName + "\", which names no object");
    for (auto* t : All<game::LawnMowerTrigger>()) {
      bool any = false;
      // Several plants may share the name, and one with a parent satisfies the check. A name that
      // matches nothing leaves the flag false and gives the same problem.
      for (GameObject* go : Named(t->missionObjectName)) any |= go->transform().parent() != nullptr;
      if (!any)
        Problem(PathOf(t->gameObject()) + " cuts \"" + t->missionObjectName + "\", but no such plant has a parent");
      if (!t->lawnMower) Problem(PathOf(t->gameObject()) + " has no lawn mower");
    }
  }

  void CheckTagsAndVolumes() {
    const int interactable = engine::Layers::NameToLayer("Interactable");
    for (GameObject* go : all_) {
      // The player's aim, the quest list and the unlock badge take the first interactable of an
      // object; a second one on it is never reached.
      if (go->GetComponents<game::InteractableObject>().size() > 1)
        Problem(PathOf(*go) + " carries more than one interactable object");
      // The three conditions are tested independently, so one faulty door can give three problems
      // at once.
      if (go->CompareTag("Door")) {
        if (go->layer() != interactable) Problem(PathOf(*go) + " is a door not on the layer \"Interactable\"");
        if (!go->GetComponent<game::InteractableObject>()) Problem(PathOf(*go) + " is a door that cannot be used");
        if (!go->GetComponent<engine::Collider>()) Problem(PathOf(*go) + " is a door without a collider");
      }
    }
    // The tag and the trigger collider must be on the same object: a tagged parent with its
    // trigger on a child does not count. Stops at the first match, as one volume is enough.
    auto triggerTagged = [&](const char* tag) {
      for (GameObject* go : all_)
        if (go->CompareTag(tag))
          for (auto* c : go->GetComponents<engine::Collider>())
            if (c->isTrigger) return true;
      return false;
    };
    if (!triggerTagged("Indoor")) Problem("no indoor volume (a trigger tagged \"Indoor\")");
    if (All<game::WaterTrigger>().empty()) Problem("no water volume");
    for (auto* w : All<game::WaterTrigger>()) {
      auto* c = w->GetComponent<engine::Collider>();
      if (!c || !c->isTrigger) Problem(PathOf(w->gameObject()) + " is a water volume without a trigger collider");
    }
  }

  // ---- managers ----
  void CheckGameManagers() {
    auto gms = All<game::GameManager>();
    // With none or several there is no single manager to look into, so the field checks run only
    // in the other branch, where front() is known to be the right one.
    if (gms.size() != 1) {
      Problem("one game manager expected, found " + std::to_string(gms.size()));
    } else {
      game::GameManager& gm = *gms.front();
      if (!gm.entityManager) Problem("the game manager has no entity manager");
      if (!gm.centerObject) Problem("the game manager has no crosshair");
      if (!gm.PrankIndicator) Problem("the game manager has no prank marker");
      if (!gm.transitionAnimator)
        Problem("the game manager has no screen transition");
      else if (gm.transitionAnimator->gameObject().activeSelf())
        Problem("the screen transition should start inactive");
    }
    auto uis = All<game::UIManager>();
    if (uis.size() != 1) {
      Problem("one popup manager expected, found " + std::to_string(uis.size()));
    } else {
      game::UIManager& ui = *uis.front();
      if (!ui.gamePlayUI || !ui.topUI) Problem("the popup manager lacks the heads-up display");
      // Goes through the popup types by number, leaving out the livestream one, which needs no
      // panel. A panel found under type 5 whose own field says 6 is reported, because it closes
      // itself by that field.
      for (int t = 1; t <= 18; ++t) {
        const auto type = static_cast<game::UIType>(t);
        if (type == game::UIType::Livestream) continue;
        game::BasePanel* panel = ui.PanelOf(type);
        if (!panel) {
          Problem("no popup of type " + std::to_string(t));
        } else {
          if (panel->type != type) Problem(PathOf(panel->gameObject()) + " closes itself with the wrong type");
          if (panel->gameObject().activeSelf()) Problem(PathOf(panel->gameObject()) + " should start hidden");
        }
      }
    }
  }

  void CheckPools() {
    auto spawners = All<game::Spawner>();
    if (spawners.size() != 1) {
      Problem("one spawner expected, found " + std::to_string(spawners.size()));
      return;
    }
    game::Spawner& spawner = *spawners.front();
    RefFieldVisitor fields;
    spawner.VisitFields(fields);
    // Counts the reference fields that the spawner's VisitFields reports, set or not. Adding or
    // removing such a field means changing the 33 in both the test and its message.
    if (fields.refs.size() != 33) Problem("the spawner lists " + std::to_string(fields.refs.size()) + " pools, not 33");
    for (auto& [name, ref] : fields.refs) {
      // The cast gives null both for an empty field and for an object of another kind, so the
      // message "not set" covers the two cases.
      auto* pool = dynamic_cast<game::ItemPoolManager*>(ref->GetObject());
      if (!pool) {
        Problem("spawner pool \"" + name + "\" is not set");
        continue;
      }
      // The second comparison rejects a pool placed on the spawner's own object, however IsChildOf
      // treats a transform compared with itself.
      if (!pool->transform().IsChildOf(&spawner.transform()) || &pool->transform() == &spawner.transform())
        Problem("spawner pool \"" + name + "\" is not a child of the spawner");
      game::ItemPool* tpl = pool->prefabTemplate();
      if (!tpl) {
        Problem("spawner pool \"" + name + "\" has no template");
        continue;
      }
      if (tpl->gameObject().activeSelf()) Problem("the template of \"" + name + "\" should be inactive");
      if (!tpl->transform().IsChildOf(&pool->transform()))
        Problem("the template of \"" + name + "\" should sit under its pool");
      // Has to come before the type lookup, which moves on to the next pool when there is no row:
      // the balloon object pool is listed for its body but has no row among the types.
      if (auto body = PoolBodies().find(name);
          body != PoolBodies().end() && !tpl->GetComponent<engine::physics::Rigidbody>())
        Problem("the template of \"" + name + "\" should carry a rigid body: " + body->second);
      auto it = PoolTypes().find(name);
      if (it == PoolTypes().end()) continue;
      // A row may list several types, and the template needs only one of them. If at least one is
      // registered and none is carried it is a problem; if none is registered it is a pending
      // note. Both messages name the first type of the row.
      bool anyRegistered = false, carries = false;
      for (const char* type : it->second) {
        anyRegistered |= Registered(type);
        carries |= Registered(type) && Has(tpl->gameObject(), type);
      }
      if (anyRegistered && !carries)
        Problem("the template of \"" + name + "\" should carry a " + std::string(it->second.front()));
      if (!anyRegistered) Pending("the template of \"" + name + "\" will carry a " + std::string(it->second.front()));
    }
  }

  // Prank items and their spots: each spot the item lights up accepts it, a named prank spot
  // names the member of its row, and a mission spot is authored active (an inactive one never
  // hears the mission change that would show it).
  void CheckPrankSpots() {
    for (auto* item : All<game::PrankPlaceableObject>())
      for (auto& ref : item->placePos) {
        game::PrankNeighbourPos* spot = ref.Get();
        if (!spot) {
          Problem(PathOf(item->gameObject()) + " lists an empty prank spot");
          continue;
        }
        // The link is held from two sides: the item lists the spot, and the spot decides what it
        // accepts. Editing one side alone is what this catches.
        if (!spot->CanInteractWith(*item))
          Problem(PathOf(spot->gameObject()) + " does not accept \"" + item->name() + "\", whose spot it is");
      }
    for (auto* spot : All<game::PrankNeighbourPos>()) {
      const game::PrankSpotRow* row = game::FindPrankSpot(spot->name());
      // A spot without a row in the prank table, or with no target set, has no expected family
      // member and is passed over.
      if (!row || !spot->targetNPC) continue;
      const std::string prank = row->prank;
      // These two pranks are the ones checked for their target: their spot must name a Father,
      // tested by class rather than by the object's name. Other pranks are not checked for whom
      // they name.
      const bool forFather = prank == "BananaPeel" || prank == "Bone";
      if (forFather && !dynamic_cast<game::Father*>(spot->targetNPC.Get()))
        Problem(PathOf(spot->gameObject()) + " starts Father's prank but names " + spot->targetNPC->name());
    }
    for (auto* spot : All<game::PlaceObjectPosSpawn>())
      if (!spot->gameObject().activeSelf())
        Problem(PathOf(spot->gameObject()) + " is a mission spot authored inactive: it would never be shown");
  }

  void CheckLoadingScene() {
    auto loadings = All<game::Loading>();
    if (loadings.size() != 1) Problem("one loading screen expected, found " + std::to_string(loadings.size()));
    for (auto* l : loadings)
      if (!l->loadingFill) Problem("the loading screen has no bar");
    auto ads = All<game::ManagerAds>();
    if (ads.size() != 1) Problem("one ad manager expected, found " + std::to_string(ads.size()));
    for (auto* a : ads) {
      if (!a->bannerMRec) Problem("the ad manager has no medium rectangle");
      // Everything the ad manager points at must survive the change of scene with it.
      RefFieldVisitor refs;
      a->VisitFields(refs);
      for (auto& [name, ref] : refs.refs)
        if (auto* c = dynamic_cast<Component*>(ref->GetObject()); c && !c->transform().IsChildOf(&a->transform()))
          Problem("the ad manager's \"" + name + "\" is not under it and would be lost with the loading scene");
    }
    if (All<game::SoundManager>().size() != 1) Problem("one sound manager expected in the loading scene");
  }

  // Every anchor of a character's set lies on the navigation mesh where the character can walk
  // to it from its start: a walk to an anchor off the mesh has no path, so the place is never
  // used. Needs the scene live, with its surface baked.
  void CheckAnchorsOnMesh(const engine::World& world) {
    const engine::nav::Navigation* navigation = engine::nav::Navigation::Find(world);
    if (!navigation || !navigation->hasMesh()) {
      // One problem stands for the whole scene here; without a mesh the anchors would only repeat
      // it one by one.
      Problem("the scene has characters but its navigation mesh did not bake");
      return;
    }
    for (game::NPC* npc : All<game::NPC>()) {
      game::NPCPosition* anchors = npc->pos.Get();
      engine::nav::NavMeshAgent* agent = npc->GetComponent<engine::nav::NavMeshAgent>();
      // Without a set of anchors there is nothing to test, and without an agent there is no area
      // mask to plan the walk with.
      if (!anchors || !agent) continue;
      AnchorVisitor fields;
      anchors->VisitFields(fields);
      for (auto& [name, ref] : fields.refs) {
        auto* anchor = dynamic_cast<engine::Transform*>(ref->GetObject());
        if (!anchor) continue;
        engine::nav::NavMeshPath path;
        // Planned from where the character stands now, with its own agent's area mask, so the same
        // point may pass for one character and fail for another. The result belongs to the
        // starting place: moving a character in the scene can make its anchors fail.
        navigation->CalculatePath(npc->transform().position(), anchor->position(), agent->areaMask, path);
        if (path.status != engine::nav::PathStatus::Complete)
          Problem(PathOf(anchor->gameObject()) + ", " + npc->name() + "'s anchor \"" + name +
                  "\", lies off the navigation mesh: the walk there ends short");
      }
    }
  }

  // ---- strings and sounds ----
  void CheckStringKeys() {
    std::vector<std::pair<std::string, std::string>> keys;
    for (GameObject* go : all_)
      for (const auto& c : go->components()) {
        // A new visitor for each component, so that keys gathered from an earlier one are not
        // added twice.
        StringKeyVisitor v;
        c->VisitFields(v);
        keys.insert(keys.end(), v.keys.begin(), v.keys.end());
      }
    // These keys are plain strings beside one shared table name, not records with a table and an
    // entry, so the visitor above does not pick them up.
    for (auto* l : All<game::LoadingMultipleStrings>())
      for (const std::string& k : l->stringKeys) keys.emplace_back(l->stringTableCollectionName, k);
    for (const auto& [table, key] : keys)
      for (const std::string& locale : Locales()) {
        // With two locales, a key is looked up twice, in both files of its table, and can be
        // reported once for each. A file that is missing or does not parse is not an object, so
        // every key asked of it is reported as missing.
        const nlohmann::json& t = Table(table, locale);
        if (!t.is_object() || !t.contains(key))
          Problem("string key \"" + key + "\" is missing from strings/" + table + "." + locale + ".json");
      }
  }

  // Every animator names a controller that loads, and every clip its states play is in the
  // model beside it.
  void CheckAnimators() {
    namespace an = engine::animation;
    for (an::Animator* a : All<an::Animator>()) {
      const std::string where = PathOf(a->gameObject());
      if (a->controller.empty()) {
        Problem(where + " has an animator with no controller");
        // Each failed step ends the work on this animator only, since the next step needs its
        // result; the loop then goes on with the others.
        continue;
      }
      engine::data::LoadStatus status;
      auto controller = an::LoadController(a->controller, status);
      if (!controller) {
        Problem(where + ": " + status.message);
        continue;
      }
      // Stays null when the object has no model component. A model component whose file fails to
      // load is reported instead and does not reach the comparison.
      std::shared_ptr<const an::ModelAsset> model;
      if (auto* m = a->gameObject().GetComponent<an::Model>()) {
        std::string error;
        model = an::LoadModel(m->file, &error);
        if (!model) {
          Problem(where + ": " + error);
          continue;
        }
      }
      status = an::CheckControllerAgainstModel(*controller, model.get());
      if (!status) Problem(where + ": " + status.message);
    }
  }

  void CheckSounds() {
    // A set, so a sound named in the constants and by several sources is looked up and reported
    // once.
    std::set<std::string> names;
    for (std::string_view n : game::StringConst::AllSoundNames()) names.emplace(n);
    for (auto* s : All<game::SoundManager>())
      for (const std::string& n : s->audioClips)
        if (!n.empty()) names.insert(n);
    for (auto* s : All<engine::audio::AudioSource>())
      if (!s->clipName.empty()) names.insert(s->clipName);
    for (auto* io : All<game::InteractableObject>())
      if (!io->soundBreak.empty()) names.insert(io->soundBreak);
    for (const std::string& n : names) {
      bool found = false;
      // Either format will do: for a sound "door" the check accepts sounds/door.wav or
      // sounds/door.ogg.
      for (const char* ext : {".wav", ".ogg"})
        found |= std::filesystem::exists(engine::platform::AssetPath("sounds/" + n + ext));
      if (!found) Problem("sound \"" + n + "\" has no clip");
    }
  }

 private:
  const std::vector<std::string>& Locales() {
    // Read from disk at the first use and kept for later calls. If no locale can be read, the loop
    // over them in CheckStringKeys has nothing to run through, so this one problem stands in place
    // of the missing keys.
    if (locales_.empty()) {
      std::ifstream in(engine::platform::AssetPath("strings/locales.json"));
      // With exceptions turned off, a missing or malformed file gives a discarded value, which is
      // not an array and leaves the list empty.
      nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
      if (j.is_array())
        for (const auto& l : j) locales_.push_back(l.value("code", ""));
      if (locales_.empty()) Problem("no locales in strings/locales.json");
    }
    return locales_;
  }
  const nlohmann::json& Table(const std::string& table, const std::string& locale) {
    // The cache key doubles as the file name: table "Menu" and locale "en" give "Menu.en", read
    // from strings/Menu.en.json.
    auto key = table + "." + locale;
    auto it = tables_.find(key);
    if (it != tables_.end()) return it->second;
    std::ifstream in(engine::platform::AssetPath("strings/" + key + ".json"));
    // A failed parse is stored too, so a missing file is opened once rather than for each of its
    // keys. The reference returned stays valid while further tables are added, because a map does
    // not move its entries.
    return tables_[key] = nlohmann::json::parse(in, nullptr, false);
  }

  std::string file_;
  ValidationReport& report_;
  // Filled by Index in walking order. The objects are owned by the scene, so the checker must not
  // be used after the scene is unloaded.
  std::vector<GameObject*> all_;
  std::map<std::string, std::vector<GameObject*>> byName_;
  std::vector<std::string> locales_;
  std::map<std::string, nlohmann::json> tables_;
};

}  // namespace

ValidationReport ValidateScene(const std::filesystem::path& sceneFile) {
  ValidationReport report;
  const std::string file = sceneFile.filename().string();
  std::ifstream in(sceneFile);
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded()) {
    report.problems.push_back(file + ": not valid JSON");
    return report;
  }
  // A current world must exist before this is called; the pointer is used without a test.
  engine::World& world = *engine::World::Current();
  // Built held: nothing wakes, so the checks see the scene exactly as the file gives it.
  engine::data::HeldScene held = engine::data::BuildHeldScene(world, sceneFile.stem().string(), doc, "scenes/" + file);
  // A scene that failed to build is reported with the builder's own message, and no check is run
  // on it.
  if (!held.status.ok) {
    report.problems.push_back(held.status.message);
    return report;
  }
  Checker check(file, report);
  check.Index(*held.scene);
  // The kind of scene is told by its content: one with a game manager gets the full set of game
  // checks. The loading scene is recognised by its file name, and the rest get only the shared
  // checks on strings, sounds and animators.
  const bool isGame = !check.All<game::GameManager>().empty();
  if (isGame) {
    check.CheckNamedObjects();
    check.CheckCharacters();
    check.CheckGachaShelves();
    check.CheckComparedNames();
    check.CheckTagsAndVolumes();
    check.CheckGameManagers();
    check.CheckPools();
    check.CheckPrankSpots();
  } else if (sceneFile.stem() == "Loading") {
    check.CheckLoadingScene();
  }
  check.CheckStringKeys();
  check.CheckSounds();
  check.CheckAnimators();
  // Live, the scene bakes its navigation mesh; no frame runs, so no character moves.
  if (!check.All<game::NPC>().empty() && !check.All<engine::nav::NavMeshSurface>().empty()) {
    // Comes after the other checks because it wakes the scene: they test what is authored inactive
    // or hidden, which waking objects could change. Skipped when there are no characters to walk
    // or no surface to bake.
    world.ActivateSceneObjects(held.scene);
    check.CheckAnchorsOnMesh(world);
  }
  // Ends the use of the object pointers held by the checker. The report can still be returned,
  // since it holds finished text and no reference into the scene.
  world.UnloadScene(held.scene);
  return report;
}

}  // namespace world_test
