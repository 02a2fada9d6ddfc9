#!/usr/bin/env bash
# A tarn-cli whose --help lists an option that no page describes, and a
# subcommand that has no entry in it, no golden case and no README mention.
if [ "$1" = brand-new-subcommand ]; then
    cat <<'HELP'
Usage: tarn-cli brand-new-subcommand [OPTIONS]

Options:
  -h,--help                   Print this help message and exit
HELP
    exit 0
fi
cat <<'HELP'
Tarn's console program
Usage: tarn-cli [OPTIONS] SUBCOMMAND

Options:
  -h,--help                   Print this help message and exit
  --brand-new-option          Nobody wrote this down

Subcommands:
  brand-new-subcommand        Nobody wrote this down either
HELP
