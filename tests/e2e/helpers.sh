# What several golden cases set up alike; a case reads it with
# `. "$HELPERS"` (run_case.sh names it).

# Makes FILE a script whose one command writes MESSAGE, with no line break
# after it, to TARGET; it runs without its progress window and closing
# message. MESSAGE and TARGET are JSON string contents.
write_script() {
    tarn-cli import /dev/stdin -o "$1" <<JSON
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0, "mShowOkAtEnd": 0},
 "commands": [
  {"level": 1, "type": "Write", "properties": {"File": "$2", "Message": "$3", "Newline": 0}}
 ]}
JSON
}

# A tarn-cli that only root can change, as bin/tarn-cli in the case's
# folder, which with its parent only root may change too: what a system
# unit and --strict-modes ask of the program and the folders above it.
root_owned_cli() {
    chmod 755 "$PWD/.." "$PWD"
    mkdir -m 755 bin
    cp "$(command -v tarn-cli)" bin/tarn-cli
}
