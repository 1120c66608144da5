#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds incrementally and runs the whole test suite.
# Extra arguments go to ctest (e.g. ./test.sh -L unit, ./test.sh -R Arredondar).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
scripts/check-format
scripts/build default
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 300 "$@"
