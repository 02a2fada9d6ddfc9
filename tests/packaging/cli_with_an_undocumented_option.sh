#!/usr/bin/env bash
# A tarn-cli whose --help lists an option that no page describes.
cat <<'HELP'
Tarn's console program
Usage: tarn-cli [OPTIONS]

Options:
  -h,--help                   Print this help message and exit
  --brand-new-option          Nobody wrote this down
HELP
