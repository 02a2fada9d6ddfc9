# run, show and export take a script's JSON form as well as a script file,
# told apart by content, not by name.
cat >script.txt <<'JSON'
{"format": "tarn-script", "version": 5,
 "settings": {"mProgress.Progress": 0, "mShowOkAtEnd": 0},
 "commands": [
  {"level": 1, "type": "Write", "properties": {"File": "out.txt", "Message": "ran [:title]", "Newline": 0}}
 ]}
JSON
tarn-cli run script.txt
cat out.txt; echo
tarn-cli show script.txt
tarn-cli export script.txt | tarn-cli import - -o copy.trn
tarn-cli show copy.trn
# STDOUT: ran script.txt
# STDOUT: Script
# STDOUT:   Write to file out.txt
# STDOUT: Script
# STDOUT:   Write to file out.txt
