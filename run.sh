#!/usr/bin/env bash
# Installs what is missing, builds incrementally and starts Trelvanomist on its embedded default.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
scripts/build default
exec scripts/run-app "$@"
