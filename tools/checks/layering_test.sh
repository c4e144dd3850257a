#!/usr/bin/env bash
# Plants each kind of fault in a small tree and expects layering.sh to refuse it; the clean tree
# (the same literals in their own headers, and in comments) passes.
set -uo pipefail
check=$(cd "$(dirname "$0")" && pwd)/layering.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0

clean() {
  rm -rf "$tmp/tree"
  mkdir -p "$tmp/tree/engine" "$tmp/tree/game/core/interaction" "$tmp/tree/game/props"
  printf 'inline constexpr const char* kPigPenOpened = "Mở:Cửa chuồng lợn";\n' >"$tmp/tree/game/core/interaction/interaction_rules.hpp"
  printf 'inline constexpr std::string_view Player = "Player";\n' >"$tmp/tree/game/core/tags_and_layers.hpp"
  printf 'inline constexpr std::string_view Dart = "Phi tiêu";\n' >"$tmp/tree/game/core/object_names.hpp"
  printf '// sends "Prank:Cage" and compares name() == "Bố"\nvoid F() {}\n' >"$tmp/tree/game/props/cage.cpp"
}

expect() {  # what, wanted exit (0 passes, 1 refused)
  bash "$check" "$tmp/tree" >/dev/null 2>&1
  local got=$?
  if [[ $got != "$2" ]]; then
    echo "layering_test: $1: exit $got, wanted $2"
    fail=1
  fi
}

clean
expect "the clean tree" 0
planted=(
  'if (go.CompareTag("Player")) {}'
  'if (held.name() == "Phi tiêu") {}'
  'if (scene->name() != "Game") {}'
  'if (who == "Bố") {}'
  'SendMissionMessage(std::string("Thả:Vẹt"));'
  'SendMissionMessage("Phá:Vườn");'
  'const std::string text = std::string("Ném ") + thrown + " trúng:" + who;'
  'Send(std::string(bullet) + ":Hit " + who);'
)
for line in "${planted[@]}"; do
  clean
  printf 'void G() { %s }\n' "$line" >>"$tmp/tree/game/props/cage.cpp"
  expect "$line" 1
done
clean
printf '#include "game/props/cage.hpp"\n' >"$tmp/tree/engine/bad.hpp"
expect "engine/ includes game/" 1

exit $fail
