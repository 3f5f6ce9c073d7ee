#!/usr/bin/env bash
# --record FILE into a folder that does not exist, or into a folder: the game refuses to start
# (status 2) with one message naming FILE, before any window opens.
set -u
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in "$scratch/no/such/folder/run.vxr" "$scratch"; do
  errors=$(cd "$VORPEX_SOURCE_DIR/game" && timeout 20 "$VORPEX_BUILD_DIR/vorpexbox" --record "$target" 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq 2 ] || { echo "--record $target: status $status, expected 2: $errors"; exit 1; }
  grep -q "^vorpexbox: cannot record to $target: " <<<"$errors" \
    || { echo "--record $target: message does not name the file: $errors"; exit 1; }
  [ "$(wc -l <<<"$errors")" -eq 1 ] || { echo "--record $target: more than one line: $errors"; exit 1; }
done
echo "both refused with status 2"
