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

# Runs COMMAND... stopped just before its NUMBERth write to a file whose
# path matches the fnmatch PATTERN (tests/support/stop_at_write.cpp), then
# kills it there with -9; returns 1, saying so, when it ended (or did not
# stop within a minute) without reaching that write. AddressSanitizer's
# runtime, in a sanitized build, would refuse to start behind a preloaded
# library; this one does not mind being first.
kill_at_write() {
    local number=$1 pattern=$2 tries=0 stopped=0
    shift 2
    TARN_STOP_WRITE_PATH=$pattern TARN_STOP_WRITE_NUMBER=$number \
        LD_PRELOAD=$TARN_STOP_AT_WRITE \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$@" &
    local pid=$!
    until [ "$(cut -d' ' -f3 "/proc/$pid/stat" 2>/dev/null)" = T ] && stopped=1; do
        if ! kill -0 $pid 2>/dev/null || [ $((tries += 1)) -gt 600 ]; then
            echo "$1 did not stop at write $number" >&2
            break
        fi
        sleep 0.1
    done
    # The shell's note of the killed job goes to the block's stderr.
    {
        kill -9 $pid
        wait $pid
    } 2>/dev/null
    [ $stopped = 1 ]
}
