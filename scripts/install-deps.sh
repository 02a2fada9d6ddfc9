#!/usr/bin/env bash
# Installs the Debian packages that a task needs, when missing:
#   install-deps.sh build     building and running tarn and tarn-cli
#   install-deps.sh test      also the test suite, sanitizers, fuzzing, formatting
#   install-deps.sh package   building and checking the .deb files (without
#                             their tests: scripts/build-packages.sh adds those)
set -euo pipefail

build=(
    build-essential cmake ninja-build pkg-config
    nlohmann-json3-dev libcli11-dev
    qt6-base-dev qt6-svg-dev libgl-dev
    libsqlite3-dev
)
test=(
    libgtest-dev libgmock-dev libbenchmark-dev sqlite3
    clang-14 libclang-rt-14-dev clang-format-14
    appstream desktop-file-utils mandoc
    systemd util-linux ansible-core jq
    xvfb openbox xdotool
)
package=(debhelper dpkg-dev lintian appstream desktop-file-utils mandoc)

packages=("${build[@]}")
case "${1:-test}" in
    build) ;;
    test) packages+=("${test[@]}") ;;
    package) packages+=("${package[@]}") ;;
    *)
        echo "usage: $0 build|test|package" >&2
        exit 64
        ;;
esac

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}" >&2
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
