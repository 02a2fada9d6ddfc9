# Write to File onto /dev/stdout or /dev/fd/1, while the output goes to a
# file, writes that file itself: what comes after the run still lands in it.
for name in /dev/stdout /dev/fd/1; do
    cat >script.json <<JSON
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0, "mShowOkAtEnd": 0},
 "commands": [
  {"level": 1, "type": "Write", "properties": {"File": "$name", "Message": "written", "Newline": 0}}
 ]}
JSON
    rm -f out.txt
    { tarn-cli run script.json; echo " after"; } >>out.txt
    cat out.txt
done
# STDOUT: written after
# STDOUT: written after
