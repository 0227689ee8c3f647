#!/usr/bin/env bash
# The window's printing, once with the fonts installed and once with
# Liberation Sans hidden from fontconfig: the same column widths, rows and
# pages, though Qt then draws with another font.
#   ohne_liberation.sh EMULATOR TEST_APP
set -euo pipefail
read -r -a starter <<<"$1"
test_app="$2"
d="$(mktemp -d)"
trap 'rm -rf "$d"' EXIT
cat >"$d/ohne-liberation.conf" <<'CONF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <selectfont><rejectfont><glob>*/liberation/*</glob><pattern><patelt name="family"><string>Liberation Sans</string></patelt></pattern></rejectfont></selectfont>
  <cachedir>CACHE</cachedir>
</fontconfig>
CONF
sed -i "s|CACHE|$d/cache|" "$d/ohne-liberation.conf"

lauf() {
    if ! MN_LAYOUT_DATEI="$d/$1" QT_QPA_PLATFORM=offscreen "${starter[@]}" "$test_app" --gtest_also_run_disabled_tests \
        --gtest_filter='DruckeAuf.DISABLED_SchreibtLayoutFuerDenSchriftvergleich' >"$d/$1.log" 2>&1; then
        cat "$d/$1.log"
        exit 1
    fi
}
lauf mit
FONTCONFIG_FILE="$d/ohne-liberation.conf" lauf ohne
cat "$d/mit" "$d/ohne"
grep -qx "Schrift Liberation Sans" "$d/mit" || { echo "FEHLER: mit den Schriften nicht Liberation Sans"; exit 1; }
grep -qx "Schrift Liberation Sans" "$d/ohne" && { echo "FEHLER: Liberation Sans war nicht verborgen"; exit 1; }
if [[ "$(head -1 "$d/mit")" != "$(head -1 "$d/ohne")" ]]; then
    echo "FEHLER: ohne Liberation Sans ein anderes Layout"
    exit 1
fi
echo "gleiches Layout mit und ohne Liberation Sans"
