/*
 * Turns one seed text into one damaged input. Six draws in ten parse the seed, alter a few nodes
 * of the tree and write it out again; the rest edit its raw bytes, which can also break the
 * syntax. Values the tree cannot hold travel as marker strings and are swapped for raw text after
 * the dump. Randomness comes from the caller's generator alone, so the same generator state and
 * seed give the same result.
 */
#include "tools/fuzz/mutate.hpp"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

namespace fuzz {
namespace {

using nlohmann::json;

// Text the dump cannot write (a number beyond a double, nesting past any limit) goes in as a
// marker string and is swapped in afterwards.
constexpr const char* kHuge = "@@huge@@";
constexpr const char* kDeep = "@@deep@@";

// Gives 0 to n - 1. The test for zero keeps n - 1 from wrapping round to the largest size_t.
size_t Pick(std::mt19937_64& rng, size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng); }

// Lists j itself and then everything below it. The pointers hold only until the tree changes, so
// MutateNode collects anew for each change.
void Collect(json& j, std::vector<json*>& out) {
  out.push_back(&j);
  if (j.is_object() || j.is_array())
    for (auto& child : j) Collect(child, out);
}

json OtherValue(std::mt19937_64& rng) {
  switch (Pick(rng, 14)) {
    case 0: return nullptr;
    case 1: return true;
    case 2: return "text";
    case 3: return 0;
    case 4: return -1;
    case 5: return 2147483648LL;
    case 6: return -9223372036854775807LL;
    case 7: return 1e30;
    case 8: return json::array();
    case 9: return json::object();
    case 10: return json::array({1, 2});
    case 11: return kHuge;
    case 12: return kDeep;
    default: return "../../../../etc/passwd";
  }
}

void MutateNode(std::mt19937_64& rng, json& root) {
  std::vector<json*> nodes;
  Collect(root, nodes);
  json& node = *nodes[Pick(rng, nodes.size())];
  switch (Pick(rng, 8)) {
    case 0:
    case 1:
      node = OtherValue(rng);
      break;
    case 2:  // drop a key or an element
      if (node.is_object() && !node.empty()) {
        auto it = node.begin();
        std::advance(it, static_cast<long>(Pick(rng, node.size())));
        node.erase(it);
      } else if (node.is_array() && !node.empty()) {
        node.erase(node.begin() + static_cast<long>(Pick(rng, node.size())));
      }
      break;
    case 3:  // misspell a key, or add one nobody reads
      if (node.is_object() && !node.empty()) {
        auto it = node.begin();
        std::advance(it, static_cast<long>(Pick(rng, node.size())));
        // Key and value are copied out first because erase invalidates the iterator. The key
        // "name" becomes "nam", and a key already called that is overwritten.
        std::string key = it.key();
        json value = *it;
        node.erase(it);
        node[key.empty() ? "x" : key.substr(0, key.size() - 1)] = std::move(value);
      } else if (node.is_object()) {
        node["fuzz"] = 1;
      }
      break;
    case 4:  // many copies of an element
      if (node.is_array() && !node.empty()) {
        // A copy and not a reference, since push_back may move the elements.
        const json copy = node[Pick(rng, node.size())];
        for (size_t i = 0, n = 1 + Pick(rng, 60); i < n; ++i) node.push_back(copy);
      }
      break;
    case 5:  // a long string where a name or a path goes
    {
      const char* parts[] = {"a", "/", "é", "Bố "};
      std::string text;
      for (size_t n = 200 + Pick(rng, 5000); text.size() < n;) text += parts[Pick(rng, 4)];
      node = std::move(text);
    }
      break;
    case 6:
      node = kDeep;
      break;
    default:
      if (node.is_number()) node = kHuge;
      else node = OtherValue(rng);
      break;
  }
}

void Replace(std::string& text, const std::string& marker, const std::string& with) {
  // The quotes are part of the match, so the string becomes a bare token: "@@huge@@" turns into
  // 1e400.
  const std::string quoted = "\"" + marker + "\"";
  for (size_t at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at + with.size()))
    text.replace(at, quoted.size(), with);
}

std::string MutateStructure(std::mt19937_64& rng, const std::string& seed) {
  json doc = json::parse(seed, nullptr, false);
  if (doc.is_discarded()) return seed;
  for (size_t i = 0, n = 1 + Pick(rng, 3); i < n; ++i) MutateNode(rng, doc);
  // A shortened key may end inside a UTF-8 character; this handler substitutes the broken bytes
  // where the default one would throw.
  std::string text = doc.dump(-1, ' ', false, json::error_handler_t::replace);
  Replace(text, kHuge, Pick(rng, 2) ? "1e400" : "-1e999");
  const size_t depth = 100 + Pick(rng, 3000);
  Replace(text, kDeep, std::string(depth, '[') + "1" + std::string(depth, ']'));
  return text;
}

std::string MutateBytes(std::mt19937_64& rng, std::string text) {
  for (size_t i = 0, n = 1 + Pick(rng, 4); i < n; ++i) {
    // An earlier cut at 0 can empty the text, and the edits below need a character to work on.
    if (text.empty()) text = "{";
    const size_t at = Pick(rng, text.size());
    switch (Pick(rng, 5)) {
      case 0: text[at] = static_cast<char>(Pick(rng, 256)); break;
      // Twelve characters and the literal's closing NUL make 13 choices, so a zero byte can go in
      // too.
      case 1: text.insert(at, 1, "{}[]\",:0-e.\\"[Pick(rng, 13)]); break;
      case 2: text.erase(at, 1 + Pick(rng, 16)); break;
      case 3: text.insert(at, text.substr(at, 1 + Pick(rng, 64))); break;
      default: text.resize(at); break;
    }
  }
  return text;
}

}  // namespace

std::string Mutate(std::mt19937_64& rng, const std::string& seed) {
  return Pick(rng, 10) < 6 ? MutateStructure(rng, seed) : MutateBytes(rng, seed);
}

}  // namespace fuzz
