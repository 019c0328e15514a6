#!/bin/sh
# Installs what building, running and testing need on a Debian 12 machine,
# skipping the packages that are already there (gettext's msgfmt and msgcat
# and translate-toolkit check the PO files in the tests; hunspell-en-us is a
# dictionary to try the spell checker with; fonts-ipafont-gothic a small CJK
# font, so that the game's Japanese originals show as kana and kanji instead
# of boxes). With --all, also what the fuzz targets need.
set -e
PACKAGES="cmake g++ make qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev \
libcli11-dev libpng-dev zlib1g-dev help2man desktop-file-utils dpkg-dev \
fonts-liberation fonts-ipafont-gothic xvfb xauth imagemagick xdotool python3 \
pkg-config libgettextpo-dev gettext libhunspell-dev hunspell-en-us translate-toolkit"
# The fuzz targets need clang and its sanitizer runtime: only for --all.
[ "${1:-}" = --all ] && PACKAGES="$PACKAGES clang libclang-rt-14-dev"
sh "$(dirname "$0")/install-missing.sh" $PACKAGES
