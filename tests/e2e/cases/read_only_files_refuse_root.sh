# A read-only file (no write bit) is changed by no one, root included: Write
# to File in both modes and Copy, Move, Touch and Append onto it fail with
# "Permission denied" and leave it as it was.
# NEEDS: root
echo old >ro.txt
echo new >src.txt
chmod 444 ro.txt
run() {
    printf '{"format": "tarn-script", "version": 5, "settings": {"mProgress.Progress": 0, "mShowOkAtEnd": 0}, "commands": [{"level": 1, "type": "%s", "properties": %s}]}' \
        "$1" "$2" >script.json
    tarn-cli run --non-interactive script.json
    echo "status $?"
}
run Write '{"File": "ro.txt", "Message": "x"}'
run Write '{"File": "ro.txt", "Message": "x", "Append": 1}'
run File '{"Action": 0, "Source": "src.txt", "Dest": "ro.txt"}'
run File '{"Action": 2, "Source": "src.txt", "Dest": "ro.txt"}'
run File '{"Action": 4, "Source": "ro.txt"}'
run File '{"Action": 1, "Source": "src.txt", "Dest": "ro.txt"}'
cat ro.txt src.txt
stat -c %a ro.txt
# STDOUT: status 4
# STDOUT: status 4
# STDOUT: status 4
# STDOUT: status 4
# STDOUT: status 4
# STDOUT: status 4
# STDOUT: old
# STDOUT: new
# STDOUT: 444
# STDERR: System Error: Cannot open file ro.txt - Permission denied
# STDERR: Press Terminate to end the script
# STDERR: Choice (terminate, details) [terminate]: terminate
# STDERR: System Error: Cannot open file ro.txt - Permission denied
# STDERR: Press Terminate to end the script
# STDERR: Choice (terminate, details) [terminate]: terminate
# STDERR: System Error: Failed to copy file src.txt - Permission denied
# STDERR: Press Terminate to end the script
# STDERR: Choice (terminate, details) [terminate]: terminate
# STDERR: System Error: Failed to move file src.txt - Permission denied
# STDERR: Press Terminate to end the script
# STDERR: Choice (terminate, details) [terminate]: terminate
# STDERR: System Error: Failed to touch file ro.txt - Permission denied
# STDERR: Press Terminate to end the script
# STDERR: Choice (terminate, details) [terminate]: terminate
# STDERR: System Error: Failed to append to ro.txt, could not open destination - Permission denied
# STDERR: Press Terminate to end the script
# STDERR: Choice (terminate, details) [terminate]: terminate
