#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that the program, its desktop entry, its
# icon and its file type land where desktops look for them, and that they are well formed.
# usage: install_check.sh CMAKE BUILD_DIR
set -euo pipefail
cmake_command=$1 build=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$cmake_command" --install "$build" --prefix "$prefix" >/dev/null

for file in bin/dotwright share/applications/dotwright.desktop \
    share/icons/hicolor/scalable/apps/dotwright.svg share/mime/packages/dotwright-grf.xml; do
  [ -f "$prefix/$file" ] && echo "ok: $file" || fail "$file is not installed"
done
[ -x "$prefix/bin/dotwright" ] || fail "bin/dotwright is not executable"

desktop=$prefix/share/applications/dotwright.desktop
if command -v desktop-file-validate >/dev/null; then
  if report=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$report" ]; then
    echo "ok: desktop-file-validate accepts the desktop entry"
  else
    fail "desktop-file-validate: $report"
  fi
else
  echo "note: desktop-file-validate is not installed; the entry was not validated"
fi
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
  fail "the entry's icon $icon is not in the hicolor theme"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/dotwright.svg" ||
  fail "the icon is not an SVG picture"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$prefix/bin/$exec_name" ] || fail "the entry starts $exec_name, which is not installed"

# The mime database built from the installed package must map *.grf to the type the entry opens.
if command -v update-mime-database >/dev/null; then
  update-mime-database "$prefix/share/mime"
  type=$(sed -n 's/^MimeType=\([^;]*\);.*/\1/p' "$desktop")
  if grep -qx "50:$type:\*\.grf" "$prefix/share/mime/globs2"; then
    echo "ok: *.grf is $type, which the entry opens"
  else
    fail "the mime database does not map *.grf to $type: $(cat "$prefix/share/mime/globs2")"
  fi
else
  echo "note: update-mime-database is not installed; the file type was not compiled"
fi

# The desktop opens a file by the entry's Exec line; the installed program must show it.
if command -v python3 >/dev/null; then
  status=0
  PYTHONDONTWRITEBYTECODE=1 python3 "$(dirname "$0")/file_argument.py" "$prefix" || status=$?
  case $status in
    0) ;;
    77) echo "note: the file argument was not run on a display" ;;
    *) fail "the installed program did not open the file named by the entry's Exec line" ;;
  esac
else
  echo "note: python3 is not installed; the file argument was not run on a display"
fi

[ "$failures" -eq 0 ] || exit 1
