#!/usr/bin/env bash
# Runs one playbook of this folder with ansible-playbook against this
# machine: run_role_test.sh TARN_CLI PLAYBOOK. A playbook that runs scripts
# needs a tarn-cli whose run has --on-question; without one the test is
# skipped (exit 77).
set -euo pipefail
cli=$1
playbook=$2
here="$(cd "$(dirname "$0")" && pwd)"
if [ "$playbook" = run_test.yml ] && ! "$cli" run --help 2>&1 | grep -q -- --on-question; then
    echo "skipped: this tarn-cli has no unattended runs (run --on-question, --quiet, --log)"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/trn"
for source in "$here"/scripts/*.json; do
    "$cli" import "$source" -o "$work/trn/$(basename "$source" .json).trn"
done
printf 'not a script' >"$work/trn/broken.trn"
cd "$work"
ANSIBLE_ROLES_PATH="$here/../../contrib/ansible/roles" ANSIBLE_NOCOLOR=1 \
    ANSIBLE_LOCALHOST_WARNING=false ANSIBLE_INVENTORY_UNPARSED_WARNING=false \
    ansible-playbook -i localhost, -c local "$here/$playbook" \
    -e "cli=$cli" -e "scripts=$work/trn" -e "work=$work/run"
