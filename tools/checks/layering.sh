#!/usr/bin/env bash
# The dependency rules of the codebase, checked by grep:
#  - engine/ never includes game/;
#  - middleware headers appear only inside their own engine module;
#  - no container in engine/ is keyed by a world's address (a world owns its modules);
#  - a game header includes only engine/, game/core/ and its own subsystem folder (with its
#    sub-folders), plus the base classes its subsystem derives from; anything else is
#    forward-declared and included by the .cpp;
#  - quest texts, tags and compared object names are written as literals only in their headers
#    (game/core/interaction/interaction_rules.*, game/core/tags_and_layers.hpp,
#    game/core/object_names.hpp): a literal comparison or quest text elsewhere in game/ fails.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"
fail=0

if grep -rnE '#include\s*[<"]game/' engine/ 2>/dev/null; then
  echo "layering: engine/ includes game/"
  fail=1
fi

if grep -rnE '(map|set|vector|pair)<\s*(const\s+)?World\s*\*' engine/ 2>/dev/null; then
  echo "layering: a container in engine/ is keyed by a world's address; install the module in the world"
  fail=1
fi

check() {  # pattern, allowed module folder(s)
  local pattern=$1
  shift
  local hits
  hits=$(grep -rnE "#include\s*[<\"]($pattern)" engine game app 2>/dev/null || true)
  for allowed in "$@"; do
    hits=$(printf '%s\n' "$hits" | grep -v "^$allowed/" || true)
  done
  hits=$(printf '%s\n' "$hits" | sed '/^$/d')
  if [[ -n $hits ]]; then
    printf '%s\n' "$hits"
    echo "layering: '$pattern' included outside $*"
    fail=1
  fi
}

check 'btBulletDynamicsCommon|bullet/|BulletCollision|BulletDynamics|LinearMath' engine/physics
check 'Recast|Detour|DetourCrowd|DetourTileCache' engine/navigation
check 'AL/|al\.h|alc\.h|alext\.h' engine/audio
check 'sqlite3' engine/store
check 'SDL' engine/window engine/input engine/haptics engine/render app
check 'epoxy/|GL/' engine/window engine/render engine/ui

# Subsystem -> what else under game/ its headers may include, for base classes only: a folder
# ("characters") or one header ("weapons/fire/trigger_fire_object.hpp").
declare -A bases=(
  [family]="characters"
  [minigames]="props/seats/sit_pos.hpp ui/popups/base_panel.hpp"
  [props]="weapons/fire/trigger_fire_object.hpp"
)
while IFS= read -r header; do
  sub=${header#game/}
  sub=${sub%%/*}
  allowed="core $sub ${bases[$sub]:-}"
  while IFS= read -r line; do
    path=$(sed -E 's/.*#include\s*"game\/([^"]+)".*/\1/' <<<"$line")
    target=${path%%/*}
    ok=0
    for a in $allowed; do
      if [[ $a == */* ]]; then
        [[ $path == "$a" ]] && ok=1
      else
        [[ $target == "$a" ]] && ok=1
      fi
    done
    if [[ $ok == 0 ]]; then
      echo "$header: $line"
      echo "layering: a $sub header includes game/$target/ (forward-declare it and include it in the .cpp)"
      fail=1
    fi
  done < <(grep -E '#include\s*"game/[^/"]+/' "$header" || true)
done < <(find game -name '*.hpp' | sort)

# Literals that belong in the vocabulary headers, looked for in code outside them (comments are
# left out): a tag named as text, a name compared with text, a quest text.
vocabulary='^game/core/(interaction/interaction_rules\.(hpp|cpp)|tags_and_layers\.hpp|object_names\.hpp):'
quest='(Nhặt|Vứt|Force Drop|Dùng|Tương tác|Ném[^"]*|[^"]* trúng|Phi tiêu trúng|Súng điện|Phun nước|Xịt thúi trúng|Slow|Đái|Đấm|Chém|Đập|Đốt|Tăng|Thu hoạch|Trồng|Spawn|Prank|Thả|Mở|Phá|Vẽ bậy|Spin|Đánh thắng|Rebuild|Upgrade Roof|Upgrade Wall|Upgrade Floor|Wash Clothes|Dry Clothes|Thắng|Play|Stop|Rời khỏi):'
literals=$(find game -name '*.hpp' -o -name '*.cpp' | sort | xargs perl -CSDA -ne '
  BEGIN { $q = shift @ARGV }
  my $code = $_; $code =~ s{//.*$}{};
  print "$ARGV:$.: $_" if $code =~ /(CompareTag|SetTag)\(\s*"|name\(\)\s*[!=]=\s*"|"\s*[!=]=\s*\S*name\(\)|[!=]=\s*"[^"]*[^\x00-\x7F][^"]*"|"[^"]*[^\x00-\x7F][^"]*"\s*[!=]=|SendMissionMessage\(\s*"|":Hit |"$q/;
  close ARGV if eof;' "$quest" | grep -vE "$vocabulary" || true)
if [[ -n $literals ]]; then
  printf '%s\n' "$literals"
  echo "layering: a quest text, tag or compared name written as a literal; name it in its header"
  fail=1
fi

exit $fail
