#!/usr/bin/env bash
# The dependency rules of the codebase, checked by grep:
#  - engine/ never includes game/;
#  - middleware headers appear only inside their own engine module.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"
fail=0

if grep -rnE '#include\s*[<"]game/' engine/ 2>/dev/null; then
  echo "layering: engine/ includes game/"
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

exit $fail
