#!/usr/bin/env bash
# Runs role_test.yml with ansible-playbook against this machine:
# run_role_test.sh TARN_CLI.
set -euo pipefail
cli=$1
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/trn"
for source in "$here"/scripts/*.json; do
    name=$(basename "$source" .json)
    "$cli" import "$source" -o "$work/trn/$name.trn"
done
printf 'not a script' >"$work/trn/broken.trn"
cd "$work"
ANSIBLE_ROLES_PATH="$here/../../contrib/ansible/roles" ANSIBLE_NOCOLOR=1 \
    ANSIBLE_LOCALHOST_WARNING=false ANSIBLE_INVENTORY_UNPARSED_WARNING=false \
    ansible-playbook -i localhost, -c local "$here/role_test.yml" \
    -e "cli=$cli" -e "scripts=$work/trn" -e "work=$work/run"
