# Write to File onto /dev/stdout, while the output goes to a file, writes
# that file itself: what comes after the run still lands in it.
cat >script.json <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0, "mShowOkAtEnd": 0},
 "commands": [
  {"level": 1, "type": "Write", "properties": {"File": "/dev/stdout", "Message": "written", "Newline": 0}}
 ]}
JSON
{ tarn-cli run script.json; echo " after"; } >>out.txt
cat out.txt
# STDOUT: written after
